// Three rounds of the story league in the real program, run headless on a
// copy of the generated data: a one-player story from the mode select to the
// first match table, then each round's battle (its computer pairs knocked
// out by the test once the fight has begun), the round's results, the
// ranking and the level-up, and the anteroom, whose next match (A on the
// item the cursor starts on) plays the next round.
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
#include "modes/StoryScenes.h"
#include "platform/FrameLoop.h"
#include "support/ChildProcess.h"
#include "support/HeadlessProgram.h"
#include "support/ScreenFixture.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

constexpr int ROUNDS = 3;
constexpr int FRAMES = 3600;
constexpr int FIGHT_FRAMES_BEFORE_KNOCK_OUT = 30;

// One player makes a character from a roster entry, takes entry 2 as the
// partner and reaches the first match table; from then on A is tapped
// every 30 frames, which every league scene takes as its decision.
std::string Script() {
  int frame = 90;
  std::string text = "15 down A\n17 up A\n60 down A\n62 up A\n";
  text += qvtest::PlayerTaps("AAA   A   RA   RA A   RRA A   ", frame);
  const char* a = qvtest::PlayerKeyName('A');
  for (int f = frame + 40; f < FRAMES; f += 30)
    text += std::to_string(f) + " down " + a + "\n" + std::to_string(f + 2) + " up " + a + "\n";
  return text;
}

struct Round {
  int32_t stage = 0;
  int32_t fighters = 0;
  std::vector<int32_t> places;  // the battle teams' places
  std::vector<int32_t> points;  // every team's, as the ranking shows them
  int32_t levels[2] = {};       // after the level-up
};

