// The anteroom's frame file, read and mirrored against the grids that the
// first bytes of the input make: every part left after the load names a grid
// that is there, and its facing-1 offset is derived from that grid.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include "data/AnteroomFiles.h"
#include "data/ByteStream.h"
#include "data/GraphicFrame.h"
#include "data/TilePat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint32_t gridCount = data[0] % 8;
  std::unique_ptr<TilePat[]> grids = std::make_unique<TilePat[]>(gridCount ? gridCount : 1);
  for (uint32_t i = 0; i < gridCount; ++i) grids[i].Create(static_cast<int32_t>(i + 1), 2, nullptr);
  ByteReader in(data + 1, size - 1);
  std::unique_ptr<GraphicFrame[]> frames;
  uint32_t count = 0;
  ReadAnteroomFrames(in, grids.get(), gridCount, frames, count);
  for (uint32_t f = 0; f < count; ++f)
    for (uint8_t i = 0; i < frames[f].GetPartCount(); ++i) {
      const FramePart& p = frames[f].parts.GetParts()[i];
      if (p.tile >= gridCount) std::abort();
    }
  return 0;
}
