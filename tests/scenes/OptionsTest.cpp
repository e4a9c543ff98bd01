// The options: the game speed's cycle and texts, the rows' values, the
// cursor's wrap and scroll, where A and B lead, and the scene's own reading
// of player 1's directions.
#include "scenes/Options.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/Game.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "scenes/FrontEndScenes.h"
#include "support/PadReset.h"
#include "support/TestHost.h"

namespace {

PadKeys Keys(int h, int v, bool a = false, bool b = false) {
  PadKeys k;
  k.dx = h;
  k.dy = v;
  k.a = a;
  k.b = b;
  return k;
}

class OptionsScene : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    g_Game.defaultSetup = BattleSetup{};
    g_Game.pace.gameSpeed = 1;
    g_ShowFPS = 0;
    g_PutDamage = 1;
    g_Game.nextScene = SCENE_NONE;
    EnterOptions(g_Game);
    g_Game.wipe.state = WIPE_NONE;
  }
  void TearDown() override {
    g_ShowFPS = 0;
    g_PutDamage = 1;
  }

  int32_t Cursor() const { return g_Game.options.cursor; }
  int32_t First() const { return g_Game.options.firstRow; }
  void Press(int h, int v, bool a = false, bool b = false) { last = RespondToOptions(g_Game, Keys(h, v, a, b)); }

  int last = REDRAW_NOTHING;
};

TEST(GameSpeed, RightRunsSlowerAndLeftFasterUpToTheEnds) {
  std::vector<int> right{1};
  for (int i = 0; i < 11; ++i) right.push_back(StepGameSpeed(static_cast<uint8_t>(right.back()), 1));
  EXPECT_EQ(right, (std::vector<int>{1, 10, 9, 8, 7, 6, 5, 4, 3, 2, 2, 2}));
  std::vector<int> left{2};
  for (int i = 0; i < 10; ++i) left.push_back(StepGameSpeed(static_cast<uint8_t>(left.back()), -1));
  EXPECT_EQ(left, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9, 10, 1, 1}));
  // A speed from a hand-edited file comes back into the list either way.
  EXPECT_EQ(StepGameSpeed(40, 1), 10);
  EXPECT_EQ(StepGameSpeed(40, -1), 1);
}

TEST(GameSpeed, TextsAreTheSharesRoundedDownWithTheirBlank) {
  const char* const expected[] = {"100%", " 50%", " 66%", " 75%", " 80%", " 83%", " 85%", " 87%", " 88%", " 90%"};
  for (int m = 1; m <= 10; ++m) EXPECT_EQ(GameSpeedText(static_cast<uint8_t>(m)), expected[m - 1]) << m;
  EXPECT_EQ(GameSpeedText(20), " 95%");
}

