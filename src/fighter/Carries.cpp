// A carrier with a rider on its head: the lift of a downed enemy, the slam
// and the toss of the rider, and an enemy rider breaking free.
#include "data/BattleSetup.h"
#include "data/StageMap.h"
#include "data/SystemResources.h"
#include "fighter/CarriesPoses.h"
#include "fighter/Fighter.h"
#include "fighter/FighterQueries.h"

namespace {

constexpr int32_t LIFT_FRAMES = 9;
constexpr int32_t RIDER_THROW_FRAMES = 21;
constexpr int32_t BREAK_FREE_FRAMES = 20;
constexpr int32_t TOSS_SPEED = 250, TOSS_GRAVITY = 25;
constexpr int32_t TORPEDO_SPEED = 150, TORPEDO_AX = 5;
constexpr int32_t TOSS_LIFT = -340;
constexpr int32_t SLAM_SPEED = 500, SLAM_DRIVE = 400;
constexpr int8_t BREAK_FREE_HEIGHT = -20;  // pixels above the carrier

constexpr PoseWindow BREAK_FREE_RIDER_POSES[] = {{1, 6, COMMON}, {4, 259, COMMON}, {12, 258, COMMON}};
constexpr PoseWindow BREAK_FREE_CARRIER_POSES[] = {{1, 14, COMMON}, {12, 13, COMMON}};

// Facing 1 points towards positive x. When the other fighter is missing, the caller's own facing
// decides the direction.
int32_t Along(const Fighter* f, int32_t fallbackFacing, int32_t speed) {
  return ((f ? f->GetFacing() : fallbackFacing) == 1) ? speed : -speed;
}

}  // namespace

// This sets the rider's half of the link. The carrier's half, carrying_ and its own partner_, is
// set separately by CarryRider or by the lift rule in the control step.
void Fighter::RideOn(Fighter& carrier) {
  riding_ = 1;
  partner_ = &carrier;
}

void Fighter::CarryRider(Fighter& rider) {
  partner_ = &rider;
  carrying_ = 1;
  // TickIdle has no pose for carrying, while TickStanding shows one, so an idle carrier is moved
  // to standing at once.
  if (action_ == ACT_IDLE_A) {
    SetAction(ACT_STAND);
    nextAction_ = ACT_STAND;
  }
  if (g_BattleSetup.UseCombineMove && rider.team_ == team_) AttachTimingGauge();
}

// The rider still has riding_ and its own partner_ after this; the caller has to end that half
// itself.
void Fighter::DropRider() {
  carrying_ = 0;
  partner_ = nullptr;
}

void Fighter::EndRiding() {
  riding_ = 0;
  partner_ = nullptr;
  nextAction_ = ACT_FALL;
  downTime_ = 0;
  downArmed_ = 1;
}

void Fighter::BeTossed(int32_t tosserSlot) {
  Fighter* t = GetFighter(tosserSlot);
  if (IsLying(action_)) {
    // A lifted enemy flies off the carrier's head.
    partner_ = thrower_ = t;
    const int32_t power = t ? t->GetThrowPower(1) : 0;
    if (t && t->HasSkill(SKILL_HUMAN_TORPEDO)) {
      nextAction_ = ACT_RIDER_TORPEDO;
      facing_ = t->facing_;
      pendingThrowDamage_ = static_cast<uint16_t>(power / 2);
      // With a throw power of 80 and a defence of 40, the torpedo does 40 throw damage and strikes
      // others with (40 + 80) / 2 = 60. The plain toss below gives 8 for both.
      SetAttackPower((GetDefence(ACT_STAND, 1) + power) / 2);
      ClearHitLists();
      // The body starts out from its thrower, so the thrower is marked as already hit. CountTimers
      // does not count 255 down, and the mask keeps the index within eight entries.
      fightersHit_[t->slot_ & 7] = 255;
    } else {
      nextAction_ = ACT_RIDER_TOSSED;
      pendingThrowDamage_ = static_cast<uint16_t>(power / 10);
      SetAttackPower(pendingThrowDamage_);
      reactionKind_ = 2;
    }
  } else {
    // A teammate on the head is launched at an opponent only on the beat.
    if (t && t->team_ == team_ && t->IsTimingInWindow()) {
      ++t->tossCount_;
      nextAction_ = ACT_TOSSED_HOMING;
      facing_ = t->facing_;
    } else {
      nextAction_ = ACT_FALL;
    }
    partner_ = nullptr;
  }
  riding_ = 0;
  // The choice reads the nextAction_ set just above, so the launch has to come after the branches.
  // The teammate and plain toss cases share the faster start and the lighter gravity.
  if (nextAction_ == ACT_RIDER_TORPEDO) {
    vx_ = Along(t, facing_, TORPEDO_SPEED);
    ax_ = TORPEDO_AX;
    vz_ = TOSS_LIFT;
    gravity_ = FALL_GRAVITY;
  } else {
    vx_ = Along(t, facing_, TOSS_SPEED);
    vz_ = TOSS_LIFT;
    gravity_ = TOSS_GRAVITY;
  }
  actionParam_ = 0;
}

