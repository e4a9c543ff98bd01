// The preset teams of "zw_team.txt": teams ready to be taken in the team
// edit, one per line between "#START" and "#END":
//   colour (from 1; 0 none), cheer girl, team name, up to six member names
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "data/TeamRecord.h"

class TextReader;

// A file with more lines than this is read up to it: no player browses
// further, and the rows are kept in memory for the whole team edit.
constexpr int32_t MAX_PRESET_TEAMS = 1024;

struct PresetTeamTable {
  std::unique_ptr<TeamRecord[]> rows;
  std::unique_ptr<uint8_t[]> used;  // scratch flags of the random choice
  int32_t count = 0;

  void Free() {
    rows.reset();
    used.reset();
    count = 0;
  }
};

// Reads the team lines of an open file into the table (emptied first).
// Names are looked up in the loaded roster and cheer girls, colours checked
// against the palette files counted at start. The row count. `fault`, when
// given, takes the first thing that shows the file damaged: no "#START", no
// "#END" before the data ends, no team line, a colour that is no number.
// Names the tables lack are no fault: the list may name more than the data
// holds, and the player fills those slots by hand.
int32_t ReadPresetTeams(TextReader& reader, PresetTeamTable& table, std::string* fault = nullptr);
// The same from "zw_team.txt" in the start directory. A missing or unreadable
// file leaves the table empty; it, or a damaged one, is named on stderr, once
// in the run.
int32_t LoadPresetTeams(PresetTeamTable& table);
