// The menu framework: items, pages, and the background and windows of the
// menu canvas.
#include "game/MenuPage.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "data/SystemResources.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"

// Reads pad 0 only and keeps nothing between calls, so opposite directions triggered in the same
// frame give 0 on that axis.
MenuKeys ReadMenuKeys() {
  MenuKeys k;
  k.h = (IsRightTriggered(0) ? 1 : 0) - (IsLeftTriggered(0) ? 1 : 0);
  k.v = (IsDownTriggered(0) ? 1 : 0) - (IsUpTriggered(0) ? 1 : 0);
  k.a = IsButtonTriggered(0, 0) != 0;
  k.b = IsButtonTriggered(0, 1) != 0;
  return k;
}

// ---- MenuItem ------------------------------------------------------------------

void MenuItem::SetLabel(const char* text) { label_ = text ? text : ""; }

// Clearing the choice lists is what turns the item back into a number: GetChoiceText then returns
// null and Draw prints the value. The bounds are set before SetValue because it clamps against
// them.
void MenuItem::SetRange(const char* label, int32_t hasValue, int32_t min, int32_t max, int32_t value) {
  SetLabel(label);
  hasValue_ = hasValue;
  choices_.clear();
  offsets_.clear();
  min_ = min;
  max_ = max;
  SetValue(value);
}

// Copies the packed list and notes where each text starts. "A\0BC\0" gives offsets 0 and 2 and a
// maximum of 1, so the value is an index into offsets_.
void MenuItem::SetChoices(const char* label, const char* list, int32_t value) {
  SetLabel(label);
  choices_.clear();
  offsets_.clear();
  if (list) {
    size_t at = 0;
    while (list[at] != 0 && offsets_.size() < 0xFFFF) {
      offsets_.push_back(static_cast<uint16_t>(choices_.size()));
      const size_t n = std::strlen(list + at) + 1;
      choices_.insert(choices_.end(), list + at, list + at + n);
      at += n;
    }
  }
  choices_.push_back(0);
  hasValue_ = 1;
  min_ = 0;
  max_ = static_cast<int32_t>(offsets_.size()) - 1;
  // A null or empty list would leave the maximum at -1. It becomes 0, and GetChoiceText still
  // returns null because there are no offsets.
  if (max_ < 0) max_ = 0;
  SetValue(value);
}

void MenuItem::SetValue(int32_t v) {
  if (v < min_) v = min_;
  if (v > max_) v = max_;
  value_ = v;
}

// Passing a bound lands on the opposite bound, with no remainder carried over: in a range of 2 to
// 16 with step 4, 14 goes to 18 and so becomes 2. The sum is 64-bit so that it cannot overflow
// before the comparison.
void MenuItem::Step(int32_t d) {
  if (!hasValue_) return;
  const int64_t v = static_cast<int64_t>(value_) + static_cast<int64_t>(d) * step_;
  if (v > max_) value_ = min_;
  else if (v < min_) value_ = max_;
  else value_ = static_cast<int32_t>(v);
}

// The pointer leads into choices_, so it is good only until the next SetRange or SetChoices on
// this item.
const char* MenuItem::GetChoiceText() const {
  if (offsets_.empty() || value_ < 0 || value_ >= static_cast<int32_t>(offsets_.size())) return nullptr;
  return choices_.data() + offsets_[static_cast<size_t>(value_)];
}

void MenuItem::SetMax(int32_t m) {
  max_ = m;
  if (value_ > m) value_ = m;
}

// Pulls the maximum up with the minimum so that the range never turns inside out.
void MenuItem::SetMin(int32_t m) {
  min_ = m;
  if (max_ < m) max_ = m;
}

// ---- MenuWindow and MenuPage -------------------------------------------------------

void MenuWindow::DrawFrame(Game& g) const { g.DrawMenuWindow(x_, y_, w_, h_); }

// A flag other than 0 or 1 leaves state_ alone. Cursor, scroll position and items survive a
// reopening.
void MenuPage::Open(Game&, int32_t active) {
  active_ = active;
  if (active == 1) state_ = 0;
  else if (active == 0) state_ = 1;
}

