// The cheer girls of "Data\CheerGirlData.txt", read at start.
#pragma once

// Reads the cheer girls (and the default result labels); 0 fails the start.
int LoadCheerGirls();
void FreeCheerGirls();
