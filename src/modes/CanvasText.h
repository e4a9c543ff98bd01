// Texts the tournament's menu scenes compose into the menu canvas.
#pragma once

#include <cstdint>
#include <cstdio>

#include "data/SystemResources.h"
#include "game/TextDraw.h"

// A kana text; nothing for a null one (a name or help line the data lacks).
inline void CanvasText(int32_t x, int32_t y, const char* text, uint32_t flags = 0) {
  if (text) DrawText(x, y, text, flags, g_MenuCanvas);
}

// One value in the number font, printed by `format`.
inline void CanvasNumber(int32_t x, int32_t y, const char* format, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  DrawNumberText(x, y, text, 0, g_MenuCanvas);
}
