// "Graphic\SkinColor.txt" from any bytes: the sets load or fail, the first
// fault is told, and applying them writes only inside the 256 palette slots.
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/SkinColor.h"
#include "platform/ColorTable.h"
#include "platform/TextReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TextReader reader;
  reader.OpenMemory(data, size);
  std::string fault;
  if (LoadSkinColorsFrom(reader, &fault)) {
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
