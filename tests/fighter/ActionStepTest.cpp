// Starting and stepping actions: the permission table, the down time, the
// hit-stop, chained switches, the second pass of the mount and the stand-in
// step of the special actions.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "fighter/ActionPermissions.h"
#include "fighter/Fighter.h"
#include "fighter/FighterWorld.h"
#include "game/Game.h"

namespace {

// The permission table as the game's design gives it, group by group: move,
// jump, attack, grab, turn, airborne ('k' kept), then the ids.
struct GoldenRow {
  const char* flags;
  const char* ids;
};
const GoldenRow GOLDEN[] = {
    {"11111 0", "3,4,5,6"},
    {"01100 0", "10,11,188"},
    {"00001 0", "12,13"},
    {"00001 1", "7,8,51"},
    {"01000 0", "125,126,131"},
    {"00100 0", "52,53,69,82"},
    {"00101 0", "56"},
    {"00000 1",
     "16-25,30,33-40,50,61,66,68,73,76,90,110,117,118,127-130,132,133,136-140,146,147,149-152,154-159,161,178,"
     "179,187"},
    {"00000 k", "74,77,80,91,92,94,95,97,98,142-145,160,162-165,170-177,180-186,189-198"},
    {"00000 0",
     "0-2,9,14,15,26-29,31,32,41-49,54,55,57-60,62-65,67,70-72,75,78,79,81,83-89,93,96,99-109,111-116,119-124,134,"
     "135,141,148,153,166-169,199-210"},
};

std::vector<int> ParseIds(const std::string& text) {
  std::vector<int> ids;
  std::stringstream in(text);
  std::string item;
  while (std::getline(in, item, ',')) {
    const size_t dash = item.find('-');
    const int first = std::stoi(item.substr(0, dash));
    const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
    for (int id = first; id <= last; ++id) ids.push_back(id);
  }
  return ids;
}

// Records the frames a special action runs and can ask for another action.
struct SpecialTrace {
  std::vector<std::pair<int32_t, int32_t>> frames;  // action, frame counter
  int32_t firstFrameAsks[256] = {};                 // next action asked on frame 1 (0 = none)
  int32_t secondFrameAsks[256] = {};                // next action asked on frame 2 (0 = none)
};
SpecialTrace* g_Trace = nullptr;

void TracingSpecialStep(Game&, Fighter& f) {
  g_Trace->frames.emplace_back(f.GetAction(), f.GetFrameCounter());
  const int32_t a = f.GetAction();
  if (a < 0 || a >= 256) return;
  const int32_t frame = f.GetFrameCounter();
  const int32_t asks = frame == 1 ? g_Trace->firstFrameAsks[a] : frame == 2 ? g_Trace->secondFrameAsks[a] : 0;
  if (asks) f.SetNextAction(asks);
}

class ActionStep : public ::testing::Test {
 protected:
  ActionStep() {
    f.ResetState();
    f.SetStat(STAT_REVERSAL, 60);
  }
  ~ActionStep() override {
    SetSpecialActionStep(nullptr);
    g_Trace = nullptr;
  }
  void Trace() {
    g_Trace = &trace;
    SetSpecialActionStep(TracingSpecialStep);
  }
  Fighter f;
  SpecialTrace trace;
};

}  // namespace

TEST(ActionPermissionTable, EveryIdFrom0To210HasItsGroup) {
  std::vector<int> seen(211, 0);
  for (const GoldenRow& row : GOLDEN) {
    const std::string flags = row.flags;
    for (int id : ParseIds(row.ids)) {
      ASSERT_LT(id, 211);
      ++seen[id];
      for (uint8_t before : {0, 1}) {
        Fighter f;
        f.SetAirborne(before);
        f.SetAction(id);
        const std::string got = std::to_string(f.IsFree()) + std::to_string(f.CanJump()) +
                                std::to_string(f.CanAttack()) + std::to_string(f.CanGrab()) +
                                std::to_string(f.CanTurn());
        EXPECT_EQ(got, flags.substr(0, 5)) << "id " << id;
        const int airborne = flags[6] == 'k' ? before : flags[6] - '0';
        EXPECT_EQ(f.IsAirborne(), airborne) << "id " << id << " airborne before " << int(before);
      }
    }
  }
  // The golden rows themselves cover each id exactly once.
  for (int id = 0; id <= 210; ++id) EXPECT_EQ(seen[id], 1) << "id " << id;
}

TEST(ActionPermissionTable, IdsBeyondTheTableAndNegativeIdsGrantNothing) {
  for (int32_t id : {199, 255, 256, 1000, -1, -200}) {
    const ActionPermissions& p = GetActionPermissions(id);
    EXPECT_EQ(p.move + p.jump + p.attack + p.grab + p.turn + p.airborne, 0) << id;
  }
}

