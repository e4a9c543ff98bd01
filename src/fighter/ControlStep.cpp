// A fighter's control step: this step's steering in, the next action out.
// The step reads the steering, counts the taps, the calls and the timers,
// and prepares what the decision rules may act on; the rules themselves are
// in ControlDecision.cpp.
#include "fighter/ControlStep.h"

#include "data/BattleSetup.h"
#include "data/SystemResources.h"
#include "fighter/FighterQueries.h"
#include "game/Game.h"
#include "platform/IntOps.h"

namespace {

// Runs one fighter's control for one step: steering becomes presses and tap states, these select
// targets and permissions, Decide picks the action, and the timers count down last. Readings and
// targets live in a ControlStep built anew each time, while whatever must last sits on the
// Fighter. The order in Run matters, because later parts use flags that earlier parts set or
// clear.
constexpr int32_t CALL_FRAMES = 60;
constexpr int32_t GOAL_FRAMES = 600;
constexpr int32_t GOAL_CARRY_ME = 8;     // after an A call
constexpr int32_t GOAL_TEAM_UP = 7;      // after a B call
constexpr int32_t GUARD_MIN_FRAMES = 18;
constexpr int32_t SPECIAL_GAUGE_FOR_SUPER = 100;
// Equals what the fast formula gives at 300 (300 / 60 + 1), so the blink speeds up without a jump.
constexpr int32_t INVINCIBLE_STEADY_BLINK = 6;
constexpr int32_t INVINCIBLE_FAST_BLINK_FROM = 300;

}  // namespace

void ControlStep::Run() {
  // Cleared ahead of the hit stop return, so requests from the last step do not survive into a
  // frozen one.
  f.grabRequest_ = 0;
  f.secondRequest_ = 0;
  f.throwRequest_ = 0;
  f.hitThisFrame_ = 0;
  f.pointsThisStep_ = 0;

  // While the stop lasts, no input is read and no timer moves. A stop of 3 skips two steps, and
  // the third runs in full with the shake ended.
  if (f.hitStop_ != 0) {
    if (--f.hitStop_ != 0) return;
    f.shake_ = 0;
  }

  f.ax_ = f.ay_ = 0;
  if (!f.airborne_)
    f.jumpsMade_ = 0;
  else
    f.capX_ = f.capY_ = 0;

  // Both fields are cleared together, before any rule can see a carrier without a grounded
  // partner.
  if (f.carrying_ && (!f.partner_ || f.partner_->IsAirborne())) {
    f.partner_ = nullptr;
    f.carrying_ = 0;
  }

  ReadInputs();
  f.stickXRepeat_ = StepStickRepeat(f.stickXRepeat_, sx);
  f.stickYRepeat_ = StepStickRepeat(f.stickYRepeat_, sy);
  // Must come before MashDownTime and Prepare: a call clears the fresh A and B, so the same press
  // neither shortens the down time nor starts a grab.
  CombinationCall();
  CountInvincibility();
  MashDownTime();
  if (f.canTurn_) {
    if (sx > 0) f.facing_ = 1;
    if (sx < 0) f.facing_ = 0;
  }

  // The taps are counted before Prepare, which may zero the stick in the feign pose, so they
  // follow the real stick.
  SideTap side{f.sideTapState_, f.sidePressRun_, f.sideIdleCount_};
  StepSideTap(side, sx);
  f.sideTapState_ = side.state;
  f.sidePressRun_ = side.pressRun;
  f.sideIdleCount_ = side.idleCount;
  DepthTap depth{f.downTapState_, f.upTapState_, f.yPressRun_, f.yIdleCount_};
  StepDepthTap(depth, sy);
  f.downTapState_ = depth.downState;
  f.upTapState_ = depth.upState;
  f.yPressRun_ = depth.pressRun;
  f.yIdleCount_ = depth.idleCount;

  Prepare();
  Decide();
  CountTimers();
}

