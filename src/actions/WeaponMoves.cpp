// What a fighter does with the weapon in its hand: the swing, and the throw
// that the plain throw and every skill throw share. The fighter's side is the
// same for all of them; the weapon tells the throws apart by its thrower's
// action when it leaves the hand.
#include <cstdlib>

#include "actions/Moves.h"
#include "actions/SpecialMoves.h"
#include "battle/Battle.h"
#include "battle/Weapon.h"
#include "data/SystemResources.h"
#include "data/WeaponKinds.h"

namespace {

using W = PoseWindow;
using E = FrameEvent;

constexpr int32_t WEAPON_KIND_KNIFE = 1;
constexpr int32_t WEAPON_KIND_CLUB = 5;
constexpr int32_t WEAPON_KIND_SHORT = 7;
constexpr int32_t WEAPON_KIND_BALL = 12;
constexpr int32_t HEAVY_WEAPON_TEST = 0;  // the kinds swung and thrown with both hands
constexpr int32_t SKILL_BALL_AIM = 133;
constexpr int32_t BOOST_DIVISOR = 250;  // a run or a jump adds stat x speed (or jump) / 250

constexpr MoveEnd StandOrFall(int16_t frame) { return {frame, EndBy::StandOrFall, ACT_STAND}; }

// ---- the swing, by the weapon's class ----------------------------------------------------
constexpr W SWING_HEAVY_POSES[] = {{1, 135, COMMON}, {6, 140, COMMON}, {11, 141, COMMON}, {15, 142, COMMON}};
constexpr W SWING_SHORT_POSES[] = {{1, 129, COMMON}, {4, 130, COMMON}, {7, 131, COMMON}, {10, 132, COMMON}};
constexpr W SWING_KNIFE_POSES[] = {{1, 194, COMMON}, {3, 195, COMMON}, {6, 196, COMMON}, {9, 195, COMMON}, {12, 194, COMMON}};
constexpr W SWING_OTHER_POSES[] = {{1, 129, COMMON}, {5, 130, COMMON}, {9, 131, COMMON}, {13, 132, COMMON}};
constexpr E SWING_HEAVY_EVENTS[] = {{6, Do::Sound, SND_KARABURI}, {15, Do::PhaseOver}};
constexpr E SWING_SHORT_EVENTS[] = {{4, Do::Sound, SND_KARABURI}, {10, Do::PhaseOver}};
constexpr E SWING_KNIFE_EVENTS[] = {{4, Do::Sound, SND_KARABURI}, {9, Do::PhaseOver}, {12, Do::Chain}};
constexpr E SWING_OTHER_EVENTS[] = {{5, Do::Sound, SND_KARABURI}, {13, Do::PhaseOver}};
constexpr E SWING_CLUB_EVENTS[] = {{5, Do::Sound, SND_KARABURI2}, {13, Do::PhaseOver}};

constexpr Variant SWING_HEAVY = {SWING_HEAVY_POSES, SWING_HEAVY_EVENTS, StandOrFall(26)};
constexpr Variant SWING_SHORT = {SWING_SHORT_POSES, SWING_SHORT_EVENTS, StandOrFall(15)};
constexpr Variant SWING_KNIFE = {SWING_KNIFE_POSES, SWING_KNIFE_EVENTS, StandOrFall(17)};
constexpr Variant SWING_OTHER = {SWING_OTHER_POSES, SWING_OTHER_EVENTS, StandOrFall(22)};
constexpr Variant SWING_CLUB = {SWING_OTHER_POSES, SWING_CLUB_EVENTS, StandOrFall(22)};

// The weapon's kind is read every frame: the first class that holds.
const Variant& SwingFor(Fighter& f) {
  const int32_t kind = f.GetHeldWeapon()->GetKind();
  if (WeaponKindHasProperty(HEAVY_WEAPON_TEST, kind)) return SWING_HEAVY;
  if (kind == WEAPON_KIND_SHORT) return SWING_SHORT;
  if (kind == WEAPON_KIND_KNIFE) return SWING_KNIFE;
  if (kind == WEAPON_KIND_CLUB) return SWING_CLUB;
  return SWING_OTHER;
}

// ---- the throw ---------------------------------------------------------------------------------
// Every kind but the ball: the wind-up, the release and the follow-through.
constexpr W THROW_HEAVY_POSES[] = {{1, 135, COMMON}, {5, 140, COMMON}, {9, 143, COMMON}, {13, 144, COMMON}};
constexpr W THROW_OTHER_POSES[] = {{1, 129, COMMON}, {5, 130, COMMON}, {9, 133, COMMON}, {13, 134, COMMON}};
// The ball's own throw, by its aim in depth.
enum BallAim : int32_t { AIM_NONE = -1, AIM_UP = 1, AIM_AHEAD = 2, AIM_DOWN = 3 };
constexpr W BALL_AHEAD_POSES[] = {{1, 223, COMMON}, {4, 224, COMMON}, {7, 225, COMMON}, {10, 226, COMMON}, {13, 227, COMMON}};
constexpr W BALL_UP_POSES[] = {{1, 228, COMMON}, {4, 229, COMMON}, {7, 230, COMMON}, {10, 231, COMMON}};
constexpr W BALL_DOWN_POSES[] = {{1, 223, COMMON}, {4, 224, COMMON}, {7, 232, COMMON}, {10, 233, COMMON}};

// The whoosh of the plain throw and of a skill throw, the release and the end of the threat.
template <int SOUND>
constexpr E THROW_EVENTS[] = {{5, Do::Sound, SOUND}, {9, Do::Release}, {13, Do::PhaseOver}};
template <int SOUND>
constexpr E BALL_EVENTS[] = {{7, Do::Sound, SOUND}, {10, Do::Release}, {13, Do::PhaseOver}};

// One throw's variants: by the class of the thrown kind, the ball by its aim.
struct ThrowVariants {
  Variant heavy, other, ballAhead, ballUp, ballDown;
};
template <int SOUND, int BALL_SOUND>
constexpr ThrowVariants THROWS = {
    {THROW_HEAVY_POSES, THROW_EVENTS<SOUND>, StandOrFall(22)},
    {THROW_OTHER_POSES, THROW_EVENTS<SOUND>, StandOrFall(22)},
    {BALL_AHEAD_POSES, BALL_EVENTS<BALL_SOUND>, StandOrFall(25)},
    {BALL_UP_POSES, BALL_EVENTS<BALL_SOUND>, StandOrFall(25)},
    {BALL_DOWN_POSES, BALL_EVENTS<BALL_SOUND>, StandOrFall(25)},
};
constexpr const ThrowVariants& PLAIN_THROW_VARIANTS = THROWS<SND_KARABURI, SND_THROW01>;
constexpr const ThrowVariants& SKILL_SHOT_VARIANTS = THROWS<SND_SPECIAL11, SND_SPECIAL11>;

// By the kind noted on frame 1 (which an earlier throw left when no weapon was held).
const Variant& ThrowFor(const Fighter& f, const ThrowVariants& v) {
  const int32_t kind = f.GetActionParam();
  if (kind == WEAPON_KIND_BALL) {
    const int32_t aim = f.GetActionParam2();
    return aim == AIM_UP ? v.ballUp : aim == AIM_DOWN ? v.ballDown : v.ballAhead;
  }
  return WeaponKindHasProperty(HEAVY_WEAPON_TEST, kind) ? v.heavy : v.other;
}
const Variant& PlainThrowFor(Fighter& f) { return ThrowFor(f, PLAIN_THROW_VARIANTS); }
const Variant& SkillThrowFor(Fighter& f) { return ThrowFor(f, SKILL_SHOT_VARIANTS); }

int32_t Clamped(int64_t v) { return v < 0 ? 0 : v > 65535 ? 65535 : static_cast<int32_t>(v); }

// The search the ball's aim runs over the opponents ahead, from the stick:
// ahead when it points the way the fighter faces, else up or down in depth,
// else anywhere ahead.
int32_t AimSearchMode(const Fighter& f) {
  const int8_t sx = f.GetStickXRepeat();
  const int8_t sy = f.GetStickYRepeat();
  if ((f.GetFacing() == 1 && sx > 0) || (f.GetFacing() != 1 && sx < 0)) return AIM_AHEAD;
  if (sy < 0) return AIM_UP;
  if (sy > 0) return AIM_DOWN;
  return 0;
}

Fighter* OpponentAhead(const Fighter& f, int32_t mode) { return g_Battle.FindNearestOpponentAhead(f, mode); }

}  // namespace

