// How every airborne action comes down on the floor: the action it lands
// into, the damage of a throw's fall, the bounce and the sounds.
#include <cstdlib>

#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/IntOps.h"

// h is the height of the floor under the fighter.
void Fighter::Land(int32_t h) {
  // The choice goes by the action still running. Most landings only write nextAction_, and several
  // handlers read action_ again to tell apart the actions they share. h is in world units and z_
  // runs negative upwards, so the floor lies at z_ = -h.
  switch (action_) {
    case ACT_BOUNCING_LAUNCH:
    case ACT_THROWN_FLIGHT:
    case ACT_RUNNING_CATCH_THROWN:
    case ACT_TEAM_THROWN_B:
    case ACT_KIND1_THROWN_BODY: LandBouncing(h); return;
    case ACT_GORGEOUS_PUNCH_THROWN:
      // At stage 5 the body lands by the partner lock instead of bouncing, so the contact count in
      // LandBouncing never starts from that value.
      if (actionParam_ != 5) LandBouncing(h);
      else LandOrStayLocked(h);
      return;
    case ACT_POP_UP:
    case ACT_SPREADING_ELEMENT_A:
    case ACT_ELEMENT_REACTION_A:
    case ACT_SPIN_REACTION:
    case ACT_ELEMENT_REACTION_B:
    case ACT_ELEMENT_REACTION_C:
    case ACT_ELEMENT_REACTION_D:
    case ACT_SPREADING_ELEMENT_B:
    case ACT_SPREADING_ELEMENT_C:
    case ACT_SPREADING_ELEMENT_D:
    case ACT_HIT_IN_AIR:
    case ACT_LAUNCH_A:
    case ACT_LAUNCH_B:
    case ACT_HIGH_LAUNCH:
    case ACT_BLOWN_AWAY:
    case ACT_BOUNCE:
    case ACT_SONIC_THROWN: LandFromReaction(h); return;
    case ACT_SLAMMED_DOWN: LandSlammedDown(h); return;
    case ACT_LOW_LAUNCH:
    case ACT_LAUNCH_C:
    case ACT_BLOWN_OFF_SCREEN: LandStaggering(h); return;
    case ACT_RIDER_SLAMMED_FACE_UP:
    case ACT_RIDER_SLAMMED_FACE_DOWN:
    case ACT_RIDER_TOSSED: LandRiderThrown(h); return;
    case ACT_MOUNT_KICK: LandMountKick(h); return;
    case ACT_JUMP_GUILLOTINE:
    case ACT_JUMP_ELBOW: LandJumpStrike(h); return;
    case ACT_FRONT_THROW: LandFrontThrow(h); return;
    case ACT_FRONT_THROWN: LandFrontThrown(h); return;
    case ACT_BACK_THROW: LandBackThrow(h); return;
    case ACT_BACK_THROWN: LandBackThrown(h); return;
    case ACT_THROWN_BODY: LandThrownBody(h); return;
    case ACT_SCREW_THROW: LandScrewThrow(h); return;
    case ACT_SCREW_THROWN: LandScrewThrown(h); return;
    case ACT_STOMP:
    case ACT_DOWN_PUNCH:
    case ACT_AIRBORNE_FALL: LandOnFeet(h); return;
    case ACT_HELD_BEHIND:
    case ACT_TOSSED_HOMING:
    case ACT_AURA_PUNCH:
    case ACT_STOCK_PUNCH:
    case ACT_WEAPON_LIFT:
    case ACT_RUNNING_CATCH:
    case ACT_RUNNING_CATCH_THROW:
    case ACT_MOUNT_FLURRY:
    case ACT_ROLLING_SLAM_THROWN:
    case ACT_RIDER_TORPEDO:
    case ACT_SELF_TORPEDO: LandMidMove(h); return;
    case ACT_ENTRY_BLINK:
    case ACT_LYING_FACE_UP:
    case ACT_LYING_FACE_DOWN:
    case ACT_HIT_LYING_FACE_UP:
    case ACT_HIT_LYING_FACE_DOWN:
    case ACT_GUARD:
    case ACT_KNOCKED_OUT_A:
    case ACT_KNOCKED_OUT_B:
    case ACT_TEAM_THROW: LandInPlace(h); return;
    case ACT_DOUBLE_SCREW:
    case ACT_DOUBLE_SCREW_THROWN: LandDoubleScrew(h); return;
    case ACT_JOINT_MOVE:
      LandInPlace(h);
      // The stage is set after the landing itself, and nextAction_ stays untouched: the joint move
      // goes on from the floor.
      actionParam_ = 1;
      return;
    case ACT_TRIPLE_HOP_KICK: LandTripleHopKick(h); return;
    default: LandOrStayLocked(h); return;
  }
}

