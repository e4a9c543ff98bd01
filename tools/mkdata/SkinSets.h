// The colours the team palettes and the skin colour sets give the character
// pictures, over the index roles of FighterPalette.h.
#pragma once

#include <array>
#include <cstdint>

#include "mkdata/BmpWriter.h"
#include "mkdata/FighterPalette.h"

namespace mkdata {

constexpr int TEAM_PALETTE_COUNT = 8;  // "Graphic\01pPalette.bin" to "08"
constexpr Rgb KEY_COLOUR{255, 0, 255};

// A skin colour set: the middle colours of the skin and hair ramps.
struct SkinSetColours {
  int32_t id;
  Rgb skin;
  Rgb hair;
};

// The sets of "Graphic\SkinColor.txt" in file order; id 0 comes first and
// is the look of every picture's own palette. The ids have gaps, so readers
// must look them up rather than count.
inline constexpr std::array<SkinSetColours, 8> SKIN_SETS = {{
    {0, {236, 188, 150}, {60, 40, 30}},
    {1, {200, 140, 96}, {120, 72, 32}},
    {2, {128, 80, 52}, {36, 32, 32}},
    {3, {248, 212, 190}, {224, 184, 64}},
    {4, {236, 188, 150}, {184, 56, 32}},
    {6, {200, 140, 96}, {200, 200, 210}},
    {9, {120, 176, 100}, {150, 50, 180}},
    {12, {248, 212, 190}, {48, 84, 200}},
}};

// Main and second colour of each team palette.
inline constexpr Rgb TEAM_COLOURS[TEAM_PALETTE_COUNT][2] = {
    {{200, 60, 50}, {50, 50, 70}},     // 01 red over dark grey
    {{50, 80, 200}, {220, 220, 220}},  // 02 blue over white
    {{50, 160, 60}, {90, 60, 30}},     // 03 green over brown
    {{220, 190, 40}, {30, 30, 110}},   // 04 yellow over navy
    {{130, 50, 180}, {220, 130, 190}}, // 05 purple over pink
    {{230, 120, 30}, {30, 30, 30}},    // 06 orange over black
    {{40, 180, 200}, {200, 50, 90}},   // 07 cyan over crimson
    {{70, 70, 80}, {200, 170, 50}},    // 08 black over gold
};

// The 256 colours of team palette `team` (0 for file 01), with skin set 0.
std::array<Rgb, 256> TeamPalette(int team);

}  // namespace mkdata
