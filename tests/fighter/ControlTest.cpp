// A fighter's control step: inputs in, the requested action out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "battle/BattleObjects.h"
#include "fighter/ControlFixture.h"
#include "game/Game.h"

namespace {

using controltest::ControlFixture;
using controltest::PadStep;
using A = ControlTestAccess;

// Reduces a count to its direction: 5 gives 1 - 0 = 1, -2 gives 0 - 1 = -1, and 0 stays 0. The
// replay test needs this because a track row keeps which way the stick was pushed, not for how
// many steps.
int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }

// A PadStep is stick x, stick y and the letters of what is down during that step. It describes a
// state, not an edge: feeding PRESS_A several times in a row is one long hold, and a release needs
// a step without the letter, such as NONE.
const PadStep NONE{};
const PadStep PRESS_A{0, 0, "A"};
const PadStep PRESS_B{0, 0, "B"};
const PadStep PRESS_C{0, 0, "C"};

// ---- inputs -------------------------------------------------------------------------------------

using ControlInputs = ControlFixture;

// On the pad, "D" is the A+B key and "E" the A+C key. The checks go through the hold counters of
// the plain buttons, since the keys act by pressing those.
TEST_F(ControlInputs, TheTwoButtonKeysPressTheirButtons) {
  Fighter& f = Put(0);
  f.SetStat(STAT_JUMP, 100);
  // The A+B key alone jumps as A and B pressed together do.
  EXPECT_EQ(Step(f, {0, 0, "D"}), ACT_JUMP);
  EXPECT_EQ(f.GetHoldCounter(INPUT_A), 1);
  EXPECT_EQ(f.GetHoldCounter(INPUT_B), 1);
  // 100 * 3 / 2 + 405 = 555, so the jump starts at -555: upward speed is negative.
  EXPECT_EQ(f.GetVz(), -(100 * 3 / 2 + 405));
  EXPECT_TRUE(f.IsInputHeld(0) && f.IsInputHeld(1) && !f.IsInputHeld(2));

  // The A+C key presses A and C: a released A goes down fresh, a C held
  // already stays held, as the buttons themselves would.
  Fighter& g = Put(1);
  // Different starting counters tell a new press from a continued one: A at -3 has been up for a
  // while and restarts at 1, while C at 4 moves on to its cap of 5. B is not part of the "E" key,
  // so it counts one more step up, from 0 to -1.
  A::SetHold(g, INPUT_A, -3);
  A::SetHold(g, INPUT_C, 4);
  Step(g, {0, 0, "E"});
  EXPECT_EQ(g.GetHoldCounter(INPUT_A), 1);
  EXPECT_EQ(g.GetHoldCounter(INPUT_C), 5);
  EXPECT_EQ(g.GetHoldCounter(INPUT_B), -1);

}

// A jump needs both presses to be new. Six steps of B bring its counter to the cap of 5, where it
// is no longer fresh, so adding A afterwards must not jump, whichever way the second button
// arrives.
TEST_F(ControlInputs, TheTwoButtonKeyOverAHeldButtonIsTheOtherButtonPressed) {
  // A over a held B, and the A+B key over it, alike; and A released first.
  for (const char* second : {"AB", "BD", "A"}) {
    SCOPED_TRACE(second);
    Reset();
    Fighter& f = Put(0);
    f.SetStat(STAT_JUMP, 100);
    for (int i = 0; i < 6; ++i) {
      Step(f, PRESS_B);
      // Drops the move that B has just requested, so that the next step again decides from the
      // stance instead of finding a change already pending.
      f.SetNextAction(f.GetAction());
    }
    Step(f, {0, 0, second});
    EXPECT_EQ(f.GetHoldCounter(INPUT_A), 1);
    // second[1] is the terminating zero for "A" and a letter for "AB" and "BD". It therefore tells
    // whether B is still down in this step: in the "A" case B is let go just as A goes down.
    EXPECT_EQ(f.GetHoldCounter(INPUT_B) > 0, second[1] != 0);
    EXPECT_NE(f.GetNextAction(), ACT_JUMP);
  }
}

// A replay track plays back what the recorder keeps: the stick repeat signs
// and the A, B, C and Select down flags.
class RecordedTrack : public InputSource {
 public:
  // One control step of the track. The stick values are signs only, and the buttons are in the
  // order A, B, C, Select, which Read maps back to the inputs.
  struct Row {
    int32_t x, y;
    uint8_t buttons[4];
  };
  std::vector<Row> rows;
  size_t next = 0;
  // Hands out one row per call and moves on. Past the last row it returns an empty Row, so the
  // fighter sees a neutral stick and no buttons rather than a read beyond the vector.
  void Read(Fighter&, ControlReading& r) override {
    const Row row = next < rows.size() ? rows[next++] : Row{};
    r.stickX = row.x;
    r.stickY = row.y;
    r.down[INPUT_A] = row.buttons[0];
    r.down[INPUT_B] = row.buttons[1];
    r.down[INPUT_C] = row.buttons[2];
    r.down[INPUT_SELECT] = row.buttons[3];
    // Both keys are set on every row, even neutral ones. If the control took them from a track, A,
    // B and C would be down throughout and the replayed actions would part from the live ones.
    r.down[INPUT_AB] = r.down[INPUT_AC] = 1;  // a track cannot hold these; they must be ignored
  }
};

