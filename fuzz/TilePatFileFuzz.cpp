// Tile-pattern files come from the data directory, which anyone can change:
// the reader, and the record-by-record check that names a damaged one.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "data/ByteStream.h"
#include "data/GraphicFiles.h"
#include "data/TilePat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const RecordCheck check = CheckTilePatBytes(std::vector<uint8_t>(data, data + size));
  if (check.whole > check.declared || DescribeRecordCheck(check, "grids").size() > 200) __builtin_trap();
  ByteReader in(data, size);
  std::unique_ptr<TilePat[]> grids;
  uint16_t count = 0;
  if (!ReadTilePatFile(in, grids, count)) return 0;
  unsigned sum = 0;
  for (uint16_t i = 0; i < count; ++i)
    for (int r = 0; r <= grids[i].GetHeight(); ++r)
      for (int c = 0; c <= grids[i].GetWidth(); ++c) sum += grids[i].GetCell(c, r);
  return sum == 0xFFFFFFFFu ? 1 : 0;
}
