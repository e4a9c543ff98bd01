// Bitmap-font text. The glyph sheets and their drawing come with the text
// Part; until then texts draw nothing.
#include "game/TextDraw.h"

void DrawText(const char*, int32_t, int32_t, int, int32_t) {}
void DrawAsciiText(const char*, int32_t, int32_t, int, int32_t) {}
void DrawNumberText(const char*, int32_t, int32_t, int, int32_t) {}
