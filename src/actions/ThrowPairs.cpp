// The skill throws, each a pair of moves: the thrower's and its victim's,
// each stepped by its own fighter and held together by their partner links.
// The thrower gives the damage on its first frame; the victim (or its
// landing) takes it.

#include "actions/Moves.h"
#include "actions/PairMoves.h"
#include "actions/SpecialMoves.h"
#include "data/SystemResources.h"
#include "fighter/ThrowTables.h"

namespace {

using E = FrameEvent;

// ---- the jumping spin throw: both rise together, the victim circling the thrower ----------
constexpr int32_t SPIN_LIFT = -1200;
constexpr int32_t SPIN_GRAVITY = 30;

constexpr E SPIN_START[] = {
    {1, Do::ThrowDamage, 0},       {1, Do::Still},         {1, Do::SetVz, SPIN_LIFT},
    {1, Do::SetGravity, SPIN_GRAVITY}, {1, Do::SetParam, 0}, {1, Do::SetInvulnerable, 1},
    {1, Do::Sound, SND_SPECIAL04},
};
constexpr Variant SPIN{.events = SPIN_START, .hook = SpecialMoves::ScrewThrowFrame};

constexpr PoseWindow SPUN_POSES[] = {{1, 33, COMMON}};
constexpr E SPUN_START[] = {
    {1, Do::Still}, {1, Do::SetVz, SPIN_LIFT}, {1, Do::SetGravity, SPIN_GRAVITY}, {1, Do::SetParam, 0},
    {1, Do::SetInvulnerable, 1}, {1, Do::Lock, 0},
};
constexpr Variant SPUN{.poses = SPUN_POSES, .events = SPUN_START, .hook = SpecialMoves::ScrewThrownFrame};

// ---- the jumping throws: the victim goes up ahead, the thrower after it, and sends it down -------
constexpr PoseWindow SPIKE_POSES[] = {{1, 31, COMMON},  {6, 121, COMMON}, {12, 6, COMMON},  {16, 25, COMMON}, {28, 121, COMMON},
                                      {36, 122, COMMON}, {40, 23, COMMON}, {44, 20, COMMON}, {48, 25, COMMON}};
constexpr PoseWindow OVERHEAD_POSES[] = {{1, 31, COMMON},   {6, 121, COMMON},  {12, 6, COMMON},   {16, 25, COMMON},
                                         {26, 267, COMMON}, {30, 268, COMMON}, {32, 269, COMMON}, {34, 270, COMMON},
                                         {36, 271, COMMON}, {46, 272, COMMON}, {50, 25, COMMON}};
// The victim waits on frame 36's parameter to be sent flying.
constexpr E JUMPING_THROW_EVENTS[] = {
    {1, Do::ClearHits},          {1, Do::Still},         {1, Do::SetParam, 0},           {1, Do::ThrowDamage, 0},
    {16, Do::SetVz, -700},       {16, Do::SetGravity, 30}, {16, Do::Lift},             {16, Do::Sound, SND_JUMP},
    {36, Do::SetParam, 1},       {36, Do::Sound, SND_SPECIAL11},
};
constexpr E OVERHEAD_TURN[] = {{12, Do::TurnAround}};
constexpr Variant SPIKE{.poses = SPIKE_POSES, .hook = SpecialMoves::JumpingThrowFrame};
constexpr Variant OVERHEAD{.poses = OVERHEAD_POSES, .events = OVERHEAD_TURN, .hook = SpecialMoves::JumpingThrowFrame};

constexpr PoseWindow JUMPING_THROWN_POSES[] = {{1, 16, COMMON}, Cycle(6, 20, 4, 4, 6, COMMON)};
constexpr E JUMPING_THROWN_START[] = {
    {1, Do::ClearHits}, {1, Do::Still}, {1, Do::Lift}, {1, Do::Lock, LOCK_XY, -16, 0},
    {6, Do::SetVz, -700}, {6, Do::SetGravity, 30}, {6, Do::Lift},
};
// Turned round with its thrower, it keeps its place: behind the thrower now.
constexpr E OVERHEAD_THROWN_MOVE[] = {{12, Do::Lock, LOCK_XY, 16, 0}};
constexpr Variant SPIKED{.poses = JUMPING_THROWN_POSES, .hook = SpecialMoves::JumpingThrownFrame};
constexpr Variant OVERHEADED{.poses = JUMPING_THROWN_POSES, .events = OVERHEAD_THROWN_MOVE, .hook = SpecialMoves::JumpingThrownFrame};

// ---- the thrown body: down across the stage, harder the longer it flies ---------------------
constexpr PoseWindow THROWN_FLIGHT_POSES[] = {{1, 123, COMMON}};
constexpr E THROWN_FLIGHT_START[] = {
    {1, Do::SetVx, -700}, {1, Do::SetVy, 0},     {1, Do::SetAx, 0},      {1, Do::SetAy, 0}, {1, Do::SetVz, 700},
    {1, Do::SetDragX, 0}, {1, Do::SetDragY, 0}, {1, Do::SetGravity, 0}, {1, Do::SetParam, 0}, {1, Do::Lift},
};
constexpr Variant THROWN_FLIGHT_ROW{.poses = THROWN_FLIGHT_POSES, .events = THROWN_FLIGHT_START, .hook = SpecialMoves::ThrownFlightFrame};

// ---- the triple punch: two quick blows held at arm's length, then the one that sends ---------
constexpr PoseWindow TRIPLE_PUNCH_POSES[] = {
    {1, 200, COMMON},  {5, 201, COMMON},  {9, 202, COMMON},  {13, 201, COMMON}, {17, 200, COMMON}, {21, 201, COMMON},
    {25, 202, COMMON}, {29, 201, COMMON}, {33, 203, COMMON}, {37, 204, COMMON}, {41, 205, COMMON}, {45, 206, COMMON},
    {57, 207, COMMON},
};
constexpr E TRIPLE_PUNCH_EVENTS[] = {{1, Do::ThrowDamage, 0}, {40, Do::ThrowDamage, 1}};
constexpr Variant TRIPLE_PUNCH_ROW{.poses = TRIPLE_PUNCH_POSES,
                                   .events = TRIPLE_PUNCH_EVENTS,
                                   .end = {61, EndBy::Fixed, ACT_STAND},
                                   .hook = SpecialMoves::TriplePunchFrame};

constexpr PoseWindow TRIPLE_PUNCHED_POSES[] = {{1, 15, COMMON},  {9, 13, COMMON},  {13, 14, COMMON}, {17, 15, COMMON},
                                               {25, 13, COMMON}, {29, 14, COMMON}, {33, 15, COMMON}, {43, 13, COMMON}};
constexpr E TRIPLE_PUNCHED_EVENTS[] = {
    {1, Do::Still},
    {1, Do::Lock, LOCK_XY, -16, 0},
    {9, Do::TakePending, SND_HIT01},
    {25, Do::TakePending, SND_HIT01},
    {41, Do::TakePending, SND_HIT02},
    {41, Do::Lift},
    {41, Do::SetVz, -650},
    {41, Do::SetGravity, 25},
    {41, Do::Lock, 0},
};
constexpr Variant TRIPLE_PUNCHED_ROW{.poses = TRIPLE_PUNCHED_POSES,
                                     .events = TRIPLE_PUNCHED_EVENTS,
                                     .end = {45, EndBy::Fixed, ACT_HIT_IN_AIR},
                                     .hook = SpecialMoves::TriplePunchedFrame};

constexpr AttackRule FLYING_BODY{.formula = SpecialMoves::PendingAsPower, .reaction = 1};

}  // namespace

