// Eight computer players in four teams left to themselves on the generated
// stages: every battle comes to its results with one team standing, in a
// bounded time, and nobody spends long walking into a wall or below the floor.
// Before that, every line-up of two to eight on every stage begins the fight
// in play and on the floor, none of them over a pit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/Stage.h"
#include "fighter/ActionIds.h"
#include "fighter/CpuBrain.h"
#include "game/Game.h"
#include "support/BattleTrace.h"
#include "support/HeadlessProgram.h"
#include "support/Sanitized.h"
#include "support/SoakBattle.h"
#include "support/TestHost.h"

namespace fs = std::filesystem;

namespace {

using qvtest::SANITIZED;

constexpr int STAGE_COUNT = 12;
// Program frames, the 120 of the preparation and the fight start included.
// The slowest of 48 battles (12 stages, seeds 1 to 4) reached its results
// at frame 7716.
constexpr int RESULTS_BY_FRAME = 12000;
// Walking or running on the spot this long is pushing against a wall;
// below the floor this long is hanging in a pit.
constexpr int STILL_FRAMES = 300;
constexpr int BELOW_FLOOR_FRAMES = 120;

struct Battle {
  int stage, seed;
};

std::string Name(const ::testing::TestParamInfo<Battle>& info) {
  return "Stage" + std::to_string(info.param.stage) + "Seed" + std::to_string(info.param.seed);
}

// Every stage on two seeds; under the sanitizers, about three times slower,
// every stage on one.
std::vector<Battle> Battles() {
  std::vector<Battle> out;
  for (int stage = 1; stage <= STAGE_COUNT; ++stage)
    for (int seed = 1; seed <= (SANITIZED ? 1 : 2); ++seed) out.push_back({stage, seed});
  return out;
}

class CpuBattleEnd : public ::testing::TestWithParam<Battle> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qv-cpu-end-" + std::to_string(::getpid()) + "-" + Name({GetParam(), 0}));
    qvtest::CopyGeneratedData(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(CpuBattleEnd, EndsWithOneTeamStandingAndNobodyStuck) {
  const Battle b = GetParam();
  std::ostringstream file;
  file << "stage " << b.stage << "\nseed " << b.seed << "\n";
  for (int i = 0; i < 8; ++i) file << "fighter " << i << " " << i / 2 << " cpu 1\n";
  const fs::path path = dir_ / "battle.txt";
  std::ofstream(path) << file.str();
  std::string out;
  ASSERT_EQ(qvtest::RunHeadless(dir_, "--battle '" + path.string() + "' --frames " +
                                          std::to_string(RESULTS_BY_FRAME) + " --trace",
                                out),
            0)
      << out.substr(0, 2000);
  const std::vector<qvtest::TraceLine> lines = qvtest::ParseTraceLines(out);
  ASSERT_FALSE(lines.empty());

  size_t results = lines.size();
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i].scene == SCENE_RESULTS) {
      results = i;
      break;
    }
  ASSERT_LT(results, lines.size()) << "no results within " << RESULTS_BY_FRAME << " frames; the last frame: "
                                   << [&] {
                                        std::string s;
                                        for (const auto& [slot, g] : lines.back().fighters)
                                          s += " f" + std::to_string(slot) + " at " + std::to_string(g.x) + "," +
                                               std::to_string(g.y) + "," + std::to_string(g.z) + " action " +
                                               std::to_string(g.action) + " hp " + std::to_string(g.hp);
                                        return s;
                                      }();

