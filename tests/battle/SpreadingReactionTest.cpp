// Bodies of a spreading reaction that touch one another, through the battle
// step with its contacts applied. Each strikes whoever it touches, and a
// body struck starts its reaction again with a launch upwards: bodies at one
// spot, knocked out and facing the same way, are launched the same way
// together and keep touching. However they meet (in the open, pressed
// against the view's edge, three at once, with hit-stop, of two kinds of
// spread) they strike each other once in a flight and come down.
#include <string>
#include <vector>

#include "battle/BattleFixture.h"
#include "game/Game.h"

namespace {


struct Heap {
  const char* what;
  std::vector<int32_t> reactions;  // one body in each
  int32_t px;                      // where they all are, pixels; -1: at the view's right edge
  int32_t facing;
  bool hitStop;
};
const Heap HEAPS[] = {
    {"two in the open", {ACT_SPREADING_ELEMENT_A, ACT_SPREADING_ELEMENT_A}, 400, 0, false},
    {"two facing +x", {ACT_SPREADING_ELEMENT_A, ACT_SPREADING_ELEMENT_A}, 400, 1, false},
    {"two pressed against the view's edge", {ACT_SPREADING_ELEMENT_A, ACT_SPREADING_ELEMENT_A}, -1, 1, false},
    {"three at one spot", {ACT_SPREADING_ELEMENT_A, ACT_SPREADING_ELEMENT_A, ACT_SPREADING_ELEMENT_A}, 400, 0, false},
    {"two with hit-stop", {ACT_SPREADING_ELEMENT_A, ACT_SPREADING_ELEMENT_A}, 400, 0, true},
    {"two of two kinds", {ACT_SPREADING_ELEMENT_A, ACT_SPREADING_ELEMENT_B}, 400, 0, false},
    {"two of the second kind", {ACT_SPREADING_ELEMENT_B, ACT_SPREADING_ELEMENT_B}, 400, 0, false},
};

// One launch rises about 50 pixels; a few of them one on another stay far
// below this.
constexpr int32_t HIGHEST = -20000;
constexpr int STEPS = 300;

class SpreadingReaction : public battletest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    SetContactSink(nullptr);  // the contacts as the battle applies them
  }
};

TEST_F(SpreadingReaction, BodiesAtOneSpotStrikeEachOtherOnceAFlightAndComeDown) {
  for (const Heap& c : HEAPS) {
    SCOPED_TRACE(c.what);
    const int n = static_cast<int>(c.reactions.size());
    LineUp(std::vector<int>(n, 1));
    g_BattleSetup.HitStop = c.hitStop ? 1 : 0;
    const int32_t px = c.px >= 0 ? c.px : g_Game.stage.GetScrollX() + 311;
    for (int i = 0; i < n; ++i) {
      Fighter& f = g_Fighters[i];
      f.SetHp(0);  // knocked out in the air: nothing else ends the flight
      f.SetPosition(px * 100, 100 * 100);
      f.SetFacing(c.facing);
      // Launched as a spread's hit leaves a body: the reaction begun, in the
      // air, rising, towards its facing.
      f.SetNextAction(c.reactions[i]);
      f.StepAction(g_Game, 0);
      ASSERT_EQ(f.GetAction(), c.reactions[i]);
      f.SetAirborne(1);
      f.SetZ(-1000);
      f.SetVx(c.facing ? 300 : -300);
      f.SetVz(-550);
      f.SetGravity(30);
    }
    std::vector<bool> down(n, false);
    int32_t highest = 0;
    for (int s = 0; s < STEPS; ++s) {
      g_Battle.RunBattleStep(g_Game);
      bool all = true;
      for (int i = 0; i < n; ++i) {
        const Fighter& f = g_Fighters[i];
        if (f.GetZ() < highest) highest = f.GetZ();
        if (!down[i] && f.GetAction() != ACT_SPREADING_ELEMENT_A && f.GetAction() != ACT_SPREADING_ELEMENT_B) {
          down[i] = true;
          EXPECT_EQ(f.IsAirborne(), 0) << "fighter " << i << " left its flight in action " << f.GetAction();
          EXPECT_EQ(f.GetZ(), 0) << "fighter " << i;
        }
        all = all && down[i];
      }
      if (all) break;
    }
    for (int i = 0; i < n; ++i)
      EXPECT_TRUE(down[i]) << "fighter " << i << " still flying at " << g_Fighters[i].GetX() << ","
                           << g_Fighters[i].GetZ();
    EXPECT_GT(highest, HIGHEST) << "launched higher and higher";
  }
}

}  // namespace