// ---- the small moves every landing is made of -------------------------------------------

void Fighter::LieDownAsPushed() {
  nextAction_ = IsPushedForward() ? ACT_LYING_FACE_DOWN : ACT_LYING_FACE_UP;
}

// A negative sound plays none. The pending damage is not cleared here, so callers must call this
// on one contact only, as they do by testing actionParam_.
void Fighter::TakeThrowFallDamage(Fighter* from, int sound) {
  FighterServices& s = GetFighterServices();
  if (sound >= 0) s.PlaySound(sound);
  s.TakeDamage(*this, pendingThrowDamage_, from, 1);
}

// ---- the landings ------------------------------------------------------------------------

void Fighter::LandBouncing(int32_t h) {
  const int32_t a = action_;
  GetFighterServices().PlaySound(SND_DOWN01);
  // actionParam_ counts the floor contacts: the first hurts a thrown body and bounces it, the
  // second lays it down.
  ++actionParam_;
  const bool first = actionParam_ == 1;
  if (In(a, {ACT_THROWN_FLIGHT, ACT_KIND1_THROWN_BODY, ACT_GORGEOUS_PUNCH_THROWN})) {
    gravity_ = FALL_GRAVITY;
    vx_ /= 2;
    vy_ /= 2;
    // Facing 1 is towards growing x, so the body is turned against its flight. The halved speed is
    // what counts: a vx_ of -1 has become 0 by now and gives facing 0.
    facing_ = vx_ < 0 ? 1 : 0;
    if (first) TakeThrowFallDamage(thrower_, SND_HIT03);
  } else if (a == ACT_RUNNING_CATCH_THROWN || a == ACT_TEAM_THROWN_B) {
    gravity_ = FALL_GRAVITY;
    vx_ /= 2;
    if (first) TakeThrowFallDamage(thrower_, SND_HIT03);
  } else {
    gravity_ = FALL_GRAVITY;
  }
  if (actionParam_ == 1) {
    // One unit above the floor, with an upward speed, the body is in the air again and gravity
    // brings it back for the second contact. A thrown body's vx_ is halved here for the second
    // time: 400 becomes 200 above and 100 now.
    z_ = -1 - h;
    vz_ = -400;
    vx_ /= 2;
  } else if (actionParam_ == 2) {
    LieDownAsPushed();
    frameCounter_ = 0;
    PlaceOnFloor(h);
    StopFalling();
  }
}

void Fighter::LandFromReaction(int32_t h) {
  GetFighterServices().PlaySound(SND_DOWN01);
  LieDownAsPushed();
  PlaceOnFloor(h);
  StopFalling();
}

void Fighter::LandSlammedDown(int32_t h) {
  // At stage 0 the body is only put on the floor, with no sound and no new action, so the slam
  // goes on.
  if (actionParam_ > 0) {
    GetFighterServices().PlaySound(SND_DOWN01);
    nextAction_ = ACT_HIT_LYING_FACE_UP;
  }
  PlaceOnFloor(h);
  StopFalling();
}

void Fighter::LandStaggering(int32_t h) {
  GetFighterServices().PlaySound(SND_DOWN01);
  nextAction_ = ACT_STAGGER;
  frameCounter_ = 0;
  PlaceOnFloor(h);
  StopFalling();
}

