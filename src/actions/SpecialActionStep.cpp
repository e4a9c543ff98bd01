// The step of the special range: the id's entry in the action table says
// what runs, and one runner steps every move written in the move format.

#include <cstdlib>

#include "actions/ActionTable.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "actions/SpecialMoves.h"
#include "battle/Battle.h"
#include "battle/Weapon.h"
#include "battle/WeaponServices.h"
#include "data/SystemResources.h"
#include "fighter/ControlSources.h"
#include "data/WeaponKinds.h"
#include "fighter/FighterServices.h"
#include "fighter/FighterWorld.h"
#include "fighter/ThrowTables.h"
#include "game/Effect.h"
#include "game/Game.h"
#include "platform/IntOps.h"

namespace {

constexpr int8_t HOLD_FRESH_LAST = 4;  // a press is fresh for the first four steps of its hold counter

bool IsSpecialTeam(const Fighter& f) {
  return f.GetKind() == KIND_SPECIAL_TEAM_A || f.GetKind() == KIND_SPECIAL_TEAM_B;
}

// In the width of the stat: a term of a stat is 32 bits, a raise of the
// kept power 64.
template <typename I>
I TermOf(Fighter& f, I stat, const Term& t) {
  // Multiplied first and divided last, so the fraction is cut once: a stat of 50 with times 3 and
  // over 4 gives 150 / 4 = 37, where dividing first would give 36. The caller must have skipped a
  // term whose over is 0, as Reckon does.
  stat *= t.times;
  switch (t.by) {
    case By::One: return stat / t.over;
    case By::Jump: return stat * f.GetJumpPower(1) / t.over;
    case By::Speed: return stat * f.GetSpeed(1) / t.over;
    case By::SpeedTimesJump: return stat * f.GetSpeed(1) * f.GetJumpPower(1) / t.over;
    // The three Alone cases drop the stat and times altogether and give a plain share of the
    // fighter's own power or speed.
    case By::SpeedAlone: return f.GetSpeed(1) / t.over;
    case By::WeaponBase: {
      const Weapon* w = f.GetHeldWeapon();
      return w ? stat * w->GetBasePower() / t.over : 0;
    }
    case By::Stock: return stat * f.GetChargeLevel() / t.over;
    case By::Param: return stat * f.GetActionParam() / t.over;
    case By::KickAlone: return f.GetKickPower(1) / t.over;
    case By::ThrowAlone: return f.GetThrowPower(1) / t.over;
  }
  return 0;
}

// The partner lock on the axes given, at (x, y, z) pixels from the partner.
void LockOn(Fighter& f, int32_t axes, int32_t x, int32_t y, int32_t z) {
  // The offsets are narrowed to signed bytes, so a row has to keep them within -128 to 127. An
  // axis left out is passed as 0 but its offset still goes along.
  f.SetPartnerLock((axes & LOCK_X) ? 1 : 0, static_cast<int8_t>(x), (axes & LOCK_Y) ? 1 : 0, static_cast<int8_t>(y),
                   (axes & LOCK_Z) ? 1 : 0, static_cast<int8_t>(z));
}

// The action a pair's partner is in while the link holds.
int32_t PairedAction(const Fighter& f) {
  // 0 stands for no paired action. Holds compares the partner's action with this to tell whether
  // the pair is still in step, so both sides of a throw depend on pairedWith in the table.
  const ActionEntry* entry = SpecialActionEntry(f.GetAction());
  return entry && entry->move ? entry->move->pairedWith : 0;
}

// Keeps a power within 0 to 65535: -20 becomes 0 and 70000 becomes 65535. Reckon uses it between
// raises as well as on the final result.
int64_t KeptPower(int64_t power) { return power < 0 ? 0 : power > 65535 ? 65535 : power; }

// The search for an opponent ahead the stick asks for: the way the fighter
// faces, else up or down in depth, else anywhere ahead.
int32_t StickSearch(const Fighter& f) {
  // The numbers are the ones AimInDepth stores in actionParam2_ and AimedAt passes on: 2 ahead, 1
  // up, 3 down. The stick held the way the fighter faces wins over up or down when both are held.
  const int8_t sx = f.GetStickXRepeat();
  const int8_t sy = f.GetStickYRepeat();
  if ((f.GetFacing() == 1 && sx > 0) || (f.GetFacing() != 1 && sx < 0)) return 2;
  if (sy < 0) return 1;
  if (sy > 0) return 3;
  return 0;
}

// The kind of the weapon in hand, or of the one the move noted; -1 for none.
int32_t KindGoneBy(const Move& move, const Fighter& f) {
  // Once the weapon has left the hand, its kind is won back from the param that NoteFirst wrote:
  // with keepsKind 10 and kind 3 the param is 13, and 13 - 10 gives 3 again. This lets a throwing
  // move stay on the same variant after the release, provided nothing else in the move overwrites
  // the param.
  if (const Weapon* w = f.GetHeldWeapon()) return w->GetKind();
  return move.keepsKind ? f.GetActionParam() - *move.keepsKind : -1;
}

bool FitsWeapon(const Move& move, const Fighter& f, const Pick& p) {
  // A negative class or kind makes no demand. When both are given, the weapon has to meet both.
  if (p.weaponClass < 0 && p.weaponKind < 0) return true;
  const int32_t kind = KindGoneBy(move, f);
  if (p.weaponKind >= 0 && kind != p.weaponKind) return false;
  // The kind is tested before the lookup because -1, no weapon at all, has no properties to ask
  // for.
  return p.weaponClass < 0 || (kind >= 0 && WeaponKindHasProperty(p.weaponClass, kind));
}

// A field given a value in its own width.
template <typename T>
void Put(T& field, int32_t v) {
  // The value is narrowed, not clamped, so one beyond the field's width loses its high bits. Range
  // limits belong to the tables or to the caller.
  field = static_cast<T>(v);
}

// The Start block's fields Begin sets first, in the order it sets them.
constexpr std::pair<Field, std::optional<int32_t> Start::*> START_FIELDS[] = {
    {Field::Vx, &Start::vx},
    {Field::Vy, &Start::vy},
    {Field::Vz, &Start::vz},
    {Field::Ax, &Start::ax},
    {Field::Ay, &Start::ay},
    {Field::DragX, &Start::dragX},
    {Field::DragY, &Start::dragY},
    {Field::Gravity, &Start::gravity},
    {Field::CapX, &Start::capX},
    {Field::Airborne, &Start::airborne},
    {Field::Param, &Start::param},
    {Field::Reaction, &Start::reaction},
    {Field::Stun, &Start::stun},
    {Field::Reach, &Start::reach},
    {Field::Rehit, &Start::rehit},
    {Field::HitSound, &Start::hitSound},
    {Field::HitLevel, &Start::hitLevel},
    {Field::DirectionMode, &Start::directionMode},
    {Field::FriendlyFire, &Start::friendlyFire},
    {Field::DamageMode, &Start::damageMode},
    {Field::Guardable, &Start::guardable},
    {Field::HitAll, &Start::hitAll},
    {Field::Invulnerable, &Start::invulnerable},
    {Field::Phase, &Start::phase},
    {Field::HitStop, &Start::hitStop},
    {Field::ReactionAction, &Start::reactionAction},
    {Field::Hittable, &Start::hittable},
    {Field::Facing, &Start::facing},
};
// Each in the Field order, so that the fields' list reads as the block sets them.
constexpr bool InFieldOrder() {
  for (size_t i = 0; i < std::size(START_FIELDS); ++i)
    if (START_FIELDS[i].first != static_cast<Field>(i)) return false;
  return true;
}
// The table has to match the first values of Field, from 0 up, one for one. A value put among them
// in the enum stops the build until a row stands at the same place here; fields after them, such
// as Live, are set apart in Begin.
static_assert(InFieldOrder(), "the Start block sets its fields in the Field order");

}  // namespace