// Plays the script twice: first live through the pad while each step is recorded, then through a
// second fighter fed from the track. Both must request the same action at every step, although the
// track has no entry for the two-button keys, only for the buttons they pressed.
TEST_F(ControlInputs, AReplayOfTheTwoButtonKeyJumpsAgain) {
  // The key alone, and the key over a button held already, which a track
  // keeps only as the buttons.
  const std::vector<PadStep> script = {{1, 0, ""}, {1, 0, "D"}, {0, 0, "D"}, NONE, {0, 0, "E"}, NONE,
                                       PRESS_B,    PRESS_B,     PRESS_B,     PRESS_B, PRESS_B, PRESS_B,
                                       {0, 0, "BD"}, {0, 0, "BD"}, NONE,   PRESS_C, PRESS_C, PRESS_C,
                                       PRESS_C,    PRESS_C,     {0, 0, "CE"}, NONE};
  Fighter& f = Put(0);
  RecordedTrack track;
  std::vector<int32_t> live;
  for (const PadStep& s : script) {
    live.push_back(Step(f, s));
    // Recorded after the step, because the repeat and hold counters take in this step's input only
    // while it runs. Reading them earlier would shift the track by one step.
    track.rows.push_back({Sign(f.GetStickXRepeat()), Sign(f.GetStickYRepeat()),
                          {f.IsInputHeld(0), f.IsInputHeld(1), f.IsInputHeld(2), f.IsInputHeld(3)}});
    f.SetNextAction(f.GetAction());  // keep the stance so that every step decides afresh
  }
  Fighter& g = Put(1);
  // From here on the control reads this local track through a pointer, so the track has to outlive
  // the replayed steps. UpdateControl is called directly because there is no pad step left to
  // feed.
  SetReplayTrackSource(&track);
  std::vector<int32_t> replayed;
  for (size_t i = 0; i < script.size(); ++i) {
    g.UpdateControl(g_Game);
    replayed.push_back(g.GetNextAction());
    g.SetNextAction(g.GetAction());
  }
  EXPECT_EQ(replayed, live);
  // Guards against an empty success: two runs that both did nothing would also be equal. Index 1
  // is the first step with the A+B key.
  EXPECT_EQ(live[1], ACT_JUMP);
  EXPECT_EQ(pad.reads, static_cast<int>(script.size()));  // the pad is not read while a replay plays
}

// A stays down for six steps, and the first four of them count as fresh. The punch must still
// start only once, since StepAction takes the request over and the later steps find the punch
// already running.
TEST_F(ControlInputs, OnePressStartsOneMove) {
  Fighter& f = Put(0);
  int starts = 0;
  for (int i = 0; i < 6; ++i) {
    Step(f, PRESS_A);
    // A start is a request that differs from the action under way. Without the first comparison,
    // each step spent inside the punch would be counted as another start.
    if (f.GetNextAction() != f.GetAction() && f.GetNextAction() == ACT_BASIC_PUNCH) ++starts;
    f.StepAction(g_Game, 0);
  }
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(f.GetAction(), ACT_BASIC_PUNCH);
}

TEST_F(ControlInputs, TappingTwiceStartsARun) {
  // The limits are those of the side tap detector: a release of 10 steps is still bridged and 11
  // is not, and a first push held for 10 steps is no tap. A failed second tap still walks, because
  // the stick is pushed.
  const struct {
    int push, release;
    bool runs;
  } cases[] = {{1, 10, true}, {1, 11, false}, {10, 1, false}, {3, 4, true}};
  for (const auto& c : cases) {
    Reset();
    Fighter& f = Put(0);
    f.SetStat(STAT_SPEED, 60);
    for (int i = 0; i < c.push; ++i) Step(f, {1, 0, ""});
    for (int i = 0; i < c.release; ++i) Step(f, NONE);
    const int32_t next = Step(f, {1, 0, ""});
    EXPECT_EQ(next == ACT_RUN, c.runs) << c.push << " " << c.release;
    if (c.runs) {
      EXPECT_EQ(A::GetAx(f), 200);  // 60 x 3 + 20
      EXPECT_EQ(A::GetDax(f), -10);
      EXPECT_EQ(A::GetRunningFlag(f), 1);
      EXPECT_EQ(f.IsFree(), 0);
    } else {
      EXPECT_EQ(next, ACT_WALK);
    }
  }
}

// C is pressed for a single step and then let go. With the setting on, the guard outlives the
// release for a fixed time; with it off, the guard depends on C staying down.
TEST_F(ControlInputs, AGuardByTheAttackButtonRuleLastsEighteenSteps) {
  for (int rule : {1, 0}) {
    Reset();
    g_BattleSetup.AttackButtonGuard = static_cast<uint8_t>(rule);
    Fighter& f = Put(0);
    Step(f, PRESS_C);
    f.StepAction(g_Game, 0);
    // Stops here if the guard never began, as the count below would then be 0 and say nothing
    // about how long a guard lasts.
    ASSERT_EQ(f.GetAction(), ACT_GUARD);
    // Steps whose control found the fighter guarding.
    int guarded = 0;
    // The limit of 40 ends the loop even if the guard never does. The count goes up before the
    // step, so the step that ends the guard is included: 18 kept frames plus the ending one make
    // 19.
    while (guarded < 40 && f.GetAction() == ACT_GUARD) {
      ++guarded;
      Step(f, NONE);
      f.StepAction(g_Game, 0);
    }
    if (rule)
      EXPECT_EQ(guarded, 19) << "frames 1 to 18 are kept, the 19th ends it";
    else
      EXPECT_EQ(guarded, 1) << "the first step without C ends it";
    EXPECT_EQ(f.GetAction(), ACT_IDLE_A);
  }
}

