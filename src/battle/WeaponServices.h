// The battle's answers to what the fighter engine asks of a weapon: the kind
// held, drawing it in the hand, and the weapon side of taking and letting
// go. The battle's FighterServices forward to these (or derive from
// WeaponFighterServices); the control world's weapon queries are here too.
#pragma once

#include <cstdint>

#include "battle/ItemServices.h"
#include "fighter/FighterServices.h"

class Fighter;
class Game;
class GraphicFrame;
class Weapon;

int32_t GetHeldWeaponKindOf(const Fighter& f);
void DrawHeldWeaponOf(Fighter& f, const GraphicFrame& frame);
void TakeWeaponMomentumOf(Weapon& w, int32_t& vx, int32_t& vy);
void HoldWeaponFor(Weapon& w, Fighter& holder);
void LetGoOfWeaponOf(Weapon& w);
// Every held weapon goes into its holder's hand as the battle step (or a
// frame of the fight start or the results) leaves the holder, where its frame
// shows a weapon in hand: its place and how it sits in water are the
// battle's, so they come out the same at any speed and without drawing.
void PlaceHeldWeapons(Game& g);

// For the control world: the weapon in use (below the setup's weapon count)
// the fighter's pick-up input takes, or null; and a weapon's kind and state.
Weapon* FindPickupWeaponFor(const Fighter& f);
uint8_t GetWeaponKindOf(const Weapon& w);
uint8_t GetWeaponStateOf(const Weapon& w);

// The release of a weapon throw: the held weapon takes one step first (a
// fuse may run out in the hand) and, when the fighter still holds it, is
// thrown with the fighter's weapon-throw power, run and air flags at
// `target` (or none); the fighter's hand is empty afterwards. The weapon
// reads the technique from the fighter's current action. False when nothing
// was thrown.
bool ThrowHeldWeapon(Fighter& f, Fighter* target);
// A technique throw out of any action (a battle file's scripted throw): the
// fighter takes action `technique` for the release and goes back to what it
// was doing.
bool DebugThrowHeldWeapon(Fighter& f, int32_t technique, Fighter* target);

// The fighter services with the weapon answers above filled in.
class WeaponFighterServices : public BattleItemServices {
 public:
  int32_t GetHeldWeaponKind(const Fighter& f) override { return GetHeldWeaponKindOf(f); }
  void DrawHeldWeapon(Fighter& f, const GraphicFrame& frame) override { DrawHeldWeaponOf(f, frame); }
  void TakeWeaponMomentum(Weapon& w, int32_t& vx, int32_t& vy) override { TakeWeaponMomentumOf(w, vx, vy); }
  void HoldWeapon(Weapon& w, Fighter& holder) override { HoldWeaponFor(w, holder); }
  void LetGoOfWeapon(Weapon& w) override { LetGoOfWeaponOf(w); }
};
