// What a fighter asks of the world around it, kept narrow so that the engine
// stays below the battle: the ground of the stage, and the step of the
// special actions, which the special-action layer fills in at start-up.
#pragma once

#include <cstdint>

class Fighter;
class Game;

// The stage ground the fighter stands on. The default answers from the
// Game's stage; a test or a tool may put another map in its place.
class FighterGround {
 public:
  virtual ~FighterGround() = default;
  // Ground height in pixels at a pixel position; GROUND_WALL is a wall.
  virtual int32_t GetGroundHeight(int32_t x, int32_t y) = 0;
  virtual int32_t GetScrollX() = 0;  // pixels
  virtual int32_t GetMapRows() = 0;
  virtual int32_t GetMapColumns() = 0;
  virtual uint8_t IsCellFree(int32_t cellX, int32_t cellY) = 0;
};

// The nearest a fighter held in the view comes to its edges: screen x 8 at
// the left, 311 at the right, in pixels.
constexpr int32_t VIEW_LEFT = 8;
constexpr int32_t VIEW_RIGHT = 311;

FighterGround& GetFighterGround();
// Null puts the Game's stage back.
void SetFighterGround(FighterGround* ground);

// One frame of an action above 83; the special-action layer installs it at
// start-up. Until then (and after null) such an action does nothing: it
// keeps its pose while the physics moves the fighter.
using SpecialActionStep = void (*)(Game& g, Fighter& fighter);
void SetSpecialActionStep(SpecialActionStep step);

// Whether the fighter's action is a move that drives it on by itself: the
// move sets the fighter's own speed on every frame to its end, whatever way
// it is going. The special-action layer installs the answer with its step;
// until then (and after null) no action does.
using SelfDriveQuery = bool (*)(const Fighter& fighter);
void SetSelfDriveQuery(SelfDriveQuery query);
