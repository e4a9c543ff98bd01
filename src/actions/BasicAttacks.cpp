// The punches and kicks every fighter has without a skill: standing and
// jumping, running, running-jump, the slide down a slope, the attacks on a
// fighter that is down and the rush on a dizzy one.
#include <iterator>

#include "actions/BasicAttackTables.h"
#include "actions/SpecialMoves.h"
#include "battle/Weapon.h"
#include "data/SystemResources.h"
#include "fighter/FighterServices.h"

namespace {

constexpr int32_t HOP_SPEED = -420;
constexpr int32_t HOP_GRAVITY = 30;
constexpr int32_t STYLE3_KICK_RISE = -400;
constexpr int32_t STYLE3_KICK_GRAVITY = 30;
constexpr int32_t STYLE3_BOUNCE_FRAMES = 7;
constexpr int32_t RUNNING_END = 31;
constexpr int32_t SLIDE_END = 31;
constexpr int32_t RUSH_WEAPON_HARMLESS_FROM = 20;
constexpr uint16_t HOP_RISING_POSE = 25;
constexpr uint16_t HOP_PUNCH_POSE = 54;
constexpr uint16_t HOP_STOMP_POSE = 55;
constexpr uint16_t SLIDE_POSE = 54;

bool IsSpecialTeam(const Fighter& f) {
  return f.GetKind() == KIND_SPECIAL_TEAM_A || f.GetKind() == KIND_SPECIAL_TEAM_B;
}

size_t StyleIndex(const Fighter& f) {
  const uint8_t s = f.GetStyle();
  return s < BASIC_STYLE_COUNT ? s : BASIC_STYLE_COUNT - 1;
}

// The stat times 1.5 or 1.2 in floating point, the product truncated.
int32_t Scaled(int32_t stat, double factor) { return static_cast<int32_t>(stat * factor); }

}  // namespace

const StrikeRow& PunchRowFor(const Fighter& f) {
  if (f.GetKind() == KIND_SPECIAL_CHARACTER) return PUNCH_KIND1;
  if (IsSpecialTeam(f)) return PUNCH_TEAM;
  return PUNCH_STYLES[StyleIndex(f)];
}

const StrikeRow& KickRowFor(const Fighter& f) {
  if (IsSpecialTeam(f)) return KICK_TEAM;
  return KICK_STYLES[StyleIndex(f)];
}

const RushRow& RushRowFor(const Fighter& f) {
  if (f.GetKind() == KIND_SPECIAL_CHARACTER) return RUSH_KIND1;
  if (IsSpecialTeam(f)) return f.GetActionParam() == 1 ? RUSH_TEAM_KICK : RUSH_TEAM_PUNCH;
  if (f.HoldsWeapon()) return RUSH_WEAPON;
  return RUSH_STYLES[StyleIndex(f)];
}

namespace {

// The standing and jumping strikes share their course; only the row and
// the power differ.
void RunStrike(Fighter& f, const StrikeRow& row) {
  SpecialMoves::ShowPose(f, row.poses, row.poseCount);
  SpecialMoves::SoundAt(f, row.soundFrame, row.sound);
  SpecialMoves::ChainFrom(f, row.chainFrame);
  SpecialMoves::PhaseOverFrom(f, row.phaseOverFrame);
  if (row.alwaysStand)
    SpecialMoves::EndAt(f, row.endFrame, row.standId);
  else
    SpecialMoves::StandOrFallAt(f, row.endFrame, row.standId);
}

}  // namespace

void SpecialMoves::TickPunch(Fighter& f) {
  if (f.frameCounter_ == 1) {
    const int32_t punch = f.GetPunchPower(1);
    const int32_t power = f.airborne_ ? punch + punch * f.GetJumpPower(1) / 200 : punch;
    StartAttack(f, power, 0);
    TurnByStick(f);
  }
  JumpWindow(f);
  GrabWindow(f);
  RunStrike(f, PunchRowFor(f));
}

void SpecialMoves::TickKick(Fighter& f) {
  if (f.frameCounter_ == 1) {
    const int32_t kick = f.GetKickPower(1);
    const int32_t power = f.airborne_ ? kick + kick * f.GetJumpPower(1) / 200 : kick;
    StartAttack(f, power, 0);
    TurnByStick(f);
  }
  JumpWindow(f);
  f.reactionKind_ = 0;
  RunStrike(f, KickRowFor(f));
}

