// 8-bit uncompressed BMP pictures, the format of every picture the game reads.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/BmpFormat.h"

namespace mkdata {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
};

// An 8-bit picture being drawn: palette indices, rows top-down.
class IndexedImage {
 public:
  IndexedImage(int width, int height, uint8_t fill = 0)
      : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height, fill) {}

  int Width() const { return width_; }
  int Height() const { return height_; }
  uint8_t At(int x, int y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  void Set(int x, int y, uint8_t index) {
    if (x >= 0 && y >= 0 && x < width_ && y < height_) pixels_[static_cast<size_t>(y) * width_ + x] = index;
  }
  void FillRect(int x, int y, int w, int h, uint8_t index) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) Set(i, j, index);
  }
  const std::vector<uint8_t>& Pixels() const { return pixels_; }

  std::array<Rgb, 256> palette{};

 private:
  int width_, height_;
  std::vector<uint8_t> pixels_;
};

// The file bytes: "BM", a 40-byte info header, 256 palette entries, bottom-up
// rows padded to four bytes, laid out by the module the game's reader uses.
inline std::vector<uint8_t> EncodeBmp8(const IndexedImage& image) {
  RgbQuad palette[BMP_PALETTE_SIZE];
  for (int i = 0; i < BMP_PALETTE_SIZE; ++i) {
    const Rgb& c = image.palette[static_cast<size_t>(i)];
    palette[i] = RgbQuad{c.b, c.g, c.r, 0};
  }
  return ::EncodeBmp8(image.Width(), image.Height(), palette, image.Pixels().data());
}

}  // namespace mkdata