void ControlStep::ReadInputs() {
  cpu = f.cpu_ != 0;
  int8_t* hold = f.holdCounters_;
  if (!f.controlOn_) {
    // A running fighter left without control pulls against its run and brakes.
    sx = f.action_ == ACT_RUN ? (f.facing_ == 1 ? -1 : 1) : 0;
    sy = 0;
    aFresh = cFresh = cHeld = selectHeld = false;
    bFresh = f.action_ == ACT_JOINT_STANCE;
    // From 0 the next held step gives 1, so a button still down when control returns counts as a
    // fresh press.
    hold[INPUT_A] = hold[INPUT_B] = hold[INPUT_C] = 0;
  } else if (cpu) {
    // Starts out neutral, and stays so when no brain is installed.
    ControlReading r;
    if (CpuControlSource* brain = GetCpuControlSource()) brain->Read(f, r);
    sx = Sign(r.stickX);
    sy = Sign(r.stickY);
    // The brain's bytes are used directly, so a press is fresh for as long as the brain asks, not
    // just for four steps.
    aFresh = r.down[INPUT_A] != 0;
    bFresh = r.down[INPUT_B] != 0;
    cFresh = cHeld = r.down[INPUT_C] != 0;
    selectHeld = r.down[INPUT_SELECT] != 0;
    specialRequest = r.specialRequest;
    for (int i = INPUT_A; i <= INPUT_C; ++i) hold[i] = StepHoldCounter(hold[i], r.down[i] != 0);
  } else {
    ControlReading r;
    if (InputSource* track = GetReplayTrackSource()) {
      track->Read(f, r);
      // The track stores A, B, C and Select only; the keys for two buttons at
      // once come back through the buttons they press.
      r.down[INPUT_AB] = r.down[INPUT_AC] = 0;
    } else {
      GetHumanInputSource().Read(f, r);
    }
    sx = Sign(r.stickX);
    sy = Sign(r.stickY);
    // A key mapped to two buttons (A+B, A+C) presses both buttons, so that a
    // replay, which keeps the four buttons and not the keys, repeats what the
    // key did; and the buttons' counters follow the buttons alone. Were a
    // button's counter to restart with the key while the button was already
    // held, the replay would not see the fresh press again.
    if (r.down[INPUT_AB]) r.down[INPUT_A] = r.down[INPUT_B] = 1;
    if (r.down[INPUT_AC]) r.down[INPUT_A] = r.down[INPUT_C] = 1;
    for (int i = 0; i < CONTROL_INPUT_COUNT; ++i) hold[i] = StepHoldCounter(hold[i], r.down[i] != 0);
    // Taken after the two-button keys are folded in, so the A+B key sets flags 0 and 1.
    f.downFlags_[0] = hold[INPUT_A] > 0;
    f.downFlags_[1] = hold[INPUT_B] > 0;
    f.downFlags_[2] = hold[INPUT_C] > 0;
    f.downFlags_[3] = hold[INPUT_SELECT] > 0;
    aFresh = IsFresh(hold[INPUT_A]);
    bFresh = IsFresh(hold[INPUT_B]);
    cFresh = IsFresh(hold[INPUT_C]);
    cHeld = hold[INPUT_C] > 0;
    selectHeld = hold[INPUT_SELECT] > 0;
  }
  rising = (f.action_ == ACT_LAND_B && f.frameCounter_ > 1) || f.feignPose_ > 0;
  c = f.action_ == ACT_SCREW_DASH ? ACT_RUN : f.action_;
}

void ControlStep::CombinationCall() {
  // A call still running blocks a new one until CountTimers clears combineCall_. C counts while
  // held, whereas A and B must be fresh.
  if (!g_BattleSetup.UseCombineMove || !selectHeld || !(aFresh || bFresh || cHeld) || f.combineCall_ != 0) return;
  const uint8_t call = aFresh ? 1 : bFresh ? 2 : 3;
  int8_t* hold = f.holdCounters_;
  // At 5 a held button is no longer fresh, so it cannot act again in the following steps until it
  // is released.
  if (aFresh) hold[INPUT_A] = HOLD_COUNTER_MAX;
  if (bFresh) hold[INPUT_B] = HOLD_COUNTER_MAX;
  if (aFresh && bFresh) hold[INPUT_AB] = HOLD_COUNTER_MAX;
  if (aFresh && cFresh) hold[INPUT_AC] = HOLD_COUNTER_MAX;
  f.SetCombineCall(call);
  Fighter* mate = RequestAllyAssist(f, call);
  CpuControlSource* brain = GetCpuControlSource();
  if (mate && cpu && brain) {
    if (call == 1) brain->SetGoal(f, GOAL_CARRY_ME, GOAL_FRAMES, mate);
    if (call == 2) brain->SetGoal(f, GOAL_TEAM_UP, GOAL_FRAMES, mate);
  }
  aFresh = bFresh = false;
}

