// A 5x7 block font for the letters and digits drawn into the system pictures.
#pragma once

#include <cstdint>

#include "mkdata/BmpWriter.h"

namespace mkdata {

// Draws text (capitals, digits and a few signs) with its top-left at (x, y),
// each font pixel `scale` pixels square, letters 6 x scale apart. Characters
// the font lacks leave a blank.
void DrawBlockText(IndexedImage& image, const char* text, int x, int y, uint8_t ink, int scale = 1);
// The same with a one-pixel outline of `edge` around every stroke.
void DrawOutlinedText(IndexedImage& image, const char* text, int x, int y, uint8_t ink, uint8_t edge, int scale = 1);
// Width in pixels of the text as DrawBlockText lays it out.
int BlockTextWidth(const char* text, int scale = 1);

}  // namespace mkdata
