// The throws of skills 55 to 59, each a pair of moves: the swing and fling,
// the giant swing whose victim's body strikes whoever it meets, the launch
// with its cheer, the rolling charge that flings its victim into a wall, and
// the ride that pummels the victim from on top of it.

#include "actions/Moves.h"
#include "actions/PairMoves.h"
#include "actions/SpecialMoves.h"
#include "data/SystemResources.h"
#include "fighter/FighterServices.h"
#include "game/Effect.h"
#include "game/Game.h"
#include "fighter/ThrowTables.h"
#include "platform/IntOps.h"

namespace {

using E = FrameEvent;

constexpr int32_t FALL_GRAVITY = 30;

// ---- the swing and fling -------------------------------------------------------------------
constexpr PoseWindow SWING_POSES[] = {{1, 249, COMMON}, {6, 250, COMMON}, {12, 251, COMMON}, {14, 252, COMMON}, {16, 6, COMMON}};
constexpr E SWING_EVENTS[] = {{1, Do::ClearHits}, {1, Do::Still},      {1, Do::SetParam, 0},
                              {1, Do::ThrowDamage, 0}, {12, Do::Sound, SND_KARABURI}, {16, Do::TurnAround}};
constexpr Variant SWING_ROW{.poses = SWING_POSES, .events = SWING_EVENTS, .end = {20, EndBy::Fixed, ACT_LAND}, .hook = SpecialMoves::SwingThrowFrame};

// Where the thrower holds the victim, frame by frame: 1/100 pixel from it
// (x against its facing: negative in front), whether the victim faces it,
// and the victim's common pose.
struct HeldPlace {
  int16_t from, to;
  int16_t dx, dz;
  bool facesThrower;
  uint16_t pose;
};
constexpr HeldPlace SWING_PLACES[] = {
    {1, 5, -1300, -800, true, 15},
    {6, 11, -1400, -900, true, 15},
    {12, 15, 1100, -1200, false, 17},
};
constexpr int16_t SWING_LET_GO = 16;

constexpr E SWUNG_EVENTS[] = {{1, Do::Lock, 0}};
constexpr Variant SWUNG_ROW{.events = SWUNG_EVENTS, .hook = SpecialMoves::SwungFrame};

// ---- the giant swing -----------------------------------------------------------------------
constexpr PoseWindow GIANT_SWING_POSES[] = {Cycle(1, 253, 5, 4, 0, COMMON), {61, 6, COMMON}, {65, 25, COMMON}};
constexpr int16_t GIANT_SWING_LET_GO = 61;
constexpr E GIANT_SWING_EVENTS[] = {
    {1, Do::Sound, SND_SPECIAL01}, {1, Do::ThrowDamage, 0},
    {GIANT_SWING_LET_GO, Do::Sound, SND_HIT02}, {GIANT_SWING_LET_GO, Do::SetVx, 0}, {GIANT_SWING_LET_GO, Do::SetDragX, 0},
    {GIANT_SWING_LET_GO, Do::SetVz, -400},       {GIANT_SWING_LET_GO, Do::SetGravity, FALL_GRAVITY}, {GIANT_SWING_LET_GO, Do::Lift},
};
constexpr Variant GIANT_SWING_ROW{.poses = GIANT_SWING_POSES, .events = GIANT_SWING_EVENTS, .hook = SpecialMoves::GiantSwingFrame};

constexpr E GIANT_SWUNG_EVENTS[] = {{1, Do::Lift}, {1, Do::ClearHits}, {1, Do::Lock, 0}};
constexpr Variant GIANT_SWUNG_ROW{.events = GIANT_SWUNG_EVENTS, .hook = SpecialMoves::GiantSwungFrame};

// ---- the launch ----------------------------------------------------------------------------
constexpr PoseWindow LAUNCH_POSES[] = {{1, 31, COMMON},   {6, 121, COMMON},  {30, 4, COMMON},   {48, 208, COMMON},
                                       {52, 209, COMMON}, {56, 210, COMMON}, {60, 211, COMMON}};
constexpr E LAUNCH_EVENTS[] = {{1, Do::Harmless}, {1, Do::ThrowDamage, 0}, {6, Do::Sound, SND_TSUKITOBASI}};
constexpr int16_t LAUNCH_LET_GO = 58;
constexpr Variant LAUNCH_ROW{.poses = LAUNCH_POSES, .events = LAUNCH_EVENTS, .end = {90, EndBy::Fixed, ACT_IDLE_A}, .hook = SpecialMoves::LaunchFrame};

constexpr E LAUNCHED_EVENTS[] = {
    {1, Do::SetParam, 0}, {1, Do::Still}, {1, Do::SetGravity, 0}, {1, Do::Lock, LOCK_XY, 0, 0},
    {6, Do::Lift},        {6, Do::SetVz, -800}, {6, Do::SetGravity, FALL_GRAVITY},
};
constexpr Variant LAUNCHED_ROW{.events = LAUNCHED_EVENTS, .hook = SpecialMoves::LaunchedFrame};
constexpr int16_t LAUNCHED_HIT = 57, LAUNCHED_OFF = 59;
constexpr int32_t LAUNCH_LOST = 5;  // the parameter of a victim let go before the hit: it flies on alone
constexpr int32_t CHEER_EFFECT = 18;

// ---- the rolling charge --------------------------------------------------------------------
// Running with the victim ahead, two poses by turns, then the uppercut.
constexpr PoseWindow ROLLING_CHARGE_POSES[] = {
    {1, 30, COMMON},  {6, 43, COMMON},  {11, 30, COMMON}, {16, 43, COMMON},  {21, 30, COMMON},  {26, 43, COMMON},  {31, 30, COMMON},
    {36, 43, COMMON}, {41, 30, COMMON}, {46, 43, COMMON}, {50, 209, COMMON}, {54, 210, COMMON}, {58, 211, COMMON},
};
constexpr int16_t ROLLING_RUN_TO = 49, ROLLING_FLING = 54;
constexpr E ROLLING_CHARGE_EVENTS[] = {
    {1, Do::SetParam, 0},  {1, Do::Harmless}, {1, Do::Still}, {1, Do::Sound, SND_SLIDING}, {1, Do::ThrowDamage, 0},
    {50, Do::Sound, SND_TSUKITOBASI}, {ROLLING_FLING, Do::SetParam, 1}, {ROLLING_FLING, Do::Sound, SND_SPECIAL01},
};
constexpr Variant ROLLING_CHARGE_ROW{.poses = ROLLING_CHARGE_POSES,
                                     .events = ROLLING_CHARGE_EVENTS,
                                     .end = {88, EndBy::Fixed, ACT_IDLE_A},
                                     .hook = SpecialMoves::RollingChargeFrame};

// The parameter starts at 0 for the hold: the flag of the fling.
constexpr E ROLLED_EVENTS[] = {{1, Do::SetParam, 0}, {1, Do::Still}, {1, Do::SetGravity, 0}, {1, Do::ClearHits}, {1, Do::Lock, LOCK_XY, -16, 0}};
constexpr Variant ROLLED_ROW{.events = ROLLED_EVENTS, .hook = SpecialMoves::RolledFrame};

// ---- the ride and pummel -------------------------------------------------------------------
constexpr PoseWindow RIDE_POSES[] = {{1, 257, COMMON}, Cycle(6, 258, 10, 2, 6, COMMON), {66, 259, COMMON}, {86, 258, COMMON}, {96, 25, COMMON}};
constexpr E RIDE_EVENTS[] = {{1, Do::SetParam, 0}, {1, Do::Lift}, {1, Do::Harmless}, {1, Do::ThrowDamage, 0}};
constexpr Variant RIDE_ROW{.poses = RIDE_POSES, .events = RIDE_EVENTS, .hook = SpecialMoves::RideFrame};
constexpr int16_t RIDE_BLOWS[] = {6, 16, 26, 36, 46, 56};  // a sixth of the damage each
constexpr int16_t RIDE_LAST_BLOW = 86, RIDE_JUMP_OFF = 96;
constexpr int8_t RIDE_HEIGHT = -20;  // pixels above the victim

constexpr PoseWindow RIDDEN_POSES[] = {{1, 15, COMMON},  Cycle(6, 13, 10, 2, 6, COMMON), {66, 15, COMMON},
                                       {86, 13, COMMON}, {96, 16, COMMON},               {100, 17, COMMON}};
constexpr E RIDDEN_EVENTS[] = {{1, Do::Still}, {1, Do::Lock, 0}};
constexpr int16_t RIDDEN_END = 108;
constexpr Variant RIDDEN_ROW{.poses = RIDDEN_POSES, .events = RIDDEN_EVENTS, .end = {RIDDEN_END, EndBy::Fixed, ACT_LYING_FACE_UP}, .hook = SpecialMoves::RiddenFrame};

}  // namespace

