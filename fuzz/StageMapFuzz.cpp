// Stage maps come from the data directory, which anyone can change.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/ByteStream.h"
#include "data/StageMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  StageMap map;
  ByteReader in(data, size);
  std::string fault;
  if (!map.Load(in, &fault)) return 0;
  // Bytes the map leaves unread are always told.
  if (in.Remaining() > 0 && fault.empty()) __builtin_trap();
  // Every cell and trap a loaded map claims must be there to read.
  unsigned sum = map.GetMaxSkid();
  for (int r = 0; r <= map.GetRowCount(); ++r)
    for (int c = 0; c <= map.GetWidth(); ++c)
      if (const MapCell* cell = map.GetCell(c, r)) sum += cell->GetKind() + cell->GetTrapNo();
  for (int i = 0; i <= map.GetTrapCount(); ++i)
    if (const TrapRecord* t = map.GetTrap(i)) sum += static_cast<unsigned>(t->axisValues[5]);
  ByteWriter out;
  map.Save(out);
  return sum == 0xFFFFFFFFu && out.Data().empty() ? 1 : 0;
}
