// qv-headless --battle: the fighters of a battle file live on its stage,
// stepped, moved and drawn every frame by the program's own loop.
#pragma once

#include <string>

#include "app/BattleFile.h"

// Makes the next ProgramMain run the battle file instead of the front end.
void InstallBattleRun(const BattleFile& file);
// Makes the next ProgramMain start with the replay in `file`, played as F4 on
// the title plays "Replay.bin"; every replay of the run plays that file. A
// file that does not load ends the start.
void InstallReplayRun(const std::string& file);
// The levels the battle's preparation finds on the fighters of the slots: a
// computer line's own level, 1 for every other slot. A battle then starts
// everyone at level 1, as a battle always does; survival keeps them.
void SetFileLevels(const BattleFile& file);
// One "f<slot>=x,y,z,action,hp" group per fighter in play, each after a
// space, with ",mode" (its brain's mode) after a computer player's hp; then
// the weapons' groups, one "i<slot>=x,y,kind" per floor item lying (x, y in
// pixels), and "view=X", the view's left edge in pixels.
std::string BattleTraceGroups();
