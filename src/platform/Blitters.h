// The pixel loops behind every pattern draw and fill: rectangles already
// clipped and checked by the caller, walked row by row on RGB565 memory.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/Surface.h"

namespace blit {

// A clipped rectangle of 16-bit source pixels drawn into the target.
struct Job {
  const uint16_t* src = nullptr;  // the source pixel drawn at the first target pixel
  ptrdiff_t srcPitch = 0;         // source step per target row (negative when mirrored up-down)
  bool mirrorX = false;           // the source row is walked leftwards
  uint16_t* dst = nullptr;
  ptrdiff_t dstPitch = 0;
  int width = 0, height = 0;
  bool keyed = false;  // source pixels equal to `key` leave the target as it is
  uint16_t key = 0;
  // For keyed jobs, the runs of the source's non-key pixels when known: the
  // loops then copy runs instead of testing pixels. srcX and srcY are the
  // source coordinates of the first pixel read.
  const KeySpans* spans = nullptr;
  bool mirrorY = false;
  int srcX = 0, srcY = 0;
  bool whole = false;  // the job draws the whole source, nothing clipped
};

// The same for 8-bit indices drawn through a 256-entry table; keyed skips
// index 0.
struct IndexedJob {
  const uint8_t* src = nullptr;
  ptrdiff_t srcPitch = 0;
  bool mirrorX = false;
  uint16_t* dst = nullptr;
  ptrdiff_t dstPitch = 0;
  int width = 0, height = 0;
  bool keyed = false;
  const uint16_t* table = nullptr;  // 256 entries
};

// A grid of 8x8 cells of a sheet, clipped once for the whole grid. Cell
// value v > 0 draws sheet cell v - 1 (counted row by row, cellsPerRow to a
// row); 0 leaves its place as it is, and so do values past cellCount. The
// grid's picture has its top-left corner at (x, y) of the target; mirrored it
// is mirrored whole, the order of its columns and each cell's pixels alike,
// and flipped likewise upside down. Only target pixels inside `clip`
// (left, top, right, bottom; lying inside the target) change.
struct CellGridJob {
  const uint16_t* sheet = nullptr;   // 16-bit sheet pixels, or null for 8-bit ones
  const uint8_t* indices = nullptr;  // 8-bit sheet pixels drawn through `table`
  const uint16_t* table = nullptr;   // 256 entries
  ptrdiff_t sheetPitch = 0;
  int cellsPerRow = 0, cellCount = 0;
  const uint16_t* cells = nullptr;  // columns x rows, row by row
  int columns = 0, rows = 0;
  uint16_t* dst = nullptr;  // the target's pixel (0, 0)
  ptrdiff_t dstPitch = 0;
  int64_t x = 0, y = 0;
  Rect clip;
  bool mirrorX = false, mirrorY = false;
  // 16-bit pixels equal to `key`, or index 0 of 8-bit ones, leave the target
  // as it is.
  bool keyed = false;
  uint16_t key = 0;
};

// The target pixels the loops have walked since the count was last taken:
// every rectangle drawn or filled, keyed pixels included. A frame's drawing
// is measured against copying as many bytes.
uint64_t TakeCoveredPixels();

void Copy(const Job& job);
void CellGrid(const CellGridJob& job);
void Translucent(const Job& job, int alpha);  // alpha 1 to 63
void Additive(const Job& job);
// Effects 1 (tint), 2 (percentage), 3 (tint and halve), 4 (silhouette).
void Effect(const Job& job, int effect, int red, int green, int blue);
void Indexed(const IndexedJob& job);

// Nearest-neighbour stretch of a whole sw x sh source onto dw x dh target
// pixels, each target pixel taking the source pixel under its centre.
void Stretch(const uint16_t* src, ptrdiff_t srcPitch, int sw, int sh, uint16_t* dst, ptrdiff_t dstPitch, int dw,
             int dh, bool mirrorX, bool mirrorY, bool keyed, uint16_t key);

void Fill(uint16_t* dst, ptrdiff_t pitch, int width, int height, uint16_t colour);
// `colour` weighted by alpha (1 to 63) over the target's pixels.
void FillAlpha(uint16_t* dst, ptrdiff_t pitch, int width, int height, uint16_t colour, int alpha);

}  // namespace blit