const Move SWING_THROW{.attack = NO_ATTACK, .variants = Every(SWING_ROW)};
const Move SWUNG{.attack = NO_ATTACK, .variants = Every(SWUNG_ROW)};
const Move GIANT_SWING{.attack = NO_ATTACK, .variants = Every(GIANT_SWING_ROW), .setUp = SpecialMoves::GiantSwingStart};
const Move GIANT_SWUNG{.attack = NO_ATTACK, .variants = Every(GIANT_SWUNG_ROW)};
const Move LAUNCH_THROW{.attack = NO_ATTACK, .variants = Every(LAUNCH_ROW)};
const Move LAUNCHED{.attack = NO_ATTACK, .variants = Every(LAUNCHED_ROW)};
const Move ROLLING_CHARGE{.attack = NO_ATTACK, .variants = Every(ROLLING_CHARGE_ROW), .setUp = SpecialMoves::RollingChargeStart};
const Move ROLLED{.attack = NO_ATTACK, .variants = Every(ROLLED_ROW)};
const Move RIDE_THROW{.attack = NO_ATTACK, .variants = Every(RIDE_ROW)};
const Move RIDDEN{.attack = NO_ATTACK, .variants = Every(RIDDEN_ROW)};

void SpecialMoves::FaceByStick(Fighter& f) {
  if (f.stickXRepeat_ != 0) f.facing_ = f.stickXRepeat_ > 0 ? 1 : 0;
}

