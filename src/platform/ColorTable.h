// 16-bit pixel values in the drawing buffer's format, indexed by an 8-bit
// palette index: how software patterns get their colours.
#pragma once

#include <cstdint>

#include "platform/BmpFormat.h"

class ColorTable {
 public:
  ColorTable() = default;
  ~ColorTable() { Free(); }
  ColorTable(const ColorTable&) = delete;
  ColorTable& operator=(const ColorTable&) = delete;

  void Free();
  // n entries (n taken as u16), all 0; 0 when they cannot be allocated.
  int Create(int32_t n);
  // n entries, entry i the pixel value of quads[i].
  int CreateFromRGBQuad(const RgbQuad* quads, int32_t n);
  // Entry i (taken as u8) becomes RGB16 of the colour; nothing when i is not
  // below the count.
  void SetColor(int32_t i, uint8_t red, uint8_t green, uint8_t blue);
  // Becomes a copy of `other`, taking its count.
  void CopyFrom(const ColorTable* other);

  const uint16_t* GetEntries() const { return entries_; }
  uint16_t GetCount() const { return count_; }

 private:
  uint16_t* entries_ = nullptr;
  uint16_t count_ = 0;
};

extern ColorTable g_PlayerColorTables[8];
extern ColorTable g_PanelColorTables[8];
