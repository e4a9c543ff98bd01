// A whole story in the real program, run headless on a copy of the generated
// data: a one-player story from the mode select through the seventeen league
// rounds, the coach's lines, the second story demo, a final lost to the
// special character and the retry against the pair, the third demo, the
// final against the four, the ending and its save, then the opening, the
// title and "continue", which loads the story the anteroom's save item wrote
// in round 3. Player 1's keys are chosen frame by frame from what the scenes
// show; the battles' outcomes are forced by the test, which knocks out the
// side that is to lose once the fight has begun.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "app/ProgramMain.h"
#include "data/BattleSetup.h"
#include "fighter/ActionIds.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "host/HeadlessHost.h"
#include "host/PngWriter.h"
#include "host/VirtualKeys.h"
#include "modes/Anteroom.h"
#include "modes/StoryScenes.h"
#include "platform/FrameLoop.h"
#include "support/ChildProcess.h"
#include "support/HeadlessProgram.h"
#include "support/ScreenFixture.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

constexpr int FRAMES = 60000;
constexpr int FIGHT_FRAMES_BEFORE_KNOCK_OUT = 30;
constexpr int TAP_GAP = 12;
constexpr uint8_t SAVE_ROUND = 3;
constexpr int MID_SLOT = 0, END_SLOT = 1;

// The start as the league's own run makes it: the mode select, the story
// rules, a character from a roster entry and entry 2 as the partner.
std::string StartScript(int& frame) {
  frame = 90;
  std::string text = "15 down A\n17 up A\n60 down A\n62 up A\n";
  text += qvtest::PlayerTaps("AAA   A   RA   RA A   RRA A   ", frame);
  return text;
}

struct Visit {
  int32_t scene = 0;
  uint8_t round = 0;
};

struct Final {
  uint8_t round = 0, type = 0, opponentKind = 0, fighters = 0, stage = 0, defeats = 0;
  bool won = false;
};

