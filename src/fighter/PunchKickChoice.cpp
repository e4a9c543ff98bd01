// Which punch or kick a fresh press of A or B asks for: out of a hold, the
// joint stance or a mount, with a rider on the shoulders, out of a run or a
// jump, by the skills the fighter has, and with a weapon in hand.
#include "fighter/ControlStep.h"

#include "data/WeaponKinds.h"
#include "fighter/FighterQueries.h"
#include "platform/IntOps.h"
#include "platform/Random.h"

// Resolves a fresh punch press through a chain in which the first fitting case wins: a hold, a
// linked joint stance, a mount, bare hands, then a weapon. The downed fighters are looked up first
// and handed on, and the stomp search runs only when nobody can be lifted. Whatever was chosen,
// EndAttackRequest closes the request at the end.
void ControlStep::Punch() {
  Fighter* lift = nullptr;
  Fighter* stomp = nullptr;
  if (f.kind_ == KIND_NORMAL && !rushGrabTarget) {
    lift = FindDownedFighter(f);
    if (!lift) stomp = FindDownedTarget(f, 0);
  }
  const int32_t a = f.action_;
  if (a == ACT_HOLD || a == ACT_HOLD_B || a == ACT_WALK_HOLDING) {
    // StartThrow reads nextAction_ as the request and replaces it with the chosen throw, so the
    // front or back throw has to be set before it is called. It returns at once without a partner,
    // which is why that case releases the grip instead.
    Next(a == ACT_HOLD ? ACT_FRONT_THROW : ACT_BACK_THROW);
    // Grip 0 leaves the damage unscaled, since ThrowDamage applies its factors for grips 1 and 2.
    f.grabKind_ = 0;
    if (f.partner_)
      f.StartThrow();
    else
      f.ReleaseGrip();
  } else if (a == ACT_JOINT_STANCE && f.linkedTeammate_) {
    Fighter& mate = *f.linkedTeammate_;
    if (f.IsTimingInWindow()) {
      Next(ACT_JOINT_MOVE);
      f.jointLeader_ = 1;
      f.partner_ = &mate;
      mate.StartJointFollow();
    } else {
      // Out of time: the fighter throws its own teammate.
      Next(ACT_FRONT_THROW);
      // The partner must be in place before StartThrow, which makes that fighter its victim.
      f.grabKind_ = 0;
      f.partner_ = &mate;
      mate.Unlink();
      f.StartThrow();
    }
  } else if (a == ACT_MOUNT) {
    Restart(ACT_MOUNT_STRIKE);
  } else if (NoWeapon()) {
    PunchWithoutWeapon(lift, stomp);
  } else if (f.weaponAttackDelay_ == 0) {
    PunchWithWeapon();
  }
  // Only the two plain punches can turn into something better; a skill move picked above stands as
  // it is. A stored charge goes before the upgrades.
  if (f.nextAction_ == ACT_BASIC_PUNCH || f.nextAction_ == ACT_JUMP_PUNCH) {
    if (f.chargeLevel_) {
      Next(ACT_STOCK_PUNCH_RELEASE);
    } else {
      Upgrade(PUNCH_UPGRADES);
    }
  }
  EndAttackRequest();
}

