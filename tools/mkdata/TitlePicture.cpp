// The title picture "stage\name.wav" (an 8-bit BMP despite its name): a dusk
// sky over a street seen in depth, and the game's name in large block letters.
#include <cmath>

#include "mkdata/BmpWriter.h"
#include "mkdata/Generators.h"
#include "mkdata/PixelFont.h"

namespace mkdata {

namespace {

// Text with cells of `cell` pixels: a shadow, then the face.
void DrawShadowedText(IndexedImage& img, const char* text, int x, int y, int cell, uint8_t face, uint8_t shadow) {
  const int off = cell / 3 + 1;
  DrawBlockText(img, text, x + off, y + off, shadow, cell);
  DrawBlockText(img, text, x, y, face, cell);
}

}  // namespace

void WriteTitlePicture(DataWriter& out) {
  IndexedImage img(320, 240);
  // 16..79: the sky from deep blue to orange; 80..95: the street; 100..: letters.
  for (int i = 0; i < 64; ++i) {
    double t = i / 63.0;
    img.palette[16 + i] = {static_cast<uint8_t>(20 + 215 * t), static_cast<uint8_t>(24 + 110 * t * t),
                           static_cast<uint8_t>(90 - 40 * t)};
  }
  for (int i = 0; i < 16; ++i)
    img.palette[80 + i] = {static_cast<uint8_t>(40 + 6 * i), static_cast<uint8_t>(36 + 5 * i),
                           static_cast<uint8_t>(48 + 5 * i)};
  img.palette[100] = {255, 236, 120};  // letters
  img.palette[101] = {120, 30, 20};    // their shadow
  img.palette[102] = {250, 250, 250};  // subtitle
  img.palette[103] = {20, 16, 28};     // skyline

  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 320; ++x) img.Set(x, y, static_cast<uint8_t>(16 + y * 63 / 149));
  // A skyline of blocks against the sky.
  uint32_t seed = 12345;
  for (int x = 0; x < 320;) {
    seed = seed * 1103515245u + 12345u;
    int w = 12 + static_cast<int>((seed >> 16) % 28);
    int h = 20 + static_cast<int>((seed >> 8) % 50);
    img.FillRect(x, 150 - h, w - 2, h, 103);
    x += w;
  }
  // The street in depth: bands getting lighter towards the viewer, with lines
  // that meet at a vanishing point above the middle.
  for (int y = 150; y < 240; ++y)
    for (int x = 0; x < 320; ++x) img.Set(x, y, static_cast<uint8_t>(80 + (y - 150) * 15 / 89));
  for (int k = -8; k <= 8; ++k)
    for (int y = 150; y < 240; ++y) {
      int x = 160 + k * (y - 130) * 2;
      img.Set(x, y, 95);
    }

  DrawShadowedText(img, "QV", 160 - 11 * 8 / 2, 48, 8, 100, 101);
  DrawShadowedText(img, "PRESS BUTTON", 160 - (12 * 6 - 1) * 2 / 2, 200, 2, 102, 103);
  out.Write("stage\\name.wav", EncodeBmp8(img));
}

}  // namespace mkdata
