// The basic actions step by step: golden pose traces, the attack
// description's first-frame reset, the short hop, the extra air jump, the
// super-move start, the sounds of the run and the victory, and the defence.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "game/Game.h"

namespace {

// Stands in for the battle: a weapon kind for the held weapon, and a record
// of the sounds, blackouts and returns to play asked for.
class RecordingServices final : public FighterServices {
 public:
  // The constructor hands this object's address to the engine and the destructor takes it back, so
  // the object must stay in one place for its whole life. That is why copying is deleted below.
  RecordingServices() { SetFighterServices(this); }
  ~RecordingServices() override { SetFighterServices(nullptr); }
  RecordingServices(const RecordingServices&) = delete;
  RecordingServices& operator=(const RecordingServices&) = delete;

  void PlaySound(int entry) override { sounds.push_back(entry); }
  // The kind counts only while the fighter holds something. Empty hands read as -1 even when
  // weaponKind still has a value from an earlier case.
  int32_t GetHeldWeaponKind(const Fighter& f) override { return f.HoldsWeapon() ? weaponKind : -1; }
  void StartBlackout(int32_t frames, Fighter& f) override {
    blackoutFrames = frames;
    blackoutBy = &f;
  }
  void NoteFighterBackInPlay(Fighter&) override { ++backInPlay; }

  int32_t weaponKind = -1;
  std::vector<int> sounds;
  int32_t blackoutFrames = 0;
  Fighter* blackoutBy = nullptr;
  int backInPlay = 0;
};

// One golden row: the state to set up before the action starts, then the poses expected from its
// first frame on, in the form that Expand reads.
struct PoseCase {
  const char* name;
  int32_t action;
  uint8_t kind, style;
  int32_t weaponKind;
  int32_t carrying, running;
  uint8_t skill;
  int32_t facing;
  int32_t param, param2;
  const char* poses;
};
const PoseCase POSE_CASES[] = {
#include "fighter/BasicPoses.inc"
};

// "P*N" tokens into one "pose" or "sPose" entry per step.
std::vector<std::string> Expand(const std::string& text) {
  // For example "s12*2 40*3" becomes s12, s12, 40, 40, 40, so the length of the result is the
  // number of steps to run. Each token needs its star, because the text after it is read as the
  // count.
  std::vector<std::string> out;
  std::istringstream in(text);
  std::string token;
  while (in >> token) {
    const size_t star = token.find('*');
    const int n = std::stoi(token.substr(star + 1));
    for (int i = 0; i < n; ++i) out.push_back(token.substr(0, star));
  }
  return out;
}

// The leading "s" keeps a style pose apart from a common pose of the same number, so a trace fails
// when the number is right but the flag is wrong.
std::string PoseOf(const Fighter& f) {
  return (f.GetStylePoseFlag() ? "s" : "") + std::to_string(f.GetPose());
}

// The services are declared before the fighter, so they are already installed when the constructor
// body runs and are removed only after the fighter is gone.
class BasicActions : public ::testing::Test {
 protected:
  BasicActions() {
    f.ResetState();
    f.SetHoldCounter(0, 5);  // buttons held: no short hop unless a test lets go
    f.SetHoldCounter(1, 5);
    // g_Game is shared by all tests, and effects left by an earlier one would spoil the count in
    // the super-move test.
    for (Effect& e : g_Game.effects) e.Reset();
  }
  // A weapon record is never read here: the services name its kind.
  void Hold(int32_t kind) {
    services.weaponKind = kind;
    // The address of a plain int serves just to make the pointer non-null and must never be read
    // as a Weapon. A negative kind empties the hands.
    f.SetHeldWeapon(kind >= 0 ? reinterpret_cast<Weapon*>(&weaponStandIn) : nullptr);
  }
  // On return the action's first frame has already run, which is why the loops after a Start begin
  // at frame 2. The 0 selects the first pass of the step.
  void Start(int32_t action) {
    f.SetNextAction(action);
    f.StepAction(g_Game, 0);
  }