  // Everyone starts on the floor: the fight's first step has all eight.
  const qvtest::TraceLine* first = nullptr;
  for (const qvtest::TraceLine& l : lines)
    if (l.step == 1) {
      first = &l;
      break;
    }
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->fighters.size(), 8u) << "a fighter left play before the fight began";

  // The results come with one team left, fewer than all of them.
  const qvtest::FrameTrace& last = lines[results].fighters;
  ASSERT_FALSE(last.empty());
  const int winner = last.begin()->first / 2;
  for (const auto& [slot, g] : last) EXPECT_EQ(slot / 2, winner) << "fighter " << slot << " of another team stands";

  std::map<int, int> still, below;
  qvtest::FrameTrace previous;
  for (size_t i = 0; i <= results; ++i) {
    for (const auto& [slot, g] : lines[i].fighters) {
      const auto p = previous.find(slot);
      const bool walking = g.action == ACT_WALK || g.action == ACT_RUN;
      if (walking && p != previous.end() && p->second.x == g.x && p->second.y == g.y)
        ++still[slot];
      else
        still[slot] = 0;
      below[slot] = g.z > 0 ? below[slot] + 1 : 0;
      EXPECT_LT(still[slot], STILL_FRAMES) << "f" << slot << " walks against a wall at " << g.x << "," << g.y
                                           << " by frame " << lines[i].frame;
      EXPECT_LT(below[slot], BELOW_FLOOR_FRAMES) << "f" << slot << " stays below the floor at " << g.x << ","
                                                 << g.y << " by frame " << lines[i].frame;
      if (still[slot] >= STILL_FRAMES || below[slot] >= BELOW_FLOOR_FRAMES) return;
    }
    previous = lines[i].fighters;
  }
}

INSTANTIATE_TEST_SUITE_P(GeneratedStages, CpuBattleEnd, ::testing::ValuesIn(Battles()), Name);

// Two computer players whose one move is the self torpedo slide into the
// ends of the stage again and again: the end of the map knocks them back as
// a wall would, and the duel comes to its results. A course in which no
// torpedo reaches an end tests nothing.
TEST(CpuTorpedoDuel, ComesToItsResults) {
  const fs::path dir = fs::temp_directory_path() / ("qv-torpedo-duel-" + std::to_string(::getpid()));
  qvtest::CopyGeneratedData(dir);
  const fs::path path = dir / "battle.txt";
  std::ofstream(path) << "stage 1\nseed 1\nfighter 0 0 cpu 3 skills=37\nfighter 1 1 cpu 3 skills=37\n";
  std::string out;
  const int status = qvtest::RunHeadless(
      dir, "--battle '" + path.string() + "' --frames " + std::to_string(RESULTS_BY_FRAME) + " --trace", out);
  fs::remove_all(dir);
  ASSERT_EQ(status, 0) << out.substr(0, 2000);
  const std::vector<qvtest::TraceLine> lines = qvtest::ParseTraceLines(out);
  ASSERT_FALSE(lines.empty());
  const qvtest::TraceLine* results = nullptr;
  for (const qvtest::TraceLine& l : lines)
    if (l.scene == SCENE_RESULTS) {
      results = &l;
      break;
    }
  ASSERT_NE(results, nullptr) << "no results within " << RESULTS_BY_FRAME << " frames";
  EXPECT_EQ(results->fighters.size(), 1u) << "one of the two stands";
  Stage stage;
  ASSERT_TRUE(qvtest::LoadGeneratedStageMap(1, stage));
  constexpr int AT_THE_END = 1600;  // within 16 pixels of it
  const int mapEnd = stage.GetWidth() * 100;
  int atAnEnd = 0;
  for (const qvtest::TraceLine& l : lines)
    for (const auto& [slot, g] : l.fighters)
      if (g.action == ACT_SELF_TORPEDO && (g.x < AT_THE_END || g.x >= mapEnd - AT_THE_END)) ++atAnEnd;
  EXPECT_GT(atAnEnd, 0) << "no self torpedo reached an end of the stage: the duel's course no longer reaches the case";
}

class StartPlaces : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv-start-places-" + std::to_string(::getpid()) + "-" + std::to_string(GetParam()));
    qvtest::CopyGeneratedData(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_;
};

