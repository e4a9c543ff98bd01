// The line-up the battle benchmarks play: eight fighters of the roster in two
// teams of four on stage 1, with a fixed seed so that every run is the same.
#pragma once

#include <cstdint>

#include "battle/Battle.h"
#include "data/BattleSetup.h"
#include "data/Roster.h"
#include "game/Game.h"

inline void SetUpEightFighterBattle(uint8_t humans, uint8_t weapons, uint32_t seed) {
  Game& g = g_Game;
  g.playMode = 1;
  g.defaultSetup.stage = 1;
  g_BattleSetup.fighterCount = 8;
  g_BattleSetup.humanCount = humans;
  g_BattleSetup.cpuCount = static_cast<uint8_t>(8 - humans);
  g_BattleSetup.teamCount = 2;
  g_BattleSetup.weaponCount = weapons;
  g.teamSizes[0] = g.teamSizes[1] = 4;
  for (int p = 0; p < 8; ++p) {
    g_BattleSetup.participantOrder[p] = static_cast<uint8_t>(p);
    g.choices[p] = static_cast<uint16_t>(p % g_RosterCount);
    g.selectionScratch[0][p] = g_Roster[p % g_RosterCount].GetStyle();
  }
  g_Battle.useFixedSeed = true;
  g_Battle.fixedSeed = seed;
}