// With control off the pad is not read at all, so the A given to Step must have no effect. The old
// hold of 3 is wiped as well, instead of carrying over to when control returns.
TEST_F(ControlInputs, AFighterWithoutControlBrakesFromARun) {
  for (int facing : {0, 1}) {
    Fighter& f = Put(0, ACT_RUN, 10000, 10000, facing);
    A::SetRunning(f, 1);
    f.SetControlOn(0);
    A::SetHold(f, INPUT_A, 3);
    EXPECT_EQ(Step(f, PRESS_A), ACT_BRAKE);
    EXPECT_EQ(A::GetRunningFlag(f), 0);
    EXPECT_EQ(f.GetHoldCounter(INPUT_A), 0);
    EXPECT_EQ(pad.reads, 0);
    // The stick is set against the facing: facing 1 gives -1 and facing 0 gives 1. That is the
    // same pull against the run that brakes a controlled fighter in the decision cases below.
    EXPECT_EQ(f.GetStickXRepeat(), facing == 1 ? -1 : 1);
  }
  // Without control, the joint stance still reads a kick: it lets go of the link.
  Fighter& j = Put(1, ACT_JOINT_STANCE);
  Fighter& mate = Put(2, ACT_JOINT_STANCE);
  // The link is held by both fighters, so it is set on both sides here, and letting go has to
  // clear both. A pointer left on one side would keep that fighter tied to a teammate who has
  // gone.
  j.SetLinkedTeammate(&mate);
  mate.SetLinkedTeammate(&j);
  j.SetControlOn(0);
  Step(j, NONE);
  EXPECT_EQ(j.GetLinkedTeammate(), nullptr);
  EXPECT_EQ(j.GetNextAction(), ACT_STAND);
  EXPECT_EQ(mate.GetLinkedTeammate(), nullptr);
  EXPECT_TRUE(world.log.empty());
}

// Three frozen frames mean two steps where nothing counts, then a third that brings the freeze to
// 0 and runs normally. Each timer therefore keeps its value twice and drops by one at the end.
// Points are the exception, since they are cleared even in a frozen step.
TEST_F(ControlInputs, HitStopHoldsEveryTimer) {
  Fighter& f = Put(0, 44);
  f.SetFrozenFrames(3);
  A::SetInvincibility(f, 100);
  f.SetDownTime(50);
  A::SetComboTimer(f, 10);
  A::SetCombineCall(f, 1);
  A::SetCallTimer(f, 10);
  A::SetFighterHit(f, 2, 7);
  A::SetPointsThisStep(f, 9);
  for (int i = 0; i < 2; ++i) {
    Step(f, PRESS_A);
    EXPECT_EQ(A::GetInvincibility(f), 100);
    EXPECT_EQ(f.GetDownTime(), 50);
    EXPECT_EQ(f.GetComboTimer(), 10);
    EXPECT_EQ(A::GetCallTimer(f), 10);
    EXPECT_EQ(f.HasHitFighter(2), 7);
    // A is down during the freeze but not counted. That is why the same hold reads as a new press
    // in the third step and takes the down time from 50 to 49.
    EXPECT_EQ(f.GetHoldCounter(INPUT_A), 0);
    EXPECT_EQ(f.GetPointsThisStep(), 0) << "the step's points are cleared before the hit-stop";
  }
  EXPECT_EQ(pad.reads, 0);
  Step(f, PRESS_A);
  EXPECT_EQ(f.GetFrozenFrames(), 0);
  EXPECT_EQ(A::GetInvincibility(f), 99);
  EXPECT_EQ(f.GetDownTime(), 49) << "a fresh press mashes the down time";
  EXPECT_EQ(f.GetComboTimer(), 9);
  EXPECT_EQ(A::GetCallTimer(f), 9);
  EXPECT_EQ(f.HasHitFighter(2), 6);
}

// The timers start at 1, so a single step runs them out and shows what follows. The end of the
// combo clears its damage of 40 and, with skill 128, gives 30 armour points; the end of the call
// clears the call.
TEST_F(ControlInputs, TimersRunOutIntoTheirEffects) {
  Fighter& f = Put(0);
  Skills(f, {128});
  A::SetComboTimer(f, 1);
  A::SetComboDamage(f, 40);
  A::SetCombineCall(f, 2);
  A::SetCallTimer(f, 1);
  // Two marks side by side: 255 is a fixed value that does not count down, while 1 is an ordinary
  // count that reaches 0 in this step.
  A::SetFighterHit(f, 1, 255);
  A::SetFighterHit(f, 3, 1);
  Step(f, NONE);
  EXPECT_EQ(A::GetComboDamage(f), 0);
  EXPECT_EQ(A::GetArmourPoints(f), 30);
  EXPECT_TRUE(f.IsArmoured());
  EXPECT_EQ(f.GetCombineCall(), 0);
  EXPECT_EQ(f.HasHitFighter(1), 255) << "255 marks a fighter hit for the whole move";
  EXPECT_EQ(f.HasHitFighter(3), 0);
}

// In the air one step of stick changes the speed by 3 on each axis: 100 becomes 97 and -20 becomes
// -17. On the ground, walking with a held fighter sets the speed outright instead.
TEST_F(ControlInputs, SteeringInTheAirAndWalkingWithAHeldFighter) {
  Fighter& f = Put(0, ACT_JUMP);
  f.SetVx(100);
  f.SetVy(-20);
  EXPECT_EQ(Step(f, {-1, 1, ""}), ACT_JUMP);
  EXPECT_EQ(f.GetVx(), 97);
  EXPECT_EQ(f.GetVy(), -17);

  Fighter& h = Put(1, ACT_HOLD_B, 10000, 10000, 1);
  h.SetStat(STAT_SPEED, 60);  // walk speed 65
  // A value other than 0 makes the restart visible: starting to walk sets the frame counter back
  // to 0. Further down, a walk already under way must keep its 3.
  h.SetFrameCounter(7);
  EXPECT_EQ(Step(h, {-1, 1, ""}), ACT_WALK_HOLDING);
  EXPECT_EQ(h.GetFrameCounter(), 0);
  EXPECT_EQ(h.GetVx(), -65);
  // Depth speed is seven tenths of the walk speed in whole numbers: 65 * 7 = 455, and 455 / 10 =
  // 45.
  EXPECT_EQ(h.GetVy(), 65 * 7 / 10);
  EXPECT_EQ(h.GetFacing(), 0);
  h.SetAction(ACT_WALK_HOLDING);
  h.SetFrameCounter(3);
  Step(h, {0, -1, ""});
  EXPECT_EQ(h.GetFrameCounter(), 3) << "already walking: no restart";
  EXPECT_EQ(h.GetVx(), 0);
}

