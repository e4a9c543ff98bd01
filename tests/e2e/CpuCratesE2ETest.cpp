// A computer player on the factory (stage 7) whose target stands beyond the
// crates on the same row. Its path jumps the crates (a breakable run of wall
// traps that throw back whoever runs into them and give way under whoever
// lands on them), and the jump must be made: refused, the fighter walked on
// into them, was thrown back to the map's end, got up, walked back and was
// thrown again for the rest of the battle. Placed at the start of the
// fight, the two meet the crates whatever the course: the computer player
// comes before them with its path leading across, and gets past them (a
// jump that falls short breaks them) within a bound that leaves room for
// the spells of evading its target.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "fighter/ActionIds.h"
#include "fighter/CpuBrain.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "support/DataDirTest.h"
#include "support/ProgramHere.h"

namespace {

constexpr int32_t CELL = 800;
// The crates: columns 66 to 68 of row 8.
constexpr int32_t CRATES_FIRST = 66, CRATES_LAST = 68, CRATES_ROW = 8;
constexpr uint32_t FRAMES = 2400;
// Steps of the fight by which the computer player is past the crates.
constexpr uint32_t PAST_BY_STEP = 2000;

// After each frame of the fight: the computer player and its brain.
struct Sample {
  uint32_t step = 0;
  int32_t x = 0, y = 0, z = 0, action = 0;
  int32_t navigating = 0, wayColumn = 0, wayRow = 0;
};

struct Case {
  const char* name;
  int32_t column, target;  // where the computer player and its target stand
};

class CpuCratesE2E : public qvtest::DataDirTest {
 protected:
  CpuCratesE2E() : DataDirTest("qv-cpu-crates") {}

  std::vector<Sample> Run(const Case& c, int seed) {
    std::vector<Sample> samples;
    qvtest::ProgramRun run;
    std::string error;
    const std::string battle =
        "stage 7\nseed " + std::to_string(seed) + "\nfighter 0 0 cpu 3\nfighter 1 1 idle\n";
    const int32_t y = CRATES_ROW * CELL + CELL / 2;
    EXPECT_TRUE(qvtest::RunProgramInChild(
        dir_, battle, "", FRAMES,
        [&](uint32_t) {
          SetProgramDrawing(false);
          Fighter& cpu = g_Fighters[0];
          Fighter& target = g_Fighters[1];
          if (!cpu.IsActive() || !target.IsActive()) return;
          // Through the fight start (step 0) the two stand where the case
          // needs them; the fight begins from there.
          if (g_BattleFrame == 0) {
            cpu.SetX(c.column * CELL + CELL / 2);
            target.SetX(c.target * CELL + CELL / 2);
            cpu.SetY(y);
            target.SetY(y);
            cpu.SetZ(0);
            target.SetZ(0);
            // The view holds both, or they would be kept at its edge.
            g_Game.stage.SetScroll((c.column + c.target) * CELL / 200 + CELL / 200, 1);
            return;
          }
          if (g_Game.scene != SCENE_FIGHT) return;
          const CpuBrain& brain = g_CpuBrains.Of(cpu);
          samples.push_back(Sample{g_BattleFrame, cpu.GetX(), cpu.GetY(), cpu.GetZ(), cpu.GetAction(),
                                   brain.navigating_, brain.wayColumn_, brain.wayRow_});
        },
        [&] { return qvtest::Findings().Put(samples).Bytes(); }, run, error))
        << error;
    EXPECT_EQ(run.status, 0);
    std::vector<Sample> out = run.findings.Take<std::vector<Sample>>();
    EXPECT_TRUE(run.findings.Complete());
    return out;
  }
};

TEST_F(CpuCratesE2E, AComputerPlayerJumpsTheCratesItsPathCrossesInsteadOfWalkingIntoThem) {
  const Case cases[] = {
      {"from the right", 74, 58},
      {"from the left", 60, 76},
  };
  for (const Case& c : cases) {
    for (int seed : {1, 2, 3}) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      const std::vector<Sample> s = Run(c, seed);
      ASSERT_FALSE(s.empty()) << "the fight ran";
      const int32_t side = c.target < c.column ? -1 : 1;
      const int32_t edge = side < 0 ? CRATES_LAST + 1 : CRATES_FIRST - 1;  // the cell before the crates
      const int32_t far = side < 0 ? CRATES_FIRST - 1 : CRATES_LAST + 1;   // the cell beyond them
      // The case: before the crates, the path leads across them.
      bool met = false;
      for (const Sample& a : s)
        met = met || (a.x / CELL == edge && a.y / CELL == CRATES_ROW && a.navigating && a.wayColumn == far &&
                      a.wayRow == CRATES_ROW);
      ASSERT_TRUE(met) << "never came before the crates with its path across them: the case does not arise";

      uint32_t past = 0;
      int thrown = 0;
      for (size_t i = 0; i < s.size() && !past; ++i) {
        if (s[i].action == ACT_BLOWN_AWAY && (i == 0 || s[i - 1].action != ACT_BLOWN_AWAY)) ++thrown;
        if (side < 0 ? s[i].x / CELL < CRATES_FIRST : s[i].x / CELL > CRATES_LAST) past = s[i].step;
      }
      EXPECT_GT(past, 0u) << "never got past the crates in " << s.back().step << " steps, thrown back by them "
                          << thrown << " times";
      EXPECT_LE(past, PAST_BY_STEP) << "thrown back by the crates " << thrown << " times";
    }
  }
}

}  // namespace
