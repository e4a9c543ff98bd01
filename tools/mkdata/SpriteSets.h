// Building a frame set from the pose table: every frame's figure drawn around
// its anchor in each of the set's looks, cut into 8x8 cells, with its head
// place, held-weapon anchor and boxes taken from the skeleton and the drawing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "data/GraphicFrame.h"
#include "data/TilePat.h"
#include "mkdata/BmpWriter.h"
#include "mkdata/CellAtlas.h"
#include "mkdata/FigureLooks.h"
#include "mkdata/FrameCatalog.h"

namespace mkdata {

// Head kinds 1 up to this one are a cheer girl's faces, 32 x 16 cells of
// "Graphic\CheerGirl_Face.bmp"; the roster's heads begin here.
constexpr uint8_t CHEER_FACE_KINDS_END = 0x80;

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
SpriteSet BuildSpriteSet(CellAtlas& atlas, const std::vector<FrameArt>& frames, const std::vector<FigureLook>& looks);

}  // namespace mkdata
