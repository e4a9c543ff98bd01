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

struct WeaponRateOutcome {
  bool values = false;
  bool help = false;
};
// Moves the cursor or shifts points, flips between choosing a kind and
// changing its points, and empties or fills every kind on Select.
WeaponRateOutcome RespondToWeaponRate(Game& g, const OptionKeys& keys);

// part -1 everything, 0 the values, 1 the help lines; into the menu canvas.
void DrawWeaponRate(Game& g, int part);
