// The anteroom's tile file is read to whatever it holds, whatever it holds.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "data/AnteroomFiles.h"
#include "data/ByteStream.h"
#include "data/TilePat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ByteReader in(data, size);
  std::unique_ptr<TilePat[]> grids;
  uint32_t count = 0;
  ReadAnteroomTiles(in, grids, count);
  unsigned sum = 0;
  for (uint32_t i = 0; i < count; ++i)
    for (int r = 0; r < grids[i].GetHeight(); ++r)
      for (int c = 0; c < grids[i].GetWidth(); ++c) sum += grids[i].GetCell(c, r);
  return sum == 0xFFFFFFFFu ? 1 : 0;
}
