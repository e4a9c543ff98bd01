// Scene 5, the options: the program-wide switches, the game speed and the
// rules of the default setup, and the way on to the weapon rates and the
// input assignment.
#pragma once

#include <cstdint>
#include <string>

class Game;

constexpr int32_t OPTION_ROWS = 10;
constexpr int32_t OPTION_VISIBLE_ROWS = 7;
constexpr int32_t OPTION_ROW_WEAPON_RATES = 8;
constexpr int32_t OPTION_ROW_KEY_CONFIG = 9;

// Player 1's keys as the options and the weapon rates read them: down wins
// over up and left over right, and both axes count in the same frame.
struct OptionKeys {
  int h = 0;  // -1 left, +1 right
  int v = 0;  // -1 up, +1 down
  bool a = false;
  bool b = false;
  bool select = false;
};
OptionKeys ReadOptionKeys();

// The game speed after one press: right (h > 0) runs slower, left faster.
uint8_t StepGameSpeed(uint8_t speed, int h);
// "100%" for 1, the share of frames that run for 2 to 10 (" 50%" to " 90%").
std::string GameSpeedText(uint8_t speed);
// The value a row shows, empty for the rows that lead elsewhere.
std::string OptionValueText(const Game& g, int32_t row);

// What a frame's keys did: which parts to draw again.
struct OptionsOutcome {
  bool rows = false;
  bool help = false;
};
// Changes the cursor row's value, moves the cursor and decides, with the
// sounds; a decision requests the next scene.
OptionsOutcome RespondToOptions(Game& g, const OptionKeys& keys);

// part -1 everything, 0 the rows, -2 the help line; into the menu canvas.
void DrawOptions(Game& g, int part);
