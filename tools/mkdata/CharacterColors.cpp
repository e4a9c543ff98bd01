#include "mkdata/CharacterColors.h"

namespace mkdata {

namespace {

// Main and second colour of each team palette at full brightness.
constexpr Rgb kTeamColours[kTeamPaletteCount][2] = {
    {{216, 32, 32}, {248, 232, 64}},    // 01 red and yellow
    {{32, 72, 216}, {240, 240, 240}},   // 02 blue and white
    {{32, 160, 48}, {56, 40, 24}},      // 03 green and brown
    {{232, 200, 24}, {24, 24, 120}},    // 04 yellow and navy
    {{128, 40, 184}, {232, 136, 200}},  // 05 purple and pink
    {{240, 128, 16}, {32, 32, 32}},     // 06 orange and black
    {{24, 184, 200}, {216, 48, 96}},    // 07 cyan and crimson
    {{64, 64, 72}, {200, 176, 48}},     // 08 black and gold
};

// Shade k of kTeamShades, from a third of the colour up to a little past it.
Rgb TeamShade(const Rgb& c, int k) {
  const int num = 3 + k * 9 / (kTeamShades - 1);  // 3/10 .. 12/10
  auto channel = [&](uint8_t v) {
    const int s = v * num / 10;
    return static_cast<uint8_t>(s > 255 ? 255 : s);
  };
  return Rgb{channel(c.r), channel(c.g), channel(c.b)};
}

}  // namespace

std::array<Rgb, 256> TeamPalette(int team) {
  std::array<Rgb, 256> p{};
  p[kColorKey] = kKeyColour;
  p[kOutline] = {16, 16, 24};
  p[kDarkGrey] = {72, 72, 80};
  p[kGrey] = {136, 136, 144};
  p[kLightGrey] = {192, 192, 200};
  p[kWhite] = {248, 248, 248};
  p[kEye] = {32, 40, 96};
  p[kMouth] = {176, 48, 56};
  const SkinSetColours& skin = kSkinSets[0];
  for (int i = 0; i < kSkinShades; ++i) p[kSkinFirst + i] = skin.skin[i];
  for (int i = 0; i < kHairShades; ++i) p[kHairFirst + i] = skin.hair[i];
  const auto& colours = kTeamColours[team % kTeamPaletteCount];
  for (int k = 0; k < kTeamShades; ++k) {
    p[kTeamMainFirst + k] = TeamShade(colours[0], k);
    p[kTeamSecondFirst + k] = TeamShade(colours[1], k);
  }
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b)
        p[CubeIndex(r, g, b)] = Rgb{static_cast<uint8_t>(r * 51), static_cast<uint8_t>(g * 51), static_cast<uint8_t>(b * 51)};
  // The cube's magenta corner would look like the colour key once reduced to 16 bits.
  p[CubeIndex(5, 0, 5)] = Rgb{232, 0, 232};
  for (int i = 0; i < 8; ++i) {
    const uint8_t v = static_cast<uint8_t>(28 + i * 32);
    p[248 + i] = Rgb{v, v, v};
  }
  return p;
}

}  // namespace mkdata
