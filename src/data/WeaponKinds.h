// Small rules shared by the battle, the fighters and the computer players:
// the random choice of a weapon kind, the classes of weapon kinds and whether
// a map cell is free ground.
#pragma once

#include <cstdint>

// A weapon kind + 1 (1 to 14) drawn by the appearance rates of the setup in
// force with one random number, or 0 for no weapon.
uint8_t PickWeaponKind();

// Test 0: kinds 3, 8, 9, 10, 13 (the held-weapon pose variants); test 1: 0 and
// 6; test 2: 1, 2, 7, 11; test 3: every kind but 3, 8, 9, 10, 12, 13 (the
// weapons a fighter cannot guard with). Any other test gives 0.
uint8_t WeaponKindHasProperty(int32_t test, int32_t kind);

// Free ground: not a wall or outside the map (ground height 1020 at the cell's
// top-left pixel), no trap and not a pit (kind 7). Both coordinates keep their
// low 8 bits. Any source of the three ground queries serves; the Game's stage
// is asked through IsCellFree.
template <typename Ground>
uint8_t IsCellFreeOn(Ground& ground, int32_t cellX, int32_t cellY) {
  const int32_t cx = static_cast<uint8_t>(cellX), cy = static_cast<uint8_t>(cellY);
  if (ground.GetGroundHeight(cx * 8, cy * 8) == 1020) return 0;
  if (ground.GetStageCellTrap(cx, cy) != 0) return 0;
  if (ground.GetCellKind(cx, cy) == 7) return 0;
  return 1;
}
