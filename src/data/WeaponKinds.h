// Small rules shared by the battle, the fighters and the computer players:
// the weapon kinds and states by name, the random choice of a weapon kind,
// the classes of weapon kinds and whether a map cell is free ground.
#pragma once

#include <cstdint>

#include "data/StageMap.h"

// The fourteen weapon kinds, in the order of the appearance rates. Set-ups,
// saves and replays store a kind + 1, with 0 for no weapon.
enum WeaponKind : uint8_t {
  WEAPON_KIND_STICK = 0,
  WEAPON_KIND_KNIFE = 1,
  WEAPON_KIND_SWORD = 2,  // rolls after landing, then hops
  WEAPON_KIND_CRATE = 3,  // spins, lands spinning and falls over
  WEAPON_KIND_BAT = 4,    // a plain throw flies straight before it drops
  WEAPON_KIND_CLUB = 5,
  WEAPON_KIND_SPEAR = 6,
  WEAPON_KIND_CHAIN = 7,
  WEAPON_KIND_BARREL = 8,  // slides
  WEAPON_KIND_ROCK = 9,    // slides
  WEAPON_KIND_DRUM = 10,   // slides, and never rebounds
  WEAPON_KIND_BOMB = 11,   // fused
  WEAPON_KIND_BALL = 12,   // ricochets and rolls; a punch throws it
  WEAPON_KIND_BIG_BOMB = 13,  // fused, bursts three times and rolls like the sword
};
// Every table by kind (the rates, the frames, the powers, the sounds) has this
// many rows.
constexpr int WEAPON_KIND_COUNT = WEAPON_KIND_BIG_BOMB + 1;

// What a weapon is doing.
enum WeaponState : int32_t {
  WEAPON_LYING = 0,
  WEAPON_HELD = 1,
  WEAPON_FLYING = 2,
  WEAPON_FALLING = 3,
  WEAPON_HOMING = 4,
  WEAPON_LIFTED = 5,
  WEAPON_VANISHING = 6,
  WEAPON_KNOCKED = 7,
  WEAPON_EXPLODING = 8,
};

// What a fighter's skill move tells every weapon on the stage.
enum WeaponCommand : uint8_t {
  WEAPON_COMMAND_LIFT = 0,    // a lying weapon rises and hovers over its lifter
  WEAPON_COMMAND_HURL = 1,    // a lifted one flies at an opponent
  WEAPON_COMMAND_LET_GO = 2,  // a lifted one falls harmlessly
};

// A weapon kind + 1 (1 to 14) drawn by the appearance rates of the setup in
// force with one random number, or 0 for no weapon.
uint8_t PickWeaponKind();

// The classes of weapon kinds: the tests of WeaponKindHasProperty.
enum WeaponClass : int32_t {
  WEAPON_CLASS_HEAVY = 0,       // crate, barrel, rock, drum, big bomb: held in both hands
  WEAPON_CLASS_STAFF = 1,       // stick and spear: the staff skills swing them
  WEAPON_CLASS_BOMB_PUNCH = 2,  // knife, sword, chain, bomb: the bomb punch may hold one
  WEAPON_CLASS_GUARD = 3,       // all but the heavy kinds and the ball: the weapon guard holds them
};
// 1 when `kind` is of class `test`; any other test gives 0.
uint8_t WeaponKindHasProperty(int32_t test, int32_t kind);

// Free ground: inside the map, not a wall (GROUND_WALL at the cell's
// top-left pixel), no trap and not a pit (kind 7). Any source of the map's size
// and the three ground queries serves, the Game with its stage among them. A
// cell beyond the map is never free: its coordinates are not cut
// to the 8 bits the map's queries take, which would test a real cell on the
// far side, and the ground beside a pit at the map's edge reads as pit, not wall.
template <typename Ground>
uint8_t IsCellFreeOn(Ground& ground, int32_t cellX, int32_t cellY) {
  if (cellX < 0 || cellY < 0 || cellX >= ground.GetMapColumns() || cellY >= ground.GetMapRows()) return 0;
  if (ground.GetGroundHeight(cellX * 8, cellY * 8) == GROUND_WALL) return 0;
  if (ground.GetStageCellTrap(cellX, cellY) != 0) return 0;
  if (ground.GetCellKind(cellX, cellY) == 7) return 0;
  return 1;
}
