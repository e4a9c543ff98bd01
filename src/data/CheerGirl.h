// The cheer girls of "Data\CheerGirlData.txt", read at start.
#pragma once

#include <cstdint>

// Reads the cheer girls (and the default result labels); 0 fails the start.
int32_t LoadCheerGirls();
void FreeCheerGirls();
