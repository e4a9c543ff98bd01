// Computer players on the dojo (stage 3), whose two pillars stand against
// the back row the map's end keeps every fighter out of, in battles where
// each of them once walked or ran on the spot for hundreds of steps: the
// front end's line-ups with human players who press nothing and so stand
// still, and the soak's line-up of eight. No computer player walks on the
// spot for long, nor paces about one place, and each battle comes to its
// results.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fighter/ActionIds.h"
#include "game/Game.h"
#include "support/BattleTrace.h"
#include "support/SoakBattle.h"

namespace {

constexpr int RESULTS_BY_FRAME = 12000;
// As the soak counts them, by battle steps: walking or running without
// moving this long is pushing against a wall; walking half of twice as
// many steps without leaving a box of 16 pixels a side is pacing in place.
constexpr int ON_THE_SPOT_STEPS = 600;
constexpr int PACING_STEPS = 1200;
constexpr int PACING_BOX_HALF = 8;

struct Battle {
  const char* name;
  const char* file;  // the battle file, the `pad` humans first
  int humans;
};

// The first three walked against a pillar from the back row: the way round
// it there led through the row behind, where no fighter stands, and the
// fighter pushed up against the map's end with its target behind the
// pillar. The last two, a step from a target that stands, stepped back to
// make room with the map's end at their backs.
const Battle BATTLES[] = {
    {"EightComputerPlayers",
     "stage 3\nseed 10\nitems\nweapons 8\n"
     "fighter 0 0 cpu 3\nfighter 1 0 cpu 3 skills=68,21,2\nfighter 2 1 cpu 3\nfighter 3 1 cpu 3 skills=39,22,69\n"
     "fighter 4 2 cpu 3\nfighter 5 2 cpu 3 skills=41,64,27\nfighter 6 3 cpu 3\nfighter 7 3 cpu 3 skills=65,33,25\n",
     0},
    {"FourInFourTeamsTwoHumans",
     "stage 3\nseed 23\nitems\n"
     "fighter 0 0 pad 1\nfighter 1 1 pad 2\nfighter 2 2 cpu 3\nfighter 3 3 cpu 3\n",
     2},
    {"EightInTwoTeamsTwoHumans",
     "stage 3\nseed 26\nitems\n"
     "fighter 0 0 pad 1\nfighter 1 1 pad 2\nfighter 2 0 cpu 3\nfighter 3 1 cpu 3\n"
     "fighter 4 0 cpu 3\nfighter 5 1 cpu 3\nfighter 6 0 cpu 3\nfighter 7 1 cpu 3\n",
     2},
    {"FourInTwoTeamsTwoHumansAtTheLeftEnd",
     "stage 3\nseed 37\nitems\n"
     "fighter 0 0 pad 1\nfighter 1 1 pad 2\nfighter 2 0 cpu 3\nfighter 3 1 cpu 3\n",
     2},
    {"EightAloneOneHumanAtTheRightEnd",
     "stage 3\nseed 51\nitems\n"
     "fighter 0 0 pad 1\nfighter 1 1 cpu 3\nfighter 2 2 cpu 3\nfighter 3 3 cpu 3\n"
     "fighter 4 4 cpu 3\nfighter 5 5 cpu 3\nfighter 6 6 cpu 3\nfighter 7 7 cpu 3\n",
     1},
};

std::string Name(const ::testing::TestParamInfo<Battle>& param) { return param.param.name; }
void PrintTo(const Battle& b, std::ostream* os) { *os << b.name; }

class CpuWalkInPlace : public ::testing::TestWithParam<Battle> {};

TEST_P(CpuWalkInPlace, NoComputerPlayerWalksOnTheSpotAndTheBattleEnds) {
  const Battle& b = GetParam();
  const std::vector<qvtest::TraceLine> lines = qvtest::RunSoakBattle(b.file, RESULTS_BY_FRAME);
  ASSERT_FALSE(lines.empty());

  struct Count {
    qvtest::FighterTrace last;
    bool seen = false;
    int onTheSpot = 0;
    int boxX = 0, boxY = 0, inBox = 0, walkedInBox = 0;
  };
  std::map<int, Count> counts;
  qvtest::EachStepUntilResults(lines, RESULTS_BY_FRAME, [&](const qvtest::TraceLine& l) {
    for (const auto& [slot, g] : l.fighters) {
      if (slot < b.humans) continue;
      Count& c = counts[slot];
      const bool walking = g.action == ACT_WALK || g.action == ACT_RUN;
      c.onTheSpot = walking && c.seen && c.last.x == g.x && c.last.y == g.y ? c.onTheSpot + 1 : 0;
      ASSERT_LT(c.onTheSpot, ON_THE_SPOT_STEPS)
          << "f" << slot << " walks on the spot at " << g.x << "," << g.y << " by step " << l.step;
      const int px = g.x / 100, py = g.y / 100;
      if (!c.seen || std::abs(px - c.boxX) > PACING_BOX_HALF || std::abs(py - c.boxY) > PACING_BOX_HALF) {
        c.boxX = px;
        c.boxY = py;
        c.inBox = c.walkedInBox = 0;
      }
      ++c.inBox;
      if (walking) ++c.walkedInBox;
      ASSERT_FALSE(c.inBox >= PACING_STEPS && c.walkedInBox * 2 >= c.inBox)
          << "f" << slot << " paces about pixel " << c.boxX << "," << c.boxY << " by step " << l.step;
      c.last = g;
      c.seen = true;
    }
  });
}

INSTANTIATE_TEST_SUITE_P(Dojo, CpuWalkInPlace, ::testing::ValuesIn(BATTLES), Name);

}  // namespace
