// The step of the special range: the id's entry in the action table says
// what runs, and one runner steps every move written in the move format.

#include "actions/ActionTable.h"
#include "actions/SpecialMoves.h"
#include "battle/WeaponServices.h"
#include "data/SystemResources.h"
#include "fighter/FighterServices.h"
#include "fighter/FighterWorld.h"
#include "fighter/ThrowTables.h"
#include "game/Effect.h"
#include "game/Game.h"
#include "platform/IntOps.h"

namespace {

bool IsSpecialTeam(const Fighter& f) {
  return f.GetKind() == KIND_SPECIAL_TEAM_A || f.GetKind() == KIND_SPECIAL_TEAM_B;
}

int32_t Boosted(Fighter& f, int32_t stat, Boost boost) {
  switch (boost) {
    case Boost::None: return 0;
    case Boost::Jump: return stat * f.GetJumpPower(1) / 200;
    case Boost::JumpInAir: return f.IsAirborne() ? stat * f.GetJumpPower(1) / 200 : 0;
    case Boost::Speed: return stat * f.GetSpeed(1) / 200;
    case Boost::SpeedAndJump: return stat * f.GetSpeed(1) * f.GetJumpPower(1) / 10000;
  }
  return 0;
}

}  // namespace

const Variant& ChooseVariant(const Move& move, Fighter& f) {
  return move.choose ? move.choose(f) : SpecialMoves::Choose(move, f);
}

void RunMove(const Move& move, Fighter& f) { SpecialMoves::Run(move, f); }

const Variant& SpecialMoves::Choose(const Move& move, const Fighter& f) {
  const Variants& v = move.variants;
  if (v.kind1 && f.kind_ == KIND_SPECIAL_CHARACTER) return *v.kind1;
  if (v.team && IsSpecialTeam(f)) return v.teamParam1 && f.actionParam_ == 1 ? *v.teamParam1 : *v.team;
  if (v.weapon && f.HoldsWeapon()) return *v.weapon;
  return *v.styles[f.style_ < STYLE_COUNT ? f.style_ : STYLE_COUNT - 1];
}

void SpecialMoves::Run(const Move& move, Fighter& f) {
  const int32_t fr = f.frameCounter_;
  if ((move.needsWeapon || (move.needsWeaponToStart && fr == 1)) && !f.HoldsWeapon()) {
    f.nextAction_ = f.airborne_ ? ACT_FALL : ACT_STAND;
    return;
  }
  if (fr == 1 && move.setUp) move.setUp(f);
  const Variant& v = ChooseVariant(move, f);
  const AttackRule& attack = v.attack ? *v.attack : move.attack;
  if (fr == 1 && attack.starts) StartAttack(f, attack);
  if (fr == 1 || attack.when == When::EveryFrame) SetPower(f, attack);
  // The pose first: a weapon let go on this frame leaves from the hand it shows.
  if (!v.poses.empty()) ShowPose(f, v.poses);
  for (const FrameEvent& e : move.events)
    if (e.frame == fr) Apply(f, move, e);
  for (const FrameEvent& e : v.events)
    if (e.frame == fr) Apply(f, move, e);
  if (v.hook) v.hook(f);
  End(f, v.end);
}

void SpecialMoves::StartAttack(Fighter& f, const AttackRule& rule) {
  f.ClearHitLists();
  if (rule.reaction >= 0) f.reactionKind_ = static_cast<uint8_t>(rule.reaction);
  if (rule.threatens) f.attackPhase_ = 1;
  f.hitSound_ = 255;
}

void SpecialMoves::SetPower(Fighter& f, const AttackRule& rule) {
  if (rule.formula) {
    const int32_t power = rule.formula(f);
    if (power >= 0) f.SetAttackPower(power);
    return;
  }
  if (rule.stat == Stat::None) return;
  const int32_t stat = rule.stat == Stat::Punch ? f.GetPunchPower(1) : f.GetKickPower(1);
  // The factor in floating point, the product truncated.
  const int32_t scaled = static_cast<int32_t>(stat * rule.factor);
  f.SetAttackPower(scaled + Boosted(f, stat, rule.boost));
}

bool SpecialMoves::MayAirJump(Fighter& f) { return f.jumpsMade_ < 2 && f.HasSkill(SKILL_AIR_JUMP); }

