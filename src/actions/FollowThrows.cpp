// The throws that follow a catch or a hold without a throw skill of their
// own: the catch's throw, which sends its victim off as a missile; the
// special team's vault over a held enemy, which knocks it away as one; and
// the lift and beat of a downed enemy. Each side is its own move, held to
// the other by the partner links.

#include "actions/Moves.h"
#include "actions/PairMoves.h"
#include "actions/SpecialMoves.h"
#include "data/SystemResources.h"
#include "fighter/FighterServices.h"
#include "fighter/ThrowTables.h"
#include "platform/IntOps.h"

namespace {

using E = FrameEvent;

constexpr int32_t FALL_GRAVITY = 30;

// ---- the catch's throw: a turn, a heave and the body sent flying ---------------------------
constexpr PoseWindow CATCH_THROW_POSES[] = {{1, 129, COMMON}, {4, 130, COMMON}, {8, 133, COMMON}, {12, 134, COMMON}};
constexpr E CATCH_THROW_EVENTS[] = {{1, Do::TurnAround}};
constexpr Variant CATCH_THROW_ROW{.poses = CATCH_THROW_POSES, .events = CATCH_THROW_EVENTS, .hook = SpecialMoves::CatchThrowFrame};
constexpr Variant CAUGHT_ROW{.hook = SpecialMoves::CaughtFrame};

// ---- the special team's throw: over the victim's head and down on it -----------------------
// The thrower's own set for the special team, the common set for the others.
constexpr PoseWindow TEAM_VAULT_POSES[] = {{1, 74}, {6, 75}, {12, 76}, {18, 77}, {24, 79}, {29, 31}, {34, 28}};
constexpr PoseWindow VAULT_POSES[] = {{1, 181, COMMON}, {9, 182, COMMON}, {17, 183, COMMON}, {25, 184, COMMON},
                                      {33, 122, COMMON}, {37, 23, COMMON}, {41, 20, COMMON}};
constexpr E VAULT_START[] = {{1, Do::Lift}, {1, Do::Still}, {1, Do::SetGravity, 0}, {1, Do::Sound, SND_TSUKAMI}};
constexpr Variant TEAM_VAULT{.poses = TEAM_VAULT_POSES, .hook = SpecialMoves::VaultThrowFrame};
constexpr Variant VAULT{.poses = VAULT_POSES, .hook = SpecialMoves::VaultThrowFrame};

// The vault's timing: the frames the thrower reaches the victim's place
// plus an offset (1/100 pixel, x against its facing), the follow frame F
// that sends it down, the glide after it and the release.
struct VaultPlace {
  int16_t from, to;
  int16_t dx, dz;
};
struct VaultTiming {
  VaultPlace places[3];
  int16_t follow;            // F: down at the victim
  int16_t glideFrom, glideTo;  // drifting forward at 50
  int16_t release;           // the link cut, the knock
  int16_t landFrom;          // on the ground it lands; in the air it falls
  uint16_t airPose;
  PoseSet airSet;
};
constexpr VaultTiming TEAM_TIMING{{{1, 5, 1200, -2400}, {6, 11, 0, -3000}, {12, 17, -1200, -2400}}, 18, 24, 28, 28, 35, 4, OWN};
constexpr VaultTiming TIMING{{{1, 8, 1200, -2400}, {9, 16, 0, -3000}, {17, 24, -1200, -2400}}, 25, 33, 36, 36, 42, 25, COMMON};

bool ThrowsAsTeam(int32_t kind) { return kind == KIND_SPECIAL_TEAM_A || kind == KIND_SPECIAL_TEAM_B; }

// The victim held still in the air while the thrower vaults, then sent up.
constexpr PoseWindow TEAM_VAULTED_POSES[] = {{1, 15, COMMON}, {6, 13, COMMON}, {18, 19, COMMON}};
constexpr PoseWindow VAULTED_POSES[] = {{1, 15, COMMON}, {9, 13, COMMON}, {25, 19, COMMON}};
constexpr E VAULTED_START[] = {{1, Do::Lift}, {1, Do::Still}, {1, Do::SetGravity, 0}, {1, Do::ClearHits}, {1, Do::Lock, 0}};
constexpr Variant TEAM_VAULTED{.poses = TEAM_VAULTED_POSES, .end = {24, EndBy::Fixed, ACT_TEAM_THROWN_B}, .hook = SpecialMoves::VaultedFrame};
constexpr Variant OTHER_VAULTED{.poses = VAULTED_POSES, .end = {33, EndBy::Fixed, ACT_TEAM_THROWN_B}, .hook = SpecialMoves::VaultedFrame};
constexpr int16_t TEAM_VAULTED_UP = 18, VAULTED_UP = 25;

// The victim's variant goes by its thrower's kind, kept on its frame 1.
const Variant& ChooseVaulted(Fighter& f) { return ThrowsAsTeam(f.GetActionParam2()) ? TEAM_VAULTED : OTHER_VAULTED; }

constexpr PoseWindow VAULTED_OFF_POSES[] = {{1, 49, COMMON}};
constexpr Variant VAULTED_OFF_ROW{.poses = VAULTED_OFF_POSES, .hook = SpecialMoves::VaultedOffFrame};

// ---- the lift and beat: a downed enemy lifted and struck four times ------------------------
constexpr PoseWindow LIFT_BEAT_POSES[] = {{1, 6, COMMON}, Cycle(5, 212, 3, 2, 5, COMMON)};
constexpr E LIFT_BEAT_EVENTS[] = {{1, Do::ThrowDamage, 0}};
constexpr int16_t LIFT_BLOWS[] = {8, 14, 20, 26};  // (frame - 5) mod 6 = 3
constexpr int16_t LIFT_END = 28;
constexpr Variant LIFT_BEAT_ROW{.poses = LIFT_BEAT_POSES, .events = LIFT_BEAT_EVENTS, .hook = SpecialMoves::LiftBeatFrame};
constexpr Variant LIFTED_ROW{.hook = SpecialMoves::LiftedFrame};

}  // namespace

