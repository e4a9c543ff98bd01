// Drawing patterns and fills: the clip rule, the choice of blitter for each
// draw, and the checks that keep every pixel loop inside its surfaces.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <optional>

#include "platform/Blitters.h"
#include "platform/ColorTable.h"
#include "platform/Screen.h"

namespace {

// The part of a draw that survives the clip: where it starts in the source
// and in the target, and its size. The source corner comes from the caller's
// rectangle unchecked, so it is kept wide enough for any sum with the size.
struct Visible {
  int64_t sx = 0, sy = 0;
  int32_t w = 0, h = 0;
  int32_t dx = 0, dy = 0;
};

// A w x h source rectangle at (sx, sy) drawn with its corner at (x, y).
// Whatever lies outside the clip is cut off; with a mirror the cut comes off
// the source's far side, since that is what lands outside. False when
// nothing is left to draw.
[[gnu::always_inline]] inline bool ClipDraw(int64_t x, int64_t y, int64_t sx, int64_t sy, int64_t w, int64_t h,
                                            const Rect& c, bool mirrorX, bool mirrorY, Visible& v) {
  const int64_t cutLeft = x < c.left ? c.left - x : 0;
  const int64_t cutTop = y < c.top ? c.top - y : 0;
  const int64_t cutRight = x + w > c.right ? x + w - c.right : 0;
  const int64_t cutBottom = y + h > c.bottom ? y + h - c.bottom : 0;
  const int64_t vw = w - cutLeft - cutRight, vh = h - cutTop - cutBottom;
  if (vw <= 0 || vh <= 0) return false;
  v.sx = sx + (mirrorX ? cutRight : cutLeft);
  v.sy = sy + (mirrorY ? cutBottom : cutTop);
  v.w = static_cast<int32_t>(vw);
  v.h = static_cast<int32_t>(vh);
  v.dx = static_cast<int32_t>(x + cutLeft);
  v.dy = static_cast<int32_t>(y + cutTop);
  return true;
}

// A rectangle as the draws see it, in 64 bits so that no corner or sum of
// the caller's values can overflow.
struct Area {
  int64_t left, top, right, bottom;
};
Area SourceArea(const Visible& v) { return Area{v.sx, v.sy, v.sx + v.w, v.sy + v.h}; }
Area TargetArea(const Visible& v) { return Area{v.dx, v.dy, int64_t{v.dx} + v.w, int64_t{v.dy} + v.h}; }

bool Inside(const Area& r, int32_t width, int32_t height) {
  return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= width && r.bottom <= height;
}

// A rectangle a surface of width x height cannot lock is refused with the
// message made from `format` and the rectangle, shown once per text.
bool Lockable(const Area& r, int32_t width, int32_t height, const char* format) {
  if (Inside(r, width, height)) return true;
  char text[160];
  std::snprintf(text, sizeof text, format, static_cast<int>(r.left), static_cast<int>(r.top),
                static_cast<int>(r.right), static_cast<int>(r.bottom));
  ErrorBoxOnce(text);
  return false;
}

// The loop's view of a visible part: the first source pixel read is the one
// that lands on the target's first pixel.
[[gnu::always_inline]] inline blit::Job MakeJob(const Surface& src, const Visible& v, bool mirrorX, bool mirrorY,
                                                bool keyed, Surface& dst) {
  blit::Job job;
  job.whole = v.w == src.Width() && v.h == src.Height();
  if (keyed && mirrorX && job.whole) {
    if (const KeyedMirror* mirror = src.Mirrored()) {
      // The mirror image read forwards: its row as the source's own row.
      const int32_t row = mirrorY ? v.h - 1 : 0;
      job.src = mirror->pixels.data() + static_cast<ptrdiff_t>(row) * src.Pitch();
      job.srcPitch = mirrorY ? -src.Pitch() : src.Pitch();
      job.dst = dst.Row(v.dy) + v.dx;
      job.dstPitch = dst.Pitch();
      job.width = v.w;
      job.height = v.h;
      job.keyed = true;
      job.key = src.colorKey;
      job.spans = &mirror->spans;
      job.mirrorY = mirrorY;
      job.srcY = row;
      return job;
    }
  }
  const int32_t col = static_cast<int32_t>(mirrorX ? v.sx + v.w - 1 : v.sx);
  const int32_t row = static_cast<int32_t>(mirrorY ? v.sy + v.h - 1 : v.sy);
  job.src = src.Row(row) + col;
  job.srcPitch = mirrorY ? -src.Pitch() : src.Pitch();
  job.mirrorX = mirrorX;
  job.dst = dst.Row(v.dy) + v.dx;
  job.dstPitch = dst.Pitch();
  job.width = v.w;
  job.height = v.h;
  job.keyed = keyed;
  job.key = src.colorKey;
  job.spans = keyed ? src.KeyedSpans() : nullptr;
  job.mirrorY = mirrorY;
  job.srcX = col;
  job.srcY = row;
  return job;
}

// The 256 colours a software pattern is drawn in: the draw's own table or
// else the pattern's. Indices past the end of a short table come out black,
// from `padded`.
const uint16_t* DrawTable(const Pattern& pattern, const DrawPatInfo& info, uint16_t (&padded)[256]) {
  const ColorTable* table = info.colorTable ? info.colorTable : pattern.GetColorTable();
  const uint16_t* lut = table->GetEntries();
  if (lut && table->GetCount() >= 256) return lut;
  std::memset(padded, 0, sizeof padded);
  if (lut) std::copy(lut, lut + table->GetCount(), padded);
  return padded;
}

// A draw of a surface onto itself reads from a copy, as an overlapping copy
// must not see pixels it has already written. Only then is a copy made: the
// draws that need none pay nothing for it.
class SeparateSource {
 public:
  SeparateSource(const Surface* source, const Surface* target) : source_(source) {
    if (source != target) return;
    copy_.emplace(*source);
    source_ = &*copy_;
  }
  const Surface& operator*() const { return *source_; }

