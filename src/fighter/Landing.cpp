// How every airborne action comes down on the floor: the action it lands
// into, the damage of a throw's fall, the bounce and the sounds.
#include <cstdlib>

#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/IntOps.h"

namespace {
constexpr int32_t FALL_GRAVITY = 30;
}  // namespace

void Fighter::Land(int32_t h) {
  FighterServices& s = GetFighterServices();
  const auto snap = [&] { z_ = -h; };
  const auto stop = [&] { vz_ = gravity_ = 0; };
  const auto stopAll = [&] { dax_ = day_ = vz_ = gravity_ = 0; };
  const auto pushRule = [&] {
    nextAction_ = (vx_ == 0 || (vx_ > 0) == (facing_ == 1)) ? ACT_LYING_FACE_DOWN : ACT_LYING_FACE_UP;
  };
  const auto throwDamage = [&](Fighter* from, int sound) {
    if (sound >= 0) s.PlaySound(sound);
    s.TakeDamage(*this, pendingThrowDamage_, from, 1);
  };
  const int32_t a = action_;

  if (In(a, {ACT_BOUNCING_LAUNCH, ACT_THROWN_FLIGHT, ACT_RUNNING_CATCH_THROWN, ACT_TEAM_THROWN_B, ACT_KIND1_THROWN_BODY}) ||
      (a == ACT_GORGEOUS_PUNCH_THROWN && actionParam_ != 5)) {
    s.PlaySound(SND_DOWN01);
    ++actionParam_;
    const bool first = actionParam_ == 1;
    if (In(a, {ACT_THROWN_FLIGHT, ACT_KIND1_THROWN_BODY, ACT_GORGEOUS_PUNCH_THROWN})) {
      gravity_ = FALL_GRAVITY;
      vx_ /= 2;
      vy_ /= 2;
      facing_ = vx_ < 0 ? 1 : 0;
      if (first) throwDamage(thrower_, SND_HIT03);
    } else if (a == ACT_RUNNING_CATCH_THROWN || a == ACT_TEAM_THROWN_B) {
      gravity_ = FALL_GRAVITY;
      vx_ /= 2;
      if (first) throwDamage(thrower_, SND_HIT03);
    } else {
      gravity_ = FALL_GRAVITY;
    }
    if (actionParam_ == 1) {
      z_ = -1 - h;
      vz_ = -400;
      vx_ /= 2;
    } else if (actionParam_ == 2) {
      pushRule();
      frameCounter_ = 0;
      snap();
      stop();
    }
  } else if (In(a, {ACT_POP_UP, ACT_SPREADING_ELEMENT_A, ACT_ELEMENT_REACTION_A, ACT_SPIN_REACTION, ACT_ELEMENT_REACTION_B, ACT_ELEMENT_REACTION_C, ACT_ELEMENT_REACTION_D, ACT_SPREADING_ELEMENT_B, ACT_SPREADING_ELEMENT_C, ACT_SPREADING_ELEMENT_D, ACT_HIT_IN_AIR, ACT_LAUNCH_A, ACT_LAUNCH_B, ACT_HIGH_LAUNCH, ACT_BLOWN_AWAY, ACT_BOUNCE, ACT_SONIC_THROWN})) {
    s.PlaySound(SND_DOWN01);
    pushRule();
    snap();
    stop();
  } else if (a == ACT_SLAMMED_DOWN) {
    if (actionParam_ > 0) {
      s.PlaySound(SND_DOWN01);
      nextAction_ = ACT_HIT_LYING_FACE_UP;
    }
    snap();
    stop();
  } else if (In(a, {ACT_LOW_LAUNCH, ACT_LAUNCH_C, ACT_BLOWN_OFF_SCREEN})) {
    s.PlaySound(SND_DOWN01);
    nextAction_ = ACT_STAGGER;
    frameCounter_ = 0;
    snap();
    stop();
  } else if (In(a, {ACT_RIDER_SLAMMED_FACE_UP, ACT_RIDER_SLAMMED_FACE_DOWN, ACT_RIDER_TOSSED})) {
    snap();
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
      stop();
      s.PlaySound(SND_DOWN01);
    }
  } else if (a == ACT_MOUNT_KICK) {
    if (partner_ && partner_->action_ >= ACT_DOWN_FIRST && partner_->action_ <= ACT_DOWN_LAST) {
      nextAction_ = ACT_MOUNT;
    } else {
      nextAction_ = ACT_LAND;
      partner_ = nullptr;
    }
    snap();
    stopAll();
  } else if (a == ACT_JUMP_GUILLOTINE || a == ACT_JUMP_ELBOW) {
    snap();
    if (actionParam_ == 0) {
      actionParam_ = 1;
      vz_ = -250;
      gravity_ = FALL_GRAVITY;
      s.PlaySound(SND_DOWN03);
    } else {
      nextAction_ = a == ACT_JUMP_ELBOW ? ACT_LAND_B : ACT_STAND;
      actionParam_ = 0;
      frameCounter_ = 0;
      vx_ = vy_ = 0;
      stopAll();
    }
  } else if (a == ACT_FRONT_THROWN && throwerStyle_ == 0) {
    snap();
    if (!HasPartnerLock()) {
      s.PlaySound(SND_HIT03);
      nextAction_ = ACT_HIT_LYING_FACE_UP;
      partner_ = nullptr;
      frameCounter_ = 0;
      actionParam_ = 0;
      stop();
    }
  } else if (a == ACT_FRONT_THROW && style_ == 1) {
    s.PlaySound(SND_HIT02);
    airborne_ = 0;
    actionParam_ = 1;
    stop();
    snap();
  } else if (a == ACT_BACK_THROWN && throwerStyle_ == 1) {
    nextAction_ = ACT_LYING_FACE_UP;
    partner_ = nullptr;
    snap();
    stop();
  } else if (a == ACT_FRONT_THROW && style_ == 2 && actionParam_ == 0) {
    s.PlaySound(SND_HIT02);
    actionParam_ = 1;
    vz_ = -170;
    snap();
  } else if (a == ACT_FRONT_THROWN && throwerStyle_ == 2 && actionParam_ == 3) {
    nextAction_ = ACT_LYING_FACE_UP;
    partner_ = nullptr;
    snap();
    stop();
  } else if (a == ACT_BACK_THROW && style_ == 2) {
    nextAction_ = ACT_LAND;
    partner_ = nullptr;
    s.PlaySound(SND_HIT02);
    actionParam_ = 1;
    snap();
    stop();
  } else if (a == ACT_BACK_THROWN && throwerStyle_ == 2) {
    snap();
    stop();
  } else if (a == ACT_FRONT_THROWN && throwerStyle_ == 3) {
    snap();
    airborne_ = 0;
  } else if (a == ACT_THROWN_BODY) {
    airborne_ = 0;
    actionParam_ = 1;
    snap();
    stop();
  } else if (a == ACT_SCREW_THROW) {
    snap();
    if (actionParam_ == 0) {
      actionParam_ = 1;
      vx_ = facing_ == 1 ? -150 : 150;
      vz_ = -300;
      gravity_ = FALL_GRAVITY;
      invulnerable_ = 0;
    } else {
      nextAction_ = ACT_LAND;
      partner_ = nullptr;
      frameCounter_ = 0;
      stopAll();
    }
  } else if (a == ACT_SCREW_THROWN) {
    snap();
    if (actionParam_ == 0) {
      actionParam_ = 1;
      freeFlight_ = 0;
      invulnerable_ = 0;
      if (partner_) facing_ = partner_->facing_;
      vx_ = facing_ == 1 ? 150 : -150;
      vz_ = -300;
      gravity_ = FALL_GRAVITY;
      throwDamage(partner_, SND_HIT02);
    } else {
      nextAction_ = ACT_LYING_FACE_UP;
      partner_ = nullptr;
      actionParam_ = 0;
      frameCounter_ = 0;
      ax_ = 0;
      stop();
      s.PlaySound(SND_DOWN01);
    }
  } else if (In(a, {ACT_STOMP, ACT_DOWN_PUNCH, ACT_AIRBORNE_FALL}) || (a == ACT_FRONT_THROW && style_ == 2)) {
    nextAction_ = ACT_LAND;
    frameCounter_ = 0;
    snap();
    stopAll();
  } else if (In(a, {ACT_HELD_BEHIND, ACT_TOSSED_HOMING, ACT_AURA_PUNCH, ACT_STOCK_PUNCH, ACT_WEAPON_LIFT, ACT_RUNNING_CATCH,
                    ACT_RUNNING_CATCH_THROW, ACT_MOUNT_FLURRY, ACT_ROLLING_SLAM_THROWN, ACT_RIDER_TORPEDO, ACT_SELF_TORPEDO})) {
    snap();
    stopAll();
    airborne_ = 0;
  } else if (In(a, {ACT_ENTRY_BLINK, ACT_LYING_FACE_UP, ACT_LYING_FACE_DOWN, ACT_HIT_LYING_FACE_UP, ACT_HIT_LYING_FACE_DOWN, ACT_GUARD, ACT_KNOCKED_OUT_A, ACT_KNOCKED_OUT_B, ACT_TEAM_THROW})) {
    snap();
    stop();
    airborne_ = 0;
  } else if (a == ACT_DOUBLE_SCREW || a == ACT_DOUBLE_SCREW_THROWN) {
    snap();
    stop();
    airborne_ = 0;
    if (!partner_) {
      if (a == ACT_DOUBLE_SCREW) {
        nextAction_ = ACT_LAND_B;
      } else {
        s.PlaySound(SND_DOWN01);
        nextAction_ = ACT_LYING_FACE_UP;
      }
    }
  } else if (a == ACT_JOINT_MOVE) {
    snap();
    stop();
    airborne_ = 0;
    actionParam_ = 1;
  } else if (a == ACT_TRIPLE_HOP_KICK) {
    snap();
    if (actionParam_ < 2) {
      frameCounter_ = 1;  // the move starts again
      ++actionParam_;
    } else {
      nextAction_ = ACT_LAND_B;
      frameCounter_ = 0;
      stopAll();
    }
  } else if (!HasPartnerLock() || !partner_) {
    // A lock left behind by a partner already gone holds nobody: the
    // fighter lands as any other would instead of resting in its jump for good.
    if (!carrying_) partner_ = nullptr;
    nextAction_ = ACT_LAND_B;
    frameCounter_ = 0;
    snap();
    stopAll();
  } else {
    airborne_ = 0;
    snap();
  }
}