  RecordingServices services;
  Fighter f;
  int weaponStandIn = 0;
};

TEST_F(BasicActions, PoseTracesFollowTheirWindows) {
  for (const PoseCase& c : POSE_CASES) {
    SCOPED_TRACE(c.name);
    // The same fighter goes through all rows, so each begins with a reset. The hold counters are
    // set again after it, or a jump row could turn into a short hop.
    f.ResetState();
    f.SetHoldCounter(0, 5);
    f.SetHoldCounter(1, 5);
    f.SetKind(c.kind);
    f.SetStyle(c.style);
    f.SetSkill(0, c.skill);
    f.SetFacing(c.facing);
    f.SetCarrying(c.carrying);
    f.SetRunning(static_cast<uint8_t>(c.running));
    f.SetActionParam(c.param);
    f.SetActionParam2(c.param2);
    Hold(c.weaponKind);
    f.SetNextAction(c.action);
    // The expected trace sets the number of steps, and entry 0 belongs to frame 1 because the
    // request is still waiting when the loop begins. A trace may run on into the action that
    // follows, so a failure names the current action.
    const std::vector<std::string> expected = Expand(c.poses);
    for (size_t step = 0; step < expected.size(); ++step) {
      f.StepAction(g_Game, 0);
      // The dodge's parameters are the requester's: keep them until it runs.
      ASSERT_EQ(PoseOf(f), expected[step]) << "step " << step + 1 << ", action " << f.GetAction();
    }
  }
}

TEST_F(BasicActions, StandingResetsTheAttackDescriptionEveryFrameButNotThePower) {
  // ResetState leaves the description all 0, unlike its defaults.
  ASSERT_EQ(f.IsAttackLive(), 0);
  // Set before the start, because the power is the one value here that the reset of the attack
  // description has to leave alone.
  f.SetAttackPower(77);
  Start(ACT_STAND);
  // The checks come before the step, so they see the state after Start and after two further steps
  // of standing.
  for (int step = 0; step < 3; ++step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(f.GetFrameCounter(), 0) << "standing sets its counter back";
    EXPECT_EQ(f.IsAttackLive(), 1);
    EXPECT_EQ(f.IsHittable(), 1);
    EXPECT_EQ(f.IsGuardable(), 1);
    EXPECT_EQ(f.GetHitStop(), 6);
    EXPECT_EQ(f.GetDepthReach(), 5);
    EXPECT_EQ(f.GetHitSound(), 255);
    EXPECT_EQ(f.GetHitExtra(), 255);
    EXPECT_EQ(f.GetReactionAction(), ACT_BY_RULES);
    EXPECT_EQ(f.GetAttackPower(), 77);
    EXPECT_EQ(f.IsFree(), 1);
    EXPECT_EQ(f.CanJump(), 1);
    f.StepAction(g_Game, 0);
  }
}

TEST_F(BasicActions, IdsWithoutAStepChangeOnlyTheAttackDescription) {
  for (int32_t id : {2, 9, 31, 32, 41, 43, 83}) {
    SCOPED_TRACE(id);
    f.ResetState();
    // Pose and speeds get unusual values so that a write by the action would show. The live attack
    // checked at the end starts as 0 after ResetState, which proves that the description was still
    // reset.
    f.SetPose(0, 123);
    f.SetVx(300);
    f.SetVz(-50);
    Start(id);
    f.StepAction(g_Game, 0);
    EXPECT_EQ(f.GetAction(), id);
    EXPECT_EQ(f.GetNextAction(), id);
    EXPECT_EQ(f.GetFrameCounter(), 2);
    EXPECT_EQ(f.GetPose(), 123);
    EXPECT_EQ(f.GetVx(), 300);
    EXPECT_EQ(f.GetVz(), -50);
    EXPECT_EQ(f.IsAttackLive(), 1);
  }
}

TEST_F(BasicActions, ShortHopHalvesOnceAndOnlyBeforeFrameEight) {
  struct Case {
    int releaseOn;
    int32_t vzAfter;
  };
  // Letting go on frame 7 halves -600 to -300, while on frame 8 it is too late and -600 stays.
  for (const Case c : {Case{7, -300}, Case{8, -600}, Case{1, -300}}) {
    SCOPED_TRACE(c.releaseOn);
    f.ResetState();
    f.SetHoldCounter(0, 5);
    f.SetHoldCounter(1, 5);
    f.SetVz(-600);
    f.SetNextAction(ACT_JUMP);
    for (int frame = 1; frame <= 12; ++frame) {
      if (frame == c.releaseOn) f.SetHoldCounter(1, 0);
      // With the first release on frame 1 this one falls on frame 3, still inside the window, so
      // that case is the one that proves the speed is not halved again to -150. In the other two
      // it comes on frames 9 and 10, after the window.
      if (frame == c.releaseOn + 2) f.SetHoldCounter(0, -1);  // a second release
      f.StepAction(g_Game, 0);
    }
    EXPECT_EQ(f.GetVz(), c.vzAfter);
    // The action's parameter reads 1 once the speed has been halved and stays 0 when the release
    // came too late.
    EXPECT_EQ(f.GetActionParam(), c.vzAfter == -300 ? 1 : 0);
  }
}

TEST_F(BasicActions, JumpCountsAndPermitsOneAirJumpWithSkill134) {
  f.SetSkill(0, SKILL_AIR_JUMP);
  Start(ACT_JUMP);
  EXPECT_EQ(f.GetJumpsMade(), 1);
  EXPECT_EQ(services.sounds, std::vector<int>{SND_JUMP});
  // The loop ends with frame 7, the last one on which both permissions must still be off.
  for (int frame = 2; frame < 8; ++frame) f.StepAction(g_Game, 0);
  EXPECT_EQ(f.CanJump(), 0);
  EXPECT_EQ(f.CanAttack(), 0);
  f.StepAction(g_Game, 0);  // frame 8
  EXPECT_EQ(f.CanJump(), 1);
  EXPECT_EQ(f.CanAttack(), 1);

  // Without the skill the jump permission stays off.
  f.ResetState();
  f.SetSkill(0, SKILL_NONE);
  f.SetHoldCounter(0, 5);
  f.SetHoldCounter(1, 5);
  Start(ACT_JUMP);
  for (int frame = 2; frame <= 8; ++frame) f.StepAction(g_Game, 0);
  EXPECT_EQ(f.CanJump(), 0);

  // Falling with fewer than two jumps made may still jump once.
  f.ResetState();
  f.SetSkill(0, SKILL_AIR_JUMP);
  // The count decides here: with the skill, one jump made leaves a second one open, and two made
  // leave none.
  f.SetJumpsMade(1);
  Start(ACT_FALL);
  EXPECT_EQ(f.CanJump(), 1);
  EXPECT_EQ(f.GetGravity(), 30);
  f.ResetState();
  f.SetSkill(0, SKILL_AIR_JUMP);
  f.SetJumpsMade(2);
  Start(ACT_FALL);
  EXPECT_EQ(f.CanJump(), 0);
}

TEST_F(BasicActions, RunningJumpAttackTakesItsPowerFromDefenceJumpAndSpeed) {
  f.SetSkill(0, SKILL_SCREW);
  f.SetStat(STAT_DEFENCE, 60);
  f.SetStat(STAT_JUMP, 90);
  f.SetStat(STAT_SPEED, 30);
  Start(ACT_RUNNING_JUMP);
  // Defence counts in full, jump and speed by half: 60 + 90 / 2 + 30 / 2 is 120, and a third of
  // that is 40.
  EXPECT_EQ(f.GetAttackPower(), (60 + 45 + 15) / 3);
}

TEST_F(BasicActions, SuperMoveStartsWithGaugeBlackoutSoundAndEffect) {
  struct Case {
    uint8_t kind;
    int16_t gaugeAfter;
  };
  // The team fighter's gauge drops from 150 to 55. The normal fighter starts without any and must
  // stay at 0, neither filled nor driven below it, yet gets the same blackout, sound and effect.
  for (const Case c : {Case{KIND_SPECIAL_TEAM_A, 55}, Case{KIND_NORMAL, 0}}) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    f.ResetState();
    // Effects, sounds and the blackout live outside the fighter, so its reset does not clear them.
    // Left alone, the first case's results could satisfy the checks of the second.
    for (Effect& e : g_Game.effects) e.Reset();
    services.sounds.clear();
    services.blackoutFrames = 0;
    f.SetKind(c.kind);
    if (c.kind == KIND_SPECIAL_TEAM_A) f.AddSpecialGauge(150);
    Start(204);
    EXPECT_EQ(f.GetSpecialGauge(), c.gaugeAfter);
    EXPECT_EQ(services.blackoutFrames, 60);
    EXPECT_EQ(services.blackoutBy, &f);
    // The sound is searched for rather than compared with the whole list, so other sounds on the
    // same frame do no harm.
    EXPECT_NE(std::find(services.sounds.begin(), services.sounds.end(), SND_SUPERCOMBO), services.sounds.end());
    int effects19 = 0;
    for (const Effect& e : g_Game.effects) effects19 += e.GetKind() == 19;
    EXPECT_EQ(effects19, 1);
  }
  // An ordinary special move only adds to the gauge.
  f.ResetState();
  f.SetKind(KIND_SPECIAL_TEAM_B);
  services.blackoutFrames = 0;
  Start(124);
  EXPECT_EQ(f.GetSpecialGauge(), 5);
  EXPECT_EQ(services.blackoutFrames, 0);
}

