// Stand-in until the cheer girls are read: none, and the start goes on.
#include "data/CheerGirls.h"

int LoadCheerGirls() { return 1; }
void FreeCheerGirls() {}