const Move CATCH_THROW{.attack = NO_ATTACK, .variants = Every(CATCH_THROW_ROW)};
const Move CAUGHT{.attack = NO_ATTACK, .variants = Every(CAUGHT_ROW), .setUp = SpecialMoves::CaughtStart};
const Move VAULT_THROW{.attack = NO_ATTACK,
                       .variants = {.team = &TEAM_VAULT, .styles = {&VAULT, &VAULT, &VAULT, &VAULT, &VAULT}},
                       .events = VAULT_START};
const Move VAULTED{.attack = NO_ATTACK,
                   .variants = Every(OTHER_VAULTED),
                   .events = VAULTED_START,
                   .setUp = SpecialMoves::VaultedStart,
                   .choose = ChooseVaulted};
const Move VAULTED_OFF{.attack = NO_ATTACK, .variants = Every(VAULTED_OFF_ROW)};
const Move LIFT_BEAT{.attack = NO_ATTACK, .variants = Every(LIFT_BEAT_ROW)};
const Move LIFTED{.attack = NO_ATTACK, .variants = Every(LIFTED_ROW)};

// ---- the catch's throw ---------------------------------------------------------------------

void SpecialMoves::CatchThrowFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  // The heave lets the body go.
  if (fr >= 4 && fr <= 7) f.partner_ = nullptr;
  if (fr >= 25 && !f.airborne_) f.nextAction_ = ACT_IDLE_A;
}

// The body goes off the way the contact pushed it, as a missile that hits
// everyone but its thrower, teammates too.
void SpecialMoves::CaughtStart(Fighter& f) {
  f.vx_ = f.vy_ = f.ax_ = f.ay_ = f.vz_ = f.dax_ = f.day_ = f.gravity_ = 0;
  MakeMissile(f);
  f.airborne_ = 1;
  f.actionParam_ = f.actionParam_ != 0 ? -1 : 1;
  f.vx_ = f.actionParam_ * 400;
  f.actionParam_ = 0;
  f.vz_ = -550;
  f.gravity_ = FALL_GRAVITY;
  f.hitSound_ = 255;
  f.attackPhase_ = 0;
  f.hitAll_ = 0;
  f.stun_ = 0;
  f.damageMode_ = 1;
  f.guardable_ = 0;
  f.SetAttackPower(f.pendingThrowDamage_);
  f.invulnerable_ = 1;
  f.ClearHitLists();
  MarkHit(f, f.actionParam2_);
  f.thrower_ = f.partner_;
}

void SpecialMoves::CaughtFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  if (fr >= 2 && fr <= 7 && !Linked(f, ACT_SKILL40_THROW)) {
    f.invulnerable_ = 0;
    f.counterCredit_ = 1;
    f.vx_ = f.ax_ = f.vz_ = 0;
    f.gravity_ = FALL_GRAVITY;
    f.nextAction_ = ACT_BOUNCE;
    return;
  }
  if (fr == 8) {
    f.partner_ = nullptr;
    f.vx_ = Sign(f.vx_) * 700;
    f.vz_ = -100;
    f.gravity_ = FALL_GRAVITY;
  }
  const bool forward = f.vx_ != 0 && (f.vx_ > 0) == (f.facing_ == 1);
  // Its first landing marks the parameter: from then on it tumbles.
  if (f.actionParam_ != 0) {
    f.invulnerable_ = 0;
    ShowPose(f, forward ? 28 : 17, COMMON);
  } else {
    ShowPose(f, fr <= 2 ? 13 : fr <= 5 ? (forward ? 28 : 17) : 49, COMMON);
  }
}

// ---- the special team's throw --------------------------------------------------------------