void ControlStep::CountInvincibility() {
  // Leaves invulnerable_ alone when no timer runs, so a value set elsewhere is kept.
  if (f.invincibilityTimer_ <= 0) return;
  const int32_t t = --f.invincibilityTimer_;
  if (t == 0) {
    f.invulnerable_ = 0;
    f.blink_ = 0;
    return;
  }
  f.invulnerable_ = 1;
  // The added 1 avoids division by zero below 60. At 299 the period is 5 steps, and below 60 it is
  // 1, so the blink flips every step.
  const int32_t period = t < INVINCIBLE_FAST_BLINK_FROM ? t / 60 + 1 : INVINCIBLE_STEADY_BLINK;
  f.blink_ = static_cast<uint8_t>((t / period) % 2);
}

void ControlStep::MashDownTime() {
  if (f.downTime_ == 0) return;
  // A human press stays fresh for four steps, so one held press can take off up to 4; a computer
  // fighter loses 1 on every third frame count.
  if (cpu ? f.frameCounter_ % 3 == 0 : (aFresh || bFresh)) --f.downTime_;
}

void ControlStep::Prepare() {
  const int32_t a = f.action_;
  if (NoWeapon() && aFresh && cHeld && f.canGrab_ && !f.airborne_ && !In(a, {ACT_HOLD, ACT_HOLD_B, ACT_MOUNT, ACT_RUN}))
    grabTarget = FindGrabTarget(f);

  // With the attack button guard on, the guard outlasts the release of C until the frame counter
  // passes 18.
  if (a == ACT_GUARD && !cHeld && (!g_BattleSetup.AttackButtonGuard || f.frameCounter_ > GUARD_MIN_FRAMES)) {
    Next(f.airborne_ ? ACT_FALL : ACT_IDLE_A);
    f.frameCounter_ = 0;
  }

  // The range test relies on the order of the action ids. CountTimers already takes 1 off in this
  // step, so a window of 3 covers this step and the next two.
  if (f.kind_ == KIND_NORMAL && !f.partner_ && NoWeapon() && a >= ACT_STAND && a <= ACT_RUNNING_JUMP && (aFresh || bFresh))
    f.catchWindow_ = Has(SKILL_DODGEBALL_TECH) ? 6 : 3;

  const bool running = f.running_ > 0;
  // A or B picks up when not running, C when running. An item on the ground takes precedence over
  // a weapon, and the first frames of a jump look for no weapon.
  if (f.kind_ != KIND_SPECIAL_CHARACTER && (((aFresh || bFresh) && !running) || (cFresh && running)) &&
      (f.canMove_ || In(a, {ACT_RUN, ACT_JUMP, ACT_RUNNING_JUMP})) && !f.partner_ && NoWeapon()) {
    if (!f.airborne_) item = world.FindNearestItemSlot(f, 1);
    if (f.kind_ == KIND_NORMAL && !item && !(a == ACT_JUMP && f.frameCounter_ <= 5))
      weapon = world.FindPickupWeapon(f);
  }

  if (aFresh) rushGrabTarget = FindDashTarget(f);

  // Reset every step, since the second tap it depends on is momentary and an old target must not
  // linger.
  f.rushTarget_ = nullptr;
  if (NoWeapon() && f.sideTapState_ == -1 && c == ACT_RUN && Has(SKILL_NITRO_ATTACK) && !f.carrying_)
    f.rushTarget_ = FindOpponentInFront(&f);

  // A held weapon prevents guarding unless both the skill and the weapon's class allow it.
  const bool blocked = f.heldWeapon_ && !(Has(SKILL_WEAPON_GUARD) && HeldHasProperty(WEAPON_CLASS_GUARD));
  const bool open = !blocked && !rushGrabTarget && !f.invulnerable_ && !f.carrying_;
  // In the air guarding needs its own skill and canAttack_; on the ground canMove_ is enough.
  canGuard = f.airborne_ ? open && f.canAttack_ && Has(SKILL_STONE_GUARD) : open && f.canMove_;

  if (f.kind_ == KIND_NORMAL && c == ACT_RUN && cFresh) liftTarget = FindDownedFighter(f);

  if (cpu && (f.kind_ == KIND_SPECIAL_TEAM_A || f.kind_ == KIND_SPECIAL_TEAM_B) && f.canAttack_) {
    const bool teamA = f.kind_ == KIND_SPECIAL_TEAM_A;
    // Request 1 is free, while 2 and 3 need a gauge of 100; otherwise special stays 0.
    if (specialRequest == 1)
      special = teamA ? ACT_LEAPING_DRAGON_KICK : ACT_RISING_DRAGON_FIST;
    else if ((specialRequest == 2 || specialRequest == 3) && f.specialGauge_ >= SPECIAL_GAUGE_FOR_SUPER)
      special = specialRequest == 3 ? ACT_SPINNING_RISE : teamA ? ACT_TRIPLE_HOP_KICK : ACT_UPPERCUT_RUSH;
  }

  // Holding C in the feign pose keeps the stick from starting anything.
  if (f.feignPose_ > 0 && cHeld) sx = sy = 0;
}