// ---- the swing and fling -------------------------------------------------------------------

void SpecialMoves::SwingThrowFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  // A victim gone is let go of too: a link left behind would tie the next pair.
  if (fr >= 2 && fr < SWING_LET_GO && !Linked(f, ACT_SKILL55_THROWN)) {
    f.nextAction_ = ACT_STAND;
    f.partner_ = nullptr;
    return;
  }
  if (fr == SWING_LET_GO) f.partner_ = nullptr;
  Fighter* v = f.partner_;
  if (!v) return;
  for (const HeldPlace& p : SWING_PLACES) {
    if (fr < p.from || fr > p.to) continue;
    const int32_t facing = p.facesThrower ? (f.facing_ == 1 ? 0 : 1) : f.facing_;
    v->StartFlightTo(f.x_ - p.dx * f.FacingSign(), f.y_, f.z_ + p.dz, facing, p.pose, static_cast<uint8_t>(f.drawOrder_ - 1));
  }
}

void SpecialMoves::SwungFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  if (fr >= 2 && fr < SWING_LET_GO && !Linked(f, ACT_SKILL55_THROW)) {
    f.ReleaseHeld();
    return;
  }
  if (fr == SWING_LET_GO && f.partner_) {
    GetFighterServices().PlaySound(SND_HIT02);
    GetFighterServices().TakeDamage(f, f.pendingThrowDamage_, f.partner_, 1);
    f.partner_ = nullptr;
    f.ax_ = -f.FacingSign() * 150;
    f.vz_ = -300;
    f.gravity_ = FALL_GRAVITY;
  }
}

// ---- the giant swing -----------------------------------------------------------------------

// The victim's body strikes with both fighters' defence and level behind it.
void SpecialMoves::GiantSwingStart(Fighter& f) {
  FaceByStick(f);
  if (Fighter* v = f.partner_)
    v->SetAttackPower(f.GetDefence(ACT_STAND, 1) + f.level_ + v->GetDefence(ACT_STAND, 1) + v->level_);
}