// Each case returns, so the order is the priority: a rider on the shoulders, a rush grab, a run,
// and then the jump, lift and ground punches or the dizzy rush.
void ControlStep::PunchWithoutWeapon(Fighter* lift, Fighter* stomp) {
  const int32_t a = f.action_;
  if (f.carrying_) {
    Next(f.airborne_ ? ACT_RIDER_SLAM_AIR : ACT_RIDER_SLAM);
    if (Fighter* rider = RideLink())
      rider->BeSlammed(f.slot_);
    else
      f.DropRider();
    return;
  }
  // Punch skips its searches while there is a rush target, so no lift or stomp competes here. Grip
  // 1 later multiplies the damage by 12 / 10: 16 becomes 19. The throw is only requested through
  // throwRequest_; StartThrow isn't called here.
  if (rushGrabTarget) {
    f.throwRequest_ = 1;
    Next(ACT_FRONT_THROW);
    f.grabKind_ = 1;
    f.partner_ = rushGrabTarget;
    world.SetHoldState(*rushGrabTarget, f, 1);
    return;
  }
  if (c == ACT_RUN) {
    // The first row whose skill the fighter has wins, so the order of the table decides between
    // several.
    for (const SkillMove& m : RUN_PUNCHES)
      if (Has(m.skill)) {
        Next(m.action);
        return;
      }
    if (Has(SKILL_SELF_SHURIKEN)) {
      // Keeps the frame count reached at the press for the new action to read.
      f.actionParam_ = f.frameCounter_;
      Next(ACT_SELF_SHURIKEN);
    } else {
      Next(ACT_RUNNING_PUNCH);
    }
    return;
  }
  // A dizzy opponent nearby matters only on the ground, where the rush at the bottom goes before
  // lifting and stomping.
  if (!IsDizzyOpponentNear(f) || f.airborne_) {
    // Heights grow towards negative z, so a positive vz_ means the way down. A fighter with both
    // skills in a jump of kind 2 therefore elbows while falling and double chops while rising.
    if (a == ACT_JUMP && f.vz_ > 0 && Has(SKILL_JUMP_ELBOW))
      Next(ACT_JUMP_ELBOW);
    else if (((a == ACT_JUMP && f.jumpKind_ == 2) || a == ACT_RUNNING_JUMP) && Has(SKILL_DOUBLE_CHOP))
      Next(ACT_DOUBLE_CHOP);
    else if (a == ACT_JUMP && f.jumpKind_ == 1 && Has(SKILL_CROWN_CHOP))
      Next(ACT_CROWN_CHOP);
    else if (a == ACT_RUNNING_JUMP)
      Next(Has(SKILL_DOUBLE_LARIAT) ? ACT_DOUBLE_LARIAT : Has(SKILL_RUNNING_CATCH) && !Has(SKILL_NECK_HUNT_THROW) ? ACT_RUNNING_CATCH : ACT_RUNNING_JUMP_PUNCH);
    else if (In(a, {ACT_JUMP, ACT_FALL, ACT_AIRBORNE_FALL}))
      Next(ACT_JUMP_PUNCH);
    else if (lift) {
      // While carrying_ stays set, the next bare-handed press goes to the rider branch at the top.
      Next(ACT_LIFT);
      f.carrying_ = 1;
      f.partner_ = lift;
    } else {
      Next(stomp ? ACT_DOWN_PUNCH : ACT_BASIC_PUNCH);
    }
    return;
  }
  // The rush is told which button began it: 0 for the punch here, 1 for the kick.
  f.actionParam_ = 0;
  Next(ACT_DIZZY_RUSH);
}

// Tests run from the particular to the general. SKILL_MACH_BEAT takes whatever weapon is left, so
// its owner doesn't reach the knife's dizzy rush, and the plain swing is the last resort.
void ControlStep::PunchWithWeapon() {
  const uint8_t kind = HeldKind();
  if (kind == WEAPON_KIND_BALL)
    Next(ACT_WEAPON_THROW);
  else if (Has(SKILL_STAFF_WHIRL) && HeldHasProperty(WEAPON_CLASS_STAFF))
    Next(ACT_STAFF_WHIRL);
  else if (Has(SKILL_HURRICANE_CRUSH) && HeldHasProperty(WEAPON_CLASS_STAFF))
    Next(ACT_HURRICANE_CRUSH);
  else if (Has(SKILL_MACH_PUNCH) && kind == WEAPON_KIND_KNIFE)
    Next(ACT_MACH_PUNCH);
  else if (Has(SKILL_MACH_PUNCH_2) && kind == WEAPON_KIND_KNIFE)
    Next(ACT_MACH_PUNCH_2);
  else if (Has(SKILL_MACH_BEAT))
    Next(ACT_MACH_BEAT);
  else if (kind == WEAPON_KIND_KNIFE && IsDizzyOpponentNear(f) && !f.airborne_)
    Next(ACT_DIZZY_RUSH);
  else
    Next(ACT_WEAPON_SWING);
}

