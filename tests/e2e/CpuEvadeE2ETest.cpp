// A computer player whose one opponent cannot be hurt evades it, under
// qv-headless --battle: the human of slot 0 takes an invincibility item
// three times, 550 steps apart, and cannot be hurt for some 1,700 steps.
// At every new decision in that time the computer player chooses to evade
// again, and it stands at its safe spot throughout; the soak's checker,
// reading the brain's mode from the trace, lets it stand there.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "fighter/ActionIds.h"
#include "fighter/CpuBrain.h"
#include "game/Game.h"
#include "support/BattleTrace.h"
#include "support/DataDirTest.h"
#include "support/HeadlessProgram.h"

using qvtest::TraceLine;

namespace {

constexpr int INVINCIBILITY_ITEM = 15;
constexpr int INVINCIBLE_STEPS = 600;
// The battle step a key pressed on program frame N is read in: N - 120.
constexpr int FIGHT_START_FRAMES = 120;
// The checker's count of steps standing in one place.
constexpr int CHECKED_STAND_STEPS = 1200;
// Each item is laid on the human's start place (pixel 240, 48 of stage 1)
// the step before the human presses A on it; the human's control, slot 0,
// takes it before the computer player's brain can see it lying there.
constexpr int PICKUPS[] = {3, 551, 1101};
constexpr int LAST_INVINCIBLE_STEP = 1101 + INVINCIBLE_STEPS - 1;

class CpuEvadeE2E : public qvtest::DataDirTest {
 protected:
  CpuEvadeE2E() : DataDirTest("qv-cpu-evade") {}
};

bool IsStanding(int action) { return action == ACT_STAND || action == ACT_IDLE_A || action == ACT_IDLE_B; }

TEST_F(CpuEvadeE2E, AComputerPlayerEvadesAnOpponentThatCannotBeHurtForAsLongAsItLasts) {
  std::string battle = "stage 1\nseed 1\nfighter 0 0 pad 1\nfighter 1 1 cpu 3\n";
  std::string keys;
  for (int step : PICKUPS) {
    battle += "item " + std::to_string(step - 1) + " 240 48 " + std::to_string(INVINCIBILITY_ITEM) + "\n";
    const int frame = step + FIGHT_START_FRAMES;
    keys += std::to_string(frame) + " down A\n" + std::to_string(frame + 2) + " up A\n";
  }
  const std::string out = RunBattle(battle, keys, LAST_INVINCIBLE_STEP + 20 + FIGHT_START_FRAMES);
  const std::vector<TraceLine> lines = qvtest::ParseTraceLines(out);

  for (int step : PICKUPS) {
    const TraceLine* laid = qvtest::AtStep(lines, step - 1);
    const TraceLine* taken = qvtest::AtStep(lines, step);
    ASSERT_TRUE(laid && taken) << "the battle ends before step " << step;
    ASSERT_EQ(laid->items.size(), 1u) << "no item lies on the human's place at step " << step - 1;
    ASSERT_TRUE(taken->items.empty()) << "the human does not take the item at step " << step
                                      << ": it can be hurt, and the case is not reached";
  }

  // From the first decision after the first item on, the computer player
  // evades at every step the human cannot be hurt, and stands still for
  // longer than the checker lets any other fighter stand.
  int stood = 0, longest = 0;
  for (int step = PICKUPS[0] + 1; step <= LAST_INVINCIBLE_STEP; ++step) {
    const TraceLine* t = qvtest::AtStep(lines, step);
    ASSERT_NE(t, nullptr) << "the battle ends before step " << step;
    ASSERT_TRUE(t->fighters.count(1)) << "the computer player is out of play at step " << step;
    const qvtest::FighterTrace& f1 = t->fighters.at(1);
    ASSERT_EQ(f1.mode, CPU_MODE_EVADE) << "the computer player does not evade its invincible opponent at step "
                                       << step;
    const qvtest::FighterTrace& before = qvtest::AtStep(lines, step - 1)->fighters.at(1);
    stood = IsStanding(f1.action) && f1.x == before.x && f1.y == before.y ? stood + 1 : 0;
    if (stood > longest) longest = stood;
  }
  ASSERT_GT(longest, CHECKED_STAND_STEPS) << "the evader never stands at its safe spot for as long as the "
                                             "checker counts: the case is not reached";

  EXPECT_EQ(SoakCheckFlags(out), "") << "the checker takes the evader for a fighter stuck by a fault";
}

// The checker over made traces of one computer player standing still for
// longer than it lets anyone stand: evading in the view, it is at its safe
// spot; beyond the view an evader does not steer at all, and a fighter
// standing while it attacks is stuck.
TEST_F(CpuEvadeE2E, TheCheckerTellsAnEvaderAtItsSafeSpotFromAStuckFighter) {
  struct Case {
    const char* name;
    int mode;
    int view;  // the view's left edge; the fighter stands at pixel 100
    bool flagged;
  };
  const Case cases[] = {
      {"evading in the view", CPU_MODE_EVADE, 0, false},
      {"evading beyond the view", CPU_MODE_EVADE, 200, true},
      {"attacking", CPU_MODE_ATTACK, 0, true},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (int step = 1; step <= CHECKED_STAND_STEPS + 100; ++step)
      trace += "frame " + std::to_string(step + FIGHT_START_FRAMES) + " scene 11 next 11 wipe 0/0 step=" +
               std::to_string(step) + " f1=10000,5000,0," + std::to_string(ACT_STAND) + ",100," +
               std::to_string(c.mode) + " view=" + std::to_string(c.view) + "\n";
    const std::string flagged = SoakCheckFlags(trace);
    EXPECT_EQ(!flagged.empty(), c.flagged) << c.name << ": " << flagged;
  }
}

}  // namespace
