// The tournament block of the Game.
#pragma once

#include <cstdint>

#include "data/BattleSetup.h"
#include "data/TeamRecord.h"

struct TournamentState {
  TeamRecord teams[4];
  int32_t IsTag = 0;
  int32_t ShowPoint = 0;
  BattleSetup setup;
  uint8_t boutIndex = 0;
  uint8_t GameNum = 5;
  // The team of the bout ranking's current line, -1 while none is shown.
  int32_t rankingLineTeam = -1;
};
