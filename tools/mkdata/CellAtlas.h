// The cells of a sprite sheet: 8x8 blocks of palette indices, each distinct
// block stored once, numbered row by row across a sheet of fixed width. Grids
// cut from drawings name their blocks as cell number + 1 (0 = empty).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "mkdata/BmpWriter.h"

class TilePat;

namespace mkdata {

using CellBlock = std::array<uint8_t, 64>;

class CellAtlas {
 public:
  explicit CellAtlas(int cellsPerRow) : perRow_(cellsPerRow) {}

  // The number of the block, added when new.
  uint16_t Add(const CellBlock& block);
  int Count() const { return static_cast<int>(cells_.size()); }
  // Cuts the w x h cells from cell (c0, r0) of the drawing into the grid;
  // blocks of palette index 0 only become empty cells.
  void CutGrid(const IndexedImage& drawing, int c0, int r0, int w, int h, TilePat& grid);
  // The sheet: every cell at its place, at least one row high.
  IndexedImage Sheet() const;

 private:
  int perRow_;
  std::vector<CellBlock> cells_;
  std::map<CellBlock, uint16_t> index_;
};

// The smallest cell rectangle of the drawing holding every pixel that is not
// index 0; false when there is none.
bool InkedCells(const IndexedImage& drawing, int& c0, int& r0, int& w, int& h);

}  // namespace mkdata