 private:
  std::optional<Surface> copy_;
  const Surface* source_;
};

}  // namespace

// ---- the cores ------------------------------------------------------------------

void Screen::DrawCore(Pattern& pattern, Surface* target, const Rect& clip, const DrawPatInfo& info) {
  if (info.alpha <= 0 || !target) return;
  if (pattern.IsSoftware()) {
    SoftwareDraw(pattern, *target, clip, info, nullptr);
    return;
  }
  if (!pattern.GetSurface()) return;
  const SeparateSource source(pattern.GetSurface(), target);
  const Surface& src = *source;
  const bool mirrorX = info.mirrorX != 0, mirrorY = info.mirrorY != 0, keyed = pattern.IsColorKeyed();
  const int32_t w = src.Width(), h = src.Height();

  // Translucent, additive and effect draws are at 100 % whatever the scale.
  if (info.alpha < 64 || info.additive) {
    Visible v;
    if (!ClipDraw(info.x, info.y, 0, 0, w, h, clip, mirrorX, mirrorY, v)) return;
    if (!Inside(TargetArea(v), target->Width(), target->Height())) {
      ErrorBoxOnce("LockError! 2");
      return;
    }
    const blit::Job job = MakeJob(src, v, mirrorX, mirrorY, keyed, *target);
    if (info.alpha < 64) blit::Translucent(job, info.alpha);
    else blit::Additive(job);
    return;
  }
  if (info.effect > 0) {
    EffectBlit(src, keyed, *target, clip, info, Rect{0, 0, w, h});
    return;
  }
  if (info.scaleX == 256 && info.scaleY == 256) {
    Visible v;
    if (!ClipDraw(info.x, info.y, 0, 0, w, h, clip, mirrorX, mirrorY, v)) return;
    if (!Inside(TargetArea(v), target->Width(), target->Height())) return;
    blit::Copy(MakeJob(src, v, mirrorX, mirrorY, keyed, *target));
    return;
  }
  // A scaled copy is not clipped: a destination that does not lie wholly
  // inside the target is refused.
  const int64_t right = int64_t{info.x} + ((int64_t{w} * info.scaleX) >> 8);
  const int64_t bottom = int64_t{info.y} + ((int64_t{h} * info.scaleY) >> 8);
  if (info.x < 0 || info.y < 0 || right <= info.x || bottom <= info.y || right > target->Width() ||
      bottom > target->Height())
    return;
  const int32_t dw = static_cast<int32_t>(right - info.x), dh = static_cast<int32_t>(bottom - info.y);
  blit::Stretch(src.Pixels(), src.Pitch(), w, h, target->Row(info.y) + info.x, target->Pitch(), dw, dh, mirrorX,
                mirrorY, keyed, src.colorKey);
}

