/*
 * Drives InputPad and the per-player trigger functions against a headless host whose keys and
 * joysticks the tests set by hand. A test presses keys or sets a joystick reading, Poll or
 * UpdatePlayerInput takes it into the pad, and the direction, button and trigger queries answer
 * from what was taken. UpdatePlayerInput also advances the counters behind the triggers, one step
 * a call, so a call stands for a frame. The pads in g_Pads and their counters are global and are
 * reset before each test.
 */
#include "platform/InputPad.h"

#include <gtest/gtest.h>

#include <vector>

#include "host/VirtualKeys.h"
#include "support/PadReset.h"
#include "support/TestHost.h"

namespace {

// GoogleTest constructs the fixture, and with it installed_, before SetUp runs, so the headless
// host is in place when the pads are reset.
class InputPadTest : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::ResetPads(); }

  host::HeadlessHost& Host() { return installed_.host; }
  host::KeyboardState& Keys() { return installed_.host.Keyboard(); }

  // Holds `vk` for `frames` updates of player 0 and returns the frames
  // (counted from 1) on which `fired` held.
  template <typename Fired>
  std::vector<int> FramesFired(int vk, int frames, Fired fired) {
    std::vector<int> out;
    Keys().Press(vk);
    for (int f = 1; f <= frames; ++f) {
      UpdatePlayerInput(0);
      if (fired()) out.push_back(f);
    }
    // The release changes the host's key alone; the counters keep their last values until the next
    // UpdatePlayerInput, which the caller makes itself.
    Keys().Release(vk);
    return out;
  }

  qvtest::InstalledHeadlessHost installed_;
};

// The pad's own default keys for device 0: Y B G J A S D Q W E Tab.
TEST_F(InputPadTest, CountersFireOnTheirCadence) {
  g_Pads[0].Init(-1);
  // Directions fire at 1 and 10 and then every 4 updates, Trigger1 and Trigger5 every 10. Select
  // and Start fire again 256 updates after the first, the period of a count kept in one byte,
  // hence the 300 updates in those two rows.
  struct Case {
    const char* what;
    int vk;
    int frames;
    int (*fired)();
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"Up", 'Y', 20, [] { return IsUpTriggered(0); }, {1, 10, 14, 18}},
      {"Down", 'B', 20, [] { return IsDownTriggered(0); }, {1, 10, 14, 18}},
      {"Left", 'G', 20, [] { return IsLeftTriggered(0); }, {1, 10, 14, 18}},
      {"Right", 'J', 20, [] { return IsRightTriggered(0); }, {1, 10, 14, 18}},
      {"Right by number", 'J', 20, [] { return IsDirectionTriggered(0, 3); }, {1, 10, 14, 18}},
      {"Trigger1", 'A', 25, [] { return IsButtonTriggered(0, 0); }, {1, 11, 21}},
      {"Trigger5", 'W', 25, [] { return IsButtonTriggered(0, 4); }, {1, 11, 21}},
      {"Select", 'E', 300, [] { return IsButtonTriggered(0, 5); }, {1, 257}},
      {"Start", host::VK_TAB, 300, [] { return IsButtonTriggered(0, 6); }, {1, 257}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(FramesFired(c.vk, c.frames, c.fired), c.expected);
    UpdatePlayerInput(0);  // released: every counter back to 0
    for (uint8_t v : g_DirCounters[0]) EXPECT_EQ(v, 0);
    for (uint8_t v : g_ButtonCounters[0]) EXPECT_EQ(v, 0);
  }
}

TEST_F(InputPadTest, DirectionCounterRunsUpToTheDelayThenRepeatsFromSeven) {
  g_Pads[0].Init(-1);
  Keys().Press('Y');
  std::vector<int> seen;
  for (int f = 0; f < 16; ++f) {
    UpdatePlayerInput(0);
    seen.push_back(g_DirCounters[0][0]);
  }
  // A direction fires while its count is 1 or 10. Going back to 7 after 10 makes a cycle of four,
  // which gives frames 1, 10, 14 and 18 in the cadence test.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 7, 8, 9, 10, 7, 8}));
}

