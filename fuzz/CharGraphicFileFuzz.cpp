// Character-graphic files, loaded against a fixed set of grids: the reader,
// the check of tiles and mirrored offsets, the mirroring itself, and the
// record-by-record check that names a damaged file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/ByteStream.h"
#include "data/GraphicFiles.h"
#include "data/GraphicFrame.h"
#include "data/TilePat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::unique_ptr<TilePat[]> grids = [] {
    auto g = std::make_unique<TilePat[]>(4);
    g[0].Create(1, 1, nullptr);
    g[1].Create(3, 2, nullptr);
    g[2].Create(16, 4, nullptr);
    g[3].Create(0, 0, nullptr);
    return g;
  }();
  const RecordCheck check = CheckCharGraphicBytes(std::vector<uint8_t>(data, data + size), 4);
  if (check.whole > check.declared || (check.strayFrame >= 0 && check.strayGrid < 4)) __builtin_trap();
  if (DescribeRecordCheck(check, "frames").size() > 200) __builtin_trap();
  ByteReader in(data, size);
  std::unique_ptr<GraphicFrame[]> frames;
  uint16_t count = 0;
  if (!ReadCharGraphicFile(in, frames, count)) return 0;
  MirrorGraphicFrames(frames.get(), count, grids.get(), 4);
  return 0;
}