const Move SCREW_THROW{.attack = NO_ATTACK, .variants = Every(SPIN)};
const Move SCREW_THROWN{.attack = NO_ATTACK, .variants = Every(SPUN)};
const Move SPIKE_THROW{.attack = NO_ATTACK, .variants = Every(SPIKE), .events = JUMPING_THROW_EVENTS};
const Move SPIKE_THROWN{.attack = NO_ATTACK, .variants = Every(SPIKED), .events = JUMPING_THROWN_START};
const Move OVERHEAD_THROW{.attack = NO_ATTACK, .variants = Every(OVERHEAD), .events = JUMPING_THROW_EVENTS};
const Move OVERHEAD_THROWN{.attack = NO_ATTACK, .variants = Every(OVERHEADED), .events = JUMPING_THROWN_START};
const Move TRIPLE_PUNCH{.attack = NO_ATTACK, .variants = Every(TRIPLE_PUNCH_ROW)};
const Move TRIPLE_PUNCHED{.attack = NO_ATTACK, .variants = Every(TRIPLE_PUNCHED_ROW)};
const Move THROWN_FLIGHT{.attack = FLYING_BODY, .variants = Every(THROWN_FLIGHT_ROW)};

// ---- the hooks: what the partners' places and links decide -------------------------------

namespace {

// The spin while both rise, common frames 90 to 94.
constexpr PoseWindow SPIN_POSES[] = {Cycle(1, 90, 4, 5, 0, COMMON)};

// Where the victim is on each fifth of the spin: pixels ahead of the
// thrower, which way it faces, and whether it is drawn over the thrower.
enum class Faces : uint8_t { Against, As, Unchanged };
struct SpinPlace {
  int8_t ahead;
  Faces faces;
  int8_t order;
};
constexpr SpinPlace SPIN_PLACES[5] = {
    {8, Faces::Against, -1},      // in front, facing the thrower
    {0, Faces::Against, 1},       // over it, turned away
    {0, Faces::As, 1},            // over it, turned round
    {-8, Faces::As, -1},          // behind it
    {0, Faces::Unchanged, -1},
};

}  // namespace

