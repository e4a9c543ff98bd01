// Scene 7, the input assignment: each player chooses the device of their pad
// and presses, one after the other, the key or joystick input of each of the
// 11 inputs. Pads and the Game's maps change at once; "QV.ini" keeps them.
#pragma once

#include <cstdint>

class Game;
class InputPad;

constexpr int KEY_LATCH_COUNT = 256;
// Per virtual-key code, while keys are captured: 0 idle, 1 seen pressed,
// 2 held when the capture began and to be released first.
extern uint8_t g_KeyLatch[KEY_LATCH_COUNT];

enum KeyConfigState : uint8_t {
  KEY_CONFIG_CHOOSE_PLAYER = 0,
  KEY_CONFIG_CHOOSE_DEVICE = 1,
  KEY_CONFIG_CAPTURE = 2,
};

constexpr int32_t KEY_CONFIG_COLUMNS = 4;  // players shown side by side

// The device choice after a left (h < 0) or right press: a negative choice
// is a keyboard, joystick n is n. From a keyboard either way leads to
// joystick 0 when it is there; past the joysticks that are there, back to
// the player's own keyboard.
int32_t StepDeviceChoice(int32_t choice, int h, int32_t player);

// One frame of the keyboard capture over the key latches: the key released
// this frame that was pressed after the capture began, or 0. The scan stops
// at the first such key.
uint8_t ScanCapturedKey(uint8_t (&latches)[KEY_LATCH_COUNT]);

// The first joystick input held, stick directions first (right, left, down,
// up, as map codes -4 to -1) then buttons 0 to 15; false when none is.
bool FirstHeldJoystickInput(const InputPad& pad, int8_t& code);

// A capture latch one frame further; it stays at its top instead of
// wrapping, so that an input held for ever is not taken again.
uint8_t CountLatchUp(uint8_t latch);

// The input assignment's one part besides REDRAW_ALL: the help line of the
// step.
constexpr int KEY_CONFIG_HELP = 0;
// Recomposes a part (or REDRAW_ALL) into the menu canvas.
void DrawKeyConfig(Game& g, int part);