void ControlStep::Kick() {
  Fighter* downedFront = nullptr;
  Fighter* stomp = nullptr;
  if (f.kind_ == KIND_NORMAL && !rushGrabTarget) {
    // A target for the massage comes first; the stomp search runs only when there is none.
    if (Has(SKILL_MASSAGE)) downedFront = FindDownedTarget(f, 1);
    if (!downedFront) stomp = FindDownedTarget(f, 0);
  }
  const int32_t a = f.action_;
  if (a == ACT_HOLD) {
    Next(ACT_HOLD_BLOW_A);
  } else if (a == ACT_HOLD_B || a == ACT_WALK_HOLDING) {
    Next(ACT_HOLD_BLOW_B);
  } else if (a == ACT_JOINT_STANCE) {
    // A kick leaves the stance without choosing a strike. The teammate is reached through this
    // fighter's own link, so it is unlinked before the fighter itself.
    if (f.linkedTeammate_) f.linkedTeammate_->Unlink();
    f.Unlink();
    f.holdCounters_[INPUT_B] = HOLD_COUNTER_MAX;
    f.holdCounters_[INPUT_AB] = HOLD_COUNTER_MAX;
  } else if (a == ACT_MOUNT) {
    Next(Has(SKILL_MOUNT_FLURRY) ? ACT_MOUNT_FLURRY : ACT_MOUNT_KICK);
  } else if (NoWeapon()) {
    KickWithoutWeapon(downedFront, stomp);
  } else if (f.weaponAttackDelay_ == 0) {
    KickWithWeapon();
  }
  if (f.nextAction_ == ACT_BASIC_KICK || f.nextAction_ == ACT_JUMP_KICK) Upgrade(KICK_UPGRADES);
  EndAttackRequest();
}

void ControlStep::KickWithoutWeapon(Fighter* downedFront, Fighter* stomp) {
  const int32_t a = f.action_;
  if (f.carrying_) {
    Next(f.airborne_ ? ACT_RIDER_TOSS_AIR : ACT_RIDER_TOSS);
    if (Fighter* rider = RideLink())
      rider->BeTossed(f.slot_);
    else
      f.DropRider();
    return;
  }
  // With the headbutt skill a running fighter falls through to the choices below, so a dizzy
  // opponent, a massage or a stomp can still come before the headbutt.
  if (c == ACT_RUN && !Has(SKILL_HEADBUTT)) {
    Next(ACT_RUNNING_KICK);
    return;
  }
  if (!IsDizzyOpponentNear(f) || f.airborne_) {
    if (downedFront) {
      Next(ACT_MASSAGE);
      f.partner_ = downedFront;
      f.throwRequest_ = 1;
    } else if (stomp) {
      Next(Has(SKILL_MACH_STOMP) ? ACT_MACH_STOMP : ACT_STOMP);
    } else if (Has(SKILL_HEADBUTT)) {
      // Stands above the jump kicks, so this skill replaces them in the air as well as the basic
      // kick on the ground.
      Next(ACT_HEADBUTT);
    } else if (a == ACT_RUNNING_JUMP) {
      Next(Has(SKILL_WHIRLWIND_KICK) ? ACT_WHIRLWIND_KICK : ACT_RUNNING_JUMP_KICK);
    } else if (a == ACT_JUMP && f.vz_ > 0 && Has(SKILL_JUMP_GUILLOTINE)) {
      Next(ACT_JUMP_GUILLOTINE);
    } else if (In(a, {ACT_JUMP, ACT_FALL, ACT_AIRBORNE_FALL})) {
      Next(Has(SKILL_DRAGON_STORM_KICK) ? ACT_DRAGON_STORM_KICK : Has(SKILL_WHIRLWIND_KICK) ? ACT_WHIRLWIND_KICK : ACT_JUMP_KICK);
    } else {
      Next(ACT_BASIC_KICK);
    }
    return;
  }
  f.actionParam_ = 1;
  Next(ACT_DIZZY_RUSH);
}

void ControlStep::KickWithWeapon() {
  if (f.running_) {
    // A row must match both the fighter's skill and whether it is in the air; comparing with 0
    // first makes any nonzero flag count as true.
    for (const RunningWeaponThrow& t : RUNNING_WEAPON_THROWS)
      if ((t.inAir != 0) == (f.airborne_ != 0) && Has(t.skill)) {
        Next(t.action);
        return;
      }
    if (Has(SKILL_RANDOM_SHOT)) {
      // Draws from the whole table, air and ground rows alike, without testing a row's own skill.
      Next(RUNNING_WEAPON_THROWS[Random() % RUNNING_WEAPON_THROW_COUNT].action);
      return;
    }
  }
  Next(ACT_WEAPON_THROW);
}
