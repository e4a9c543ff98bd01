// Scene 6, the weapon appearance rates: 140 points shared out over the 14
// weapon kinds of the default setup. The points no kind holds are the pool,
// the share of random weapon draws the rates leave free.
#pragma once

#include <cstdint>
#include <string>

#include "scenes/Options.h"

class Game;

constexpr int32_t WEAPON_RATE_TOTAL = 140;
constexpr int32_t WEAPON_RATE_ROWS = 7;          // two kinds a row
constexpr int32_t WEAPON_RATE_VISIBLE_ROWS = 4;

// The pool as the top window shows it: " 140P(100.00%)".
std::string WeaponPoolText(uint16_t pool);
// A kind's share of the 140 points with two decimals: "  7.14".
std::string WeaponShareText(uint16_t rate);

// Sets the pool from the rates; rates that add up to more than 140 are all
// reset to 10 with an empty pool.
void ResetWeaponPool(Game& g);

// The weapon rates' parts besides REDRAW_ALL: the pool and the kinds shown
// with their points, the help lines of the page, and the two together.
constexpr int WEAPON_RATE_VALUES = 0;
constexpr int WEAPON_RATE_HELP = 1;
constexpr int WEAPON_RATE_VALUES_AND_HELP = 2;
// Moves the cursor or shifts points, flips between choosing a kind and
// changing its points, and empties or fills every kind on Select. The part
// to recompose, or REDRAW_NOTHING.
int RespondToWeaponRate(Game& g, const PadKeys& keys);

// Recomposes a part (or REDRAW_ALL) into the menu canvas.
void DrawWeaponRate(Game& g, int part);