TEST_F(BasicActions, OnlyTheSpecialCharacterDashesAudibly) {
  for (uint8_t kind : {KIND_SPECIAL_CHARACTER, KIND_NORMAL, KIND_SPECIAL_TEAM_A}) {
    SCOPED_TRACE(static_cast<int>(kind));
    f.ResetState();
    f.SetKind(kind);
    services.sounds.clear();
    std::vector<int> dashFrames;
    f.SetNextAction(ACT_RUN);
    // The 56 steps cover two rounds of 28: the sounds on 10, 20 and 28 come again on 38, 48 and
    // 56.
    for (int step = 1; step <= 56; ++step) {
      f.StepAction(g_Game, 0);
      if (!services.sounds.empty() && services.sounds.back() == SND_DASH) {
        dashFrames.push_back(step);
        // Cleared once counted, or the same sound would still be last in the list on the next step
        // and be counted twice.
        services.sounds.clear();
      }
    }
    if (kind == KIND_SPECIAL_CHARACTER)
      EXPECT_EQ(dashFrames, (std::vector<int>{10, 20, 28, 38, 48, 56}));
    else
      EXPECT_TRUE(dashFrames.empty());
  }
}

TEST_F(BasicActions, VictorySoundsComeOnTheirFrames) {
  struct Case {
    uint8_t kind, style;
    std::vector<std::pair<int, int>> sounds;  // step, sound
  };
  const Case cases[] = {
      {KIND_NORMAL, 0, {{8, SND_HIT02}}},
      {KIND_NORMAL, 4, {{12, SND_HIT02}}},
      {KIND_SPECIAL_CHARACTER, 0, {{4, SND_TSUKITOBASI}, {8, SND_HIT02}}},
  };
  for (const Case& c : cases) {
    f.ResetState();
    f.SetKind(c.kind);
    f.SetStyle(c.style);
    services.sounds.clear();
    std::vector<std::pair<int, int>> heard;
    f.SetNextAction(ACT_VICTORY);
    for (int step = 1; step <= 40; ++step) {
      f.StepAction(g_Game, 0);
      // Sounds are stored with their step and the whole list is compared, so an extra sound
      // anywhere in the 40 steps fails as surely as a late one.
      for (int s : services.sounds) heard.emplace_back(step, s);
      services.sounds.clear();
    }
    EXPECT_EQ(heard, c.sounds) << "style " << int(c.style) << " kind " << int(c.kind);
  }
}