const Variant& ChooseVariant(const Move& move, Fighter& f) {
  return SpecialMoves::Choose(move, f);
}

void RunMove(Game& g, const Move& move, Fighter& f) { SpecialMoves::Run(g, move, f); }

// Goes from the most particular choice to the most general, and the first match wins: picks in
// list order, then the param's row, the fighter's kind or team, a weapon in hand, and last the
// style. It changes nothing and is asked again on each step, so a change of param, weapon or state
// can switch the variant in the middle of a move.
const Variant& SpecialMoves::Choose(const Move& move, const Fighter& f) {
  const Variants& v = move.variants;
  // A pick without a row is passed over. Its frame range includes both ends, and both of its
  // conditions must hold.
  for (const Pick& p : v.picks)
    if (p.row && f.frameCounter_ >= p.from && f.frameCounter_ <= p.to && Holds(f, p.when) && Holds(f, p.also) &&
        FitsWeapon(move, f, p))
      return *p.row;
  if (!v.byParam.empty()) {
    // The param is clamped to the list: with three rows, -2 takes row 0, 1 takes row 1 and 7 takes
    // row 2.
    const int32_t last = static_cast<int32_t>(v.byParam.size()) - 1;
    return v.byParam[f.actionParam_ < 0 ? 0 : f.actionParam_ > last ? last : f.actionParam_];
  }
  if (v.kind1 && f.kind_ == KIND_SPECIAL_CHARACTER) return *v.kind1;
  if (v.team && IsSpecialTeam(f)) return v.teamParam1 && f.actionParam_ == 1 ? *v.teamParam1 : *v.team;
  if (v.weapon && f.HoldsWeapon()) return *v.weapon;
  // A style past the table uses the last one. The pointer is followed without a check, so a move
  // that can get this far needs a row for the styles it may meet.
  return *v.styles[f.style_ < STYLE_COUNT ? f.style_ : STYLE_COUNT - 1];
}

// One step of a move. On frame 1 the setup runs from general to particular; then come power, pose,
// events, the hook and the end. Later stages read or overwrite what earlier ones wrote, so the
// order matters.
void SpecialMoves::Run(Game& g, const Move& move, Fighter& f) {
  const int32_t fr = f.frameCounter_;
  // needsWeapon is tested on each step and needsWeaponToStart on the first alone, so a move of the
  // second sort can let its weapon go and still finish. Leaving here skips the whole step, with no
  // setup or events.
  if ((move.needsWeapon || (move.needsWeaponToStart && fr == 1)) && !f.HoldsWeapon()) {
    f.nextAction_ = f.airborne_ ? ACT_FALL : ACT_STAND;
    return;
  }
  // These three come before the variant is chosen because Choose reads what they may write, such
  // as the param, the velocity or the airborne state.
  if (fr == 1 && move.setUp) move.setUp(g, f);
  if (fr == 1 && move.startBefore) Begin(f, *move.startBefore);
  if (fr == 1) NoteFirst(g, f, move);
  const Variant& v = ChooseVariant(move, f);
  // A variant's attack rule replaces the move's as a whole; the two are not merged.
  const AttackRule& attack = v.attack ? *v.attack : move.attack;
  if (fr == 1) {
    // StartAttack comes first so that a Start block can replace its reaction, phase or hit sound.
    // The variant's block comes after the move's and wins where both give a field.
    if (attack.starts) StartAttack(f, attack);
    if (move.start) Begin(f, *move.start);
    if (v.start) Begin(f, *v.start);
  }
  // After the Start blocks, since the power may depend on the param, reaction or charge they set.
  // A rule marked OnStrike waits for a Strike event.
  if ((fr == 1 && attack.when != When::OnStrike) || attack.when == When::EveryFrame) SetPower(f, attack);
  // The pose first: a weapon let go on this frame leaves from the hand it shows.
  if (!v.sinceParam.empty() && f.actionParam_ != 0)
    ShowPose(f, v.sinceParam, fr - f.actionParam_);
  else if (!v.poses.empty())
    ShowPose(f, v.poses, fr);
  // The move's events run before the variant's, so on the same frame the variant has the last
  // word. They are matched against fr, read at the top, so a BreakOff that zeroes the counter does
  // not change which later rows fire.
  for (const FrameEvent& e : move.events)
    if (Fires(e, fr) && Happens(f, e)) Apply(g, f, move, e);
  for (const FrameEvent& e : v.events)
    if (Fires(e, fr) && Happens(f, e)) Apply(g, f, move, e);
  if (v.hook) v.hook(g, f);
  // Last, so that an end falling on this frame overrides a next action set by an event. It reads
  // the live counter: after BreakOff that is 0, and an end on a later frame leaves the break's
  // action standing.
  End(f, v.end);
}

