/*
 * Holds a grid of cell numbers row by row in one array, reads and writes it, changes its size and
 * hands it to the screen to draw. Cell (column, row) lies at column + row * width_, so the array
 * and the two sizes must change together. A grid may have sizes but no cells, as after a failed
 * Read; GetCell then gives 0, and SetCell and Draw do nothing.
 */
#include "data/TilePat.h"

#include <algorithm>

#include "data/ByteStream.h"
#include "data/OwnedArray.h"
#include "platform/Screen.h"

void TilePat::FreeCells() { cells_.reset(); }

int TilePat::Read(ByteReader& in) {
  FreeCells();
  uint8_t id = 0, width = 0, height = 0;
  if (!in.U8(id) || !in.U8(width) || !in.U8(height)) return 0;
  id_ = id;
  width_ = width;
  height_ = height;
  const size_t count = static_cast<size_t>(width) * height;
  // Checked before allocating, so the reads below cannot run short.
  if (count * 2 > in.Remaining()) return 0;
  // An empty grid still gets one element, so HasCells tells it from a failed read.
  cells_ = TryMakeArray<uint16_t>(count ? count : 1);
  if (!cells_) return 0;
  for (size_t i = 0; i < count; ++i) in.U16(cells_[i]);
  return 1;
}

int TilePat::Write(ByteWriter& out) const {
  out.U8(id_);
  out.U8(width_);
  out.U8(height_);
  const size_t count = static_cast<size_t>(width_) * height_;
  // Without cells the full count is still written as zeros, so the data keeps the length its
  // header announces.
  for (size_t i = 0; i < count; ++i) out.U16(cells_ ? cells_[i] : 0);
  return 1;
}

uint16_t TilePat::GetCell(int32_t column, int32_t row) const {
  if (!cells_ || column < 0 || row < 0 || column >= width_ || row >= height_) return 0;
  return cells_[column + row * width_];
}

void TilePat::SetCell(int32_t column, int32_t row, uint16_t value) {
  if (!cells_ || column < 0 || row < 0 || column >= width_ || row >= height_) return;
  cells_[column + row * width_] = value;
}

int32_t TilePat::Create(int32_t width, int32_t height, const uint16_t* cells) {
  if (width < 0 || height < 0 || width > 255 || height > 255) return -1;
  const int32_t count = width * height;
  // Going from 4x6 to 8x3 keeps the array, since both have 24 cells.
  if (!cells_ || count != width_ * height_) {
    FreeCells();
    cells_ = TryMakeArray<uint16_t>(count ? count : 1);
    if (!cells_) return -1;
  }
  width_ = static_cast<uint8_t>(width);
  height_ = static_cast<uint8_t>(height);
  for (int32_t i = 0; i < count; ++i) cells_[i] = cells ? cells[i] : 0;
  return count;
}

void TilePat::Resize(int32_t width, int32_t height) {
  if (width <= 0 || height <= 0 || width > 255 || height > 255) return;
  std::unique_ptr<uint16_t[]> fresh = TryMakeArray<uint16_t>(static_cast<size_t>(width) * height);
  if (!fresh) return;
  const int32_t keepW = std::min<int32_t>(width, width_), keepH = std::min<int32_t>(height, height_);
  // GetCell still works with the old width here, so the members may only be replaced after this
  // copy.
  for (int32_t r = 0; r < keepH; ++r)
    for (int32_t c = 0; c < keepW; ++c) fresh[c + r * width] = GetCell(c, r);
  cells_ = std::move(fresh);
  width_ = static_cast<uint8_t>(width);
  height_ = static_cast<uint8_t>(height);
}

void TilePat::Draw(Screen* screen, const DrawPatInfo* info, int32_t cut) const {
  if (!screen || !info || !cells_) return;
  screen->DrawCellGrid(*info, cells_.get(), width_, height_, cut);
}
