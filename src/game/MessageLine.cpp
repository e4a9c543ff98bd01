/*
 * Keeps its own cut-off copy of a notice, so the caller's buffer need not last; each Update counts
 * down, then paints the band, 4 pixels per byte, before the text over it.
 */
#include "game/MessageLine.h"

#include <cstring>

#include "game/TextDraw.h"
#include "platform/Screen.h"

MessageLine::MessageLine() : text_{}, framesLeft_(0) {}

void MessageLine::Show(const char* text, int32_t frames) {
  if (!text) text = "";
  const size_t n = strnlen(text, TEXT_CAPACITY);
  std::memcpy(text_, text, n);
  text_[n] = 0;
  // A negative count would keep the notice up for good.
  framesLeft_ = frames > 0 ? frames : 0;
}

void MessageLine::Update() {
  if (framesLeft_ == 0) return;
  --framesLeft_;
  const int32_t width = 4 * static_cast<int32_t>(std::strlen(text_));
  g_Screen.FillRectAlpha(Rect{0, 228, width, 240}, 0, 0, 0, 32);
  DrawText(0, 232, text_, 0, -1);
}