// The carry has to be dissolved before the buttons are judged. With the rider in the air, both the
// flag and the partner are cleared first, so B gives the ordinary kick 123; with the rider still
// in place, B gives 67, which belongs to carrying.
TEST_F(ControlInputs, ACarrierWhoseRiderLeftLetsGo) {
  for (bool riderAirborne : {false, true}) {
    Reset();
    Fighter& f = Put(0);
    Fighter& rider = Put(1, 72);
    A::SetCarrying(f, 1);
    f.SetPartner(&rider);
    rider.SetAirborne(riderAirborne ? 1 : 0);
    Step(f, PRESS_B);
    EXPECT_EQ(f.IsCarrying(), riderAirborne ? 0 : 1);
    EXPECT_EQ(f.GetNextAction(), riderAirborne ? 123 : 67);
    EXPECT_EQ(f.GetPartner(), riderAirborne ? nullptr : &rider);
  }
}

// The window opens at 3 steps, or 6 with skill 133, and loses one in the step that opens it,
// leaving 2 or 5. The next step, without a press, only counts down.
TEST_F(ControlInputs, APressOpensTheCatchWindow) {
  for (int skill : {0, 133}) {
    Reset();
    Fighter& f = Put(0);
    Skills(f, {skill});
    Step(f, PRESS_A);
    EXPECT_EQ(f.CanCatchWeapon(), skill ? 5 : 2) << "opened and counted down in the same step";
    Step(f, NONE);
    EXPECT_EQ(f.CanCatchWeapon(), skill ? 4 : 1);
  }
  Reset();
  Fighter& f = Put(0);
  f.SetPartner(&Put(1));
  Step(f, PRESS_A);
  EXPECT_EQ(f.CanCatchWeapon(), 0) << "not with a partner";
}

// The balances are taken when a move is on frame 1 and then kept for the rest of it. Move 150,
// begun while running and airborne, sets both to 1; a basic punch, begun standing on the ground,
// sets both back to 0.
TEST_F(ControlInputs, SpecialMovesKeepTheRunAndAirBalances) {
  Fighter& f = Put(0, 150);
  f.SetFrameCounter(1);
  A::SetRunning(f, 1);
  f.SetAirborne(1);
  A::SetJumpKind(f, 3);
  Step(f, NONE);
  EXPECT_EQ(f.GetRunAttackBalance(), 1);
  EXPECT_EQ(f.GetAirAttackBalance(), 1);
  f.SetFrameCounter(2);
  Step(f, NONE);  // only on a move's first frame
  EXPECT_EQ(f.GetRunAttackBalance(), 1);
  // Current and next action are set together, so the step finds the punch under way rather than a
  // change about to happen.
  f.SetAction(ACT_BASIC_PUNCH);
  f.SetNextAction(ACT_BASIC_PUNCH);
  f.SetFrameCounter(1);
  A::SetRunning(f, 0);
  f.SetAirborne(0);
  Step(f, NONE);
  EXPECT_EQ(f.GetRunAttackBalance(), 0);
  EXPECT_EQ(f.GetAirAttackBalance(), 0);
}

// The timer counts down first, then is divided, and an odd quotient gives blink 1. The divisor is
// 6 from 300 up and timer / 60 + 1 below that, so it shrinks from 5 to 1 and the blink speeds up.
// A timer of 1 reaches 0 in this step, which ends the protection at once.
TEST_F(ControlInputs, InvincibilityBlinksFasterTowardsItsEnd) {
  const struct {
    int32_t timer;
    uint8_t blink, invulnerable;
  } cases[] = {
      {400, 0, 1},  // 399 / 6 = 66
      {393, 1, 1},  // 392 / 6 = 65
      {301, 0, 1},  // 300 / 6 = 50
      {300, 1, 1},  // 299 / (299 / 60 + 1) = 59
      {62, 0, 1},   // 61 / 2 = 30
      {61, 0, 1},   // 60 / 2 = 30
      {60, 1, 1},   // 59 / 1 = 59
      {1, 0, 0},
  };
  for (const auto& c : cases) {
    Fighter& f = Put(0);
    A::SetInvincibility(f, c.timer);
    Step(f, NONE);
    EXPECT_EQ(A::GetBlink(f), c.blink) << c.timer;
    EXPECT_EQ(f.IsInvulnerable(), c.invulnerable) << c.timer;
  }
}

TEST_F(ControlInputs, ACombinationCallSpendsThePress) {
  g_BattleSetup.UseCombineMove = 1;
  Fighter& f = Put(0);
  Fighter& mate = Put(1);
  // Puts the second fighter on the caller's team, as a call needs a teammate to answer it. The
  // second half does the same with team 2 for the caller in slot 2.
  mate.SetTeam(0);
  mate.SetCpu(1);
  EXPECT_EQ(Step(f, {0, 0, "SA"}), ACT_STAND) << "the press calls and starts nothing";
  EXPECT_EQ(f.GetCombineCall(), 1);
  EXPECT_EQ(A::GetCallTimer(f), 59);
  // The press is spent by moving its counter straight to 5, the held value. A is no longer fresh,
  // so the same press cannot start a punch in this step or the following ones.
  EXPECT_EQ(f.GetHoldCounter(INPUT_A), 5);
  ASSERT_EQ(brain.assignments.size(), 1u);
  EXPECT_EQ(brain.assignments[0].slot, 1);
  EXPECT_EQ(brain.assignments[0].call, 1);
  // Calls use the values 1 to 3, and an answer lies at 128 or above, so the same field tells a
  // caller from a helper.
  EXPECT_GE(mate.GetCombineCall(), 128) << "the teammate answers";
  EXPECT_TRUE(brain.goals.empty()) << "a human's own steering is not a brain's";
  Step(f, {0, 0, "SB"});
  EXPECT_EQ(brain.assignments.size(), 1u) << "no second call while one is shown";

  // A computer fighter's own brain follows up on its call.
  for (const auto& [buttons, call, goal] : {std::tuple{"AS", 1, 8}, std::tuple{"BS", 2, 7}, std::tuple{"CS", 3, -1}}) {
    // Reset comes first in each round, so the setting and both fighters have to be set up again
    // after it.
    Reset();
    g_BattleSetup.UseCombineMove = 1;
    Fighter& c = Put(2);
    c.SetCpu(1);
    Fighter& helper = Put(3);
    helper.SetTeam(2);
    helper.SetCpu(1);
    const std::string b = buttons;
    // A computer fighter takes its inputs from the brain's reading, not from the pad, which is why
    // the buttons go here and Step gets NONE.
    brain.reading.down[INPUT_A] = b.find('A') != std::string::npos;
    brain.reading.down[INPUT_B] = b.find('B') != std::string::npos;
    brain.reading.down[INPUT_C] = b.find('C') != std::string::npos;
    brain.reading.down[INPUT_SELECT] = 1;
    Step(c, NONE);
    EXPECT_EQ(c.GetCombineCall(), call);
    // A call with C has no goal to follow it, marked by -1 in the table. The other two each set
    // exactly one goal, aimed at the helper for 600 frames.
    if (goal < 0) {
      EXPECT_TRUE(brain.goals.empty());
    } else {
      ASSERT_EQ(brain.goals.size(), 1u);
      EXPECT_EQ(brain.goals[0].goal, goal);
      EXPECT_EQ(brain.goals[0].frames, 600);
      EXPECT_EQ(brain.goals[0].target, &helper);
    }
  }
}

