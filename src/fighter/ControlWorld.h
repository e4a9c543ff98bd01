// What the control asks of the world beyond the eight fighters, kept narrow
// so that the engine stays below the battle: the floor items and weapons of
// the battle's pools, the timing gauges and the slope of the stage, and the
// partner links the
// control starts (items taken, weapons picked up, carries, mounts and joint
// links; the throws are the fighter's own).
//
// The battle installs its world at start-up. The default is a battle without
// pools: no item, weapon or gauge is ever found, the slope is the Game's stage, and the links change nothing beyond what the
// control itself writes. The links are filled in by the fighter's item and
// mount steps when those are built.
#pragma once

#include <cstdint>

class Fighter;
class ItemSlot;
class TimingGauge;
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
  virtual bool IsGaugeInWindow(const TimingGauge& gauge);
  virtual uint8_t GetSlope(int32_t cellX, int32_t cellY);

  // ---- partner links ---------------------------------------------------------------
  virtual void ApplyItemEffect(Fighter& fighter, ItemSlot& item);
  virtual void TakeWeapon(Fighter& fighter, Weapon& weapon);
  virtual void SetHoldState(Fighter& target, Fighter& holder, int32_t state);
  virtual void StartJointFollow(Fighter& follower);
  virtual void Unlink(Fighter& fighter);
  virtual void BeSlammed(Fighter& rider, int32_t bySlot);
  virtual void BeTossed(Fighter& rider, int32_t bySlot);
  virtual void DropRider(Fighter& carrier);
  virtual bool CanBeMounted(Fighter& target);
  virtual void BeMounted(Fighter& target, Fighter& by);
  virtual void EndMount(Fighter& mounter);
  virtual void EndMounted(Fighter& mounted);
};

ControlWorld& GetControlWorld();
// Null puts the default back.
void SetControlWorld(ControlWorld* world);
