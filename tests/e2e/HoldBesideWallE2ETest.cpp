// Computer players in the castle (stage 8) in the soak's line-up of eight,
// seed 7: the special character, standing just in front of a wall pillar,
// was held by an enemy beyond the pillar and drawn to the holder's depth,
// into the pillar itself. Sent flying from there it found no floor to come
// down on and no pit to take it, and went on falling under the floor for
// over five hundred steps. A held body stays out of walls, nobody lies far
// under the floor for longer than a fall into a pit takes, and the battle
// comes to its results.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/Game.h"
#include "support/BattleTrace.h"
#include "support/SoakBattle.h"

namespace {

constexpr int RESULTS_BY_FRAME = 12000;
// More than 32 pixels under level 0 a fighter is out of every floor: the
// pit takes it at once, so a few steps there are already too many.
constexpr int UNDER_FLOORS = 3200;
constexpr int FALL_STEPS = 15;

constexpr const char* BATTLE =
    "stage 8\nseed 7\nitems\nweapons 8\n"
    "fighter 0 0 cpu 3 kind=1\nfighter 1 1 cpu 3 kind=2\nfighter 2 1 cpu 3 kind=3\n"
    "fighter 3 2 cpu 3 skills=15,68,55\nfighter 4 3 cpu 3\nfighter 5 2 cpu 3 skills=8,19,23\n"
    "fighter 6 3 cpu 3\nfighter 7 2 cpu 3 skills=5,25,19\n";

TEST(HoldBesideWall, NoBodyHeldIntoAWallFallsUnderTheFloorForLong) {
  const std::vector<qvtest::TraceLine> lines = qvtest::RunSoakBattle(BATTLE, RESULTS_BY_FRAME);
  ASSERT_FALSE(lines.empty());

  std::map<int, int> under;  // steps in a row under every floor, by slot
  qvtest::EachStepUntilResults(lines, RESULTS_BY_FRAME, [&](const qvtest::TraceLine& l) {
    for (const auto& [slot, f] : l.fighters) {
      int& n = under[slot];
      n = f.z > UNDER_FLOORS ? n + 1 : 0;
      ASSERT_LE(n, FALL_STEPS) << "f" << slot << " under the floor at " << f.x << "," << f.y << " z " << f.z
                               << " by step " << l.step;
    }
  });
}

}  // namespace
