/*
 * Reads a picture from a file or from memory into one owned byte buffer and hands out its cells
 * and its palette. The buffer holds either BMP rows, described by the headers and the stride and
 * open to access at any cell, or an IMAGEFILE stream, which has only a read position; imageFile_
 * tells which, and CutBit follows it. Both kinds of input are wrapped in a Source, so each format
 * has a single reader. After a load, MarkUsedColors has to run before CopyPaletteRun or
 * MergePalette, which place only the flagged colours and record each one's new index in a remap
 * table.
 */
#include "platform/BitMap.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>

#include "host/Files.h"
#include "host/Host.h"

// Where the reader takes its bytes from: a file, or memory.
struct BitMap::Source {
  // Read returns the bytes actually delivered, fewer at the end of the data, so callers compare
  // the count with what they asked for. Seek counts from the start.
  virtual ~Source() = default;
  virtual size_t Read(void* out, size_t n) = 0;
  virtual bool Seek(int64_t offset) = 0;
};

namespace {

struct FileSource final : BitMap::Source {
  host::File file;
  size_t Read(void* out, size_t n) override { return file.Read(out, n); }
  // An offset past the end is turned down here, as it is for memory. One equal to the size passes,
  // and the read after it then comes up short.
  bool Seek(int64_t offset) override { return offset <= file.Size() && file.Seek(offset); }
};

// Borrows the caller's bytes, which must outlive the load. `pos` never exceeds `size`, so the
// subtraction in Read cannot wrap around.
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

// Returns 0 without a report when the file cannot be opened; only a file that opens and is then
// refused is named.
int BitMap::LoadBmp(const char* file) {
  FileSource in;
  if (!file || !in.file.Open(file)) return 0;
  if (Load(in)) return 1;
  // A picture that is there but refused would otherwise show as nothing;
  // it is named the first time, however often the game loads it again.
  host::ReportFileProblemOnce(file, refusal_);
  return 0;
}

int BitMap::LoadImageFile(const char* file) {
  FileSource in;
  if (!file || !in.file.Open(file)) return 0;
  return LoadImage(in, in.file.Size());
}

int BitMap::LoadImageFileFromMemory(const uint8_t* data, size_t size) {
  MemorySource in(data, data ? size : 0);
  return LoadImage(in, static_cast<int64_t>(data ? size : 0));
}

// Every check and the whole read come before the first member is changed, so a failed load leaves
// the previous picture as it was. Success replaces the pixels and headers but leaves the palette
// and the used-colour flags alone.
int BitMap::LoadImage(Source& in, int64_t size) {
  uint8_t header[IMAGE_FILE_HEADER_SIZE];
  if (in.Read(header, sizeof header) != sizeof header) return 0;
  // The tag is a text: "IMAGEFILE" in any case, then its terminating zero.
  const char tag[] = "IMAGEFILE";
  // The array's size includes the terminating zero, so ten bytes are compared; the header's last
  // six are ignored.
  for (size_t i = 0; i < sizeof tag; ++i) {
    const uint8_t c = header[i];
    const uint8_t upper = c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a' + 'A') : c;
    if (upper != static_cast<uint8_t>(tag[i])) return 0;
  }
  const int64_t dataSize = size - static_cast<int64_t>(IMAGE_FILE_HEADER_SIZE);
  // A file of just the 16-byte header is accepted as holding no data. The upper limit also keeps
  // the size within the 32-bit member it is stored in.
  if (dataSize < 0 || dataSize > MAX_IMAGE_BYTES) return 0;
  std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[static_cast<size_t>(dataSize) + 1]);
  if (!data) return 0;
  if (in.Read(data.get(), static_cast<size_t>(dataSize)) != static_cast<size_t>(dataSize)) return 0;
  // The data is no picture of its own: no headers describe it.
  fileHeader_ = BmpFileHeader{};
  infoHeader_ = BmpInfoHeader{};
  stride_ = 0;
  pixels_ = std::move(data);
  dataSize_ = static_cast<int32_t>(dataSize);
  readPosition_ = 0;
  imageFile_ = 1;
  return 1;
}

int BitMap::ReadImageBlock(uint8_t* buffer, int32_t width, int32_t height, int advance) {
  if (!imageFile_ || !pixels_ || width < 0 || height < 0) return 0;
  // The product is formed in 64 bits so that large sizes cannot overflow before the test. With
  // 1000 bytes left, two blocks of 24 x 16 take 384 each; a third finds 232, fails and leaves the
  // position where it was. An empty block succeeds even without a buffer.
  const int64_t n = int64_t{width} * height;
  if (n > int64_t{dataSize_} - readPosition_) return 0;
  if (n > 0) {
    if (!buffer) return 0;
    std::memcpy(buffer, pixels_.get() + readPosition_, static_cast<size_t>(n));
  }
  if (advance) readPosition_ += static_cast<int32_t>(n);
  return 1;
}

