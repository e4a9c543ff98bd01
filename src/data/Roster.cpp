// Stand-in until the roster file is read: an empty roster, and the start goes on.
#include "data/Roster.h"

CharProfile* g_Roster = nullptr;
int32_t g_RosterCount = 0;

int LoadRoster() { return 1; }
void FreeRoster() {
  delete[] g_Roster;
  g_Roster = nullptr;
  g_RosterCount = 0;
}
