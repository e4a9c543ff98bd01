// A 16-bit off-screen picture: the drawing buffer and every pattern surface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/OverwriteVector.h"

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

// The runs of pixels that differ from a key colour, row by row: each run is
// three values, its row y and the columns [first, end), and row y's runs are
// those in runs[rowFirst[y] .. rowFirst[y + 1]). A draw of the whole surface
// walks the list from end to end. A draw of a part of a row starts at the
// first run that reaches the part: blockFirst holds, for each row and each
// BLOCK columns of it, the first of the row's runs that ends past the block's
// first column, so that a glyph far to the right of its sheet does not walk
// every run to its left.
struct KeySpans {
  static constexpr int RUN = 3;  // values to a run
  static constexpr int BLOCK = 16;
  std::vector<uint32_t> rowFirst;
  std::vector<uint16_t> runs;  // y, first, end, y, first, end, ...
  int blocksPerRow = 0;
  std::vector<uint32_t> blockFirst;  // row by row, blocksPerRow to a row
};

// A keyed surface mirrored left-right: its pixels with every row reversed,
// and their runs of non-key pixels.
struct KeyedMirror {
  std::vector<uint16_t> pixels;
  KeySpans spans;
};

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height) { Resize(width, height); }

  // New contents are zero (black).
  void Resize(int width, int height) {
    SetSize(width, height);
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  }
  // For a surface whose every pixel is written before it is read: the
  // contents are left unset.
  void ResizeForOverwrite(int width, int height) {
    SetSize(width, height);
    pixels_.clear();
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_));
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Pitch() const { return width_; }  // in pixels
  // Every writable view counts as a change of the pixels.
  uint16_t* Pixels() { return ++version_, pixels_.data(); }
  const uint16_t* Pixels() const { return pixels_.data(); }
  uint16_t* Row(int y) { return ++version_, pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
  const uint16_t* Row(int y) const {
    return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_);
  }
  uint16_t& At(int x, int y) { return Row(y)[x]; }
  uint16_t At(int x, int y) const { return Row(y)[x]; }
  // The rectangle lies inside the surface and is not empty.
  bool Holds(const Rect& r) const {
    return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom && r.right <= width_ &&
           r.bottom <= height_;
  }

  // The runs of pixels other than the colour key, for keyed draws to copy
  // without testing each pixel. They are made when the same pixels are drawn
  // keyed a second time, so a canvas that changes every frame never pays for
  // them; null until then.
  const KeySpans* KeyedSpans() const {
    if (spansVersion_ == version_ && spansKey_ == colorKey) return &spans_;
    return MakeKeyedSpans();
  }

  // The mirror image and its runs, for a keyed draw of the whole surface
  // mirrored left-right to copy as an unmirrored one, rows read forwards.
  // Made as the runs are, when the same pixels are drawn so a second time;
  // null until then.
  const KeyedMirror* Mirrored() const {
    if (mirrorVersion_ == version_ && mirrorKey_ == colorKey) return &mirror_;
    return MakeMirrored();
  }

  // The source colour key (DDCKEY_SRCBLT).
  bool hasColorKey = false;
  uint16_t colorKey = 0;

 private:
  const KeySpans* MakeKeyedSpans() const;
  const KeyedMirror* MakeMirrored() const;
  void SetSize(int width, int height) {
    ++version_;
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
  }

  int width_ = 0, height_ = 0;
  OverwriteVector<uint16_t> pixels_;
  uint64_t version_ = 0;
  mutable uint64_t askedVersion_ = ~uint64_t{0};
  mutable uint64_t spansVersion_ = ~uint64_t{0};
  mutable uint16_t spansKey_ = 0;
  mutable KeySpans spans_;
  mutable uint64_t mirrorAsked_ = ~uint64_t{0};
  mutable uint64_t mirrorVersion_ = ~uint64_t{0};
  mutable uint16_t mirrorKey_ = 0;
  mutable KeyedMirror mirror_;
};