void SpecialMoves::GiantSwingFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  if (fr >= 3 && fr < GIANT_SWING_LET_GO && !Linked(f, ACT_SKILL56_THROWN)) {
    f.partner_ = nullptr;
    f.nextAction_ = f.airborne_ ? ACT_FALL : ACT_LAND;
    return;
  }
  if (fr == GIANT_SWING_LET_GO) {
    f.partner_ = nullptr;
    f.ax_ = -f.FacingSign() * 150;
  }
  Fighter* v = f.partner_;
  if (fr >= GIANT_SWING_LET_GO || !v) return;
  // Round and round: in front low, behind low, behind high, in front high.
  const int32_t c = (fr / 5) % 4;
  f.ax_ = f.FacingSign() * 300;
  f.capX_ = f.ax_;
  const int32_t dx = c == 0 || c == 3 ? -400 : 400;
  const int32_t dz = c < 2 ? 0 : -800;
  v->StartFlightTo(f.x_ - dx * f.FacingSign(), f.y_, f.z_ + dz, f.facing_, static_cast<uint16_t>(63 + c),
                   static_cast<uint8_t>(f.drawOrder_ - 1));
}

void SpecialMoves::GiantSwungFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  if (fr == 1) {
    MarkThrowerHit(f, f.partner_);
    f.attackPhase_ = 1;
    f.reactionKind_ = 2;
    f.friendlyFireMode_ = 1;
  }
  if (fr >= 3 && fr < GIANT_SWING_LET_GO && !Linked(f, ACT_DOUBLE_SCREW)) {
    f.ReleaseHeld();
    return;
  }
  if (fr == GIANT_SWING_LET_GO) {
    f.attackPhase_ = 0;
    GetFighterServices().TakeDamage(f, f.pendingThrowDamage_, f.partner_, 1);
    f.partner_ = nullptr;
    f.vx_ = f.dax_ = 0;
    f.ax_ = f.FacingSign() * 150;
    f.vz_ = -400;
    f.gravity_ = FALL_GRAVITY;
    f.airborne_ = 1;
    ShowPose(f, 17, COMMON);
  }
}

// ---- the launch ----------------------------------------------------------------------------

void SpecialMoves::LaunchFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  const bool lost = fr >= 3 && fr < LAUNCH_LET_GO && !Linked(f, ACT_SKILL57_THROWN);
  if (lost) f.nextAction_ = ACT_IDLE_A;
  if (lost || fr == LAUNCH_LET_GO) f.partner_ = nullptr;
}

void SpecialMoves::LaunchedFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  if (fr >= 3 && fr <= LAUNCHED_HIT && f.actionParam_ == 0 && !Linked(f, ACT_SKILL57_THROW)) {
    f.actionParam_ = LAUNCH_LOST;
    Unlink(f);
    f.vx_ = f.vy_ = 0;
  }
  const bool held = f.actionParam_ == 0;
  if (fr == LAUNCHED_HIT && held) {
    GetFighterServices().PlaySound(SND_HIT02);
    GetFighterServices().TakeDamage(f, f.pendingThrowDamage_, f.partner_, 1);
    f.facing_ = f.partner_->facing_ == 1 ? 0 : 1;
    f.thrower_ = f.partner_;
    Unlink(f);
    f.vz_ = f.gravity_ = 0;
  }
  if (fr == LAUNCHED_OFF && held) {
    GetFighterServices().PlaySound(SND_CHEER);
    f.ax_ = -f.FacingSign() * 300;
    f.vz_ = -800;
    f.gravity_ = FALL_GRAVITY;
  }
  if (fr >= 60 && fr % 10 == 0 && held) {
    ScreenPoint at;
    f.GetScreenPos(&at);
    EffectDesc effect;
    effect.x = at.x + g_Game.stage.GetScrollX();
    effect.y = at.y;
    effect.kind = CHEER_EFFECT;
    effect.flip = f.facing_;
    g_Game.SpawnEffect(&effect);
  }
  uint16_t pose;
  if (fr <= 5 && f.actionParam_ != LAUNCH_LOST)
    pose = 16;
  else if (fr < LAUNCHED_HIT || f.actionParam_ == LAUNCH_LOST)
    pose = static_cast<uint16_t>(20 + ((fr - 6) / 5) % 4);
  else
    pose = fr <= 79 ? 16 : fr <= 89 ? 17 : 19;
  ShowPose(f, pose, COMMON);
}

