// Computer players on the dojo (stage 3), whose two pillars stand against
// the back row the map's end keeps every fighter out of, in battles where
// each of them once walked or ran on the spot for hundreds of steps: the
// front end's line-ups with human players who press nothing and so stand
// still, and the soak's line-up of eight. No computer player walks on the
// spot for long, nor paces about one place, and each battle comes to its
// results. Each course must still bring a computer player where its
// battle's fault showed, walking beside a pillar in the rows it stands in,
// or by the map's end a step from a human standing there, or the battle
// tests nothing.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/Stage.h"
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

constexpr int STAGE = 3;
// Beside a pillar: within two cells of a wall cell in the fighter's row. By
// the map's end: within 16 pixels of it, and a human standing within 24
// pixels across and 8 in depth.
constexpr int BESIDE_CELLS = 2;
constexpr int BY_THE_END = 1600;
constexpr int A_STEP_ACROSS = 2400, A_STEP_DEEP = 800;

enum class Where { BESIDE_A_PILLAR, BY_THE_MAPS_END };

struct Battle {
  const char* name;
  const char* file;  // the battle file, the `pad` humans first
  int humans;
  Where where;  // where its fault showed
};

// The first three walked against a pillar from the back row: the way round
// it there led through the row behind, where no fighter stands, and the
// fighter pushed up against the map's end with its target behind the
// pillar. The last two, a step from a target that stands, stepped back to
// make room with the map's end at their backs; the last is fought on the
// seed after its own, whose course no longer comes there.
const Battle BATTLES[] = {
    {"EightComputerPlayers",
     "stage 3\nseed 10\nitems\nweapons 8\n"
     "fighter 0 0 cpu 3\nfighter 1 0 cpu 3 skills=68,21,2\nfighter 2 1 cpu 3\nfighter 3 1 cpu 3 skills=39,22,69\n"
     "fighter 4 2 cpu 3\nfighter 5 2 cpu 3 skills=41,64,27\nfighter 6 3 cpu 3\nfighter 7 3 cpu 3 skills=65,33,25\n",
     0, Where::BESIDE_A_PILLAR},
    {"FourInFourTeamsTwoHumans",
     "stage 3\nseed 23\nitems\n"
     "fighter 0 0 pad 1\nfighter 1 1 pad 2\nfighter 2 2 cpu 3\nfighter 3 3 cpu 3\n",
     2, Where::BESIDE_A_PILLAR},
    {"EightInTwoTeamsTwoHumans",
     "stage 3\nseed 26\nitems\n"
     "fighter 0 0 pad 1\nfighter 1 1 pad 2\nfighter 2 0 cpu 3\nfighter 3 1 cpu 3\n"
     "fighter 4 0 cpu 3\nfighter 5 1 cpu 3\nfighter 6 0 cpu 3\nfighter 7 1 cpu 3\n",
     2, Where::BESIDE_A_PILLAR},
    {"FourInTwoTeamsTwoHumansAtTheLeftEnd",
     "stage 3\nseed 37\nitems\n"
     "fighter 0 0 pad 1\nfighter 1 1 pad 2\nfighter 2 0 cpu 3\nfighter 3 1 cpu 3\n",
     2, Where::BY_THE_MAPS_END},
    {"EightAloneOneHumanAtTheRightEnd",
     "stage 3\nseed 52\nitems\n"
     "fighter 0 0 pad 1\nfighter 1 1 cpu 3\nfighter 2 2 cpu 3\nfighter 3 3 cpu 3\n"
     "fighter 4 4 cpu 3\nfighter 5 5 cpu 3\nfighter 6 6 cpu 3\nfighter 7 7 cpu 3\n",
     1, Where::BY_THE_MAPS_END},
};

std::string Name(const ::testing::TestParamInfo<Battle>& param) { return param.param.name; }
void PrintTo(const Battle& b, std::ostream* os) { *os << b.name; }

class CpuWalkInPlace : public ::testing::TestWithParam<Battle> {};

TEST_P(CpuWalkInPlace, NoComputerPlayerWalksOnTheSpotAndTheBattleEnds) {
  const Battle& b = GetParam();
  const std::vector<qvtest::TraceLine> lines = qvtest::RunSoakBattle(b.file, RESULTS_BY_FRAME);
  ASSERT_FALSE(lines.empty());
  Stage stage;
  ASSERT_TRUE(qvtest::LoadGeneratedStageMap(STAGE, stage));
  const int mapEnd = stage.GetWidth() * 100;
  const auto besidePillar = [&](const qvtest::FighterTrace& g) {
    const int column = g.x / 100 / MAP_CELL_PIXELS, row = g.y / 100 / MAP_CELL_PIXELS;
    for (int c = column - BESIDE_CELLS; c <= column + BESIDE_CELLS; ++c)
      if (stage.GetGroundHeight(c * MAP_CELL_PIXELS, row * MAP_CELL_PIXELS) == GROUND_WALL) return true;
    return false;
  };
  const auto byTheEndNearAHuman = [&](const qvtest::FighterTrace& g, const qvtest::FrameTrace& all) {
    if (g.x >= BY_THE_END && g.x < mapEnd - BY_THE_END) return false;
    for (const auto& [slot, h] : all)
      if (slot < b.humans && (h.action == ACT_STAND || h.action == ACT_IDLE_A || h.action == ACT_IDLE_B) &&
          std::abs(h.x - g.x) <= A_STEP_ACROSS && std::abs(h.y - g.y) <= A_STEP_DEEP)
        return true;
    return false;
  };
  int reached = 0;  // steps a computer player walked where the battle's fault showed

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
      if (walking && (b.where == Where::BESIDE_A_PILLAR ? besidePillar(g) : byTheEndNearAHuman(g, l.fighters)))
        ++reached;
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
  EXPECT_GT(reached, 0) << (b.where == Where::BESIDE_A_PILLAR ? "no computer player walked beside a pillar"
                                                              : "no computer player walked by the map's end a step "
                                                                "from a standing human")
                        << ": the battle's course no longer reaches the case";
}

INSTANTIATE_TEST_SUITE_P(Dojo, CpuWalkInPlace, ::testing::ValuesIn(BATTLES), Name);

}  // namespace
