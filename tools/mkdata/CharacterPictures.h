// Sizes of the character pictures the roster and the cheer girls refer to.
#pragma once

namespace mkdata {

constexpr int kHeadSheetWidth = 240;  // 30 cells of 8 x 8 per head row
constexpr int kHeadCount = 8;         // rows of "Graphic\Head.bmp"
constexpr int kFaceSheetWidth = 128;  // 16 cells per face row
constexpr int kFaceCount = 25;        // rows of "stage\kickass.wav"
constexpr int kBodyCell = 24;         // one body per style in "Graphic\CharSelBody.bmp"
constexpr int kStyleCount = 5;

}  // namespace mkdata
