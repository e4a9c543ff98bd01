// The battle's pooled objects: weapons, floor items, damage numbers and
// timing gauges. Those not built yet are inert records.
#pragma once

#include <cstdint>

#include "battle/DamagePopup.h"
#include "battle/FloorItem.h"
#include "battle/TimingGauge.h"

class Fighter;

class Weapon {
 public:
  bool IsActive() const { return active_; }
  uint8_t GetKind() const { return kind_; }
  uint8_t GetState() const { return state_; }
  int32_t GetX() const { return x_; }
  int32_t GetY() const { return y_; }
  void Draw() {}

 private:
  bool active_ = false;
  uint8_t kind_ = 0;
  uint8_t state_ = 0;
  int32_t x_ = 0, y_ = 0, z_ = 0;
};