void SpecialMoves::Apply(Fighter& f, const Move& move, const FrameEvent& e) {
  switch (e.what) {
    case Do::Sound: GetFighterServices().PlaySound(e.value); break;
    case Do::ClearHits: f.ClearHitLists(); break;
    case Do::TurnByStick:
      if (!f.airborne_) {
        const int sx = Sign(f.stickXRepeat_);
        if (sx < 0 && f.facing_ == 1) f.facing_ = 0;
        if (sx > 0 && f.facing_ == 0) f.facing_ = 1;
      }
      break;
    case Do::OpenJump:
      if (!f.airborne_ || MayAirJump(f)) f.canJump_ = 1;
      break;
    case Do::ShutJump: f.canJump_ = 0; break;
    case Do::OpenGrab:
      if (!f.airborne_) f.canGrab_ = 1;
      break;
    case Do::ShutGrab: f.canGrab_ = 0; break;
    case Do::Chain: f.canAttack_ = 1; break;
    case Do::PhaseOver: f.attackPhase_ = 2; break;
    case Do::Harmless: f.attackLive_ = 0; break;
    case Do::Release:
      if (f.HoldsWeapon()) ThrowHeldWeapon(f, move.target ? move.target(f) : nullptr);
      break;
    case Do::SetVx: f.vx_ = e.value; break;
    case Do::SetVy: f.vy_ = e.value; break;
    case Do::SetVz: f.vz_ = e.value; break;
    case Do::SetAx: f.ax_ = e.value; break;
    case Do::SetAy: f.ay_ = e.value; break;
    case Do::SetDragX: f.dax_ = e.value; break;
    case Do::SetDragY: f.day_ = e.value; break;
    case Do::TimesDrag:
      f.dax_ *= e.value;
      f.day_ *= e.value;
      break;
    case Do::SetGravity: f.gravity_ = e.value; break;
    case Do::Lift: f.airborne_ = 1; break;
    case Do::AddGauge: f.AddSpecialGauge(e.value); break;
    case Do::Effect: {
      EffectDesc effect;
      effect.x = e.x;
      effect.y = e.y;
      effect.kind = e.value;
      effect.owner = &f;
      g_Game.SpawnEffect(&effect);
      break;
    }
    case Do::TurnAround: f.facing_ = f.facing_ == 1 ? 0 : 1; break;
    case Do::Still: f.vx_ = f.vy_ = f.vz_ = f.ax_ = f.ay_ = f.dax_ = f.day_ = 0; break;
    case Do::SetParam: f.actionParam_ = e.value; break;
    case Do::SetInvulnerable: f.invulnerable_ = static_cast<uint8_t>(e.value); break;
    case Do::Lock:
      f.SetPartnerLock((e.value & LOCK_X) ? 1 : 0, static_cast<int8_t>(e.x), (e.value & LOCK_Y) ? 1 : 0,
                       static_cast<int8_t>(e.y), (e.value & LOCK_Z) ? 1 : 0, static_cast<int8_t>(e.z));
      break;
    case Do::TakePending:
      if (e.value >= 0) GetFighterServices().PlaySound(e.value);
      GetFighterServices().TakeDamage(f, f.pendingThrowDamage_, f.partner_, 1);
      break;
    case Do::ThrowDamage: GiveThrowDamage(f, static_cast<int>(e.value)); break;
    case Do::SetReaction: f.reactionKind_ = static_cast<uint8_t>(e.value); break;
    case Do::CommandWeapons: GetFighterServices().CommandWeapons(e.value, f); break;
    case Do::SetStun: f.stun_ = static_cast<int16_t>(e.value); break;
    case Do::SetReach: f.depthReach_ = static_cast<uint8_t>(e.value); break;
    case Do::SetRehit: f.reHitInterval_ = static_cast<uint8_t>(e.value); break;
    case Do::SetHitSound: f.hitSound_ = static_cast<uint8_t>(e.value); break;
    case Do::SetCapX: f.capX_ = e.value; break;
    case Do::AxAhead: f.ax_ = f.facing_ == 1 ? e.value : -e.value; break;
    case Do::DragXAhead: f.dax_ = f.facing_ == 1 ? e.value : -e.value; break;
    case Do::OpenAirJump:
      if (MayAirJump(f)) f.canJump_ = 1;
      break;
  }
}

// Without a partner there is nobody to keep it; the row's own rule for a
// lost partner ends the move.
void SpecialMoves::GiveThrowDamage(Fighter& f, int blow) {
  const ThrowDamageRow* row = ThrowDamageOf(f.action_, blow);
  if (!row) return;
  const int32_t d = f.ReckonThrowDamage(*row);
  if (row->ownField)
    f.SetPendingDamage(d);
  else if (f.partner_)
    f.partner_->SetPendingDamage(d);
}

void SpecialMoves::ShowPose(Fighter& f, std::span<const PoseWindow> windows) {
  const PoseWindow* w = PoseAt(windows, f.frameCounter_);
  if (!w) w = &windows.front();
  f.SetPose(OwnSetFlag(*w), PoseOf(*w, f.frameCounter_));
}

void SpecialMoves::ShowPose(Fighter& f, uint16_t pose, PoseSet set) { f.SetPose(set == OWN ? 1 : 0, pose); }

void SpecialMoves::End(Fighter& f, const MoveEnd& end) {
  if (end.by == EndBy::OnGroundFrom) {
    if (!f.airborne_ && f.frameCounter_ >= end.frame) f.nextAction_ = end.id;
    return;
  }
  if (end.by == EndBy::Nothing || f.frameCounter_ != end.frame) return;
  f.nextAction_ = end.by == EndBy::StandOrFall && f.airborne_ ? ACT_FALL : end.id;
}

void SpecialMoves::Tick(Fighter& f) {
  const ActionEntry* entry = SpecialActionEntry(f.action_);
  if (!entry) {
    if (f.action_ == ACT_UNKNOWN_THROW_VICTIM) TickUnknownThrowVictim(f);
    // Every id above the range is idle.
    return;
  }
  switch (entry->course) {
    case Course::Described: Run(*entry->move, f); return;
    case Course::Hook: entry->hook(f); return;
    case Course::Idle: return;
  }
}

// A victim whose thrower's move no throw knows would keep its pose with no
// end and, for a player, no control. It is let go on its first frame
// instead and stands, or falls when it is in the air.
void SpecialMoves::TickUnknownThrowVictim(Fighter& f) {
  if (f.frameCounter_ != 1) return;
  f.ReleaseHeld();
  if (f.nextAction_ == f.action_) f.nextAction_ = f.airborne_ ? ACT_FALL : ACT_STAND;
}

void TickSpecialAction(Fighter& fighter) { SpecialMoves::Tick(fighter); }

void InstallSpecialActions() { SetSpecialActionStep(TickSpecialAction); }
