/*
 * Stands between the fighter engine and the weapons and passes requests on to the Weapon
 * concerned. A pick-up copies the weapons in use from g_Battle into plain views, then maps the
 * chosen index back to the pool. Placing, drawing and throwing start from the fighter's
 * held-weapon pointer and do nothing when it is null. A throw steps the weapon, releases it and
 * then empties the hand, in that order.
 */
#include "battle/WeaponServices.h"

#include "battle/Battle.h"
#include "battle/Weapon.h"
#include "battle/WeaponPickup.h"
#include "data/BattleSetup.h"
#include "data/GraphicFrame.h"
#include "fighter/Fighter.h"
#include "game/Game.h"

int32_t GetHeldWeaponKindOf(const Fighter& f) {
  const Weapon* w = f.GetHeldWeapon();
  return w ? w->GetKind() : -1;
}

void DrawHeldWeaponOf(Fighter& f, const GraphicFrame&) {
  if (const Weapon* w = f.GetHeldWeapon()) w->DrawInHand(g_Game, f);
}

void PlaceHeldWeapons(Game& g) {
  for (Fighter& f : g_Fighters) {
    Weapon* w = f.GetHeldWeapon();
    if (!w || !f.IsActive() || f.GetAction() == ACT_OUT) continue;
    const GraphicFrame* frame = f.GetCurrentFrame();
    if (frame && frame->GetWeaponPose() != 0) w->FollowOwner(g);
  }
}

void TakeWeaponMomentumOf(Weapon& w, int32_t& vx, int32_t& vy) {
  w.NormalizeMotion();
  vx = w.GetVx();
  vy = w.GetVy();
}

void HoldWeaponFor(Weapon& w, Fighter& holder) { w.Hold(&holder); }

void LetGoOfWeaponOf(Weapon& w) { w.Drop(); }

Weapon* FindPickupWeaponFor(const Fighter& f) {
  // The cap keeps the loop inside `views` when the setup asks for more weapons than the pool
  // holds.
  const int32_t count = g_BattleSetup.weaponCount < WEAPON_POOL_SIZE ? g_BattleSetup.weaponCount : WEAPON_POOL_SIZE;
  WeaponPickupView views[WEAPON_POOL_SIZE];
  for (int32_t i = 0; i < count; ++i) {
    const Weapon& w = g_Battle.weapons[i];
    WeaponPickupView& v = views[i];
    v.active = w.IsActive() ? 1 : 0;
    v.kind = w.GetKind();
    v.state = static_cast<uint8_t>(w.GetState());
    v.subState = static_cast<uint8_t>(w.GetSubState());
    v.loose = w.IsLoose() ? 1 : 0;
    v.x = w.GetX();
    v.y = w.GetY();
    v.z = w.GetZ();
  }
  const int32_t i = FindPickupWeaponIndex(f, views, count);
  return i >= 0 && i < count ? &g_Battle.weapons[i] : nullptr;
}

uint8_t GetWeaponKindOf(const Weapon& w) { return w.GetKind(); }
uint8_t GetWeaponStateOf(const Weapon& w) { return static_cast<uint8_t>(w.GetState()); }

bool ThrowHeldWeapon(Fighter& f, Fighter* target) {
  Weapon* w = f.GetHeldWeapon();
  if (!w) return false;
  Game& g = g_Game;
  w->Update(g);
  // The step can end the hold: a fuse at 1 runs down to 0 and the weapon is dropped, so the hand
  // is checked again.
  if (f.GetHeldWeapon() != w) return false;
  w->Throw(g, f.GetWeaponThrowPower(1), f.IsRunning(), f.IsAirborne(), target);
  f.SetHeldWeapon(nullptr);
  return true;
}

bool DebugThrowHeldWeapon(Fighter& f, int32_t technique, Fighter* target) {
  if (!f.HoldsWeapon()) return false;
  const int32_t action = f.GetAction();
  // Throw copies the fighter's action into the weapon's technique, so the action must change
  // first.
  f.SetAction(technique);
  const bool thrown = ThrowHeldWeapon(f, target);
  // The weapon has read its technique; the fighter goes on as it was.
  f.SetAction(action);
  return thrown;
}
