// Small rules shared by the battle, the fighters and the computer players:
// the random choice of a weapon kind, the classes of weapon kinds and whether
// a map cell is free ground.
#pragma once

#include <cstdint>

#include "data/StageMap.h"

// A weapon kind + 1 (1 to 14) drawn by the appearance rates of the setup in
// force with one random number, or 0 for no weapon.
uint8_t PickWeaponKind();

// Test 0: kinds 3, 8, 9, 10, 13 (the held-weapon pose variants); test 1: 0 and
// 6; test 2: 1, 2, 7, 11; test 3: every kind but 3, 8, 9, 10, 12, 13 (the
// weapons a fighter cannot guard with). Any other test gives 0.
uint8_t WeaponKindHasProperty(int32_t test, int32_t kind);

// Free ground: inside the map, not a wall (ground height 1020 at the cell's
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
