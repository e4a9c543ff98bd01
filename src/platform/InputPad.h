// The eight input pads and the players' hold and repeat counters.
//
// A pad is a joystick or a set of keyboard keys; both give an x and a y
// position, compared against four thresholds, and up to 16 button bits. The
// 11 logical inputs of a player (Up, Down, Left, Right, Trigger1 to Trigger5,
// Select, Start) are mapped to keys (a keyboard pad) or to buttons and stick
// directions (a joystick pad).
#pragma once

#include <cstdint>

constexpr int PAD_COUNT = 8;
constexpr uint8_t KEY_REPEAT_DELAY = 10;

// Slots of the maps, in the order "QV.ini" and the input assignment use.
enum PadSlot : int {
  PAD_UP = 0, PAD_DOWN, PAD_LEFT, PAD_RIGHT,
  PAD_TRIGGER1, PAD_TRIGGER2, PAD_TRIGGER3, PAD_TRIGGER4, PAD_TRIGGER5,
  PAD_SELECT, PAD_START,
};

// Joystick-map codes for the stick directions (buttons are 0 to 15).
constexpr int8_t JOY_AXIS_UP = -1;
constexpr int8_t JOY_AXIS_DOWN = -2;
constexpr int8_t JOY_AXIS_LEFT = -3;
constexpr int8_t JOY_AXIS_RIGHT = -4;

constexpr int JOY_MAP_SLOTS = 16;
constexpr int KEY_MAP_SLOTS = 13;
constexpr uint32_t JOY_RETURNALL = 255;

// The last reading of a pad, laid out as the multimedia joystick's JOYINFOEX.
struct JoyState {
  uint32_t size = 52;
  uint32_t flags = JOY_RETURNALL;
  uint32_t x = 0, y = 0, z = 0, r = 0, u = 0, v = 0;
  uint32_t buttons = 0;
  uint32_t buttonNumber = 0;
  uint32_t pov = 0;
  uint32_t reserved1 = 0, reserved2 = 0;
};
static_assert(sizeof(JoyState) == 52);

class InputPad {
 public:
  InputPad();

  // n >= 0: joystick n when it answers, else a keyboard keeping n as its
  // number; n < 0: keyboard -n - 1. Sets the pad's default keys by the parity
  // of the device number; the joystick map is left as it is.
  void Init(int32_t n);
  int32_t Poll();  // 1 read, 0 the joystick did not answer

  int32_t IsAxisUp() const { return state_.y < yUp_; }
  int32_t IsAxisDown() const { return state_.y > yDown_; }
  int32_t IsAxisLeft() const { return state_.x < xLeft_; }
  int32_t IsAxisRight() const { return state_.x > xRight_; }
  int32_t IsButtonDown(int32_t button) const;
  int32_t AnyButtonDown() const { return (state_.buttons & 0xFFFF) != 0; }
  // input 0-6: Trigger1-Trigger5, Select, Start.
  int32_t IsInputDown(int32_t input) const;
  // direction: JOY_AXIS_UP, _DOWN, _LEFT or _RIGHT.
  int32_t IsDirectionDown(int32_t direction) const;
  int32_t IsUp() const { return IsDirectionDown(JOY_AXIS_UP); }
  int32_t IsDown() const { return IsDirectionDown(JOY_AXIS_DOWN); }
  int32_t IsLeft() const { return IsDirectionDown(JOY_AXIS_LEFT); }
  int32_t IsRight() const { return IsDirectionDown(JOY_AXIS_RIGHT); }
  // 255 up, 254 down, 253 left, 252 right (the map's -1 to -4 as bytes).
  int32_t IsAxisCodeDown(uint8_t code) const;

  void SetJoyMap(int32_t slot, int8_t value);
  int8_t GetJoyMap(int32_t slot) const;
  void SetKey(int32_t slot, uint8_t virtualKey);
  uint8_t GetKey(int32_t slot) const;
  // Joystick id + 1, or 0 for any keyboard.
  uint8_t GetDeviceNumber() const;

  int32_t IsJoystick() const { return isJoystick_; }
  int32_t DeviceIndex() const { return deviceIndex_; }
  uint32_t XLeftThreshold() const { return xLeft_; }
  uint32_t YUpThreshold() const { return yUp_; }
  uint32_t XRightThreshold() const { return xRight_; }
  uint32_t YDownThreshold() const { return yDown_; }
  const JoyState& State() const { return state_; }

 private:
  int32_t AxisTest(int32_t direction) const;
  int32_t MappedTest(int8_t code) const;

  int32_t isJoystick_ = 0;
  int32_t deviceIndex_ = 0;
  uint32_t xLeft_ = 0;
  uint32_t yUp_ = 0;
  uint32_t xRight_ = 0;
  uint32_t yDown_ = 0;
  JoyState state_;
  int8_t joyMap_[JOY_MAP_SLOTS] = {};
  uint8_t keyMap_[KEY_MAP_SLOTS] = {};
};

extern InputPad g_Pads[PAD_COUNT];

// Per player: the hold counters of Up, Down, Left, Right, and of Trigger1 to
// Trigger5, Select and Start.
extern uint8_t g_DirCounters[PAD_COUNT][4];
extern uint8_t g_ButtonCounters[PAD_COUNT][7];

// Polls pad p and advances its counters; once per update for each player a
// scene reads.
void UpdatePlayerInput(int player);
// Fire on the first frame held, on the 10th and then every 4th.
int IsUpTriggered(int player);
int IsDownTriggered(int player);
int IsLeftTriggered(int player);
int IsRightTriggered(int player);
int IsDirectionTriggered(int player, int direction);  // 0 up, 1 down, 2 left, 3 right
// Trigger1 to Trigger5 (0-4) fire on frames 1, 11, 21, ...; Select (5) and
// Start (6) on frame 1 and again only after 256 more.
int IsButtonTriggered(int player, int button);
