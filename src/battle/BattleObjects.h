// The battle's pooled objects. Their behaviour belongs
// to the battle; until it is built they are inert records.
#pragma once

#include <cstdint>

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

class Weapon {
 public:
  bool IsActive() const { return active_; }
  uint8_t GetKind() const { return kind_; }
  uint8_t GetState() const { return state_; }
  uint16_t GetBasePower() const { return basePower_; }
  int32_t GetX() const { return x_; }
  int32_t GetY() const { return y_; }
  void Draw() {}

 private:
  bool active_ = false;
  uint8_t kind_ = 0;
  uint8_t state_ = 0;
  uint16_t basePower_ = 0;
  int32_t x_ = 0, y_ = 0, z_ = 0;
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
