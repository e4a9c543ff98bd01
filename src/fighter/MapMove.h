// What the movement step and the map's tests share: a step's move as the
// motion hands it to the map, and the stage's cells by world position.
// Private to the fighter layer: Physics.cpp, MapMove.cpp and Holds.cpp.
#pragma once

#include <cstdint>

#include "fighter/Fighter.h"
#include "game/Game.h"

// One battle step's move: what the velocities and the conveyors would move
// the fighter by, what the motion found under its feet as the step began,
// and where the map let the move begin and whether the view's edge stopped it.
struct Fighter::StepMove {
  int32_t mx = 0, my = 0;  // the move in world units; the map may shorten it
  bool grounded = false;
  int32_t ground = 0;  // the ground height under the feet, pixels
  int32_t slope = 0;   // the slope code of the cell under the feet
  int32_t skid = 50;   // that cell's skid: the share of speed a floor keeps
  int32_t driveAx = 0, driveAy = 0;  // the accelerations the fighter drove with
  int32_t startX = 0, startY = 0, startPx = 0;  // where the move over the map began
  bool edge = false;  // the view's edge stopped the move across
};

namespace mapcells {

inline constexpr int32_t EDGE_DROP = 800;  // the drop that makes a fighter fall
inline constexpr int32_t PIT_DEPTH = 3200;  // below level 0 over a pit: gone
// The steps a plain fall (from rest, pulled down by FALL_GRAVITY) takes from
// level 0 to below a pit's depth, the floor's pull added after each move.
constexpr int32_t StepsToFallThroughPit() {
  int32_t z = 0, vz = 0, steps = 0;
  for (; z <= PIT_DEPTH; ++steps) {
    z += vz;
    vz += FALL_GRAVITY;
  }
  return steps;
}
inline constexpr int32_t PLAIN_FALL_STEPS = StepsToFallThroughPit();

inline int32_t Ground(const Stage& stage, int32_t px, int32_t py) { return stage.GetGroundHeight(px, py); }
// Cells by world position; a negative coordinate is outside the map.
inline const MapCell* CellAtWorld(const Stage& stage, int32_t x, int32_t y) {
  if (x < 0 || y < 0) return nullptr;
  return stage.GetCell(x / WORLD_CELL, y / WORLD_CELL);
}
// A trap as the map holds it: applying one may store its level divisor back.
inline TrapRecord* TrapOf(Stage& stage, const MapCell* cell) {
  if (!cell || cell->GetTrapNo() == 0) return nullptr;
  return stage.GetMap().GetTrap(cell->GetTrapNo() - 1);
}
inline int32_t KindOf(const MapCell* cell) { return cell ? cell->GetKind() : 255; }

}  // namespace mapcells
