// Contact sheets of the graphic sets, for looking at the art and checking the
// boxes: every frame of one set drawn through the game's own frame drawing,
// numbered, in both facings, with its body box, attack box, anchor and
// held-weapon anchor marked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int CONTACT_SHEET_SETS = 9;  // 0 common, 1-5 styles 0-4, 6 and 7 the special sets, 8 the weapons

struct ContactSheetImage {
  int32_t width = 0, height = 0;
  std::vector<uint16_t> pixels;  // RGB565, rows top-down, `width` pixels a row
  // The layout: frame n's cell is column n % columns, row n / columns below
  // the header band, both facings side by side in it.
  int32_t frames = 0, columns = 0, cellWidth = 0, cellHeight = 0, header = 0;
};

// Loads the system pictures and the game data from the current directory
// (the screen must be initialised), then draws set `set`. 0 with the reason in
// `error` when the set number is bad or the data does not load.
int DrawContactSheet(int32_t set, ContactSheetImage& out, std::string& error);
