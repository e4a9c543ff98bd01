// The SDL host's pads, driven by SDL's virtual joysticks: plugged in, moved,
// pulled out and plugged in again while the host drains its events.
#include <gtest/gtest.h>

#include <vector>

#include "host/sdl/SdlTestSupport.h"
#include "platform/InputPad.h"

namespace {

using host::JoystickCaps;
using host::JoystickReading;
using qvtest::PumpEvents;

constexpr uint32_t CENTRE = 32768;

// One virtual pad, known by its instance id (device indices shift as pads go).
struct VirtualPad {
  SDL_JoystickID id = -1;

  static VirtualPad Plug(SDL_JoystickType type, int axes, int buttons, int hats) {
    const int index = SDL_JoystickAttachVirtual(type, axes, buttons, hats);
    EXPECT_GE(index, 0) << SDL_GetError();
    return VirtualPad{index >= 0 ? SDL_JoystickGetDeviceInstanceID(index) : -1};
  }
  // A plain joystick with a stick, a hat and ten buttons.
  static VirtualPad PlugJoystick() { return Plug(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 10, 1); }
  // A pad SDL knows the layout of.
  static VirtualPad PlugController() {
    return Plug(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
  }

  int DeviceIndex() const {
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
      if (SDL_JoystickGetDeviceInstanceID(i) == id) return i;
    return -1;
  }
  void Unplug() const { ASSERT_EQ(SDL_JoystickDetachVirtual(DeviceIndex()), 0) << SDL_GetError(); }
  // The host's own handle: values can be set only on an opened pad.
  SDL_Joystick* Opened() const { return SDL_JoystickFromInstanceID(id); }
  void Axis(int axis, int16_t value) const {
    ASSERT_NE(Opened(), nullptr) << "the host has not opened the pad";
    ASSERT_EQ(SDL_JoystickSetVirtualAxis(Opened(), axis, value), 0) << SDL_GetError();
  }
  void Button(int button, bool down) const {
    ASSERT_NE(Opened(), nullptr) << "the host has not opened the pad";
    ASSERT_EQ(SDL_JoystickSetVirtualButton(Opened(), button, down ? 1 : 0), 0) << SDL_GetError();
  }
  void Hat(Uint8 value) const {
    ASSERT_NE(Opened(), nullptr) << "the host has not opened the pad";
    ASSERT_EQ(SDL_JoystickSetVirtualHat(Opened(), 0, value), 0) << SDL_GetError();
  }
};

class SdlPads : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::UseSdlDummyDrivers(); }
  void TearDown() override { host::Install(nullptr); }

  void Start() {
    ASSERT_TRUE(host_.Start());
    ASSERT_NE(SDL_WasInit(SDL_INIT_GAMECONTROLLER), 0u) << "no joystick support in this SDL";
    host::Install(&host_);
  }
  JoystickReading Read(int n) {
    JoystickReading r;
    EXPECT_TRUE(host_.JoystickRead(n, r)) << "device " << n;
    return r;
  }
  // Which device numbers answer.
  std::vector<int> Present() {
    std::vector<int> present;
    for (int n = 0; n < host_.JoystickCount(); ++n)
      if (host_.JoystickPresent(n)) present.push_back(n);
    return present;
  }

  host::SdlHost host_;
};

TEST_F(SdlPads, AJoystickMapsItsStickHatAndButtonsOntoThePad) {
  Start();
  EXPECT_TRUE(Present().empty());
  const VirtualPad pad = VirtualPad::PlugJoystick();
  ASSERT_FALSE(SDL_IsGameController(pad.DeviceIndex()));
  PumpEvents(host_);
  ASSERT_EQ(Present(), std::vector<int>{0});

  JoystickCaps caps;
  ASSERT_TRUE(host_.JoystickGetCaps(0, caps));
  EXPECT_EQ(caps.buttons, 10);
  EXPECT_EQ(caps.xMin, 0u);
  EXPECT_EQ(caps.xMax, 65535u);
  EXPECT_EQ(caps.yMax, 65535u);
  EXPECT_FALSE(caps.name.empty());

  struct Case {
    const char* what;
    int16_t x, y;
    Uint8 hat;
    std::vector<int> buttons;
    uint32_t wantX, wantY, wantButtons;
  };
  const Case cases[] = {
      {"at rest", 0, 0, SDL_HAT_CENTERED, {}, CENTRE, CENTRE, 0},
      {"stick up-left to the stops", -32768, -32768, SDL_HAT_CENTERED, {}, 0, 0, 0},
      {"stick down-right to the stops", 32767, 32767, SDL_HAT_CENTERED, {}, 65535, 65535, 0},
      {"half way", -16384, 16384, SDL_HAT_CENTERED, {}, 16384, 49152, 0},
      {"the hat pushes its axis to the cap", 0, 0, SDL_HAT_RIGHTDOWN, {}, 65535, 65535, 0},
      {"the hat over the stick", 32767, 32767, SDL_HAT_LEFTUP, {}, 0, 0, 0},
      {"buttons by number", 0, 0, SDL_HAT_CENTERED, {0, 3, 9}, CENTRE, CENTRE, 0x209},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pad.Axis(0, c.x);
    pad.Axis(1, c.y);
    pad.Hat(c.hat);
    for (int b = 0; b < 10; ++b) pad.Button(b, false);
    for (int b : c.buttons) pad.Button(b, true);
    PumpEvents(host_);
    const JoystickReading r = Read(0);
    EXPECT_EQ(r.x, c.wantX);
    EXPECT_EQ(r.y, c.wantY);
    EXPECT_EQ(r.buttons, c.wantButtons);
  }
}