TEST(StoryLeagueE2E, ThreeRoundsOfBattlesPointsRankingsAndLevelUps) {
  qvtest::TempDir dir;
  const fs::path data = dir.Path() / "data";
  qvtest::CopyGeneratedData(data);
  std::vector<host::ScriptedKey> keys;
  std::string error;
  ASSERT_TRUE(host::ParseInputScript(Script(), keys, error)) << error;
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
        std::vector<int32_t> scenes;
        std::vector<Round> rounds;
        std::vector<int32_t> roundsAtTable;
        int32_t sceneFrames = 0;
        int32_t roundsPlayed = 0, defeats = -1;
        std::set<int32_t> shot;
        headless.SetFrameCallback([&](uint32_t) {
          const int32_t scene = g_Game.scene;
          // What comes after the last anteroom looked at is not the test's.
          if (roundsPlayed == ROUNDS && scene != SCENE_ANTEROOM) return;
          if (scenes.empty() || scenes.back() != scene) {
            scenes.push_back(scene);
            sceneFrames = 0;
            if (scene == SCENE_MATCH_TABLE) roundsAtTable.push_back(g_Game.story.round);
            if (scene == SCENE_FIGHT_START) {
              rounds.emplace_back();
              rounds.back().stage = g_BattleSetup.stage;
              rounds.back().fighters = g_BattleSetup.fighterCount;
            }
          }
          ++sceneFrames;
          // The computer pairs of the players' group go down at once.
          if (scene == SCENE_FIGHT && sceneFrames == FIGHT_FRAMES_BEFORE_KNOCK_OUT)
            for (int s = 2; s < g_BattleSetup.fighterCount; ++s) {
              g_Fighters[s].SetHp(0);
              g_Fighters[s].SetAction(ACT_OUT);
              g_Fighters[s].SetNextAction(ACT_OUT);
            }
          if (scene == SCENE_MATCH_RESULT && !rounds.empty() && rounds.back().places.empty())
            for (int t = 0; t < g_BattleSetup.teamCount; ++t) rounds.back().places.push_back(g_Game.outcome.teamPlaces[t]);
          if (scene == SCENE_RANKING && !rounds.empty() && rounds.back().points.empty())
            for (int t = 0; t < g_Game.story.teamCount; ++t) rounds.back().points.push_back(g_Game.story.points[t]);
          if (scene == SCENE_ANTEROOM && !rounds.empty()) {
            rounds.back().levels[0] = g_Game.cast.chars[0].GetLevel();
            rounds.back().levels[1] = g_Game.cast.chars[1].GetLevel();
            if (sceneFrames == 1) {
              roundsPlayed = g_Game.story.round;
              defeats = g_Game.story.defeatCount;
            }
          }
          // The first round's league screens, once their wipe is over and
          // the players' names are in the visible half of their blink.
          const bool league = scene >= SCENE_MATCH_TABLE && scene <= SCENE_LEVEL_UP;
          if (league && g_Game.story.round == 1 && sceneFrames > 14 && !shot.count(scene) &&
              g_Game.wipe.state == WIPE_NONE && (g_FrameCount / 5) % 2 == 0 && g_FrameCount % 5 != 0) {
            shot.insert(scene);
            host::WritePng565((shots / (std::to_string(scene) + ".png")).string(), headless.LastFrame().data(),
                              headless.LastFrameWidth(), headless.LastFrameHeight(), headless.LastFrameWidth());
          }
        });
        host::Install(&headless);
        ProgramMain();
        qvtest::Findings out;
        out.Put(scenes).Put(roundsAtTable).Put(static_cast<int32_t>(rounds.size()));
        for (const Round& r : rounds) out.Put(r.stage).Put(r.fighters).Put(r.places).Put(r.points).Put(r.levels[0]).Put(r.levels[1]);
        out.Put(roundsPlayed).Put(defeats);
        return out.Bytes();
      },
      bytes, error);
  ASSERT_TRUE(ran) << error;
  qvtest::Findings run(bytes);
  const std::vector<int32_t> scenes = run.Take<std::vector<int32_t>>();
  const std::vector<int32_t> roundsAtTable = run.Take<std::vector<int32_t>>();
  std::vector<Round> rounds(static_cast<size_t>(run.Take<int32_t>()));
  for (Round& r : rounds) {
    r.stage = run.Take<int32_t>();
    r.fighters = run.Take<int32_t>();
    r.places = run.Take<std::vector<int32_t>>();
    r.points = run.Take<std::vector<int32_t>>();
    r.levels[0] = run.Take<int32_t>();
    r.levels[1] = run.Take<int32_t>();
  }
  const int32_t round = run.Take<int32_t>(), defeats = run.Take<int32_t>();
  ASSERT_TRUE(run.Complete());

  // From the status page: table, fight, results, match result, ranking, level-up, anteroom; three times.
  std::vector<int32_t> want{1, 2, 3, 4, 13, 14};
  for (int r = 0; r < ROUNDS; ++r) want.insert(want.end(), {15, 10, 11, 12, 16, 17, 18, 19});
  // (and A in the anteroom goes on to the next round)
  ASSERT_GE(scenes.size(), want.size()) << testing::PrintToString(scenes);
  EXPECT_EQ(std::vector<int32_t>(scenes.begin(), scenes.begin() + static_cast<std::ptrdiff_t>(want.size())), want);
  EXPECT_EQ(roundsAtTable, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(round, ROUNDS);
  EXPECT_EQ(defeats, 0);
  ASSERT_EQ(rounds.size(), static_cast<size_t>(ROUNDS));
  int32_t level[2] = {1, 1};
  int32_t total = 0;
  for (int r = 0; r < ROUNDS; ++r) {
    SCOPED_TRACE("round " + std::to_string(r + 1));
    EXPECT_EQ(rounds[r].fighters, 8) << "a group of four pairs";
    EXPECT_TRUE(rounds[r].stage >= 1 && rounds[r].stage <= 12 && rounds[r].stage != 8) << rounds[r].stage;
    // The players win their group; the pairs that fell in one step share
    // a place and its points; the other group hands out 4 + 3 + 2 + 1.
    ASSERT_EQ(rounds[r].places.size(), 4u);
    EXPECT_EQ(rounds[r].places[0], 1);
    int32_t handedOut = 10;
    for (int32_t p : rounds[r].places) {
      EXPECT_GE(p, 1);
      handedOut += LeaguePoints(p - 1, 4);
    }
    int32_t sum = 0;
    for (int32_t p : rounds[r].points) sum += p;
    ASSERT_EQ(rounds[r].points.size(), 8u);
    total += handedOut;
    EXPECT_EQ(sum, total);
    EXPECT_EQ(rounds[r].points[0], 4 * (r + 1));
    // A win with both standing at full HP earns 190 points: at least a level a round.
    for (int p = 0; p < 2; ++p) {
      EXPECT_GT(rounds[r].levels[p], level[p]) << "player " << p;
      level[p] = rounds[r].levels[p];
    }
  }
  qvtest::ExpectLooksLike(shots / "15.png", "LeagueMatchTable.png", 40);
  qvtest::ExpectLooksLike(shots / "16.png", "LeagueMatchResult.png", 40);
  qvtest::ExpectLooksLike(shots / "17.png", "LeagueRanking.png", 40);
  qvtest::ExpectLooksLike(shots / "18.png", "LeagueLevelUp.png", 40);
}

}  // namespace
