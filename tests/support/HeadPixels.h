// Whether a head is drawn where it belongs on a shot: the pixels of a box
// counted by the skin and hair colours of one skin colour set, as the
// generated "Graphic\SkinColor.txt" gives them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/HeadlessProgram.h"

namespace qvtest {

struct Colour {
  int r = 0, g = 0, b = 0;
};

// The colours a set gives the skin (palette 32 to 39) and the hair (40 to 47).
struct SkinLook {
  std::vector<Colour> skin, hair;
};

inline SkinLook ReadSkinLook(const std::filesystem::path& data, int32_t id) {
  SkinLook look;
  std::ifstream in(data / "Graphic" / "SkinColor.txt");
  bool inside = false;
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("#START", 0) == 0) inside = true;
    if (line.rfind("#END", 0) == 0) break;
    if (!inside || line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int32_t setId = -1, count = 0;
    fields >> setId >> count;
    if (setId != id) continue;
    for (int i = 0; i < count; ++i) {
      int index = 0;
      Colour c;
      fields >> index >> c.r >> c.g >> c.b;
      if (index >= 32 && index < 40) look.skin.push_back(c);
      if (index >= 40 && index < 48) look.hair.push_back(c);
    }
  }
  return look;
}

// A shot's pixel as its three channels.
inline Colour ColourAt(const Shot& shot, int x, int y) {
  const uint32_t c = shot.At(static_cast<uint32_t>(x), static_cast<uint32_t>(y));
  return {static_cast<int>(c >> 16), static_cast<int>((c >> 8) & 0xFF), static_cast<int>(c & 0xFF)};
}

// The screen keeps 5 or 6 bits a channel, so a colour is met within a step.
inline bool Near(Colour a, Colour b) {
  return std::abs(a.r - b.r) <= 8 && std::abs(a.g - b.g) <= 8 && std::abs(a.b - b.b) <= 8;
}

inline bool AnyNear(Colour c, const std::vector<Colour>& of) {
  for (const Colour& o : of)
    if (Near(c, o)) return true;
  return false;
}

struct HeadCount {
  int skin = 0, hair = 0;
};

// The pixels of the box (x, y, width, height) in the set's skin and hair.
inline HeadCount CountHead(const Shot& shot, int x, int y, int w, int h, const SkinLook& look) {
  HeadCount n;
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px) {
      if (px < 0 || py < 0 || px >= static_cast<int>(shot.w) || py >= static_cast<int>(shot.h)) continue;
      const Colour c = ColourAt(shot, px, py);
      if (AnyNear(c, look.hair)) ++n.hair;
      else if (AnyNear(c, look.skin)) ++n.skin;
    }
  return n;
}

}  // namespace qvtest
