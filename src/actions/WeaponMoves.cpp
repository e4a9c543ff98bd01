// What a fighter does with the weapon in its hand: the swing, and the throw
// that the plain throw and every skill throw share. The fighter's side is the
// same for all of them; the weapon tells the throws apart by its thrower's
// action when it leaves the hand.
#include "actions/Moves.h"
#include "actions/SpecialMoves.h"
#include "data/SystemResources.h"
#include "data/WeaponKinds.h"

namespace {

using W = PoseWindow;
using E = FrameEvent;

constexpr int32_t BOOST_DIVISOR = 250;  // a run or a jump adds stat x speed (or jump) / 250

constexpr MoveEnd StandOrFall(int16_t frame) { return {frame, EndBy::StandOrFall, ACT_STAND}; }

// ---- the swing, by the weapon's class ----------------------------------------------------
constexpr W SWING_HEAVY_POSES[] = {{1, 135, COMMON}, {6, 140, COMMON}, {11, 141, COMMON}, {15, 142, COMMON}};
constexpr W SWING_SHORT_POSES[] = {{1, 129, COMMON}, {4, 130, COMMON}, {7, 131, COMMON}, {10, 132, COMMON}};
constexpr W SWING_KNIFE_POSES[] = {{1, 194, COMMON}, {3, 195, COMMON}, {6, 196, COMMON}, {9, 195, COMMON}, {12, 194, COMMON}};
constexpr W SWING_OTHER_POSES[] = {{1, 129, COMMON}, {5, 130, COMMON}, {9, 131, COMMON}, {13, 132, COMMON}};
constexpr E SWING_HEAVY_EVENTS[] = {{6, Do::Sound, SND_KARABURI}, ActiveEnds(15)};
constexpr E SWING_SHORT_EVENTS[] = {{4, Do::Sound, SND_KARABURI}, ActiveEnds(10)};
constexpr E SWING_KNIFE_EVENTS[] = {{4, Do::Sound, SND_KARABURI}, ActiveEnds(9), CancelFrom(12)};
constexpr E SWING_OTHER_EVENTS[] = {{5, Do::Sound, SND_KARABURI}, ActiveEnds(13)};
constexpr E SWING_CLUB_EVENTS[] = {{5, Do::Sound, SND_KARABURI2}, ActiveEnds(13)};

// A swing strikes with the weapon stat, and what a run and a jump add to
// it, times the weapon's base power; the knife with the fist's strength at
// half weight.
constexpr std::array<Term, 2> SWING_BOOSTS = RunAndJumpBoosts(BOOST_DIVISOR);
constexpr AttackRule SWING_RULE = {.stat = Stat::Weapon, .plus = SWING_BOOSTS, .weaponBlow = true, .add = 50};
constexpr AttackRule KNIFE_SWING_RULE = {.stat = Stat::Punch, .plus = SWING_BOOSTS, .over = 2, .weaponBlow = true, .add = 50};

constexpr Variant SWING_HEAVY = {SWING_HEAVY_POSES, SWING_HEAVY_EVENTS, StandOrFall(26)};
constexpr Variant SWING_SHORT = {SWING_SHORT_POSES, SWING_SHORT_EVENTS, StandOrFall(15)};
constexpr Variant SWING_KNIFE = {SWING_KNIFE_POSES, SWING_KNIFE_EVENTS, StandOrFall(17), &KNIFE_SWING_RULE};
constexpr Variant SWING_OTHER = {SWING_OTHER_POSES, SWING_OTHER_EVENTS, StandOrFall(22)};
constexpr Variant SWING_CLUB = {SWING_OTHER_POSES, SWING_CLUB_EVENTS, StandOrFall(22)};


// ---- the throw ---------------------------------------------------------------------------------
// Every kind but the ball: the wind-up, the release and the follow-through.
constexpr W THROW_HEAVY_POSES[] = {{1, 135, COMMON}, {5, 140, COMMON}, {9, 143, COMMON}, {13, 144, COMMON}};
constexpr W THROW_OTHER_POSES[] = {{1, 129, COMMON}, {5, 130, COMMON}, {9, 133, COMMON}, {13, 134, COMMON}};
// The ball's own throw: aimed on frame 1 at the nearest opponent ahead, its
// poses by the aim in depth, straight ahead without one.
constexpr W BALL_POSES[] = {{1, 223, COMMON}, {4, 224, COMMON}, {7, 225, COMMON}, {10, 226, COMMON}, {13, 227, COMMON}};
template <int SOUND>
constexpr E BALL_EVENTS[] = {
    {1, Do::AimInDepth},
    EveryFrame(1, 3, Do::ShowPose, 228, If::AimsUp),
    EveryFrame(4, 6, Do::ShowPose, 229, If::AimsUp),
    EveryFrame(7, 9, Do::ShowPose, 230, If::AimsUp),
    EveryFrame(7, 9, Do::ShowPose, 232, If::AimsDown),
    EveryFrame(10, TO_THE_END, Do::ShowPose, 231, If::AimsUp),
    EveryFrame(10, TO_THE_END, Do::ShowPose, 233, If::AimsDown),
    {7, Do::Sound, SOUND},
    {10, Do::ReleaseAtAim},
    ActiveEnds(13),
};

// The whoosh of the plain throw and of a skill throw, the release and the end of the threat.
template <int SOUND>
constexpr E THROW_EVENTS[] = {{5, Do::Sound, SOUND}, {9, Do::Release}, ActiveEnds(13)};

// One throw's variants: by the class of the thrown kind, and the ball.
template <int SOUND>
constexpr Variant THROW_HEAVY = {THROW_HEAVY_POSES, THROW_EVENTS<SOUND>, StandOrFall(22)};
template <int SOUND>
constexpr Variant THROW_OTHER = {THROW_OTHER_POSES, THROW_EVENTS<SOUND>, StandOrFall(22)};
template <int SOUND>
constexpr Variant THROW_BALL = {BALL_POSES, BALL_EVENTS<SOUND>, StandOrFall(25)};

}  // namespace