// What the move notes on frame 1 before its variant is chosen.
void SpecialMoves::NoteFirst(Game& g, Fighter& f, const Move& move) {
  // The offset added here is the one KindGoneBy takes off. With an empty hand the param stays as
  // it was.
  if (const Weapon* w = f.GetHeldWeapon(); w && move.keepsKind) f.actionParam_ = w->GetKind() + *move.keepsKind;
  for (const FrameEvent& e : move.before)
    if (Happens(f, e)) Apply(g, f, move, e);
}

// Drops the marks of earlier hits so that they do not carry over into this attack. A negative
// reaction leaves the present one in place.
void SpecialMoves::StartAttack(Fighter& f, const AttackRule& rule) {
  f.ClearHitLists();
  if (rule.reaction >= 0) f.reactionKind_ = static_cast<uint8_t>(rule.reaction);
  if (rule.threatens) f.attackPhase_ = 1;
  f.hitSound_ = 255;
}

void SpecialMoves::Begin(Fighter& f, const Start& s) {
  // Stopping comes before the given values, so a block can clear all motion and still set a new
  // speed. An absent value leaves its field alone, while a given 0 is written.
  if (s.still) f.vx_ = f.vy_ = f.vz_ = f.ax_ = f.ay_ = f.dax_ = f.day_ = 0;
  for (const auto& [field, given] : START_FIELDS)
    if (s.*given) SetField(f, field, *(s.*given));
  // Read after the loop because the block may have turned the fighter: the Ahead values follow the
  // new facing. They also overwrite a plain vx, ax or dragX given in the same block.
  const int32_t ahead = f.FacingSign();
  if (s.vxAhead) SetField(f, Field::Vx, ahead * *s.vxAhead);
  if (s.axAhead) SetField(f, Field::Ax, ahead * *s.axAhead);
  if (s.dragXAhead) SetField(f, Field::DragX, ahead * *s.dragXAhead);
  if (s.live) SetField(f, Field::Live, *s.live);
  if (s.lock) LockOn(f, *s.lock, s.lockX, s.lockY, s.lockZ);
}

// Only reads the fighter, so the same test can serve picks, power terms and ends. A value without
// a case counts as not holding.
bool SpecialMoves::Holds(const Fighter& f, If when) {
  switch (when) {
    case If::Always: return true;
    case If::Airborne: return f.airborne_ != 0;
    case If::OnGround: return f.airborne_ == 0;
    case If::RunJump: return f.jumpKind_ == JUMP_KIND_RUN;
    case If::OutOfRun: return f.running_ != 0 || (f.jumpKind_ == JUMP_KIND_RUN && f.airborne_);
    case If::Armed: return f.HoldsWeapon();
    case If::Partnered: return f.partner_ != nullptr;
    case If::ParamZero: return f.actionParam_ == 0;
    case If::ParamSet: return f.actionParam_ != 0;
    // Goes by the reaction kind, not by the charge level; FullStock and Stocked are the ones that
    // read the level.
    case If::FullCharge: return f.reactionKind_ == 1;
    case If::FullStock: return f.chargeLevel_ == STOCK_MAX;
    // Standing still is neither Backwards nor Forward: both need a velocity other than 0.
    case If::Backwards: return f.facing_ == 1 ? f.vx_ < 0 : f.vx_ > 0;
    case If::Rising: return f.vz_ < 0;
    case If::NotRising: return f.vz_ >= 0;
    case If::Running: return f.running_ != 0;
    case If::StyleOne: return f.style_ == 1;
    case If::Never: return false;
    case If::NoPartner: return f.partner_ == nullptr;
    // PartnerLeft and Unlinked differ when there is no partner: PartnerLeft is then false and
    // Unlinked true.
    case If::PartnerLeft: return f.partner_ && f.partner_->action_ != PairedAction(f);
    case If::Unlinked: return !f.partner_ || f.partner_->action_ != PairedAction(f);
    case If::PartnerParamSet: return f.partner_ && f.partner_->action_ == PairedAction(f) && f.partner_->actionParam_ != 0;
    case If::Weightless: return f.gravity_ == 0;
    case If::Forward: return f.vx_ != 0 && (f.vx_ > 0) == (f.facing_ == 1);
    case If::SpecialTeam: return IsSpecialTeam(f);
    case If::Param2Team: return f.actionParam2_ == KIND_SPECIAL_TEAM_A || f.actionParam2_ == KIND_SPECIAL_TEAM_B;
    case If::ParamFive: return f.actionParam_ == 5;
    case If::JumpOpen: return f.canJump_ != 0;
    case If::HoldingA: return f.holdCounters_[INPUT_A] > 0;
    case If::LetGoA: return f.holdCounters_[INPUT_A] <= 0;
    case If::FreshC: return f.holdCounters_[INPUT_C] >= 1 && f.holdCounters_[INPUT_C] <= HOLD_FRESH_LAST;
    case If::Stocked: return f.chargeLevel_ > 0;
    case If::StockBelowFull: return f.chargeLevel_ < STOCK_MAX;
    case If::Targeted: return f.rushTarget_ != nullptr;
    case If::AimsUp: return f.actionParam2_ == 1;
    case If::AimsDown: return f.actionParam2_ == 3;
    // True once the speed is at most ten times the drag: with a drag of 5 it holds from a speed of
    // 50 down. With no drag it holds at a standstill alone.
    case If::NearlyStopped: return std::abs(f.vx_) <= 10 * std::abs(f.dax_);
    case If::Leader: return f.jointLeader_ != 0;
    case If::Follower: return f.jointLeader_ == 0;
  }
  return false;
}

