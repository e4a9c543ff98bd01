// The life-window faces of the status panel, drawn into the status parts
// picture: the special character's face at (64, 8) and the skin-coloured strip
// at (0, 8), 16 x 16 each: the normal bust at x 0, the style-4 bust at x 16,
// the face of a fighter that is out at x 48.
#pragma once

#include "mkdata/BmpWriter.h"

namespace mkdata {

// The image's palette must hold the fighter roles (FighterPalette.h); the
// ramps given are for the special character's mask and eyes.
void DrawLifeWindowFaces(IndexedImage& img, uint8_t gold, uint8_t red, uint8_t panel);

}  // namespace mkdata