TEST(WholeStoryE2E, FromANewCharacterThroughTheLeagueAndTheFinalsToTheEndingAndBack) {
  qvtest::TempDir dir;
  const fs::path data = dir.Path() / "data";
  qvtest::CopyGeneratedData(data);
  int scriptEnd = 0;
  const std::string script = StartScript(scriptEnd);
  std::vector<host::ScriptedKey> keys;
  std::string error;
  ASSERT_TRUE(host::ParseInputScript(script, keys, error)) << error;
  const fs::path shots = dir.Path() / "shots";
  fs::create_directories(shots);

  std::string bytes;
  const bool ran = qvtest::RunInChildProcess(
      [&] {
        fs::current_path(data);
        host::HeadlessHost headless;
        headless.SetEchoMessages(false);
        headless.SetFrameLimit(FRAMES);
        headless.SetInput(std::move(keys));
        std::vector<Visit> visits;
        std::vector<Final> finals;
        std::vector<uint8_t> messages;  // the coach's message of each anteroom entered after a match
        std::vector<int32_t> followUps;  // the demos' follow-up kinds, as they start
        int32_t sceneFrames = 0, cooldown = 0, modeTaps = 0;
        bool lostToTheSpecialCharacter = false, savedMid = false, savedEnd = false, loaded = false, done = false;
        int32_t midLevels[2] = {}, loadedLevels[2] = {}, loadedRound = -1, clears = -1, levelBonus = -1;
        int32_t endRound = -1;
        std::set<std::string> shot;
        struct Kept {
          uint8_t coachScene;
          int32_t body;
          uint32_t frames;
          bool returned;
        };
        std::vector<Kept> kept;
        std::vector<bool> keptSame;
        int32_t visitsMade = 0;
        auto tap = [&](const char* key, uint32_t frame) {
          std::string text = std::to_string(frame + 1) + " down " + key + "\n" + std::to_string(frame + 3) + " up " +
                             key + "\n";
          std::vector<host::ScriptedKey> k;
          std::string e;
          if (host::ParseInputScript(text, k, e)) headless.SetInput(std::move(k));
          cooldown = TAP_GAP;
        };
        auto take = [&](const std::string& name) {
          if (shot.count(name)) return;
          shot.insert(name);
          host::WritePng565((shots / (name + ".png")).string(), headless.LastFrame().data(), headless.LastFrameWidth(),
                            headless.LastFrameHeight(), headless.LastFrameWidth());
        };
        headless.SetFrameCallback([&](uint32_t frame) {
          Game& g = g_Game;
          const int32_t scene = g.scene;
          if (done) return;
          if (visits.empty() || visits.back().scene != scene) {
            visits.push_back({scene, g.story.round});
            sceneFrames = 0;
            if (scene == SCENE_FIGHT_START && g.story.round > 17)
              finals.push_back({g.story.round, g_BattleSetup.specialBattleType, g.lineUp.kinds[2],
                                g_BattleSetup.fighterCount, g_BattleSetup.stage, g.story.defeatCount});
            if (scene == SCENE_DEMO) followUps.push_back(g.demo.followUp);
            if (scene == SCENE_ANTEROOM && g.previousScene != SCENE_SAVE_MENU && g.previousScene != SCENE_STORY_STATUS &&
                g.previousScene != SCENE_RANKING)
              messages.push_back(g.anteroom.coachMessage);
          }
          ++sceneFrames;
          // The side that is to lose goes down: the players in the first
          // final against the special character, else their opponents.
          if (scene == SCENE_FIGHT && sceneFrames == FIGHT_FRAMES_BEFORE_KNOCK_OUT) {
            const bool lose = g.story.round == 18 && g_BattleSetup.specialBattleType == 3 && !lostToTheSpecialCharacter;
            if (lose) lostToTheSpecialCharacter = true;
            if (!finals.empty() && g.story.round > 17) finals.back().won = !lose;
            for (int s = lose ? 0 : 2; s < (lose ? 2 : g_BattleSetup.fighterCount); ++s) {
              g_Fighters[s].SetHp(0);
              g_Fighters[s].SetAction(ACT_OUT);
              g_Fighters[s].SetNextAction(ACT_OUT);
            }
          }
          // The anteroom once its wipe is over, in the visible half of the blink.
          const AnteroomState& room = AnteroomOf(g);
          const bool steady = sceneFrames > 14 && g.wipe.state == WIPE_NONE && (g_FrameCount / 5) % 2 == 0 &&
                              g_FrameCount % 5 != 0;
          if (scene == SCENE_ANTEROOM && steady) {
            if (room.linePage == 1 && g.anteroom.coachMessage == 1) take("AnteroomCoachLines");
            if (room.linePage == 0 && g.story.round == 2) take("AnteroomMenu");
          }
          if (frame <= static_cast<uint32_t>(scriptEnd) + 20) return;
          if (cooldown > 0) {
            --cooldown;
            return;
          }
          if (g.wipe.state != WIPE_NONE) return;
          switch (scene) {
            case SCENE_ANTEROOM:
              // The pictures are taken before the anteroom is left.
              if ((g.story.round == 2 && !shot.count("AnteroomMenu")) ||
                  (g.anteroom.coachMessage == 1 && room.linePage == 1 && !shot.count("AnteroomCoachLines")))
                return;
              if (loaded) {
                loadedRound = g.story.round;
                loadedLevels[0] = g.cast.chars[0].GetLevel();
                loadedLevels[1] = g.cast.chars[1].GetLevel();
                done = true;
                headless.PushEvent(host::Event{});
                return;
              }
              // In round 2 the status and the ranking are looked at, and the
              // anteroom comes back to the same pair and pictures.
              if (g.story.round == 2 && room.linePage == 0 && visitsMade < 2) {
                if (kept.empty() || kept.back().returned) {
                  if (visitsMade == 0 && room.cursor != ITEM_STATUS) {
                    tap(qvtest::PlayerKeyName('R'), frame);
                    return;
                  }
                  if (visitsMade == 1 && room.cursor != ITEM_RANKING) {
                    tap(qvtest::PlayerKeyName(room.cursor / 2 == 0 ? 'D' : 'L'), frame);
                    return;
                  }
                  kept.push_back({g.anteroom.coachScene, g.anteroomArt.bodyPattern, g.anteroomArt.frameCount, false});
                  tap("A", frame);
                  return;
                } else {
                  const Kept before = kept.back();
                  kept.push_back({g.anteroom.coachScene, g.anteroomArt.bodyPattern, g.anteroomArt.frameCount, true});
                  keptSame.push_back(before.coachScene == g.anteroom.coachScene && before.body == g.anteroomArt.bodyPattern &&
                                     before.frames == g.anteroomArt.frameCount && g.anteroomArt.frameCount >= 17);
                  ++visitsMade;
                  return;
                }
              }
              if (g.story.round == 2 && room.cursor != ITEM_NEXT_MATCH && room.linePage == 0) {
                tap(qvtest::PlayerKeyName('U'), frame);
                return;
              }
              if (g.story.round == SAVE_ROUND && !savedMid && room.linePage == 0) {
                // Down to the bottom row, right to the save item.
                if (room.cursor == ITEM_SAVE) tap("A", frame);
                else if (room.cursor / 2 == 0) tap(qvtest::PlayerKeyName('D'), frame);
                else tap(qvtest::PlayerKeyName('R'), frame);
                return;
              }
              tap("A", frame);
              return;
            case SCENE_SAVE_MENU:
              if (g.saveMenu.page == SAVE_MENU_SAVED) {
                if (g.story.round == SAVE_ROUND && !savedMid) {
                  savedMid = true;
                  midLevels[0] = g.cast.chars[0].GetLevel();
                  midLevels[1] = g.cast.chars[1].GetLevel();
                }
                if (g.story.round == 0) savedEnd = true;
              }
              if (g.saveMenu.page == SAVE_MENU_CHOOSE && g.story.round == 0) {
                // After the ending: the cleared story goes into a slot of its own.
                if (endRound < 0) {
                  endRound = g.story.round;
                  clears = g.story.clearCount;
                  levelBonus = g.story.levelBonus;
                }
                if (g.saveMenu.cursor != END_SLOT) {
                  tap(qvtest::PlayerKeyName('D'), frame);
                  return;
                }
              }
              if (g.saveMenu.page == SAVE_MENU_LOAD) {
                if (g.saveMenu.cursor != MID_SLOT) {
                  tap(qvtest::PlayerKeyName('U'), frame);
                  return;
                }
                loaded = true;
              }
              tap("A", frame);
              return;
            case SCENE_MODE_SELECT:
              // "Continue": the story item, down, decide.
              tap(modeTaps % 3 == 1 ? qvtest::PlayerKeyName('D') : "A", frame);
              ++modeTaps;
              return;
            default: tap("A", frame); return;
          }
        });
        host::Install(&headless);
        ProgramMain();
        qvtest::Findings out;
        std::vector<int32_t> scenes, rounds;
        for (const Visit& v : visits) {
          scenes.push_back(v.scene);
          rounds.push_back(v.round);
        }
        out.Put(scenes).Put(rounds).Put(static_cast<int32_t>(finals.size()));
        for (const Final& f : finals)
          out.Put(f.round).Put(f.type).Put(f.opponentKind).Put(f.fighters).Put(f.stage).Put(f.defeats).Put(f.won);
        out.Put(messages).Put(followUps);
        out.Put(savedMid).Put(savedEnd).Put(loaded).Put(done);
        out.Put(midLevels[0]).Put(midLevels[1]).Put(loadedLevels[0]).Put(loadedLevels[1]).Put(loadedRound);
        out.Put(clears).Put(levelBonus).Put(static_cast<int32_t>(keptSame.size()));
        for (bool same : keptSame) out.Put(same);
        return out.Bytes();
      },
      bytes, error);
  ASSERT_TRUE(ran) << error;
  qvtest::Findings run(bytes);
  const auto scenes = run.Take<std::vector<int32_t>>();
  const auto rounds = run.Take<std::vector<int32_t>>();
  std::vector<Final> finals(static_cast<size_t>(run.Take<int32_t>()));
  for (Final& f : finals) {
    f.round = run.Take<uint8_t>();
    f.type = run.Take<uint8_t>();
    f.opponentKind = run.Take<uint8_t>();
    f.fighters = run.Take<uint8_t>();
    f.stage = run.Take<uint8_t>();
    f.defeats = run.Take<uint8_t>();
    f.won = run.Take<bool>();
  }
  const auto messages = run.Take<std::vector<uint8_t>>();
  const auto followUps = run.Take<std::vector<int32_t>>();
  const bool savedMid = run.Take<bool>(), savedEnd = run.Take<bool>(), loaded = run.Take<bool>(), done = run.Take<bool>();
  int32_t midLevels[2], loadedLevels[2];
  midLevels[0] = run.Take<int32_t>();
  midLevels[1] = run.Take<int32_t>();
  loadedLevels[0] = run.Take<int32_t>();
  loadedLevels[1] = run.Take<int32_t>();
  const int32_t loadedRound = run.Take<int32_t>(), clears = run.Take<int32_t>(), levelBonus = run.Take<int32_t>();
  std::vector<bool> keptSame(static_cast<size_t>(run.Take<int32_t>()));
  for (size_t i = 0; i < keptSame.size(); ++i) keptSame[i] = run.Take<bool>();
  ASSERT_TRUE(run.Complete());
  const std::string trail = testing::PrintToString(scenes);

  // Seventeen league rounds, each from its match table.
  int32_t tables = 0;
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i] == SCENE_MATCH_TABLE) {
      ++tables;
      EXPECT_EQ(rounds[i], tables) << "the match table of round " << tables;
    }
  EXPECT_EQ(tables, 17) << trail;

  // The finals: the stronger special character (no defeats yet), lost; the
  // second demo again and the pair, won; then the four.
  ASSERT_EQ(finals.size(), 3u) << trail;
  EXPECT_EQ(finals[0].round, 18);
  EXPECT_EQ(finals[0].type, 3);
  EXPECT_EQ(finals[0].opponentKind, 2);
  EXPECT_EQ(finals[0].fighters, 3);
  EXPECT_FALSE(finals[0].won);
  EXPECT_EQ(finals[1].round, 18);
  EXPECT_EQ(finals[1].type, 1);
  EXPECT_EQ(finals[1].fighters, 4);
  EXPECT_EQ(finals[1].defeats, 7) << "the loss to the special character set seven";
  EXPECT_TRUE(finals[1].won);
  EXPECT_EQ(finals[2].round, 19);
  EXPECT_EQ(finals[2].type, 2);
  EXPECT_EQ(finals[2].fighters, 6);
  EXPECT_TRUE(finals[2].won);
  for (const Final& f : finals) EXPECT_EQ(f.stage, 8);

  // The coach speaks after round 17 (won), after the lost final (to the
  // special character), and nowhere else.
  std::vector<uint8_t> spoken;
  for (uint8_t m : messages)
    if (m != 0) spoken.push_back(m);
  EXPECT_EQ(spoken, (std::vector<uint8_t>{1, 4}));

  // The demos as they start: the first every fifth round, the second twice,
  // the third, the common ending; after the save menu the opening.
  std::vector<int32_t> story;
  for (int32_t k : followUps)
    if (k != 1) story.push_back(k);
  EXPECT_EQ(story, (std::vector<int32_t>{2, 2, 2, 3, 3, 4, 5})) << testing::PrintToString(followUps);
  EXPECT_EQ(clears, 1);
  EXPECT_GT(levelBonus, 0);

  // Back from the status and the ranking, the same pair in the same pictures.
  EXPECT_EQ(keptSame, (std::vector<bool>{true, true}));
  bool status = false, ranking = false;
  for (size_t i = 1; i + 1 < scenes.size(); ++i) {
    if (scenes[i - 1] != SCENE_ANTEROOM || scenes[i + 1] != SCENE_ANTEROOM || rounds[i] != 2) continue;
    status = status || scenes[i] == SCENE_STORY_STATUS;
    ranking = ranking || scenes[i] == SCENE_RANKING;
  }
  EXPECT_TRUE(status && ranking) << trail;

  // Saved in round 3 from the anteroom, loaded back through "continue".
  EXPECT_TRUE(savedMid);
  EXPECT_TRUE(savedEnd);
  EXPECT_TRUE(loaded);
  EXPECT_TRUE(done) << trail;
  EXPECT_EQ(loadedRound, SAVE_ROUND);
  EXPECT_EQ(loadedLevels[0], midLevels[0]);
  EXPECT_EQ(loadedLevels[1], midLevels[1]);
  const std::vector<int32_t> tail(scenes.end() - std::min<std::ptrdiff_t>(5, static_cast<std::ptrdiff_t>(scenes.size())),
                                  scenes.end());
  EXPECT_EQ(tail, (std::vector<int32_t>{SCENE_DEMO, SCENE_TITLE, SCENE_MODE_SELECT, SCENE_SAVE_MENU, SCENE_ANTEROOM}))
      << trail;

  qvtest::ExpectLooksLike(shots / "AnteroomMenu.png", "AnteroomMenu.png", 60);
  qvtest::ExpectLooksLike(shots / "AnteroomCoachLines.png", "AnteroomCoachLines.png", 60);
}

}  // namespace
