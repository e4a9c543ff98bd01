// The per-frame step of an action: the attack description's reset on every
// first frame, the hand-over of the special range, and the basic actions
// from the fight-start stance to the victory pose.
#include <cstring>

#include "data/SystemResources.h"
#include "data/WeaponKinds.h"
#include "fighter/Fighter.h"
#include "fighter/FighterWorld.h"
#include "game/Game.h"

namespace {

// While this is null, actions from ACT_SPECIAL_FIRST up still get their first-frame reset, gauge
// changes and blackout from TickAction, but no per-frame step runs for them.
SpecialActionStep g_SpecialStepHook = nullptr;

constexpr int32_t SUPER_MOVE_GAUGE = 100;
constexpr int32_t SPECIAL_MOVE_GAUGE = 5;
constexpr int32_t BLACKOUT_FRAMES = 60;
constexpr int32_t WALK_CYCLE = 40;
constexpr int32_t DASH_CYCLE = 28;
constexpr int32_t DODGE_SPEED_X = 500;
constexpr int32_t DODGE_SPEED_Y = 180;

// One window of a victory: a style pose from frame `first` on.
struct VictoryWindow {
  int16_t first;
  uint16_t pose;
};
struct VictoryRow {
  VictoryWindow windows[9];  // ended by first 0
  int16_t lastFrom;          // the last pose from this frame on
  uint8_t lastStyleFlag;
  uint16_t lastPose;
  int16_t tsukitobasiFrame;  // 0 none
  int16_t hitFrame;
};

// Kind 1, kind 2, kind 3, then styles 0 to 4. A window of style flag 0 is
// written with its pose + 1000.
constexpr uint16_t COMMON = 1000;
// TickVictory picks the row: kinds 1 to 3 take rows 0 to 2 and the styles take rows 3 to 7, so the
// order of rows is fixed. Window starts have to ascend within a row because the scan keeps the
// last window reached. The final row lists eight windows; its ninth is zero-initialised and
// skipped like a written end mark.
constexpr VictoryRow VICTORY[] = {
    {{{1, 6}, {5, 7}, {10, 8}, {15, 9}, {0, 0}}, 20, 1, 60, 4, 8},
    {{{1, 12}, {4, 17}, {8, 18}, {12, 19}, {0, 0}}, 26, 1, 115, 0, 8},
    {{{1, 12}, {4, 13}, {8, 14}, {12, 15}, {22, 16}, {0, 0}}, 26, 1, 115, 0, 8},
    {{{1, 4}, {4, 5}, {8, 6}, {20, 4}, {0, 0}}, 25, 0, 69, 0, 8},
    {{{1, 4}, {4, 5}, {8, 6}, {10, 7}, {21, 8}, {0, 0}}, 25, 0, 69, 0, 8},
    {{{1, 5}, {4, 6}, {8, 7}, {12, 8}, {16, 9}, {20, 10}, {24, 11}, {28, COMMON + 3}, {0, 0}}, 32, 0, 69, 0, 8},
    {{{1, 6}, {4, 7}, {8, 8}, {12, 9}, {16, 3}, {20, 5}, {0, 0}}, 24, 0, 69, 0, 8},
    {{{1, 6}, {4, 7}, {8, 8}, {12, 9}, {16, 10}, {26, 11}, {30, 7}, {34, 6}}, 38, 0, 69, 0, 12},
};

}  // namespace

void SetSpecialActionStep(SpecialActionStep step) { g_SpecialStepHook = step; }

// Zeroing an entry lets that target be struck again. TickJumping relies on this to make its
// attacking jump hit repeatedly. The sizeof expressions cover the whole lists because both members
// are arrays; turned into pointers, they would clear just a few bytes.
void Fighter::ClearHitLists() {
  std::memset(fightersHit_, 0, sizeof fightersHit_);
  std::memset(weaponsHit_, 0, sizeof weaponsHit_);
}

// A weapon whose kind comes back negative counts as empty hands. The heavy property is tested
// before the ball kind, so a ball that also had that property would be classed as heavy.
HeldWeaponClass Fighter::GetHeldWeaponClass() const {
  if (!heldWeapon_) return HELD_NONE;
  const int32_t kind = GetFighterServices().GetHeldWeaponKind(*this);
  if (kind < 0) return HELD_NONE;
  if (WeaponKindHasProperty(WEAPON_CLASS_HEAVY, kind)) return HELD_HEAVY;
  if (kind == WEAPON_KIND_BALL) return HELD_BALL;
  return HELD_OTHER;
}

