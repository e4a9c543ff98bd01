// "Graphic\SkinColor.txt" from any bytes: the sets load or fail, a fault is
// told with a line of the file and what is wrong there, and applying the
// sets writes only inside the 256 palette slots.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "data/SkinColor.h"
#include "platform/ColorTable.h"
#include "platform/TextReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextReader reader;
  reader.OpenMemory(data, size);
  std::string fault;
  const int32_t loaded = LoadSkinColorsFrom(reader, &fault);
  if (!fault.empty()) {
    // Lines end at a line feed or at a carriage return without one, as the
    // reader counts them.
    uint32_t lines = 1;
    for (size_t i = 0; i < size; ++i)
      lines += data[i] == '\n' || (data[i] == '\r' && (i + 1 >= size || data[i + 1] != '\n'));
    unsigned line = 0;
    int told = 0;
    if (std::sscanf(fault.c_str(), "line %u: %n", &line, &told) != 1 || told == 0 ||
        static_cast<size_t>(told) >= fault.size() || line < 1 || line > lines)
      __builtin_trap();
  }
  if (loaded) {
    RgbQuad quads[BMP_PALETTE_SIZE] = {};
    ColorTable table;
    table.Create(16);  // smaller than any index may reach
    for (int32_t s = 0; s < g_SkinCount; ++s) {
      g_Skins[s].CopyTo(quads);
      g_Skins[s].ApplyTo(table);
      FindSkinIndex(g_Skins[s].GetId());
    }
    BuildSkinTables();
  }
  FreeSkinTables();
  FreeSkinColors();
  return 0;
}
