// Sizes of the character pictures the roster refers to.
#pragma once

namespace mkdata {

constexpr int HEAD_SHEET_WIDTH = 240;  // 30 cells of 8 x 8 per head row
constexpr int HEAD_COUNT = 8;         // rows of "Graphic\Head.bmp"
constexpr int ROSTER_FACES = 25;      // face rows the roster names, all on the face sheet
constexpr int BODY_CELL = 24;         // one body per style in "Graphic\CharSelBody.bmp"
constexpr int BODY_STYLE_COUNT = 5;
constexpr int ICON_SIZE = 32;          // "Graphic\Icon.bmp", square

}  // namespace mkdata