void SpecialMoves::SetPower(Fighter& f, const AttackRule& rule) {
  if (const std::optional<int32_t> power = Reckon(f, rule)) f.SetAttackPower(*power);
}

// Works out a power without storing it, so SetPower can use it for a strike and HoldBlow for
// pending damage. No value means the rule does not apply, and both callers then keep the number
// they had.
std::optional<int32_t> SpecialMoves::Reckon(Fighter& f, const AttackRule& rule) {
  if (rule.stat == Stat::None) return std::nullopt;
  const Weapon* weapon = f.GetHeldWeapon();
  if (rule.weaponBlow && !weapon) return std::nullopt;
  const int32_t stat = StatOf(f, rule.stat);
  // A term that names a stat of its own uses that one; the others work on the rule's main stat.
  auto term = [&f, stat](const Term& t) { return TermOf(f, t.of == Stat::None ? stat : StatOf(f, t.of), t); };
  // The factor in floating point, the product (or its sum with the first
  // term) truncated.
  double product = stat * rule.factor;
  // next keeps the first term from being counted twice once it has gone into the sum. Truncating
  // after the sum matters when the signs differ: 7.5 with a term of -10 gives -2.5 and so -2,
  // where truncating first would give 7 - 10 = -3.
  size_t next = 0;
  if (rule.truncatesSum) {
    const Term& t = rule.plus[next++];
    if (t.over != 0 && Holds(f, t.when)) product += term(t);
  }
  int32_t power = static_cast<int32_t>(product);
  for (; next < rule.plus.size(); ++next) {
    const Term& t = rule.plus[next];
    if (t.over != 0 && Holds(f, t.when)) power += term(t);
  }
  for (const Term& t : rule.more)
    if (t.over != 0 && Holds(f, t.when)) power += term(t);
  // From here on in 64 bits, as the products can outgrow 32. The percentage grows from frame 1:
  // percent 100 with 5 per frame is 110 on frame 3, which turns 200 into 220.
  int64_t sum = power;
  if (rule.percent != 100 || rule.percentPerFrame != 0)
    sum = sum * (rule.percent + static_cast<int32_t>((f.frameCounter_ - 1) * rule.percentPerFrame)) / 100;
  // The weapon's base power acts as a percentage: a sum of 80 with base 150 and add 10 gives 130.
  // The add counts for weapon blows alone, and the early return above guarantees the weapon.
  if (rule.weaponBlow) sum = sum * weapon->GetBasePower() / 100 + rule.add;
  // There is no test for 0 here, unlike for the terms, so a rule that gets this far needs an over
  // other than 0.
  sum /= rule.over;
  if (Holds(f, rule.halves)) sum /= 2;
  for (const Term& t : rule.raises)
    if (t.over != 0 && Holds(f, t.when)) {
      // Raises build on each other, so their order counts: two raises of one half take 100 to 150
      // and then to 225. They work on the running sum and do not read the term's own stat.
      // Limiting the sum first means a negative one is raised from 0.
      sum = KeptPower(sum);
      sum += TermOf<int64_t>(f, sum, t);
    }
  // The floor is applied after the raises and before the last limit, so even a least above 65535
  // ends at 65535.
  if (sum < rule.least) sum = rule.least;
  return static_cast<int32_t>(KeptPower(sum));
}

int32_t SpecialMoves::StatOf(Fighter& f, Stat stat) {
  switch (stat) {
    case Stat::Punch: return f.GetPunchPower(1);
    case Stat::Kick: return f.GetKickPower(1);
    case Stat::Defence: return f.GetDefence(ACT_STAND, 1);
    case Stat::Weapon: return f.GetWeaponPower(1);
    case Stat::MaxHp: return f.GetMaxHp();
    case Stat::Pending: return f.pendingThrowDamage_;
    case Stat::Throw: return f.GetThrowPower(1);
    case Stat::DefenceAndLevel: return f.GetDefence(ACT_STAND, 1) + f.level_;
    case Stat::BareSpeed: return f.GetSpeed(0);
    case Stat::Level: return f.GetLevel();
    case Stat::None:
    case Stat::One: break;
  }
  // With None or One the stat is 1, so the rule's factor alone makes the base: factor 40 gives 40.
  return 1;
}

// Does not look at whether the fighter is in the air. OpenJump asks this for an airborne fighter,
// since on the ground it needs no skill; OpenAirJump asks it in both cases.
bool SpecialMoves::MayAirJump(Fighter& f) { return f.jumpsMade_ < 2 && f.HasSkill(SKILL_AIR_JUMP); }

