// The play mode: which of the game's modes the battle and the scenes around
// it serve. The battle's replay file keeps it as one byte.
#pragma once

#include <cstdint>

enum PlayMode : int32_t {
  PLAY_MODE_STORY = 0,
  PLAY_MODE_BATTLE = 1,
  // The battle chosen with C held: the humans against the computers.
  PLAY_MODE_BATTLE_VS_CPU = 2,
  PLAY_MODE_SURVIVAL = 3,
  PLAY_MODE_TOURNAMENT = 4,
};
