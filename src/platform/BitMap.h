// One 8-bit picture in memory with its 256-colour palette, read from an
// uncompressed Windows BMP file and cut into cells by Screen::EntryPat.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/BmpFormat.h"

class BitMap {
 public:
  // Pictures above this many pixel bytes are refused rather than allocated.
  static constexpr int64_t kMaxImageBytes = 16 * 1024 * 1024;

  BitMap() = default;
  BitMap(const BitMap&) = delete;
  BitMap& operator=(const BitMap&) = delete;

  // 1 when the file is an uncompressed 8-bit BMP whose headers agree with
  // what it holds; 0 otherwise (the object is then left for its owner to
  // delete or reload). A file that is there but refused is reported with
  // the reason; a missing one is the caller's to mention.
  int LoadBmp(const char* file);
  // The same reader over bytes in memory.
  int LoadBmpFromMemory(const uint8_t* data, size_t size);

  void FreePixels();
  // Copies the cell (x, y, width, height) into `buffer`, rows top-down;
  // 0 when the cell does not lie inside the picture.
  int CutBit(uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height) const;
  void CopyPalette(RgbQuad (&out)[kBmpPaletteSize]) const;

  int32_t GetWidth() const { return infoHeader_.width; }
  int32_t GetHeight() const { return infoHeader_.height; }
  const RgbQuad* GetPalette() const { return palette_; }
  int32_t GetStride() const { return stride_; }
  const BmpFileHeader& FileHeader() const { return fileHeader_; }
  const BmpInfoHeader& InfoHeader() const { return infoHeader_; }
  const uint8_t* Pixels() const { return pixels_.get(); }  // bottom-up, as stored

  // Why the last load failed ("" after a success).
  const char* RefusalReason() const { return refusal_; }

  // Where the reader takes its bytes from.
  struct Source;

 private:
  int Load(Source& in);
  int Refuse(const char* why);

  BmpFileHeader fileHeader_;
  BmpInfoHeader infoHeader_;
  int32_t stride_ = 0;
  std::unique_ptr<uint8_t[]> pixels_;
  RgbQuad palette_[kBmpPaletteSize]{};
  const char* refusal_ = "";
};
