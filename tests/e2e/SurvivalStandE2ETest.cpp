// Survival's computer opponents in the cave through qv-headless --battle on a
// copy of the generated data: while the fight goes on, none of them may
// stand about in one action at one place. The view follows the one human,
// so opponents often find themselves beyond it, where their brain steers
// by the straight way alone. Each course must still take an opponent where
// its case stood, beyond the view or running at the chasm's edge, or the
// run tests nothing.
#include <gtest/gtest.h>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "data/Stage.h"
#include "fighter/ActionIds.h"
#include "game/Game.h"
#include "support/BattleTrace.h"
#include "support/DataDirTest.h"
#include "support/HeadlessProgram.h"
#include "support/SoakBattle.h"

namespace {

constexpr int HUMAN = 0;
constexpr int PLACE = 1600;  // 16 pixels either way still counts as one place
// One choice of what to do lasts at most 449 steps; an opponent in one
// action at one place for longer than this is stuck, not waiting.
constexpr int LONGEST_STAND = 600;
constexpr int FRAMES = 3300;  // each case stood for longer within them before

constexpr int STAGE = 11;
// At the chasm's edge: running or braking within two cells of a pit cell of
// its row.
constexpr int EDGE_CELLS = 2;

enum class Where { BEYOND_THE_VIEW, AT_THE_CHASMS_EDGE };

struct StandCase {
  const char* name;
  int seed;
  const char* keys;
  Where where;  // where an opponent stood
};

// The human holding guard lasts longer.
constexpr const char* GUARDING = "100 down D\n";

// Seeds whose opponents stood for 800 to 1,000 steps: evading beyond the
// view, or beyond it at the edge of the chasm, braked there on a run at the
// target across it.
const StandCase STAND_CASES[] = {
    {"EvadingBeyondTheView", 18, "", Where::BEYOND_THE_VIEW},
    {"EvadingBeyondTheViewFromTheStart", 57, "", Where::BEYOND_THE_VIEW},
    {"AtTheEdgeOfTheChasm", 46, GUARDING, Where::AT_THE_CHASMS_EDGE},
};

class SurvivalStand : public qvtest::DataDirTest {
 protected:
  SurvivalStand() : DataDirTest("qv-survival-stand") {}
};

TEST_F(SurvivalStand, NoOpponentStandsStillForLong) {
  Stage stage;
  ASSERT_TRUE(qvtest::LoadGeneratedStageMap(STAGE, stage));
  const auto atTheEdge = [&stage](const qvtest::FighterTrace& f) {
    if (f.action != ACT_RUN && f.action != ACT_BRAKE) return false;
    const int column = f.x / 100 / MAP_CELL_PIXELS, row = f.y / 100 / MAP_CELL_PIXELS;
    for (int c = column - EDGE_CELLS; c <= column + EDGE_CELLS; ++c)
      if (stage.GetGroundHeight(c * MAP_CELL_PIXELS, row * MAP_CELL_PIXELS) == GROUND_PIT) return true;
    return false;
  };
  for (const StandCase& c : STAND_CASES) {
    SCOPED_TRACE(c.name);
    const std::string battle = "stage 11\nseed " + std::to_string(c.seed) +
                               "\nmode survival\nweapons 4\nterrain 1 0\nfighter 0 0 pad 1\n";
    const std::vector<qvtest::TraceLine> lines = RunFastBattle(battle, c.keys, FRAMES);
    std::map<int, qvtest::Stand> now;
    int lastStep = 0, longest = 0, reached = 0;
    for (const qvtest::TraceLine& line : lines) {
      if (line.scene != SCENE_FIGHT || line.step <= lastStep) continue;
      lastStep = line.step;
      for (auto it = now.begin(); it != now.end();)
        it = line.fighters.count(it->first) ? std::next(it) : now.erase(it);
      for (const auto& [slot, f] : line.fighters) {
        if (slot == HUMAN) continue;  // pressing nothing or guarding, it may stand
        if (c.where == Where::BEYOND_THE_VIEW ? !qvtest::InView(line, f) : atTheEdge(f)) ++reached;
        qvtest::Stand& s = now[slot];
        s.Step(f, line.step, PLACE);
        if (s.steps > longest) longest = s.steps;
        if (s.steps == LONGEST_STAND + 1)
          ADD_FAILURE() << "f" << slot << " in action " << s.action << " at " << s.x << "," << s.y << " since step "
                        << s.from;
      }
    }
    EXPECT_GT(lastStep, LONGEST_STAND) << "the fight ended too soon to tell";
    EXPECT_GT(longest, 100) << "nobody stood at all";
    EXPECT_GT(reached, 0) << (c.where == Where::BEYOND_THE_VIEW ? "no opponent went beyond the view"
                                                                : "no opponent ran at the chasm's edge")
                          << ": the run's course no longer reaches the case";
  }
}

}  // namespace