// Rectangle draws take no scale, alpha or additive light; they draw at 100 %.
void Screen::DrawRectCore(Pattern& pattern, Surface* target, const Rect& clip, const DrawPatInfo& info,
                          const Rect& rect) {
  if (!target) {
    ErrorBoxOnce("lpDDS = NULL");
    return;
  }
  if (pattern.IsSoftware()) {
    SoftwareDraw(pattern, *target, clip, info, &rect);
    return;
  }
  if (!pattern.GetSurface()) {
    ErrorBoxOnce("m_pDDSbuf = NULL ");
    return;
  }
  const SeparateSource source(pattern.GetSurface(), target);
  const Surface& src = *source;
  if (info.effect > 0) {
    EffectBlit(src, pattern.IsColorKeyed(), *target, clip, info, rect);
    return;
  }
  const bool mirrorX = info.mirrorX != 0, mirrorY = info.mirrorY != 0;
  Visible v;
  if (!ClipDraw(info.x, info.y, rect.left, rect.top, rect.right, rect.bottom, clip, mirrorX, mirrorY, v)) return;
  // A source rectangle outside the pattern is refused without a word.
  if (!Inside(SourceArea(v), src.Width(), src.Height()) || !Inside(TargetArea(v), target->Width(), target->Height()))
    return;
  blit::Copy(MakeJob(src, v, mirrorX, mirrorY, pattern.IsColorKeyed(), *target));
}

void Screen::EffectBlit(const Surface& src, bool keyed, Surface& target, const Rect& clip, const DrawPatInfo& info,
                        const Rect& rect) {
  const bool mirrorX = info.mirrorX != 0, mirrorY = info.mirrorY != 0;
  Visible v;
  if (!ClipDraw(info.x, info.y, rect.left, rect.top, rect.right, rect.bottom, clip, mirrorX, mirrorY, v)) return;
  if (!Lockable(SourceArea(v), src.Width(), src.Height(), "LockError ( %d, %d )-( %d, %d )") ||
      !Lockable(TargetArea(v), target.Width(), target.Height(), "LockError! 2 (%d,%d)-(%d,%d)"))
    return;
  blit::Effect(MakeJob(src, v, mirrorX, mirrorY, keyed, target), info.effect, info.red, info.green, info.blue);
}

// 8-bit pixels through a colour table: no alpha, additive light, effect or
// scale; a keyed pattern skips index 0.
void Screen::SoftwareDraw(const Pattern& pattern, Surface& target, const Rect& clip, const DrawPatInfo& info,
                          const Rect* rect) {
  const int32_t pw = pattern.GetWidth(), ph = pattern.GetHeight();
  const bool mirrorX = info.mirrorX != 0, mirrorY = info.mirrorY != 0;
  Visible v;
  if (!ClipDraw(info.x, info.y, rect ? rect->left : 0, rect ? rect->top : 0, rect ? rect->right : pw,
                rect ? rect->bottom : ph, clip, mirrorX, mirrorY, v))
    return;
  if (!Inside(SourceArea(v), pw, ph) || !Inside(TargetArea(v), target.Width(), target.Height())) return;

  uint16_t padded[256];
  const uint16_t* lut = DrawTable(pattern, info, padded);
  blit::IndexedJob job;
  const int32_t col = static_cast<int32_t>(mirrorX ? v.sx + v.w - 1 : v.sx);
  const int32_t row = static_cast<int32_t>(mirrorY ? v.sy + v.h - 1 : v.sy);
  job.src = pattern.SoftPixels() + static_cast<ptrdiff_t>(row) * pw + col;
  job.srcPitch = mirrorY ? -pw : pw;
  job.mirrorX = mirrorX;
  job.dst = target.Row(v.dy) + v.dx;
  job.dstPitch = target.Pitch();
  job.width = v.w;
  job.height = v.h;
  job.keyed = pattern.IsColorKeyed();
  job.table = lut;
  blit::Indexed(job);
}

