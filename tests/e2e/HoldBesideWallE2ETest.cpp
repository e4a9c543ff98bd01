// Computer players in the castle (stage 8) in the soak's line-up of eight.
// On seed 7 the special character, standing just in front of a wall
// pillar, was held by an enemy beyond the pillar and drawn to the holder's
// depth, into the pillar itself. Sent flying from there it found no floor
// to come down on and no pit to take it, and went on falling under the
// floor for over five hundred steps. A held body stays out of walls, nobody
// lies far under the floor for longer than a fall into a pit takes, and the
// battle comes to its results. The course must hold a grab beside a wall,
// where the held one's place at its holder's depth is inside it, or the
// battle tests nothing: seed 7's no longer does, seed 1538's does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "data/Stage.h"
#include "fighter/ActionIds.h"
#include "game/Game.h"
#include "support/BattleTrace.h"
#include "support/SoakBattle.h"

namespace {

constexpr int RESULTS_BY_FRAME = 12000;
// More than 32 pixels under level 0 a fighter is out of every floor: the
// pit takes it at once, so a few steps there are already too many.
constexpr int UNDER_FLOORS = 3200;
constexpr int FALL_STEPS = 15;

constexpr int STAGE = 8;
// The holder's place from the one it holds, across: 16 pixels.
constexpr int HOLD_OFFSET = 1600;
constexpr int HOLD_SLACK = 400;

constexpr const char* BATTLE =
    "stage 8\nseed 1538\nitems\nweapons 8\n"
    "fighter 0 0 cpu 3\nfighter 1 0 cpu 3 skills=47,24,47\nfighter 2 1 cpu 3\nfighter 3 1 cpu 3 skills=49,6,41\n"
    "fighter 4 2 cpu 3\nfighter 5 2 cpu 3 skills=27,42,54\nfighter 6 3 cpu 3\nfighter 7 3 cpu 3 skills=5,70,56\n";

TEST(HoldBesideWall, NoBodyHeldIntoAWallFallsUnderTheFloorForLong) {
  const std::vector<qvtest::TraceLine> lines = qvtest::RunSoakBattle(BATTLE, RESULTS_BY_FRAME);
  ASSERT_FALSE(lines.empty());

  Stage stage;
  ASSERT_TRUE(qvtest::LoadGeneratedStageMap(STAGE, stage));

  std::map<int, int> under;  // steps in a row under every floor, by slot
  int besideWall = 0;        // steps someone was held with a wall at its holder's depth
  qvtest::EachStepUntilResults(lines, RESULTS_BY_FRAME, [&](const qvtest::TraceLine& l) {
    for (const auto& [slot, f] : l.fighters) {
      int& n = under[slot];
      n = f.z > UNDER_FLOORS ? n + 1 : 0;
      ASSERT_LE(n, FALL_STEPS) << "f" << slot << " under the floor at " << f.x << "," << f.y << " z " << f.z
                               << " by step " << l.step;
      if (f.action != ACT_HELD && f.action != ACT_HELD_BEHIND) continue;
      for (const auto& [other, h] : l.fighters) {
        const bool holding = h.action == ACT_HOLD || h.action == ACT_HOLD_B || h.action == ACT_WALK_HOLDING;
        if (other == slot || !holding || std::abs(std::abs(h.x - f.x) - HOLD_OFFSET) > HOLD_SLACK) continue;
        if (stage.GetGroundHeight(f.x / 100, h.y / 100) == GROUND_WALL) ++besideWall;
        ASSERT_NE(stage.GetGroundHeight(f.x / 100, f.y / 100), GROUND_WALL)
            << "f" << slot << " held inside a wall at " << f.x << "," << f.y << " by step " << l.step;
      }
    }
  });
  EXPECT_GT(besideWall, 0) << "nobody was held beside a wall: the battle's course no longer reaches the case";
}

}  // namespace
