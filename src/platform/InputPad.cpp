// Input pads. The keyboard and joystick devices come with the input Part;
// until then player 1's A, B and C are read straight from the keyboard so that
// the scenes can be walked through.
#include "platform/InputPad.h"

#include "host/Host.h"


namespace {
uint8_t g_ButtonHeld[PAD_COUNT][7];
constexpr int kStandInKeys[7] = {'A', 'S', 'D', 'Z', 'X', 'Q', 'W'};
}  // namespace

void InputPad::Init(int32_t device) {
  isJoystick_ = 0;
  deviceIndex_ = device < 0 ? -device - 1 : 0;
}

void UpdatePlayerInput(int player) {
  if (player != 0) return;
  for (int b = 0; b < 7; ++b) {
    bool held = (host::Current().AsyncKeyState(kStandInKeys[b]) & 0x8000) != 0;
    g_ButtonHeld[0][b] = held ? static_cast<uint8_t>(g_ButtonHeld[0][b] < 255 ? g_ButtonHeld[0][b] + 1 : 255) : 0;
  }
}

int IsButtonTriggered(int player, int button) {
  if (player < 0 || player >= PAD_COUNT || button < 0 || button >= 7) return 0;
  return g_ButtonHeld[player][button] == 1;
}

int IsDirectionTriggered(int, int) { return 0; }