// Writes the member directly with no side effects. Gauge, Power, Pending and others that are added
// to have no case here; AddTo handles them, in part through the fighter's own methods.
void SpecialMoves::SetField(Fighter& f, Field field, int32_t v) {
  switch (field) {
    case Field::Vx: return Put(f.vx_, v);
    case Field::Vy: return Put(f.vy_, v);
    case Field::Vz: return Put(f.vz_, v);
    case Field::Ax: return Put(f.ax_, v);
    case Field::Ay: return Put(f.ay_, v);
    case Field::DragX: return Put(f.dax_, v);
    case Field::DragY: return Put(f.day_, v);
    case Field::Gravity: return Put(f.gravity_, v);
    case Field::CapX: return Put(f.capX_, v);
    case Field::Airborne: return Put(f.airborne_, v);
    case Field::Param: return Put(f.actionParam_, v);
    case Field::Reaction: return Put(f.reactionKind_, v);
    case Field::Stun: return Put(f.stun_, v);
    case Field::Reach: return Put(f.depthReach_, v);
    case Field::Rehit: return Put(f.reHitInterval_, v);
    case Field::HitSound: return Put(f.hitSound_, v);
    case Field::HitLevel: return Put(f.hitLevel_, v);
    case Field::DirectionMode: return Put(f.directionMode_, v);
    case Field::FriendlyFire: return Put(f.friendlyFireMode_, v);
    case Field::DamageMode: return Put(f.damageMode_, v);
    case Field::Guardable: return Put(f.guardable_, v);
    case Field::HitAll: return Put(f.hitAll_, v);
    case Field::Invulnerable: return Put(f.invulnerable_, v);
    case Field::Phase: return Put(f.attackPhase_, v);
    case Field::HitStop: return Put(f.moveHitStop_, v);
    case Field::ReactionAction: return Put(f.reactionAction_, v);
    case Field::Hittable: return Put(f.hittable_, v);
    case Field::Facing: return Put(f.facing_, v);
    case Field::Live: return Put(f.attackLive_, v);
    case Field::CanJump: return Put(f.canJump_, v);
    case Field::CanGrab: return Put(f.canGrab_, v);
    case Field::CanAttack: return Put(f.canAttack_, v);
    case Field::CanTurn: return Put(f.canTurn_, v);
    case Field::Charge: return Put(f.chargeLevel_, v);
    case Field::CounterCredit: return Put(f.counterCredit_, v);
    case Field::Blink: return Put(f.blink_, v);
    default: return;  // the words refuse the other fields as the tables compile
  }
}

void SpecialMoves::AddTo(Fighter& f, Field field, int32_t v) {
  switch (field) {
    case Field::Vz: f.vz_ += v; return;
    case Field::Charge: return Put(f.chargeLevel_, f.chargeLevel_ + v);
    // The credit stops at 0: 2 with -5 added gives 0, not -3.
    case Field::CounterCredit: return Put(f.counterCredit_, std::max(0, f.counterCredit_ + v));
    case Field::Gauge: f.AddSpecialGauge(v); return;
    case Field::Pending:
      if (f.pendingThrowDamage_ < 65535) Put(f.pendingThrowDamage_, f.pendingThrowDamage_ + v);
      return;
    case Field::Power: f.SetAttackPower(f.attackPower_ + v); return;
    case Field::DownTime: f.AddDownTime(v); return;
    case Field::Jumps: return Put(f.jumpsMade_, f.jumpsMade_ + v);
    case Field::Joints: return Put(f.tossCount_, f.tossCount_ + v);
    default: return;
  }
}

// Tenths, cut towards 0: 35 at 8 tenths is 28 and -35 is -28. A speed of 1 at 9 tenths becomes 0,
// so repeated scaling does come to rest.
void SpecialMoves::ScaleBy(Fighter& f, Field field, int32_t tenths) {
  switch (field) {
    case Field::Vx: return Put(f.vx_, f.vx_ * tenths / 10);
    case Field::Ax: return Put(f.ax_, f.ax_ * tenths / 10);
    case Field::DragX: return Put(f.dax_, f.dax_ * tenths / 10);
    case Field::DragY: return Put(f.day_, f.day_ * tenths / 10);
    case Field::DownTime: return Put(f.downTime_, f.downTime_ * tenths / 10);
    default: return;
  }
}

// The row's value, times the field its word reads (Word::Times).
int32_t SpecialMoves::ValueOf(const Fighter& f, const FrameEvent& e) {
  // A word that multiplies by a field other than Param uses the velocity across. With value -2 and
  // param 3 the result is -6. Set and Add go through here; SetAhead and Scale take the row's value
  // as it stands.
  if (!e.what.timesField) return e.value;
  return e.value * (e.what.times == Field::Param ? f.actionParam_ : f.vx_);
}