TEST_F(ActionStep, DownTimeFromReversalAndStunTaken) {
  struct Case {
    uint16_t reversal;
    int16_t stunTaken;
    uint8_t downTime;
  };
  const Case cases[] = {{60, 0, 90}, {200, 0, 30}, {1, 200, 255}, {120, 0, 30}, {119, 0, 31},
                        {0, 0, 149} /* a reversal of 0 reads as 1 */, {60, -50, 40}, {60, 106, 196},
                        {1000, 0, 30}, {60000, 0, 30}};
  for (int32_t down = ACT_DOWN_FIRST; down <= ACT_DOWN_LAST; ++down) {
    for (const Case& c : cases) {
      Fighter g;
      g.ResetState();
      g.SetStat(STAT_REVERSAL, c.reversal);
      g.SetStunTaken(c.stunTaken);
      g.SetAction(down);
      EXPECT_EQ(g.GetDownTime(), c.downTime) << "reversal " << c.reversal << " stun " << c.stunTaken;
      EXPECT_EQ(g.IsDownArmed(), 0);
      EXPECT_EQ(g.GetStunTaken(), 0);
      EXPECT_EQ(g.GetDownTimeAdds(), 0);
    }
  }
}

TEST_F(ActionStep, DownTimeIsNotRecomputedWhileItRunsOrWhenNotArmed) {
  f.SetAction(ACT_LYING_FACE_UP);
  ASSERT_EQ(f.GetDownTime(), 90);
  f.SetDownArmed(1);
  f.SetStunTaken(100);
  f.SetAction(ACT_LYING_FACE_DOWN);  // knocked down again while still down
  EXPECT_EQ(f.GetDownTime(), 90);
  EXPECT_EQ(f.GetStunTaken(), 100);

  f.SetDownTime(0);
  f.SetDownArmed(0);
  f.SetAction(ACT_HIT_LYING_FACE_UP);
  EXPECT_EQ(f.GetDownTime(), 0);
  // Other actions never touch it.
  f.SetDownArmed(1);
  f.SetAction(ACT_STEPLESS_43);
  f.SetAction(ACT_GET_UP);
  EXPECT_EQ(f.GetDownTime(), 0);
  EXPECT_EQ(f.IsDownArmed(), 1);
}

TEST_F(ActionStep, ASwitchStartsTheNewActionOnFrameOne) {
  // Walking: standing would set its counter back every frame.
  f.SetNextAction(ACT_WALK);
  f.StepAction(g_Game, 0);
  EXPECT_EQ(f.GetAction(), ACT_WALK);
  EXPECT_EQ(f.GetFrameCounter(), 1);
  EXPECT_EQ(f.IsFree(), 1);
  f.StepAction(g_Game, 0);
  EXPECT_EQ(f.GetFrameCounter(), 2);
}

TEST_F(ActionStep, HitStopFreezesTheFrameCounterButARequestIsTakenAtOnce) {
  f.SetNextAction(ACT_WALK);
  f.StepAction(g_Game, 0);
  f.StepAction(g_Game, 0);
  ASSERT_EQ(f.GetFrameCounter(), 2);
  f.SetFrozenFrames(5);
  f.SetHoldState(1);
  for (int i = 0; i < 5; ++i) {
    f.StepAction(g_Game, 0);
    EXPECT_EQ(f.GetFrameCounter(), 2) << "step " << i;
  }
  EXPECT_EQ(f.GetHoldState(), 1) << "a frozen step leaves the hold state";
  f.SetNextAction(ACT_FLINCH);  // a hit
  f.StepAction(g_Game, 0);
  EXPECT_EQ(f.GetAction(), ACT_FLINCH);
  EXPECT_EQ(f.GetFrameCounter(), 1);
  f.SetFrozenFrames(0);
  f.StepAction(g_Game, 0);
  EXPECT_EQ(f.GetFrameCounter(), 2);
  EXPECT_EQ(f.GetHoldState(), 0) << "every running step clears it";
}

TEST_F(ActionStep, ARequestTakenAtTheStartRunsOneFirstFrameAndNoChain) {
  Trace();
  trace.firstFrameAsks[100] = 101;
  trace.firstFrameAsks[101] = 102;
  f.SetNextAction(ACT_MOUNT_FLURRY);
  f.StepAction(g_Game, 0);
  EXPECT_EQ(f.GetAction(), ACT_MOUNT_FLURRY);
  EXPECT_EQ(f.GetFrameCounter(), 1);
  EXPECT_EQ(f.GetNextAction(), ACT_TRIPLE_PUNCH) << "left for the next step";
  std::vector<std::pair<int32_t, int32_t>> expected = {{100, 1}};
  EXPECT_EQ(trace.frames, expected);
  // Each link of the chain takes a step of its own.
  f.StepAction(g_Game, 0);
  EXPECT_EQ(f.GetAction(), ACT_TRIPLE_PUNCH);
  EXPECT_EQ(f.GetFrameCounter(), 1);
  f.StepAction(g_Game, 0);
  EXPECT_EQ(f.GetAction(), ACT_MASSAGE);
  EXPECT_EQ(f.GetFrameCounter(), 1);
  expected = {{100, 1}, {101, 1}, {102, 1}};
  EXPECT_EQ(trace.frames, expected);
  // Asked for from outside while the action runs, a switch also waits for
  // the start of a step and then runs its first frame in that step.
  trace.frames.clear();
  f.StepAction(g_Game, 0);
  f.SetNextAction(ACT_SONIC_THROW);
  f.StepAction(g_Game, 0);
  expected = {{102, 2}, {103, 1}};
  EXPECT_EQ(trace.frames, expected);
}

