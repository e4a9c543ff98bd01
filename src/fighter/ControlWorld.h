// What the control asks of the world beyond the eight fighters, kept narrow
// so that the engine stays below the battle: the floor items and weapons of
// the battle's pools, the timing gauges and the slope of the stage, and the
// partner links the
// control starts (weapons picked up; the throws are the fighter's own).
//
// The battle installs its world at start-up. The default is a battle without
// pools: no item, weapon or gauge is ever found, the slope is the Game's stage, and the links change nothing beyond what the
// control itself writes. The links are filled in by the fighter's item and
// mount steps when those are built.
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
  // The marker of the fighter's own timing gauge is in the window. A gauge
  // that freed itself and went to another fighter is not this one's to read.
  virtual bool IsGaugeInWindow(const Fighter& fighter);
  virtual uint8_t GetSlope(int32_t cellX, int32_t cellY);

  // ---- partner links ---------------------------------------------------------------
  virtual void TakeWeapon(Fighter& fighter, Weapon& weapon);
  virtual void SetHoldState(Fighter& target, Fighter& holder, int32_t state);
};

ControlWorld& GetControlWorld();
// Null puts the default back.
void SetControlWorld(ControlWorld* world);