void SpecialMoves::Apply(Game& g, Fighter& f, const Move& move, const FrameEvent& e) {
  // A row with shuts opens its permission on its own frame and closes it on any other frame it
  // fires on, so one row can describe a whole window.
  const bool shut = e.shuts && f.frameCounter_ != e.frame;
  switch (e.what.kind) {
    case Do::Set: SetField(f, e.what.field, ValueOf(f, e)); break;
    case Do::SetAhead:
      // The value is mirrored for a fighter facing the other way. When the row goes by the
      // partner's facing and there is no partner, the field keeps its value.
      if (!e.what.byPartnersFacing) SetField(f, e.what.field, f.facing_ == 1 ? e.value : -e.value);
      else if (f.partner_) SetField(f, e.what.field, f.partner_->FacingSign() * e.value);
      break;
    case Do::Add: AddTo(f, e.what.field, ValueOf(f, e)); break;
    case Do::Scale: ScaleBy(f, e.what.field, e.value); break;
    case Do::Still: f.vx_ = f.vy_ = f.vz_ = f.ax_ = f.ay_ = f.dax_ = f.day_ = 0; break;
    // When the opening condition fails the flag is left as it was, not cleared. The same goes for
    // the air jump and the grab.
    case Do::OpenJump:
      if (shut) f.canJump_ = 0;
      else if (!f.airborne_ || MayAirJump(f)) f.canJump_ = 1;
      break;
    case Do::OpenAirJump:
      if (shut) f.canJump_ = 0;
      else if (MayAirJump(f)) f.canJump_ = 1;
      break;
    case Do::OpenGrab:
      if (shut) f.canGrab_ = 0;
      else if (!f.airborne_) f.canGrab_ = 1;
      break;
    // A row without a rule falls back on the move's attack, even when the chosen variant has one
    // of its own; such a variant has to name its rule in the row.
    case Do::Strike: SetPower(f, e.rule ? *e.rule : move.attack); break;
    case Do::ClearHits: f.ClearHitLists(); break;
    case Do::ClearFighterHits: std::fill(std::begin(f.fightersHit_), std::end(f.fightersHit_), uint8_t{0}); break;
    case Do::Sound: GetFighterServices().PlaySound(e.value); break;
    // The result is kept in the param and handed back with the next sound, so a move using this
    // word cannot keep anything else in the param.
    case Do::SoundOnOwnChannel: f.actionParam_ = GetFighterServices().PlaySoundOn(e.value, f.actionParam_); break;
    case Do::ShowPose:
      ShowPose(f, static_cast<uint16_t>(e.value & 0xFFFF), (e.value & OWN_POSE) ? OWN : COMMON);
      break;
    case Do::Effect: SpawnEffect(g, f, e); break;
    case Do::ScreenFlash: g_Battle.StartScreenFlash(g); break;
    case Do::TurnAround: f.facing_ = f.facing_ == 1 ? 0 : 1; break;
    case Do::ParamIsFacing: f.actionParam_ = f.facing_; break;
    // Keeps the direction of travel, whatever the facing: a velocity of -12 with value 30 becomes
    // -30.
    case Do::VxAlong: f.vx_ = e.value * Sign(f.vx_); break;
    // Packs both stick axes into one number: both positive gives 9 + 1 + 8 = 18, both negative 9 -
    // 1 - 8 = 0. It shares actionParam2_ with the aim, the partner's kind and the kept slot, so a
    // move can hold one of these at a time.
    case Do::NoteStickWay: f.actionParam2_ = 9 + Sign(f.stickXRepeat_) + 8 * Sign(f.stickYRepeat_); break;
    case Do::DropIn: f.DropInFromAbove(f.actionParam_); break;
    case Do::Release:
      if (f.HoldsWeapon()) ThrowHeldWeapon(f, nullptr);
      break;
    case Do::AimInDepth: AimInDepth(f); break;
    case Do::ReleaseAtAim:
      if (f.HoldsWeapon()) ThrowHeldWeapon(f, AimedAt(f));
      break;
    case Do::CommandWeapons: GetFighterServices().CommandWeapons(e.value, f); break;
    case Do::Next: f.nextAction_ = e.value; break;
    case Do::NextOrFall: f.nextAction_ = f.airborne_ ? ACT_FALL : e.value; break;
    case Do::BreakOff:
      f.nextAction_ = e.value;
      f.frameCounter_ = 0;
      break;
    case Do::ResetBrain:
      if (CpuControlSource* brains = GetCpuControlSource()) brains->ResetBrain(f);
      break;
    // The hit marks go along as the exceptions, so earlier Mark and clear rows influence who can
    // be picked.
    case Do::PickOpponent: f.linkedTeammate_ = GetFighterServices().PickRandomOpponentExcept(f, f.fightersHit_); break;
    case Do::LetGo:
    case Do::ReleaseHeld:
    case Do::Lock:
    case Do::KeepThrower:
    case Do::KeepPartnerKind:
    case Do::Mark:
    case Do::FaceByPartner:
    case Do::DrawByPartner:
    case Do::FaceByStick:
    case Do::ReachPartner:
    case Do::PlacePartner:
    case Do::ThrowDamage:
    case Do::PartnerThrowDamage:
    case Do::TakePending:
    case Do::DealPending:
    case Do::HoldBlow:
    case Do::PartnerLiesAgain:
    case Do::ArmPartner: ApplyPairs(f, e); break;
  }
}