TEST_F(BasicActions, EntryBlinkBlinksAndGivesControlBack) {
  // Switched on beforehand so that the end of the blink can be seen to switch it off.
  f.SetInvulnerable(1);
  Start(ACT_ENTRY_BLINK);
  EXPECT_EQ(services.backInPlay, 1);
  EXPECT_EQ(f.IsControlOn(), 0);
  std::string blinks;
  for (int step = 2; step <= 7; ++step) {
    f.StepAction(g_Game, 0);
    // One digit per frame: lit on 2 and 3, dark on 4 and 5, lit again on 6 and 7.
    blinks += static_cast<char>('0' + f.GetBlink());
  }
  EXPECT_EQ(blinks, "110011");  // frames 2 to 7
  while (f.GetAction() == ACT_ENTRY_BLINK) f.StepAction(g_Game, 0);
  EXPECT_EQ(f.GetAction(), ACT_IDLE_A);
  EXPECT_EQ(f.IsControlOn(), 1);
  EXPECT_EQ(f.IsInvulnerable(), 0);
  EXPECT_EQ(f.GetBlink(), 0);
  EXPECT_EQ(services.backInPlay, 1);

  // In the air the blink ends in a fall.
  f.ResetState();
  Start(ACT_ENTRY_BLINK);
  // Set after the start, because starting an action may rewrite the airborne flag from the
  // permission table.
  f.SetAirborne(1);
  while (f.GetAction() == ACT_ENTRY_BLINK) f.StepAction(g_Game, 0);
  EXPECT_EQ(f.GetAction(), ACT_AIRBORNE_FALL);
}

