// The stage select's carousel: the random entry 0 and the stages 1 to N in a
// ring, turned one entry by a slide or ten entries by a flip, each move
// taking eight frames.
#pragma once

#include <cstdint>

#include "platform/Surface.h"

constexpr int32_t CAROUSEL_MOVE_FRAMES = 8;
constexpr int32_t CAROUSEL_FLIP_ENTRIES = 10;
constexpr int32_t CAROUSEL_PICTURE = 32;
// The window the pictures show through.
constexpr Rect CAROUSEL_WINDOW{88, 112, 232, 144};

struct Carousel {
  int32_t stages = 0;  // N
  int32_t entry = 0;   // s, 0 to N
  int32_t slide = 0;   // -7 to 7, positive towards the next entry
  int32_t flip = 0;    // -7 to 7, positive forwards by ten
};

// Starts a move for this frame's presses (h: -1 left, +1 right; v: +1 down,
// -1 up) unless one is in progress; true when one started.
bool StartCarouselMove(Carousel& c, int32_t h, int32_t v);
// One frame of the move in progress.
void AdvanceCarousel(Carousel& c);
// The entry that slot k shows (k from -1 to 3, the middle one 1).
int32_t CarouselSlotEntry(const Carousel& c, int32_t k);
// Where slot k's picture lies on the screen for the current offsets.
int32_t CarouselSlotX(const Carousel& c, int32_t k);
int32_t CarouselSlotY(const Carousel& c);
// The part of a picture at (x, y) inside the window: the source rectangle
// (x, y, width, height) and where it goes; false when nothing shows.
bool ClipToCarouselWindow(int32_t x, int32_t y, Rect& source, int32_t& drawX, int32_t& drawY);
