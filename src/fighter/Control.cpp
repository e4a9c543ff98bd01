// A fighter's control step: this step's steering in, the next action out.
#include <cstdlib>
#include <initializer_list>

#include "data/BattleSetup.h"
#include "data/SystemResources.h"
#include "data/WeaponKinds.h"
#include "fighter/ControlRules.h"
#include "fighter/ControlSources.h"
#include "fighter/ControlWorld.h"
#include "fighter/Fighter.h"
#include "fighter/FighterQueries.h"
#include "game/Game.h"
#include "platform/InputPad.h"
#include "platform/IntOps.h"
#include "platform/Random.h"

namespace {

// System sound entries.
constexpr int SOUND_GRAB = 8;          // "Sound\Tsukami.wav"
constexpr int SOUND_WEAPON_GET = 30;   // "Sound\WeaponGet.wav"
constexpr int SOUND_CALL = 46;         // "Sound\Command01.wav"

constexpr int32_t CALL_FRAMES = 60;
constexpr int32_t GOAL_FRAMES = 600;
constexpr int32_t GOAL_CARRY_ME = 8;     // after an A call
constexpr int32_t GOAL_TEAM_UP = 7;      // after a B call
constexpr int32_t GUARD_MIN_FRAMES = 18;
constexpr int32_t SPECIAL_GAUGE_FOR_SUPER = 100;
constexpr int32_t JUMP_GRAVITY = 30;
constexpr int32_t RUN_SPEED_MIN = 50;
constexpr int32_t SLIDE_SPEED = 300;
constexpr int32_t INVINCIBLE_STEADY_BLINK = 6;
constexpr int32_t INVINCIBLE_FAST_BLINK_FROM = 300;

constexpr int32_t WEAPON_FLYING = 2;
constexpr int32_t WEAPON_LIFTED = 5;
constexpr uint8_t WEAPON_KIND_1 = 1;  // has moves of its own: skills 2 and 47, the dizzy strike
constexpr uint8_t WEAPON_KIND_THROWN_ONLY = 12;  // a punch throws it

PadInputSource g_PadSource;
// Null selects the pad source, so clearing the setting restores the pads.
InputSource* g_HumanSource = nullptr;
// While this is set, it replaces the human source for every fighter that has control and is not
// run by the computer.
InputSource* g_ReplaySource = nullptr;
CpuControlSource* g_CpuSource = nullptr;
ControlWorld g_DefaultWorld;
ControlWorld* g_World = nullptr;

// Truncation everywhere else; this one value is rounded away from zero.
int32_t DivideAwayFromZero(int32_t n, int32_t d) {
  // C++ division drops the remainder towards zero, so 56 / -30 gives -1. The remainder moves the
  // result one further from zero, here to -2. Exact quotients stay as they are.
  const int32_t q = n / d;
  return q * d == n ? q : q + ((n < 0) == (d < 0) ? 1 : -1);
}

}  // namespace

// ---- sources and world ---------------------------------------------------------------------

void PadInputSource::Read(Fighter& fighter, ControlReading& reading) {
  InputPad& pad = g_Pads[fighter.GetPlayerSlot() % PAD_COUNT];
  pad.Poll();
  // Opposite directions held together cancel to 0 on each axis.
  reading.stickX = pad.IsRight() - pad.IsLeft();
  reading.stickY = pad.IsDown() - pad.IsUp();
  for (int i = 0; i < CONTROL_INPUT_COUNT; ++i) reading.down[i] = pad.IsInputDown(i) ? 1 : 0;
  reading.specialRequest = 0;
}

void SetHumanInputSource(InputSource* source) { g_HumanSource = source; }
InputSource& GetHumanInputSource() { return g_HumanSource ? *g_HumanSource : g_PadSource; }
void SetReplayTrackSource(InputSource* source) { g_ReplaySource = source; }
InputSource* GetReplayTrackSource() { return g_ReplaySource; }
void SetCpuControlSource(CpuControlSource* source) { g_CpuSource = source; }
CpuControlSource* GetCpuControlSource() { return g_CpuSource; }

ControlWorld& GetControlWorld() { return g_World ? *g_World : g_DefaultWorld; }
void SetControlWorld(ControlWorld* world) { g_World = world; }

// The defaults for items and weapons find nothing, so pick-ups start working only once a world
// overriding them is set. Slopes, taking a weapon and hold states already reach the game or the
// fighter from here.
ItemSlot* ControlWorld::FindNearestItemSlot(Fighter&, int32_t) { return nullptr; }
Weapon* ControlWorld::FindPickupWeapon(Fighter&) { return nullptr; }
uint8_t ControlWorld::GetWeaponKind(const Weapon&) { return 0; }
uint8_t ControlWorld::GetWeaponState(const Weapon&) { return 0; }
uint8_t ControlWorld::GetSlope(int32_t cellX, int32_t cellY) { return g_Game.GetSlope(cellX, cellY); }
void ControlWorld::TakeWeapon(Fighter& fighter, Weapon& weapon) { fighter.TakeWeapon(&weapon); }
void ControlWorld::SetHoldState(Fighter& target, Fighter& holder, int32_t state) { target.SetHoldState(&holder, state); }

// ---- the step --------------------------------------------------------------------------------

struct ControlStep {
  // A new step object is made for each update, so its fields start empty every time. Whatever has
  // to last from step to step, such as hold counters, tap states and timers, lives in the fighter.
  Fighter& f;
  ControlWorld& world;

  // This step's steering.
  int32_t sx = 0, sy = 0;
  bool aFresh = false, bFresh = false, cFresh = false, cHeld = false, selectHeld = false;
  bool rising = false;
  int32_t c = 0;  // the action, with the skill run counted as running
  bool cpu = false;
  uint8_t specialRequest = 0;

  // The preparations.
  ItemSlot* item = nullptr;
  // Prepare fills in these candidates before any rule runs. A rule can then test a pointer for
  // null, and all rules judge the same situation.
  Weapon* weapon = nullptr;
  Fighter* grabTarget = nullptr;
  Fighter* rushGrabTarget = nullptr;
  Fighter* liftTarget = nullptr;
  bool canGuard = false;
  int32_t special = 0;

  ControlStep(Fighter& fighter, ControlWorld& w) : f(fighter), world(w) {}