void Fighter::LandRiderThrown(int32_t h) {
  FighterServices& s = GetFighterServices();
  const int32_t a = action_;
  PlaceOnFloor(h);
  // The first contact hurts and bounces the body, the second lays it down. The damage is this
  // fighter's own attackPower_, not the pendingThrowDamage_ other throws use.
  if (actionParam_ == 0) {
    actionParam_ = 1;
    vz_ = a == ACT_RIDER_TOSSED ? -340 : -300;
    vx_ /= 2;
    s.TakeDamage(*this, attackPower_, thrower_, 1);
    s.PlaySound(SND_DOWN01);
  } else {
    nextAction_ = a == ACT_RIDER_TOSSED ? ACT_HIT_LYING_FACE_UP : a == ACT_RIDER_SLAMMED_FACE_UP ? ACT_LYING_FACE_UP : ACT_LYING_FACE_DOWN;
    actionParam_ = 0;
    frameCounter_ = 0;
    StopFalling();
    s.PlaySound(SND_DOWN01);
  }
}

void Fighter::LandMountKick(int32_t h) {
  // The mount needs a partner still lying down at this moment. The range test relies on the down
  // actions having consecutive values. If the partner has got up or is gone, the fighter just
  // lands and lets go of it.
  if (partner_ && partner_->action_ >= ACT_DOWN_FIRST && partner_->action_ <= ACT_DOWN_LAST) {
    nextAction_ = ACT_MOUNT;
  } else {
    nextAction_ = ACT_LAND;
    partner_ = nullptr;
  }
  PlaceOnFloor(h);
  StopFallingAndSlideEasing();
}

void Fighter::LandJumpStrike(int32_t h) {
  PlaceOnFloor(h);
  // The first contact is a small hop in the same action; the second ends the move and resets stage
  // and frame for the next one.
  if (actionParam_ == 0) {
    actionParam_ = 1;
    vz_ = -250;
    gravity_ = FALL_GRAVITY;
    GetFighterServices().PlaySound(SND_DOWN03);
  } else {
    nextAction_ = action_ == ACT_JUMP_ELBOW ? ACT_LAND_B : ACT_STAND;
    actionParam_ = 0;
    frameCounter_ = 0;
    vx_ = vy_ = 0;
    StopFallingAndSlideEasing();
  }
}

void Fighter::LandFrontThrow(int32_t h) {
  // Style 1 stays on the floor in the same action, style 2 hops once and lands on its feet at the
  // second contact, and the others go by the partner lock.
  if (style_ == 1) {
    GetFighterServices().PlaySound(SND_HIT02);
    airborne_ = 0;
    actionParam_ = 1;
    StopFalling();
    PlaceOnFloor(h);
  } else if (style_ == 2 && actionParam_ == 0) {
    GetFighterServices().PlaySound(SND_HIT02);
    actionParam_ = 1;
    vz_ = -170;
    PlaceOnFloor(h);
  } else if (style_ == 2) {
    LandOnFeet(h);
  } else {
    LandOrStayLocked(h);
  }
}

void Fighter::LandFrontThrown(int32_t h) {
  if (throwerStyle_ == 0) {
    PlaceOnFloor(h);
    // While the lock holds, each contact only keeps the body on the floor. Once it is gone the
    // body drops its partner and lies down. No damage is dealt here.
    if (!HasPartnerLock()) {
      GetFighterServices().PlaySound(SND_HIT03);
      nextAction_ = ACT_HIT_LYING_FACE_UP;
      partner_ = nullptr;
      frameCounter_ = 0;
      actionParam_ = 0;
      StopFalling();
    }
  } else if (throwerStyle_ == 2 && actionParam_ == 3) {
    LandLetGoFaceUp(h);
  } else if (throwerStyle_ == 3) {
    // The action, the partner and the speeds are left as they are; the throw carries on from the
    // floor.
    PlaceOnFloor(h);
    airborne_ = 0;
  } else {
    LandOrStayLocked(h);
  }
}

void Fighter::LandBackThrow(int32_t h) {
  if (style_ != 2) {
    LandOrStayLocked(h);
    return;
  }
  nextAction_ = ACT_LAND;
  partner_ = nullptr;
  GetFighterServices().PlaySound(SND_HIT02);
  actionParam_ = 1;
  PlaceOnFloor(h);
  StopFalling();
}

void Fighter::LandBackThrown(int32_t h) {
  if (throwerStyle_ == 1) {
    LandLetGoFaceUp(h);
  } else if (throwerStyle_ == 2) {
    // For this style the body stays in its action and keeps its partner; only the fall ends.
    PlaceOnFloor(h);
    StopFalling();
  } else {
    LandOrStayLocked(h);
  }
}

