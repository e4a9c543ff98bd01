// A body spinning through the air (skill 4's leaping spin) rebounds off the
// view's edges, through the battle step. The view scrolls after the
// fighters that press on one of its edges and may run past a body that
// heads into it more slowly: that body then starts its step beyond the
// edge, which puts it back on itself. It must come back into the view, not
// be sent the other way, further out each step and off the map's end.
#include <algorithm>

#include "battle/BattleFixture.h"

namespace {

constexpr int32_t SCROLL = 240;  // the view's left edge, pixels, on a map 800 wide
constexpr int32_t LEFT_EDGE = SCROLL + 8, RIGHT_EDGE = SCROLL + 311;
constexpr int32_t MAP_PIXELS = 800;
constexpr int32_t ROW_Y = 100 * 100;
constexpr int32_t SPIN_SPEED = 450;  // 4.5 pixels a step across
constexpr int32_t SPIN_HEIGHT = -2000;
constexpr int STEPS = 40;  // enough for the spin to come down from 20 pixels up

class ViewEdge : public battletest::SpecialActionsBattle {
 protected:
  // Fighter 0 spins from pixel px at vx across, 20 pixels up and coming
  // down; fighter 1, its enemy, stands by. Nobody is steered.
  Fighter& Spin(int32_t px, int32_t vx) {
    LineUp({1, 1});
    Fighter& spinner = g_Fighters[0];
    for (Fighter& f : g_Fighters) f.SetCpu(0);
    g_Game.stage.SetScroll(SCROLL + 160, 1);
    EXPECT_EQ(g_Game.stage.GetScrollX(), SCROLL);
    g_Fighters[1].SetPosition((SCROLL + 160) * 100, ROW_Y);
    spinner.SetPosition(px * 100, ROW_Y);
    spinner.SetFacing(vx > 0 ? 1 : 0);
    spinner.SetNextAction(ACT_SPIN_ATTACK);
    spinner.StepAction(g_Game, 0);
    EXPECT_EQ(spinner.GetAction(), ACT_SPIN_ATTACK);
    EXPECT_EQ(spinner.GetActionParam(), 0);
    spinner.SetZ(SPIN_HEIGHT);
    spinner.SetVz(0);
    spinner.SetVx(vx);
    return spinner;
  }
  static int32_t ScreenX(const Fighter& f) { return f.GetX() / 100 - g_Game.stage.GetScrollX(); }
};

struct Case {
  const char* what;
  int32_t px;       // where the body starts its step
  int32_t vx;       // its speed across
  int32_t firstPx;  // where the first step leaves it
  int32_t firstVx;  // and its speed then
};
// Inside the view a body that would pass the edge stops on it and goes
// back by the way it came to it: from 2 pixels in, 2 to the edge and 2
// back. One that starts beyond the edge is put back on it, whichever way it
// heads. Its speed rebounds either way.
const Case CASES[] = {
    {"inside the left edge, heading out", LEFT_EDGE + 2, -SPIN_SPEED, LEFT_EDGE + 4, SPIN_SPEED},
    {"inside the right edge, heading out", RIGHT_EDGE - 2, SPIN_SPEED, RIGHT_EDGE - 4, -SPIN_SPEED},
    {"beyond the left edge, heading in", LEFT_EDGE - 6, SPIN_SPEED, LEFT_EDGE, -SPIN_SPEED},
    {"beyond the right edge, heading in", RIGHT_EDGE + 6, -SPIN_SPEED, RIGHT_EDGE, SPIN_SPEED},
    {"beyond the left edge, heading out", LEFT_EDGE - 6, -SPIN_SPEED, LEFT_EDGE, SPIN_SPEED},
    {"beyond the right edge, heading out", RIGHT_EDGE + 6, SPIN_SPEED, RIGHT_EDGE, -SPIN_SPEED},
};

TEST_F(ViewEdge, TheLeapingSpinReboundsOffTheViewsEdgeAndNeverLeavesTheView) {
  for (const Case& c : CASES) {
    SCOPED_TRACE(c.what);
    Fighter& spinner = Spin(c.px, c.vx);

    g_Battle.RunBattleStep(g_Game);
    ASSERT_EQ(spinner.GetAction(), ACT_SPIN_ATTACK);
    EXPECT_EQ(spinner.GetX(), c.firstPx * 100);
    EXPECT_EQ(spinner.GetVx(), c.firstVx);

    int32_t lowest = MAP_PIXELS, highest = 0;
    for (int n = 0; n < STEPS && spinner.GetAction() == ACT_SPIN_ATTACK; ++n) {
      g_Battle.RunBattleStep(g_Game);
      lowest = std::min(lowest, ScreenX(spinner));
      highest = std::max(highest, ScreenX(spinner));
    }
    EXPECT_NE(spinner.GetAction(), ACT_SPIN_ATTACK) << "still spinning after " << STEPS << " steps";
    EXPECT_GE(lowest, 8) << "left the view";
    EXPECT_LE(highest, 311) << "left the view";
    EXPECT_GE(spinner.GetX(), 800);
    EXPECT_LT(spinner.GetX(), MAP_PIXELS * 100 - 800);
  }
}

// As a battle brings it about: an enemy falling from high up drifts
// towards the right edge at 7 pixels a step and the view follows it, past
// the spin heading in from near the left edge at 4.5.
TEST_F(ViewEdge, TheViewRunningPastALeapingSpinLeavesItOnTheEdge) {
  Fighter& spinner = Spin(LEFT_EDGE + 2, SPIN_SPEED);
  Fighter& faller = g_Fighters[1];
  faller.SetPosition((SCROLL + 280) * 100, ROW_Y);
  faller.SetAction(ACT_FALL);
  faller.SetNextAction(ACT_FALL);
  faller.SetAirborne(1);
  faller.SetZ(-17600);
  faller.SetVz(0);
  faller.SetGravity(0);
  faller.SetVx(700);

  bool overtaken = false;
  for (int n = 0; n < STEPS && spinner.GetAction() == ACT_SPIN_ATTACK; ++n) {
    const int32_t scroll = g_Game.stage.GetScrollX();
    g_Battle.RunBattleStep(g_Game);
    overtaken = overtaken || g_Game.stage.GetScrollX() > scroll;
    ASSERT_GE(ScreenX(spinner), 8) << "left the view at step " << n << ", x " << spinner.GetX();
  }
  EXPECT_TRUE(overtaken) << "the view never moved";
  EXPECT_NE(spinner.GetAction(), ACT_SPIN_ATTACK) << "still spinning after " << STEPS << " steps";
  EXPECT_GE(spinner.GetX(), 800);
}

}  // namespace
