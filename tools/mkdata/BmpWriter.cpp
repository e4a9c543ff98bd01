/*
 * Reorders the picture's palette into blue, green, red and a zero byte, then passes it with the
 * pixels to the platform encoder.
 */
#include "mkdata/BmpWriter.h"

#include "platform/BmpFormat.h"

namespace mkdata {

std::vector<uint8_t> EncodeBmp8(const IndexedImage& image) {
  RgbQuad palette[kBmpPaletteSize];
  for (int i = 0; i < kBmpPaletteSize; ++i) {
    const Rgb& c = image.palette[static_cast<size_t>(i)];
    palette[i] = RgbQuad{c.b, c.g, c.r, 0};
  }
  return ::EncodeBmp8(image.Width(), image.Height(), palette, image.Pixels().data());
}

}  // namespace mkdata
