// The line-up and rules of one battle. One instance is the setup in force,
// read by the battle, the fighters and the replay file; the Game, the story and
// the tournament keep their own.
#pragma once

#include <cstdint>

#include "data/WeaponKinds.h"

struct BattleSetup {
  uint32_t randomSeed = 0;
  uint8_t specialBattleType = 0;
  uint8_t fighterCount = 0;
  uint8_t humanCount = 0;
  uint8_t cpuCount = 0;
  uint8_t participantOrder[8] = {};  // the participant at each place
  uint8_t teamCount = 0;
  uint8_t survivalDifficulty = 0;
  uint8_t stage = 0;  // 0 = random
  uint8_t weaponCount = 0;
  uint8_t carriedWeapon[8] = {};  // kind + 1 per place, 0 = none
  uint8_t carriedWeaponPower[8] = {};
  uint16_t weaponRates[WEAPON_KIND_COUNT] = {};
  uint8_t UseCombineMove = 0;
  uint8_t HitStop = 0;
  uint8_t AttackButtonGuard = 0;
  uint8_t UseItem = 0;
  uint8_t HitSameTeam = 0;
  uint8_t SameChar = 0;
  uint16_t startHp[8] = {};
  uint8_t RandomSelectFightType = 0;
  uint8_t GroundDamage = 0;
  uint8_t BlackHoleType = 0;
};

// The setup in force.
extern BattleSetup g_BattleSetup;
