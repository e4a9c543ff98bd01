// Drawing patterns and fills.
#include <cstdio>

#include "platform/Screen.h"

namespace {
void CopyKeyed(const Surface& src, Surface& dst, int x, int y, bool keyed, const Rect& clip) {
  for (int sy = 0; sy < src.Height(); ++sy) {
    int dy = y + sy;
    if (dy < clip.top || dy >= clip.bottom) continue;
    for (int sx = 0; sx < src.Width(); ++sx) {
      int dx = x + sx;
      if (dx < clip.left || dx >= clip.right) continue;
      uint16_t p = src.At(sx, sy);
      if (keyed && p == src.colorKey) continue;
      dst.At(dx, dy) = p;
    }
  }
}
}  // namespace

void Screen::DrawPat(DrawPatInfo& info) {
  if (!drawEnabled_ || info.PatNum < 0 || info.PatNum >= MAX_PA_NUM) return;
  info.scaleX = info.scaleY = 256;
  info.clip = &clip_;
  Pattern& p = patterns_[info.PatNum];
  if (!p.GetSurface() || info.alpha <= 0) return;
  CopyKeyed(*p.GetSurface(), sysSc_, info.x, info.y, p.IsColorKeyed(), clip_);
}

void Screen::DrawPatToPat(int32_t target, DrawPatInfo& info) {
  if (target < 0) return DrawPat(info);
  if (info.PatNum < 0 || info.PatNum >= MAX_PA_NUM || target >= MAX_PA_NUM) return;
  Pattern& p = patterns_[info.PatNum];
  Pattern& t = patterns_[target];
  if (!p.GetSurface() || !t.GetSurface()) return;
  Rect c{0, 0, t.GetWidth(), t.GetHeight()};
  info.clip = nullptr;
  CopyKeyed(*p.GetSurface(), *t.GetSurface(), info.x, info.y, p.IsColorKeyed(), c);
}

void Screen::DrawPatRect(DrawPatInfo&, const Rect&) {}
void Screen::DrawPatRectToPat(int32_t, DrawPatInfo&, const Rect&) {}
void Screen::DrawCell8(DrawPatInfo&, int32_t, const Rect*) {}

void Screen::FillRect(const Rect* rect, uint32_t colour) {
  if (!drawEnabled_) return;
  Rect r = rect ? *rect : clip_;
  if (r.left >= r.right || r.top >= r.bottom) return;
  if (!initialised_) return;
  // The fill is not clipped: a rectangle outside the buffer is refused whole.
  if (r.left < 0 || r.top < 0 || r.right > sysSc_.Width() || r.bottom > sysSc_.Height()) {
    char text[96];
    std::snprintf(text, sizeof text, "FillRect失敗 rect(%d, %d, %d, %d)", r.left, r.top, r.right, r.bottom);
    ErrorBoxOnce(text);
    return;
  }
  for (int y = r.top; y < r.bottom; ++y) {
    uint16_t* row = sysSc_.Row(y);
    for (int x = r.left; x < r.right; ++x) row[x] = static_cast<uint16_t>(colour);
  }
}

void Screen::FillRectTo(const Rect* rect, uint32_t colour, int32_t target) {
  if (target == -1) return FillRect(rect, colour);
  (void)rect;
  (void)colour;
}

void Screen::FillRectAlpha(Rect, uint8_t, uint8_t, uint8_t, int32_t) {}
