// Scene 5, the options: the program-wide switches, the game speed and the
// rules of the default setup, and the way on to the weapon rates and the
// input assignment.
#pragma once

#include <cstdint>
#include <string>

#include "modes/SceneKit.h"

class Game;

constexpr int32_t OPTION_ROWS = 10;
constexpr int32_t OPTION_VISIBLE_ROWS = 7;
constexpr int32_t OPTION_ROW_WEAPON_RATES = 8;
constexpr int32_t OPTION_ROW_KEY_CONFIG = 9;

// The game speed after one press: right (h > 0) runs slower, left faster.
uint8_t StepGameSpeed(uint8_t speed, int h);
// "100%" for 1, the share of frames that run for 2 to 10 (" 50%" to " 90%").
std::string GameSpeedText(uint8_t speed);
// The value a row shows, empty for the rows that lead elsewhere.
std::string OptionValueText(const Game& g, int32_t row);

// The options' parts besides REDRAW_ALL: the rows shown with their values,
// and those rows with the help line of the cursor's row (a move of the
// cursor changes both).
constexpr int OPTIONS_ROWS = 0;
constexpr int OPTIONS_ROWS_AND_HELP = 1;
// Changes the cursor row's value, moves the cursor and decides, with the
// sounds; a decision requests the next scene. The part to recompose, or
// REDRAW_NOTHING.
int RespondToOptions(Game& g, const PadKeys& keys);

// Recomposes a part (or REDRAW_ALL) into the menu canvas.
void DrawOptions(Game& g, int part);