TEST_P(StartPlaces, EveryLineUpBeginsInPlayOnTheFloor) {
  const int stageNumber = GetParam();
  Stage stage;
  ASSERT_TRUE(qvtest::LoadGeneratedStageMap(stageNumber, stage));

  for (int count = 2; count <= 8; ++count) {
    SCOPED_TRACE(std::to_string(count) + " fighters");
    // Pits take whoever falls in out of the battle; idle fighters stay put.
    std::ostringstream battle;
    battle << "stage " << stageNumber << "\nterrain 0 0\n";
    for (int i = 0; i < count; ++i) battle << "fighter " << i << " " << i % 2 << " idle\n";
    const fs::path path = dir_ / "battle.txt";
    std::ofstream(path) << battle.str();
    std::string out;
    ASSERT_EQ(qvtest::RunHeadless(dir_, "--battle '" + path.string() + "' --frames 121 --trace", out), 0)
        << out.substr(0, 2000);
    const std::vector<qvtest::TraceLine> lines = qvtest::ParseTraceLines(out);
    ASSERT_FALSE(lines.empty());
    ASSERT_EQ(lines.back().step, 1) << "the fight's first step";
    const qvtest::FrameTrace& first = lines.back().fighters;
    EXPECT_EQ(first.size(), static_cast<size_t>(count)) << "a fighter left play before the fight began";
    for (const auto& [slot, g] : first) {
      const int32_t ground = stage.GetGroundHeight(g.x / 100, g.y / 100);
      EXPECT_GE(ground, 0) << "f" << slot << " over a pit at " << g.x << "," << g.y;
      EXPECT_EQ(g.z, -ground * 100) << "f" << slot << " off the floor at " << g.x << "," << g.y;
    }
  }
}

// Eight computer players with the weapon lift (skill 34) on stage 12: each
// lift ends with the hurl by the frame the brain chose, 60 to 300, whatever
// mode the brain is in. When the brain pressed only while attacking, a lift
// begun before it turned to evading or teaming up went on for hundreds of
// steps here (654 for fighter 3), for thousands in longer battles, every
// weapon of the stage held up all the while. The brains' modes in the trace
// show that some lift still goes on while its brain does something else.
TEST(CpuWeaponLift, EveryLiftEndsByItsPressFrame) {
  std::ostringstream file;
  file << "stage 12\nseed 1\nweapons 8\n";
  for (int i = 0; i < 8; ++i) file << "fighter " << i << " " << i / 2 << " cpu 3 skills=34\n";
  const std::vector<qvtest::TraceLine> lines = qvtest::RunSoakBattle(file.str(), RESULTS_BY_FRAME);
  ASSERT_FALSE(lines.empty());
  std::map<int, int> lifting;
  int lifts = 0, longest = 0, lastStep = -1, notAttacking = 0;
  for (const qvtest::TraceLine& l : lines) {
    if (l.step == lastStep) continue;
    lastStep = l.step;
    for (int slot = 0; slot < 8; ++slot) {
      const auto it = l.fighters.find(slot);
      if (it != l.fighters.end() && it->second.action == ACT_WEAPON_LIFT) {
        if (lifting[slot]++ == 0) ++lifts;
        if (it->second.mode != CPU_MODE_ATTACK) ++notAttacking;
        longest = std::max(longest, lifting[slot]);
        ASSERT_LE(lifting[slot], 301) << "f" << slot << " still lifting at step " << l.step;
      } else {
        lifting[slot] = 0;
      }
    }
  }
  EXPECT_GT(lifts, 5) << "the computer players lift";
  EXPECT_GT(longest, 61) << "some wait past the shortest lift";
  EXPECT_GT(notAttacking, 0) << "no lift went on while its brain evaded, fetched or teamed up: the battle's course "
                                "no longer reaches the case";
  EXPECT_EQ(lines.back().scene, SCENE_RESULTS);
}

std::string StageName(const ::testing::TestParamInfo<int>& stage) { return "Stage" + std::to_string(stage.param); }

INSTANTIATE_TEST_SUITE_P(GeneratedStages, StartPlaces, ::testing::Range(1, STAGE_COUNT + 1), StageName);

}  // namespace