TEST_F(SdlPads, TheGamesPadReadsTheJoystickThroughTheHost) {
  Start();
  const VirtualPad joystick = VirtualPad::PlugJoystick();
  PumpEvents(host_);
  InputPad pad;
  pad.Init(0);
  ASSERT_TRUE(pad.IsJoystick());
  ASSERT_EQ(pad.Poll(), 1);
  EXPECT_FALSE(pad.IsLeft() || pad.IsRight() || pad.IsUp() || pad.IsDown() || pad.AnyButtonDown());

  joystick.Axis(0, -32768);  // hard left
  joystick.Axis(1, 20000);   // more than a quarter down
  joystick.Button(0, true);  // Trigger1 by the default map
  joystick.Button(6, true);  // Start
  PumpEvents(host_);
  ASSERT_EQ(pad.Poll(), 1);
  EXPECT_TRUE(pad.IsLeft());
  EXPECT_FALSE(pad.IsRight());
  EXPECT_TRUE(pad.IsDown());
  EXPECT_FALSE(pad.IsUp());
  EXPECT_TRUE(pad.IsInputDown(0));
  EXPECT_FALSE(pad.IsInputDown(1));
  EXPECT_TRUE(pad.IsInputDown(6));

  joystick.Unplug();
  EXPECT_EQ(pad.Poll(), 0);  // gone at once, before its event is read
  PumpEvents(host_);
  EXPECT_EQ(pad.Poll(), 0);
  pad.Init(0);
  EXPECT_FALSE(pad.IsJoystick());  // a keyboard pad keeping the number
}

TEST_F(SdlPads, AControllerReadsInItsStandardLayout) {
  Start();
  const VirtualPad pad = VirtualPad::PlugController();
  ASSERT_TRUE(SDL_IsGameController(pad.DeviceIndex())) << "SDL made no mapping for a virtual controller";
  PumpEvents(host_);
  ASSERT_EQ(Present(), std::vector<int>{0});
  JoystickCaps caps;
  ASSERT_TRUE(host_.JoystickGetCaps(0, caps));
  EXPECT_EQ(caps.buttons, 16);

  struct Case {
    const char* what;
    std::vector<std::pair<int, int16_t>> axes;
    std::vector<int> buttons;
    uint32_t wantX, wantY, wantButtons;
  };
  const Case cases[] = {
      {"at rest", {}, {}, CENTRE, CENTRE, 0},
      {"left stick", {{SDL_CONTROLLER_AXIS_LEFTX, -32768}, {SDL_CONTROLLER_AXIS_LEFTY, 32767}}, {}, 0, 65535, 0},
      {"the right stick and the triggers are no axes of the pad",
       {{SDL_CONTROLLER_AXIS_RIGHTX, -32768}, {SDL_CONTROLLER_AXIS_RIGHTY, 32767},
        {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767}},
       {}, CENTRE, CENTRE, 0},
      {"A, B and Start in the standard order",
       {},
       {SDL_CONTROLLER_BUTTON_A, SDL_CONTROLLER_BUTTON_B, SDL_CONTROLLER_BUTTON_START},
       CENTRE, CENTRE, 0x43},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) pad.Axis(a, 0);
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) pad.Button(b, false);
    for (auto [axis, value] : c.axes) pad.Axis(axis, value);
    for (int b : c.buttons) pad.Button(b, true);
    PumpEvents(host_);
    const JoystickReading r = Read(0);
    EXPECT_EQ(r.x, c.wantX);
    EXPECT_EQ(r.y, c.wantY);
    EXPECT_EQ(r.buttons, c.wantButtons);
  }

  // The d-pad steers like the stick, pushed to the caps; it is read through
  // the controller's layout, where a plain joystick would see buttons only.
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) pad.Button(b, false);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
  PumpEvents(host_);
  JoystickReading r = Read(0);
  EXPECT_EQ(r.x, 0u);
  EXPECT_EQ(r.y, 65535u);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  pad.Button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
  PumpEvents(host_);
  r = Read(0);
  EXPECT_EQ(r.x, 65535u);
  EXPECT_EQ(r.y, 0u);
}

