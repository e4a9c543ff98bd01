// A whole tournament of four computer-controlled teams through the real
// program on a copy of the generated data: from the mode select through the
// team edit and the stage plan into every bout's entry, fight, results and
// ranking, then the awards, the final ranking and the ending, back to the
// title. The test's hand in the program makes every team a computer's and
// ends each fight soon, knocking the teams out one after another.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "data/BattleSetup.h"
#include "data/CheerGirl.h"
#include "data/CharFrameDraw.h"
#include "data/HeadTable.h"
#include "data/SkinColor.h"
#include "fighter/ActionIds.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "host/HeadlessHost.h"
#include "host/Host.h"
#include "modes/TournamentResults.h"
#include "platform/Screen.h"
#include "support/DataDirTest.h"
#include "support/HeadlessProgram.h"
#include "support/ProgramHere.h"

namespace {

constexpr int TEAMS = 4;
constexpr int FIGHT_FRAMES_BEFORE_KNOCK_OUTS = 20;

// One bout's ranking as the program showed it.
struct BoutSeen {
  int32_t places[TEAMS] = {};
  int32_t gains[TEAMS] = {};
  int32_t want[TEAMS] = {};  // the table's points for the place and girl
};

class TournamentE2E : public qvtest::DataDirTest {
 protected:
  TournamentE2E() : DataDirTest("qv-tournament") {}
};

TEST_F(TournamentE2E, FourComputerTeamsPlayEveryBoutTheAwardsAndTheEndingBackToTheTitle) {
  // Mode select, the tournament's pages (single bouts), the team edit with
  // every team drawn at random, every bout's stage at random; then player
  // 1's A now and then, which only the ending takes.
  std::string keys = "15 down A\n17 up A\n60 down A\n62 up A\n";
  int frame = 90;
  keys += qvtest::PlayerTaps("DDDA A", frame);
  frame += 30;
  keys += qvtest::PlayerTaps("T   T", frame);
  for (int f = 3000; f < 30000; f += 90) keys += std::to_string(f) + " down A\n" + std::to_string(f + 2) + " up A\n";

  std::vector<int32_t> scenes;
  std::vector<BoutSeen> bouts;
  int32_t boutsPlanned = 0, fightFrames = 0, boutNumber = 0;
  int32_t atRanking[TEAMS] = {}, atAwards[TEAMS] = {}, afterAwards[TEAMS] = {};
  std::vector<int32_t> winners, finalRanks, awardGain;
  std::vector<std::string> announced;
  std::string teamNames;
  qvtest::ProgramRun run;
  std::string error;
  const bool ran = qvtest::RunProgramInChild(
      dir_, "", keys, 24000,
      [&](uint32_t) {
        Game& g = g_Game;
        TournamentState& z = g.tournament;
        const int32_t scene = g.scene;
        const int32_t last = scenes.empty() ? SCENE_NONE : scenes.back();
        if (scene != last) scenes.push_back(scene);
        if (scene == SCENE_STAGE_PLAN) {
          // Every team the computer's.
          g_BattleSetup.humanCount = 0;
          z.setup.humanCount = 0;
          boutsPlanned = z.GameNum;
        }
        if (scene == SCENE_FIGHT && last != SCENE_FIGHT) fightFrames = 0;
        if (scene == SCENE_FIGHT && ++fightFrames >= FIGHT_FRAMES_BEFORE_KNOCK_OUTS) {
          // Bout b: team b wins; the others go out a step apart, the first
          // one last; in the last bout the first two go out together.
          const int32_t k = fightFrames - FIGHT_FRAMES_BEFORE_KNOCK_OUTS, b = boutNumber;
          std::vector<int32_t> out;
          if (b + 1 < boutsPlanned) {
            if (k < 3) out = {(b + 1 + k) % TEAMS};
          } else if (k == 0) {
            out = {(b + 1) % TEAMS, (b + 2) % TEAMS};
          } else if (k == 1) {
            out = {(b + 3) % TEAMS};
          }
          for (const int32_t team : out)
            for (Fighter& f : g_Fighters)
              if (f.IsActive() && f.GetTeam() == team && f.GetAction() != ACT_OUT) {
                f.SetHp(0);
                f.SetAction(ACT_OUT);
                f.SetNextAction(ACT_OUT);
              }
        }
        if (scene == SCENE_BOUT_RANKING && last != SCENE_BOUT_RANKING)
          for (int t = 0; t < TEAMS; ++t) atRanking[t] = z.teams[t].points;
        if (scene != SCENE_BOUT_RANKING && last == SCENE_BOUT_RANKING) {
          BoutSeen b;
          for (int t = 0; t < TEAMS; ++t) {
            const TeamRecord& team = z.teams[t];
            b.places[t] = team.lastPlace;
            b.gains[t] = team.points - atRanking[t];
            const CheerGirl* girl = team.cheerGirl >= 0 && team.cheerGirl < g_CheerGirlCount ? &g_CheerGirls[team.cheerGirl]
                                                                                            : nullptr;
            b.want[t] = RankingLinePoints(team.lastPlace - 1, girl);
          }
          bouts.push_back(b);
          ++boutNumber;
        }
        if (scene == SCENE_AWARDS && last != SCENE_AWARDS)
          for (int t = 0; t < TEAMS; ++t) atAwards[t] = z.teams[t].points;
        if (scene != SCENE_AWARDS && last == SCENE_AWARDS) {
          for (int t = 0; t < TEAMS; ++t) afterAwards[t] = z.teams[t].points;
          winners.assign(std::begin(Awards().winners), std::end(Awards().winners));
          int32_t gain = 0;
          for (int a = 0; a < AWARD_COUNT; ++a)
            if (Awards().winners[a] != NO_AWARD_WINNER) gain += AWARDS[a].points;
          awardGain.push_back(gain);
        }
        if (scene == SCENE_FINAL_RANKING) {
          const char* text = g.messageWindow.GetText();
          if (text && (announced.empty() || announced.back() != text)) announced.emplace_back(text);
          teamNames.clear();
          for (const TeamRecord& team : z.teams) teamNames += std::string(team.name) + "\n";
        }
        if (scene == SCENE_TOURNAMENT_ENDING && finalRanks.empty()) {
          finalRanks.assign(std::begin(FinalRanking().ranks), std::end(FinalRanking().ranks));
          for (int t = 0; t < TEAMS; ++t) finalRanks.push_back(z.teams[t].points);
        }
      },
      [&] {
        qvtest::Findings out;
        out.Put(scenes).Put(boutsPlanned).Put(bouts).Put(winners).Put(awardGain).Put(finalRanks);
        for (int t = 0; t < TEAMS; ++t) out.Put(atAwards[t]).Put(afterAwards[t]);
        std::string words = teamNames + "\n";
        for (const std::string& text : announced) words += text + "\n";
        out.Put(std::vector<char>(words.begin(), words.end()));
        return out.Bytes();
      },
      run, error);
  ASSERT_TRUE(ran) << error;
  ASSERT_EQ(run.status, 0);
  scenes = run.findings.Take<std::vector<int32_t>>();
  boutsPlanned = run.findings.Take<int32_t>();
  bouts = run.findings.Take<std::vector<BoutSeen>>();
  winners = run.findings.Take<std::vector<int32_t>>();
  awardGain = run.findings.Take<std::vector<int32_t>>();
  finalRanks = run.findings.Take<std::vector<int32_t>>();
  for (int t = 0; t < TEAMS; ++t) {
    atAwards[t] = run.findings.Take<int32_t>();
    afterAwards[t] = run.findings.Take<int32_t>();
  }
  const std::vector<char> words = run.findings.Take<std::vector<char>>();
  ASSERT_TRUE(run.findings.Complete());

  // The final ranking names each team once with "チーム" after it: the
  // preset teams' own names do not end in it.
  const std::string said(words.begin(), words.end());
  const size_t namesEnd = said.find("\n\n");
  ASSERT_NE(namesEnd, std::string::npos);
  std::istringstream names(said.substr(0, namesEnd));
  const std::string announcement = said.substr(namesEnd + 2);
  int named = 0;
  for (std::string name; std::getline(names, name); ++named)
    EXPECT_NE(announcement.find(name + "チーム！！"), std::string::npos) << name;
  EXPECT_EQ(named, TEAMS);
  EXPECT_EQ(announcement.find("チームチーム"), std::string::npos);

  // The scenes: the set-up, every bout, the closing scenes and the title.
  std::vector<int32_t> want{SCENE_TEAM_EDIT, SCENE_STAGE_PLAN};
  for (int b = 0; b < boutsPlanned; ++b)
    want.insert(want.end(), {SCENE_BOUT_ENTRY, SCENE_FIGHT_START, SCENE_FIGHT, SCENE_RESULTS, SCENE_BOUT_RANKING});
  want.insert(want.end(), {SCENE_AWARDS, SCENE_FINAL_RANKING, SCENE_TOURNAMENT_ENDING, SCENE_TITLE});
  ASSERT_GE(boutsPlanned, 2);
  const auto from = std::find(scenes.begin(), scenes.end(), SCENE_TEAM_EDIT);
  ASSERT_GE(scenes.end() - from, static_cast<std::ptrdiff_t>(want.size()));
  EXPECT_EQ(std::vector<int32_t>(from, from + static_cast<std::ptrdiff_t>(want.size())), want);

  // Every ranking listed the places of the knock-outs and gave the table's points.
  ASSERT_EQ(bouts.size(), static_cast<size_t>(boutsPlanned));
  for (int b = 0; b < boutsPlanned; ++b) {
    SCOPED_TRACE("bout " + std::to_string(b + 1));
    const BoutSeen& seen = bouts[static_cast<size_t>(b)];
    const bool lastBout = b + 1 == boutsPlanned;
    EXPECT_EQ(seen.places[b % TEAMS], 1) << "the team left standing";
    EXPECT_EQ(seen.places[(b + 3) % TEAMS], 2);
    EXPECT_EQ(seen.places[(b + 2) % TEAMS], 3);
    EXPECT_EQ(seen.places[(b + 1) % TEAMS], lastBout ? 3 : 4) << "two out in one step share the place";
    for (int t = 0; t < TEAMS; ++t) EXPECT_EQ(seen.gains[t], seen.want[t]) << "team " << t;
  }

  // The awards: winners among the 24 members, their points added.
  ASSERT_EQ(winners.size(), static_cast<size_t>(AWARD_COUNT));
  for (int32_t w : winners)
    if (w != NO_AWARD_WINNER) {
      EXPECT_LT(w / 10, TEAMS);
      EXPECT_LT(w % 10, TEAM_MEMBER_COUNT);
    }
  ASSERT_EQ(awardGain.size(), 1u);
  int32_t gained = 0;
  for (int t = 0; t < TEAMS; ++t) gained += afterAwards[t] - atAwards[t];
  EXPECT_EQ(gained, awardGain[0]);

  // The final ranks are those of the final points.
  ASSERT_EQ(finalRanks.size(), 2u * TEAMS);
  for (int t = 0; t < TEAMS; ++t) {
    int32_t ahead = 0;
    for (int o = 0; o < TEAMS; ++o) ahead += finalRanks[TEAMS + o] > finalRanks[TEAMS + t] ? 1 : 0;
    EXPECT_EQ(finalRanks[t], 1 + ahead) << "team " << t;
    EXPECT_EQ(finalRanks[TEAMS + t], afterAwards[t]) << "no points after the awards";
  }
}

// A story's league battle, left with F1 for the title, then a tournament's
// team edit and stage plan into the first bout entry, whose runners wear
// their heads. The battle's head patterns went with its pictures: no head
// the table names may then lie in a slot the screen has given back, and no
// draw may find a slot without its picture.
TEST_F(TournamentE2E, AStoryBattleLeftForTheTitleLeavesNoHeadInAFreedSlot) {
  std::string keys = "15 down A\n17 up A\n60 down A\n62 up A\n";
  int frame = 90;
  // A new story with a roster character and partner 2, its first match.
  keys += qvtest::PlayerTaps("AAA   A   RA   RA A   RRA A      A", frame);
  frame += 300;  // well into the fight
  keys += std::to_string(frame) + " down F1\n" + std::to_string(frame + 2) + " up F1\n";
  frame += 120;
  keys += qvtest::PlayerTaps("A         DDDA A           T   T", frame);
  const uint32_t frames = static_cast<uint32_t>(frame + 120);

  std::vector<int32_t> scenes;
  int32_t staleFrames = 0, builtInFight = 0, entryFrames = 0;
  qvtest::ProgramRun run;
  std::string error;
  const bool ran = qvtest::RunProgramInChild(
      dir_, "", keys, frames,
      [&](uint32_t) {
        const int32_t scene = g_Game.scene;
        if (scenes.empty() || scenes.back() != scene) scenes.push_back(scene);
        if (scene == SCENE_BOUT_ENTRY) ++entryFrames;
        if (!g_HeadSkinPat) return;
        bool stale = false;
        int32_t built = 0;
        for (int32_t h = 0; h < g_HeadCount; ++h)
          for (int32_t s = 0; s < g_SkinCount; ++s) {
            const int32_t slot = g_HeadSkinPat[h][s];
            if (!IsBuiltHeadPattern(slot)) continue;
            ++built;
            const Pattern* p = g_Screen.GetPattern(slot);
            if (slot >= g_Screen.GetPatternCount() || !p || !p->GetSurface()) stale = true;
          }
        if (scene == SCENE_FIGHT) builtInFight = std::max(builtInFight, built);
        if (stale) ++staleFrames;
      },
      [&] {
        std::string said;
        for (const std::string& m : static_cast<host::HeadlessHost&>(host::Current()).Messages()) said += m + "\n";
        qvtest::Findings out;
        out.Put(scenes).Put(staleFrames).Put(builtInFight).Put(entryFrames).Put(std::vector<char>(said.begin(), said.end()));
        return out.Bytes();
      },
      run, error);
  ASSERT_TRUE(ran) << error;
  ASSERT_EQ(run.status, 0);
  scenes = run.findings.Take<std::vector<int32_t>>();
  staleFrames = run.findings.Take<int32_t>();
  builtInFight = run.findings.Take<int32_t>();
  entryFrames = run.findings.Take<int32_t>();
  const std::vector<char> said = run.findings.Take<std::vector<char>>();
  ASSERT_TRUE(run.findings.Complete());

  const std::vector<int32_t> path{SCENE_MATCH_TABLE, SCENE_FIGHT_START, SCENE_FIGHT, SCENE_TITLE,
                                  SCENE_MODE_SELECT, SCENE_TEAM_EDIT,   SCENE_STAGE_PLAN, SCENE_BOUT_ENTRY};
  auto at = scenes.begin();
  for (const int32_t scene : path) {
    at = std::find(at, scenes.end(), scene);
    ASSERT_NE(at, scenes.end()) << scene << " in " << testing::PrintToString(scenes);
  }
  EXPECT_GT(builtInFight, 0) << "the battle's heads were made";
  EXPECT_GT(entryFrames, 30);
  EXPECT_EQ(staleFrames, 0);
  EXPECT_EQ(std::string(said.begin(), said.end()), "");
}

}  // namespace