void Fighter::ResetAttackDescription() {
  friendlyFireMode_ = 0;
  hitSound_ = 255;
  attackPhase_ = 0;
  hitAll_ = 0;
  stun_ = 0;
  damageMode_ = 0;
  guardable_ = 1;
  moveHitStop_ = 6;
  depthReach_ = 5;
  attackLive_ = 1;
  hittable_ = 1;
  // An entry of 255 in fightersHit_ is not counted down by CountTimers, so a target marked with it
  // stays marked until the list is cleared. A smaller interval runs out and allows another hit.
  reHitInterval_ = 255;
  hitLevel_ = 0;
  directionMode_ = 0;
  reactionAction_ = ACT_BY_RULES;
}

void Fighter::TickAction(Game& g) {
  // A fighter lying down with no hit points left is sent to a knocked-out action before anything
  // else. The two face-up actions lead to A, the rest of the down range to B. The early return
  // also skips the attack reset and leaves keepHitLists_ as it was.
  if (action_ >= ACT_DOWN_FIRST && action_ <= ACT_DOWN_LAST && hp_ == 0) {
    nextAction_ = (action_ == ACT_LYING_FACE_UP || action_ == ACT_HIT_LYING_FACE_UP) ? ACT_KNOCKED_OUT_A : ACT_KNOCKED_OUT_B;
    return;
  }
  if (frameCounter_ == 1) {
    ResetAttackDescription();
    // The two gauge changes are separate tests, so an action at or above both limits first gains 5
    // and then pays 100.
    if (action_ >= ACT_SPECIAL_FIRST) AddSpecialGauge(SPECIAL_MOVE_GAUGE);
    if (action_ >= ACT_TRIPLE_HOP_KICK) {
      AddSpecialGauge(-SUPER_MOVE_GAUGE);
      GetFighterServices().StartBlackout(BLACKOUT_FRAMES, *this);
      GetFighterServices().PlaySound(SND_SUPERCOMBO);
      EffectDesc effect;
      effect.x = 0;
      effect.y = -16;
      effect.kind = EFFECT_SUPER_STAR;
      effect.owner = this;
      g.SpawnEffect(&effect);
    }
  }
  // Taken before the step runs because the steps rewrite frameCounter_: TickStanding, for one,
  // sets it to 0, and a test made afterwards would miss the first frame.
  const bool firstFrame = frameCounter_ == 1;
  if (action_ >= ACT_SPECIAL_FIRST) {
    if (g_SpecialStepHook) g_SpecialStepHook(g, *this);
  } else {
    TickBasicAction(g);
  }
  // Only the first frame of the reaction it was struck into reads it.
  if (firstFrame) keepHitLists_ = 0;
}

// The local f keeps the frame number as it stood on entry. In the default case the three groups
// are asked in turn, and the first to return true claims the action. TickHoldOrThrow is reached
// only when both others decline, so a group that steps an action has to return true for it.
void Fighter::TickBasicAction(Game& g) {
  const int32_t f = frameCounter_;
  switch (action_) {
    case ACT_FIGHT_START: TickStance(); break;
    case ACT_ENTRY_BLINK: TickEntryBlink(); break;
    case ACT_STAND: TickStanding(); break;
    case ACT_IDLE_A:
    case ACT_IDLE_B: TickIdle(); break;
    case ACT_WALK: TickWalking(); break;
    case ACT_JUMP:
    case ACT_RUNNING_JUMP: TickJumping(); break;
    case ACT_RUN: TickRunning(); break;
    case ACT_BRAKE: TickBraking(); break;
    case ACT_LAND:
    case ACT_LAND_B:
      runFrames_ = 0;
      SetPose(0, carrying_ ? 45 : GetHeldWeaponClass() == HELD_BALL ? 222 : 6);
      if (f >= 7) nextAction_ = ACT_STAND;
      break;
    case ACT_TAKE_ITEM:
    case ACT_TAKE_WEAPON:
      SetPose(0, GetHeldWeaponClass() == HELD_BALL ? 222 : 6);
      // running_ survives the pick-up, so a fighter that took something in mid-run goes on running
      // after 12 frames instead of stopping.
      if (f >= 12) nextAction_ = running_ ? ACT_RUN : ACT_STAND;
      break;
    case ACT_DODGE: TickDodge(); break;
    case ACT_FALL:
    case ACT_AIRBORNE_FALL: TickFalling(); break;
    case ACT_GUARD: TickGuard(); break;
    case ACT_VICTORY: TickVictory(); break;
    default:
      // The carries, mounts and joint stance, the reactions and downs, the
      // holds and throws each step their own actions.
      if (!TickPartnerLinkAction() && !TickHitReaction(g)) TickHoldOrThrow(g);
      break;
  }
}