// ---- the five draw operations -----------------------------------------------------

void Screen::DrawPat(DrawPatInfo& info) {
  if (!drawEnabled_ || info.PatNum < 0 || info.PatNum >= MAX_PA_NUM) return;
  bufferRect_ = Rect{0, 0, sysSc_.Width(), sysSc_.Height()};
  info.clip = info.useClip ? &clip_ : &bufferRect_;
  info.scaleX = info.scaleY = 256;
  DrawCore(patterns_[info.PatNum], ScreenTarget(), *info.clip, info);
}

void Screen::DrawPatToPat(int32_t target, DrawPatInfo& info) {
  if (target < 0) return DrawPat(info);
  if (info.PatNum < 0 || info.PatNum >= MAX_PA_NUM || target >= MAX_PA_NUM) return;
  Pattern& t = patterns_[target];
  targetClip_ = Rect{0, 0, t.GetWidth(), t.GetHeight()};
  info.clip = &targetClip_;
  DrawCore(patterns_[info.PatNum], t.GetSurface(), targetClip_, info);
}

void Screen::DrawPatRect(DrawPatInfo& info, const Rect& rect) {
  if (!drawEnabled_ || info.PatNum < 0 || info.PatNum >= MAX_PA_NUM) return;
  info.clip = &clip_;
  DrawRectCore(patterns_[info.PatNum], ScreenTarget(), clip_, info, rect);
}

void Screen::DrawPatRectToPat(int32_t target, DrawPatInfo& info, const Rect& rect) {
  if (target < 0) return DrawPatRect(info, rect);
  if (info.PatNum < 0 || info.PatNum >= MAX_PA_NUM || target >= MAX_PA_NUM) return;
  Pattern& t = patterns_[target];
  targetClip_ = Rect{0, 0, t.GetWidth(), t.GetHeight()};
  info.clip = &targetClip_;
  DrawRectCore(patterns_[info.PatNum], t.GetSurface(), targetClip_, info, rect);
}

void Screen::DrawCell8(DrawPatInfo& info, int32_t n, const Rect* part) {
  if (info.PatNum < 0 || info.PatNum >= MAX_PA_NUM) return;
  if ((info.target < 0 && !drawEnabled_) || info.target >= MAX_PA_NUM) return;
  Pattern& p = patterns_[info.PatNum];
  const int32_t perRow = p.GetWidth() / 8;
  const int32_t cells = perRow * p.GetHeight() / 8;
  if (n < 0 || n >= cells) return;
  Rect cell{n % perRow * 8, n / perRow * 8, 8, 8};
  if (part) {
    // A part whose corner does not even fit the coordinates lies outside the
    // pattern.
    const int64_t left = int64_t{cell.left} + part->left, top = int64_t{cell.top} + part->top;
    if (left != static_cast<int32_t>(left) || top != static_cast<int32_t>(top)) return;
    cell = Rect{static_cast<int32_t>(left), static_cast<int32_t>(top), part->right, part->bottom};
  }
  if (info.target < 0) {
    info.clip = &clip_;
    DrawRectCore(p, ScreenTarget(), clip_, info, cell);
  } else {
    Pattern& t = patterns_[info.target];
    targetClip_ = Rect{0, 0, t.GetWidth(), t.GetHeight()};
    info.clip = &targetClip_;
    DrawRectCore(p, t.GetSurface(), targetClip_, info, cell);
  }
}

