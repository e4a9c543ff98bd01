// Stand-in until the head picture is read: no heads, and the start goes on.
#include "data/HeadTable.h"

int32_t g_HeadCount = 0;
std::unique_ptr<std::unique_ptr<uint8_t[]>[]> g_HeadSkinUsed;
std::unique_ptr<std::unique_ptr<int32_t[]>[]> g_HeadSkinPat;

int32_t InitHeadTables() { return 1; }
void BuildHeadSkinTable() {}
void FreeHeadTables() {
  g_HeadSkinUsed.reset();
  g_HeadSkinPat.reset();
  g_HeadCount = 0;
}