// Handles one action per call, in the order a, b, horizontal, vertical. A horizontal press returns
// 4 and sounds even on a row without a value, where Step does nothing.
int MenuPage::Respond(Game&, const MenuKeys& keys) {
  if (keys.a) {
    PlaySystemSound(SND_CLICK);
    return 1;
  }
  if (keys.b) return 2;
  if (keys.h != 0) {
    if (cursor_ >= 0 && cursor_ < count_) items_[static_cast<size_t>(cursor_)].Step(keys.h);
    PlaySystemSound(SND_CURSOUR);
    return 4;
  }
  if (keys.v != 0) {
    if (count_ <= 0) return 0;  // an empty page has nowhere to move
    // Adding count_ before the second remainder keeps an upward move positive: with 5 rows, up
    // from row 0 gives -1, then 4.
    SetCursor(((cursor_ + keys.v) % count_ + count_) % count_);
    PlaySystemSound(SND_CURSOUR);
    return 3;
  }
  return 0;
}

// Scrolls just far enough to show the row. With 4 visible rows and top_ at 0, row 5 sets top_ to
// 2, so rows 2 to 5 show. A row outside the page is ignored.
void MenuPage::SetCursor(int32_t row) {
  if (row < 0 || row >= count_) return;
  cursor_ = row;
  const int32_t visible = VisibleRows();
  if (row < top_) top_ = row;
  if (row >= top_ + visible) top_ = row + 1 - visible;
  if (top_ < 0) top_ = 0;
}

// Drops the old items first, so pointers from GetItems end here. Returns 1 on success and 0 on
// failure, when the page is left empty.
int MenuPage::AllocItems(int32_t n) {
  items_.reset();
  count_ = 0;
  // Zero items is a valid empty page; a negative count is a failure.
  if (n <= 0) return n == 0;
  items_.reset(new (std::nothrow) MenuItem[static_cast<size_t>(n)]);
  if (!items_) return 0;
  count_ = n;
  return 1;
}

// Walks the list twice, first to count and measure, then to fill rows that hold a label and no
// value.
void MenuPage::BuildFromList(const char* list) {
  items_.reset();
  count_ = 0;
  cursor_ = 0;
  top_ = 0;
  labelColumn_ = 3;
  int32_t n = 0;
  size_t longest = 0;
  for (const char* p = list; p && *p; p += std::strlen(p) + 1) {
    ++n;
    if (std::strlen(p) > longest) longest = std::strlen(p);
  }
  if (!AllocItems(n)) return;
  const char* p = list;
  for (int32_t i = 0; i < n; ++i, p += std::strlen(p) + 1) items_[static_cast<size_t>(i)].SetRange(p, 0, 0, 0, 0);
  // The box is fitted to the text: 3 entries with a longest of 10 bytes give width 10 and height
  // 8, for which VisibleRows returns 3, so nothing scrolls.
  w_ = static_cast<uint8_t>(longest / 2 + 5);
  h_ = static_cast<uint8_t>(2 * n + 2);
}

void MenuPage::Draw(Game& g) {
  DrawFrame(g);
  const int32_t visible = VisibleRows();
  for (int32_t r = 0; r < visible && top_ + r < count_; ++r) {
    const MenuItem& item = items_[static_cast<size_t>(top_ + r)];
    const int32_t y = y_ * 8 + 12 + 16 * r;
    DrawText((x_ + labelColumn_) * 8, y, item.GetLabel(), 0, g_MenuCanvas);
    if (!item.HasValue()) continue;
    if (const char* choice = item.GetChoiceText()) {
      DrawText((x_ + valueColumn_) * 8, y, choice, 0, g_MenuCanvas);
    } else {
      char number[16];
      std::snprintf(number, sizeof number, "%d", item.GetValue());
      DrawNumberText((x_ + valueColumn_) * 8, y, number, 0, g_MenuCanvas);
    }
  }
}

// Goes to the screen, not the canvas, so the cursor can move and blink without the page being
// composed again.
void MenuPage::DrawCursor() {
  if (!active_) return;
  DrawText((x_ + labelColumn_) * 8 - 12, y_ * 8 + 12 + 16 * (cursor_ - top_), ">>", 0, -1);
  // The scroll arrows show for 5 frames and hide for 5; each appears only when rows lie beyond
  // that edge.
  if ((g_FrameCount / 5) % 2 != 0) return;
  const int32_t mid = x_ * 8 + w_ * 4;
  if (top_ > 0) DrawText(mid, y_ * 8, "↑", 0, -1);
  if (top_ + VisibleRows() < count_) DrawText(mid, (y_ + h_) * 8 - 11, "↓", 0, -1);
}

