#include "platform/BitMap.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "host/Files.h"
#include "host/Host.h"

// Where the reader takes its bytes from: a file, or memory.
struct BitMap::Source {
  virtual ~Source() = default;
  virtual size_t Read(void* out, size_t n) = 0;
  virtual bool Seek(int64_t offset) = 0;
};

namespace {

struct FileSource final : BitMap::Source {
  host::File file;
  size_t Read(void* out, size_t n) override { return file.Read(out, n); }
  bool Seek(int64_t offset) override { return offset <= file.Size() && file.Seek(offset); }
};

struct MemorySource final : BitMap::Source {
  const uint8_t* data;
  size_t size;
  size_t pos = 0;
  MemorySource(const uint8_t* d, size_t n) : data(d), size(n) {}
  size_t Read(void* out, size_t n) override {
    size_t k = std::min(n, size - pos);
    if (k) std::memcpy(out, data + pos, k);
    pos += k;
    return k;
  }
  bool Seek(int64_t offset) override {
    if (offset < 0 || static_cast<uint64_t>(offset) > size) return false;
    pos = static_cast<size_t>(offset);
    return true;
  }
};

}  // namespace

int BitMap::LoadBmp(const char* file) {
  FileSource in;
  if (!file || !in.file.Open(file)) return 0;
  if (Load(in)) return 1;
  // A picture that is there but refused would otherwise show as nothing.
  host::ReportFileProblem(file, refusal_);
  return 0;
}

int BitMap::LoadBmpFromMemory(const uint8_t* data, size_t size) {
  MemorySource in(data, data ? size : 0);
  return Load(in);
}

int BitMap::Refuse(const char* why) {
  refusal_ = why;
  return 0;
}

int BitMap::Load(Source& in) {
  refusal_ = "";
  uint8_t header[kBmpFileHeaderSize + kBmpInfoHeaderSize];
  if (in.Read(header, kBmpFileHeaderSize) != kBmpFileHeaderSize) return Refuse("too short for a BMP file");
  fileHeader_ = ParseBmpFileHeader(header);
  if (fileHeader_.type != kBmpType) return Refuse("not a BMP file");
  if (in.Read(header + kBmpFileHeaderSize, kBmpInfoHeaderSize) != kBmpInfoHeaderSize)
    return Refuse("the BMP header is cut short");
  infoHeader_ = ParseBmpInfoHeader(header + kBmpFileHeaderSize);
  if (infoHeader_.bitCount != 8) return Refuse("not an 8-bit picture: only 8-bit BMP pictures are read");
  if (infoHeader_.compression != kBmpCompressionRgb)
    return Refuse("a compressed BMP (RLE): only uncompressed 8-bit pictures are read");

  // The header fields below decide how much is read and where; a file whose
  // fields disagree with its size is refused instead of read past.
  const int64_t width = infoHeader_.width;
  const int64_t rows = infoHeader_.height < 0 ? -int64_t{infoHeader_.height} : int64_t{infoHeader_.height};
  if (width <= 0 || rows == 0) return Refuse("the picture has no pixels");
  const int64_t stride = BmpStride8(width);
  const int64_t needed = stride * rows;
  if (needed > kMaxImageBytes) return Refuse("the picture is too large");

  // A palette of more than 256 colours cannot be held; the first 256 are read.
  if (infoHeader_.clrUsed == 0) infoHeader_.clrUsed = kBmpPaletteSize;
  const size_t colours = std::min<uint32_t>(infoHeader_.clrUsed, kBmpPaletteSize);
  if (infoHeader_.sizeImage == 0) infoHeader_.sizeImage = static_cast<uint32_t>(needed);
  if (infoHeader_.sizeImage < needed || infoHeader_.sizeImage > kMaxImageBytes)
    return Refuse("the header's image size disagrees with the picture");
  if (fileHeader_.offBits < kBmpFileHeaderSize + kBmpInfoHeaderSize)
    return Refuse("the pixels start inside the header");
  stride_ = static_cast<int32_t>(stride);

  // The palette is expected right after a 40-byte info header.
  std::fill(std::begin(palette_), std::end(palette_), RgbQuad{});
  if (in.Read(palette_, colours * sizeof(RgbQuad)) != colours * sizeof(RgbQuad))
    return Refuse("the file ends inside the palette");

  FreePixels();
  const size_t imageSize = infoHeader_.sizeImage;
  std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[imageSize]);
  if (!pixels) return Refuse("no memory for the picture");
  if (!in.Seek(fileHeader_.offBits) || in.Read(pixels.get(), imageSize) != imageSize)
    return Refuse("the file ends inside the pixels");
  pixels_ = std::move(pixels);
  return 1;
}

void BitMap::FreePixels() { pixels_.reset(); }

int BitMap::CutBit(uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height) const {
  if (!pixels_ || !buffer) return 0;
  const int64_t W = infoHeader_.width, H = infoHeader_.height;
  if (x < 0 || y < 0 || width <= 0 || height <= 0) return 0;
  if (W < int64_t{x} + width || H < int64_t{y} + height) return 0;
  // Rows are stored bottom-up: picture row y + i is stored row H - 1 - (y + i).
  for (int32_t i = 0; i < height; ++i) {
    const size_t row = static_cast<size_t>(H - 1 - (y + i));
    std::memcpy(buffer + static_cast<size_t>(i) * static_cast<size_t>(width),
                pixels_.get() + row * static_cast<size_t>(stride_) + static_cast<size_t>(x),
                static_cast<size_t>(width));
  }
  return 1;
}

void BitMap::CopyPalette(RgbQuad (&out)[kBmpPaletteSize]) const { std::memcpy(out, palette_, sizeof out); }