TEST_F(ActionStep, ASwitchAskedOnALaterFrameStartsAtOnceAndChains) {
  Trace();
  trace.secondFrameAsks[100] = 101;
  trace.firstFrameAsks[101] = 102;
  f.SetNextAction(ACT_MOUNT_FLURRY);
  f.StepAction(g_Game, 0);
  f.StepAction(g_Game, 0);
  // Frame 2 of 100 asks for 101, whose first frame asks for 102, whose
  // first frame asks for nothing: all in one step.
  const std::vector<std::pair<int32_t, int32_t>> expected = {{100, 1}, {100, 2}, {101, 1}, {102, 1}};
  EXPECT_EQ(trace.frames, expected);
  EXPECT_EQ(f.GetAction(), ACT_MASSAGE);
  EXPECT_EQ(f.GetFrameCounter(), 1);
  EXPECT_EQ(f.GetNextAction(), ACT_MASSAGE);
}

TEST_F(ActionStep, AnActionAskingForItselfDoesNotLoop) {
  Trace();
  trace.firstFrameAsks[120] = 120;
  f.SetNextAction(ACT_ROLLING_SLAM_THROWN);
  f.StepAction(g_Game, 0);
  EXPECT_EQ(trace.frames.size(), 1u);
}

TEST_F(ActionStep, TheSecondPassLeavesANewMountActionForTheNextStep) {
  Trace();
  for (int32_t id : {ACT_MOUNT, ACT_MOUNT_STRIKE}) {
    Fighter g;
    g.ResetState();
    g.SetNextAction(id);
    g.StepAction(g_Game, 1);
    EXPECT_EQ(g.GetAction(), id);
    EXPECT_EQ(g.GetFrameCounter(), 0) << "its first frame waits";
    EXPECT_EQ(g.CanAttack(), id == ACT_MOUNT ? 1 : 0) << "the permissions are set already";
    g.StepAction(g_Game, 1);
    EXPECT_EQ(g.GetFrameCounter(), 1);
  }
  // A switch to them asked on a later frame in the second pass waits too.
  trace.secondFrameAsks[130] = ACT_MOUNT_STRIKE;
  f.SetNextAction(ACT_RUNNING_JUMP_PUNCH);
  f.StepAction(g_Game, 1);
  ASSERT_EQ(f.GetAction(), ACT_RUNNING_JUMP_PUNCH);
  f.StepAction(g_Game, 1);
  EXPECT_EQ(f.GetAction(), ACT_MOUNT_STRIKE);
  EXPECT_EQ(f.GetFrameCounter(), 2) << "left at the frame of the action that asked";
  // The first pass starts them at once: the mount's first frame runs and,
  // finding no partner under it, asks to get off.
  Fighter h;
  h.ResetState();
  h.SetNextAction(ACT_MOUNT);
  h.StepAction(g_Game, 0);
  EXPECT_EQ(h.GetAction(), ACT_MOUNT);
  EXPECT_EQ(h.GetNextAction(), ACT_LAND);
}

TEST_F(ActionStep, TheFeignPoseEndsWhenAnyActionButStandingStarts) {
  f.SetFeignPose(17);
  f.SetNextAction(ACT_STAND);
  f.StepAction(g_Game, 0);
  EXPECT_EQ(f.GetFeignPose(), 17);
  f.SetNextAction(ACT_WALK);
  f.StepAction(g_Game, 0);
  EXPECT_EQ(f.GetFeignPose(), 0);
}

// The engine itself ends no special action: that is the installed step's
// work, and without one the action goes on in its last pose.
TEST_F(ActionStep, WithoutTheSpecialStepASpecialActionHasNoEnd) {
  for (int32_t id : {124, 127, 142, 187, 200}) {
    Fighter g;
    g.ResetState();
    g.SetPose(1, 17);
    g.SetNextAction(id);
    for (int steps = 0; steps < 100; ++steps) g.StepAction(g_Game, 0);
    EXPECT_EQ(g.GetAction(), id);
    EXPECT_EQ(g.GetFrameCounter(), 100) << id;
    EXPECT_EQ(g.GetPose(), 17) << id;
  }
}

TEST_F(ActionStep, BasicActionsAreNotHandedToTheSpecialStep) {
  Trace();
  for (int32_t id : {0, 3, 44, 80, 83}) {
    f.SetNextAction(id);
    f.StepAction(g_Game, 0);
  }
  EXPECT_TRUE(trace.frames.empty());
  f.SetNextAction(ACT_TOSSED_HOMING);
  f.StepAction(g_Game, 0);
  EXPECT_EQ(trace.frames.size(), 1u);
}
