// Holding a dizzy enemy: the grab that starts it, the hold from the front
// and from behind, walking with the held enemy, the held side, the two blows
// from a hold, and the functions with which each side lets go.
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "fighter/MapMove.h"

namespace {

constexpr int32_t HOLD_FRAMES = 121;       // a hold or being held ends from this frame
constexpr int32_t GRAB_OFFSET = 1600;      // the grabbed fighter stands 16 pixels off
constexpr int32_t KIND1_HELD_OFFSET = 1200;
constexpr int32_t KIND1_HELD_HEIGHT = 1300;
constexpr int32_t WALK_HOLDING_CYCLE = 20;
constexpr int32_t HOLD_BLOW_FRAMES = 29;
constexpr int8_t HOLD_LOCK_X = -16;

}  // namespace

void Fighter::TryGrab(Game& g) {
  if (!partner_ || partner_->nextAction_ != ACT_DIZZY) {
    partner_ = nullptr;
    return;
  }
  const bool fromBehind = facing_ == partner_->facing_ && kind_ != KIND_SPECIAL_CHARACTER;
  nextAction_ = fromBehind ? ACT_HOLD_B : ACT_HOLD;
  drawOrder_ = FIGHTER_DRAW_ORDER;
  partner_->BeGrabbed(g, *this);
  GetFighterServices().PlaySound(SND_TSUKAMI);
  frameCounter_ = 0;
}

void Fighter::BeGrabbed(Game& g, Fighter& grabber) {
  if (grabber.kind_ == KIND_SPECIAL_CHARACTER) facing_ = grabber.x_ > x_ ? 1 : 0;
  const int32_t e = FacingSign();
  if (facing_ == grabber.facing_) {
    nextAction_ = ACT_HELD_BEHIND;
    ax_ = grabber.x_ + GRAB_OFFSET * e - x_;
  } else {
    nextAction_ = ACT_HELD;
    ax_ = grabber.x_ - GRAB_OFFSET * e - x_;
  }
  partner_ = &grabber;
  grabRequest_ = 0;
  // The held one is drawn to the holder's depth, but never into a wall: held
  // and then sent flying inside one it would find no floor to come down on,
  // and no pit under it to take it, and fall for good.
  if (mapcells::Ground(g.stage, x_ / 100, grabber.y_ / 100) != GROUND_WALL) y_ = grabber.y_;
  drawOrder_ = static_cast<uint8_t>(grabber.drawOrder_ - 1);
}

void Fighter::ReleaseHeld() {
  if (action_ == ACT_KNOCKED_OUT_A || action_ == ACT_KNOCKED_OUT_B) return;
  switch (nextAction_) {
    case ACT_FRONT_THROWN:
    case ACT_BACK_THROWN:
    case ACT_KIND1_HELD:
    case ACT_SONIC_THROWN:
    case ACT_ROLLING_SLAM_THROWN:
    case ACT_SUPER_FIST_THROWN: nextAction_ = ACT_BOUNCE; break;
    case ACT_BOUNCE: break;
    default: nextAction_ = airborne_ ? ACT_FALL : ACT_STAND; break;
  }
  partner_ = nullptr;
  vx_ = vy_ = ax_ = ay_ = vz_ = dax_ = day_ = gravity_ = 0;
  frameCounter_ = 0;
  partnerLock_ = PartnerLock{};
}

void Fighter::ReleaseGrip() {
  if (nextAction_ == ACT_FRONT_THROW || nextAction_ == ACT_BACK_THROW) nextAction_ = ACT_IDLE_A;
  partner_ = nullptr;
  partnerLock_ = PartnerLock{};
}

void Fighter::ReleaseGrab() {
  partner_ = nullptr;
  if (nextAction_ == ACT_HOLD || nextAction_ == ACT_HOLD_B) nextAction_ = ACT_IDLE_A;
  partnerLock_ = PartnerLock{};
  vx_ = vy_ = ax_ = ay_ = dax_ = day_ = vz_ = 0;
  gravity_ = airborne_ ? FALL_GRAVITY : 0;
}

void Fighter::EndGrabbed() {
  partner_ = nullptr;
  ax_ = ay_ = vz_ = dax_ = day_ = gravity_ = vx_ = vy_ = 0;
  partnerLock_ = PartnerLock{};
  if (nextAction_ == ACT_HELD || nextAction_ == ACT_HELD_BEHIND) nextAction_ = ACT_DAZED;
}