void SpecialMoves::VaultThrowFrame(Fighter& f) {
  const VaultTiming& t = ThrowsAsTeam(f.kind_) ? TEAM_TIMING : TIMING;
  const int32_t fr = f.frameCounter_;
  Fighter* v = f.partner_;
  if (fr >= 2 && fr < t.follow && !Linked(f, ACT_TEAM_THROWN_A)) {
    f.partner_ = nullptr;
    f.nextAction_ = ACT_FALL;
    return;
  }
  if (fr < t.release) f.vx_ = f.vz_ = 0;
  if (v && fr < t.follow) {
    for (const VaultPlace& p : t.places) {
      if (fr < p.from || fr > p.to) continue;
      f.vx_ = v->x_ - p.dx * f.FacingSign() - f.x_;
      f.vz_ = v->z_ + p.dz - f.z_;
    }
  }
  if (fr == t.follow) {
    f.vx_ = f.FacingSign() * 600;
    f.vz_ = 1600;
  }
  if (fr >= t.glideFrom && fr <= t.glideTo) {
    f.vx_ = f.FacingSign() * 50;
    f.vy_ = f.vz_ = 0;
  }
  if (fr == t.release) {
    f.partner_ = nullptr;
    GetFighterServices().PlaySound(SND_TSUKITOBASI);
  }
  if (fr >= t.landFrom) {
    if (!f.airborne_) {
      f.nextAction_ = ACT_LAND_B;
    } else {
      f.gravity_ = FALL_GRAVITY;
      ShowPose(f, t.airPose, t.airSet);
    }
  }
}

void SpecialMoves::VaultedStart(Fighter& f) { f.actionParam2_ = f.partner_ ? f.partner_->kind_ : 0; }

void SpecialMoves::VaultedFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  if (fr >= 3 && !Linked(f, ACT_TEAM_THROW)) {
    f.partner_ = nullptr;
    f.nextAction_ = ACT_BOUNCE;
    return;
  }
  if (fr == 2 && f.partner_) {
    f.SetPendingDamage(f.partner_->ReckonThrowDamage(*ThrowDamageOf(ACT_TEAM_THROWN_A)));
    f.SetAttackPower(f.pendingThrowDamage_);
    MarkThrowerHit(f, f.partner_);
  }
  // Held still in the air, and sent up on its frame.
  f.vz_ = 0;
  if (fr == (ThrowsAsTeam(f.actionParam2_) ? TEAM_VAULTED_UP : VAULTED_UP)) {
    f.facing_ = f.facing_ == 1 ? 0 : 1;
    f.vz_ = -3200;
    f.airborne_ = 1;
  }
}

void SpecialMoves::VaultedOffFrame(Fighter& f) {
  if (f.frameCounter_ != 1) return;
  f.airborne_ = 1;
  f.thrower_ = f.partner_;
  f.vx_ = f.partner_ ? f.partner_->FacingSign() * 450 : 0;
  f.partner_ = nullptr;
  f.vy_ = f.ax_ = f.ay_ = f.dax_ = f.day_ = 0;
  f.vz_ = -400;
  f.gravity_ = FALL_GRAVITY;
  f.actionParam_ = 0;
  MakeMissile(f);
}

// A body sent off strikes whoever it meets, teammates too, and no longer
// counts as fresh for the counter rules.
void SpecialMoves::MakeMissile(Fighter& f) {
  f.reactionKind_ = 2;
  f.depthReach_ = 10;
  f.friendlyFireMode_ = 1;
  if (f.counterCredit_ > 0) --f.counterCredit_;
}

// ---- the lift and beat ---------------------------------------------------------------------

void SpecialMoves::LiftBeatFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  if (!f.partner_ || (fr >= 2 && !Linked(f, ACT_SKILL48_BEATEN)) || fr == LIFT_END) {
    f.nextAction_ = ACT_STAND;
    f.partner_ = nullptr;
    return;
  }
  for (const int16_t blow : LIFT_BLOWS) {
    if (blow != fr) continue;
    GetFighterServices().PlaySound(SND_HIT02);
    GetFighterServices().TakeDamage(*f.partner_, f.pendingThrowDamage_, &f, 1);
  }
}

void SpecialMoves::LiftedFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  Fighter* t = f.partner_;
  if (!t || (fr >= 2 && !Linked(f, ACT_SKILL48_LIFT)) || fr == LIFT_END) {
    f.partner_ = nullptr;
    if (fr > 27) f.downTime_ = static_cast<uint8_t>(f.downTime_ / 2);
    f.nextAction_ = f.actionParam_ ? ACT_LYING_FACE_DOWN : ACT_LYING_FACE_UP;
    return;
  }
  f.drawOrder_ = static_cast<uint8_t>(fr % 2 == 0 ? t->drawOrder_ + 1 : t->drawOrder_ - 1);
  if (fr >= 5) {
    const int32_t c = ((fr - 5) / 3) % 2;
    ShowPose(f, static_cast<uint16_t>(f.actionParam_ ? 27 + c : 18 - c), COMMON);
  }
  // Held 16 pixels in front of the lifter and 4 above it.
  f.vx_ = t->x_ + t->FacingSign() * 1600 - f.x_;
  f.vy_ = t->y_ - f.y_;
  if (fr >= 5) {
    f.vz_ = t->z_ - 400 - f.z_;
    f.airborne_ = 1;
  }
}