void Screen::DrawCellGrid(const DrawPatInfo& info, const uint16_t* cells, int32_t columns, int32_t rows,
                          int32_t cut) {
  if (!cells || columns <= 0 || rows <= 0) return;
  if (info.PatNum < 0 || info.PatNum >= MAX_PA_NUM) return;
  if ((info.target < 0 && !drawEnabled_) || info.target >= MAX_PA_NUM) return;
  if (cut < 0) cut = 0;
  if (int64_t{cut} >= int64_t{rows} * 8) return;
  Pattern& p = patterns_[info.PatNum];
  Surface* target = ScreenTarget();
  Rect clip = clip_;
  if (info.target >= 0) {
    Pattern& t = patterns_[info.target];
    target = t.GetSurface();
    clip = Rect{0, 0, t.GetWidth(), t.GetHeight()};
  }
  // The blitter takes whole cells of the sheet inside a target that holds
  // the clip. Everything else, among it every draw that ends in a message,
  // goes the general way.
  const int32_t perRow = p.GetWidth() / 8;
  const int32_t wholeCells = perRow * (p.GetHeight() / 8);
  blit::CellGridJob job;
  uint16_t padded[256];
  if (!gridBlitter_ || !target || !target->Holds(clip) || wholeCells <= 0) {
    DrawGridCells(info, cells, columns, rows, cut, 0);
    return;
  }
  if (p.IsSoftware()) {
    job.indices = p.SoftPixels();
    job.table = DrawTable(p, info, padded);
    job.sheetPitch = p.GetWidth();
  } else if (const Surface* sheet = p.GetSurface(); sheet && sheet != target && info.effect <= 0 &&
                                                     sheet->Width() == p.GetWidth() &&
                                                     sheet->Height() == p.GetHeight()) {
    job.sheet = sheet->Pixels();
    job.sheetPitch = sheet->Pitch();
    job.key = sheet->colorKey;
  } else {
    DrawGridCells(info, cells, columns, rows, cut, 0);
    return;
  }
  job.keyed = p.IsColorKeyed();
  job.cellsPerRow = perRow;
  job.cellCount = wholeCells;
  job.cells = cells;
  job.columns = columns;
  job.rows = rows;
  job.dst = target->Pixels();
  job.dstPitch = target->Pitch();
  job.x = info.x;
  job.y = info.y;
  job.mirrorX = info.mirrorX != 0;
  job.mirrorY = info.mirrorY != 0;
  // The cut is a clip at the bottom of the picture.
  const int64_t shownBottom = int64_t{info.y} + int64_t{rows} * 8 - cut;
  if (shownBottom < clip.bottom) {
    if (shownBottom <= clip.top) return;
    clip.bottom = static_cast<int32_t>(shownBottom);
  }
  job.clip = clip;
  blit::CellGrid(job);
  // A sheet whose height is no multiple of 8 has cells reaching past its
  // bottom, which the general rule draws only where their shown part lies
  // on the sheet.
  if (perRow * p.GetHeight() / 8 > wholeCells) DrawGridCells(info, cells, columns, rows, cut, wholeCells);
}

void Screen::DrawGridCells(const DrawPatInfo& info, const uint16_t* cells, int32_t columns, int32_t rows,
                           int32_t cut, int32_t fromCell) {
  if (!cells) return;
  if (cut < 0) cut = 0;
  DrawPatInfo cell = info;
  int32_t stepX = 8, stepY = 8;
  int32_t rowStartX = info.x;
  int32_t y = info.y;
  if (cell.mirrorX) {
    rowStartX = info.x + (columns - 1) * 8;
    stepX = -8;
  }
  if (cell.mirrorY) {
    y = info.y + (rows - 1) * 8;
    stepY = -8;
  }
  const int32_t wholeRowsCut = cut / 8, partCut = cut % 8;
  int32_t firstRow = 0, endRow = rows;
  if (cell.mirrorY) {
    // Upside down the grid's top row is at the bottom: the cut takes whole
    // rows from the top of the grid and the top pixel rows of the next one.
    firstRow = wholeRowsCut;
    y -= wholeRowsCut * 8;
  } else {
    endRow = rows - wholeRowsCut;
  }
  for (int32_t row = firstRow; row < endRow; ++row) {
    Rect part{0, 0, 8, 8};  // x, y, width, height within the cell
    if (partCut) {
      if (cell.mirrorY && row == firstRow) part = Rect{0, partCut, 8, 8 - partCut};
      if (!cell.mirrorY && row == endRow - 1) part = Rect{0, 0, 8, 8 - partCut};
    }
    cell.x = rowStartX;
    cell.y = y;
    for (int32_t column = 0; column < columns; ++column) {
      const uint16_t v = cells[column + row * columns];
      if (v != 0 && v - 1 >= fromCell) DrawCell8(cell, v - 1, &part);
      cell.x += stepX;
    }
    y += stepY;
  }
}

