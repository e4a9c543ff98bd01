/*
 * Cuts drawings into 8x8 cells, numbers the distinct ones and lays them out again as sheet
 * pictures. CutCells gathers one place from each look's drawing and hands the blocks to Add, which
 * finds them in index_ or appends them to cells_. Cells are only appended, so grids cut earlier
 * stay valid while the atlas grows, but a Sheet shows just the cells added before it was taken.
 */
#include "mkdata/CellAtlas.h"

#include <algorithm>
#include <vector>

#include "data/TilePat.h"

namespace mkdata {

uint16_t CellAtlas::Add(const std::vector<CellBlock>& blocks) {
  auto it = index_.find(blocks);
  if (it != index_.end()) return it->second;
  const uint16_t n = static_cast<uint16_t>(cells_.size());
  cells_.push_back(blocks);
  index_.emplace(blocks, n);
  return n;
}

std::vector<uint16_t> CellAtlas::CutCells(const std::vector<const IndexedImage*>& drawings, int c0, int r0, int w,
                                          int h) {
  std::vector<uint16_t> values(static_cast<size_t>(w) * h, 0);
  std::vector<CellBlock> blocks(static_cast<size_t>(looks_));
  for (int r = 0; r < h; ++r)
    for (int c = 0; c < w; ++c) {
      bool inked = false;
      for (int l = 0; l < looks_; ++l) {
        const IndexedImage& d = *drawings[static_cast<size_t>(l)];
        CellBlock& b = blocks[static_cast<size_t>(l)];
        for (int y = 0; y < 8; ++y)
          for (int x = 0; x < 8; ++x) {
            const int px = (c0 + c) * 8 + x, py = (r0 + r) * 8 + y;
            // A cell may reach past the right or bottom edge, where pixels count as 0; c0 and r0
            // must not be negative.
            const uint8_t v = px < d.Width() && py < d.Height() ? d.At(px, py) : 0;
            b[static_cast<size_t>(y * 8 + x)] = v;
            inked |= v != 0;
          }
      }
      if (inked) values[static_cast<size_t>(r * w + c)] = static_cast<uint16_t>(Add(blocks) + 1);
    }
  return values;
}

void CellAtlas::CutGrid(const IndexedImage& drawing, int c0, int r0, int w, int h, TilePat& grid) {
  grid.Create(w, h, CutCells({&drawing}, c0, r0, w, h).data());
}

IndexedImage CellAtlas::Sheet(int look) const {
  // Rounds up: 33 cells at 32 per row give (33 + 31) / 32 = 2 rows.
  const int rows = std::max(1, (Count() + perRow_ - 1) / perRow_);
  IndexedImage sheet(perRow_ * 8, rows * 8);
  for (int n = 0; n < Count(); ++n) {
    const CellBlock& b = cells_[static_cast<size_t>(n)][static_cast<size_t>(look)];
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) sheet.Set(n % perRow_ * 8 + x, n / perRow_ * 8 + y, b[static_cast<size_t>(y * 8 + x)]);
  }
  return sheet;
}

CellAtlas CellAtlas::Only(int look) const {
  CellAtlas one(perRow_, 1);
  for (const auto& cell : cells_) {
    const std::vector<CellBlock> b{cell[static_cast<size_t>(look)]};
    // Cells that differed only in other looks are equal here, yet each is kept so that numbers
    // already in grids still match.
    one.cells_.push_back(b);
    one.index_.emplace(b, static_cast<uint16_t>(one.cells_.size() - 1));  // the first of equal blocks stays
  }
  return one;
}

bool InkedCells(const IndexedImage& drawing, int& c0, int& r0, int& w, int& h) {
  int minX = drawing.Width(), minY = drawing.Height(), maxX = -1, maxY = -1;
  for (int y = 0; y < drawing.Height(); ++y)
    for (int x = 0; x < drawing.Width(); ++x)
      if (drawing.At(x, y) != 0) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  // Nothing was inked, and the outputs stay untouched.
  if (maxX < 0) return false;
  c0 = minX / 8;
  r0 = minY / 8;
  // Counts both end cells: pixels 7 to 8 give 8 / 8 - 0 + 1 = 2.
  w = maxX / 8 - c0 + 1;
  h = maxY / 8 - r0 + 1;
  return true;
}

}  // namespace mkdata