void SpecialMoves::ScrewThrowFrame(Fighter& f) {
  f.hitSound_ = 255;
  // The thrower's first landing lets the victim go.
  if (f.actionParam_) {
    ShowPose(f, 25, COMMON);
    f.partner_ = nullptr;
    return;
  }
  if (f.frameCounter_ >= 2 && f.partner_ && f.partner_->action_ != ACT_SCREW_THROWN) {
    f.nextAction_ = ACT_FALL;
    f.invulnerable_ = 0;
    f.partner_ = nullptr;
    return;
  }
  ShowPose(f, SPIN_POSES);
}

void SpecialMoves::ScrewThrownFrame(Fighter& f) {
  Fighter* t = f.partner_;
  // A thrower that left the spin before the landing lets its victim go
  // (from frame 2: on the first the thrower may not have begun yet).
  const bool lost = !t || (f.frameCounter_ >= 2 && !f.actionParam_ && t->action_ != ACT_SCREW_THROW);
  if (lost) {
    f.invulnerable_ = 0;
    f.vx_ = 0;
    f.ReleaseHeld();
    return;
  }
  if (f.actionParam_) {
    ShowPose(f, 17, COMMON);
    return;
  }
  const SpinPlace& p = SPIN_PLACES[(f.frameCounter_ / 4) % 5];
  if (p.faces == Faces::Against) f.facing_ = t->facing_ == 1 ? 0 : 1;
  if (p.faces == Faces::As) f.facing_ = t->facing_;
  f.drawOrder_ = static_cast<uint8_t>(t->drawOrder_ + p.order);
  f.vx_ = t->x_ + t->FacingSign() * p.ahead * 100 - f.x_;
}

// ---- the jumping throws and the body they send -------------------------------------------

namespace {

int32_t VictimOf(int32_t thrower) { return thrower == ACT_SKILL27_THROW ? ACT_SKILL27_THROWN : ACT_SKILL71_THROWN; }
int32_t ThrowerOf(int32_t victim) { return victim == ACT_SKILL27_THROWN ? ACT_SKILL27_THROW : ACT_SKILL71_THROW; }

}  // namespace