constexpr Move WEAPON_SWING = {
    .attack = {.formula = SpecialMoves::SwingPower},
    .events = JUMP_WINDOW,
    .needsWeapon = true,
    .choose = SwingFor,
};

// Without a weapon on frame 1 the throw keeps the kind and the power of the
// last one. The plain throw and the skill throws differ only in their sounds.
namespace {
constexpr Move ThrowMove(const Variant& (*variantFor)(Fighter&)) {
  return {
      .attack = {.formula = SpecialMoves::ThrowPower, .threatens = false},
      .events = JUMP_WINDOW,
      .setUp = SpecialMoves::NoteThrownKind,
      .choose = variantFor,
      .target = SpecialMoves::BallTarget,
  };
}
}  // namespace
constexpr Move WEAPON_THROW = ThrowMove(PlainThrowFor);
constexpr Move SKILL_SHOT = ThrowMove(SkillThrowFor);

// The knife is swung with the fist's strength at half weight; every other
// weapon with the weapon stat.
int32_t SpecialMoves::SwingPower(Fighter& f) {
  const Weapon& w = *f.GetHeldWeapon();
  const bool knife = w.GetKind() == WEAPON_KIND_KNIFE;
  const int64_t stat = knife ? f.GetPunchPower(1) : f.GetWeaponPower(1);
  int64_t p = stat;
  if (f.running_) p += stat * f.GetSpeed(1) / BOOST_DIVISOR;
  if (f.airborne_) p += stat * f.GetJumpPower(1) / BOOST_DIVISOR;
  const int64_t power = w.GetBasePower() * p / 100 + 50;
  return Clamped(knife ? power / 2 : power);
}