void Fighter::TickStanding() {
  // The later assignments override the earlier ones: a heavy weapon or ball replaces the carrying
  // pose, and a feign pose replaces them all. A carrier with a heavy weapon therefore shows 135,
  // not 44.
  uint16_t pose = carrying_ ? 44 : 0;
  const HeldWeaponClass held = GetHeldWeaponClass();
  if (held == HELD_HEAVY) pose = 135;
  if (held == HELD_BALL) pose = 215;
  if (feignPose_ > 0) pose = static_cast<uint16_t>(feignPose_);
  SetPose(0, pose);
  // Every frame of standing is a first frame: the attack description is
  // reset on each.
  frameCounter_ = 0;
  runFrames_ = 0;
  // Standing reopens what an attack request or a jump closed. A fighter that gets back to this
  // action regains moving, attacking, turning and jumping on its first frame here.
  canMove_ = canAttack_ = canTurn_ = canJump_ = 1;
  running_ = 0;
}

// Standing still with a weapon in hand shows the weapon's own pose instead
// of the bare one.
uint16_t Fighter::HeldStillPose(uint16_t bare) const {
  // The bare pose is used for empty hands alone. An ordinary weapon gives pose 0 whatever the
  // caller passed, so a braking carrier's 45 is replaced too if it holds one.
  switch (GetHeldWeaponClass()) {
    case HELD_HEAVY: return 135;
    case HELD_BALL: return 215;
    case HELD_OTHER: return 0;
    case HELD_NONE: break;
  }
  return bare;
}

void Fighter::TickIdle() {
  running_ = 0;
  runFrames_ = 0;
  SetPose(0, HeldStillPose(action_ == ACT_IDLE_A ? 4 : 3));
  if (frameCounter_ >= 61) {
    nextAction_ = ACT_STAND;
    frameCounter_ = 0;
  }
}

void Fighter::TickWalking() {
  // The wrap has to come before the division. At frame 40 the window would be 4, past the end of
  // both four-entry tables. Within the cycle, frame 25 gives window 2, which for a carrier means
  // pose 45 + 2 = 47.
  if (frameCounter_ >= WALK_CYCLE) frameCounter_ = 0;
  const int32_t window = frameCounter_ / 10;  // 0 to 3
  if (kind_ == KIND_SPECIAL_CHARACTER) {
    static constexpr uint16_t OWN[4] = {2, 1, 2, 0};
    SetPose(1, OWN[window]);
    return;
  }
  uint16_t b = carrying_ ? 45 : 0;
  const HeldWeaponClass held = GetHeldWeaponClass();
  if (held == HELD_HEAVY) b = 135;
  if (held == HELD_BALL) b = 215;
  static constexpr uint16_t STEP[4] = {1, 0, 2, 0};
  SetPose(0, static_cast<uint16_t>(b + STEP[window]));
}