TEST_F(InputPadTest, KeyboardDownBeatsUpAndRightBeatsLeft) {
  g_Pads[0].Init(-1);
  for (int vk : {'Y', 'B', 'G', 'J'}) Keys().Press(vk);
  UpdatePlayerInput(0);
  EXPECT_TRUE(g_Pads[0].IsDown());
  EXPECT_FALSE(g_Pads[0].IsUp());
  EXPECT_TRUE(g_Pads[0].IsRight());
  EXPECT_FALSE(g_Pads[0].IsLeft());
  EXPECT_TRUE(IsDownTriggered(0));
  EXPECT_FALSE(IsUpTriggered(0));
  EXPECT_TRUE(IsRightTriggered(0));
  EXPECT_FALSE(IsLeftTriggered(0));
}

// A negative number n asks for keyboard -n - 1: -7 gives index 6, which is even and gets the first
// key set. No joystick is plugged in here, so 5 and 4 fall back to keyboards.
TEST_F(InputPadTest, DefaultKeysFollowTheParityOfTheDevice) {
  const uint8_t even[11] = {'Y', 'B', 'G', 'J', 'A', 'S', 'D', 'Q', 'W', 'E', host::VK_TAB};
  const uint8_t odd[11] = {host::VK_UP, host::VK_DOWN, host::VK_LEFT, host::VK_RIGHT, 'I', 'O', 'P', '8', '9', '0',
                           host::VK_SHIFT};
  struct Case {
    int32_t init;
    int32_t deviceIndex;
    const uint8_t* keys;
  };
  // -1 is keyboard 0, -2 keyboard 1; a joystick number that does not answer
  // keeps its number as a keyboard.
  for (const Case& c : {Case{-1, 0, even}, Case{-2, 1, odd}, Case{-7, 6, even}, Case{5, 5, odd}, Case{4, 4, even}}) {
    SCOPED_TRACE(c.init);
    InputPad pad;
    pad.Init(c.init);
    EXPECT_EQ(pad.IsJoystick(), 0);
    EXPECT_EQ(pad.DeviceIndex(), c.deviceIndex);
    EXPECT_EQ(pad.GetDeviceNumber(), 0);
    for (int s = 0; s < 11; ++s) EXPECT_EQ(pad.GetKey(s), c.keys[s]) << "slot " << s;
    EXPECT_EQ(pad.GetKey(11), 0);
    EXPECT_EQ(pad.GetKey(12), 0);
    // A keyboard axis rests at 1, and a direction needs a value strictly beyond its threshold, so
    // thresholds of 1 leave a resting axis without a direction.
    EXPECT_EQ(pad.XLeftThreshold(), 1u);
    EXPECT_EQ(pad.YUpThreshold(), 1u);
    EXPECT_EQ(pad.XRightThreshold(), 1u);
    EXPECT_EQ(pad.YDownThreshold(), 1u);
  }
}

