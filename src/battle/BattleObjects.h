// The battle's pooled objects: weapons, floor items, damage numbers and
// timing gauges. Those not built yet are inert records.
#pragma once

#include <cstdint>

#include "battle/DamagePopup.h"
#include "battle/FloorItem.h"
#include "battle/TimingGauge.h"
#include "platform/Surface.h"

class Fighter;
struct HitInfo;

// What brings a weapon into play.
struct WeaponSpawnDesc {
  uint8_t kindPlusOne = 0;  // 0: no weapon
  int32_t x = 0, y = 0, z = 0;
  int32_t onGround = 0;  // z from the ground, lying
  int16_t basePower = 0;
  int32_t rollPower = 0;  // draw the base power by kind instead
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
  // The battle step's view of a weapon; inert until the weapon is built.
  void Update() {}
  void Vanish() {}
  int32_t IsDangerous() const { return 0; }
  int32_t IsLoose() const { return 0; }
  void OnHit(int32_t, const HitInfo*, int32_t) {}
  Rect GetAttackRect(int32_t) const { return Rect{}; }
  Rect GetBodyRect() const { return Rect{}; }
  void Reset() { active_ = false; }
  void Spawn(const WeaponSpawnDesc*) {}
  int32_t GetZ() const { return z_; }
  int32_t GetVx() const { return 0; }
  int32_t GetFacing() const { return 0; }
  uint16_t GetDamage() const { return 0; }
  uint8_t GetHitKind() const { return 0; }
  uint8_t GetHitSound() const { return 255; }
  uint8_t IsGuardable() const { return 0; }
  Fighter* GetOwner() const { return nullptr; }
  uint8_t GetDepthReach() const { return 5; }
  uint8_t HasHitFighter(int32_t) const { return 0; }
  // Pixel offsets of the main part (i 0) and of extra part i from the position.
  void GetPartOffset(int32_t, int32_t& x, int32_t& y, int32_t& z) const { x = y = z = 0; }

 private:
  bool active_ = false;
  uint8_t kind_ = 0;
  uint8_t state_ = 0;
  uint16_t basePower_ = 0;
  int32_t x_ = 0, y_ = 0, z_ = 0;
};

// A fighter whose catch window is open takes a weapon flying at it.
inline void CatchWeapon(Fighter&, Weapon&) {}