void Fighter::TickRunning() {
  // Cleared and then counted at once, so the first running frame leaves runFrames_ at 1.
  if (frameCounter_ == 1) runFrames_ = 0;
  ++runFrames_;
  const int32_t f = frameCounter_;
  const HeldWeaponClass held = GetHeldWeaponClass();
  if (carrying_) {
    SetPose(0, static_cast<uint16_t>(46 + 2 * ((f / 10) % 2)));
  } else if (held == HELD_HEAVY) {
    SetPose(0, static_cast<uint16_t>(135 + 3 * ((f / 5) % 2)));
  } else if (held == HELD_BALL) {
    SetPose(0, static_cast<uint16_t>(218 + (f / 5) % 3));
  } else if (kind_ == KIND_SPECIAL_CHARACTER) {
    SetPose(1, f <= 6 ? 2 : f <= 13 ? 1 : f <= 20 ? 2 : 0);
    if (f == 10 || f == 20 || f == DASH_CYCLE) GetFighterServices().PlaySound(SND_DASH);
    if (f >= DASH_CYCLE) frameCounter_ = 0;
  } else if (kind_ == KIND_SPECIAL_TEAM_A || kind_ == KIND_SPECIAL_TEAM_B) {
    SetPose(1, static_cast<uint16_t>(3 * ((f / 5) % 2)));
  } else {
    // Six poses of five frames each, 7 to 12: frame 17 gives 17 / 5 = 3 and so pose 10. Frame 30
    // is back at pose 7.
    SetPose(0, static_cast<uint16_t>(7 + (f / 5) % 6));
  }
}

void Fighter::TickBraking() {
  runFrames_ = 0;
  // The run leaves dax_ and day_ pointing against the motion, and doubling them makes these two
  // kinds stop harder. It is confined to frame 1 because repeating it would double the values
  // again on every frame of the brake.
  if (frameCounter_ == 1 && (kind_ == KIND_SPECIAL_TEAM_A || kind_ == KIND_SPECIAL_TEAM_B)) {
    dax_ *= 2;
    day_ *= 2;
  }
  SetPose(0, HeldStillPose(carrying_ ? 45 : 4));
  if (frameCounter_ >= 30) {
    nextAction_ = carrying_ ? ACT_STAND : ACT_IDLE_A;
    frameCounter_ = 0;
  }
}

void Fighter::TickJumping() {
  const int32_t f = frameCounter_;
  const bool jumpAttack = action_ == ACT_RUNNING_JUMP && HasSkill(SKILL_SCREW);
  if (f == 1) {
    GetFighterServices().PlaySound(SND_JUMP);
    actionParam_ = 0;
    ++jumpsMade_;
    if (jumpAttack) {
      reactionKind_ = 0;
      const int32_t defence = GetDefence(ACT_STAND, 1);
      // The attack power is the mean of defence, half the jump power and half the speed. With 60,
      // 40 and 50 that is (60 + 20 + 25) / 3 = 35. It is set once, at take-off, together with an
      // empty hit list.
      SetAttackPower((defence + GetJumpPower(1) / 2 + GetSpeed(1) / 2) / 3);
      ClearHitLists();
    }
  }
  // Jump closed canJump_ at take-off. It reopens on this one frame, and only during the first jump
  // since the ground, as Run clears jumpsMade_ while the fighter is grounded.
  if (f == 8 && jumpsMade_ == 1 && HasSkill(SKILL_AIR_JUMP)) canJump_ = 1;
  // A button let go early makes the short hop: once, before frame 8.
  if (actionParam_ == 0 && f < 8 && (holdCounters_[0] < 1 || holdCounters_[1] < 1)) {
    // The flag makes the cut happen once. Without it, every further frame before 8 would halve the
    // speed again. Upward speed is negative, so a vz_ of -400 becomes -200.
    actionParam_ = 1;
    vz_ /= 2;
  }
  const HeldWeaponClass held = GetHeldWeaponClass();
  if (carrying_) {
    SetPose(0, vz_ < 0 ? 52 : 53);
  } else if (held == HELD_HEAVY) {
    SetPose(0, f <= 7 ? 6 : 139);
  } else if (held == HELD_BALL) {
    SetPose(0, f < 8 ? 222 : 221);
  } else if (jumpAttack && held == HELD_NONE) {
    SetPose(0, static_cast<uint16_t>(190 + (f / 4) % 4));
    // Emptying the lists every sixth frame lets the spinning jump strike the same target again and
    // again during one flight.
    if (f % 6 == 0) ClearHitLists();
  } else {
    SetPose(0, f < 8 ? 6 : 5);
  }
  if (f == 8) canAttack_ = 1;
}

