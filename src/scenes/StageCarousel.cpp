/*
 * Works out the motion and geometry of the stage ring without drawing anything. The caller holds a
 * Carousel, starts a move with StartCarouselMove and calls AdvanceCarousel once per frame until
 * slide and flip are back at 0. The slot functions turn that state into entries and positions, and
 * ClipToCarouselWindow trims a picture placed there.
 */
#include "scenes/StageCarousel.h"

namespace {

// The % of a negative number is negative in C++: with 5 entries, -1 % 5 is -1, and adding 5 gives
// 4.
int32_t Wrap(int32_t entry, int32_t entries) { return ((entry % entries) + entries) % entries; }

}  // namespace

bool StartCarouselMove(Carousel& c, int32_t h, int32_t v) {
  if (c.slide != 0 || c.flip != 0) return false;
  if (h != 0) {
    c.slide = h;
    return true;
  }
  if (v != 0) {
    c.flip = v;
    return true;
  }
  return false;
}

void AdvanceCarousel(Carousel& c) {
  const int32_t entries = c.stages + 1;
  if (c.slide > 0) {
    if (++c.slide == CAROUSEL_MOVE_FRAMES) {
      // After 8 frames the offset would be 64 pixels, exactly one slot, so changing the entry and
      // clearing the offset together leaves the pictures in place.
      c.slide = 0;
      c.entry = Wrap(c.entry + 1, entries);
    }
  } else if (c.slide < 0) {
    if (--c.slide == -CAROUSEL_MOVE_FRAMES) {
      c.slide = 0;
      c.entry = Wrap(c.entry - 1, entries);
    }
  } else if (c.flip != 0) {
    c.flip += c.flip > 0 ? 1 : -1;
    const int32_t distance = c.flip > 0 ? c.flip : -c.flip;
    // Halfway, with the old row out of the window, the new one takes its place.
    if (distance == CAROUSEL_MOVE_FRAMES / 2)
      c.entry = Wrap(c.entry + (c.flip > 0 ? CAROUSEL_FLIP_ENTRIES : -CAROUSEL_FLIP_ENTRIES), entries);
    if (distance == CAROUSEL_MOVE_FRAMES) c.flip = 0;
  }
}

int32_t CarouselSlotEntry(const Carousel& c, int32_t k) { return Wrap(c.entry - 1 + k, c.stages + 1); }

int32_t CarouselSlotX(const Carousel& c, int32_t k) { return 80 + 64 * k - 8 * c.slide; }

int32_t CarouselSlotY(const Carousel& c) {
  const int32_t b = c.flip;
  // From 5 on, the new row comes in from the other side: 4 gives y 80, just above the window, then
  // 5 gives 136 and 7 gives 120, before it rests at 112.
  if (b >= 5) return 176 - 8 * b;
  if (b <= -5) return 48 - 8 * b;
  return 112 - 8 * b;
}

bool ClipToCarouselWindow(int32_t x, int32_t y, Rect& source, int32_t& drawX, int32_t& drawY) {
  source = Rect{0, 0, CAROUSEL_PICTURE, CAROUSEL_PICTURE};
  if (x < CAROUSEL_WINDOW.left) {
    source.left = CAROUSEL_WINDOW.left - x;
    // In source, right and bottom are a width and a height: x 72 cuts 16 columns, leaving left 16,
    // width 16, drawn at 88.
    source.right -= source.left;
    x = CAROUSEL_WINDOW.left;
  }
  if (x + source.right > CAROUSEL_WINDOW.right) source.right = CAROUSEL_WINDOW.right - x;
  if (y < CAROUSEL_WINDOW.top) {
    source.top = CAROUSEL_WINDOW.top - y;
    source.bottom -= source.top;
    y = CAROUSEL_WINDOW.top;
  }
  if (y + source.bottom > CAROUSEL_WINDOW.bottom) source.bottom = CAROUSEL_WINDOW.bottom - y;
  drawX = x;
  drawY = y;
  return source.right > 0 && source.bottom > 0;
}
