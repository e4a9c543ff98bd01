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
  static constexpr int64_t MAX_IMAGE_BYTES = 16 * 1024 * 1024;
  static constexpr size_t IMAGE_FILE_HEADER_SIZE = 16;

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
  // 0 when the cell does not lie inside the picture. An IMAGEFILE gives its
  // next block of width x height bytes instead, wherever the cell lies.
  int CutBit(uint8_t* buffer, int32_t x, int32_t y, int32_t width, int32_t height);
  void CopyPalette(RgbQuad (&out)[BMP_PALETTE_SIZE]) const;

  // ---- IMAGEFILE data: a 16-byte header reading "IMAGEFILE" in any case and
  // ended by a zero byte, then blocks of palette indices read one after the
  // other (the IMAGEFILE cutter reads a u16 picture count, then for each
  // picture a u16 width, a u16 height and width x height indices, rows
  // top-down).
  int LoadImageFile(const char* file);
  int LoadImageFileFromMemory(const uint8_t* data, size_t size);
  bool IsImageFile() const { return imageFile_ != 0; }
  // The next width x height bytes into `buffer`, the read position moving on
  // when `advance` is set; 0 when fewer bytes are left.
  int ReadImageBlock(uint8_t* buffer, int32_t width, int32_t height, int advance);
  int32_t GetReadPosition() const { return readPosition_; }
  int32_t GetDataSize() const { return dataSize_; }

  // Pixels deleted; headers, stride, palette, used colours and the IMAGEFILE
  // state zeroed.
  void Clear();

  // ---- the palette as the 8-bit display's palette sees it ------------------------
  // Flags every palette index that occurs among the image-size pixel bytes.
  void MarkUsedColors();
  const uint8_t* GetUsedColors() const { return usedColors_; }
  // The first of the 256 entries with the colour of palette entry i, or -1.
  int FindPaletteColor(const PaletteEntry (&entries)[BMP_PALETTE_SIZE], int i) const;
  // Copies the used colours, in index order, into `out` from entry `from` on,
  // stopping after entry 255; remap[i] is the entry colour i went to (the
  // other remap entries stay). The number of colours copied.
  int CopyPaletteRun(PaletteEntry (&out)[BMP_PALETTE_SIZE], int from, uint8_t (&remap)[BMP_PALETTE_SIZE]) const;
  // Puts each used colour into the first entry not yet taken and marks it
  // taken. A colour that finds no free entry goes to an entry of the same
  // colour, or else to entry 0. The number of entries taken.
  int MergePalette(PaletteEntry (&palette)[BMP_PALETTE_SIZE], uint8_t (&taken)[BMP_PALETTE_SIZE],
                   uint8_t (&remap)[BMP_PALETTE_SIZE]) const;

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
  int LoadImage(Source& in, int64_t size);

  BmpFileHeader fileHeader_;
  BmpInfoHeader infoHeader_;
  int32_t stride_ = 0;
  std::unique_ptr<uint8_t[]> pixels_;
  RgbQuad palette_[BMP_PALETTE_SIZE]{};
  const char* refusal_ = "";
  uint8_t usedColors_[BMP_PALETTE_SIZE]{};
  uint8_t imageFile_ = 0;
  int32_t readPosition_ = 0;
  int32_t dataSize_ = 0;
};
