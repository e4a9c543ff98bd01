// Stand-in until the skin colour sets are read: no sets, nothing derived, and
// the start goes on.
#include "data/SkinColors.h"

int32_t g_SkinCount = 0;

int LoadSkinColors() { return 1; }
int BuildSkinTables() { return 1; }
void FreeSkinTables() {}
