/*
 * Numbers the connected pads and converts their controls to joystick readings. Attach looks for
 * the id before taking an empty slot, so repeated announcements never use up a second one.
 */
#include "host/JoystickInput.h"

#include <algorithm>

namespace host {

int JoystickSlots::SlotOf(int32_t instanceId) const {
  // FREE marks empty slots, so searching for it would report an empty slot as a pad.
  if (instanceId == FREE) return -1;
  for (int i = 0; i < JOYSTICK_SLOTS; ++i) {
    if (ids_[i] == instanceId) return i;
  }
  return -1;
}

int JoystickSlots::Attach(int32_t instanceId) {
  if (instanceId == FREE) return -1;
  int slot = SlotOf(instanceId);
  if (slot >= 0) return slot;  // the same pad announced twice
  for (int i = 0; i < JOYSTICK_SLOTS; ++i) {
    if (ids_[i] == FREE) {
      ids_[i] = instanceId;
      return i;
    }
  }
  return -1;
}

int JoystickSlots::Detach(int32_t instanceId) {
  int slot = SlotOf(instanceId);
  if (slot >= 0) ids_[slot] = FREE;
  return slot;
}

// Widening before the shift avoids overflow: -32768 gives 0, 0 gives 32768 and 32767 gives 65535.
uint32_t AxisToJoystickRange(int16_t value) { return static_cast<uint32_t>(static_cast<int32_t>(value) + 32768); }

JoystickReading MakeJoystickReading(const PadControls& c) {
  JoystickReading r;
  r.x = AxisToJoystickRange(c.stickX);
  r.y = AxisToJoystickRange(c.stickY);
  // Opposite directions pressed together cancel out, leaving the stick's value.
  if (c.dpadLeft != c.dpadRight) r.x = c.dpadLeft ? 0 : 65535;
  if (c.dpadUp != c.dpadDown) r.y = c.dpadUp ? 0 : 65535;
  r.buttons = c.buttons & 0xFFFFu;
  return r;
}

JoystickCaps MakeJoystickCaps(int buttons, const char* name) {
  JoystickCaps caps;
  caps.xMin = caps.yMin = 0;
  caps.xMax = caps.yMax = 65535;
  caps.buttons = std::clamp(buttons, 0, 16);
  caps.name = name ? name : "";
  return caps;
}

}  // namespace host