// Request 1 works with an empty gauge, while requests 2 and 3 need 100: 99 is refused and 100
// accepted. The kind chooses the move, and a normal fighter gets none even with 300.
TEST_F(ControlInputs, AComputerSuperMoveNeedsAFullGauge) {
  const struct {
    uint8_t kind, request;
    int16_t gauge;
    int32_t expected;
  } cases[] = {
      {KIND_SPECIAL_TEAM_A, 1, 0, 155},   {KIND_SPECIAL_TEAM_B, 1, 0, 156},   {KIND_SPECIAL_TEAM_A, 2, 99, ACT_STAND},
      {KIND_SPECIAL_TEAM_A, 2, 100, 204}, {KIND_SPECIAL_TEAM_A, 3, 100, 205}, {KIND_SPECIAL_TEAM_B, 2, 100, 206},
      {KIND_SPECIAL_TEAM_B, 3, 100, 205}, {KIND_SPECIAL_TEAM_B, 3, 99, ACT_STAND}, {KIND_NORMAL, 1, 300, ACT_STAND},
  };
  for (const auto& c : cases) {
    Reset();
    Fighter& f = Put(0);
    f.SetCpu(1);
    f.SetKind(c.kind);
    A::SetSpecialGauge(f, c.gauge);
    brain.reading.specialRequest = c.request;
    brain.reading.down[INPUT_A] = brain.reading.down[INPUT_B] = 1;  // the special goes before a jump
    f.SetStat(STAT_JUMP, 100);
    const int32_t next = Step(f, NONE);
    // ACT_STAND in the table stands for "no special move". A and B are down in every case, so a
    // refused request falls through to the jump and that is what is compared.
    EXPECT_EQ(next, c.expected == ACT_STAND ? ACT_JUMP : c.expected) << int(c.kind) << " " << int(c.request);
  }
}

// Directions run clockwise from 1 for up, with y growing downwards: 3 is right (1, 0), 5 is down
// (0, 1) and 7 is left (-1, 0).
TEST_F(ControlInputs, AComputerDodgesTheWayItsBrainPoints) {
  const struct {
    int32_t direction, x, y;
  } cases[] = {{1, 0, -1}, {2, 1, -1}, {3, 1, 0}, {4, 1, 1}, {5, 0, 1}, {6, -1, 1}, {7, -1, 0}, {8, -1, -1}};
  for (const auto& c : cases) {
    Reset();
    Fighter& f = Put(0, ACT_GUARD);
    f.SetCpu(1);
    // 5 is the lowest guard count that allows a dodge; the decision cases show that 4 does not.
    A::SetGuardCount(f, 5);
    // The stick only asks for the dodge; the way comes from the brain. For direction 7 the stick
    // says 1, yet the dodge and the stick repeat both end at -1.
    brain.reading.stickX = 1;
    brain.direction = c.direction;
    EXPECT_EQ(Step(f, NONE), ACT_DODGE);
    EXPECT_EQ(f.GetActionParam(), c.x) << c.direction;
    EXPECT_EQ(A::GetActionParam2(f), c.y) << c.direction;
    EXPECT_EQ(f.GetStickXRepeat(), c.x);
    EXPECT_EQ(f.GetStickYRepeat(), c.y);
  }
}

TEST_F(ControlInputs, MashingShortensTheDownTime) {
  Fighter& human = Put(0, 44);
  human.SetDownTime(10);
  // A is down for five steps, but its counter is 5 in the last, which is no longer fresh. That
  // leaves four steps of A and one of B: 10 - 4 - 1 = 5.
  for (const PadStep& s : {PRESS_A, PRESS_A, PRESS_A, PRESS_A, PRESS_A, NONE, PRESS_B}) Step(human, s);
  EXPECT_EQ(human.GetDownTime(), 5) << "four fresh A steps and one fresh B";

  Fighter& cpu = Put(1, 44);
  cpu.SetCpu(1);
  cpu.SetDownTime(10);
  // The frame counter is set by hand to cover six frames in a row. Every third one takes a step
  // off, so two count: 10 - 2 = 8. No button is needed.
  for (int fc : {1, 2, 3, 4, 5, 6}) {
    cpu.SetFrameCounter(fc);
    Step(cpu, NONE);
  }
  EXPECT_EQ(cpu.GetDownTime(), 8) << "a computer on every third frame";
}

// ---- the decision, rule by rule -------------------------------------------------------------

