// Stand-in until the head picture is read: no heads, and the start goes on.
#include "data/HeadTables.h"

int32_t g_HeadCount = 0;
uint8_t** g_HeadSkinUsed = nullptr;
int32_t** g_HeadSkinPat = nullptr;

int InitHeadTables() { return 1; }
void BuildHeadSkinTable() {}
void FreeHeadTables() {}
