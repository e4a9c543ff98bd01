// One of the 2048 pattern slots of the Screen: a 16-bit surface, or 8-bit
// software pixels drawn through a ColorTable.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/Surface.h"

class ColorTable;

class Pattern {
 public:
  Surface* GetSurface() { return surface_.get(); }
  const Surface* GetSurface() const { return surface_.get(); }
  uint16_t GetWidth() const { return width_; }
  uint16_t GetHeight() const { return height_; }
  bool IsColorKeyed() const { return colorKeyed_ != 0; }
  bool IsSoftware() const { return !softPixels_.empty() && colorTable_ != nullptr; }
  const uint8_t* SoftPixels() const { return softPixels_.empty() ? nullptr : softPixels_.data(); }
  ColorTable* GetColorTable() const { return colorTable_; }
  int32_t GetSlotNumber() const { return slotNumber_; }

  // Creates the slot's surface, zero-filled.
  int CreateSurface(int width, int height);
  int CreateSoftware(int width, int height, ColorTable* table);
  void SetColorKeyed(uint8_t keyed) { colorKeyed_ = keyed; }
  void SetSlotNumber(int32_t n) { slotNumber_ = n; }
  void Release();

 private:
  friend class Screen;
  std::unique_ptr<Surface> surface_;
  uint8_t bitmapLoaded_ = 0;
  uint8_t colorKeyed_ = 0;
  uint16_t width_ = 0, height_ = 0;
  std::vector<uint8_t> softPixels_;
  ColorTable* colorTable_ = nullptr;
  int32_t slotNumber_ = -1;
};
