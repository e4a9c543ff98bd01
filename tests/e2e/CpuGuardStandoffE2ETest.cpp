// Computer players on the beach (stage 9) in the soak's line-up of eight,
// seed 60: two of them, a step apart in depth, once guarded at one place
// for well over a thousand steps while no blow came near either. A thrown
// weapon that had stopped meaning harm hung above them, out of reach in
// height, and still counted as a danger to both. No computer player guards
// at one place that long, and the battle comes to its results.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fighter/ActionIds.h"
#include "game/Game.h"
#include "support/BattleTrace.h"
#include "support/HeadlessProgram.h"
#include "support/TestHost.h"

namespace fs = std::filesystem;

namespace {

constexpr int RESULTS_BY_FRAME = 12000;
// As the soak counts it, by battle steps, within 16 pixels of where the
// guard began.
constexpr int GUARD_STEPS = 1200;
constexpr int NEAR = 1600;

constexpr const char* BATTLE =
    "stage 9\nseed 60\nitems\nweapons 8\n"
    "fighter 0 0 cpu 3\nfighter 1 0 cpu 3 skills=35,47,42\nfighter 2 1 cpu 3\nfighter 3 1 cpu 3 skills=36,40,29\n"
    "fighter 4 2 cpu 3\nfighter 5 2 cpu 3 skills=25,19,50\nfighter 6 3 cpu 3\nfighter 7 3 cpu 3 skills=20,26,26\n";

TEST(CpuGuardStandoff, NoComputerPlayerGuardsAtOnePlaceForLong) {
  qvtest::TempDir dir;
  const fs::path data = dir.Path() / "data";
  qvtest::CopyGeneratedData(data);
  const fs::path path = dir.Path() / "battle.txt";
  std::ofstream(path) << BATTLE;
  std::string out;
  ASSERT_EQ(qvtest::RunHeadless(data, "--battle '" + path.string() + "' --frames " + std::to_string(RESULTS_BY_FRAME) +
                                          " --fast --trace --until-results",
                                out),
            0)
      << out.substr(0, 2000);
  const std::vector<qvtest::TraceLine> lines = qvtest::ParseTraceLines(out);
  ASSERT_FALSE(lines.empty());

  struct Guard {
    int x = 0, y = 0, steps = 0;
  };
  std::map<int, Guard> guards;
  int lastStep = -1;
  bool results = false;
  for (const qvtest::TraceLine& l : lines) {
    if (l.scene == SCENE_RESULTS) {
      results = true;
      break;
    }
    if (l.step < 1 || l.step == lastStep) continue;
    lastStep = l.step;
    for (const auto& [slot, g] : l.fighters) {
      Guard& c = guards[slot];
      if (g.action != ACT_GUARD) {
        c.steps = 0;
        continue;
      }
      if (c.steps == 0 || std::abs(g.x - c.x) > NEAR || std::abs(g.y - c.y) > NEAR) {
        c.x = g.x;
        c.y = g.y;
        c.steps = 0;
      }
      ++c.steps;
      ASSERT_LT(c.steps, GUARD_STEPS) << "f" << slot << " guards at " << c.x << "," << c.y << " by step " << l.step;
    }
  }
  EXPECT_TRUE(results) << "no results within " << RESULTS_BY_FRAME << " frames";
}

}  // namespace
