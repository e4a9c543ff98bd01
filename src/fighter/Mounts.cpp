// A fighter sitting on a downed enemy: the mount, the strike from above, the
// reversal from below and the former mounter thrown off.
#include "data/SystemResources.h"
#include "fighter/CarriesPoses.h"
#include "fighter/Fighter.h"

namespace {

constexpr int32_t MOUNT_BONUS = 60;  // frames of down time on top of the mounter's reversal
constexpr int32_t STRIKE_FRAME = 8;
constexpr int32_t STRIKE_FRAMES = 20;
constexpr int32_t STRIKE_DIVISOR = 15;
constexpr int32_t REVERSAL_TURN_FRAME = 22;
constexpr int32_t THROWN_OFF_FRAMES = 21;
constexpr uint8_t REVERSAL_DRAW_ORDER = 128, THROWN_OFF_DRAW_ORDER = 127;

constexpr PoseWindow STRIKE_POSES[] = {{1, 57, COMMON}, {8, 58, COMMON}};
constexpr PoseWindow REVERSAL_POSES[] = {{1, 24, COMMON}, {3, 249, COMMON}, {9, 250, COMMON}, {13, 251, COMMON}, {17, 252, COMMON}};
// By the parameter: 0 the two faced each other, 1 the same way.
constexpr PoseWindow THROWN_OFF_POSES[2][4] = {
    {{1, 13, COMMON}, {9, 26, COMMON}, {13, 28, COMMON}, {17, 27, COMMON}},
    {{1, 13, COMMON}, {9, 16, COMMON}, {13, 17, COMMON}, {17, 18, COMMON}},
};

}  // namespace

// A fighter already mounted is refused until EndMounted clears the flag, so two mounters never
// share one victim through this test.
bool Fighter::CanBeMounted() const {
  return hp_ > 0 && !mounted_ && IsLying(action_) && !riding_ && !IsInvulnerable();
}

// Sets only the downed side of the link. The mounter's own partner_ must already point here, as it
// does when TickReversal calls this.
void Fighter::BeMounted(Fighter& mounter) {
  partner_ = &mounter;
  mounted_ = 1;
  // Only the first mount of a down keeps the fighter down longer.
  if (!mountBonusGiven_) AddDownTime(mounter.GetReversal(1) + MOUNT_BONUS);
  mountBonusGiven_ = 1;
}

// A zero amount still costs 1, so a strike whose division rounds down to nothing is never free.
void Fighter::TakeHoldDamage(uint8_t amount) {
  GetFighterServices().TakeDamage(*this, amount == 0 ? 1 : amount, partner_, 1);
  if (action_ == ACT_LYING_FACE_UP) nextAction_ = ACT_HIT_LYING_FACE_UP;
  if (action_ == ACT_LYING_FACE_DOWN) nextAction_ = ACT_HIT_LYING_FACE_DOWN;
}

// The mounter's half of letting go; the partner's mounted_ flag stays set until EndMounted runs on
// that fighter.
void Fighter::EndMount() {
  partner_ = nullptr;
  nextAction_ = ACT_LAND;
}

// Returns early when not mounted, so a partner_ held for another reason is kept.
void Fighter::EndMounted() {
  if (!mounted_) return;
  partner_ = nullptr;
  mounted_ = 0;
}

// Needs a non-null partner_, which both callers test first. A reversal keeps the link, because
// TickThrownOff compares the partner's facing; a partner who has left the down actions is let go.
void Fighter::CheckMountPartner() {
  if (partner_->action_ == ACT_REVERSAL) {
    nextAction_ = ACT_THROWN_OFF;
    frameCounter_ = 0;
  } else if (partner_->action_ < ACT_DOWN_FIRST || partner_->action_ > ACT_DOWN_LAST) {
    nextAction_ = ACT_LAND;
    partner_ = nullptr;
    frameCounter_ = 0;
  }
}

void Fighter::TickMount() {
  if (!partner_) {
    nextAction_ = ACT_LAND;
    frameCounter_ = 0;
    return;
  }
  SetPose(0, 56);
  CheckMountPartner();
}

void Fighter::TickMountStrike() {
  if (!partner_) {
    nextAction_ = ACT_LAND;
    frameCounter_ = 0;
    return;
  }
  const int32_t f = frameCounter_;
  hitSound_ = 255;
  ShowLinkPose(*this, STRIKE_POSES, f);
  if (f == STRIKE_FRAME) {
    // Integer division: a punch power of 300 gives 20, one of 14 gives 0, which TakeHoldDamage
    // raises to 1.
    SetPendingDamage(GetPunchPower(1) / STRIKE_DIVISOR);
    partner_->TakeHoldDamage(static_cast<uint8_t>(pendingThrowDamage_ & 0xFF));
    GetFighterServices().PlaySound(SND_HIT01);
  }
  if (f >= STRIKE_FRAMES) nextAction_ = ACT_MOUNT;
  // Comes last so that a reversal or a partner getting up overrides the return to ACT_MOUNT set
  // just above.
  CheckMountPartner();
}

void Fighter::TickReversal() {
  if (!partner_) {
    nextAction_ = ACT_STAND;
    return;
  }
  const int32_t f = frameCounter_;
  FighterServices& s = GetFighterServices();
  if (f == 1) {
    drawOrder_ = REVERSAL_DRAW_ORDER;
    s.PlaySound(SND_TSUKAMI);
  }
  ShowLinkPose(*this, REVERSAL_POSES, f);
  if (f == 13) s.PlaySound(SND_DOWN01);
  if (f == REVERSAL_TURN_FRAME) {
    facing_ = facing_ == 1 ? 0 : 1;
    // TickThrownOff asks for a lying action at its frame 21. If the partner is not lying by now,
    // the link is dropped and this fighter simply stands.
    if (IsLying(partner_->action_)) {
      // The one who sat on top is now pinned underneath.
      partner_->BeMounted(*this);
      nextAction_ = ACT_MOUNT;
    } else {
      partner_ = nullptr;
      nextAction_ = ACT_STAND;
    }
  }
}

void Fighter::TickThrownOff() {
  if (!partner_) {
    nextAction_ = ACT_STAND;
    return;
  }
  const int32_t f = frameCounter_;
  if (f == 1) {
    drawOrder_ = THROWN_OFF_DRAW_ORDER;
    // Compared once and kept, so the poses and the side landed on agree even if a fighter turns
    // later: same facing ends face up, opposite facing face down.
    actionParam_ = facing_ == partner_->facing_ ? 1 : 0;
  }
  ShowLinkPose(*this, THROWN_OFF_POSES[actionParam_ == 1 ? 1 : 0], f);
  if (f == THROWN_OFF_FRAMES) nextAction_ = actionParam_ == 1 ? ACT_LYING_FACE_UP : ACT_LYING_FACE_DOWN;
}