// ---- the rolling charge --------------------------------------------------------------------

// The flung victim strikes with the thrower's throw and its own defence and level.
void SpecialMoves::RollingChargeStart(Fighter& f) {
  FaceByStick(f);
  if (Fighter* v = f.partner_) v->SetAttackPower(f.GetThrowPower(1) + v->GetDefence(ACT_STAND, 1) + v->level_);
}

void SpecialMoves::RollingChargeFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  if (fr >= 2 && f.actionParam_ == 0 && !Linked(f, ACT_SKILL58_THROWN)) {
    f.nextAction_ = ACT_IDLE_A;
    f.partner_ = nullptr;
    return;
  }
  if (fr <= ROLLING_RUN_TO) {
    f.ax_ = f.FacingSign() * 200;
    f.capX_ = f.ax_;
  }
  if (fr == ROLLING_FLING) f.partner_ = nullptr;
}

void SpecialMoves::RolledFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  Fighter* t = f.partner_;
  if (fr == 1) {
    if (t) {
      MarkThrowerHit(f, t);
      f.facing_ = t->facing_;
      f.drawOrder_ = static_cast<uint8_t>(t->drawOrder_ - 1);
    }
    f.attackPhase_ = 1;
    f.reactionKind_ = 2;
    f.friendlyFireMode_ = 1;
  }
  if (fr >= 2 && f.actionParam_ == 0) {
    if (!Linked(f, ACT_SKILL58_THROW)) {
      f.ReleaseHeld();
      f.partnerLock_ = PartnerLock{};
      return;
    }
    if (t->actionParam_ == 1) {
      f.thrower_ = t;
      Unlink(f);
      f.actionParam_ = 1;
    }
  }
  if (f.actionParam_ == 0) {
    ShowPose(f, static_cast<uint16_t>(234 + ((fr - 1) / 5) % 4), COMMON);
  } else {
    f.ax_ = f.FacingSign() * 400;
    f.capX_ = f.ax_;
    ShowPose(f, static_cast<uint16_t>(234 + ((fr - 1) / 3) % 4), COMMON);
  }
}

// ---- the ride and pummel -------------------------------------------------------------------

void SpecialMoves::RideFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  // Thrown off: a hop back and down.
  const auto hopOff = [&f] {
    f.vx_ = f.vy_ = f.vz_ = f.ax_ = f.ay_ = f.dax_ = f.day_ = 0;
    f.ax_ = -f.FacingSign() * 200;
    f.vz_ = -300;
    f.gravity_ = FALL_GRAVITY;
  };
  if (fr >= 2 && fr < RIDE_LAST_BLOW && !Linked(f, ACT_SKILL59_THROWN)) {
    Unlink(f);
    hopOff();
    f.nextAction_ = ACT_FALL;
    return;
  }
  Fighter* v = f.partner_;
  if (fr < RIDE_LAST_BLOW && v) f.SetPartnerLock(1, 0, 1, 0, 1, RIDE_HEIGHT);
  if (fr == 6 && v) f.facing_ = v->facing_;
  FighterServices& s = GetFighterServices();
  if (v) {
    for (const int16_t blow : RIDE_BLOWS) {
      if (blow != fr) continue;
      s.PlaySound(SND_HIT08);
      const int32_t sixth = f.pendingThrowDamage_ / 6;
      s.TakeDamage(*v, sixth < 1 ? 1 : sixth, &f, 1);
    }
    if (fr == RIDE_LAST_BLOW) {
      s.PlaySound(SND_HIT02);
      s.TakeDamage(*v, f.pendingThrowDamage_, &f, 1);
      Unlink(f);
    }
  }
  if (fr == RIDE_JUMP_OFF) hopOff();
}

void SpecialMoves::RiddenFrame(Fighter& f) {
  const int32_t fr = f.frameCounter_;
  if (fr == 1 && f.partner_) f.drawOrder_ = static_cast<uint8_t>(f.partner_->drawOrder_ - 1);
  if (fr >= 2 && fr < RIDE_LAST_BLOW && !Linked(f, ACT_SKILL59_THROW)) {
    f.ReleaseHeld();
    return;
  }
  if (fr == RIDDEN_END) f.partner_ = nullptr;
}
