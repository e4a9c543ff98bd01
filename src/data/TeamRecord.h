// One tournament team as the cheer girls read it; the tournament holds four.
#pragma once

#include <cstdint>

constexpr int32_t TEAM_NAME_SIZE = 64;  // Shift-JIS, at most 63 bytes and a NUL

struct TeamRecord {
  char name[TEAM_NAME_SIZE] = {};
  uint8_t lastPlace = 0;  // place in the last bout, 1 to 4; 0 before the first
};
