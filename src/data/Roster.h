// The roster of ready-made characters, read at start.
#pragma once

#include <cstdint>

class CharProfile {
 public:
  virtual ~CharProfile() = default;

  char name[11] = {};
  uint16_t face = 0;
  uint8_t head = 0;
  uint8_t skin = 0;  // skin set index
  uint8_t style = 0;
};

extern CharProfile* g_Roster;
extern int32_t g_RosterCount;

// Reads the roster; 0 fails the start.
int LoadRoster();
void FreeRoster();
