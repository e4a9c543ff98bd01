/*
 * Describes a 16-bit pixel by three channel masks and packs 8-bit colours into it. SetMasks must
 * run before RGB16, which reads g_PixelFormat and gives 0 while the masks are empty.
 */
#include "platform/PixelFormat.h"

PixelFormat g_PixelFormat;
uint8_t BlendTable[64][64];

namespace {
void SetChannel(PixelChannel& c, uint32_t mask) {
  c.mask = static_cast<uint16_t>(mask);
  // A zero mask keeps the shift it had.
  for (int bit = 0; bit < 16; ++bit) {
    if (c.mask & (1u << bit)) {
      c.shift = static_cast<int8_t>(bit);
      break;
    }
  }
  c.bits = 0;
  // Mask 0x07E0 has shift 5, leaving 0x3F, which counts as 6 bits.
  for (uint32_t v = static_cast<uint32_t>(c.mask) >> c.shift; v; v >>= 1) ++c.bits;
}

uint16_t LowestBit(const PixelChannel& c) {
  return c.mask ? static_cast<uint16_t>(1u << c.shift) : 0;
}
}  // namespace

void PixelFormat::SetMasks(uint32_t redMask, uint32_t greenMask, uint32_t blueMask) {
  SetChannel(red, redMask);
  SetChannel(green, greenMask);
  SetChannel(blue, blueMask);
  // For RGB565 this is 0xF7DE; a pixel masked with it can be shifted right once without spilling
  // into the neighbouring channel.
  halfMask = static_cast<uint16_t>(0xFFFF & ~(LowestBit(red) | LowestBit(green) | LowestBit(blue)));
}

void BuildBlendTable() {
  // The largest entry is 63 * 63 / 64 = 62.
  for (int j = 0; j < 64; ++j)
    for (int i = 0; i < 64; ++i) BlendTable[j][i] = static_cast<uint8_t>(i * j / 64);
}

uint16_t RGB16(uint8_t r, uint8_t g, uint8_t b) {
  const PixelFormat& f = g_PixelFormat;
  auto place = [](uint8_t v, const PixelChannel& c) -> uint32_t {
    if (c.bits == 0 || c.bits > 8) return 0;
    return static_cast<uint32_t>(v >> (8 - c.bits)) << c.shift;
  };
  return static_cast<uint16_t>(place(r, f.red) | place(g, f.green) | place(b, f.blue));
}
