// qv-headless --battle on the generated castle courtyard: a player walks
// into the middle circle and is shot out of its exit, back across the yard.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fighter/ActionIds.h"
#include "support/BattleTrace.h"
#include "support/DataDirTest.h"
#include "support/HeadlessProgram.h"

namespace {

using qvtest::FrameTrace;

constexpr int CELL = 800;
constexpr int FIGHT_START_FRAMES = 120;
// The middle circle (columns 39 and 40, rows 7 and 8) and its exit, in 1/100 pixel.
constexpr int EXIT_X = 432 * 100, EXIT_Y = 76 * 100;

class WarpE2E : public qvtest::DataDirTest {
 protected:
  WarpE2E() : DataDirTest("qv-warp") {}
};

// Player 1 walks down a row and then right from its start into the circle.
TEST_F(WarpE2E, AFighterWalkingIntoTheMiddleCircleIsShotBackAcrossTheYard) {
  const std::string keys = std::to_string(FIGHT_START_FRAMES + 5) + " down J\n" +
                           std::to_string(FIGHT_START_FRAMES + 5) + " down B\n" +
                           std::to_string(FIGHT_START_FRAMES + 32) + " up B\n";
  const std::vector<FrameTrace> t =
      qvtest::ParseBattleTrace(RunBattle("stage 8\nseed 3\nfighter 0 0 pad 1\nfighter 1 1 idle\n", keys, 420));
  size_t shot = 0;
  for (size_t i = FIGHT_START_FRAMES; i < t.size() && !shot; ++i)
    if (t[i].count(0) && (t[i].at(0).action == ACT_WARP_SHOT_A || t[i].at(0).action == ACT_WARP_SHOT_B)) shot = i;
  ASSERT_GT(shot, 0u) << "the circle shot it out";
  const qvtest::FighterTrace before = t[shot - 1].at(0), at = t[shot].at(0);
  EXPECT_TRUE(before.x / CELL >= 39 && before.x / CELL <= 40 && before.y / CELL >= 7 && before.y / CELL <= 8)
      << "walked onto the circle: " << before.x << "," << before.y;
  EXPECT_EQ(at.x, EXIT_X);
  EXPECT_EQ(at.y, EXIT_Y);
  // Away towards -x, the exit's facing, in the air for the arc and along
  // the floor for the straight shot.
  const qvtest::FighterTrace later = t[shot + 10].at(0);
  EXPECT_EQ(later.action, at.action);
  EXPECT_LT(later.x, at.x - 10 * 300);
  if (at.action == ACT_WARP_SHOT_A) {
    EXPECT_LT(later.z, -1000);
  } else {
    EXPECT_EQ(later.z, 0);
  }
}

}  // namespace
