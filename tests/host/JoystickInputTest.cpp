/*
 * Checks how pads get their slot numbers and how a pad's controls turn into a reading and its
 * limits. Slots are driven through attach and detach sequences, where -1 stands for no slot or no
 * pad. Readings and caps are built from plain values, so no device is needed.
 */
#include "host/JoystickInput.h"

#include <gtest/gtest.h>

namespace {

using namespace host;

TEST(JoystickSlots, PadsKeepTheirNumbersWhileOthersComeAndGo) {
  JoystickSlots slots;
  EXPECT_EQ(slots.Attach(100), 0);
  EXPECT_EQ(slots.Attach(101), 1);
  EXPECT_EQ(slots.Attach(102), 2);
  EXPECT_EQ(slots.Attach(101), 1);  // announced twice: the same number
  EXPECT_EQ(slots.Detach(101), 1);
  EXPECT_FALSE(slots.InUse(1));
  EXPECT_EQ(slots.SlotOf(102), 2);  // the pad after it keeps its number
  EXPECT_EQ(slots.InstanceAt(1), -1);
  EXPECT_EQ(slots.Attach(103), 1);  // a new pad takes the lowest free number
  // Instance 101 gave up its slot above, so a second detach finds nothing, and the new pad in slot
  // 1 is left alone.
  EXPECT_EQ(slots.Detach(101), -1);
  EXPECT_EQ(slots.Detach(-1), -1);
  EXPECT_EQ(slots.Attach(-1), -1);
  EXPECT_FALSE(slots.InUse(-1));
  EXPECT_FALSE(slots.InUse(JOYSTICK_SLOTS));
}

TEST(JoystickSlots, AllNumbersTaken) {
  JoystickSlots slots;
  for (int i = 0; i < JOYSTICK_SLOTS; ++i) EXPECT_EQ(slots.Attach(10 + i), i);
  EXPECT_EQ(slots.Attach(99), -1);
  EXPECT_EQ(slots.SlotOf(99), -1);
  // Instance 15 held number 5, so that is the one gap in a full table and 99 must land there.
  slots.Detach(10 + 5);
  EXPECT_EQ(slots.Attach(99), 5);
}

TEST(JoystickReading, AxesSpanTheFullRangeAndTheDpadPushesToTheCaps) {
  struct Case {
    const char* what;
    PadControls controls;
    uint32_t x, y;
  };
  auto with = [](int16_t sx, int16_t sy, bool up, bool down, bool left, bool right) {
    PadControls c;
    c.stickX = sx;
    c.stickY = sy;
    c.dpadUp = up;
    c.dpadDown = down;
    c.dpadLeft = left;
    c.dpadRight = right;
    return c;
  };
  // An axis is the signed stick value plus 32768: 100 gives 32868 and -100 gives 32668. Y grows
  // downwards, so up is 0 and down is 65535.
  const Case cases[] = {
      {"centre", with(0, 0, false, false, false, false), 32768, 32768},
      {"extremes", with(-32768, 32767, false, false, false, false), 0, 65535},
      {"d-pad up-left", with(0, 0, true, false, true, false), 0, 0},
      {"d-pad down-right over the stick", with(-32768, -32768, false, true, false, true), 65535, 65535},
      {"opposite d-pad directions leave the stick", with(100, -100, true, true, true, true), 32868, 32668},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    JoystickReading r = MakeJoystickReading(c.controls);
    EXPECT_EQ(r.x, c.x);
    EXPECT_EQ(r.y, c.y);
  }
  PadControls c;
  c.buttons = 0xABCD1234u;
  EXPECT_EQ(MakeJoystickReading(c).buttons, 0x1234u);  // only 16 buttons
}

TEST(JoystickReading, CapsCoverTheRangeAndAtMostSixteenButtons) {
  JoystickCaps caps = MakeJoystickCaps(32, "pad");
  EXPECT_EQ(caps.xMin, 0u);
  EXPECT_EQ(caps.xMax, 65535u);
  EXPECT_EQ(caps.yMax, 65535u);
  EXPECT_EQ(caps.buttons, 16);
  EXPECT_EQ(caps.name, "pad");
  // A negative button count becomes 0, and a null name is accepted.
  EXPECT_EQ(MakeJoystickCaps(-1, nullptr).buttons, 0);
}

}  // namespace
