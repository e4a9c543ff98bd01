// What both hosts share about joysticks: device numbers kept stable while pads
// come and go, and the reading of a pad in the multimedia joystick's terms.
#pragma once

#include <array>
#include <cstdint>

#include "host/Host.h"

namespace host {

// Device numbers a pad can be attached to, as many as the multimedia joystick
// offers.
constexpr int JOYSTICK_SLOTS = 16;

// Device n is the n-th pad connected. A pad that goes keeps its number empty,
// so the other players' pads keep theirs; the next pad to come takes the
// lowest empty number. Pads are known by the host's instance id.
class JoystickSlots {
 public:
  JoystickSlots() { ids_.fill(FREE); }
  // The device number of the pad, given a free one if it is new; -1 when all
  // numbers are taken.
  int Attach(int32_t instanceId);
  // The number the pad had, now empty; -1 for a pad not attached.
  int Detach(int32_t instanceId);
  int SlotOf(int32_t instanceId) const;
  bool InUse(int slot) const { return slot >= 0 && slot < JOYSTICK_SLOTS && ids_[slot] != FREE; }
  int32_t InstanceAt(int slot) const { return InUse(slot) ? ids_[slot] : FREE; }

 private:
  static constexpr int32_t FREE = -1;
  std::array<int32_t, JOYSTICK_SLOTS> ids_;
};

// One pad's controls as the host reads them.
struct PadControls {
  int16_t stickX = 0, stickY = 0;  // -32768 to 32767, centre 0
  bool dpadUp = false, dpadDown = false, dpadLeft = false, dpadRight = false;
  uint32_t buttons = 0;  // bit n = button n, only the first 16 are kept
};

// Axes map to 0..65535 with the stick's extremes as the caps; a pushed d-pad
// (or hat) puts its axis at the cap.
JoystickReading MakeJoystickReading(const PadControls& controls);
uint32_t AxisToJoystickRange(int16_t value);

// A present pad's capabilities: the full axis range and its button count.
JoystickCaps MakeJoystickCaps(int buttons, const char* name);

}  // namespace host