void Fighter::TickFalling() {
  const int32_t f = frameCounter_;
  gravity_ = FALL_GRAVITY;
  // The count is 0 after walking off an edge and 1 after a single jump, so both kinds of fall
  // allow a jump in the air. After two jumps this no longer opens canJump_.
  if (jumpsMade_ < 2 && HasSkill(SKILL_AIR_JUMP)) canJump_ = 1;
  const bool early = f <= 5;
  const HeldWeaponClass held = GetHeldWeaponClass();
  if (carrying_)
    SetPose(0, early ? 52 : 53);
  else if (held == HELD_HEAVY)
    SetPose(0, early ? 6 : 139);
  else if (held == HELD_BALL)
    SetPose(0, early ? 222 : 221);
  else
    SetPose(0, early ? 6 : 25);
  if (f == 5) canTurn_ = canAttack_ = 1;
}

void Fighter::TickDodge() {
  const int32_t f = frameCounter_;
  if (f == 1) GetFighterServices().PlaySound(SND_SLIDING);
  // RunOrWalk stores the stick in the two parameters as -1, 0 or 1. A purely sideways dodge moves
  // for 19 frames and ends at 24. One with a depth part moves for 11 and ends at 14.
  const int32_t window = actionParam2_ == 0 ? 19 : 11;
  if (f <= window) {
    vx_ = actionParam_ * DODGE_SPEED_X;
    vy_ = actionParam2_ * DODGE_SPEED_Y;
    // Moving right while facing right and moving left while facing left both count as forward.
    // Forward poses run 74 to 77, and the backward dodge plays the same four in reverse.
    const bool forward = (vx_ > 0) == (facing_ == 1);
    if (vx_ == 0)
      SetPose(0, 24);
    else if (forward)
      SetPose(0, static_cast<uint16_t>(74 + (f / 4) % 4));
    else
      SetPose(0, static_cast<uint16_t>(77 - (f / 4) % 4));
  } else {
    SetPose(0, 24);
    ax_ = ay_ = 0;
  }
  if (f >= (actionParam2_ == 0 ? 24 : 14)) nextAction_ = ACT_IDLE_A;
}

// canGrab_ is rewritten on every frame, so the opening closes by itself on frame 4. There is no
// end of the guard here; Prepare ends it once C is released.
void Fighter::TickGuard() {
  const int32_t f = frameCounter_;
  // Early in the guard a grab may take its place at once.
  canGrab_ = (f >= 1 && f <= 3 && !airborne_) ? 1 : 0;
  if (airborne_)
    SetPose(0, 238);
  else
    SetPose(0, HasSkill(SKILL_STONE_GUARD) ? 68 : 61);
}

void Fighter::TickStance() {
  const int32_t f = frameCounter_;
  stylePoseFlag_ = 0;
  controlOn_ = 0;
  // A cycle of 24 frames shows the first pose for 16 and the second for 8: at frame 20, 20 / 8 =
  // 2, so the second is shown.
  const bool first = (f / 8) % 3 < 2;
  switch (GetHeldWeaponClass()) {
    case HELD_NONE:
      if (kind_ == KIND_SPECIAL_TEAM_A)
        SetPose(1, first ? 116 : 117);
      else if (kind_ == KIND_SPECIAL_TEAM_B)
        SetPose(1, first ? 118 : 119);
      else
        SetPose(0, first ? 3 : 70);
      break;
    case HELD_HEAVY: SetPose(0, first ? 135 : 157); break;
    default: SetPose(0, first ? 0 : 156); break;
  }
  // Control was switched off at the top of this same step, so it has to be given back here, after
  // that line, on the frame that ends the stance.
  if (f >= 120) {
    nextAction_ = ACT_IDLE_A;
    controlOn_ = 1;
  }
}

void Fighter::TickEntryBlink() {
  const int32_t f = frameCounter_;
  controlOn_ = 0;
  blink_ = static_cast<uint8_t>((f / 2) % 2);
  if (f == 1) GetFighterServices().NoteFighterBackInPlay(*this);
  SetPose(0, (f / 8) % 3 < 2 ? 3 : 70);
  if (f >= 120) {
    // The entry can end in mid-air. Such a fighter has to go into a fall, as the idle action has
    // no falling of its own. Blinking and invulnerability end on this same frame.
    nextAction_ = airborne_ ? ACT_AIRBORNE_FALL : ACT_IDLE_A;
    controlOn_ = 1;
    invulnerable_ = 0;
    blink_ = 0;
  }
}

