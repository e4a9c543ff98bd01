// A 16-bit off-screen picture: the drawing buffer and every pattern surface.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct Rect {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height) { Resize(width, height); }

  // New contents are zero (black).
  void Resize(int width, int height) {
    width_ = width > 0 ? width : 0;
    height_ = height > 0 ? height : 0;
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int Pitch() const { return width_; }  // in pixels
  uint16_t* Pixels() { return pixels_.data(); }
  const uint16_t* Pixels() const { return pixels_.data(); }
  uint16_t* Row(int y) { return pixels_.data() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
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

  // The source colour key (DDCKEY_SRCBLT).
  bool hasColorKey = false;
  uint16_t colorKey = 0;

 private:
  int width_ = 0, height_ = 0;
  std::vector<uint16_t> pixels_;
};