TEST_F(BasicActions, GuardMayTurnIntoAGrabOnlyEarlyAndOnTheGround) {
  Start(ACT_GUARD);
  std::string grab;
  for (int step = 1; step <= 5; ++step) {
    // Read before the step, so the first digit belongs to frame 1: frames 1 to 3 allow the grab, 4
    // and 5 no longer do.
    grab += static_cast<char>('0' + f.CanGrab());
    f.StepAction(g_Game, 0);
  }
  EXPECT_EQ(grab, "11100");
  f.ResetState();
  f.SetAirborne(1);
  Start(ACT_GUARD);
  EXPECT_EQ(f.CanGrab(), 0);
  EXPECT_EQ(f.GetPose(), 238);
}

TEST_F(BasicActions, LyingWithoutHitPointsIsKnockedOutOnTheNextStep) {
  for (const auto& [down, out] : {std::pair{44, 78}, {45, 79}, {46, 78}, {47, 79}}) {
    SCOPED_TRACE(down);
    // Knocked down with the last hit points: the down's first frame asks
    // for the knock-out, which starts with the next step.
    f.ResetState();
    f.SetHp(0);
    // A down time that is still running keeps the fighter on the floor, so the missing hit points
    // are the one reason to leave the action.
    f.SetDownTime(90);
    Start(down);
    EXPECT_EQ(f.GetAction(), down);
    EXPECT_EQ(f.GetNextAction(), out);
    f.StepAction(g_Game, 0);
    EXPECT_EQ(f.GetAction(), out);
    EXPECT_EQ(f.GetFrameCounter(), 1);
    // Lying a while and losing the last hit points between two steps: the
    // next step's frame of the down hands over to the knock-out at once.
    f.ResetState();
    f.SetHp(50);
    f.SetDownTime(90);
    Start(down);
    f.StepAction(g_Game, 0);
    // Two frames with 50 hit points must leave the down as it is. Otherwise the switch below would
    // prove nothing about losing them.
    ASSERT_EQ(f.GetAction(), down);
    f.SetHp(0);
    f.StepAction(g_Game, 0);
    EXPECT_EQ(f.GetAction(), out);
    EXPECT_EQ(f.GetFrameCounter(), 1);
  }
}

TEST_F(BasicActions, DodgeStopsDrivingAfterItsWindow) {
  f.SetFacing(1);
  f.SetActionParam(1);
  // Given in advance so that the 0 at the end shows the dodge clearing it, not a value that was
  // never set.
  f.SetAx(40);
  Start(ACT_DODGE);
  EXPECT_EQ(f.GetVx(), 500);
  EXPECT_EQ(services.sounds, std::vector<int>{SND_SLIDING});
  for (int step = 2; step <= 20; ++step) f.StepAction(g_Game, 0);
  EXPECT_EQ(f.GetAx(), 0);
}

TEST_F(BasicActions, BrakingSpecialTeamDoublesItsBraking) {
  f.SetKind(KIND_SPECIAL_TEAM_A);
  f.SetDax(-30);
  f.SetDay(12);
  Start(ACT_BRAKE);
  EXPECT_EQ(f.GetDax(), -60);
  EXPECT_EQ(f.GetDay(), 24);
  // A second doubling would take -60 to -120.
  f.StepAction(g_Game, 0);
  EXPECT_EQ(f.GetDax(), -60) << "only on the first frame";
}

TEST(FighterDefence, ScalesByStateAndAttacker) {
  struct Case {
    int32_t action, attacker;
    uint16_t expected;
  };
  // From a defence of 80 the rows give these factors: standing 1, action 44 against 177 2, 45
  // against 3 1.75, 46 against 148 1.25, 35 1.5, and 89 and 135 0.75.
  const Case cases[] = {
      {ACT_STAND, 3, 80}, {44, 177, 160}, {45, 3, 140}, {46, 148, 100}, {35, 3, 120}, {89, 3, 60}, {135, 3, 60},
  };
  Fighter f;
  f.ResetState();
  f.SetStat(STAT_DEFENCE, 80);
  for (const Case& c : cases) {
    // The action is set directly and no step runs, since the scaling reads the state and not the
    // frame.
    f.SetAction(c.action);
    EXPECT_EQ(f.GetDefence(c.attacker, 1), c.expected) << c.action << " against " << c.attacker;
  }
  f.SetStat(STAT_DEFENCE, 0);
  f.SetAction(ACT_STAND);
  EXPECT_EQ(f.GetDefence(3, 1), 1) << "never 0";
}

}  // namespace