void Fighter::TickVictory() {
  const int32_t f = frameCounter_;
  // Styles above 4 share the row of style 4. The next line replaces the row for the special kinds,
  // whose style then plays no part.
  int row = 3 + (style_ <= 4 ? style_ : 4);
  if (kind_ >= KIND_SPECIAL_CHARACTER && kind_ <= KIND_SPECIAL_TEAM_B) row = kind_ - 1;
  const VictoryRow& v = VICTORY[row];
  if (f >= v.lastFrom) {
    SetPose(v.lastStyleFlag, v.lastPose);
  } else {
    uint16_t pose = v.windows[0].pose;
    // The scan does not stop at the first match; the last window already begun wins. For style 0
    // at frame 9, the starts 1, 4 and 8 all pass and pose 6 remains. Frame 22 also passes the
    // start at 20 and returns to pose 4.
    for (const VictoryWindow& w : v.windows)
      if (w.first != 0 && f >= w.first) pose = w.pose;
    if (pose >= COMMON)
      SetPose(0, static_cast<uint16_t>(pose - COMMON));
    else
      SetPose(1, pose);
  }
  if (v.tsukitobasiFrame != 0 && f == v.tsukitobasiFrame) GetFighterServices().PlaySound(SND_TSUKITOBASI);
  // Both sounds are tied to an exact frame, so each is played once as long as the counter passes
  // through that frame.
  if (f == v.hitFrame) GetFighterServices().PlaySound(SND_HIT02);
}

uint16_t Fighter::GetDefence(int32_t attackerAction, int withModifiers) const {
  // Every product is kept to 16 bits, as the stat is.
  auto scale = [](uint32_t v, uint32_t num, uint32_t den) { return static_cast<uint16_t>(v * num / den); };
  // The modifiers are applied one after another, each truncated, so their order affects the
  // result. A defence of 50 at 15 percent of hit points becomes 70, and lying down then makes it
  // 70 * 175 / 100 = 122. withModifiers controls the water bonus alone; the other changes apply
  // either way.
  uint16_t d = stats_[STAT_DEFENCE];
  if (withModifiers && HasSkill(SKILL_WATER) && IsInWater()) d = static_cast<uint16_t>(d + level_ + 10);
  if (HasSkill(SKILL_LOW_HP_REVERSAL)) {
    const uint16_t maxHp = GetMaxHp();
    // A maximum of zero is read as full health, which avoids the division and gives no bonus.
    const int32_t percent = maxHp ? hp_ * 100 / maxHp : 100;
    if (percent < 10)
      d = scale(d, 150, 100);
    else if (percent < 20)
      d = scale(d, 140, 100);
    else if (percent < 30)
      d = scale(d, 130, 100);
    else if (percent < 40)
      d = scale(d, 120, 100);
    else if (percent < 50)
      d = scale(d, 110, 100);
  }
  if (action_ >= ACT_DOWN_FIRST && action_ <= ACT_DOWN_LAST) {
    if (attackerAction == ACT_MACH_STOMP)
      d = scale(d, 125, 100);
    else if (attackerAction == ACT_HUMAN_DRILL)
      d = scale(d, 2, 1);
    else
      d = scale(d, 175, 100);
  }
  if (action_ >= ACT_LAUNCHED_FIRST && action_ <= ACT_LAUNCHED_LAST) d = scale(d, 150, 100);
  if (action_ == ACT_SENT_STAGGERING || action_ == ACT_SENT_SPINNING) d = scale(d, 75, 100);
  if (IsSurvivalCpu()) {
    // The level acts as a percentage, and the result is capped at 255 for these fighters alone:
    // 120 at level 250 would be 300 and becomes 255. The sum stays in 32 bits until after the cap,
    // so it cannot wrap first.
    uint32_t v = static_cast<uint32_t>(d) * static_cast<uint32_t>(g_Game.GetSurvivalLevel()) / 100;
    d = static_cast<uint16_t>(v > 255 ? 255 : v);
  }
  return d == 0 ? 1 : d;
}
