// What the fighter's actions, drawing and physics ask of the layers above the
// fighter engine: the battle's weapons, its world queries and the moves that
// link two fighters. The battle installs its own at start-up; until it does,
// the defaults below answer as a stage without a battle around it would.
#pragma once

#include <cstdint>

class Fighter;
class GraphicFrame;
struct TrapRecord;
class Weapon;

// Weapon classes of the held weapon as the basic actions tell them apart.
enum HeldWeaponClass : uint8_t {
  HELD_NONE = 0,
  HELD_CLASS_0,   // kinds that pass weapon property test 0
  HELD_KIND_12,
  HELD_OTHER,
};
constexpr int32_t HELD_WEAPON_KIND_12 = 12;

class FighterServices {
 public:
  virtual ~FighterServices() = default;

  // A system sound entry on the first free channel at 100 %.
  virtual void PlaySound(int entry);
  // The kind of the weapon the fighter holds, -1 without one. The default
  // knows no weapon records and answers 0 for any held one.
  virtual int32_t GetHeldWeaponKind(const Fighter& f);
  // Puts the held weapon at the hand of `frame` and draws it.
  virtual void DrawHeldWeapon(Fighter& f, const GraphicFrame& frame);
  // The screen goes dark for `frames` around a super move of `f`.
  virtual void StartBlackout(int32_t frames, Fighter& f);
  // An entry blink has begun: the fighter counts as in play again.
  virtual void NoteFighterBackInPlay(Fighter& f);

  // ---- what the physics hands on -------------------------------------------------
  // A fighter below every floor, in a pit or walking into a pit wall. The
  // default takes it out of play (action 80).
  virtual void RespawnOrRetire(Fighter& f);
  virtual void ApplyTrap(Fighter& f, const TrapRecord& trap);
  virtual void FallIntoWarp(Fighter& f);
  virtual void TakeDamage(Fighter& f, int32_t amount, Fighter* attacker, int show);
  // Another fighter in play whose head lies under f's feet, or null.
  virtual Fighter* FindFighterUnderFeet(Fighter& f);
  // The links of holds, carries and mounts. The defaults clear the link
  // fields on both sides, which is all a stage without those moves needs.
  virtual void DropWeapon(Fighter& f);
  // The weapon side of taking, holding and letting go (the battle's weapons).
  // Its motion folded into whole units, reported for the taker's momentum;
  // the default knows no weapon and reports none.
  virtual void TakeWeaponMomentum(Weapon& w, int32_t& vx, int32_t& vy);
  virtual void HoldWeapon(Weapon& w, Fighter& holder);
  virtual void LetGoOfWeapon(Weapon& w);
  virtual void CarryRider(Fighter& carrier, Fighter& rider);
  virtual void EndRiding(Fighter& rider);
  virtual void DropRider(Fighter& carrier);
  virtual void EndMount(Fighter& f);
  virtual void EndMounted(Fighter& f);
  virtual void ReleaseGrab(Fighter& f);
  virtual void ReleaseHeld(Fighter& f);
};

FighterServices& GetFighterServices();
// Null puts the defaults back.
void SetFighterServices(FighterServices* services);
