// The floor's friction in the step of a landing, through the battle step. A
// landing that puts the fighter on its feet at once (a lying body that
// dropped off a ledge, the throws' victims whose action goes on) keeps half
// its speed on a normal floor in that very step; a landing that only asks for
// the next action leaves the fighter in the air until that action begins, so
// its speed is kept through the landing step and the friction starts in the
// step after.
#include <string>

#include "battle/BattleFixture.h"
#include "game/Game.h"

namespace {


struct Touch {
  const char* what;
  int32_t action;
  int32_t vx;
  int32_t landingVx;  // after the step of the landing
  int32_t nextVx;     // after the step after
};
const Touch TOUCHES[] = {
    // The floor keeps 50 of every 100 of the speed.
    {"lying face up, moving towards +x", ACT_LYING_FACE_UP, 300, 150, 75},
    {"lying face down, moving towards -x", ACT_LYING_FACE_DOWN, -300, -150, -75},
    // Lands into 44 (pushed backward): in the air until 44 begins.
    {"popped up", ACT_POP_UP, -300, -300, -150},
};

class LandingFriction : public battletest::BattleFixture {};

TEST_F(LandingFriction, StartsInTheStepOfALandingThatPutsTheFighterOnItsFeet) {
  for (const Touch& c : TOUCHES) {
    SCOPED_TRACE(c.what);
    LineUp({1, 1});
    Fighter& f = g_Fighters[0];
    for (int i = 0; i < 2; ++i) g_Fighters[i].SetCpu(0);
    g_Fighters[1].SetPosition(600 * 100, 100 * 100);
    f.SetPosition(300 * 100, 100 * 100);
    f.SetFacing(1);
    f.SetNextAction(c.action);
    f.StepAction(g_Game, 0);
    ASSERT_EQ(f.GetAction(), c.action);
    // A pixel over the floor and coming down, with nothing driving it on.
    f.SetAirborne(1);
    f.SetZ(-100);
    f.SetVx(c.vx);
    f.SetVy(0);
    f.SetVz(200);
    f.SetGravity(30);

    g_Battle.RunBattleStep(g_Game);
    EXPECT_EQ(f.GetZ(), 0) << "on the floor";
    EXPECT_EQ(f.IsAirborne(), 0);
    EXPECT_EQ(f.GetVx(), c.landingVx) << "the step of the landing";
    g_Battle.RunBattleStep(g_Game);
    EXPECT_EQ(f.GetVx(), c.nextVx) << "the step after";
  }
}

// A body lying on its way down a slope when it lands: its feet are on the
// slope from the landing, and it stays on it rather than falling off again.
TEST_F(LandingFriction, ALandingDownASlopeStaysOnIt) {
  // Cells 30 to 40 rise towards +x by half a pixel a pixel, 4 pixels a cell.
  for (int32_t c = 30; c <= 40; ++c)
    for (int32_t r = 0; r < 20; ++r) {
      MapCell* cell = g_Game.stage.GetMap().GetCell(c, r);
      cell->SetHeight(static_cast<uint8_t>(c - 30));
      cell->SetSlope(1);
    }
  LineUp({1, 1});
  Fighter& f = g_Fighters[0];
  for (int i = 0; i < 2; ++i) g_Fighters[i].SetCpu(0);
  g_Fighters[1].SetPosition(600 * 100, 100 * 100);
  f.SetPosition(300 * 100, 100 * 100);  // cell 37, where the floor is 30 pixels up
  ASSERT_EQ(g_Game.stage.GetGroundHeight(300, 100), 30);
  f.SetFacing(1);
  f.SetNextAction(ACT_LYING_FACE_DOWN);
  f.StepAction(g_Game, 0);
  f.SetAirborne(1);
  f.SetZ(-3100);
  f.SetVx(-300);  // down the slope: to pixel 297, where the floor is 28 pixels up
  f.SetVz(400);
  f.SetGravity(30);

  g_Battle.RunBattleStep(g_Game);
  EXPECT_EQ(f.GetX(), 29700);
  EXPECT_EQ(f.GetZ(), -2800) << "on the slope";
  EXPECT_EQ(f.IsAirborne(), 0);
  EXPECT_EQ(f.GetAction(), ACT_LYING_FACE_DOWN);
  EXPECT_EQ(f.GetVx(), -150);
}

}  // namespace
