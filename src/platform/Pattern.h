// One of the 2048 pattern slots of the Screen: a 16-bit surface, or 8-bit
// software pixels drawn through a ColorTable.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/Surface.h"

class ColorTable;

// What a new surface holds: zero (black), or nothing yet, for a surface its
// maker writes whole at once.
enum class NewPixels : uint8_t { Black, Overwritten };

class Pattern {
 public:
  Surface* GetSurface() { return surface_.get(); }
  const Surface* GetSurface() const { return surface_.get(); }
  uint16_t GetWidth() const { return width_; }
  uint16_t GetHeight() const { return height_; }
  bool IsColorKeyed() const { return colorKeyed_ != 0; }
  bool IsSoftware() const { return softPixels_ != nullptr && colorTable_ != nullptr; }
  const uint8_t* SoftPixels() const { return softPixels_.get(); }
  ColorTable* GetColorTable() const { return colorTable_; }
  int32_t GetSlotNumber() const { return slotNumber_; }

  // Makes the slot's surface, zero-filled unless its maker overwrites it
  // whole; a software pattern the slot held is dropped. `haveDevice` stands
  // for the drawing device the surface belongs to (the Screen is initialised).
  int CreateSurface(bool haveDevice, int32_t width, int32_t height, NewPixels pixels = NewPixels::Black);
  // Source colour key: for a surface the key value, for a software pattern
  // only the flag (a software pattern always skips index 0).
  int SetColorKey(uint8_t on, uint32_t colour);
  // The surface's source colour key set to a pixel value, and keyed; 0
  // without a surface.
  int SetColorKeyValue(uint32_t value);
  // True when a surface of that size can be made: the size the device takes.
  static bool CanMakeSurface(int32_t width, int32_t height);
  bool IsLocked() const { return locked_; }
  void SetLocked(bool locked) { locked_ = locked; }
  // Software pixels of width x height drawn through `table` (not owned).
  int CreateSoftware(int32_t width, int32_t height, ColorTable* table);
  // Copies `height` rows of `width` indices into the software pixels.
  int FillSoftware(const uint8_t* pixels, int32_t width, int32_t height);
  // Colour fill of a rectangle of the surface (null: all of it); 0 when done,
  // -1 when the rectangle does not lie inside the surface.
  int Fill(const Rect* rect, uint32_t colour);
  void SetSlotNumber(int32_t n) { slotNumber_ = n; }
  // Frees the surface and the software pixels; number, size and key flag stay.
  void Release();

 private:
  std::unique_ptr<Surface> surface_;
  uint8_t colorKeyed_ = 0;
  uint16_t width_ = 0, height_ = 0;
  std::unique_ptr<uint8_t[]> softPixels_;
  ColorTable* colorTable_ = nullptr;
  int32_t slotNumber_ = -1;
  bool locked_ = false;
};
