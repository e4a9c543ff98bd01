// The palette layout every character picture shares (fighter sheets, heads,
// faces, body pictures), so that the team palettes and the skin sets recolour
// the same indices in all of them:
//   0        colour key (magenta, used nowhere else)
//   1 - 7    fixed: outline, greys, white, eyes, mouth
//   8 - 11   skin, dark to light          } overwritten by the skin sets
//   12 - 15  hair, dark to light          }
//   16 - 23  team main colour, dark to light   } different in every
//   24 - 31  team second colour, dark to light } team palette file
//   32 - 247 a fixed 6 x 6 x 6 colour cube
//   248 - 255 fixed greys
#pragma once

#include <array>
#include <cstdint>

#include "mkdata/BmpWriter.h"

namespace mkdata {

constexpr uint8_t kColorKey = 0;
constexpr uint8_t kOutline = 1;
constexpr uint8_t kDarkGrey = 2;
constexpr uint8_t kGrey = 3;
constexpr uint8_t kLightGrey = 4;
constexpr uint8_t kWhite = 5;
constexpr uint8_t kEye = 6;
constexpr uint8_t kMouth = 7;
constexpr uint8_t kSkinFirst = 8;  // 4 shades
constexpr uint8_t kHairFirst = 12;  // 4 shades
constexpr uint8_t kTeamMainFirst = 16;  // 8 shades
constexpr uint8_t kTeamSecondFirst = 24;  // 8 shades
constexpr uint8_t kCubeFirst = 32;
constexpr int kSkinShades = 4;
constexpr int kHairShades = 4;
constexpr int kTeamShades = 8;
constexpr int kTeamPaletteCount = 8;  // files 01 to 08
constexpr Rgb kKeyColour{255, 0, 255};

// Index of a cube colour, each level 0 to 5.
constexpr uint8_t CubeIndex(int r, int g, int b) { return static_cast<uint8_t>(kCubeFirst + (r * 6 + g) * 6 + b); }

// A skin colour set: four skin shades and four hair shades.
struct SkinSetColours {
  int32_t id;
  Rgb skin[kSkinShades];
  Rgb hair[kHairShades];
};

// The sets of "Graphic\SkinColor.txt" in file order; id 0 comes first, the
// ids have gaps so that readers must look them up rather than count.
inline constexpr std::array<SkinSetColours, 8> kSkinSets = {{
    {0, {{168, 104, 72}, {232, 164, 120}, {248, 196, 152}, {255, 224, 196}}, {{24, 20, 20}, {56, 44, 40}, {96, 80, 72}, {144, 128, 120}}},
    {1, {{136, 80, 48}, {200, 136, 88}, {224, 168, 120}, {240, 200, 160}}, {{72, 40, 16}, {120, 72, 32}, {168, 112, 56}, {208, 160, 96}}},
    {2, {{72, 40, 24}, {120, 72, 48}, {160, 104, 72}, {200, 144, 112}}, {{16, 16, 16}, {40, 40, 40}, {72, 72, 72}, {112, 112, 112}}},
    {3, {{184, 128, 112}, {240, 192, 176}, {252, 216, 200}, {255, 236, 228}}, {{160, 120, 24}, {216, 176, 48}, {240, 216, 96}, {255, 244, 168}}},
    {4, {{168, 104, 72}, {232, 164, 120}, {248, 196, 152}, {255, 224, 196}}, {{120, 24, 16}, {184, 48, 24}, {224, 96, 56}, {248, 152, 112}}},
    {6, {{136, 80, 48}, {200, 136, 88}, {224, 168, 120}, {240, 200, 160}}, {{136, 136, 144}, {184, 184, 192}, {216, 216, 224}, {248, 248, 248}}},
    {9, {{64, 112, 56}, {104, 168, 88}, {144, 200, 120}, {192, 232, 168}}, {{96, 16, 112}, {144, 40, 168}, {192, 88, 216}, {232, 152, 248}}},
    {12, {{184, 128, 112}, {240, 192, 176}, {252, 216, 200}, {255, 236, 228}}, {{16, 40, 120}, {32, 72, 184}, {72, 120, 232}, {144, 176, 255}}},
}};

// The palette of team palette file `team` (0 for file 01), with skin set 0.
std::array<Rgb, 256> TeamPalette(int team);

}  // namespace mkdata
