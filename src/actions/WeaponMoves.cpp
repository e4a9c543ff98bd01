// What a fighter does with the weapon in its hand: the swing, and the throw
// that the plain throw and every skill throw share. The fighter's side is the
// same for all of them; the weapon tells the throws apart by its thrower's
// action when it leaves the hand.
#include <cstdlib>
#include <iterator>

#include "actions/SpecialMoves.h"
#include "battle/Battle.h"
#include "battle/Weapon.h"
#include "battle/WeaponServices.h"
#include "data/SystemResources.h"
#include "data/WeaponKinds.h"

namespace {

constexpr uint8_t COMMON = 1;
constexpr int32_t WEAPON_KIND_KNIFE = 1;
constexpr int32_t WEAPON_KIND_CLUB = 5;
constexpr int32_t WEAPON_KIND_SHORT = 7;
constexpr int32_t WEAPON_KIND_BALL = 12;
constexpr int32_t HEAVY_WEAPON_TEST = 0;  // the kinds swung and thrown with both hands
constexpr int32_t SKILL_BALL_AIM = 133;
constexpr int32_t BOOST_DIVISOR = 250;  // a run or a jump adds stat x speed (or jump) / 250

// One swing by the weapon's class: the poses, when the threat is over, the
// whoosh, the chain window and the last frame.
struct SwingRow {
  PoseWindow poses[MAX_POSE_WINDOWS];
  size_t poseCount;
  int16_t phaseOverFrame;
  int16_t soundFrame;
  int sound;
  int16_t chainFrame;  // 0: no chain
  int16_t endFrame;
};

constexpr SwingRow SWING_HEAVY = {
    {{1, 135, COMMON}, {6, 140, COMMON}, {11, 141, COMMON}, {15, 142, COMMON}}, 4, 15, 6, SND_KARABURI, 0, 26};
constexpr SwingRow SWING_SHORT = {
    {{1, 129, COMMON}, {4, 130, COMMON}, {7, 131, COMMON}, {10, 132, COMMON}}, 4, 10, 4, SND_KARABURI, 0, 15};
constexpr SwingRow SWING_KNIFE = {
    {{1, 194, COMMON}, {3, 195, COMMON}, {6, 196, COMMON}, {9, 195, COMMON}, {12, 194, COMMON}},
    5, 9, 4, SND_KARABURI, 12, 17};
constexpr SwingRow SWING_OTHER = {
    {{1, 129, COMMON}, {5, 130, COMMON}, {9, 131, COMMON}, {13, 132, COMMON}}, 4, 13, 5, SND_KARABURI, 0, 22};

const SwingRow& SwingRowFor(int32_t kind) {
  if (WeaponKindHasProperty(HEAVY_WEAPON_TEST, kind)) return SWING_HEAVY;
  if (kind == WEAPON_KIND_SHORT) return SWING_SHORT;
  if (kind == WEAPON_KIND_KNIFE) return SWING_KNIFE;
  return SWING_OTHER;
}

// The throw of every kind but the ball: the wind-up, the release and the
// follow-through.
constexpr PoseWindow THROW_HEAVY[] = {{1, 135, COMMON}, {5, 140, COMMON}, {9, 143, COMMON}, {13, 144, COMMON}};
constexpr PoseWindow THROW_OTHER[] = {{1, 129, COMMON}, {5, 130, COMMON}, {9, 133, COMMON}, {13, 134, COMMON}};
constexpr int32_t THROW_SOUND_FRAME = 5;
constexpr int32_t THROW_RELEASE_FRAME = 9;
constexpr int32_t THROW_PHASE_OVER = 13;
constexpr int32_t THROW_END = 22;

// The ball's own throw, by its aim in depth.
enum BallAim : int32_t { AIM_NONE = -1, AIM_UP = 1, AIM_AHEAD = 2, AIM_DOWN = 3 };
constexpr PoseWindow BALL_AHEAD[] = {{1, 223, COMMON}, {4, 224, COMMON}, {7, 225, COMMON}, {10, 226, COMMON}, {13, 227, COMMON}};
constexpr PoseWindow BALL_UP[] = {{1, 228, COMMON}, {4, 229, COMMON}, {7, 230, COMMON}, {10, 231, COMMON}};
constexpr PoseWindow BALL_DOWN[] = {{1, 223, COMMON}, {4, 224, COMMON}, {7, 232, COMMON}, {10, 233, COMMON}};
constexpr int32_t BALL_SOUND_FRAME = 7;
constexpr int32_t BALL_RELEASE_FRAME = 10;
constexpr int32_t BALL_PHASE_OVER = 13;
constexpr int32_t BALL_END = 25;

constexpr int32_t SKILL_THROW_IDS[] = {171, 172, 173, 180, 183, 184, 185, 186, 189,
                                       190, 191, 192, 193, 194, 195, 196, 197, 198};

int32_t HeldKind(const Fighter& f) {
  const Weapon* w = f.GetHeldWeapon();
  return w ? w->GetKind() : -1;
}

int32_t BasePower(const Fighter& f) {
  const Weapon* w = f.GetHeldWeapon();
  return w ? w->GetBasePower() : 0;
}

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

bool IsWeaponThrowId(int32_t id) {
  if (id == WEAPON_PLAIN_THROW) return true;
  for (int32_t t : SKILL_THROW_IDS)
    if (t == id) return true;
  return false;
}

void SpecialMoves::TickWeaponSwing(Fighter& f) {
  const int32_t kind = HeldKind(f);
  if (kind < 0) {
    f.nextAction_ = f.airborne_ ? ACT_FALL : ACT_STAND;
    return;
  }
  if (f.frameCounter_ == 1) {
    // The knife is swung with the fist's strength at half weight; every
    // other weapon with the weapon stat.
    const bool knife = kind == WEAPON_KIND_KNIFE;
    const int64_t stat = knife ? f.GetPunchPower(1) : f.GetWeaponPower(1);
    int64_t p = stat;
    if (f.running_) p += stat * f.GetSpeed(1) / BOOST_DIVISOR;
    if (f.airborne_) p += stat * f.GetJumpPower(1) / BOOST_DIVISOR;
    const int64_t power = BasePower(f) * p / 100 + 50;
    StartAttack(f, Clamped(knife ? power / 2 : power), 0);
  }
  JumpWindow(f);
  const SwingRow& row = SwingRowFor(kind);
  ShowPose(f, row.poses, row.poseCount);
  PhaseOverFrom(f, row.phaseOverFrame);
  SoundAt(f, row.soundFrame, kind == WEAPON_KIND_CLUB && &row == &SWING_OTHER ? SND_KARABURI2 : row.sound);
  ChainFrom(f, row.chainFrame);
  StandOrFallAt(f, row.endFrame, ACT_STAND);
}

void SpecialMoves::TickWeaponThrow(Fighter& f) {
  const bool plain = f.action_ == WEAPON_PLAIN_THROW;
  if (f.frameCounter_ == 1) {
    f.ClearHitLists();
    // Without a weapon the kind and power of the last throw stay.
    if (const Weapon* w = f.GetHeldWeapon()) {
      f.actionParam_ = w->GetKind();
      f.attackPower_ = static_cast<uint16_t>(Clamped(int64_t{w->GetBasePower()} * f.GetWeaponPower(1) / 100));
    }
    f.reactionKind_ = 0;
    f.hitSound_ = 255;
  }
  JumpWindow(f);
  if (f.actionParam_ == WEAPON_KIND_BALL) {
    TickBallThrow(f, plain);
    return;
  }
  if (WeaponKindHasProperty(HEAVY_WEAPON_TEST, f.actionParam_))
    ShowPose(f, THROW_HEAVY, std::size(THROW_HEAVY));
  else
    ShowPose(f, THROW_OTHER, std::size(THROW_OTHER));
  PhaseOverFrom(f, THROW_PHASE_OVER);
  SoundAt(f, THROW_SOUND_FRAME, plain ? SND_KARABURI : SND_SPECIAL11);
  if (f.frameCounter_ == THROW_RELEASE_FRAME) ThrowHeldWeapon(f, nullptr);
  StandOrFallAt(f, THROW_END, ACT_STAND);
}

void SpecialMoves::TickBallThrow(Fighter& f, bool plain) {
  const bool aims = f.HasSkill(SKILL_BALL_AIM) != 0;
  if (f.frameCounter_ == 1) {
    f.actionParam2_ = AIM_NONE;
    if (aims) {
      if (const Fighter* t = OpponentAhead(f, AimSearchMode(f))) {
        const int32_t dx = t->GetX() - f.x_;
        const int32_t dy = t->GetY() - f.y_;
        f.actionParam2_ = std::abs(dx) >= 2 * std::abs(dy) ? AIM_AHEAD : dy < 0 ? AIM_UP : AIM_DOWN;
      }
    }
  }
  const int32_t aim = f.actionParam2_;
  if (aim == AIM_UP)
    ShowPose(f, BALL_UP, std::size(BALL_UP));
  else if (aim == AIM_DOWN)
    ShowPose(f, BALL_DOWN, std::size(BALL_DOWN));
  else
    ShowPose(f, BALL_AHEAD, std::size(BALL_AHEAD));
  PhaseOverFrom(f, BALL_PHASE_OVER);
  SoundAt(f, BALL_SOUND_FRAME, plain ? SND_THROW01 : SND_SPECIAL11);
  if (f.frameCounter_ == BALL_RELEASE_FRAME && f.HoldsWeapon())
    ThrowHeldWeapon(f, aims && aim != AIM_NONE ? OpponentAhead(f, aim) : nullptr);
  StandOrFallAt(f, BALL_END, ACT_STAND);
}
