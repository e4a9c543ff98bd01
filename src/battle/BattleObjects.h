// The battle's pooled objects. Their behaviour belongs
// to the battle; until it is built they are inert records.
#pragma once

#include <cstdint>

#include "battle/Weapon.h"

class Fighter;

class ItemSlot {
 public:
  uint8_t GetKind() const { return kind_; }
  int IsInUse() const { return kind_ != 0; }
  int32_t GetY() const { return y_; }
  void Consume() { kind_ = 0; }
  void Tick() {}
  void Draw() {}

 private:
  uint8_t kind_ = 0;
  int32_t x_ = 0, y_ = 0, z_ = 0;
  int32_t age_ = 0;
};

class DamagePopup {
 public:
  int IsActive() const { return owner_ != nullptr; }

 private:
  Fighter* owner_ = nullptr;
};

class TimingGauge {
 public:
  int IsActive() const { return owner_ != nullptr; }

 private:
  Fighter* owner_ = nullptr;
};