void ControlStep::CountTimers() {
  // Armour refills only in the step where the combo timer runs out. With both skills, super armour
  // is tested first and gives 5 hits and 30 points.
  if (f.comboTimer_ != 0 && --f.comboTimer_ == 0) {
    f.comboDamage_ = 0;
    if (Has(SKILL_SUPER_ARMOUR)) {
      f.armourHits_ = 5;
      f.armourPoints_ = 30;
    } else if (Has(SKILL_HYPER_ARMOUR)) {
      f.armourHits_ = 8;
      f.armourPoints_ = 50;
    }
  }
  if (f.weaponAttackDelay_ != 0) --f.weaponAttackDelay_;
  if (f.catchWindow_ != 0) --f.catchWindow_;
  // 255 is exempt from the countdown and stays until something else changes it; 0 is skipped so
  // that it cannot wrap to 255.
  for (uint8_t& hit : f.fightersHit_)
    if (hit != 0 && hit != 255) --hit;
  if (f.callTimer_ != 0 && --f.callTimer_ == 0) f.combineCall_ = 0;
  if (f.pointsDisplayTimer_ != 0) --f.pointsDisplayTimer_;
  if (f.chainTimer_ != 0 && --f.chainTimer_ == 0) {
    f.chainCount_ = 0;
    f.chainDamage_ = 0;
  }
  // The frame test keeps a long attack from being tallied on every step. Each balance rises for a
  // running or jumping attack and falls for the others.
  if (f.action_ > ACT_BY_RULES && f.frameCounter_ == 1) {
    f.runAttackBalance_ += f.running_ ? 1 : -1;
    f.airAttackBalance_ += f.airborne_ && f.jumpKind_ ? 1 : -1;
  }
  // Runs after Prepare may have opened the window, so a fighter with a partner or weapon ends the
  // step with it closed.
  if (f.kind_ == KIND_NORMAL && (f.partner_ || f.heldWeapon_)) f.catchWindow_ = 0;
}

void Fighter::SetCombineCall(uint8_t code) {
  combineCall_ = code;
  // CountTimers takes the first frame off in the calling step, so a new call is possible 60 steps
  // later, hit stop not counted.
  callTimer_ = CALL_FRAMES;
  PlaySystemSound(SND_COMMAND01);
}

void Fighter::UpdateControl(Game& g) {
  ControlStep step(*this, GetControlWorld(), g);
  step.Run();
}
