// Human players on the headless host's joysticks, input i of a player mapped
// to its button i, for scenes that read every human's pad.
#pragma once

#include <cstdint>

#include "host/HeadlessHost.h"
#include "platform/InputPad.h"

namespace qvtest {

// Joystick buttons of a player's inputs.
constexpr uint32_t PAD_UP = 1u << 0, PAD_DOWN = 1u << 1, PAD_LEFT = 1u << 2, PAD_RIGHT = 1u << 3;
constexpr uint32_t PAD_A = 1u << 4, PAD_B = 1u << 5, PAD_C = 1u << 6, PAD_SELECT = 1u << 9, PAD_START = 1u << 10;

// Players 0 to humans - 1 (at most 4) on joysticks 0 to humans - 1.
inline void PlugPlayers(host::HeadlessHost& host, int humans) {
  for (int p = 0; p < humans && p < 4; ++p) {
    host.PlugJoystick(p);
    g_Pads[p].Init(p);
    for (int i = 0; i < 11; ++i) g_Pads[p].SetJoyMap(i, static_cast<int8_t>(i));
  }
}

// One frame of the scene `update` with player p's buttons held, let go after it.
template <typename Update>
void PadFrame(host::HeadlessHost& host, Update update, int p, uint32_t buttons) {
  host::JoystickReading r;
  r.buttons = buttons;
  host.SetJoystickReading(p, r);
  update();
  r.buttons = 0;
  host.SetJoystickReading(p, r);
}

}  // namespace qvtest
