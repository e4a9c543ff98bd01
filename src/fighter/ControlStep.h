// The control step of one fighter, shared by the files that carry it out:
// ControlStep.cpp reads this step's steering and prepares the targets the
// rules may need, ControlDecision.cpp applies the decision rules in their
// order, and PunchKickChoice.cpp chooses the punch or kick a press asks for.
// Only the fighter's control uses it; it reaches the fighter's own fields.
#pragma once

#include <cstddef>
#include <cstdint>

#include "data/WeaponKinds.h"
#include "fighter/ControlRules.h"
#include "fighter/ControlSources.h"
#include "fighter/ControlWorld.h"
#include "fighter/Fighter.h"
#include "fighter/FighterQueries.h"

class ItemSlot;
class Weapon;

struct ControlStep {
  Fighter& f;
  ControlWorld& world;
  Game& game;

  // This step's steering.
  int32_t sx = 0, sy = 0;
  bool aFresh = false, bFresh = false, cFresh = false, cHeld = false, selectHeld = false;
  bool rising = false;
  int32_t c = 0;  // the action, with the skill run counted as running
  bool cpu = false;
  uint8_t specialRequest = 0;

  // The preparations.
  ItemSlot* item = nullptr;
  Weapon* weapon = nullptr;
  Fighter* grabTarget = nullptr;
  Fighter* rushGrabTarget = nullptr;
  Fighter* liftTarget = nullptr;
  bool canGuard = false;
  int32_t special = 0;

  ControlStep(Fighter& fighter, ControlWorld& w, Game& g) : f(fighter), world(w), game(g) {}

  bool Has(int32_t skill) const { return f.HasSkill(skill) != 0; }
  bool NoWeapon() const { return f.heldWeapon_ == nullptr; }
  bool Neutral() const { return sx == 0 && sy == 0; }
  void Next(int32_t action) { f.nextAction_ = action; }
  // The first skill of the table the fighter has replaces the basic move.
  template <size_t N>
  void Upgrade(const SkillMove (&table)[N]) {
    for (const SkillMove& m : table)
      if (Has(m.skill)) {
        Next(m.action);
        return;
      }
  }
  // A punch or kick asked for starts from its first frame, with moving and
  // attacking closed until it opens them again.
  void EndAttackRequest() {
    f.frameCounter_ = 0;
    f.canMove_ = 0;
    f.canAttack_ = 0;
  }
  void Restart(int32_t action) {
    f.nextAction_ = action;
    f.frameCounter_ = 0;
  }
  uint8_t HeldKind() const { return f.heldWeapon_ ? world.GetWeaponKind(*f.heldWeapon_) : 0; }
  bool HeldHasProperty(int32_t test) const {
    return f.heldWeapon_ && WeaponKindHasProperty(test, HeldKind()) != 0;
  }
  int32_t RunSpeed() const {
    constexpr int32_t RUN_SPEED_MIN = 50;
    const int32_t r = static_cast<int32_t>(f.GetSpeed(0)) * 3 + 20;
    return r < RUN_SPEED_MIN ? RUN_SPEED_MIN : r;
  }
  // The other end of a ride (the rider of a carrier, the carrier of a
  // rider): the partner, or whoever has this fighter as its partner.
  Fighter* RideLink() const { return f.partner_ ? f.partner_ : FindHolderOf(&f); }
  // The first, fresh press of A, B, A+B and A+C is spent.
  void SpendPresses() {
    f.holdCounters_[INPUT_A] = HOLD_COUNTER_MAX;
    f.holdCounters_[INPUT_B] = HOLD_COUNTER_MAX;
    f.holdCounters_[INPUT_AB] = HOLD_COUNTER_MAX;
    f.holdCounters_[INPUT_AC] = HOLD_COUNTER_MAX;
  }

  // The step and its parts (ControlStep.cpp).
  void Run();
  void ReadInputs();
  void CombinationCall();
  void CountInvincibility();
  void MashDownTime();
  void Prepare();
  // The ordered decision rules (ControlDecision.cpp).
  void Decide();
  bool RunOrWalk();
  void WalkLinks();
  // Which punch or kick a press asks for (PunchKickChoice.cpp).
  void Punch();
  void PunchWithoutWeapon(Fighter* lift, Fighter* stomp);
  void PunchWithWeapon();
  void Kick();
  void KickWithoutWeapon(Fighter* downedFront, Fighter* stomp);
  void KickWithWeapon();
  void CountTimers();

  // The decision rules, each applying itself when it holds.
  static bool LeaveMount(ControlStep& s);
  static bool CpuSpecial(ControlStep& s);
  static bool StopOnNeutral(ControlStep& s);
  static bool AirDive(ControlStep& s);
  static bool Jump(ControlStep& s);
  static bool AttackButtonGuard(ControlStep& s);
  static bool TakeItem(ControlStep& s);
  static bool TakeWeapon(ControlStep& s);
  static bool Grab(ControlStep& s);
  static bool DizzyEscape(ControlStep& s);
  static bool SlopeSlide(ControlStep& s);
  static bool DownTapMove(ControlStep& s);
  static bool SkillRun(ControlStep& s);
  static bool RushAtOpponent(ControlStep& s);
  static bool RunningJumpDrop(ControlStep& s);
  static bool ChargeMove(ControlStep& s);
  static bool RisingPunch(ControlStep& s);
  static bool DiveFromAbove(ControlStep& s);
  static bool PunchRule(ControlStep& s);
  static bool RisingKick(ControlStep& s);
  static bool KickRule(ControlStep& s);
  static bool Lift(ControlStep& s);
  static bool Guard(ControlStep& s);
  static bool Brake(ControlStep& s);
  static bool WalkRule(ControlStep& s);
  static bool FreeOrStanding(const Fighter& f);
};