void BitMap::Clear() {
  FreePixels();
  fileHeader_ = BmpFileHeader{};
  infoHeader_ = BmpInfoHeader{};
  stride_ = 0;
  std::fill(std::begin(palette_), std::end(palette_), RgbQuad{});
  std::fill(std::begin(usedColors_), std::end(usedColors_), uint8_t{0});
  imageFile_ = 0;
  readPosition_ = dataSize_ = 0;
}

void BitMap::MarkUsedColors() {
  std::fill(std::begin(usedColors_), std::end(usedColors_), uint8_t{0});
  if (!pixels_ || imageFile_) return;
  // This runs over whole stored rows, so the padding bytes at their ends count too: a picture 5
  // pixels wide has 3 of them per row, and their values are flagged like pixels.
  for (uint32_t i = 0; i < infoHeader_.sizeImage; ++i) usedColors_[pixels_[i]] = 1;
}

int BitMap::FindPaletteColor(const PaletteEntry (&entries)[BMP_PALETTE_SIZE], int i) const {
  if (i < 0 || i >= BMP_PALETTE_SIZE) return -1;
  const RgbQuad& c = palette_[i];
  // Only red, green and blue are compared, and the lowest matching entry wins.
  for (int j = 0; j < BMP_PALETTE_SIZE; ++j)
    if (entries[j].red == c.red && entries[j].green == c.green && entries[j].blue == c.blue) return j;
  return -1;
}

namespace {
void SetEntry(PaletteEntry& e, const RgbQuad& c) {
  e.red = c.red;
  e.green = c.green;
  e.blue = c.blue;
}
}  // namespace

int BitMap::CopyPaletteRun(PaletteEntry (&out)[BMP_PALETTE_SIZE], int from, uint8_t (&remap)[BMP_PALETTE_SIZE]) const {
  int copied = 0;
  // `from` may be negative: the target still moves on for each used colour, but nothing is written
  // until it reaches 0. From -2, the first two used colours are skipped and the third lands in
  // entry 0. From 250, ten used colours fill 250 to 255 and the last four are left out.
  for (int i = 0, to = from; i < BMP_PALETTE_SIZE && to <= 255; ++i) {
    if (!usedColors_[i]) continue;
    if (to >= 0) {
      SetEntry(out[to], palette_[i]);
      remap[i] = static_cast<uint8_t>(to);
      ++copied;
    }
    ++to;
  }
  return copied;
}

int BitMap::MergePalette(PaletteEntry (&palette)[BMP_PALETTE_SIZE], uint8_t (&taken)[BMP_PALETTE_SIZE],
                         uint8_t (&remap)[BMP_PALETTE_SIZE]) const {
  // `free` only moves forward, since the entries behind it are taken; one pass over the palette
  // serves all colours. Equal colours are not joined while free entries remain: each takes its
  // own.
  int merged = 0, free = 0;
  for (int i = 0; i < BMP_PALETTE_SIZE; ++i) {
    if (!usedColors_[i]) continue;
    while (free < BMP_PALETTE_SIZE && taken[free]) ++free;
    if (free == BMP_PALETTE_SIZE) {
      // The search also sees the colours this call has placed. No entry becomes free again, so all
      // later colours come through here as well.
      const int same = FindPaletteColor(palette, i);
      remap[i] = static_cast<uint8_t>(same < 0 ? 0 : same);
      continue;
    }
    SetEntry(palette[free], palette_[i]);
    taken[free] = 1;
    remap[i] = static_cast<uint8_t>(free);
    ++merged;
  }
  return merged;
}

int BitMap::LoadBmpFromMemory(const uint8_t* data, size_t size) {
  MemorySource in(data, data ? size : 0);
  return Load(in);
}

// Keeps the pointer, not a copy, so the reason must be a string that lives as long as the object,
// such as a literal. The 0 it returns lets a check fail in one statement.
int BitMap::Refuse(const char* why) {
  refusal_ = why;
  return 0;
}

