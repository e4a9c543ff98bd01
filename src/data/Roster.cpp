// Stand-in until the roster file is read: an empty roster, and the start goes on.
#include "data/Roster.h"

std::unique_ptr<CharProfile[]> g_Roster;
int32_t g_RosterCount = 0;

int32_t LoadRoster() { return 1; }
void FreeRoster() {
  g_Roster.reset();
  g_RosterCount = 0;
}