void SpecialMoves::TickRunningAttack(Fighter& f) {
  const bool kick = f.action_ == ACT_RUNNING_KICK;
  const int32_t fr = f.frameCounter_;
  const bool team = IsSpecialTeam(f);
  if (fr == 1) {
    const int32_t stat = kick ? f.GetKickPower(1) : f.GetPunchPower(1);
    int32_t power = stat + stat * f.GetSpeed(1) / 200;
    if (!kick && f.style_ == 1) power /= 2;
    StartAttack(f, power, team ? 0 : 3);
    if (team) {
      f.dax_ *= 2;
      f.day_ *= 2;
    }
  }
  if (team) {
    const StrikeRow& row = kick ? KICK_TEAM : PUNCH_TEAM;
    ShowPose(f, row.poses, row.poseCount);
    SoundAt(f, 4, SND_KARABURI);
    ChainFrom(f, 12);
    PhaseOverFrom(f, 14);
    EndAt(f, 18, ACT_IDLE_A);
    return;
  }
  if (!kick && f.GetKind() == KIND_SPECIAL_CHARACTER) {
    ShowPose(f, RUNNING_PUNCH_KIND1, std::size(RUNNING_PUNCH_KIND1));
    SoundAt(f, 1, SND_SLIDING);
    PhaseOverFrom(f, 30);
    EndAt(f, 46, ACT_STAND);
    return;
  }
  const size_t style = StyleIndex(f);
  if (kick && style == 3) {
    // A jumping kick: it bounces off what it hits (the contact notes the
    // frame in the parameter) and ends only by landing.
    if (fr == 1) {
      GetFighterServices().PlaySound(SND_KARABURI);
      f.actionParam_ = 0;
      f.dax_ = f.day_ = 0;
      f.vz_ = STYLE3_KICK_RISE;
      f.gravity_ = STYLE3_KICK_GRAVITY;
      f.airborne_ = 1;
      f.canJump_ = 0;
      ++f.jumpsMade_;
      if (MayAirJump(f)) f.canJump_ = 1;
    }
    if (f.actionParam_ == 0)
      ShowPose(f, fr <= 4 ? 32 : 33);
    else
      ShowPose(f, fr - f.actionParam_ <= STYLE3_BOUNCE_FRAMES ? 34 : 35);
    return;
  }
  SoundAt(f, 1, SND_SLIDING);
  if (!kick && style == 3) {
    if (fr <= 25)
      ShowPose(f, static_cast<uint16_t>(10 + (fr / 5) % 4));
    else
      ShowPose(f, 6, 1);
  } else {
    const RunningRow& row = kick ? RUNNING_KICK_STYLES[style] : RUNNING_PUNCH_STYLES[style];
    ShowPose(f, row.poses, row.poseCount);
    if (row.secondHitFrame && fr == row.secondHitFrame) f.ClearHitLists();
  }
  EndAt(f, RUNNING_END, ACT_IDLE_A);
}

void SpecialMoves::TickRunningJumpAttack(Fighter& f) {
  const bool kick = f.action_ == 129;
  const int32_t stat = kick ? f.GetKickPower(1) : f.GetPunchPower(1);
  f.SetAttackPower(stat + stat * f.GetSpeed(1) * f.GetJumpPower(1) / 10000);
  f.reactionKind_ = 2;
  f.hitSound_ = 255;
  if (f.frameCounter_ == 1) {
    f.ClearHitLists();
    f.attackPhase_ = 1;
    if (MayAirJump(f)) f.canJump_ = 1;
    GetFighterServices().PlaySound(SND_KARABURI);
  }
  if (f.frameCounter_ == 5) f.canJump_ = 0;
  const size_t v = IsSpecialTeam(f) ? BASIC_STYLE_COUNT : StyleIndex(f);
  const RunningRow& row = kick ? RUNNING_JUMP_KICKS[v] : RUNNING_JUMP_PUNCHES[v];
  ShowPose(f, row.poses, row.poseCount);
}

void SpecialMoves::TickSlopeSlide(Fighter& f) {
  f.SetAttackPower(Scaled(f.GetPunchPower(1), 1.5));
  f.reactionKind_ = 1;
  f.hitSound_ = 255;
  ShowPose(f, SLIDE_POSE, 1);
  if (f.frameCounter_ == 1) {
    f.ClearHitLists();
    f.attackPhase_ = 1;
    GetFighterServices().PlaySound(SND_SLIDING);
  }
  EndAt(f, SLIDE_END, ACT_IDLE_A);
}

void SpecialMoves::TickDownedAttack(Fighter& f) {
  const bool punch = f.action_ == ACT_DOWN_PUNCH;
  if (f.frameCounter_ == 1) {
    const int32_t stat = punch ? f.GetPunchPower(1) : f.GetKickPower(1);
    StartAttack(f, Scaled(stat, 1.2) + stat * f.GetJumpPower(1) / 200, 0);
    f.vx_ = f.vy_ = f.ax_ = f.dax_ = f.ay_ = 0;
    f.vz_ = HOP_SPEED;
    f.gravity_ = HOP_GRAVITY;
    // The hop leaves the ground so that its landing ends it (the kick from
    // the mount starts on the ground).
    f.airborne_ = 1;
    GetFighterServices().PlaySound(SND_JUMP);
  }
  ShowPose(f, f.vz_ < 0 ? HOP_RISING_POSE : punch ? HOP_PUNCH_POSE : HOP_STOMP_POSE, 1);
}

void SpecialMoves::TickRush(Fighter& f) {
  const RushRow& row = RushRowFor(f);
  const int32_t fr = f.frameCounter_;
  f.reactionKind_ = 1;
  f.hitSound_ = 255;
  if (fr == 1) {
    f.ClearHitLists();
    f.attackPhase_ = 1;
  }
  switch (row.power) {
    case RushPower::Stale: break;
    case RushPower::Punch: f.SetAttackPower(Scaled(f.GetPunchPower(1), 1.5)); break;
    case RushPower::Kick: f.SetAttackPower(Scaled(f.GetKickPower(1), 1.5)); break;
    case RushPower::Weapon:
      if (fr == 1) {
        const Weapon* w = f.GetHeldWeapon();
        const int32_t base = w ? w->GetBasePower() : 0;
        f.SetAttackPower((base * Scaled(f.GetPunchPower(1), 1.5) / 100 + 50) / 2);
      }
      if (fr >= RUSH_WEAPON_HARMLESS_FROM) f.attackLive_ = 0;
      break;
  }
  ShowPose(f, row.poses, row.poseCount);
  PhaseOverFrom(f, row.phaseOverFrame);
  SoundAt(f, row.soundFrame, row.sound);
  EndAt(f, row.endFrame, row.endId);
}