// ---- the Game's menu drawing -----------------------------------------------------

namespace {

void DrawCell(int32_t pat, int32_t x, int32_t y, int32_t target) {
  DrawPatInfo info;
  info.PatNum = pat;
  info.x = x;
  info.y = y;
  if (target < 0) g_Screen.DrawPat(info);
  else g_Screen.DrawPatToPat(target, info);
}

// Tiles run 1 to 3 along the top, 4 and 5 down the sides, 6 to 8 along the bottom, and 0 inside. A
// window 4 wide and 3 high reads 1 2 2 3, 4 0 0 5, 6 7 7 8.
int32_t FrameTile(int32_t i, int32_t j, int32_t w, int32_t h) {
  const bool first = j == 0, last = j == w - 1, bottom = i == h - 1;
  if (i == 0) return first ? 1 : last ? 3 : 2;
  if (first && bottom) return 6;
  if (last && bottom) return 8;
  if (!first && !last && !bottom) return 0;
  if (bottom) return 7;
  return first ? 4 : 5;
}

}  // namespace

int32_t MenuBackColumn(int32_t c, int32_t row) { return ((c - row - 1) % 5 + 5) % 5; }

std::vector<MenuShadowCell> MenuShadowCells(const uint8_t (&map)[40][25], int32_t x, int32_t y, int32_t w, int32_t h) {
  std::vector<MenuShadowCell> cells;
  auto take = [&](int32_t c, int32_t r) {
    // Map values below 5 are background strip columns; window cells hold 10 to 18 and the bottom
    // border 19, so they take no shadow.
    if (c < 0 || c >= 40 || r < 0 || r >= 25 || map[c][r] >= 5) return;
    cells.push_back({c, r, map[c][r]});
  };
  for (int32_t c = x + 1; c <= x + w; ++c) take(c, y + h);
  for (int32_t r = y + 1; r < y + h; ++r) take(x + w, r);  // the corner cell came with the row
  return cells;
}

void Game::DrawMenuBack(int back, int bar) {
  if (back) {
    for (int32_t i = 0; i < 24; ++i) {
      // The strip is 5 cells wide and shifts one cell per row. Row 0 starts at -32, so cell 0
      // shows strip column 4, as MenuBackColumn(0, 0) says; the two formulas must stay in step.
      // Nine copies are needed to reach x 320 from any of these starts.
      const int32_t x0 = ((i + 1) % 5) * 8 - 40;
      for (int32_t k = 0; k < 9; ++k) DrawCell(g_MenuBackPat, x0 + 40 * k, 8 * i, g_MenuCanvas);
      for (int32_t c = 0; c < 40; ++c) menus.cellMap[c][i] = static_cast<uint8_t>(MenuBackColumn(c, i));
    }
    for (int32_t c = 0; c < 40; ++c) {
      DrawCell(g_MenuFramePat + 9, 8 * c, 192, g_MenuCanvas);
      menus.cellMap[c][24] = 19;
    }
  }
  if (bar) {
    const Rect r{0, 200, 320, 240};
    g_Screen.FillRectTo(&r, 0, g_MenuCanvas);
  }
}

// Marks its cells in the map before asking for shadow cells, so the shadow is computed against the
// finished window. Draw the background first, since DrawMenuBack resets the map. Parts beyond the
// map are not recorded.
void Game::DrawMenuWindow(int32_t x, int32_t y, int32_t w, int32_t h) {
  for (int32_t i = 0; i < h; ++i)
    for (int32_t j = 0; j < w; ++j) {
      const int32_t tile = FrameTile(i, j, w, h);
      DrawCell(g_MenuFramePat + tile, 8 * (x + j), 8 * (y + i), g_MenuCanvas);
      const int32_t c = x + j, r = y + i;
      if (c >= 0 && c < 40 && r >= 0 && r < 25) menus.cellMap[c][r] = static_cast<uint8_t>(tile + 10);
    }
  // Shadowed cells keep their background value in the map, and cell.k picks the tile that
  // continues the diagonal pattern.
  for (const MenuShadowCell& cell : MenuShadowCells(menus.cellMap, x, y, w, h))
    DrawCell(g_MenuBackPat + 1 + cell.k, 8 * cell.c, 8 * cell.r, g_MenuCanvas);
}