  bool Has(int32_t skill) const { return f.HasSkill(skill) != 0; }
  bool NoWeapon() const { return f.heldWeapon_ == nullptr; }
  bool Neutral() const { return sx == 0 && sy == 0; }
  void Next(int32_t action) { f.nextAction_ = action; }
  // The first skill of the table the fighter has replaces the basic move.
  template <size_t N>
  void Upgrade(const SkillMove (&table)[N]) {
    // The order of the table is the priority: a fighter with several of the listed skills gets the
    // move of the first. With none of them, the basic move stays.
    for (const SkillMove& m : table)
      if (Has(m.skill)) {
        Next(m.action);
        return;
      }
  }
  // A punch or kick asked for starts from its first frame, with moving and
  // attacking closed until it opens them again.
  void EndAttackRequest() {
    f.frameCounter_ = 0;
    f.canMove_ = 0;
    f.canAttack_ = 0;
  }
  void Restart(int32_t action) {
    f.nextAction_ = action;
    f.frameCounter_ = 0;
  }
  uint8_t HeldKind() const { return f.heldWeapon_ ? world.GetWeaponKind(*f.heldWeapon_) : 0; }
  bool HeldHasProperty(int32_t test) const {
    return f.heldWeapon_ && WeaponKindHasProperty(test, HeldKind()) != 0;
  }
  int32_t RunSpeed() const {
    // A speed of 50 gives 170. A speed of 5 would give 35 and is raised to 50.
    const int32_t r = static_cast<int32_t>(f.GetSpeed(0)) * 3 + 20;
    return r < RUN_SPEED_MIN ? RUN_SPEED_MIN : r;
  }
  // The other end of a ride (the rider of a carrier, the carrier of a
  // rider): the partner, or whoever has this fighter as its partner.
  Fighter* RideLink() const { return f.partner_ ? f.partner_ : FindHolderOf(&f); }
  // The first, fresh press of A, B, A+B and A+C is spent.
  void SpendPresses() {
    // At the ceiling a counter reads as a long hold, not as a new press. ChargeMove takes the same
    // value on A for a full charge, but it also wants B released, and B is put at the ceiling here
    // too.
    f.holdCounters_[INPUT_A] = HOLD_COUNTER_MAX;
    f.holdCounters_[INPUT_B] = HOLD_COUNTER_MAX;
    f.holdCounters_[INPUT_AB] = HOLD_COUNTER_MAX;
    f.holdCounters_[INPUT_AC] = HOLD_COUNTER_MAX;
  }

  void Run();
  void ReadInputs();
  void CombinationCall();
  void CountInvincibility();
  void MashDownTime();
  void Prepare();
  void Decide();
  bool RunOrWalk();
  void WalkLinks();
  void Punch();
  void PunchWithoutWeapon(Fighter* lift, Fighter* stomp);
  void PunchWithWeapon();
  void Kick();
  void KickWithoutWeapon(Fighter* downedFront, Fighter* stomp);
  void KickWithWeapon();
  void CountTimers();

  // The decision rules, each applying itself when it holds.
  static bool LeaveMount(ControlStep& s);
  static bool CpuSpecial(ControlStep& s);
  static bool StopOnNeutral(ControlStep& s);
  static bool AirDive(ControlStep& s);
  static bool Jump(ControlStep& s);
  static bool AttackButtonGuard(ControlStep& s);
  static bool TakeItem(ControlStep& s);
  static bool TakeWeapon(ControlStep& s);
  static bool Grab(ControlStep& s);
  static bool DizzyEscape(ControlStep& s);
  static bool SlopeSlide(ControlStep& s);
  static bool DownTapMove(ControlStep& s);
  static bool SkillRun(ControlStep& s);
  static bool RushAtOpponent(ControlStep& s);
  static bool RunningJumpDrop(ControlStep& s);
  static bool ChargeMove(ControlStep& s);
  static bool RisingPunch(ControlStep& s);
  static bool DiveFromAbove(ControlStep& s);
  static bool PunchRule(ControlStep& s);
  static bool RisingKick(ControlStep& s);
  static bool KickRule(ControlStep& s);
  static bool Lift(ControlStep& s);
  static bool Guard(ControlStep& s);
  static bool Brake(ControlStep& s);
  static bool WalkRule(ControlStep& s);
  static bool FreeOrStanding(const Fighter& f);
};

