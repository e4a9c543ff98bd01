// The palette index roles of the fighter, actor and head pictures. Team
// palette files recolour the team ranges, skin sets the skin and hair ranges;
// index 0 is the transparent colour everywhere and no other entry may match it.
#pragma once

#include <cstdint>

#include "mkdata/BmpWriter.h"

namespace mkdata {

constexpr uint8_t PAL_KEY = 0;       // (255, 0, 255), never used for anything else
constexpr uint8_t PAL_OUTLINE = 1;
constexpr uint8_t PAL_GREY = 2;      // 2-9: greys, dark to light
constexpr uint8_t PAL_TEAM = 16;     // 16-23: the team colour (shirt), dark to light
constexpr uint8_t PAL_TEAM2 = 24;    // 24-31: the team's second colour (trousers)
constexpr uint8_t PAL_SKIN = 32;     // 32-39: skin
constexpr uint8_t PAL_HAIR = 40;     // 40-47: hair
constexpr uint8_t PAL_METAL = 48;    // 48-55: shoes, belts, blades
constexpr uint8_t PAL_WOOD = 56;     // 56-63: wood and leather
constexpr uint8_t PAL_ACCENT = 64;   // 64-71: a free accent ramp (weapons, effects)
constexpr int RAMP = 8;

// Fills a ramp of eight shades from dark to light around a middle colour.
void SetRamp(IndexedImage& image, uint8_t first, Rgb middle);
// The key colour, the outline, the greys and default ramps for every role.
void SetFighterPalette(IndexedImage& image, Rgb team, Rgb team2, Rgb skin, Rgb hair);

}  // namespace mkdata
