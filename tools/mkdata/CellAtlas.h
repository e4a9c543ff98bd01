// The cells of sprite sheets: 8x8 blocks of palette indices numbered row by
// row across a sheet of fixed width. An atlas can hold several looks of the
// same layout: cell n is, in each look's sheet, that look's drawing of the
// same place, and a cell is stored once per distinct set of blocks across the
// looks. Grids cut from drawings name their cells as cell number + 1 (0 =
// empty).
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
  explicit CellAtlas(int cellsPerRow, int looks = 1) : perRow_(cellsPerRow), looks_(looks) {}

  int Looks() const { return looks_; }
  int Count() const { return static_cast<int>(cells_.size()); }
  // Cuts the w x h cells from cell (c0, r0) of every look's drawing into the
  // cell values of one grid, row by row; a place empty in every look is an
  // empty cell.
  std::vector<uint16_t> CutCells(const std::vector<const IndexedImage*>& drawings, int c0, int r0, int w, int h);
  // The same for an atlas of one look, into a grid.
  void CutGrid(const IndexedImage& drawing, int c0, int r0, int w, int h, TilePat& grid);
  // One look's sheet: every cell at its place, at least one row high.
  IndexedImage Sheet(int look = 0) const;
  // The cells so far as one look alone sees them: a style's own frames go on
  // after the cells it shares with the other styles.
  CellAtlas Only(int look) const;

 private:
  uint16_t Add(const std::vector<CellBlock>& blocks);

  int perRow_, looks_;
  std::vector<std::vector<CellBlock>> cells_;
  std::map<std::vector<CellBlock>, uint16_t> index_;
};

// The smallest cell rectangle of the drawing holding every pixel that is not
// index 0; false when there is none.
bool InkedCells(const IndexedImage& drawing, int& c0, int& r0, int& w, int& h);

}  // namespace mkdata
