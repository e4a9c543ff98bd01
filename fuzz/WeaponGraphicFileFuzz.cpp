// The weapon graphic file: its tag, its frames, and their check and mirroring
// against a fixed set of grids.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "data/ByteStream.h"
#include "data/GraphicFiles.h"
#include "data/GraphicFrame.h"
#include "data/TilePat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::unique_ptr<TilePat[]> grids = [] {
    auto g = std::make_unique<TilePat[]>(2);
    g[0].Create(2, 2, nullptr);
    g[1].Create(12, 1, nullptr);
    return g;
  }();
  ByteReader in(data, size);
  std::unique_ptr<WeaponFrame[]> frames;
  uint16_t count = 0;
  if (!ReadWeaponGraphicFile(in, frames, count)) return 0;
  if (CheckWeaponFrames(frames.get(), count, grids.get(), 2))
    for (uint16_t i = 0; i < count; ++i) MirrorWeaponFrame(frames[i], grids.get());
  return 0;
}
