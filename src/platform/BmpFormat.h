// The layout of the Windows BMP headers, shared by the picture reader and the
// data generator's writer so that both agree byte for byte.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// One palette entry as stored in the file (RGBQUAD).
struct RgbQuad {
  uint8_t blue = 0, green = 0, red = 0, reserved = 0;
};
static_assert(sizeof(RgbQuad) == 4);

// One entry of the display's 8-bit palette (PALETTEENTRY).
struct PaletteEntry {
  uint8_t red = 0, green = 0, blue = 0, flags = 0;
};
static_assert(sizeof(PaletteEntry) == 4);
constexpr uint8_t PC_RESERVED = 0x01;

constexpr uint16_t BMP_TYPE = 0x4D42;  // "BM" read as a little-endian u16
constexpr size_t BMP_FILE_HEADER_SIZE = 14;
constexpr size_t BMP_INFO_HEADER_SIZE = 40;
constexpr uint32_t BMP_COMPRESSION_RGB = 0;  // BI_RGB
constexpr int BMP_PALETTE_SIZE = 256;

// BITMAPFILEHEADER.
struct BmpFileHeader {
  uint16_t type = 0;
  uint32_t size = 0;
  uint16_t reserved1 = 0, reserved2 = 0;
  uint32_t offBits = 0;  // where the pixel rows start
};

// BITMAPINFOHEADER.
struct BmpInfoHeader {
  uint32_t size = 0;
  int32_t width = 0;
  int32_t height = 0;  // positive: rows stored bottom-up
  uint16_t planes = 0;
  uint16_t bitCount = 0;
  uint32_t compression = 0;
  uint32_t sizeImage = 0;
  int32_t xPelsPerMeter = 0, yPelsPerMeter = 0;
  uint32_t clrUsed = 0;
  uint32_t clrImportant = 0;
};

BmpFileHeader ParseBmpFileHeader(const uint8_t* bytes14);
BmpInfoHeader ParseBmpInfoHeader(const uint8_t* bytes40);
void WriteBmpFileHeader(const BmpFileHeader& h, uint8_t* out14);
void WriteBmpInfoHeader(const BmpInfoHeader& h, uint8_t* out40);

// Bytes of one stored row of an 8-bit picture: the width rounded up to four.
inline int64_t BmpStride8(int64_t width) { return (width + 3) & ~int64_t{3}; }

// An uncompressed 8-bit picture with all 256 palette entries and bottom-up
// rows; `pixels` holds width x height indices, rows top-down.
std::vector<uint8_t> EncodeBmp8(int width, int height, const RgbQuad (&palette)[BMP_PALETTE_SIZE],
                                const uint8_t* pixels);