int BitMap::Load(Source& in) {
  refusal_ = "";
  // Reset before any check, so that an object which held an IMAGEFILE is not taken for one after
  // this load.
  imageFile_ = 0;
  readPosition_ = dataSize_ = 0;
  uint8_t header[BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE];
  if (in.Read(header, BMP_FILE_HEADER_SIZE) != BMP_FILE_HEADER_SIZE) return Refuse("too short for a BMP file");
  fileHeader_ = ParseBmpFileHeader(header);
  if (fileHeader_.type != BMP_TYPE) return Refuse("not a BMP file");
  if (in.Read(header + BMP_FILE_HEADER_SIZE, BMP_INFO_HEADER_SIZE) != BMP_INFO_HEADER_SIZE)
    return Refuse("the BMP header is cut short");
  infoHeader_ = ParseBmpInfoHeader(header + BMP_FILE_HEADER_SIZE);
  if (infoHeader_.bitCount != 8) return Refuse("not an 8-bit picture: only 8-bit BMP pictures are read");
  if (infoHeader_.compression != BMP_COMPRESSION_RGB)
    return Refuse("a compressed BMP (RLE): only uncompressed 8-bit pictures are read");

  // The header fields below decide how much is read and where; a file whose
  // fields disagree with its size is refused instead of read past.
  const int64_t width = infoHeader_.width;
  // Widened before the sign is turned, because the most negative 32-bit height has no positive
  // counterpart in 32 bits.
  const int64_t rows = infoHeader_.height < 0 ? -int64_t{infoHeader_.height} : int64_t{infoHeader_.height};
  if (width <= 0 || rows == 0) return Refuse("the picture has no pixels");
  // Rows are padded to a multiple of four bytes: a picture of 5 x 3 has a stride of 8 and needs 24
  // bytes.
  const int64_t stride = BmpStride8(width);
  const int64_t needed = stride * rows;
  if (needed > MAX_IMAGE_BYTES) return Refuse("the picture is too large");

  // A palette of more than 256 colours cannot be held; the first 256 are read.
  if (infoHeader_.clrUsed == 0) infoHeader_.clrUsed = BMP_PALETTE_SIZE;
  const size_t colours = std::min<uint32_t>(infoHeader_.clrUsed, BMP_PALETTE_SIZE);
  // Zero is allowed for an uncompressed picture and is replaced by the computed size. A larger
  // stated size is accepted up to the limit, and all of it is read; a smaller one is refused.
  if (infoHeader_.sizeImage == 0) infoHeader_.sizeImage = static_cast<uint32_t>(needed);
  if (infoHeader_.sizeImage < needed || infoHeader_.sizeImage > MAX_IMAGE_BYTES)
    return Refuse("the header's image size disagrees with the picture");
  if (fileHeader_.offBits < BMP_FILE_HEADER_SIZE + BMP_INFO_HEADER_SIZE)
    return Refuse("the pixels start inside the header");
  stride_ = static_cast<int32_t>(stride);

  // The palette is expected right after a 40-byte info header.
  std::fill(std::begin(palette_), std::end(palette_), RgbQuad{});
  // The file's bytes go straight into the array, so RgbQuad must keep the four-byte layout of the
  // file. With 16 colours stated, entries 16 to 255 stay zero from the fill above.
  if (in.Read(palette_, colours * sizeof(RgbQuad)) != colours * sizeof(RgbQuad))
    return Refuse("the file ends inside the palette");

  // The old pixels go before the new ones are allocated, so the two never take up memory together.
  // From here on a failure leaves the object without pixels.
  FreePixels();
  const size_t imageSize = infoHeader_.sizeImage;
  std::unique_ptr<uint8_t[]> pixels(new (std::nothrow) uint8_t[imageSize]);
  if (!pixels) return Refuse("no memory for the picture");
  // The seek is needed because the pixels may start beyond the end of the palette. The buffer
  // becomes the object's own only once it has been read in full.
  if (!in.Seek(fileHeader_.offBits) || in.Read(pixels.get(), imageSize) != imageSize)
    return Refuse("the file ends inside the pixels");
  pixels_ = std::move(pixels);
  return 1;
}

void BitMap::FreePixels() { pixels_.reset(); }

// For an IMAGEFILE the position is ignored and each call consumes the next block, so cells must be
// asked for in the order they are stored.
int BitMap::CutBit(uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height) {
  if (imageFile_) return ReadImageBlock(buffer, width, height, 1);
  if (!pixels_ || !buffer) return 0;
  const int64_t W = infoHeader_.width, H = infoHeader_.height;
  if (x < 0 || y < 0 || width <= 0 || height <= 0) return 0;
  // The sums are made in 64 bits, so a huge x or width cannot wrap round and pass as inside.
  if (W < int64_t{x} + width || H < int64_t{y} + height) return 0;
  // Rows are stored bottom-up: picture row y + i is stored row H - 1 - (y + i).
  for (int32_t i = 0; i < height; ++i) {
    // In a picture 32 rows high, row 8 from the top is stored row 23. The rows are packed into
    // `buffer` without padding, so it needs width x height bytes.
    const size_t row = static_cast<size_t>(H - 1 - (y + i));
    std::memcpy(buffer + static_cast<size_t>(i) * static_cast<size_t>(width),
                pixels_.get() + row * static_cast<size_t>(stride_) + static_cast<size_t>(x),
                static_cast<size_t>(width));
  }
  return 1;
}

void BitMap::CopyPalette(RgbQuad (&out)[BMP_PALETTE_SIZE]) const { std::memcpy(out, palette_, sizeof out); }
