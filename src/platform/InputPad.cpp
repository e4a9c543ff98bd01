/*
 * Reads joysticks and keyboards into one JoyState, so the same threshold and button tests serve
 * both. Init chooses the device and its thresholds, and Poll refreshes the state that the tests
 * look at. Once per update, UpdatePlayerInput polls a pad and turns its held inputs into
 * per-player counters. The trigger functions only compare those counters, so they can be asked
 * repeatedly within an update without using up a press.
 */
#include "platform/InputPad.h"

#include "host/Host.h"
#include "host/VirtualKeys.h"

uint8_t g_DirCounters[PAD_COUNT][4];
uint8_t g_ButtonCounters[PAD_COUNT][7];

namespace {

// The pad's own default keys, by the parity of its device number: the left
// and the right hand of one keyboard. The Game's maps replace them at start.
constexpr uint8_t EVEN_DEVICE_KEYS[11] = {'Y', 'B', 'G', 'J', 'A', 'S', 'D', 'Q', 'W', 'E', host::VK_TAB};
constexpr uint8_t ODD_DEVICE_KEYS[11] = {host::VK_UP, host::VK_DOWN, host::VK_LEFT, host::VK_RIGHT, 'I', 'O',
                                        'P', '8', '9', '0', host::VK_SHIFT};

// Key code 0 marks an empty slot and never counts as held. A negative key state means its top bit
// is set, which is the key being down now.
bool KeyHeld(uint8_t vk) { return vk != 0 && host::Current().AsyncKeyState(vk) < 0; }

}  // namespace

InputPad::InputPad() {
  joyMap_[PAD_UP] = JOY_AXIS_UP;
  joyMap_[PAD_DOWN] = JOY_AXIS_DOWN;
  joyMap_[PAD_LEFT] = JOY_AXIS_LEFT;
  joyMap_[PAD_RIGHT] = JOY_AXIS_RIGHT;
  // Slot 4 gets button 0, and so on up to slot 15 with button 11.
  for (int slot = 4; slot < JOY_MAP_SLOTS; ++slot) joyMap_[slot] = static_cast<int8_t>(slot - 4);
}

void InputPad::Init(int32_t n) {
  state_ = JoyState{};
  host::Host& h = host::Current();
  if (n >= 0 && h.JoystickPresent(n)) {
    isJoystick_ = 1;
    deviceIndex_ = n;
    host::JoystickCaps caps;
    h.JoystickGetCaps(n, caps);
    // The stick counts as pushed beyond the quarter points of its range.
    const uint32_t midX = ((caps.xMin + caps.xMax) / 2) & 0xFFFF;
    const uint32_t midY = ((caps.yMin + caps.yMax) / 2) & 0xFFFF;
    // With a range of 0 to 65535 the middle is 32767, so left lies below 16383 and right above
    // 49151.
    xLeft_ = (caps.xMin + midX) / 2;
    xRight_ = (caps.xMax + midX) / 2;
    yUp_ = (caps.yMin + midY) / 2;
    yDown_ = (caps.yMax + midY) / 2;
  } else {
    isJoystick_ = 0;
    // Negative numbers name keyboards: -1 gives device 0, -2 gives device 1.
    deviceIndex_ = n < 0 ? -(n + 1) : n;
    // Poll writes 0, 1 or 2 for a keyboard axis; with every threshold at 1, the strict comparisons
    // read 0 as up or left, 2 as down or right, and 1 as centred.
    xLeft_ = yUp_ = xRight_ = yDown_ = 1;
  }
  const uint8_t* keys = (deviceIndex_ & 1) ? ODD_DEVICE_KEYS : EVEN_DEVICE_KEYS;
  // Only 11 slots have defaults; slots 11 and 12 keep the keys they had.
  for (int slot = 0; slot < 11; ++slot) keyMap_[slot] = keys[slot];
}

int32_t InputPad::Poll() {
  if (isJoystick_) {
    host::JoystickReading reading;
    // A failed read leaves state_ untouched, so the tests go on answering from the last good
    // reading.
    if (!host::Current().JoystickRead(deviceIndex_, reading)) return 0;
    state_.x = reading.x;
    state_.y = reading.y;
    state_.buttons = reading.buttons;
    return 1;
  }
  state_.x = 1;
  state_.y = 1;
  state_.buttons = 0;
  // In this order, so that Down wins over Up and Right over Left.
  if (KeyHeld(keyMap_[PAD_UP])) state_.y = 0;
  if (KeyHeld(keyMap_[PAD_DOWN])) state_.y = 2;
  if (KeyHeld(keyMap_[PAD_LEFT])) state_.x = 0;
  if (KeyHeld(keyMap_[PAD_RIGHT])) state_.x = 2;
  // Slot 4 sets bit 0, so bits 0 to 6 match the input numbers IsInputDown takes.
  for (int slot = 4; slot <= 11; ++slot) {
    if (KeyHeld(keyMap_[slot])) state_.buttons |= 1u << (slot - 4);
  }
  if (KeyHeld(keyMap_[12])) state_.buttons |= 1u << 8;
  return 1;
}

