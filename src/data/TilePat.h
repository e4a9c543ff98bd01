// One grid of 8x8 cells cut from a sheet pattern: the building block of every
// sprite. Cell value 0 is empty; v > 0 is cell v-1 of the sheet, counted row
// by row with sheet width / 8 cells per row.
#pragma once

#include <cstdint>
#include <memory>

class ByteReader;
class ByteWriter;
class Screen;
struct DrawPatInfo;

class TilePat {
 public:
  TilePat() = default;
  TilePat(const TilePat&) = delete;
  TilePat& operator=(const TilePat&) = delete;

  // The file layout: u8 id, u8 width, u8 height, then width x height u16
  // cells row by row. 0 when the data ends early or the cells cannot be had;
  // the grid is then left without cells.
  int Read(ByteReader& in);
  int Write(ByteWriter& out) const;

  uint16_t GetCell(int32_t column, int32_t row) const;
  void SetCell(int32_t column, int32_t row, uint16_t value);
  // A grid of the size with the cells given (row by row) or all 0; the cell
  // array is reallocated only when the cell count changes. The cell count, or
  // -1 when the allocation fails.
  int32_t Create(int32_t width, int32_t height, const uint16_t* cells);
  // A new cell array whose overlapping top-left region keeps the old values;
  // the rest is 0. Ignored unless both sizes are positive.
  void Resize(int32_t width, int32_t height);

  // Draws the grid with info's pattern as the sheet, leaving out `cut` pixel
  // rows at the bottom of the drawn picture (a fighter sinking into water).
  void Draw(Screen* screen, const DrawPatInfo* info, int32_t cut) const;

  uint8_t GetId() const { return id_; }
  void SetId(uint8_t id) { id_ = id; }
  uint8_t GetWidth() const { return width_; }
  uint8_t GetHeight() const { return height_; }
  bool HasCells() const { return cells_ != nullptr; }

 private:
  void FreeCells();

  uint8_t id_ = 0;
  uint8_t height_ = 0;
  uint8_t width_ = 0;
  std::unique_ptr<uint16_t[]> cells_;
};
