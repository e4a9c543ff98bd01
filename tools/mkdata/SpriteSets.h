// Building a frame set from the pose table: every frame's figure drawn around
// its anchor in each of the set's looks, cut into 8x8 cells, with its head
// place, held-weapon anchor and boxes taken from the skeleton and the drawing.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/GraphicFrame.h"
#include "data/TilePat.h"
#include "mkdata/BmpWriter.h"
#include "mkdata/CellAtlas.h"
#include "mkdata/FigureLooks.h"
#include "mkdata/FrameCatalog.h"

namespace mkdata {

// The cells of sheets that share one layout: the same cell number holds, in
// each look's sheet, that look's drawing of the same place. A cell is stored
// once per distinct set of blocks across the looks.
class LookAtlas {
 public:
  LookAtlas(int looks, int cellsPerRow) : looks_(looks), perRow_(cellsPerRow) {}

  int Looks() const { return looks_; }
  int Count() const { return static_cast<int>(cells_.size()); }
  // Cuts the w x h cells from cell (c0, r0) of every look's drawing into the
  // cell values of one grid, row by row; a place empty in every look is an
  // empty cell (0), another cell n is n + 1.
  std::vector<uint16_t> CutGrid(const std::vector<const IndexedImage*>& drawings, int c0, int r0, int w, int h);
  // One look's sheet: every cell at its number, at least one row high.
  IndexedImage Sheet(int look) const;
  // The cells so far as seen by one look alone: a style's own frames go on
  // after the cells it shares with the other styles.
  LookAtlas Only(int look) const;

 private:
  uint16_t Add(const std::vector<CellBlock>& blocks);

  int looks_, perRow_;
  std::vector<std::vector<CellBlock>> cells_;
  std::map<std::vector<CellBlock>, uint16_t> index_;
};

// A frame set as it is written.
struct SpriteSet {
  uint16_t frameCount = 0, gridCount = 0;
  std::unique_ptr<TilePat[]> grids;
  std::unique_ptr<GraphicFrame[]> frames;
  std::vector<uint8_t> TilePatBytes() const;
  std::vector<uint8_t> CharGraphicBytes() const;
};

// Draws every frame in every look (all of one scale), adding the cells to
// the atlas, which has a look for each.
SpriteSet BuildSpriteSet(LookAtlas& atlas, const std::vector<FrameArt>& frames, const std::vector<FigureLook>& looks);

}  // namespace mkdata
