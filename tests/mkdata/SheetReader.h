// Reads a glyph sheet of the generated data set back as palette indices.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qvtest {

struct Sheet {
  int width = 0, height = 0;
  std::vector<uint8_t> indices;  // rows top-down
  std::vector<uint8_t> palette;  // blue, green, red, reserved
  uint8_t At(int x, int y) const { return indices[static_cast<size_t>(y) * width + x]; }
  // Palette index of pixel (x, y) of an 8x8 cell, cells numbered row by row.
  uint8_t CellAt(int cell, int x, int y) const {
    const int perRow = width / 8;
    return At(cell % perRow * 8 + x, cell / perRow * 8 + y);
  }
};

// "Graphic\<file>" of the generated data; an empty sheet when it cannot be read.
Sheet ReadSheet(const std::string& file);

}  // namespace qvtest