void Screen::DrawPatZoom(DrawPatInfo& info) {
  if (!drawEnabled_ || info.PatNum < 0 || info.PatNum >= MAX_PA_NUM) return;
  info.clip = &clip_;
  info.scaleX = (info.scaleX * zoom_) >> 8;
  info.scaleY = (info.scaleY * zoom_) >> 8;
  DrawCore(patterns_[info.PatNum], ScreenTarget(), clip_, info);
}

void Screen::DrawPatStretch(Surface* target, const DrawPatInfo& info) {
  if (!target) {
    ErrorBoxOnce("lpDDS = NULL");
    return;
  }
  if (info.PatNum < 0 || info.PatNum >= MAX_PA_NUM) return;
  const Pattern& pattern = patterns_[info.PatNum];
  if (!pattern.GetSurface()) {
    ErrorBoxOnce("m_pDDSbuf = NULL 描画ができません。");
    return;
  }
  const SeparateSource source(pattern.GetSurface(), target);
  const Surface& src = *source;
  const int64_t right = int64_t{info.x} + int64_t{src.Width()} * info.scaleX / 256;
  const int64_t bottom = int64_t{info.y} + int64_t{src.Height()} * info.scaleY / 256;
  if (!Inside(Area{info.x, info.y, right, bottom}, target->Width(), target->Height())) {
    char text[96];
    std::snprintf(text, sizeof text, "( %d, %d ) - ( %d , %d )", info.x, info.y, static_cast<int>(right),
                  static_cast<int>(bottom));
    ErrorBoxOnce("DDERR_INVALIDRECT");
    ErrorBoxOnce(text);
    return;
  }
  // The copy takes neither the colour key nor an up-down mirror.
  blit::Stretch(src.Pixels(), src.Pitch(), src.Width(), src.Height(), target->Row(info.y) + info.x, target->Pitch(),
                static_cast<int>(right - info.x), static_cast<int>(bottom - info.y), info.mirrorX != 0, false, false,
                0);
}

// ---- fills ------------------------------------------------------------------------

void Screen::FillRect(const Rect* rect, uint32_t colour) {
  if (!drawEnabled_) return;
  const Rect r = rect ? *rect : clip_;
  if (r.left >= r.right || r.top >= r.bottom) return;
  if (!initialised_) {
    ErrorBoxOnce("m_pDDSBack = NULL");
    return;
  }
  // Not clipped: a rectangle reaching outside the buffer is refused whole.
  if (!Lockable(Area{r.left, r.top, r.right, r.bottom}, sysSc_.Width(), sysSc_.Height(),
                "FillRect失敗 rect(%d, %d, %d, %d)"))
    return;
  blit::Fill(sysSc_.Row(r.top) + r.left, sysSc_.Pitch(), r.right - r.left, r.bottom - r.top,
             static_cast<uint16_t>(colour));
}

void Screen::FillRectTo(const Rect* rect, uint32_t colour, int32_t target) {
  if (target == -1) return FillRect(rect, colour);
  if (target < -1 || target >= MAX_PA_NUM) return;
  patterns_[target].Fill(rect, colour);
}

void Screen::FillRectAlpha(Rect& r, uint8_t red, uint8_t green, uint8_t blue, int32_t alpha) {
  if (!drawEnabled_) return;
  r.left = std::max(r.left, clip_.left);
  r.top = std::max(r.top, clip_.top);
  r.right = std::min(r.right, clip_.right);
  r.bottom = std::min(r.bottom, clip_.bottom);
  if (!initialised_ || !sysSc_.Holds(r) || alpha <= 0) return;
  const uint16_t colour = RGB16(red, green, blue);
  uint16_t* first = sysSc_.Row(r.top) + r.left;
  const int w = r.right - r.left, h = r.bottom - r.top;
  // Past 63 the weight of the colour is whole.
  if (alpha >= 64) blit::Fill(first, sysSc_.Pitch(), w, h, colour);
  else blit::FillAlpha(first, sysSc_.Pitch(), w, h, colour, alpha);
}