TEST_F(SdlPads, PadsKeepTheirNumbersWhileOthersArePulledOutAndPluggedIn) {
  Start();
  const VirtualPad first = VirtualPad::PlugJoystick();
  const VirtualPad second = VirtualPad::PlugController();
  PumpEvents(host_);
  ASSERT_EQ(Present(), (std::vector<int>{0, 1}));
  first.Axis(0, -32768);
  second.Button(SDL_CONTROLLER_BUTTON_B, true);
  PumpEvents(host_);
  EXPECT_EQ(Read(0).x, 0u);
  EXPECT_EQ(Read(0).buttons, 0u);
  EXPECT_EQ(Read(1).x, CENTRE);
  EXPECT_EQ(Read(1).buttons, 2u);

  // Pulled out: absent at once, and the other pad keeps its number.
  first.Unplug();
  EXPECT_EQ(Present(), std::vector<int>{1});
  JoystickReading r;
  JoystickCaps gone;
  EXPECT_FALSE(host_.JoystickRead(0, r));
  EXPECT_FALSE(host_.JoystickGetCaps(0, gone));
  PumpEvents(host_);
  EXPECT_EQ(Present(), std::vector<int>{1});
  EXPECT_EQ(Read(1).buttons, 2u);

  // Plugged in again it is a new device to SDL: it takes the free number and
  // starts at rest, nothing left of the stick it had.
  const VirtualPad again = VirtualPad::PlugJoystick();
  EXPECT_NE(again.id, first.id);
  PumpEvents(host_);
  ASSERT_EQ(Present(), (std::vector<int>{0, 1}));
  EXPECT_EQ(Read(0).x, CENTRE);
  again.Button(4, true);
  PumpEvents(host_);
  EXPECT_EQ(Read(0).buttons, 0x10u);
  EXPECT_EQ(Read(1).buttons, 2u);

  // A third pad goes after them; pulling the middle one leaves a gap that
  // the next pad fills.
  const VirtualPad third = VirtualPad::PlugJoystick();
  PumpEvents(host_);
  ASSERT_EQ(Present(), (std::vector<int>{0, 1, 2}));
  second.Unplug();
  PumpEvents(host_);
  EXPECT_EQ(Present(), (std::vector<int>{0, 2}));
  third.Button(9, true);
  PumpEvents(host_);
  EXPECT_EQ(Read(2).buttons, 0x200u);
  const VirtualPad fourth = VirtualPad::PlugController();
  PumpEvents(host_);
  EXPECT_EQ(Present(), (std::vector<int>{0, 1, 2}));
  JoystickCaps caps;
  ASSERT_TRUE(host_.JoystickGetCaps(1, caps));
  EXPECT_EQ(caps.buttons, 16);  // the controller, not the one before it
  EXPECT_EQ(Read(1).buttons, 0u);
  fourth.Button(SDL_CONTROLLER_BUTTON_Y, true);
  PumpEvents(host_);
  EXPECT_EQ(Read(1).buttons, 8u);
  EXPECT_EQ(Read(2).buttons, 0x200u);
}

TEST_F(SdlPads, APadThatCameAndWentBeforeTheEventsWereReadLeavesNoTrace) {
  Start();
  const VirtualPad brief = VirtualPad::PlugJoystick();
  const VirtualPad stays = VirtualPad::PlugJoystick();
  brief.Unplug();
  PumpEvents(host_);  // an "added" event whose device index now names the other pad
  ASSERT_EQ(Present(), std::vector<int>{0});
  stays.Button(2, true);
  PumpEvents(host_);
  EXPECT_EQ(Read(0).buttons, 4u);
  stays.Unplug();
  PumpEvents(host_);
  EXPECT_TRUE(Present().empty());
}

TEST_F(SdlPads, PadsConnectedBeforeTheStartAreOpenedOnce) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  const VirtualPad a = VirtualPad::PlugJoystick();
  const VirtualPad b = VirtualPad::PlugController();
  Start();
  EXPECT_EQ(Present(), (std::vector<int>{0, 1}));
  PumpEvents(host_);  // their "added" events find them open
  EXPECT_EQ(Present(), (std::vector<int>{0, 1}));
  b.Button(SDL_CONTROLLER_BUTTON_X, true);
  PumpEvents(host_);
  EXPECT_EQ(Read(1).buttons, 4u);
  EXPECT_EQ(Read(0).buttons, 0u);
  a.Unplug();
  b.Unplug();
  PumpEvents(host_);
  EXPECT_TRUE(Present().empty());
}

}  // namespace
