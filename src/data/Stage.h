// The stage inside the Game. Until stages are built it holds nothing and
// answers every query as a game without a loaded stage would.
#pragma once

#include <cstdint>

class Fighter;
class StageObject;

struct ScreenPoint {
  int32_t x = 0, y = 0;
};

class Stage {
 public:
  void GetScreenPos(Fighter*, ScreenPoint* out) const { if (out) *out = ScreenPoint{}; }
  int32_t GetScrollX() const { return 0; }
  int32_t GetRowCount() const { return 0; }
  int32_t GetWidth() const { return 0; }  // in pixels
  int32_t GetGroundHeight(int32_t, int32_t) const { return 1020; }  // outside any map: a wall
  int32_t GetScrollY() const { return 0; }
  uint8_t GetSlope(int32_t, int32_t) const { return 0; }
  int32_t GetCellKind(int32_t, int32_t) const { return 0; }
  int32_t GetCellTrap(int32_t, int32_t) const { return 0; }
  int32_t SetCellKind(int32_t, int32_t, int32_t, int32_t, int32_t) { return 0; }
  StageObject* GetObject(int32_t) { return nullptr; }
  int32_t GetStageSurface() const { return backPicturePattern_; }
  int32_t GetSoundSample(int32_t) const { return -1; }
  void Clear() {}

 private:
  // No back picture loaded: releasing from here must not free the system
  // pictures below every stage's slots (slot 0 is the menu canvas).
  int32_t backPicturePattern_ = -1;
};