TEST_F(InputPadTest, JoystickMapStartsWithTheStickThenButtons) {
  InputPad pad;
  const int8_t expected[16] = {-1, -2, -3, -4, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  for (int s = 0; s < 16; ++s) EXPECT_EQ(pad.GetJoyMap(s), expected[s]) << "slot " << s;
  pad.SetJoyMap(4, 9);
  pad.Init(-1);  // attaching a device leaves the joystick map alone
  EXPECT_EQ(pad.GetJoyMap(4), 9);
}

TEST_F(InputPadTest, JoystickThresholdsSitAtTheQuarterPoints) {
  struct Case {
    uint32_t min, max;
    uint32_t low, high;
  };
  // The low threshold is halfway from the minimum to the middle, the high one halfway from the
  // middle to the maximum. For 0 to 1000 the middle is 500, giving 250 and 750. With 70000 the
  // middle becomes 70000 - 65536 = 4464, so both land on 37232.
  const Case cases[] = {
      {0, 65535, 16383, 49151},
      {0, 1000, 250, 750},
      {100, 200, 125, 175},
      // The middle is taken modulo 65536.
      {70000, 70000, (70000 + 4464) / 2, (70000 + 4464) / 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.max);
    host::JoystickCaps caps;
    caps.xMin = caps.yMin = c.min;
    caps.xMax = caps.yMax = c.max;
    Host().PlugJoystick(2, caps);
    InputPad pad;
    pad.Init(2);
    EXPECT_EQ(pad.IsJoystick(), 1);
    EXPECT_EQ(pad.DeviceIndex(), 2);
    // A joystick's device number is its index plus one, which leaves 0 for keyboards.
    EXPECT_EQ(pad.GetDeviceNumber(), 3);
    EXPECT_EQ(pad.XLeftThreshold(), c.low);
    EXPECT_EQ(pad.YUpThreshold(), c.low);
    EXPECT_EQ(pad.XRightThreshold(), c.high);
    EXPECT_EQ(pad.YDownThreshold(), c.high);
    // Joysticks get the default keys of their number's parity too.
    EXPECT_EQ(pad.GetKey(0), 'Y');
  }
}

TEST_F(InputPadTest, StickPositionsAgainstThresholds) {
  Host().PlugJoystick(0);
  InputPad pad;
  pad.Init(0);
  struct Case {
    uint32_t x, y;
    bool up, down, left, right;
  };
  const Case cases[] = {
      {32767, 32767, false, false, false, false},
      {16383, 16383, false, false, false, false},  // at the threshold is not beyond it
      {16382, 49152, false, true, true, false},
      {49152, 16382, true, false, false, true},
      {0, 65535, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    host::JoystickReading r;
    r.x = c.x;
    r.y = c.y;
    Host().SetJoystickReading(0, r);
    ASSERT_EQ(pad.Poll(), 1);
    EXPECT_EQ(pad.IsUp() != 0, c.up);
    EXPECT_EQ(pad.IsDown() != 0, c.down);
    EXPECT_EQ(pad.IsLeft() != 0, c.left);
    EXPECT_EQ(pad.IsRight() != 0, c.right);
    // Codes 255 to 252 are -1 to -4 read as unsigned bytes, the codes the joystick map starts with
    // in slots 0 to 3.
    EXPECT_EQ(pad.IsAxisCodeDown(255) != 0, c.up);
    EXPECT_EQ(pad.IsAxisCodeDown(254) != 0, c.down);
    EXPECT_EQ(pad.IsAxisCodeDown(253) != 0, c.left);
    EXPECT_EQ(pad.IsAxisCodeDown(252) != 0, c.right);
    EXPECT_EQ(pad.IsAxisCodeDown(251), 0);
    EXPECT_EQ(pad.IsAxisCodeDown(0), 0);
  }
}

TEST_F(InputPadTest, JoystickMapSlotsTakeButtonsOrDirections) {
  Host().PlugJoystick(0);
  InputPad pad;
  pad.Init(0);
  host::JoystickReading r;
  r.y = 0;  // stick up
  r.buttons = 1u << 3;
  Host().SetJoystickReading(0, r);
  pad.Poll();

  struct Case {
    const char* what;
    int slot;
    int8_t code;
    bool input;  // true: IsInputDown(slot - 4); false: IsDirectionDown(-slot - 1)
    bool expected;
  };
  const Case cases[] = {
      {"Trigger1 on stick up", PAD_TRIGGER1, JOY_AXIS_UP, true, true},
      {"Trigger1 on stick down", PAD_TRIGGER1, JOY_AXIS_DOWN, true, false},
      {"Trigger1 on held button 3", PAD_TRIGGER1, 3, true, true},
      {"Trigger1 on free button 2", PAD_TRIGGER1, 2, true, false},
      {"Trigger1 on 16", PAD_TRIGGER1, 16, true, false},
      {"Trigger1 on -5", PAD_TRIGGER1, -5, true, false},
      {"Start on held button 3", PAD_START, 3, true, true},
      {"Up on held button 3", PAD_UP, 3, false, true},
      {"Up on stick up", PAD_UP, JOY_AXIS_UP, false, true},
      {"Up on stick left", PAD_UP, JOY_AXIS_LEFT, false, false},
      {"Right on stick up", PAD_RIGHT, JOY_AXIS_UP, false, true},
      {"Down on 100", PAD_DOWN, 100, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The copy takes the polled reading along, so a row can change the map without another poll
    // and without disturbing the rows after it.
    InputPad mapped = pad;
    mapped.SetJoyMap(c.slot, c.code);
    const int32_t got = c.input ? mapped.IsInputDown(c.slot - 4) : mapped.IsDirectionDown(-c.slot - 1);
    EXPECT_EQ(got != 0, c.expected);
  }
  // Directions run from -1 to -4, buttons from 0 to 15 and inputs from 0 to 11; numbers just
  // outside those ranges read as not held.
  EXPECT_EQ(pad.IsDirectionDown(0), 0);
  EXPECT_EQ(pad.IsDirectionDown(-5), 0);
  EXPECT_EQ(pad.IsButtonDown(16), 0);
  EXPECT_EQ(pad.IsButtonDown(-1), 0);
  EXPECT_EQ(pad.IsInputDown(-1), 0);
  EXPECT_EQ(pad.IsInputDown(12), 0);
  EXPECT_TRUE(pad.AnyButtonDown());
}

TEST_F(InputPadTest, KeyboardButtonsComeFromSlotsFourToTwelve) {
  InputPad& pad = g_Pads[0];
  pad.Init(-1);
  pad.SetKey(11, 'K');
  pad.SetKey(12, 'L');
  for (int vk : {'A', 'E', 'K', 'L'}) Keys().Press(vk);
  pad.Poll();
  // A key in slot s sets bit s - 4: A is in slot 4, E in 9, K in 11 and L in 12, hence bits 0, 5,
  // 7 and 8.
  EXPECT_EQ(pad.State().buttons, (1u << 0) | (1u << 5) | (1u << 7) | (1u << 8));
  EXPECT_TRUE(pad.IsInputDown(0));
  EXPECT_TRUE(pad.IsInputDown(5));
  EXPECT_FALSE(pad.IsInputDown(1));
  EXPECT_EQ(pad.State().x, 1u);
  EXPECT_EQ(pad.State().y, 1u);
}

TEST_F(InputPadTest, KeyCodeZeroIsNeverHeld) {
  InputPad& pad = g_Pads[0];
  pad.Init(-1);
  // Init leaves slots 11 and 12 at 0 already, so after this loop no slot names a key, and the 255
  // keys pressed next must have no effect.
  for (int s = 0; s < 11; ++s) pad.SetKey(s, 0);
  for (int vk = 1; vk < 256; ++vk) Keys().Press(vk);
  UpdatePlayerInput(0);
  EXPECT_EQ(pad.State().buttons, 0u);
  EXPECT_FALSE(pad.IsUp() || pad.IsDown() || pad.IsLeft() || pad.IsRight());
}

TEST_F(InputPadTest, AJoystickThatGoesKeepsItsLastReading) {
  Host().PlugJoystick(1);
  InputPad& pad = g_Pads[1];
  pad.Init(1);
  host::JoystickReading r;
  r.x = 0;
  r.buttons = 1u;
  Host().SetJoystickReading(1, r);
  UpdatePlayerInput(1);
  EXPECT_TRUE(IsLeftTriggered(1));
  Host().UnplugJoystick(1);
  EXPECT_EQ(pad.Poll(), 0);
  EXPECT_TRUE(pad.IsLeft());  // what the failed call left: the last reading
  UpdatePlayerInput(1);
  // Index 2 is left. The direct Poll above does not advance the count, while UpdatePlayerInput
  // goes on counting from the kept reading, so the count is 2.
  EXPECT_EQ(g_DirCounters[1][2], 2);
}

TEST_F(InputPadTest, JoystickCountersUseTheMap) {
  Host().PlugJoystick(0);
  g_Pads[0].Init(0);
  host::JoystickReading r;
  r.buttons = 1u << 0;  // the constructor maps Trigger1 to button 0
  Host().SetJoystickReading(0, r);
  UpdatePlayerInput(0);
  EXPECT_TRUE(IsButtonTriggered(0, 0));
  EXPECT_FALSE(IsButtonTriggered(0, 1));
}

TEST_F(InputPadTest, PlayersAndButtonsOutOfRangeReadNothing) {
  // These two calls have no result to compare; the check is that they return. Valid buttons are 0
  // to 6 and valid directions 0 to 3.
  UpdatePlayerInput(-1);
  UpdatePlayerInput(PAD_COUNT);
  EXPECT_EQ(IsButtonTriggered(PAD_COUNT, 0), 0);
  EXPECT_EQ(IsButtonTriggered(0, 7), 0);
  EXPECT_EQ(IsButtonTriggered(-1, 0), 0);
  EXPECT_EQ(IsUpTriggered(PAD_COUNT), 0);
  EXPECT_EQ(IsDirectionTriggered(0, 4), 0);
}

}  // namespace