struct DecisionCase {
  const char* what;
  // Runs after the fighter in slot 0 has its speed and jump values but before the tap steps, so
  // those steps are already played in the state prepared here.
  std::function<void(ControlFixture&, Fighter&)> setup;
  std::vector<PadStep> before;  // steps that set the tap detectors up
  PadStep step;
  int32_t expected;
  // What the judged step alone must write to the world log. Left empty, it demands that the step
  // wrote nothing, so an unwanted pick-up or grab fails the case too.
  std::vector<std::string> log = {};
  // What the step did to the other fighters.
  std::function<void(ControlFixture&, Fighter&)> then = {};
};

// The weapon and the item are members so that the pointers handed to the test world stay valid for
// the whole test.
class ControlDecision : public ControlFixture {
 protected:
  Weapon weapon;
  ItemSlot item;
};

// Places a second fighter dx ahead of f; the checks find it again as g_Fighters[1]. Passing team 0
// makes it a teammate of f, which decides the cases with a lying fighter.
Fighter& Other(ControlFixture&, Fighter& f, int32_t dx, int32_t action, int team = -1) {
  return controltest::FighterInFront(f, dx, action, team);
}

// The number that opens each name is the rule's rank, and a lower one goes first. Many cases meet
// the conditions of several rules at once, so the expected action shows which rule won, and near
// misses show where a rule stops applying.
TEST_F(ControlDecision, RulesApplyInTheirPriority) {
  const PadStep AB{0, 0, "AB"};
  const PadStep AC{0, 0, "AC"};
  // One push and one neutral step bring a tap detector to where the next push in the same
  // direction counts as the second tap.
  const std::vector<PadStep> downTap = {{0, 1, ""}, NONE};
  const std::vector<PadStep> upTap = {{0, -1, ""}, NONE};
  const std::vector<PadStep> rightTap = {{1, 0, ""}, NONE};
  // Sets action and next action alike so that no change is pending. It also overwrites the
  // permissions, so a case that needs different ones has to set them after this call.
  auto inAir = [](Fighter& f, int32_t action) {
    f.SetAction(action);
    f.SetNextAction(action);
    f.SetAirborne(1);
    A::SetPermissions(f, 0, 0, 1, 0, 1);
  };
  // Local copies of the pointers, so that the lambdas with [=] capture plain pointers by value.
  Weapon* weapon = &this->weapon;
  ItemSlot* item = &this->item;
  const std::vector<DecisionCase> cases = {
      {"1 stick up leaves a mount",
       [](ControlFixture& fx, Fighter& f) {
         f.SetAction(ACT_MOUNT), f.SetNextAction(ACT_MOUNT);
         Fighter& under = Other(fx, f, 4, 44);
         under.SetMounted(1);
         under.SetPartner(&f);
         f.SetPartner(&under);
       },
       {}, {0, -1, "A"}, ACT_WALK, {}, [](ControlFixture&, Fighter& f) {
         EXPECT_EQ(f.GetPartner(), nullptr);
         EXPECT_EQ(g_Fighters[1].GetMounted(), 0);
         EXPECT_EQ(g_Fighters[1].GetPartner(), nullptr);
       }},
      {"2 a computer's special goes before a jump",
       [](ControlFixture& fx, Fighter& f) {
         f.SetCpu(1), f.SetKind(KIND_SPECIAL_TEAM_A);
         fx.brain.reading.specialRequest = 1;
         fx.brain.reading.down[INPUT_A] = 1;
         fx.brain.reading.down[INPUT_B] = 1;
       },
       {}, NONE, 155},
      {"3 a neutral stick stops a walk", [](ControlFixture&, Fighter& f) { f.SetAction(ACT_WALK); }, {}, NONE,
       ACT_STAND},
      {"3 and a walk with a held fighter",
       [](ControlFixture&, Fighter& f) { f.SetAction(ACT_WALK_HOLDING); }, {}, NONE, ACT_HOLD_B},
      {"4 a dive down from a jump with skill 38",
       [=](ControlFixture&, Fighter& f) { Skills(f, {38}), inAir(f, ACT_JUMP); }, {}, {0, 1, "AB"}, 95},
      {"4 also just after an air kick without the permission",
       [=](ControlFixture&, Fighter& f) {
         Skills(f, {38}), inAir(f, 127), A::SetPermissions(f, 0, 0, 0, 0, 0), f.SetFrameCounter(3);
       },
       {}, {0, 1, "AB"}, 95},
      {"4 needs the skill, else nothing in the air",
       [=](ControlFixture&, Fighter& f) { inAir(f, ACT_JUMP), A::SetPermissions(f, 0, 0, 0, 0, 0); }, {},
       {0, 1, "AB"}, ACT_JUMP},
      {"5 a jump goes before a grab and an item",
       [=](ControlFixture& fx, Fighter& f) {
         // Everything at once: an item to take, a fighter within grabbing reach, and A, B and C
         // all down. The jump still wins.
         fx.world.item = item;
         Other(fx, f, 10, ACT_STAND);
       },
       {}, {0, 0, "ABC"}, ACT_JUMP},
      {"5 a running jump from a run",
       [](ControlFixture&, Fighter& f) { f.SetAction(ACT_RUN), f.SetNextAction(ACT_RUN); }, {}, AB,
       ACT_RUNNING_JUMP},
      {"6 the attack button guards against a threat",
       [=](ControlFixture& fx, Fighter& f) {
         g_BattleSetup.AttackButtonGuard = 1;
         fx.world.item = item;
         Fighter& o = Other(fx, f, 30, 124);
         A::SetAttackPhase(o, 1), A::SetDepthReach(o, 5);
       },
       {}, PRESS_A, ACT_GUARD},
      {"6 no guard without the setting",
       [=](ControlFixture& fx, Fighter& f) {
         Fighter& o = Other(fx, f, 30, 124);
         // The same threat as in the case before, but the setting is off, so A keeps its usual
         // meaning and punches.
         A::SetAttackPhase(o, 1), A::SetDepthReach(o, 5);
       },
       {}, PRESS_A, ACT_BASIC_PUNCH},
      {"7 an item goes before a weapon",
       [=](ControlFixture& fx, Fighter&) {
         fx.world.item = item;
         fx.world.weapon = weapon;
       },
       {}, PRESS_B, ACT_TAKE_ITEM, {"item-used"}},
      {"8 a lying weapon is picked up",
       [=](ControlFixture& fx, Fighter&) { fx.world.weapon = weapon; }, {},
       PRESS_A, ACT_TAKE_WEAPON, {"take-weapon:0"}},
      {"8 a flying weapon is caught without an action",
       [=](ControlFixture& fx, Fighter&) {
         // State 2 is the flying weapon. The log shows that it was taken, yet the fighter keeps
         // standing, unlike with a lying one.
         fx.world.weapon = weapon;
         fx.world.weaponState = 2;
       },
       {}, PRESS_A, ACT_STAND, {"take-weapon:0"}},
      {"8 running, C picks a weapon up",
       [=](ControlFixture& fx, Fighter& f) {
         fx.world.weapon = weapon;
         A::SetRunning(f, 1), f.SetAction(ACT_RUN), f.SetNextAction(ACT_RUN);
       },
       {}, PRESS_C, ACT_TAKE_WEAPON, {"take-weapon:0"}},
      {"8 not in the first 5 frames of a jump",
       [=](ControlFixture& fx, Fighter& f) {
         fx.world.weapon = weapon;
         // The edge of the rule: on frame 5 A is still the air attack 128, and on frame 6 in the
         // case below it catches the weapon.
         inAir(f, ACT_JUMP);
         f.SetFrameCounter(5);
       },
       {}, PRESS_A, 128},
      {"8 later in the jump a weapon is caught in the air",
       [=](ControlFixture& fx, Fighter& f) {
         fx.world.weapon = weapon;
         inAir(f, ACT_JUMP);
         f.SetFrameCounter(6);
       },
       {}, PRESS_A, ACT_JUMP, {"take-weapon:0"}},
      {"9 a grab from the front", [](ControlFixture& fx, Fighter& f) { Other(fx, f, 10, ACT_STAND); }, {}, AC,
       ACT_FRONT_THROW, {"hold1:1"}},
      {"9 a grab from behind",
       [](ControlFixture& fx, Fighter& f) { Other(fx, f, 10, ACT_STAND).SetFacing(f.GetFacing()); }, {}, AC,
       ACT_BACK_THROW, {"hold1:1"}},
      {"9 nobody within reach is a punch", [](ControlFixture& fx, Fighter& f) { Other(fx, f, 17, ACT_STAND); },
       {}, AC, ACT_BASIC_PUNCH},
      {"10 a second tap up shakes off dizziness",
       [](ControlFixture&, Fighter& f) { Skills(f, {39}), f.SetAction(ACT_DIZZY), f.SetNextAction(ACT_DIZZY); },
       upTap, {0, -1, ""}, 96},
      {"11 a second tap down slides down a slope",
       [](ControlFixture& fx, Fighter&) { fx.world.slope = 2; }, downTap,
       {0, 1, ""}, 131},
      {"11 not up a slope",
       [](ControlFixture& fx, Fighter&) { fx.world.slope = 1; }, downTap,
       {0, 1, ""}, ACT_WALK},
      {"12 a second tap down with skill 35", [](ControlFixture&, Fighter& f) { Skills(f, {35}); }, downTap,
       {0, 1, ""}, 177},
      {"13 a second tap while running with skill 54",
       [](ControlFixture&, Fighter& f) { Skills(f, {54}), f.SetAction(ACT_RUN), f.SetNextAction(ACT_RUN); },
       rightTap, {1, 0, ""}, ACT_SCREW_DASH},
      {"14 a rush at an opponent ahead with skill 25",
       [](ControlFixture& fx, Fighter& f) {
         Skills(f, {25}), f.SetAction(ACT_RUN), f.SetNextAction(ACT_RUN);
         Other(fx, f, 100, ACT_STAND);
       },
       rightTap, {1, 0, ""}, 167},
      {"15 pushing down in a running jump with skill 7",
       [=](ControlFixture&, Fighter& f) { Skills(f, {7}), inAir(f, ACT_RUNNING_JUMP); }, {}, {0, 1, ""}, 150},
      {"16 a charged punch with skill 20",
       [](ControlFixture&, Fighter& f) {
         // The counters move before the rule looks at them: A goes from 4 to 5, B and C from -1 to
         // -2. For skill 21 below, A stays at 5, B goes from -3 to -4 and C stays at -5.
         Skills(f, {20}), A::SetHold(f, INPUT_A, 4), A::SetHold(f, INPUT_B, -1), A::SetHold(f, INPUT_C, -1);
       },
       {}, PRESS_A, 91},
      {"16 with skill 21",
       [](ControlFixture&, Fighter& f) {
         Skills(f, {21}), A::SetHold(f, INPUT_A, 5), A::SetHold(f, INPUT_B, -3), A::SetHold(f, INPUT_C, -5);
       },
       {}, PRESS_A, 92},
      {"16 not while B was let go only a step ago",
       [](ControlFixture&, Fighter& f) {
         // B goes from 0 to -1, which is too recent a release for the charge. A is at 5 by then
         // and not fresh, so there is no ordinary punch either and the fighter stands.
         Skills(f, {20}), A::SetHold(f, INPUT_A, 4), A::SetHold(f, INPUT_B, 0), A::SetHold(f, INPUT_C, -1);
       },
       {}, PRESS_A, ACT_STAND},
      {"17 a rising punch with skill 4",
       [](ControlFixture&, Fighter& f) { Skills(f, {4}), f.SetFeignPose(1); }, {}, PRESS_A, 147},
      {"17 skill 72 gives the rising move with parameter 0",
       [](ControlFixture&, Fighter& f) {
         Skills(f, {72}), f.SetAction(ACT_LAND_B), f.SetNextAction(ACT_LAND_B), f.SetFrameCounter(2);
         A::SetPermissions(f, 0, 0, 1, 0, 0);
       },
       {}, PRESS_A, 200},
      {"17 not on the first landing frame",
       [](ControlFixture&, Fighter& f) {
         // On frame 1 of the landing the rising move is not open yet and A gives a plain punch;
         // the case above passes on frame 2.
         Skills(f, {4}), f.SetAction(ACT_LAND_B), f.SetNextAction(ACT_LAND_B), f.SetFrameCounter(1);
         A::SetPermissions(f, 0, 0, 1, 0, 0);
       },
       {}, PRESS_A, ACT_BASIC_PUNCH},
      {"18 a dive from above with skill 37",
       [=](ControlFixture&, Fighter& f) { Skills(f, {37}), inAir(f, ACT_JUMP); }, {}, {0, 1, "A"}, 179},
      {"19 a punch", [](ControlFixture&, Fighter&) {}, {}, PRESS_A, ACT_BASIC_PUNCH},
      {"20 a rising kick with skill 3",
       [](ControlFixture&, Fighter& f) { Skills(f, {3}), f.SetFeignPose(2); }, {}, PRESS_B, 146},
      {"20 skill 12", [](ControlFixture&, Fighter& f) { Skills(f, {12}), f.SetFeignPose(2); }, {}, PRESS_B, 155},
      {"21 a kick", [](ControlFixture&, Fighter&) {}, {}, PRESS_B, 123},
      {"22 running, C lifts a fighter lying close by",
       [](ControlFixture& fx, Fighter& f) {
         f.SetAction(ACT_RUN), f.SetNextAction(ACT_RUN);
         Other(fx, f, 5, 45, 0);
       },
       {}, PRESS_C, ACT_LIFT},
      {"22 only while running",
       [](ControlFixture& fx, Fighter& f) { Other(fx, f, 5, 45, 0); }, {}, PRESS_C, ACT_GUARD},
      {"23 C guards", [](ControlFixture&, Fighter&) {}, {}, PRESS_C, ACT_GUARD},
      {"23 not in the feign pose", [](ControlFixture&, Fighter& f) { f.SetFeignPose(1); }, {}, PRESS_C,
       ACT_STAND},
      {"24 pulling against a run brakes",
       [](ControlFixture&, Fighter& f) { f.SetAction(ACT_RUN), f.SetNextAction(ACT_RUN); }, {}, {-1, 0, ""},
       ACT_BRAKE},
      {"25 a second tap the same way runs", [](ControlFixture&, Fighter&) {}, rightTap, {1, 0, ""}, ACT_RUN},
      {"25 a tap the other way walks", [](ControlFixture&, Fighter&) {}, rightTap, {-1, 0, ""}, ACT_WALK},
      {"25 a long guard dodges",
       [](ControlFixture&, Fighter& f) {
         f.SetAction(ACT_GUARD), f.SetNextAction(ACT_GUARD), A::SetGuardCount(f, 5);
       },
       {}, {0, 1, "C"}, ACT_DODGE},
      {"25 a short guard does not",
       [](ControlFixture&, Fighter& f) {
         f.SetAction(ACT_GUARD), f.SetNextAction(ACT_GUARD), A::SetGuardCount(f, 4);
       },
       {}, {0, 1, "C"}, ACT_GUARD},
      {"25 the feign pose dodges without C",
       [](ControlFixture&, Fighter& f) { f.SetFeignPose(1); }, {}, {1, 0, ""}, ACT_DODGE},
      {"25 and stays put with C held",
       [](ControlFixture&, Fighter& f) { f.SetFeignPose(1); }, {}, {1, 0, "C"}, ACT_STAND},
      {"25 a tap up with skill 34",
       [](ControlFixture&, Fighter& f) { Skills(f, {34}); }, upTap, {0, -1, ""}, 94},
      {"25 the move of skill 34 ends on A after 60 frames",
       [](ControlFixture&, Fighter& f) { f.SetAction(ACT_WEAPON_LIFT), f.SetNextAction(ACT_WEAPON_LIFT), f.SetFrameCounter(61); }, {},
       PRESS_A, 176},
      {"25 walking down onto a lying opponent mounts it",
       [](ControlFixture& fx, Fighter& f) { Other(fx, f, 3, 44).SetHp(40); }, {}, {0, 1, ""}, ACT_MOUNT, {},
       [](ControlFixture&, Fighter& f) {
         EXPECT_EQ(g_Fighters[1].GetMounted(), 1);
         EXPECT_EQ(g_Fighters[1].GetPartner(), &f);
       }},
      {"25 not one without hit points left", [](ControlFixture& fx, Fighter& f) { Other(fx, f, 3, 44).SetHp(0); }, {},
       {0, 1, ""}, ACT_WALK},
      {"25 not a lying teammate", [](ControlFixture& fx, Fighter& f) { Other(fx, f, 3, 44, 0); }, {}, {0, 1, ""},
       ACT_WALK},
  };
  for (const DecisionCase& c : cases) {
    Reset();
    Fighter& f = Put(0);
    f.SetStat(STAT_SPEED, 60);
    f.SetStat(STAT_JUMP, 100);
    c.setup(*this, f);
    for (const PadStep& s : c.before) {
      Step(f, s);
      // A tap step may have requested a walk. Setting the next action back leaves only the tap
      // detectors changed when the judged step begins.
      f.SetNextAction(f.GetAction());
    }
    // Removes whatever the setup and the tap steps logged, so that the comparison covers the
    // judged step alone.
    world.log.clear();
    EXPECT_EQ(Step(f, c.step), c.expected) << c.what;
    EXPECT_EQ(world.log, c.log) << c.what;
    if (c.then) c.then(*this, f);
  }
}

}  // namespace
