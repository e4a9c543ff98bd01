// The tournament block of the Game.
#pragma once

#include <cstdint>

#include "battle/BattleSetup.h"

struct TeamRecord {
  uint8_t lastPlace = 0;  // place in the last bout, 1 to 4; 0 before the first
};

struct TournamentState {
  TeamRecord teams[4];
  int32_t IsTag = 0;
  int32_t ShowPoint = 0;
  BattleSetup setup;
  uint8_t boutIndex = 0;
  uint8_t GameNum = 5;
};
