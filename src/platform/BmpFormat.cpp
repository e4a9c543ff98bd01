/*
 * Converts BMP headers between their byte layout and structs, and builds complete 8-bit BMP files
 * in memory. The parsers and writers move each field through little-endian byte helpers at fixed
 * offsets, so struct padding and host byte order never reach the file. They take bare pointers, so
 * the caller must provide 14 bytes for a file header and 40 for an info header. The encoder fills
 * both structs, then lays out headers, palette and rows in that order.
 */
#include "platform/BmpFormat.h"

#include <cstring>

namespace {
uint16_t GetU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t GetU32(const uint8_t* p) {
  // Widened before shifting: a top byte of 0x80 or more would otherwise shift into the sign bit of
  // an int.
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
int32_t GetI32(const uint8_t* p) { return static_cast<int32_t>(GetU32(p)); }
void PutU16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutU32(uint8_t* p, uint32_t v) {
  PutU16(p, v & 0xFFFF);
  PutU16(p + 2, v >> 16);
}
}  // namespace

BmpFileHeader ParseBmpFileHeader(const uint8_t* b) {
  BmpFileHeader h;
  h.type = GetU16(b);
  h.size = GetU32(b + 2);
  h.reserved1 = GetU16(b + 6);
  h.reserved2 = GetU16(b + 8);
  h.offBits = GetU32(b + 10);
  return h;
}

BmpInfoHeader ParseBmpInfoHeader(const uint8_t* b) {
  BmpInfoHeader h;
  h.size = GetU32(b);
  h.width = GetI32(b + 4);
  h.height = GetI32(b + 8);
  h.planes = GetU16(b + 12);
  h.bitCount = GetU16(b + 14);
  h.compression = GetU32(b + 16);
  h.sizeImage = GetU32(b + 20);
  h.xPelsPerMeter = GetI32(b + 24);
  h.yPelsPerMeter = GetI32(b + 28);
  h.clrUsed = GetU32(b + 32);
  h.clrImportant = GetU32(b + 36);
  return h;
}

void WriteBmpFileHeader(const BmpFileHeader& h, uint8_t* b) {
  PutU16(b, h.type);
  PutU32(b + 2, h.size);
  PutU16(b + 6, h.reserved1);
  PutU16(b + 8, h.reserved2);
  PutU32(b + 10, h.offBits);
}

void WriteBmpInfoHeader(const BmpInfoHeader& h, uint8_t* b) {
  PutU32(b, h.size);
  PutU32(b + 4, static_cast<uint32_t>(h.width));
  PutU32(b + 8, static_cast<uint32_t>(h.height));
  PutU16(b + 12, h.planes);
  PutU16(b + 14, h.bitCount);
  PutU32(b + 16, h.compression);
  PutU32(b + 20, h.sizeImage);
  PutU32(b + 24, static_cast<uint32_t>(h.xPelsPerMeter));
  PutU32(b + 28, static_cast<uint32_t>(h.yPelsPerMeter));
  PutU32(b + 32, h.clrUsed);
  PutU32(b + 36, h.clrImportant);
}

// Takes tightly packed rows, top row first; a non-positive size gives an empty vector.
std::vector<uint8_t> EncodeBmp8(int width, int height, const RgbQuad (&palette)[BMP_PALETTE_SIZE],
                                const uint8_t* pixels) {
  if (width <= 0 || height <= 0) return {};
  const size_t stride = static_cast<size_t>(BmpStride8(width));
  const size_t imageSize = stride * static_cast<size_t>(height);
  // The palette is a reference to an array, so sizeof counts the whole table; a pointer parameter
  // would break this offset.
  const size_t offBits = BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE + sizeof palette;

  BmpFileHeader fh;
  fh.type = BMP_TYPE;
  fh.size = static_cast<uint32_t>(offBits + imageSize);
  fh.offBits = static_cast<uint32_t>(offBits);
  BmpInfoHeader ih;
  ih.size = BMP_INFO_HEADER_SIZE;
  ih.width = width;
  ih.height = height;
  ih.planes = 1;
  ih.bitCount = 8;
  ih.compression = BMP_COMPRESSION_RGB;
  ih.sizeImage = static_cast<uint32_t>(imageSize);
  ih.xPelsPerMeter = ih.yPelsPerMeter = 2835;  // 72 dpi
  ih.clrUsed = BMP_PALETTE_SIZE;

  // Zero filling also sets the padding between width and stride, which the row copies leave
  // untouched.
  std::vector<uint8_t> out(offBits + imageSize, 0);
  WriteBmpFileHeader(fh, out.data());
  WriteBmpInfoHeader(ih, out.data() + BMP_FILE_HEADER_SIZE);
  // Copied raw, so RgbQuad's memory layout must match the file's palette entries.
  std::memcpy(out.data() + BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE, palette, sizeof palette);
  for (int y = 0; y < height; ++y) {
    // A positive height means rows are stored bottom-up: with height 3, source row 0 lands in
    // stored row 2.
    uint8_t* row = out.data() + offBits + static_cast<size_t>(height - 1 - y) * stride;
    std::memcpy(row, pixels + static_cast<size_t>(y) * static_cast<size_t>(width), static_cast<size_t>(width));
  }
  return out;
}
