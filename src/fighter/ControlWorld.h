// What the control asks of the world beyond the eight fighters, kept narrow
// so that the engine stays below the battle: the floor items and weapons of
// the battle's pools, the slope of the stage, and the weapon links the
// control starts (the holds, throws, carries and mounts are the fighter's
// own, and so is its timing gauge).
//
// The battle installs its world at start-up. The default is a battle without
// pools: no item or weapon is ever found, the slope is the Game's stage, and
// the links change nothing beyond what the control itself writes.
#pragma once

#include <cstdint>

class Fighter;
class ItemSlot;
class Weapon;

class ControlWorld {
 public:
  virtual ~ControlWorld() = default;

  // ---- battle pools --------------------------------------------------------------
  // The nearest floor item within reach of a fighter on the ground, or null.
  virtual ItemSlot* FindNearestItemSlot(Fighter& fighter, int32_t reach);
  // The weapon the fighter's pick-up input takes, or null.
  virtual Weapon* FindPickupWeapon(Fighter& fighter);
  virtual uint8_t GetWeaponKind(const Weapon& weapon);
  // 0 lying, 2 flying, 5 lifted, ...
  virtual uint8_t GetWeaponState(const Weapon& weapon);
  virtual uint8_t GetSlope(int32_t cellX, int32_t cellY);

  // ---- partner links ---------------------------------------------------------------
  virtual void TakeWeapon(Fighter& fighter, Weapon& weapon);
  virtual void SetHoldState(Fighter& target, Fighter& holder, int32_t state);
};

ControlWorld& GetControlWorld();
// Null puts the default back.
void SetControlWorld(ControlWorld* world);
