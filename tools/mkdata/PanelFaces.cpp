#include "mkdata/PanelFaces.h"

#include <cmath>

#include "mkdata/FighterPalette.h"

namespace mkdata {

namespace {

constexpr int STRIP_Y = 8;
constexpr int CELL = 16;

void Ellipse(IndexedImage& img, int x0, int y0, double cx, double cy, double rx, double ry, uint8_t ink) {
  for (int y = 0; y < CELL; ++y)
    for (int x = 0; x < CELL; ++x) {
      const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
      if (dx * dx + dy * dy <= 1.0) img.Set(x0 + x, y0 + y, ink);
    }
}

// The backdrop, the shoulders in a shirt and the neck; the head icon is drawn
// over the top rows in battle.
void Bust(IndexedImage& img, int x0, uint8_t backdrop, uint8_t shirt, uint8_t trim) {
  const int y0 = STRIP_Y;
  for (int y = 0; y < CELL; ++y) img.FillRect(x0, y0 + y, CELL, 1, static_cast<uint8_t>(backdrop + (y < 8 ? 1 : 2)));
  Ellipse(img, x0, y0, 8.0, 17.0, 8.5, 5.5, PAL_OUTLINE);
  Ellipse(img, x0, y0, 8.0, 17.2, 7.5, 4.6, static_cast<uint8_t>(shirt + 4));
  img.FillRect(x0 + 2, y0 + 13, 12, 1, static_cast<uint8_t>(shirt + 6));
  img.FillRect(x0 + 6, y0 + 9, 4, 4, PAL_OUTLINE);
  img.FillRect(x0 + 7, y0 + 9, 2, 4, PAL_SKIN + 3);
  img.FillRect(x0 + 6, y0 + 12, 4, 1, trim);
  // Hair behind the head icon, so that the head does not float.
  img.FillRect(x0 + 3, y0 + 1, 10, 2, PAL_HAIR + 2);
  img.FillRect(x0 + 2, y0 + 2, 1, 6, PAL_HAIR + 1);
  img.FillRect(x0 + 13, y0 + 2, 1, 6, PAL_HAIR + 1);
}

// Knocked out: the whole face drawn here, tilted, eyes crossed out, greyed
// backdrop.
void OutFace(IndexedImage& img, int x0) {
  const int y0 = STRIP_Y;
  for (int y = 0; y < CELL; ++y) img.FillRect(x0, y0 + y, CELL, 1, static_cast<uint8_t>(PAL_GREY + 1 + y / 6));
  Ellipse(img, x0, y0, 8.5, 9.0, 6.5, 6.2, PAL_OUTLINE);
  Ellipse(img, x0, y0, 8.5, 9.0, 5.6, 5.3, PAL_SKIN + 2);
  Ellipse(img, x0, y0, 7.5, 4.6, 6.0, 3.2, PAL_HAIR + 1);
  for (int i = 0; i < 3; ++i) {
    img.Set(x0 + 4 + i, y0 + 8 + i, PAL_OUTLINE);
    img.Set(x0 + 6 - i, y0 + 8 + i, PAL_OUTLINE);
    img.Set(x0 + 10 + i, y0 + 8 + i, PAL_OUTLINE);
    img.Set(x0 + 12 - i, y0 + 8 + i, PAL_OUTLINE);
  }
  img.FillRect(x0 + 7, y0 + 13, 4, 1, PAL_OUTLINE);
  img.Set(x0 + 11, y0 + 12, PAL_OUTLINE);
}

// The special character: a gold mask with red eyes, no skin colours.
void SpecialFace(IndexedImage& img, int x0, uint8_t gold, uint8_t red, uint8_t panel) {
  const int y0 = STRIP_Y;
  for (int y = 0; y < CELL; ++y) img.FillRect(x0, y0 + y, CELL, 1, static_cast<uint8_t>(red + (y < 8 ? 1 : 0)));
  Ellipse(img, x0, y0, 8.0, 8.5, 7.2, 7.6, PAL_OUTLINE);
  Ellipse(img, x0, y0, 8.0, 8.5, 6.2, 6.6, static_cast<uint8_t>(gold + 4));
  Ellipse(img, x0, y0, 6.8, 6.0, 3.0, 2.6, static_cast<uint8_t>(gold + 6));
  img.FillRect(x0 + 3, y0 + 7, 4, 2, PAL_OUTLINE);
  img.FillRect(x0 + 9, y0 + 7, 4, 2, PAL_OUTLINE);
  img.FillRect(x0 + 4, y0 + 7, 2, 1, static_cast<uint8_t>(red + 7));
  img.FillRect(x0 + 10, y0 + 7, 2, 1, static_cast<uint8_t>(red + 7));
  img.FillRect(x0 + 6, y0 + 12, 4, 1, PAL_OUTLINE);
  img.FillRect(x0 + 7, y0 + 1, 2, 3, static_cast<uint8_t>(panel + 6));
}

}  // namespace

void DrawLifeWindowFaces(IndexedImage& img, uint8_t gold, uint8_t red, uint8_t panel) {
  Bust(img, 0, panel, PAL_GREY, PAL_GREY + 6);
  Bust(img, CELL, PAL_ACCENT, PAL_METAL, gold + 6);
  // x 32 is not shown: a plain backdrop keeps the strip tidy.
  for (int y = 0; y < CELL; ++y) img.FillRect(2 * CELL, STRIP_Y + y, CELL, 1, static_cast<uint8_t>(panel + 1));
  OutFace(img, 3 * CELL);
  SpecialFace(img, 4 * CELL, gold, red, panel);
}

}  // namespace mkdata
