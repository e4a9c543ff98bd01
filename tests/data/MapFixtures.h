// Small map files of every version, built byte by byte as the old editors
// wrote them.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

namespace qvtest {

struct RawCell {
  uint8_t kind = 0, height = 0, slope = 0;
  int16_t pushX = 0, pushY = 0;
  uint8_t sink = 0, flags = 2, skid = 50, grip = 100;
  uint16_t trap = 0;
};

inline void Put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}

// A map file of the version (0: no header) with width x height cells made by
// `cell` (column, row), and for version 2 the given number of zero traps.
template <typename CellOf>
std::vector<uint8_t> MapFile(int version, int width, int height, CellOf cell, int traps = 0, int8_t base = 0,
                             const char* tag = "QV_MAPDATA") {
  std::vector<uint8_t> b;
  if (version > 0) {
    b.insert(b.end(), tag, tag + std::strlen(tag));
    b.resize(11, 0);
    Put16(b, static_cast<uint32_t>(version));
    b.push_back(static_cast<uint8_t>(base));
  }
  b.push_back(static_cast<uint8_t>(width));
  b.push_back(static_cast<uint8_t>(height));
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c) {
      const RawCell k = cell(c, r);
      b.push_back(k.kind);
      b.push_back(k.height);
      b.push_back(k.slope);
      if (version >= 1) {
        Put16(b, static_cast<uint16_t>(k.pushX));
        Put16(b, static_cast<uint16_t>(k.pushY));
        b.push_back(k.sink);
        b.push_back(k.flags);
        b.push_back(k.skid);
        b.push_back(k.grip);
      }
      if (version >= 2) Put16(b, k.trap);
    }
  if (version >= 2) {
    Put16(b, static_cast<uint32_t>(traps));
    b.resize(b.size() + 49 * static_cast<size_t>(traps), 0);
  }
  return b;
}

inline std::vector<uint8_t> FlatMapFile(int version, int width, int height, uint8_t kind = 0) {
  return MapFile(version, width, height, [&](int, int) {
    RawCell k;
    k.kind = kind;
    return k;
  });
}

}  // namespace qvtest
