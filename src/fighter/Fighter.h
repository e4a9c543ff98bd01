// One participant of a battle. The engine is not written yet; the eight
// fighters exist from the start (g_Fighters).
#pragma once

#include <cstdint>

class Fighter {
 public:
  int IsActive() const { return active_; }
  int32_t GetY() const { return y_; }
  uint8_t GetDrawOrder() const { return drawOrder_; }
  uint16_t GetLevel() const { return level_; }
  void Draw() {}

 private:
  int active_ = 0;
  int32_t x_ = 0, y_ = 0, z_ = 0;
  uint8_t drawOrder_ = 0;
  uint16_t level_ = 1;
};

// The eight fighter slots, for the whole run.
extern Fighter g_Fighters[8];
