// The tournament block of the Game: the four teams, the tournament's rules
// and the plan of its bouts. Nothing of it is saved: a tournament lives from
// the team edit to its ending.
#pragma once

#include <cstdint>

#include "data/BattleSetup.h"
#include "data/TeamRecord.h"

constexpr int32_t MAX_BOUTS = 9;

struct TournamentState {
  TeamRecord teams[TOURNAMENT_TEAM_COUNT];
  int32_t IsTag = 0;
  int32_t ShowPoint = 0;
  // The tournament's own rules; for the bout being prepared also the
  // weapons its participants carry in.
  BattleSetup setup;
  uint8_t boutIndex = 0;  // bouts finished
  uint8_t GameNum = 5;
  uint8_t boutStages[MAX_BOUTS + 1] = {};  // 0: a random stage
  // The team of the bout ranking's current line, -1 while none is shown.
  int32_t rankingLineTeam = -1;

  // A new tournament: fresh teams, no bout played or planned; the rules and
  // the settings stay.
  void Init() {
    for (TeamRecord& t : teams) t.Init();
    boutIndex = 0;
    for (int32_t b = 0; b < MAX_BOUTS; ++b) boutStages[b] = 0;
  }
  // Participants of one bout: one member of each team, two in tag bouts.
  int32_t MembersPerTeam() const { return IsTag ? 2 : 1; }
};
