// Stand-in until the skin colour sets are read: no sets, nothing derived, and
// the start goes on.
#include "data/SkinColor.h"

int32_t g_SkinCount = 0;

int32_t LoadSkinColors() { return 1; }
int32_t BuildSkinTables() { return 1; }
void FreeSkinTables() {}
void FreeSkinColors() {}