// A rider that is not lying down cannot be slammed and is tossed instead. For a slam vz_ is
// positive, which drives the body downwards, while a toss starts with a negative, upward speed.
void Fighter::BeSlammed(int32_t slammerSlot) {
  if (action_ == ACT_LYING_FACE_UP) {
    nextAction_ = ACT_RIDER_SLAMMED_FACE_UP;
  } else if (action_ == ACT_LYING_FACE_DOWN) {
    nextAction_ = ACT_RIDER_SLAMMED_FACE_DOWN;
  } else {
    BeTossed(slammerSlot);
    return;
  }
  Fighter* s = GetFighter(slammerSlot);
  riding_ = 0;
  if (s) fightersHit_[slammerSlot] = 255;
  partner_ = thrower_ = s;
  if (s) {
    pendingThrowDamage_ = static_cast<uint16_t>(s->GetThrowPower(1) / 10);
    SetAttackPower(pendingThrowDamage_);
    vx_ = Along(s, facing_, SLAM_SPEED);
  }
  reactionKind_ = 2;
  vz_ = SLAM_DRIVE;
  gravity_ = FALL_GRAVITY;
  actionParam_ = 0;
}

void Fighter::TickLift() {
  SetPose(0, 6);
  if (frameCounter_ < LIFT_FRAMES) return;
  nextAction_ = running_ ? ACT_RUN : ACT_STAND;
  frameCounter_ = 0;
  Fighter* p = partner_;
  // The target may have begun to rise or been struck during the nine frames. It must still be
  // lying, with no other action pending and no other carrier, or the lift ends empty-handed.
  const bool staysDown = p && IsLying(p->action_) && p->nextAction_ == p->action_;
  if (staysDown && !p->riding_)
    p->RideOn(*this);
  else
    carrying_ = 0;
  if (!carrying_) partner_ = nullptr;
}

void Fighter::TickRiderThrow() {
  SetPose(0, 29);
  // Only the carrier's half is cleared here. The punch or kick that chose this action has already
  // launched the rider through BeSlammed or BeTossed, which end its riding.
  carrying_ = 0;
  partner_ = nullptr;
  if (frameCounter_ == 1) GetFighterServices().PlaySound(SND_KARABURI);
  // The airborne forms (66 and 68) end on landing.
  if ((action_ == ACT_RIDER_SLAM || action_ == ACT_RIDER_TOSS) && frameCounter_ >= RIDER_THROW_FRAMES) {
    nextAction_ = ACT_IDLE_A;
    frameCounter_ = 0;
  }
}

void Fighter::TickBreakFreeRider() {
  const int32_t f = frameCounter_;
  if (f == 1) {
    riding_ = 0;
    airborne_ = 1;
    hittable_ = 0;
    SetPartnerLock(1, 0, 1, 0, 1, BREAK_FREE_HEIGHT);
  }
  ShowLinkPose(*this, BREAK_FREE_RIDER_POSES, f);
  if (f == 12) GetFighterServices().PlaySound(SND_HIT02);
  // Frame 1 returns without looking at the carrier, whose own action may not have changed yet.
  // From frame 2 on, the escape ends early if the carrier leaves its matching action, and
  // otherwise at frame 20.
  if (f == 1 || (f < BREAK_FREE_FRAMES && partner_ && partner_->action_ == ACT_BREAK_FREE_CARRIER)) return;
  partnerLock_ = PartnerLock{};
  nextAction_ = ACT_FALL;
  gravity_ = FALL_GRAVITY;
  partner_ = nullptr;
}

void Fighter::TickBreakFreeCarrier() {
  const int32_t f = frameCounter_;
  // If the rider is missing or in another action, even on frame 1, the early return below is not
  // taken and the carrier goes down at once.
  const bool riderBreaking = partner_ && partner_->action_ == ACT_BREAK_FREE_RIDER;
  if (f == 1 && riderBreaking) {
    carrying_ = 0;
    hittable_ = 0;
    if (airborne_) vx_ = vy_ = ax_ = ay_ = vz_ = dax_ = day_ = gravity_ = 0;
  }
  ShowLinkPose(*this, BREAK_FREE_CARRIER_POSES, f);
  if (f < BREAK_FREE_FRAMES && riderBreaking) return;
  GetFighterServices().PlaySound(SND_DOWN02);
  nextAction_ = ACT_SLAMMED_DOWN;
  partner_ = nullptr;
}

// The result tells TickBasicAction whether the action was stepped here. A new link action needs
// its case in this switch, or it is passed on to the reaction and hold steps.
bool Fighter::TickPartnerLinkAction() {
  switch (action_) {
    case ACT_LIFT: TickLift(); return true;
    case ACT_RIDER_SLAM:
    case ACT_RIDER_SLAM_AIR:
    case ACT_RIDER_TOSS:
    case ACT_RIDER_TOSS_AIR: TickRiderThrow(); return true;
    case ACT_MOUNT: TickMount(); return true;
    case ACT_MOUNT_STRIKE: TickMountStrike(); return true;
    case ACT_REVERSAL: TickReversal(); return true;
    case ACT_THROWN_OFF: TickThrownOff(); return true;
    case ACT_BREAK_FREE_RIDER: TickBreakFreeRider(); return true;
    case ACT_BREAK_FREE_CARRIER: TickBreakFreeCarrier(); return true;
    case ACT_JOINT_STANCE: TickJointStance(); return true;
    default: return false;
  }
}
