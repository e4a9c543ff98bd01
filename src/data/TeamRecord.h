// One tournament team as the cheer girls read it; the tournament holds four.
#pragma once

#include <cstdint>

struct TeamRecord {
  uint8_t lastPlace = 0;  // place in the last bout, 1 to 4; 0 before the first
};