void SpecialMoves::ApplyPairs(Fighter& f, const FrameEvent& e) {
  Fighter* p = f.partner_;
  switch (e.what.kind) {
    // Clears this side's link alone; the partner's own pointer is not touched here. Rows that need
    // the partner, such as KeepThrower or KeepPartnerKind, must come before this one.
    case Do::LetGo: f.partner_ = nullptr; break;
    case Do::ReleaseHeld: f.ReleaseHeld(); break;
    case Do::Lock: LockOn(f, e.value, e.x, e.y, e.z); break;
    case Do::KeepThrower: f.thrower_ = p; break;
    case Do::KeepPartnerKind: f.actionParam2_ = p ? p->kind_ : 0; break;
    case Do::Mark:
      // Marks by a slot number noted earlier, so it works after the partner link is gone. The
      // range test keeps a param used for something else from writing outside the eight entries.
      if (e.x == MARK_KEPT_SLOT) {
        if (f.actionParam2_ >= 0 && f.actionParam2_ < 8) f.fightersHit_[f.actionParam2_] = static_cast<uint8_t>(e.value);
      } else {
        SetHitMark(f, e.x == MARK_THROWER ? f.thrower_ : f.partner_, e.value);
      }
      break;
    case Do::FaceByPartner:
      // A value other than 0 copies the partner's facing; 0 turns the fighter the opposite way.
      if (p) f.facing_ = e.value ? p->facing_ : (p->facing_ == 1 ? 0 : 1);
      break;
    case Do::DrawByPartner:
      if (p) f.drawOrder_ = static_cast<uint8_t>(p->drawOrder_ + e.value);
      break;
    case Do::FaceByStick:
      if (f.stickXRepeat_ != 0) f.facing_ = f.stickXRepeat_ > 0 ? 1 : 0;
      break;
    case Do::ReachPartner: {
      if (!p) break;
      const int32_t sign = (e.value & BY_PARTNER) ? p->FacingSign() : f.FacingSign();
      // The velocity is set to the whole remaining gap. With the partner at 300, an offset of 20,
      // sign 1 and the fighter at 250 it becomes 30, aiming at 280, behind the partner as that
      // sign counts it. Axes not flagged keep their speed.
      if (e.value & LOCK_X) f.vx_ = p->x_ - e.x * sign - f.x_;
      if (e.value & LOCK_Y) f.vy_ = p->y_ + e.y - f.y_;
      if (e.value & LOCK_Z) f.vz_ = p->z_ + e.z - f.z_;
      break;
    }
    case Do::PlacePartner: {
      if (!p) break;
      // The value holds flags as well as a number: FACING_ME turns the partner towards the
      // opposite facing, and the low 16 bits are passed on. A positive x places the partner
      // behind: at 200 with sign 1 and x 30 it goes to 170.
      const int32_t facing = (e.value & FACING_ME) ? (f.facing_ == 1 ? 0 : 1) : f.facing_;
      p->StartFlightTo(f.x_ - e.x * f.FacingSign(), f.y_ + e.y, f.z_ + e.z, facing, static_cast<uint16_t>(e.value & 0xFFFF),
                       static_cast<uint8_t>(f.drawOrder_ - 1));
      break;
    }
    case Do::ThrowDamage: GiveThrowDamage(f, static_cast<int>(e.value)); break;
    case Do::PartnerThrowDamage:
      // The row comes from this fighter's action but is reckoned by the partner, and the result
      // stays with this fighter. GiveThrowDamage reckons with this fighter instead.
      if (const ThrowDamageRow* row = ThrowDamageOf(f.action_, static_cast<int>(e.value)); row && p)
        f.SetPendingDamage(p->ReckonThrowDamage(*row));
      break;
    case Do::TakePending:
      if (e.value >= 0) GetFighterServices().PlaySound(e.value);
      GetFighterServices().TakeDamage(f, f.pendingThrowDamage_, f.partner_, 1);
      break;
    case Do::DealPending:
      if (!p) break;
      if (e.value >= 0) GetFighterServices().PlaySound(e.value);
      if (e.x > 0) {
        // A divided blow costs at least 1: 100 over 3 deals 33, and 2 over 3 deals 1 instead of 0.
        // The pending amount is not reduced, so later rows can deal further shares of it.
        const int32_t share = f.pendingThrowDamage_ / e.x;
        GetFighterServices().TakeDamage(*p, share < 1 ? 1 : share, &f, 1);
      } else {
        GetFighterServices().TakeDamage(*p, f.pendingThrowDamage_, &f, 1);
      }
      break;
    case Do::HoldBlow:
      // The row must carry a rule, as it is followed without a check. If the rule gives no value,
      // the damage already pending is used again.
      if (const std::optional<int32_t> d = Reckon(f, *e.rule)) f.SetPendingDamage(*d);
      if (p) p->TakeHoldDamage(static_cast<uint8_t>(f.pendingThrowDamage_ & 0xFF));
      break;
    case Do::PartnerLiesAgain:
      if (p) {
        if (p->action_ == ACT_HIT_LYING_FACE_UP) p->nextAction_ = ACT_LYING_FACE_UP;
        if (p->action_ == ACT_HIT_LYING_FACE_DOWN) p->nextAction_ = ACT_LYING_FACE_DOWN;
      }
      break;
    case Do::ArmPartner:
      // Mixes both fighters: the stat named by the value comes from this one, while defence and
      // level come from the partner who gets the power.
      if (p) p->SetAttackPower(StatOf(f, static_cast<Stat>(e.value)) + StatOf(*p, Stat::DefenceAndLevel));
      break;
    default: break;
  }
}

// A fighter that is not there has no entry to mark.
void SpecialMoves::SetHitMark(Fighter& f, const Fighter* other, int32_t value) {
  if (other && other->slot_ < 8) f.fightersHit_[other->slot_] = static_cast<uint8_t>(value);
}

// Without a partner there is nobody to keep it; the row's own rule for a
// lost partner ends the move.
void SpecialMoves::GiveThrowDamage(Fighter& f, int blow) {
  // The row is looked up by the current action, so this has to run while the fighter is still in
  // the throw. Without a row no pending damage changes.
  const ThrowDamageRow* row = ThrowDamageOf(f.action_, blow);
  if (!row) return;
  const int32_t d = f.ReckonThrowDamage(*row);
  if (row->ownField)
    f.SetPendingDamage(d);
  else if (f.partner_)
    f.partner_->SetPendingDamage(d);
}

// The aim at the nearest opponent ahead: straight ahead when it is at least
// twice as far across as in depth, else up or down in depth.
void SpecialMoves::AimInDepth(Fighter& f) {
  // Reset first, so that a missing skill or target leaves -1, no aim, and not an older value.
  // AimedAt then gives no target and the weapon is thrown as by a plain Release.
  f.actionParam2_ = -1;
  if (!f.HasSkill(SKILL_DODGEBALL_TECH)) return;
  if (const Fighter* t = g_Battle.FindNearestOpponentAhead(f, StickSearch(f))) {
    const int32_t dx = t->GetX() - f.x_;
    const int32_t dy = t->GetY() - f.y_;
    // A tie counts as straight ahead: 40 across and 20 in depth gives 2. With 30 across, a depth
    // of -20 gives 1 and 20 gives 3.
    f.actionParam2_ = std::abs(dx) >= 2 * std::abs(dy) ? 2 : dy < 0 ? 1 : 3;
  }
}