bool Fighter::TickHoldOrThrow(const Game& g) {
  switch (action_) {
    case ACT_HOLD:
    case ACT_HOLD_B: TickHold(); return true;
    case ACT_HELD: TickHeldFront(); return true;
    case ACT_HELD_BEHIND: TickHeldBehind(); return true;
    case ACT_WALK_HOLDING: TickWalkHolding(); return true;
    case ACT_FRONT_THROW:
      if (kind_ == KIND_SPECIAL_CHARACTER)
        TickKind1FrontThrow();
      else
        TickThrow(0);
      return true;
    case ACT_BACK_THROW: TickThrow(1); return true;
    case ACT_FRONT_THROWN: TickFrontThrown(g); return true;
    case ACT_BACK_THROWN: TickBackThrown(g); return true;
    case ACT_THROWN_BODY: TickThrownBody(); return true;
    case ACT_HOLD_BLOW_A:
    case ACT_HOLD_BLOW_B: TickHoldBlow(); return true;
    default: return false;
  }
}

void Fighter::TickHold() {
  if (kind_ == KIND_SPECIAL_CHARACTER)
    SetPose(1, 52);
  else
    SetPose(0, 29);
  const int32_t held = action_ == ACT_HOLD ? ACT_HELD : ACT_HELD_BEHIND;
  if (frameCounter_ < HOLD_FRAMES && partner_ && partner_->nextAction_ == held) {
    partner_->SetPartnerLock(1, HOLD_LOCK_X, 1, 0, 0, 0);
    return;
  }
  nextAction_ = ACT_STAND;
  frameCounter_ = 0;
  ReleaseGrab();
}

void Fighter::TickWalkHolding() {
  if (frameCounter_ >= WALK_HOLDING_CYCLE) frameCounter_ = 0;
  SetPose(0, frameCounter_ < WALK_HOLDING_CYCLE / 2 ? 43 : 30);
  if (!partner_) {
    nextAction_ = ACT_WALK;
  } else if (partner_->nextAction_ != ACT_HELD_BEHIND) {
    ReleaseGrab();
    nextAction_ = ACT_WALK;
  }
}

void Fighter::TickHeldFront() {
  if (!partner_) {
    EndGrabbed();
    return;
  }
  const Fighter& holder = *partner_;
  int32_t offset = GRAB_OFFSET;
  if (holder.kind_ == KIND_SPECIAL_CHARACTER) {
    SetPose(0, 13);
    offset = KIND1_HELD_OFFSET;
    vz_ = (holder.z_ - KIND1_HELD_HEIGHT) - z_;
    airborne_ = 1;
  } else {
    SetPose(0, 14);
  }
  vx_ = holder.x_ + offset * holder.FacingSign() - x_;
  if (frameCounter_ >= HOLD_FRAMES) {
    nextAction_ = ACT_DAZED;
    partner_ = nullptr;
    frameCounter_ = 0;
  }
}

void Fighter::TickHeldBehind() {
  if (!partner_) {
    EndGrabbed();
    return;
  }
  const bool walking = partner_->action_ == ACT_WALK_HOLDING;
  SetPose(0, static_cast<uint16_t>(walking ? 34 + (frameCounter_ / 10) % 2 : 34));
  facing_ = partner_->facing_;
  if (frameCounter_ >= HOLD_FRAMES) {
    nextAction_ = ACT_DAZED;
    partner_ = nullptr;
    frameCounter_ = 0;
    vx_ = vy_ = vz_ = 0;
    partnerLock_ = PartnerLock{};
  }
}

void Fighter::TickHoldBlow() {
  const int32_t f = frameCounter_;
  if (f > HOLD_BLOW_FRAMES || !partner_) {
    nextAction_ = ACT_IDLE_A;
    partner_ = nullptr;
    frameCounter_ = 0;
  } else if (f == 1) {
    // Both blows send the held enemy off in a move of its own, out of the
    // hold's lock.
    partner_->partnerLock_ = PartnerLock{};
    if (action_ == ACT_HOLD_BLOW_A) {
      facing_ = facing_ ? 0 : 1;
      partner_->nextAction_ = ACT_SENT_SPINNING;
      GetFighterServices().PlaySound(SND_TSUKITOBASI);
    } else {
      partner_->nextAction_ = ACT_SENT_STAGGERING;
    }
  }
  if (action_ == ACT_HOLD_BLOW_A)
    SetPose(0, f <= 7 ? 39 : f <= 20 ? 40 : 41);
  else
    SetPose(0, f <= 7 ? 42 : f <= 17 ? 40 : 41);
}