void Fighter::LandLetGoFaceUp(int32_t h) {
  nextAction_ = ACT_LYING_FACE_UP;
  // Only this side of the pair is cleared; the partner's own pointer stays.
  partner_ = nullptr;
  PlaceOnFloor(h);
  StopFalling();
}

void Fighter::LandThrownBody(int32_t h) {
  // SettleOnFloor lands only airborne fighters, so clearing this keeps the next step from landing
  // the body again.
  airborne_ = 0;
  actionParam_ = 1;
  PlaceOnFloor(h);
  StopFalling();
}

void Fighter::LandScrewThrow(int32_t h) {
  PlaceOnFloor(h);
  if (actionParam_ == 0) {
    actionParam_ = 1;
    // The thrower hops backwards, against its facing, and lands for good at the second contact.
    vx_ = facing_ == 1 ? -150 : 150;
    vz_ = -300;
    gravity_ = FALL_GRAVITY;
    invulnerable_ = 0;
  } else {
    nextAction_ = ACT_LAND;
    partner_ = nullptr;
    frameCounter_ = 0;
    StopFallingAndSlideEasing();
  }
}

void Fighter::LandScrewThrown(int32_t h) {
  PlaceOnFloor(h);
  if (actionParam_ == 0) {
    actionParam_ = 1;
    freeFlight_ = 0;
    invulnerable_ = 0;
    // The facing must be copied before vx_ is worked out from it. With the partner facing 1, the
    // thrower hops off at -150 and this body at 150, so the two part. With no partner the body
    // keeps its own facing.
    if (partner_) facing_ = partner_->facing_;
    vx_ = facing_ == 1 ? 150 : -150;
    vz_ = -300;
    gravity_ = FALL_GRAVITY;
    // The partner is credited with the damage, so it has to be still set here; the second contact
    // clears it.
    TakeThrowFallDamage(partner_, SND_HIT02);
  } else {
    nextAction_ = ACT_LYING_FACE_UP;
    partner_ = nullptr;
    actionParam_ = 0;
    frameCounter_ = 0;
    ax_ = 0;
    StopFalling();
    GetFighterServices().PlaySound(SND_DOWN01);
  }
}

void Fighter::LandOnFeet(int32_t h) {
  nextAction_ = ACT_LAND;
  frameCounter_ = 0;
  PlaceOnFloor(h);
  StopFallingAndSlideEasing();
}

void Fighter::LandMidMove(int32_t h) {
  PlaceOnFloor(h);
  StopFallingAndSlideEasing();
  airborne_ = 0;
}

void Fighter::LandInPlace(int32_t h) {
  PlaceOnFloor(h);
  StopFalling();
  airborne_ = 0;
}

void Fighter::LandDoubleScrew(int32_t h) {
  LandInPlace(h);
  // With a partner the pair stays in the move. Alone, the attacker lands on its feet and the
  // thrown one lies down with a thud.
  if (!partner_) {
    if (action_ == ACT_DOUBLE_SCREW) {
      nextAction_ = ACT_LAND_B;
    } else {
      GetFighterServices().PlaySound(SND_DOWN01);
      nextAction_ = ACT_LYING_FACE_UP;
    }
  }
}

void Fighter::LandTripleHopKick(int32_t h) {
  PlaceOnFloor(h);
  // Stages 0 and 1 each start the move over, and the contact at stage 2 ends it: three contacts in
  // all.
  if (actionParam_ < 2) {
    frameCounter_ = 1;  // the move starts again
    ++actionParam_;
  } else {
    nextAction_ = ACT_LAND_B;
    frameCounter_ = 0;
    StopFallingAndSlideEasing();
  }
}

void Fighter::LandOrStayLocked(int32_t h) {
  // Staying locked takes both the lock and a partner.
  if (!HasPartnerLock() || !partner_) {
    // A lock left behind by a partner already gone holds nobody: the
    // fighter lands as any other would instead of resting in its jump for good.
    if (!carrying_) partner_ = nullptr;
    nextAction_ = ACT_LAND_B;
    frameCounter_ = 0;
    PlaceOnFloor(h);
    StopFallingAndSlideEasing();
  } else {
    // The held fighter rests on the floor with its action unchanged, so the move it shares with
    // its partner can go on.
    airborne_ = 0;
    PlaceOnFloor(h);
  }
}