int32_t InputPad::IsButtonDown(int32_t button) const {
  if (button < 0 || button > 15) return 0;
  return (state_.buttons >> button) & 1u;
}

int32_t InputPad::AxisTest(int32_t direction) const {
  switch (direction) {
    case JOY_AXIS_UP: return IsAxisUp();
    case JOY_AXIS_DOWN: return IsAxisDown();
    case JOY_AXIS_LEFT: return IsAxisLeft();
    case JOY_AXIS_RIGHT: return IsAxisRight();
    default: return 0;
  }
}

int32_t InputPad::MappedTest(int8_t code) const {
  // Codes from 0 up are buttons and -1 to -4 stick directions; anything else ends in AxisTest's
  // default and reads as not held.
  if (code >= 0 && code <= 15) return IsButtonDown(code);
  return AxisTest(code);
}

int32_t InputPad::IsInputDown(int32_t input) const {
  if (input < 0 || input + 4 >= JOY_MAP_SLOTS) return 0;
  if (!isJoystick_) return IsButtonDown(input);
  return MappedTest(joyMap_[input + 4]);
}

int32_t InputPad::IsDirectionDown(int32_t direction) const {
  if (direction < JOY_AXIS_RIGHT || direction > JOY_AXIS_UP) return 0;
  if (!isJoystick_) return AxisTest(direction);
  // JOY_AXIS_LEFT, -3, looks up slot 2. The entry found may be a button, so a direction need not
  // come from the stick.
  return MappedTest(joyMap_[-direction - 1]);
}

int32_t InputPad::IsAxisCodeDown(uint8_t code) const {
  if (code < 252) return 0;
  // As a signed byte 255 becomes -1, the code for up, and 252 becomes -4, right.
  return AxisTest(static_cast<int8_t>(code));
}

void InputPad::SetJoyMap(int32_t slot, int8_t value) {
  if (slot >= 0 && slot < JOY_MAP_SLOTS) joyMap_[slot] = value;
}

int8_t InputPad::GetJoyMap(int32_t slot) const { return slot >= 0 && slot < JOY_MAP_SLOTS ? joyMap_[slot] : 0; }

void InputPad::SetKey(int32_t slot, uint8_t virtualKey) {
  if (slot >= 0 && slot < KEY_MAP_SLOTS) keyMap_[slot] = virtualKey;
}

uint8_t InputPad::GetKey(int32_t slot) const { return slot >= 0 && slot < KEY_MAP_SLOTS ? keyMap_[slot] : 0; }

uint8_t InputPad::GetDeviceNumber() const { return isJoystick_ ? static_cast<uint8_t>(deviceIndex_ + 1) : 0; }

void UpdatePlayerInput(int player) {
  if (player < 0 || player >= PAD_COUNT) return;
  InputPad& pad = g_Pads[player];
  pad.Poll();
  uint8_t* dir = g_DirCounters[player];
  for (int d = 0; d < 4; ++d) {
    if (pad.IsDirectionDown(-1 - d)) {
      // Held: 1, 2, ... 10, then 7, 8, 9, 10 again, so it repeats every 4th frame.
      if (dir[d] >= KEY_REPEAT_DELAY) dir[d] = KEY_REPEAT_DELAY - 4;
      // A counter at 10 has just dropped to 6, so it goes on at 7 and never passes 1 again until
      // release.
      ++dir[d];
    } else {
      dir[d] = 0;
    }
  }
  uint8_t* button = g_ButtonCounters[player];
  for (int b = 0; b < 7; ++b) {
    if (pad.IsInputDown(b)) {
      // The triggers repeat every 10th frame; Select and Start only when the
      // byte wraps.
      if (b < 5 && button[b] >= KEY_REPEAT_DELAY) button[b] = 0;
      // A trigger at 10 restarts from 0 and shows 1 again on the 11th frame.
      ++button[b];
    } else {
      button[b] = 0;
    }
  }
}

namespace {
int DirectionCounterFires(int player, int direction) {
  if (player < 0 || player >= PAD_COUNT || direction < 0 || direction > 3) return 0;
  const uint8_t c = g_DirCounters[player][direction];
  // 1 is the press itself; 10 comes up on frames 10, 14, 18 and so on.
  return c == 1 || c == KEY_REPEAT_DELAY;
}
}  // namespace

int IsUpTriggered(int player) { return DirectionCounterFires(player, 0); }
int IsDownTriggered(int player) { return DirectionCounterFires(player, 1); }
int IsLeftTriggered(int player) { return DirectionCounterFires(player, 2); }
int IsRightTriggered(int player) { return DirectionCounterFires(player, 3); }
int IsDirectionTriggered(int player, int direction) { return DirectionCounterFires(player, direction); }

int IsButtonTriggered(int player, int button) {
  if (player < 0 || player >= PAD_COUNT || button < 0 || button >= 7) return 0;
  return g_ButtonCounters[player][button] == 1;
}
