// Computer players on the beach (stage 9) in the soak's line-up of eight,
// seed 60: two of them, a step apart in depth, once guarded at one place
// for well over a thousand steps while no blow came near either. A thrown
// weapon that had stopped meaning harm hung above them, out of reach in
// height, and still counted as a danger to both. No computer player guards
// at one place that long, and the battle comes to its results. The course
// must still send a thrown weapon over a computer player out of its reach
// in height, or the battle tests nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "data/WeaponKinds.h"
#include "fighter/ActionIds.h"
#include "game/Game.h"
#include "support/BattleTrace.h"
#include "support/SoakBattle.h"

namespace {

constexpr int RESULTS_BY_FRAME = 12000;
// As the soak counts it, by battle steps, within 16 pixels of where the
// guard began.
constexpr int GUARD_STEPS = 1200;
constexpr int NEAR = 1600;
// A flying weapon this near across and in depth, and more than this far
// above, passes over a fighter out of reach. The reach is the computers'
// rule for a weapon that threatens them (within 3200 across and in
// height); the brain keeps its own name for it to itself.
constexpr int DANGER_REACH = 3200;
constexpr int WEAPON_DEPTH = 500;

constexpr const char* BATTLE =
    "stage 9\nseed 60\nitems\nweapons 8\n"
    "fighter 0 0 cpu 3\nfighter 1 0 cpu 3 skills=35,47,42\nfighter 2 1 cpu 3\nfighter 3 1 cpu 3 skills=36,40,29\n"
    "fighter 4 2 cpu 3\nfighter 5 2 cpu 3 skills=25,19,50\nfighter 6 3 cpu 3\nfighter 7 3 cpu 3 skills=20,26,26\n";

TEST(CpuGuardStandoff, NoComputerPlayerGuardsAtOnePlaceForLong) {
  const std::vector<qvtest::TraceLine> lines = qvtest::RunSoakBattle(BATTLE, RESULTS_BY_FRAME);
  ASSERT_FALSE(lines.empty());

  std::map<int, qvtest::Stand> stands;
  int overhead = 0;  // steps a flying weapon was over a fighter out of its reach
  qvtest::EachStepUntilResults(lines, RESULTS_BY_FRAME, [&](const qvtest::TraceLine& l) {
    for (const auto& [slot, g] : l.fighters) {
      qvtest::Stand& c = stands[slot];
      c.Step(g, l.step, NEAR);
      for (const qvtest::WeaponTrace& w : l.weapons)
        if (w.state == WEAPON_FLYING && std::abs(w.x - g.x) <= DANGER_REACH && std::abs(w.y - g.y) <= WEAPON_DEPTH &&
            g.z - w.z > DANGER_REACH)
          ++overhead;
      if (g.action != ACT_GUARD) continue;
      ASSERT_LT(c.steps, GUARD_STEPS) << "f" << slot << " guards at " << c.x << "," << c.y << " by step " << l.step;
    }
  });
  EXPECT_GT(overhead, 0) << "no thrown weapon flew over a computer player out of its reach: the battle's course "
                            "no longer reaches the case";
}

}  // namespace