void SpecialMoves::JumpingThrowFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  if (fr >= 2 && f.partner_ && f.partner_->action_ != VictimOf(f.action_)) f.partner_ = nullptr;
  // The victim has read the parameter by now, or reads it on its own step.
  if (fr == 36) f.partner_ = nullptr;
  if (fr < 36 && !f.partner_) End(f, {static_cast<int16_t>(fr), EndBy::StandOrFall, ACT_IDLE_A});
}

void SpecialMoves::JumpingThrownFrame(Fighter& f) {
  Fighter* t = f.partner_;
  if (t && t->action_ == ThrowerOf(f.action_) && t->actionParam_ == 1) {
    f.nextAction_ = ACT_THROWN_FLIGHT;
    f.partnerLock_ = PartnerLock{};
    return;
  }
  // From frame 2: on the first the thrower may not have begun its throw.
  if (t && f.frameCounter_ >= 2 && t->action_ != ThrowerOf(f.action_)) f.partner_ = t = nullptr;
  if (!t) {
    f.partnerLock_ = PartnerLock{};
    // Let go before its own jump, it would hang in the air with nothing to bring it down.
    if (f.gravity_ == 0) f.gravity_ = 30;
  }
}

int32_t SpecialMoves::PendingAsPower(Fighter& f) { return f.pendingThrowDamage_; }

void SpecialMoves::ThrownFlightFrame(Fighter& f) {
  if (f.frameCounter_ == 1) {
    f.hitSound_ = 5;
    f.friendlyFireMode_ = 1;
    f.damageMode_ = 1;
    f.depthReach_ = 10;
    f.facing_ = 0;
    f.thrower_ = f.partner_;
    if (Fighter* t = f.partner_) {
      MarkHit(f, t->slot_);
      if ((t->facing_ == 1 && t->action_ == ACT_SKILL27_THROW) || (t->facing_ == 0 && t->action_ == ACT_SKILL71_THROW)) {
        f.vx_ = 700;
        f.facing_ = 1;
      }
      f.partner_ = nullptr;
    }
  }
  if (f.actionParam_ != 0) {
    ShowPose(f, 17, COMMON);
    return;
  }
  if (f.frameCounter_ % 3 == 0 && f.pendingThrowDamage_ < 65535) ++f.pendingThrowDamage_;
  f.SetAttackPower(f.attackPower_ + 1);
}

// ---- the triple punch ---------------------------------------------------------------------

void SpecialMoves::TriplePunchFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  if (fr > 41) return;
  const bool lost = !f.partner_ || (fr >= 2 && f.partner_->action_ != ACT_SKILL45_THROWN);
  if (lost) f.nextAction_ = ACT_STAND;
  // The last blow has sent the victim off.
  if (lost || fr == 41) f.partner_ = nullptr;
}

void SpecialMoves::TriplePunchedFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  Fighter* t = f.partner_;
  if (fr <= 41 && (!t || (fr >= 2 && t->action_ != ACT_SKILL45_THROW))) {
    Unlink(f);
    f.nextAction_ = ACT_BOUNCE;
    f.vx_ = f.vy_ = f.vz_ = f.ax_ = f.ay_ = f.dax_ = f.day_ = 0;
    return;
  }
  if (fr == 1) {
    f.facing_ = t->facing_ == 1 ? 0 : 1;
    f.drawOrder_ = static_cast<uint8_t>(t->drawOrder_ - 1);
  }
  // Held still at arm's length through the quick blows.
  if (fr <= 32) f.vx_ = f.vy_ = f.vz_ = f.ax_ = f.ay_ = f.dax_ = f.day_ = 0;
  if (fr == 41) {
    f.vx_ = -f.FacingSign() * 70;
    f.partner_ = nullptr;
  }
}
