#include "mkdata/BmpWriter.h"

#include "mkdata/DataWriter.h"

namespace mkdata {

std::vector<uint8_t> EncodeBmp8(const IndexedImage& image) {
  const int w = image.Width(), h = image.Height();
  const uint32_t stride = static_cast<uint32_t>((w + 3) & ~3);
  const uint32_t imageSize = stride * static_cast<uint32_t>(h);
  const uint32_t offBits = 14 + 40 + 256 * 4;
  std::vector<uint8_t> out;
  out.reserve(offBits + imageSize);
  PutU8(out, 'B');
  PutU8(out, 'M');
  PutU32(out, offBits + imageSize);
  PutU32(out, 0);
  PutU32(out, offBits);
  PutU32(out, 40);
  PutU32(out, static_cast<uint32_t>(w));
  PutU32(out, static_cast<uint32_t>(h));
  PutU16(out, 1);
  PutU16(out, 8);
  PutU32(out, 0);  // BI_RGB
  PutU32(out, imageSize);
  PutU32(out, 2835);
  PutU32(out, 2835);
  PutU32(out, 256);
  PutU32(out, 0);
  for (const Rgb& c : image.palette) {
    PutU8(out, c.b);
    PutU8(out, c.g);
    PutU8(out, c.r);
    PutU8(out, 0);
  }
  for (int y = h - 1; y >= 0; --y) {
    for (int x = 0; x < w; ++x) PutU8(out, image.At(x, y));
    for (uint32_t pad = static_cast<uint32_t>(w); pad < stride; ++pad) PutU8(out, 0);
  }
  return out;
}

}  // namespace mkdata
