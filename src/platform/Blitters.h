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

void Copy(const Job& job);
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