// The requests cleared first are valid for one step. After that the order matters: inputs are read
// before the call that may consume them, the tap states are advanced before the preparations and
// rules that test them, and the timers are counted last.
void ControlStep::Run() {
  f.grabRequest_ = 0;
  f.secondRequest_ = 0;
  f.throwRequest_ = 0;
  f.hitThisFrame_ = 0;
  f.pointsThisStep_ = 0;

  // During a hit stop nothing below runs, so no input is read and no timer counts. A stop of 6
  // skips five steps; the sixth ends the shaking and goes on as a normal step.
  if (f.hitStop_ != 0) {
    if (--f.hitStop_ != 0) return;
    f.shake_ = 0;
  }

  // Acceleration is built anew from the steering on each step. Left in place, the last push would
  // go on after the stick was released.
  f.ax_ = f.ay_ = 0;
  if (!f.airborne_)
    f.jumpsMade_ = 0;
  else
    f.capX_ = f.capY_ = 0;

  // A lift sets carrying_ before its target is on the head, so this also drops a target that is
  // thrown into the air in the meantime.
  if (f.carrying_ && (!f.partner_ || f.partner_->IsAirborne())) {
    f.partner_ = nullptr;
    f.carrying_ = 0;
  }

  ReadInputs();
  f.stickXRepeat_ = StepStickRepeat(f.stickXRepeat_, sx);
  f.stickYRepeat_ = StepStickRepeat(f.stickYRepeat_, sy);
  CombinationCall();
  CountInvincibility();
  MashDownTime();
  // Where turning is open, the facing follows the stick before the rules run, so Brake, which
  // needs the stick against the facing, cannot apply on that step.
  if (f.canTurn_) {
    if (sx > 0) f.facing_ = 1;
    if (sx < 0) f.facing_ = 0;
  }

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
    // A fighter that loses control in a joint stance is given a kick press. Kick answers that
    // press in this action by undoing the link on both sides.
    bFresh = f.action_ == ACT_JOINT_STANCE;
    hold[INPUT_A] = hold[INPUT_B] = hold[INPUT_C] = 0;
  } else if (cpu) {
    ControlReading r;
    if (g_CpuSource) g_CpuSource->Read(f, r);
    sx = Sign(r.stickX);
    sy = Sign(r.stickY);
    // For the computer, a button that is down counts as fresh on every step, with no edge
    // detection. A source that keeps a button down therefore repeats the press.
    aFresh = r.down[INPUT_A] != 0;
    bFresh = r.down[INPUT_B] != 0;
    cFresh = cHeld = r.down[INPUT_C] != 0;
    selectHeld = r.down[INPUT_SELECT] != 0;
    specialRequest = r.specialRequest;
    for (int i = INPUT_A; i <= INPUT_C; ++i) hold[i] = StepHoldCounter(hold[i], r.down[i] != 0);
  } else {
    ControlReading r;
    if (g_ReplaySource) {
      g_ReplaySource->Read(f, r);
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
  // This state opens the special punches and kicks of RisingPunch and RisingKick. The landing
  // action does not count on its first frame; a feign pose counts throughout.
  rising = (f.action_ == ACT_LAND_B && f.frameCounter_ > 1) || f.feignPose_ > 0;
  c = f.action_ == ACT_SKILL_RUN ? ACT_RUN : f.action_;
}

void ControlStep::CombinationCall() {
  // A call still running blocks the next one until CountTimers clears it. A and B have to be
  // pressed afresh with Select held, while for C being held is enough.
  if (!g_BattleSetup.UseCombineMove || !selectHeld || !(aFresh || bFresh || cHeld) || f.combineCall_ != 0) return;
  const uint8_t call = aFresh ? 1 : bFresh ? 2 : 3;
  int8_t* hold = f.holdCounters_;
  // Moving the counters to the ceiling uses up the press for later steps. The clearing of aFresh
  // and bFresh at the end does the same for the rest of this step, so a call does not also start a
  // punch or kick.
  if (aFresh) hold[INPUT_A] = HOLD_COUNTER_MAX;
  if (bFresh) hold[INPUT_B] = HOLD_COUNTER_MAX;
  if (aFresh && bFresh) hold[INPUT_AB] = HOLD_COUNTER_MAX;
  if (aFresh && cFresh) hold[INPUT_AC] = HOLD_COUNTER_MAX;
  f.SetCombineCall(call);
  Fighter* mate = RequestAllyAssist(f, call);
  if (mate && cpu && g_CpuSource) {
    // The computer fighter gets a goal only when a teammate answered, and only for the first two
    // calls. A call made with C sets none.
    if (call == 1) g_CpuSource->SetGoal(f, GOAL_CARRY_ME, GOAL_FRAMES, mate);
    if (call == 2) g_CpuSource->SetGoal(f, GOAL_TEAM_UP, GOAL_FRAMES, mate);
  }
  aFresh = bFresh = false;
}

void ControlStep::CountInvincibility() {
  if (f.invincibilityTimer_ <= 0) return;
  const int32_t t = --f.invincibilityTimer_;
  if (t == 0) {
    f.invulnerable_ = 0;
    f.blink_ = 0;
    return;
  }
  f.invulnerable_ = 1;
  // Each blink phase lasts this many steps and gets shorter towards the end: 6 while 300 or more
  // remain, 5 at 299 and 1 below 60, where the blinking changes on every step.
  const int32_t period = t < INVINCIBLE_FAST_BLINK_FROM ? t / 60 + 1 : INVINCIBLE_STEADY_BLINK;
  f.blink_ = static_cast<uint8_t>((t / period) % 2);
}

void ControlStep::MashDownTime() {
  if (f.downTime_ == 0) return;
  // A person shortens the time on the ground by one for each step with a fresh A or B. The
  // computer gets the same reduction on every third frame of its action.
  if (cpu ? f.frameCounter_ % 3 == 0 : (aFresh || bFresh)) --f.downTime_;
}

void ControlStep::Prepare() {
  const int32_t a = f.action_;
  // The grab is A pressed while C is held. During a guard, canGrab_ is open for its first three
  // frames on the ground, so a grab can still replace a guard that C has just begun.
  if (NoWeapon() && aFresh && cHeld && f.canGrab_ && !f.airborne_ && !In(a, {ACT_HOLD, ACT_HOLD_B, ACT_MOUNT, ACT_RUN}))
    grabTarget = FindGrabTarget(f);

  // A guard started by A or B does not need C held. With that option on, the guard therefore lasts
  // past 18 frames before a released C can end it; otherwise it would stop on the next step.
  if (a == ACT_GUARD && !cHeld && (!g_BattleSetup.AttackButtonGuard || f.frameCounter_ > GUARD_MIN_FRAMES)) {
    Next(f.airborne_ ? ACT_FALL : ACT_IDLE_A);
    f.frameCounter_ = 0;
  }

  // CountTimers takes one off at the end of this same step, so 3 leaves 2 for the next step and 6
  // leaves 5.
  if (f.kind_ == KIND_NORMAL && !f.partner_ && NoWeapon() && a >= ACT_STAND && a <= ACT_RUNNING_JUMP && (aFresh || bFresh))
    f.catchWindow_ = Has(133) ? 6 : 3;

  const bool running = f.running_ > 0;
  // Off the run A or B picks things up, and during a run C does, which leaves the running punch
  // and kick free. Empty hands and no partner are required in both cases.
  if (f.kind_ != KIND_SPECIAL_CHARACTER && (((aFresh || bFresh) && !running) || (cFresh && running)) &&
      (f.canMove_ || In(a, {ACT_RUN, ACT_JUMP, ACT_RUNNING_JUMP})) && !f.partner_ && NoWeapon()) {
    if (!f.airborne_) item = world.FindNearestItemSlot(f, 1);
    // An item within reach takes precedence over a weapon. The first five frames of a jump are
    // left out, since the jump itself is made with A and B and those presses would otherwise also
    // search for a weapon.
    if (f.kind_ == KIND_NORMAL && !item && !(a == ACT_JUMP && f.frameCounter_ <= 5))
      weapon = world.FindPickupWeapon(f);
  }

  if (aFresh) rushGrabTarget = FindDashTarget(f);

  // Cleared on every step, so RushAtOpponent cannot act on a target found earlier.
  f.rushTarget_ = nullptr;
  if (NoWeapon() && f.sideTapState_ == -1 && c == ACT_RUN && Has(25) && !f.carrying_)
    f.rushTarget_ = FindOpponentInFront(&f);

  // A held weapon prevents guarding unless the fighter has skill 137 and the weapon has property
  // 3. In the air a guard also needs skill 10 and open attacking; on the ground it needs open
  // moving.
  const bool blocked = f.heldWeapon_ && !(Has(137) && HeldHasProperty(3));
  const bool open = !blocked && !rushGrabTarget && !f.invulnerable_ && !f.carrying_;
  canGuard = f.airborne_ ? open && f.canAttack_ && Has(10) : open && f.canMove_;

  if (f.kind_ == KIND_NORMAL && c == ACT_RUN && cFresh) liftTarget = FindDownedFighter(f);

  if (cpu && (f.kind_ == KIND_SPECIAL_TEAM_A || f.kind_ == KIND_SPECIAL_TEAM_B) && f.canAttack_) {
    const bool teamA = f.kind_ == KIND_SPECIAL_TEAM_A;
    if (specialRequest == 1)
      special = teamA ? 155 : 156;
    else if ((specialRequest == 2 || specialRequest == 3) && f.specialGauge_ >= SPECIAL_GAUGE_FOR_SUPER)
      special = specialRequest == 3 ? 205 : teamA ? 204 : 206;
  }

  // Holding C in the feign pose keeps the stick from starting anything.
  if (f.feignPose_ > 0 && cHeld) sx = sy = 0;
}

// The decision rules in their priority: the first that applies sets the
// next action and ends the decision.
using Rule = bool (*)(ControlStep& s);

bool ControlStep::LeaveMount(ControlStep& s) {
  if (!(s.sy < 0 && s.f.action_ == ACT_MOUNT)) return false;
  // The mounted fighter is released first, while partner_ still names it. The order keeps the
  // later EndMount from affecting which fighter is freed.
  if (s.f.partner_) s.f.partner_->EndMounted();
  s.f.EndMount();
  s.Next(ACT_WALK);
  return true;
}

bool ControlStep::CpuSpecial(ControlStep& s) {
  if (s.special == 0) return false;
  s.Next(s.special);
  return true;
}

bool ControlStep::StopOnNeutral(ControlStep& s) {
  // A neutral stick ends the decision only for the two walking actions. In any other action the
  // later rules still get their turn.
  if (!s.Neutral()) return false;
  if (s.f.action_ == ACT_WALK) {
    s.Restart(ACT_STAND);
    return true;
  }
  if (s.f.action_ == ACT_WALK_HOLDING) {
    s.Restart(ACT_HOLD_B);
    return true;
  }
  return false;
}

bool ControlStep::AirDive(ControlStep& s) {
  Fighter& f = s.f;
  // Starting an air punch or kick closes attacking. The exception for their first three frames
  // lets the second button of A+B arrive slightly late and still turn the attack into this move.
  const bool permitted = f.canAttack_ || (In(f.action_, {ACT_JUMP_KICK, ACT_JUMP_PUNCH}) && f.frameCounter_ < 4);
  if (!(f.airborne_ && s.sy > 0 && s.aFresh && s.bFresh && permitted && s.NoWeapon() && !f.partner_ &&
        (f.delegate_ || s.Has(38))))
    return false;
  s.Next(ACT_TRANSFORM);
  return true;
}

bool ControlStep::Jump(ControlStep& s) {
  Fighter& f = s.f;
  if (!(s.aFresh && s.bFresh && f.canJump_)) return false;
  f.frameCounter_ = 0;
  f.canMove_ = f.canAttack_ = f.canJump_ = 0;
  const int32_t power = f.GetJumpPower(0);
  // Negative is upwards. A jump power of 60 gives -(90 + 405) = -495, so even a power of 0 leaves
  // the ground at -405.
  f.vz_ = -(power * 3 / 2 + 405);
  const bool fromGround = !f.airborne_;
  // c is tested, not action_, so the skill run gives a running jump just as the plain run does.
  if ((f.running_ && f.airborne_) || In(s.c, {8, 10, 97, 125, 126, 131, 166})) {
    s.Next(ACT_RUNNING_JUMP);
    f.ay_ = s.sy * 50;
    f.jumpKind_ = 3;
  } else {
    s.Next(ACT_JUMP);
    if (fromGround) {
      f.ax_ = s.sx * 150;
      f.ay_ = s.sy * 50;
    }
    // The kind is remembered for the punch in the air: PunchWithoutWeapon offers skill 17 for a
    // sideways jump and skill 19 for a straight one. The running jump above is kind 3.
    f.jumpKind_ = s.sx != 0 ? 2 : 1;
  }
  // The push is folded into the fighter's own speed at take-off. A second jump in the air must not
  // add it again.
  if (fromGround) {
    f.vx_ += f.pushX_;
    f.vy_ += f.pushY_;
  }
  f.gravity_ = JUMP_GRAVITY;
  f.dax_ = f.day_ = 0;
  // A rider may jump off the head it sits on. The carrier is looked up first because RideLink
  // starts from partner_, which is cleared just below.
  if (f.riding_) {
    if (Fighter* carrier = s.RideLink()) carrier->DropRider();
    f.partner_ = nullptr;
    f.riding_ = 0;
  }
  return true;
}

bool ControlStep::AttackButtonGuard(ControlStep& s) {
  Fighter& f = s.f;
  if (!(f.kind_ != KIND_SPECIAL_CHARACTER && g_BattleSetup.AttackButtonGuard && (s.aFresh || s.bFresh) &&
        s.canGuard && IsThreatenedByAttacker(f)))
    return false;
  s.Restart(ACT_GUARD);
  // RunOrWalk allows a dodge out of the guard only once this count exceeds 4, so each new guard
  // starts that requirement afresh.
  f.guardCount_ = 0;
  return true;
}

bool ControlStep::TakeItem(ControlStep& s) {
  if (!s.item) return false;
  s.Next(ACT_TAKE_ITEM);
  s.f.ApplyItemEffect(s.item);
  return true;
}

bool ControlStep::TakeWeapon(ControlStep& s) {
  if (!s.weapon) return false;
  const uint8_t state = s.world.GetWeaponState(*s.weapon);
  if (s.f.airborne_ || state == WEAPON_FLYING || state == WEAPON_LIFTED) {
    // Caught out of the air: the hands close on it without an action.
    PlaySystemSound(SOUND_GRAB);
    // No action starts in this branch, so nothing else would use up the press. Without this the
    // same press could still pass for a fresh one.
    s.SpendPresses();
  } else {
    PlaySystemSound(SOUND_WEAPON_GET);
    s.Next(ACT_TAKE_WEAPON);
  }
  s.world.TakeWeapon(s.f, *s.weapon);
  return true;
}

bool ControlStep::Grab(ControlStep& s) {
  Fighter* t = s.grabTarget;
  if (!t) return false;
  Fighter& f = s.f;
  f.throwRequest_ = 1;
  f.partner_ = t;
  // Equal facings mean the target has its back to the fighter, which leads to the back throw;
  // opposite facings lead to the front throw.
  s.Next(t->GetFacing() == f.facing_ ? ACT_BACK_THROW : ACT_FRONT_THROW);
  s.world.SetHoldState(*t, f, 1);
  f.grabKind_ = 2;
  return true;
}

bool ControlStep::DizzyEscape(ControlStep& s) {
  if (!(s.f.action_ == ACT_DIZZY && s.f.upTapState_ == -1 && s.Has(39))) return false;
  s.Next(ACT_DIZZY_BURST);
  return true;
}

bool ControlStep::SlopeSlide(ControlStep& s) {
  Fighter& f = s.f;
  if (!(f.downTapState_ == -1 && !f.airborne_ && f.canAttack_ && !f.partner_ && !f.riding_ && s.NoWeapon() &&
        f.action_ != ACT_MOUNT))
    return false;
  // Positions are in hundredths of a pixel and slope cells are 8 pixels wide: an x_ of 12345 is
  // pixel 123 and so cell 15.
  const uint8_t slope = s.world.GetSlope(f.x_ / 100 / 8, f.y_ / 100 / 8);
  const bool downhill = f.facing_ == 0 ? In(slope, {1, 3, 5}) : In(slope, {2, 4, 6});
  if (!downhill) return false;
  s.Restart(ACT_SLOPE_SLIDE);
  f.vx_ = f.facing_ == 1 ? SLIDE_SPEED : -SLIDE_SPEED;
  // The slide starts at 300 and gets a deceleration of 10 against it, enough to cancel the speed
  // in 30 steps.
  f.dax_ = -f.vx_ / 30;
  return true;
}

// A fighter can have a partner and still be merely standing or idle, as a carrier is. These
// actions accept that, and the rules that object to carrying test it separately.
bool ControlStep::FreeOrStanding(const Fighter& f) { return !f.partner_ || In(f.action_, {ACT_STAND, ACT_IDLE_A, ACT_IDLE_B}); }

bool ControlStep::DownTapMove(ControlStep& s) {
  Fighter& f = s.f;
  if (!(FreeOrStanding(f) && f.downTapState_ == -1 && s.Has(35) && f.canAttack_ && !f.carrying_ && s.NoWeapon()))
    return false;
  s.Next(ACT_SKILL35_MOVE);
  return true;
}

bool ControlStep::SkillRun(ControlStep& s) {
  if (!(s.NoWeapon() && s.f.sideTapState_ == -1 && s.f.action_ == ACT_RUN && s.Has(54) && !s.f.carrying_))
    return false;
  s.Next(ACT_SKILL_RUN);
  return true;
}

bool ControlStep::RushAtOpponent(ControlStep& s) {
  if (!s.f.rushTarget_) return false;
  s.Next(ACT_SKILL25_MOVE);
  return true;
}

bool ControlStep::RunningJumpDrop(ControlStep& s) {
  Fighter& f = s.f;
  if (!(s.NoWeapon() && !f.carrying_ && f.stickYRepeat_ == 1 && f.action_ == ACT_RUNNING_JUMP && s.Has(7)))
    return false;
  s.Next(ACT_SKILL7_MOVE);
  return true;
}

bool ControlStep::ChargeMove(ControlStep& s) {
  Fighter& f = s.f;
  const int8_t* hold = f.holdCounters_;
  if (!(hold[INPUT_A] == HOLD_COUNTER_MAX && hold[INPUT_B] <= -2 && hold[INPUT_C] <= -2 && !f.carrying_ && f.canAttack_ &&
        s.NoWeapon()))
    return false;
  // Skill 20 is stricter than skill 21 here: with a partner it accepts the two idle actions but
  // not standing. A fighter with both skills that stands with a partner therefore gets the move of
  // skill 21.
  if (s.Has(20) && (!f.partner_ || In(f.action_, {ACT_IDLE_A, ACT_IDLE_B}))) {
    s.Next(ACT_AURA_PUNCH);
    return true;
  }
  if (s.Has(21) && FreeOrStanding(f)) {
    s.Next(ACT_SKILL21_MOVE);
    return true;
  }
  return false;
}

bool ControlStep::RisingPunch(ControlStep& s) {
  // When no listed skill fits, this returns false and the same press goes on to the ordinary
  // punch. Skill 72 is one action for both buttons, told apart by actionParam_: 0 from a punch, 1
  // from a kick.
  if (!(s.aFresh && s.rising && !s.f.carrying_)) return false;
  if (s.Has(4) && s.NoWeapon()) {
    s.Next(ACT_SPIN_ATTACK);
  } else if (s.Has(13) && s.NoWeapon()) {
    s.Next(ACT_SKILL13_MOVE);
  } else if (s.Has(15) && (s.NoWeapon() || s.HeldHasProperty(2))) {
    s.Next(ACT_BOMB_PUNCH);
  } else if (s.Has(72)) {
    s.f.actionParam_ = 0;
    s.Next(ACT_SKILL72_MOVE);
  } else {
    return false;
  }
  return true;
}

bool ControlStep::DiveFromAbove(ControlStep& s) {
  Fighter& f = s.f;
  if (!(s.NoWeapon() && !f.carrying_ && s.aFresh && f.stickYRepeat_ > 0 && f.canAttack_ && f.airborne_ && s.Has(37)))
    return false;
  s.Next(ACT_SKILL37_MOVE);
  return true;
}

bool ControlStep::PunchRule(ControlStep& s) {
  if (!(s.aFresh && s.f.canAttack_)) return false;
  // The press ends the decision whatever Punch chose, so no guard or walk follows on the same
  // step.
  s.Punch();
  return true;
}

bool ControlStep::RisingKick(ControlStep& s) {
  if (!(s.bFresh && s.rising && !s.f.carrying_)) return false;
  if (s.Has(3) && s.NoWeapon()) {
    s.Next(ACT_SKILL3_MOVE);
  } else if (s.Has(12) && s.NoWeapon()) {
    s.Next(ACT_LEAPING_DRAGON_KICK);
  } else if (s.Has(72)) {
    s.f.actionParam_ = 1;
    s.Next(ACT_SKILL72_MOVE);
  } else {
    return false;
  }
  return true;
}

bool ControlStep::KickRule(ControlStep& s) {
  if (!(s.bFresh && s.f.canAttack_)) return false;
  s.Kick();
  return true;
}

bool ControlStep::Lift(ControlStep& s) {
  if (!s.liftTarget) return false;
  s.Next(ACT_LIFT);
  // The target is claimed at once, but it becomes a rider only when TickLift ends and calls
  // RideOn.
  s.f.carrying_ = 1;
  s.f.partner_ = s.liftTarget;
  return true;
}

bool ControlStep::Guard(ControlStep& s) {
  Fighter& f = s.f;
  if (!(f.kind_ != KIND_SPECIAL_CHARACTER && s.cHeld && s.canGuard && f.feignPose_ == 0)) return false;
  s.Restart(ACT_GUARD);
  f.guardCount_ = 0;
  return true;
}

bool ControlStep::Brake(ControlStep& s) {
  Fighter& f = s.f;
  const bool against = f.facing_ == 1 ? s.sx < 0 : s.sx > 0;
  if (!(f.action_ == ACT_RUN && against)) return false;
  s.Restart(ACT_BRAKE);
  f.running_ = 0;
  return true;
}

bool ControlStep::WalkRule(ControlStep& s) { return s.RunOrWalk(); }

// Several rules answer the same buttons, so the order is part of the behaviour. AirDive precedes
// Jump because both want A+B. The button guard, grabs, pick-ups and skill moves precede PunchRule
// and KickRule, which take whatever press is left. Walking comes last.
static constexpr Rule DECISION_RULES[] = {
    ControlStep::LeaveMount,           // 1
    ControlStep::CpuSpecial,           // 2
    ControlStep::StopOnNeutral,        // 3
    ControlStep::AirDive,              // 4
    ControlStep::Jump,                 // 5
    ControlStep::AttackButtonGuard,    // 6
    ControlStep::TakeItem,             // 7
    ControlStep::TakeWeapon,           // 8
    ControlStep::Grab,                 // 9
    ControlStep::DizzyEscape,          // 10
    ControlStep::SlopeSlide,           // 11
    ControlStep::DownTapMove,          // 12
    ControlStep::SkillRun,             // 13
    ControlStep::RushAtOpponent,       // 14
    ControlStep::RunningJumpDrop,      // 15
    ControlStep::ChargeMove,           // 16
    ControlStep::RisingPunch,          // 17
    ControlStep::DiveFromAbove,        // 18
    ControlStep::PunchRule,            // 19
    ControlStep::RisingKick,           // 20
    ControlStep::KickRule,             // 21
    ControlStep::Lift,                 // 22
    ControlStep::Guard,                // 23
    ControlStep::Brake,                // 24
    ControlStep::WalkRule,             // 25
};

// When no rule applies, nextAction_ keeps the value it had, and the current action goes on.
void ControlStep::Decide() {
  for (Rule rule : DECISION_RULES)
    if (rule(*this)) return;
}

bool ControlStep::RunOrWalk() {
  const int32_t a = f.action_;
  if (a == ACT_BRAKE || a == ACT_SKILL_RUN) return false;
  if (a == ACT_RUN) {
    // With a run speed of 170 facing right and the stick down, ax_ is 170, ay_ is 170 / 3 = 56 and
    // dax_ is -5. day_ is rounded away from zero to -2; plain division would give -1.
    const int32_t r = RunSpeed();
    f.ax_ = f.facing_ == 1 ? r : -r;
    f.capX_ = f.ax_;
    f.ay_ = sy * r / 3;
    f.capY_ = f.ay_;
    f.dax_ = f.ax_ / -30;
    f.day_ = DivideAwayFromZero(f.ay_, -30);
    return true;
  }
  // A run starts when the side tap is complete and its last presses point the same way as the
  // stick now. Closing canMove_ afterwards keeps the walking branch below from taking over during
  // the run.
  if (sx != 0 && Sign(f.sidePressRun_) == sx && f.sideTapState_ == -1 && f.canMove_ && !f.riding_) {
    Restart(ACT_RUN);
    const int32_t r = RunSpeed();
    f.ax_ = sx * r;
    f.capX_ = f.ax_;
    f.ay_ = sy * r / 3;
    f.capY_ = f.ay_;
    f.dax_ = sx * -10;
    f.day_ = sy * -3;
    f.canMove_ = 0;
    f.running_ = 1;
    return true;
  }
  // Past frame 60 the move ends in its hurl on a press of A. A fighter without control cannot
  // press, so for it the hurl follows at once.
  if (a == ACT_SKILL34_MOVE && f.frameCounter_ > 60 && (!f.controlOn_ || aFresh)) {
    Next(ACT_SKILL34_HURL);
    return true;
  }
  if (FreeOrStanding(f) && f.upTapState_ == -1 && Has(34) && f.canAttack_ && !f.carrying_ && NoWeapon()) {
    Next(ACT_SKILL34_MOVE);
    return true;
  }
  if (Neutral()) return false;
  if (a == ACT_JUMP || a == ACT_RUNNING_JUMP) {
    // In the air the stick changes the speed itself, by 3 per step, so the flight bends gradually
    // and keeps its momentum.
    f.vx_ += sx * 3;
    f.vy_ += sy * 3;
    return true;
  }
  if (a == ACT_HOLD_B || a == ACT_WALK_HOLDING) {
    // The counter restarts only when the walk begins. Resetting it on each step would freeze the
    // walking animation in its first pose.
    if (a != ACT_WALK_HOLDING) f.frameCounter_ = 0;
    Next(ACT_WALK_HOLDING);
    const int32_t w = f.GetWalkSpeed();
    f.vx_ = sx * w;
    // Depth movement runs at seven tenths of the walking speed: 100 sideways is 70 in depth.
    // Multiplying before dividing keeps the fraction from being lost.
    f.vy_ = sy * w * 7 / 10;
    if (sx > 0) f.facing_ = 1;
    if (sx < 0) f.facing_ = 0;
    return true;
  }
  if (!f.airborne_ && NoWeapon() &&
      ((a == ACT_GUARD && f.guardCount_ > 4) || (f.feignPose_ > 0 && !cHeld))) {
    if (cpu && g_CpuSource) {
      const int32_t d = g_CpuSource->PickOpenDirectionFar(f);
      // The directions 1 to 8 go round clockwise from up: 3 is right, 5 down and 7 left, with the
      // even ones diagonal. Direction 4 gives sx 1 and sy 1. Any other value leaves both at 0, a
      // dodge on the spot.
      sx = d >= 2 && d <= 4 ? 1 : d >= 6 && d <= 8 ? -1 : 0;
      sy = d >= 4 && d <= 6 ? 1 : (d == 1 || d == 2 || d == 8) ? -1 : 0;
      f.stickXRepeat_ = static_cast<int8_t>(sx);
      f.stickYRepeat_ = static_cast<int8_t>(sy);
    }
    // TickDodge reads its direction from these two parameters on every frame, so the dodge keeps
    // its course even if the stick moves.
    f.actionParam_ = sx;
    f.actionParam2_ = sy;
    Restart(ACT_DODGE);
    return true;
  }
  if (f.canMove_ && !f.riding_) {
    if (a != ACT_WALK) f.frameCounter_ = 0;
    Next(ACT_WALK);
    const int32_t w = f.GetWalkSpeed();
    f.ax_ = sx * w;
    f.capX_ = f.ax_;
    f.ay_ = sy * w * 7 / 10;
    f.capY_ = f.ay_;
    f.dax_ = f.day_ = 0;
    // Called after ACT_WALK is set, because it may replace that choice with ACT_MOUNT.
    WalkLinks();
    return true;
  }
  return false;
}

// Walking into a teammate or a dizzy fighter links up with it; walking down
// onto a lying opponent sits on it.
void ControlStep::WalkLinks() {
  if (sx != 0 && NoWeapon()) {
    Fighter* mate = f.kind_ == KIND_NORMAL ? FindCombineMovePartner(&f) : nullptr;
    if (mate) {
      // The request tells the two links apart: 2 for a teammate and 1 for a dizzy fighter. A
      // teammate is looked for first and is linked from both sides.
      f.grabRequest_ = 2;
      f.linkedTeammate_ = mate;
      mate->SetLinkedTeammate(&f);
    } else {
      const int32_t slot = FindFighterInAction(f.slot_, ACT_DIZZY, 1, 16, 0);
      if (slot >= 0) {
        f.grabRequest_ = 1;
        f.partner_ = GetFighter(slot);
      }
    }
  }
  // A link made just above leaves grabRequest_ set and rules out sitting down on the same step.
  // Otherwise partner_ would be overwritten.
  if (f.kind_ == KIND_NORMAL && sy == 1 && f.grabRequest_ == 0 && !f.carrying_ && !f.riding_ && NoWeapon()) {
    int32_t slot = FindFighterInAction(f.slot_, ACT_LYING_FACE_UP, 0, 6, 2);
    if (slot < 0) slot = FindFighterInAction(f.slot_, ACT_LYING_FACE_DOWN, 0, 6, 2);
    Fighter* lying = GetFighter(slot);
    f.partner_ = lying;
    if (lying && lying->CanBeMounted()) {
      lying->BeMounted(f);
      Next(ACT_MOUNT);
      // The walk has already set a push in depth for this step. Left in place, it would carry the
      // fighter off the body it has just sat on.
      f.vy_ = f.ay_ = f.day_ = 0;
    } else {
      f.partner_ = nullptr;
    }
  }
}

void ControlStep::Punch() {
  Fighter* lift = nullptr;
  Fighter* stomp = nullptr;
  // A rush grab outranks both moves against a downed fighter, so neither is searched for then. The
  // stomp target matters only when there is nobody to lift.
  if (f.kind_ == KIND_NORMAL && !rushGrabTarget) {
    lift = FindDownedFighter(f);
    if (!lift) stomp = FindDownedTarget(f, 0);
  }
  const int32_t a = f.action_;
  if (a == ACT_HOLD || a == ACT_HOLD_B || a == ACT_WALK_HOLDING) {
    Next(a == ACT_HOLD ? ACT_FRONT_THROW : ACT_BACK_THROW);
    f.grabKind_ = 0;
    // If the held fighter is gone, the grip is released instead of starting a throw on nobody.
    if (f.partner_)
      f.StartThrow();
    else
      f.ReleaseGrip();
  } else if (a == ACT_JOINT_STANCE && f.linkedTeammate_) {
    Fighter& mate = *f.linkedTeammate_;
    // On the beat both fighters move together, with this one as the leader and the teammate
    // following.
    if (f.IsTimingInWindow()) {
      Next(ACT_JOINT_MOVE);
      f.jointLeader_ = 1;
      f.partner_ = &mate;
      mate.StartJointFollow();
    } else {
      // Out of time: the fighter throws its own teammate.
      Next(ACT_FRONT_THROW);
      f.grabKind_ = 0;
      f.partner_ = &mate;
      mate.Unlink();
      f.StartThrow();
    }
  } else if (a == ACT_MOUNT) {
    Restart(ACT_MOUNT_STRIKE);
  } else if (NoWeapon()) {
    PunchWithoutWeapon(lift, stomp);
  } else if (f.weaponAttackDelay_ == 0) {
    PunchWithWeapon();
  }
  // Upgrades touch only the plain punches, so a more specific choice made above, such as a throw
  // or a lift, is kept. A stored charge is spent ahead of any upgrade.
  if (f.nextAction_ == ACT_BASIC_PUNCH || f.nextAction_ == ACT_JUMP_PUNCH) {
    if (f.chargeLevel_) {
      Next(ACT_STOCK_PUNCH_RELEASE);
    } else {
      Upgrade(PUNCH_UPGRADES);
    }
  }
  EndAttackRequest();
}

void ControlStep::PunchWithoutWeapon(Fighter* lift, Fighter* stomp) {
  const int32_t a = f.action_;
  if (f.carrying_) {
    Next(f.airborne_ ? ACT_RIDER_SLAM_AIR : ACT_RIDER_SLAM);
    // The rider is launched while the link still exists, since RideLink finds it through partner_.
    // If no rider can be found, the carrier just clears its own half.
    if (Fighter* rider = RideLink())
      rider->BeSlammed(f.slot_);
    else
      f.DropRider();
    return;
  }
  if (rushGrabTarget) {
    f.throwRequest_ = 1;
    Next(ACT_FRONT_THROW);
    f.grabKind_ = 1;
    f.partner_ = rushGrabTarget;
    world.SetHoldState(*rushGrabTarget, f, 1);
    return;
  }
  if (c == ACT_RUN) {
    for (const SkillMove& m : RUN_PUNCHES)
      if (Has(m.skill)) {
        Next(m.action);
        return;
      }
    if (Has(53)) {
      // The number of frames run so far is handed to the move, and it has to be read here because
      // EndAttackRequest resets the counter afterwards.
      f.actionParam_ = f.frameCounter_;
      Next(ACT_SELF_SHURIKEN);
    } else {
      Next(ACT_RUNNING_PUNCH);
    }
    return;
  }
  // The rush at a dizzy opponent needs the ground, so an airborne fighter comes here even with one
  // nearby. The tests run from special to general: a falling jump with skill 9 is taken before the
  // jump's kind is looked at.
  if (!IsDizzyOpponentNear(f) || f.airborne_) {
    if (a == ACT_JUMP && f.vz_ > 0 && Has(9))
      Next(ACT_SKILL9_MOVE);
    else if (((a == ACT_JUMP && f.jumpKind_ == 2) || a == ACT_RUNNING_JUMP) && Has(17))
      Next(ACT_SKILL17_MOVE);
    else if (a == ACT_JUMP && f.jumpKind_ == 1 && Has(19))
      Next(ACT_SKILL19_MOVE);
    else if (a == ACT_RUNNING_JUMP)
      Next(Has(23) ? ACT_SKILL23_MOVE : Has(40) && !Has(41) ? ACT_SKILL40_CATCH : ACT_RUNNING_JUMP_PUNCH);
    else if (In(a, {ACT_JUMP, ACT_FALL, ACT_AIRBORNE_FALL}))
      Next(ACT_JUMP_PUNCH);
    else if (lift) {
      Next(ACT_LIFT);
      f.carrying_ = 1;
      f.partner_ = lift;
    } else {
      Next(stomp ? ACT_DOWN_PUNCH : ACT_BASIC_PUNCH);
    }
    return;
  }
  // The rush is shared by both buttons; 0 marks a punch and Kick's version passes 1.
  f.actionParam_ = 0;
  Next(ACT_DIZZY_RUSH);
}

void ControlStep::PunchWithWeapon() {
  // The first match wins. A kind that can only be thrown is settled before any skill, and the
  // skills come before the strike at a dizzy opponent. The plain swing remains when nothing else
  // fits.
  const uint8_t kind = HeldKind();
  if (kind == WEAPON_KIND_THROWN_ONLY)
    Next(ACT_WEAPON_THROW);
  else if (Has(32) && HeldHasProperty(1))
    Next(ACT_SKILL32_MOVE);
  else if (Has(33) && HeldHasProperty(1))
    Next(ACT_SKILL33_MOVE);
  else if (Has(2) && kind == WEAPON_KIND_1)
    Next(ACT_SKILL2_MOVE);
  else if (Has(47) && kind == WEAPON_KIND_1)
    Next(ACT_SKILL47_MOVE);
  else if (Has(28))
    Next(ACT_SKILL28_MOVE);
  else if (kind == WEAPON_KIND_1 && IsDizzyOpponentNear(f) && !f.airborne_)
    Next(ACT_DIZZY_RUSH);
  else
    Next(ACT_WEAPON_SWING);
}

void ControlStep::Kick() {
  Fighter* downedFront = nullptr;
  Fighter* stomp = nullptr;
  if (f.kind_ == KIND_NORMAL && !rushGrabTarget) {
    // With skill 48 a downed fighter in front is preferred, and the stomp target is sought only if
    // there is none.
    if (Has(48)) downedFront = FindDownedTarget(f, 1);
    if (!downedFront) stomp = FindDownedTarget(f, 0);
  }
  const int32_t a = f.action_;
  if (a == ACT_HOLD) {
    Next(ACT_HOLD_BLOW_A);
  } else if (a == ACT_HOLD_B || a == ACT_WALK_HOLDING) {
    Next(ACT_HOLD_BLOW_B);
  } else if (a == ACT_JOINT_STANCE) {
    // The teammate is released first, while linkedTeammate_ still names it. B and A+B are then
    // used up, so the press that parts the two does not also count as a new kick.
    if (f.linkedTeammate_) f.linkedTeammate_->Unlink();
    f.Unlink();
    f.holdCounters_[INPUT_B] = HOLD_COUNTER_MAX;
    f.holdCounters_[INPUT_AB] = HOLD_COUNTER_MAX;
  } else if (a == ACT_MOUNT) {
    Next(Has(42) ? ACT_MOUNT_FLURRY : ACT_MOUNT_KICK);
  } else if (NoWeapon()) {
    KickWithoutWeapon(downedFront, stomp);
  } else if (f.weaponAttackDelay_ == 0) {
    KickWithWeapon();
  }
  if (f.nextAction_ == ACT_BASIC_KICK || f.nextAction_ == ACT_JUMP_KICK) Upgrade(KICK_UPGRADES);
  EndAttackRequest();
}

void ControlStep::KickWithoutWeapon(Fighter* downedFront, Fighter* stomp) {
  const int32_t a = f.action_;
  if (f.carrying_) {
    Next(f.airborne_ ? ACT_RIDER_TOSS_AIR : ACT_RIDER_TOSS);
    if (Fighter* rider = RideLink())
      rider->BeTossed(f.slot_);
    else
      f.DropRider();
    return;
  }
  // Skill 22 replaces the running kick, so its owner passes on to the tests below. There a dizzy
  // opponent close by or a downed target still comes before the skill's own move.
  if (c == ACT_RUN && !Has(22)) {
    Next(ACT_RUNNING_KICK);
    return;
  }
  if (!IsDizzyOpponentNear(f) || f.airborne_) {
    if (downedFront) {
      Next(ACT_SKILL48_LIFT);
      f.partner_ = downedFront;
      f.throwRequest_ = 1;
    } else if (stomp) {
      Next(Has(5) ? ACT_SKILL5_MOVE : ACT_STOMP);
    } else if (Has(22)) {
      Next(ACT_SKILL22_MOVE);
    } else if (a == ACT_RUNNING_JUMP) {
      Next(Has(14) ? ACT_SKILL14_MOVE : ACT_RUNNING_JUMP_KICK);
    } else if (a == ACT_JUMP && f.vz_ > 0 && Has(8)) {
      Next(ACT_JUMP_GUILLOTINE);
    } else if (In(a, {ACT_JUMP, ACT_FALL, ACT_AIRBORNE_FALL})) {
      Next(Has(11) ? ACT_SKILL11_MOVE : Has(14) ? ACT_SKILL14_MOVE : ACT_JUMP_KICK);
    } else {
      Next(ACT_BASIC_KICK);
    }
    return;
  }
  f.actionParam_ = 1;
  Next(ACT_DIZZY_RUSH);
}

void ControlStep::KickWithWeapon() {
  if (f.running_) {
    // A throw from the table has to match both the fighter's skill and whether it is in the air.
    // Skill 70 comes after the search, so a skill of the fighter's own that matches is preferred
    // to the random draw.
    for (const SkillThrow& t : SKILL_THROWS)
      if ((t.inAir != 0) == (f.airborne_ != 0) && Has(t.skill)) {
        Next(t.action);
        return;
      }
    if (Has(70)) {
      Next(SKILL_THROWS[Random() % SKILL_THROW_COUNT].action);
      return;
    }
  }
  Next(ACT_WEAPON_THROW);
}

void ControlStep::CountTimers() {
  // The end of a combo also refills the armour. Skill 128 is tested first, so a fighter with both
  // skills gets 5 hits and 30 points, not 8 and 50.
  if (f.comboTimer_ != 0 && --f.comboTimer_ == 0) {
    f.comboDamage_ = 0;
    if (Has(128)) {
      f.armourHits_ = 5;
      f.armourPoints_ = 30;
    } else if (Has(129)) {
      f.armourHits_ = 8;
      f.armourPoints_ = 50;
    }
  }
  if (f.weaponAttackDelay_ != 0) --f.weaponAttackDelay_;
  if (f.catchWindow_ != 0) --f.catchWindow_;
  // The value 255 means marked until cleared, so it is left out of the countdown. Smaller values
  // reach 0, after which that fighter can be struck again.
  for (uint8_t& hit : f.fightersHit_)
    if (hit != 0 && hit != 255) --hit;
  // When the call's time runs out, combineCall_ returns to 0 and CombinationCall accepts a new
  // one.
  if (f.callTimer_ != 0 && --f.callTimer_ == 0) f.combineCall_ = 0;
  if (f.pointsDisplayTimer_ != 0) --f.pointsDisplayTimer_;
  if (f.chainTimer_ != 0 && --f.chainTimer_ == 0) {
    f.chainCount_ = 0;
    f.chainDamage_ = 0;
  }
  // Taken on the first frame so that an action counts once. The balances rise for attacks made
  // running or after a jump and fall for the others; being in the air without a jump counts as not
  // jumping.
  if (f.action_ > ACT_BY_RULES && f.frameCounter_ == 1) {
    f.runAttackBalance_ += f.running_ ? 1 : -1;
    f.airAttackBalance_ += f.airborne_ && f.jumpKind_ ? 1 : -1;
  }
  // Done last, so a window opened by Prepare on this same step is closed again if a rule has since
  // given the fighter a weapon or a partner.
  if (f.kind_ == KIND_NORMAL && (f.partner_ || f.heldWeapon_)) f.catchWindow_ = 0;
}

void Fighter::SetCombineCall(uint8_t code) {
  combineCall_ = code;
  // Setting the timer along with the code is what ends the call: CountTimers clears the code only
  // when this timer reaches 0.
  callTimer_ = CALL_FRAMES;
  PlaySystemSound(SOUND_CALL);
}

void Fighter::UpdateControl() {
  ControlStep step(*this, GetControlWorld());
  step.Run();
}