int32_t SpecialMoves::ThrowPower(Fighter& f) {
  const Weapon* w = f.GetHeldWeapon();
  return w ? Clamped(int64_t{w->GetBasePower()} * f.GetWeaponPower(1) / 100) : -1;
}

// The kind thrown, and the ball's aim at the nearest opponent ahead for a
// fighter with the aiming skill.
void SpecialMoves::NoteThrownKind(Fighter& f) {
  if (const Weapon* w = f.GetHeldWeapon()) f.actionParam_ = w->GetKind();
  if (f.actionParam_ != WEAPON_KIND_BALL) return;
  f.actionParam2_ = AIM_NONE;
  if (!f.HasSkill(SKILL_BALL_AIM)) return;
  if (const Fighter* t = OpponentAhead(f, AimSearchMode(f))) {
    const int32_t dx = t->GetX() - f.x_;
    const int32_t dy = t->GetY() - f.y_;
    f.actionParam2_ = std::abs(dx) >= 2 * std::abs(dy) ? AIM_AHEAD : dy < 0 ? AIM_UP : AIM_DOWN;
  }
}

// Only an aimed ball has a target, found anew at the release.
Fighter* SpecialMoves::BallTarget(Fighter& f) {
  if (f.actionParam_ != WEAPON_KIND_BALL || f.actionParam2_ == AIM_NONE || !f.HasSkill(SKILL_BALL_AIM)) return nullptr;
  return OpponentAhead(f, f.actionParam2_);
}
