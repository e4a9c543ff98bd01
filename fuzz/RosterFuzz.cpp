// The roster and the skin colour sets it names are text files anyone can edit:
// any bytes must load or fail without reading outside what they hold, and
// the tables built from them must stay in range.
#include <cstddef>
#include <cstdint>

#include "data/HeadTable.h"
#include "data/Roster.h"
#include "data/SkinColor.h"
#include "data/SystemResources.h"
#include "platform/Random.h"
#include "platform/TextReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const char SKINS[] = "#START\r\n0 1 8 1 2 3\r\n4 0\r\n9 2 8 9 9 9 12 1 1 1\r\n#END\r\n";
  TextReader skins;
  skins.OpenMemory(SKINS, sizeof SKINS - 1);
  LoadSkinColorsFrom(skins);
  g_FaceCount = 25;
  SeedRandom(static_cast<uint32_t>(size));
  TextReader roster;
  roster.OpenMemory(data, size);
  if (LoadRosterFrom(roster)) {
    BuildSkinTables();
    InitHeadTablesForHeight(32);
    BuildHeadSkinTable();
    for (int32_t i = 0; i < g_RosterCount; ++i) {
      const CharProfile& p = g_Roster[i];
      if (p.GetFace() >= g_FaceCount || p.GetStyle() > 4 || p.GetSkinIndex() >= g_SkinCount ||
          p.GetHead() >= g_HeadCount)
        __builtin_trap();
      FindRosterIndex(p.GetName());
    }
  }
  FreeHeadTables();
  FreeRoster();
  FreeSkinTables();
  FreeSkinColors();
  return 0;
}