// Found anew at the release, the way the aim keeps.
Fighter* SpecialMoves::AimedAt(Fighter& f) {
  if (f.actionParam2_ == -1 || !f.HasSkill(SKILL_DODGEBALL_TECH)) return nullptr;
  return g_Battle.FindNearestOpponentAhead(f, f.actionParam2_);
}

void SpecialMoves::ShowPose(Fighter& f, std::span<const PoseWindow> windows) { ShowPose(f, windows, f.frameCounter_); }

void SpecialMoves::ShowPose(Fighter& f, std::span<const PoseWindow> windows, int32_t frame) {
  const PoseWindow* w = PoseAt(windows, frame);
  // A frame that no window covers shows the first window's pose. The list must not be empty, which
  // Run tests before it calls.
  if (!w) w = &windows.front();
  f.SetPose(OwnSetFlag(*w), PoseOf(*w, frame));
}

// Flipped by the facing; one that follows the fighter starts behind it
// unless it is placed as given.
void SpecialMoves::SpawnEffect(Game& g, Fighter& f, const FrameEvent& e) {
  EffectDesc effect;
  effect.kind = e.value;
  effect.flip = f.facing_;
  // Here z is a placing mode and not a depth. An effect that stays is put at the fighter's screen
  // position plus the scroll, with no owner, and the row's x and y are not used.
  if (e.z == EFFECT_STAYS) {
    ScreenPoint at;
    f.GetScreenPos(g, &at);
    effect.x = at.x + g.stage.GetScrollX();
    effect.y = at.y;
  } else {
    // Offsets count from the owner. Behind with facing 1 turns 20 into -20; with the other facing
    // 20 is already behind.
    effect.x = e.z == EFFECT_BEHIND && f.facing_ == 1 ? -e.x : e.x;
    effect.y = e.y;
    effect.owner = &f;
  }
  g.SpawnEffect(&effect);
}

void SpecialMoves::ShowPose(Fighter& f, uint16_t pose, PoseSet set) { f.SetPose(set == OWN ? 1 : 0, pose); }

void SpecialMoves::End(Fighter& f, const MoveEnd& end) {
  if (!Holds(f, end.when)) return;
  // From this frame on, not just on it, so a condition that comes true late still ends the move:
  // with frame 20 and a condition met on 25, it ends on 25.
  if (end.by == EndBy::From) {
    if (f.frameCounter_ >= end.frame) f.nextAction_ = end.id;
    return;
  }
  if (end.by == EndBy::OnGroundFrom) {
    if (!f.airborne_ && f.frameCounter_ >= end.frame) f.nextAction_ = end.id;
    return;
  }
  // The remaining ends have one chance, on the exact frame. If the condition fails then, the move
  // goes on until something else ends it.
  if (end.by == EndBy::Nothing || f.frameCounter_ != end.frame) return;
  f.nextAction_ = end.by == EndBy::StandOrFall && f.airborne_ ? ACT_FALL : end.id;
}

void SpecialMoves::Tick(Game& g, Fighter& f) {
  const ActionEntry* entry = SpecialActionEntry(f.action_);
  if (!entry) {
    if (f.action_ == ACT_UNKNOWN_THROW_VICTIM) TickUnknownThrowVictim(f);
    // Every id above the range is idle.
    return;
  }
  // A described entry must have its move, which is followed without a check. Entries with another
  // course do nothing here.
  if (entry->course == Course::Described) Run(g, *entry->move, f);
}

// A victim whose thrower's move no throw knows would keep its pose with no
// end and, for a player, no control. It is let go on its first frame
// instead and stands, or falls when it is in the air.
void SpecialMoves::TickUnknownThrowVictim(Fighter& f) {
  if (f.frameCounter_ != 1) return;
  f.ReleaseHeld();
  // Chosen only if the release has not already asked for another action, so its choice is kept.
  if (f.nextAction_ == f.action_) f.nextAction_ = f.airborne_ ? ACT_FALL : ACT_STAND;
}

namespace {

// A row that gives the fighter a speed across or in depth of its own (a
// velocity or an acceleration other than none) on every frame to the end of
// the move: nothing but the move's end, a wall or another fighter stops it.
constexpr bool DrivesToTheEnd(const FrameEvent& e) {
  const bool setsSpeed = (e.what.kind == Do::Set || e.what.kind == Do::SetAhead) &&
                         (e.what.field == Field::Vx || e.what.field == Field::Vy || e.what.field == Field::Ax ||
                          e.what.field == Field::Ay);
  // A speed of 0 does not count, since such a row holds the fighter in place, and neither does one
  // set at intervals or up to a given frame.
  return setsSpeed && e.value != 0 && e.every == 1 && e.until == TO_THE_END;
}

}  // namespace

// Judged by the variant that would be chosen at this moment, so the answer can change during a
// move. The rows' own conditions are not tested.
bool SpecialMoves::DrivesItselfOn(const Fighter& f) {
  const ActionEntry* entry = SpecialActionEntry(f.action_);
  if (!entry || entry->course != Course::Described) return false;
  const Move& move = *entry->move;
  return std::ranges::any_of(move.events, DrivesToTheEnd) || std::ranges::any_of(Choose(move, f).events, DrivesToTheEnd);
}

void TickSpecialAction(Game& g, Fighter& fighter) { SpecialMoves::Tick(g, fighter); }

// Hands over the step and the self-drive query together, since both read the same action table;
// this must run before either is relied on.
void InstallSpecialActions() {
  SetSpecialActionStep(TickSpecialAction);
  SetSelfDriveQuery([](const Fighter& fighter) { return SpecialMoves::DrivesItselfOn(fighter); });
}