TEST_F(OptionsScene, EachRowChangesItsOwnSetting) {
  const BattleSetup& d = g_Game.defaultSetup;
  struct Case {
    int32_t row;
    int h;
    std::string before, after;
    std::function<int()> field;
  };
  const Case cases[] = {
      {0, 1, "OFF", "ON", [] { return g_ShowFPS; }},
      {1, 1, "100%", " 90%", [] { return static_cast<int>(g_Game.pace.gameSpeed); }},
      {2, -1, "OFF", "ON", [&] { return static_cast<int>(d.HitStop); }},
      {3, 1, "OFF", "ON", [&] { return static_cast<int>(d.SameChar); }},
      {4, 1, "ON", "OFF", [] { return g_PutDamage; }},
      {5, -1, "0", "8", [&] { return static_cast<int>(d.weaponCount); }},
      {6, 1, "OFF", "ON", [&] { return static_cast<int>(d.AttackButtonGuard); }},
      {7, 1, "OFF", "ON", [&] { return static_cast<int>(d.RandomSelectFightType); }},
      {8, 1, "", "", nullptr},
      {9, 1, "", "", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    g_Game.options.cursor = c.row;
    EXPECT_EQ(OptionValueText(g_Game, c.row), c.before);
    const int was = c.field ? c.field() : 0;
    Press(c.h, 0);
    EXPECT_EQ(OptionValueText(g_Game, c.row), c.after);
    if (c.field) {
      EXPECT_NE(c.field(), was);
    }
    EXPECT_EQ(last, OPTIONS_ROWS);
    EXPECT_EQ(Cursor(), c.row);
    EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
  }
  // Nothing but the row's own field moved: each changed once.
  EXPECT_EQ(g_ShowFPS, 1);
  EXPECT_EQ(g_PutDamage, 0);
  EXPECT_EQ(g_Game.pace.gameSpeed, 10);
}

TEST_F(OptionsScene, TheWeaponCountWrapsOverNine) {
  BattleSetup& d = g_Game.defaultSetup;
  g_Game.options.cursor = 5;
  d.weaponCount = 8;
  Press(1, 0);
  EXPECT_EQ(d.weaponCount, 0);
  Press(-1, 0);
  EXPECT_EQ(d.weaponCount, 8);
  d.weaponCount = 200;  // as a hand-edited file may leave it
  Press(1, 0);
  EXPECT_EQ(d.weaponCount, 3);
}

TEST_F(OptionsScene, TheCursorScrollsAndWrapsAtBothEnds) {
  Press(0, -1);  // up from the first row: the last, with the last seven shown
  EXPECT_EQ(Cursor(), 9);
  EXPECT_EQ(First(), 3);
  EXPECT_EQ(last, OPTIONS_ROWS_AND_HELP);
  Press(0, 1);  // and down again to the top
  EXPECT_EQ(Cursor(), 0);
  EXPECT_EQ(First(), 0);
  for (int i = 0; i < 6; ++i) Press(0, 1);
  EXPECT_EQ(Cursor(), 6);
  EXPECT_EQ(First(), 0);
  Press(0, 1);  // one row past the seventh moves the view by one
  EXPECT_EQ(Cursor(), 7);
  EXPECT_EQ(First(), 1);
  for (int i = 0; i < 6; ++i) Press(0, -1);
  EXPECT_EQ(Cursor(), 1);
  EXPECT_EQ(First(), 1);
  Press(0, -1);
  EXPECT_EQ(Cursor(), 0);
  EXPECT_EQ(First(), 0);
}

TEST_F(OptionsScene, BothAxesCountInOneFrameTheValueFirst) {
  Press(1, 1);  // right changes row 0, then the cursor moves on
  EXPECT_EQ(g_ShowFPS, 1);
  EXPECT_EQ(Cursor(), 1);
  EXPECT_EQ(g_Game.pace.gameSpeed, 1);
  EXPECT_EQ(last, OPTIONS_ROWS_AND_HELP);
}

TEST_F(OptionsScene, ADecidesByRowAndBAlwaysGoesBack) {
  struct Case {
    int32_t row;
    bool a, b;
    int32_t scene;
  };
  const Case cases[] = {
      {0, true, false, SCENE_MODE_SELECT},  {5, true, false, SCENE_MODE_SELECT},
      {7, true, false, SCENE_MODE_SELECT},  {8, true, false, SCENE_WEAPON_RATE},
      {9, true, false, SCENE_KEY_CONFIG},   {8, false, true, SCENE_MODE_SELECT},
      {9, false, true, SCENE_MODE_SELECT},  {3, false, false, SCENE_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    g_Game.nextScene = SCENE_NONE;
    g_Game.wipe.state = WIPE_NONE;
    g_Game.options.cursor = c.row;
    g_Game.options.firstRow = c.row > 6 ? 3 : 0;
    Press(0, 0, c.a, c.b);
    EXPECT_EQ(last, REDRAW_NOTHING);  // nothing on the page changed
    EXPECT_EQ(g_Game.nextScene, c.scene);
    EXPECT_EQ(g_Game.wipe.state, c.scene == SCENE_NONE ? WIPE_NONE : WIPE_CLOSING);
  }
}

// Down wins over up and left over right, where the mode scenes' reading
// cancels them out. The keyboard's own reading already settles each axis,
// so the scene's rule shows on a joystick whose four directions are buttons.
TEST(OptionKeys, DownWinsOverUpAndLeftOverRight) {
  host::HeadlessHost& h = qvtest::HeadlessScreen();
  qvtest::ResetPads();
  h.PlugJoystick(0);
  g_Pads[0].Init(0);
  for (int slot = 0; slot < 4; ++slot) g_Pads[0].SetJoyMap(slot, static_cast<int8_t>(8 + slot));
  struct Case {
    uint32_t buttons;  // 8 up, 9 down, 10 left, 11 right
    int h, v;
    int cancelledH, cancelledV;
  };
  const Case cases[] = {
      {1u << 8 | 1u << 9, 0, 1, 0, 0},
      {1u << 10 | 1u << 11, -1, 0, 0, 0},
      {0xF00, -1, 1, 0, 0},
      {1u << 8 | 1u << 11, 1, -1, 1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.buttons);
    host::JoystickReading r;
    h.SetJoystickReading(0, r);
    UpdatePlayerInput(0);  // all released, so that the next frame triggers
    r.buttons = c.buttons;
    h.SetJoystickReading(0, r);
    UpdatePlayerInput(0);
    const PadKeys k = ReadPadKeys(0, OppositeKeys::DOWN_AND_LEFT_WIN);
    EXPECT_EQ(k.dx, c.h);
    EXPECT_EQ(k.dy, c.v);
    const PadKeys cancelled = ReadPadKeys(0);
    EXPECT_EQ(cancelled.dx, c.cancelledH);
    EXPECT_EQ(cancelled.dy, c.cancelledV);
  }
  h.UnplugJoystick(0);
  qvtest::ResetPads();
}

}  // namespace
