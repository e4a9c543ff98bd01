// Stand-in until the cheer girls are read: none, and the start goes on.
#include "data/CheerGirl.h"

int32_t LoadCheerGirls() { return 1; }
void FreeCheerGirls() {}
