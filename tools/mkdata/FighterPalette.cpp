/*
 * Gives every palette role its colours: the key, outline and greys directly, each other role as a
 * ramp grown from one middle colour. Palette entries change but no pixels do, so a later SetRamp
 * can still replace a range.
 */
#include "mkdata/FighterPalette.h"

#include <algorithm>

namespace mkdata {

void SetRamp(IndexedImage& image, uint8_t first, Rgb middle) {
  for (int i = 0; i < RAMP; ++i) {
    // Shades 0-3 darken towards half the colour, 4 is the colour, 5-7 lighten
    // towards white. No shade reaches the key colour's red of 255.
    auto shade = [&](uint8_t c) {
      // A channel of 200 gives 100, 125, 150, 175, 200, 213, 227, 241. The clamp lifts a 0 to 1
      // and holds a 255 at 254.
      const int v = i < 4 ? c * (8 + 2 * i) / 16 : c + (255 - c) * (i - 4) / 4;
      return static_cast<uint8_t>(std::clamp(v, 1, 254));
    };
    image.palette[first + i] = Rgb{shade(middle.r), shade(middle.g), shade(middle.b)};
  }
}

void SetFighterPalette(IndexedImage& image, Rgb team, Rgb team2, Rgb skin, Rgb hair) {
  image.palette[PAL_KEY] = Rgb{255, 0, 255};
  image.palette[PAL_OUTLINE] = Rgb{20, 16, 24};
  for (int i = 0; i < 8; ++i) {
    const uint8_t v = static_cast<uint8_t>(40 + i * 28);
    image.palette[PAL_GREY + i] = Rgb{v, v, static_cast<uint8_t>(v + 4 > 255 ? 255 : v + 4)};
  }
  SetRamp(image, PAL_TEAM, team);
  SetRamp(image, PAL_TEAM2, team2);
  SetRamp(image, PAL_SKIN, skin);
  SetRamp(image, PAL_HAIR, hair);
  SetRamp(image, PAL_METAL, Rgb{150, 156, 170});
  SetRamp(image, PAL_WOOD, Rgb{150, 96, 50});
  SetRamp(image, PAL_ACCENT, Rgb{230, 190, 40});
}

}  // namespace mkdata
