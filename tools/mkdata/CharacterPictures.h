// Sizes of the character pictures the roster refers to.
#pragma once

#include <cstdint>

namespace mkdata {

constexpr int HEAD_SHEET_WIDTH = 240;  // 30 cells of 8 x 8 per head row
constexpr int HEAD_COUNT = 8;         // rows of "Graphic\Head.bmp"
constexpr int FACE_ROWS = 46;         // rows of the face sheet "stage\kickass.wav"
constexpr int BODY_CELL = 24;         // one body per style in "Graphic\CharSelBody.bmp"
constexpr int BODY_STYLE_COUNT = 5;
constexpr int ICON_SIZE = 32;          // "Graphic\Icon.bmp", square

// Whose face a row of the face sheet is: the head style and the skin set it
// is drawn in, so that a face shows the head its wearer fights with. Rows 0
// to 18 and 25 on are the roster's, each entry's own (its face number says
// which); 19 to 22 are the story's own characters' (head 0, the last head 1,
// skin set 0) and 23 and 24 the style-4 look's (the fixed head 3).
struct FaceLook {
  uint8_t head;
  int32_t skinId;
};
FaceLook FaceLookOf(int row);
// The face row a roster entry wears.
constexpr int RosterFaceRow(int entry) { return entry < 19 ? entry : entry + 6; }

}  // namespace mkdata
