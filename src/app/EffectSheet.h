// A sheet of the battle's short-lived pictures, for looking at their art: every
// effect kind at several frames, the word banners, damage numbers, the 22
// floor items and the joint gauge, each drawn through the game's own code.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Game;

struct EffectSheetImage {
  int32_t width = 0, height = 0;
  std::vector<uint16_t> pixels;  // RGB565, rows top-down
};

// Loads the system pictures from the current directory (the screen must be
// initialised) and draws the sheet. 0 with the reason in `error` on failure.
int DrawEffectSheet(Game& g, EffectSheetImage& out, std::string& error);