// The weapon's kind is read every frame: the first class that holds.
constexpr Move WEAPON_SWING = {
    .attack = SWING_RULE,
    .variants = {.picks = {ForWeaponClass(WEAPON_CLASS_HEAVY, SWING_HEAVY), ForWeaponKind(WEAPON_KIND_CHAIN, SWING_SHORT),
                           ForWeaponKind(WEAPON_KIND_KNIFE, SWING_KNIFE), ForWeaponKind(WEAPON_KIND_CLUB, SWING_CLUB)},
                 .styles = EveryStyle(SWING_OTHER)},
    .events = JUMP_WINDOW,
    .needsWeapon = true,
};

// The kind thrown is noted on frame 1; without a weapon then the throw keeps
// the kind and the power of the last one: the weapon's base power times the
// weapon stat. The plain throw and the skill throws differ only in their sounds.
namespace {
template <int SOUND, int BALL_SOUND>
constexpr Move THROW_MOVE = {
    .attack = {.stat = Stat::Weapon, .weaponBlow = true, .threatens = false},
    .variants = {.picks = {ForWeaponKind(WEAPON_KIND_BALL, THROW_BALL<BALL_SOUND>),
                           ForWeaponClass(WEAPON_CLASS_HEAVY, THROW_HEAVY<SOUND>)},
                 .styles = EveryStyle(THROW_OTHER<SOUND>)},
    .events = JUMP_WINDOW,
    .keepsKind = 0,
};
}  // namespace
constexpr Move WEAPON_THROW = THROW_MOVE<SND_KARABURI, SND_THROW01>;
constexpr Move SKILL_SHOT = THROW_MOVE<SND_SPECIAL11, SND_SPECIAL11>;
