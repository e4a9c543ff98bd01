// Every basic punch and kick, for each fighter kind and style, traced frame by
// frame against its course: the pose, the power, live boxes, the threat
// phase, the chain window and the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/TraceHarness.h"
#include "battle/BattleObjects.h"
#include "data/SystemResources.h"
#include "fighter/ControlFixture.h"
#include "game/Game.h"

namespace {

using actionstest::ExpandWindows;
using actionstest::PoseName;
using actionstest::RecordingServices;
using actionstest::TraceMove;
using actionstest::TraceRow;

// Drives a Fighter through its strikes with TraceMove, or with SetFrameCounter and TickAction
// where a test has to act between frames, and compares what it reads back with expected values.
// The CASES table carries the full frame-by-frame courses; the tests after it cover what a row
// cannot express, such as hit slots refilled mid-move, windows that depend on skills, and state
// carried from one move into the next. The fighter, weapon and sound recorder are shared within a
// test, so a test that runs several moves resets whatever would leak between them. The expected
// powers are worked out from the stats below.
constexpr int32_t PUNCH = 33, KICK = 55, JUMP = 37, SPEED = 20, WEAPON_POWER = 30;
// Written as the attack power before each row, so a move that sets no power is told apart from one
// that does. The kind 1 rush is the row that expects to find it untouched.
constexpr int32_t STALE_POWER = 777;
constexpr int NO_SOUND = -1;
// Used as the trace length when endFrame is 0. Such a move must still be asking for itself on
// frame 40.
constexpr int32_t OPEN_ENDED = 40;  // frames traced of a move that only a landing ends

// One row is one move by one fighter setup. Frames count from 1, and poses lists windows as
// first-last:pose, where a missing last frame runs to the end of the trace: "16-:3" in a 20-frame
// punch covers frames 16 to 20. With NO_SOUND the soundFrame is not read, and with endFrame 0 the
// endId is not read.
struct StrikeCase {
  const char* name;
  int32_t action;
  uint8_t kind, style;
  bool weapon;
  int32_t param;
  const char* poses;
  int sound;
  int32_t soundFrame;
  // First frame on which a follow-up attack is accepted; it then stays open to the end of the
  // trace. It is separate from phaseOver: the style 0 punch ends its threat on frame 12 but opens
  // the chain on 14.
  int32_t chain;       // 0: no chain window
  // First frame on which the attack phase reads 2 instead of 1.
  int32_t phaseOver;   // 0: the threat never ends
  int32_t endFrame;    // 0: only a landing ends it
  // The action asked for on endFrame. The weapon rush row has 3 here, which its own test below
  // names ACT_STAND.
  int32_t endId;
  uint16_t power;
  uint8_t reaction;
  // First frame on which the attack no longer counts as live. The weapon rush has 20 here but
  // phaseOver 12, so on frames 12 to 19 its phase is already over while it is still live.
  int32_t harmlessFrom;  // 0: live throughout
};

// Powers with punch 33, kick 55, jump 37, speed 20: 128 = 33 + 33*37/200,
// 127 = 55 + 55*37/200, 125 = 55 + 55*20/200, 126 = 33 + 33*20/200 (style 1
// half), 129 = 55 + 55*20*37/10000, 130 = 33 + 33*20*37/10000, 131 and the
// punch rushes trunc(33*1.5), the kick rushes trunc(55*1.5), the weapon rush
// (30*49/100 + 50)/2.
const StrikeCase CASES[] = {
    // The standing punch and the jumping punch.
    {"punch kind 1", 124, 1, 0, false, 0, "1-3:3 4-7:4 8-11:5 12-15:4 16-:3", SND_TSUKITOBASI, 4, 0, 12, 20, 3, 33, 0, 0},
    {"jump punch kind 1 ends standing", 128, 1, 0, false, 0, "1-3:3 4-7:4 8-11:5 12-15:4 16-:3", SND_TSUKITOBASI, 4, 0, 12, 20, 3, 39, 0, 0},
    {"punch kind 2", 124, 2, 2, false, 0, "1-3:6 4-7:7 8-13:8 14-:0", SND_KARABURI, 4, 12, 14, 18, 4, 33, 0, 0},
    {"punch kind 3", 124, 3, 1, false, 0, "1-3:6 4-7:7 8-13:8 14-:0", SND_KARABURI, 4, 12, 14, 18, 4, 33, 0, 0},
    {"punch style 0", 124, 0, 0, false, 0, "1-3:c4 4-7:2 8-11:3 12-:2", SND_KARABURI, 7, 14, 12, 17, 4, 33, 0, 0},
    {"punch style 1", 124, 0, 1, false, 0, "1-3:c4 4-7:0 8-11:1 12-:0", SND_KARABURI, 7, 12, 12, 17, 4, 33, 0, 0},
    {"punch style 2", 124, 0, 2, false, 0, "1-3:0 4-7:1 8-11:2 12-15:1 16-:0", SND_KARABURI, 7, 16, 12, 20, 4, 33, 0, 0},
    {"punch style 3", 124, 0, 3, false, 0, "1-3:0 4-7:1 8-11:2 12-15:1 16-:0", SND_KARABURI, 7, 16, 12, 20, 4, 33, 0, 0},
    {"punch style 4", 124, 0, 4, false, 0, "1-3:0 4-7:1 8-11:2 12-:3", SND_KARABURI, 2, 8, 8, 16, 4, 33, 0, 0},
    {"jump punch style 0 falls", 128, 0, 0, false, 0, "1-3:c4 4-7:2 8-11:3 12-:2", SND_KARABURI, 7, 14, 12, 17, 50, 39, 0, 0},
    {"jump punch style 4 falls", 128, 0, 4, false, 0, "1-3:0 4-7:1 8-11:2 12-:3", SND_KARABURI, 2, 8, 8, 16, 50, 39, 0, 0},
    // The standing kick and the jumping kick; the special character kicks by its style.
    {"kick kind 2", 123, 2, 2, false, 0, "1-3:9 4-7:10 8-13:11 14-:0", SND_KARABURI, 4, 12, 14, 18, 4, 55, 0, 0},
    {"kick kind 1 by style 0", 123, 1, 0, false, 0, "1-4:0 5-9:1 10-:0", SND_KARABURI, 5, 12, 10, 16, 4, 55, 0, 0},
    {"kick style 0", 123, 0, 0, false, 0, "1-4:0 5-9:1 10-:0", SND_KARABURI, 5, 12, 10, 16, 4, 55, 0, 0},
    {"kick style 1", 123, 0, 1, false, 0, "1-4:2 5-9:3 10-:2", SND_KARABURI, 5, 14, 10, 16, 4, 55, 0, 0},
    {"kick style 2", 123, 0, 2, false, 0, "1-3:3 4-11:4 12-15:3 16-:0", SND_KARABURI, 4, 12, 12, 20, 4, 55, 0, 0},
    {"kick style 3", 123, 0, 3, false, 0, "1-3:3 4-11:4 12-15:3 16-19:5 20-:0", SND_KARABURI, 4, 20, 12, 24, 4, 55, 0, 0},
    {"kick style 4", 123, 0, 4, false, 0, "1-3:4 4-7:5 8-11:4 12-:3", SND_KARABURI, 2, 7, 8, 16, 4, 55, 0, 0},
    {"jump kick style 2 falls", 127, 0, 2, false, 0, "1-3:3 4-11:4 12-15:3 16-:0", SND_KARABURI, 4, 12, 12, 20, 50, 65, 0, 0},
    {"jump kick kind 1 falls", 127, 1, 0, false, 0, "1-4:0 5-9:1 10-:0", SND_KARABURI, 5, 12, 10, 16, 50, 65, 0, 0},
    // The running kick and punch.
    {"running kick style 0", 125, 0, 0, false, 0, "1-:9", SND_SLIDING, 1, 0, 0, 31, 4, 60, 3, 0},
    {"running kick style 1", 125, 0, 1, false, 0, "1-:3", SND_SLIDING, 1, 0, 0, 31, 4, 60, 3, 0},
    {"running kick style 2", 125, 0, 2, false, 0, "1-3:14 4-:15", SND_SLIDING, 1, 0, 0, 31, 4, 60, 3, 0},
    {"running kick style 4", 125, 0, 4, false, 0, "1-:13", SND_SLIDING, 1, 0, 0, 31, 4, 60, 3, 0},
    {"running kick kind 2", 125, 2, 2, false, 0, "1-3:9 4-7:10 8-13:11 14-:0", SND_KARABURI, 4, 12, 14, 18, 4, 60, 0, 0},
    {"running punch style 0", 126, 0, 0, false, 0, "1-:10", SND_SLIDING, 1, 0, 0, 31, 4, 36, 3, 0},
    {"running punch style 1 at half power", 126, 0, 1, false, 0, "1-9:8 10-:9", SND_SLIDING, 1, 0, 0, 31, 4, 18, 3, 0},
    {"running punch style 2", 126, 0, 2, false, 0, "1-3:12 4-:13", SND_SLIDING, 1, 0, 0, 31, 4, 36, 3, 0},
    {"running punch style 3 cycles", 126, 0, 3, false, 0, "1-4:10 5-9:11 10-14:12 15-19:13 20-24:10 25:11 26-:c6",
     SND_SLIDING, 1, 0, 0, 31, 4, 36, 3, 0},
    {"running punch style 4", 126, 0, 4, false, 0, "1-:13", SND_SLIDING, 1, 0, 0, 31, 4, 36, 3, 0},
    {"running punch kind 2", 126, 2, 2, false, 0, "1-3:6 4-7:7 8-13:8 14-:0", SND_KARABURI, 4, 12, 14, 18, 4, 36, 0, 0},
    {"running punch kind 1", 126, 1, 0, false, 0, "1-29:61 30-37:4 38-:3", SND_SLIDING, 1, 0, 30, 46, 3, 36, 3, 0},
    // The running-jump kick and punch: one pose, ended by landing.
    {"running-jump kick style 0", 129, 0, 0, false, 0, "1-:7", SND_KARABURI, 1, 0, 0, 0, 0, 59, 2, 0},
    {"running-jump kick style 1", 129, 0, 1, false, 0, "1-:3", SND_KARABURI, 1, 0, 0, 0, 0, 59, 2, 0},
    {"running-jump kick style 2", 129, 0, 2, false, 0, "1-:16", SND_KARABURI, 1, 0, 0, 0, 0, 59, 2, 0},
    {"running-jump kick style 3", 129, 0, 3, false, 0, "1-:31", SND_KARABURI, 1, 0, 0, 0, 0, 59, 2, 0},
    {"running-jump kick style 4", 129, 0, 4, false, 0, "1-:12", SND_KARABURI, 1, 0, 0, 0, 0, 59, 2, 0},
    {"running-jump kick kind 3", 129, 3, 1, false, 0, "1-:20", SND_KARABURI, 1, 0, 0, 0, 0, 59, 2, 0},
    {"running-jump punch style 0", 130, 0, 0, false, 0, "1-:8", SND_KARABURI, 1, 0, 0, 0, 0, 35, 2, 0},
    {"running-jump punch style 1", 130, 0, 1, false, 0, "1-:28", SND_KARABURI, 1, 0, 0, 0, 0, 35, 2, 0},
    {"running-jump punch style 2", 130, 0, 2, false, 0, "1-3:1 4-:2", SND_KARABURI, 1, 0, 0, 0, 0, 35, 2, 0},
    {"running-jump punch style 3", 130, 0, 3, false, 0, "1-:2", SND_KARABURI, 1, 0, 0, 0, 0, 35, 2, 0},
    {"running-jump punch style 4", 130, 0, 4, false, 0, "1-:1", SND_KARABURI, 1, 0, 0, 0, 0, 35, 2, 0},
    {"running-jump punch kind 2", 130, 2, 2, false, 0, "1-:8", SND_KARABURI, 1, 0, 0, 0, 0, 35, 2, 0},
    // The slide down a slope.
    {"slope slide", 131, 0, 2, false, 0, "1-:c54", SND_SLIDING, 1, 0, 0, 31, 4, 49, 1, 0},
    // The rush on a dizzy enemy.
    {"rush kind 1 keeps the last power", 134, 1, 0, false, 0, "1-4:6 5-9:7 10-14:8 15-:9", SND_TSUKITOBASI, 4, 0, 0, 20, 3,
     STALE_POWER, 1, 0},
    {"rush kind 2 kicking", 134, 2, 2, false, 1, "1-9:12 10-13:17 14-17:18 18-:19", SND_KARABURI, 10, 0, 18, 26, 3, 82, 1, 0},
    {"rush kind 3 punching", 134, 3, 1, false, 0, "1-9:12 10-13:13 14-17:14 18-25:15 26-:16", SND_KARABURI, 10, 0, 18, 30, 3,
     49, 1, 0},
    {"rush kind 2 before its weapon", 134, 2, 2, true, 0, "1-9:12 10-13:13 14-17:14 18-25:15 26-:16", SND_KARABURI, 10, 0,
     18, 30, 3, 49, 1, 0},
    {"rush with a weapon", 134, 0, 2, true, 0, "1-3:c208 4-7:c209 8-11:c210 12-19:c211 20-23:c209 24-:c208", NO_SOUND, 0, 0,
     12, 28, 3, 32, 1, 20},
    {"rush style 0", 134, 0, 0, false, 0, "1-3:4 4-7:5 8-19:6 20-:4", NO_SOUND, 0, 0, 8, 25, 4, 49, 1, 0},
    {"rush style 1", 134, 0, 1, false, 0, "1-3:4 4-7:5 8-9:6 10-20:7 21-:29", NO_SOUND, 0, 0, 10, 25, 4, 49, 1, 0},
    {"rush style 2", 134, 0, 2, false, 0, "1-3:5 4-7:6 8-11:7 12-15:8 16-19:9 20-23:10 24-27:11 28-31:c3 32-:0", NO_SOUND,
     0, 0, 20, 36, 4, 82, 1, 0},
    {"rush style 3", 134, 0, 3, false, 0, "1-3:6 4-7:7 8-11:8 12-15:9 16-19:3 20-23:6 24-:0", NO_SOUND, 0, 0, 16, 28, 4,
     82, 1, 0},
    {"rush style 4", 134, 0, 4, false, 0, "1-3:6 4-7:7 8-11:8 12-15:9 16-25:10 26-29:11 30-33:7 34-:6", NO_SOUND, 0, 0,
     16, 38, 4, 49, 1, 0},
};

// GoogleTest builds a new fixture for each test, so nothing in these members passes from one test
// to another; only the loops inside a test have to clean up after themselves.
class BasicAttacks : public ::testing::Test {
 protected:
  BasicAttacks() {
    InstallSpecialActions();
    f.ResetState();
    f.SetStat(STAT_PUNCH, PUNCH);
    f.SetStat(STAT_KICK, KICK);
    f.SetStat(STAT_JUMP, JUMP);
    f.SetStat(STAT_SPEED, SPEED);
    weapon.basePower_ = WEAPON_POWER;
  }
  // The step hook is set through a free function and not on the fighter, so it would outlive the
  // fixture if it were not cleared here.
  ~BasicAttacks() override { SetSpecialActionStep(nullptr); }

  RecordingServices services;
  Fighter f;
  Weapon weapon;
};

// Runs each row on the same fighter. The stats are set again after every ResetState, so a row's
// power does not depend on what the reset leaves in them.
TEST_F(BasicAttacks, EveryVariantFollowsItsCourseFrameByFrame) {
  for (const StrikeCase& c : CASES) {
    SCOPED_TRACE(c.name);
    f.ResetState();
    f.SetStat(STAT_PUNCH, PUNCH);
    f.SetStat(STAT_KICK, KICK);
    f.SetStat(STAT_JUMP, JUMP);
    f.SetStat(STAT_SPEED, SPEED);
    f.SetKind(c.kind);
    f.SetStyle(c.style);
    f.SetActionParam(c.param);
    // Set on every row, with null for bare hands, so the weapon of one row cannot change the
    // course of the next. Kind 2 holding a weapon still expects its own rush and power 49, not the
    // weapon's 32.
    f.SetHeldWeapon(c.weapon ? &weapon : nullptr);
    f.SetAttackPower(STALE_POWER);
    // No row expects 99, so even a reaction of 0 has to be written by the move itself.
    ControlTestAccess::SetReactionKind(f, 99);
    // The recorder keeps adding to its list, and the comparison at the end of the row is against
    // the whole list.
    services.sounds.clear();

    const int32_t frames = c.endFrame ? c.endFrame : OPEN_ENDED;
    const std::vector<TraceRow> trace = TraceMove(f, services, c.action, frames);
    // A shorter trace means the move ended before its row says. ASSERT leaves the whole test, so
    // the rows after a failing one are not run.
    ASSERT_EQ(static_cast<int32_t>(trace.size()), frames) << "the move asked for another action early";
    // Indexed directly by the frame number, so entry 0 is not used.
    const std::vector<std::string> poses = ExpandWindows(c.poses, frames);
    for (const TraceRow& r : trace) {
      SCOPED_TRACE("frame " + std::to_string(r.frame));
      EXPECT_EQ(r.pose, poses[static_cast<size_t>(r.frame)]);
      EXPECT_EQ(r.power, c.power);
      EXPECT_EQ(r.live, c.harmlessFrom && r.frame >= c.harmlessFrom ? 0 : 1);
      // For the kind 1 punch, with phaseOver 12, this expects 1 on frames 1 to 11 and 2 on frames
      // 12 to 20.
      EXPECT_EQ(r.phase, c.phaseOver && r.frame >= c.phaseOver ? 2 : 1);
      EXPECT_EQ(r.mayAttack, c.chain && r.frame >= c.chain ? 1 : 0);
      // Only the last frame may ask for something else; on every earlier frame the move has to
      // keep asking for itself.
      EXPECT_EQ(r.nextAction, r.frame == c.endFrame ? c.endId : c.action);
    }
    EXPECT_EQ(f.GetReactionKind(), c.reaction);
    EXPECT_EQ(f.GetHitSound(), 255);
    // The full list is compared, so a sound played twice, on another frame, or in a row marked
    // NO_SOUND fails. A slide traced for 40 frames must therefore sound on frame 1 only.
    std::vector<std::pair<int32_t, int>> sounds;
    if (c.sound != NO_SOUND) sounds.push_back({c.soundFrame, c.sound});
    EXPECT_EQ(services.sounds, sounds);
  }
}

// Frame 1 of a move clears what the last one hit, on both lists.
TEST_F(BasicAttacks, TheFirstFrameClearsTheHitLists) {
  for (int32_t action : {123, 124, 125, 126, 129, 130, 131, 132, 133, 134, 139}) {
    SCOPED_TRACE(action);
    f.ResetState();
    f.SetHitSlot(2, 255);
    f.SetHitSlot(7, 255);
    TraceMove(f, services, action, 1);
    EXPECT_EQ(f.HasHitFighter(2), 0);
    EXPECT_EQ(f.HasHitFighter(7), 0);
    EXPECT_EQ(f.GetAttackPhase(), 1);
  }
}

// Steps the frames by hand because the hit slot has to be refilled between them. It is filled
// after each of frames 1 to 9 and left alone after frame 10, so the final 0 can only come from the
// tick of frame 10. That is also the frame where this style's pose changes in the table.
TEST_F(BasicAttacks, StyleOnesRunningPunchHitsTheSameVictimAgainFromFrameTen) {
  f.SetStyle(1);
  f.SetAction(ACT_RUNNING_PUNCH);
  f.SetNextAction(ACT_RUNNING_PUNCH);
  for (int32_t n = 1; n <= 10; ++n) {
    f.SetFrameCounter(n);
    f.TickAction(g_Game);
    if (n < 10) {
      f.SetHitSlot(3, 255);
      EXPECT_EQ(f.HasHitFighter(3), 255) << n;
    }
  }
  EXPECT_EQ(f.HasHitFighter(3), 0);
  // Another style keeps the victim hit.
  f.ResetState();
  f.SetStyle(0);
  TraceMove(f, services, 126, 9);
  // Filled after the trace, since frame 1 of the move would have cleared it.
  f.SetHitSlot(3, 255);
  for (int32_t n = 10; n <= 30; ++n) {
    f.SetFrameCounter(n);
    f.TickAction(g_Game);
  }
  EXPECT_EQ(f.HasHitFighter(3), 255);
}

// This variant has no row in CASES because its poses depend on when it makes contact, not on the
// frame number alone.
TEST_F(BasicAttacks, StyleThreesRunningKickIsAJumpThatBouncesOnce) {
  f.SetStyle(3);
  f.SetVx(600);
  // Starts at a nonzero drag so that the 0 expected after frame 1 shows the kick clearing it.
  f.SetDax(-20);
  f.SetJumpsMade(0);
  std::vector<TraceRow> trace = TraceMove(f, services, 125, 1);
  EXPECT_EQ(f.IsAirborne(), 1);
  EXPECT_EQ(f.GetVz(), -400);
  EXPECT_EQ(f.GetGravity(), 30);
  EXPECT_EQ(f.GetDax(), 0);
  EXPECT_EQ(f.GetJumpsMade(), 1);
  EXPECT_EQ(f.CanJump(), 0) << "no air jump without the skill";
  EXPECT_EQ(services.sounds, (std::vector<std::pair<int32_t, int>>{{1, SND_KARABURI}}));
  EXPECT_EQ(trace[0].pose, "s32");
  for (int32_t n = 2; n <= 6; ++n) {
    f.SetFrameCounter(n);
    f.TickAction(g_Game);
    EXPECT_EQ(PoseName(f), n <= 4 ? "s32" : "s33") << n;
  }
  // The contact notes the frame of the hit; seven frames of the bounce pose follow.
  f.SetActionParam(6);
  // With contact noted on frame 6, s34 lasts through frame 13 (6 + 7) and s35 follows from 14. The
  // param is set by hand because no victim takes part in this test.
  for (int32_t n = 7; n <= 16; ++n) {
    f.SetFrameCounter(n);
    f.TickAction(g_Game);
    EXPECT_EQ(PoseName(f), n <= 13 ? "s34" : "s35") << n;
    EXPECT_EQ(f.GetNextAction(), ACT_RUNNING_KICK);
  }
}

// With the skill, the window opens while one jump has been made and stays shut at two. The running
// kick adds its own jump first, so it opens from 0 and is shut from 1; action 129 opens from 1 and
// is shut from 2.
TEST_F(BasicAttacks, AirJumpSkillOpensTheWindowOfTheJumpingKicks) {
  struct Case {
    int32_t action;
    uint8_t style;
    uint8_t jumpsBefore;
    bool skill;
    int32_t open;
  };
  const Case cases[] = {
      {125, 3, 0, true, 1},  // one jump made by the kick itself
      {125, 3, 1, true, 0},  // the second
      {129, 0, 1, true, 1}, {129, 0, 2, true, 0}, {130, 0, 1, false, 0},
  };
  for (const Case& c : cases) {
    // Gives each row its own number in a failure message, such as 12501 for action 125 with one
    // jump before.
    SCOPED_TRACE(c.action * 100 + c.jumpsBefore);
    f.ResetState();
    f.SetStyle(c.style);
    f.SetJumpsMade(c.jumpsBefore);
    f.SetSkill(0, c.skill ? SKILL_AIR_JUMP : 0);
    TraceMove(f, services, c.action, 1);
    EXPECT_EQ(f.CanJump(), c.open);
    // The second trace starts the move over from frame 1. The running kick is left out because
    // starting it again would count another jump, which shuts the window whatever the frame.
    if (c.action != ACT_RUNNING_KICK) {
      TraceMove(f, services, c.action, 5);
      EXPECT_EQ(f.CanJump(), 0) << "shut on frame 5";
    }
  }
}

TEST_F(BasicAttacks, AttacksOnADownedEnemyHopAndStrikeOnTheWayDown) {
  // 132 and 139: trunc(55*1.2) + 55*37/200; 133: trunc(33*1.2) + 33*37/200.
  const std::pair<int32_t, uint16_t> cases[] = {{132, 76}, {133, 45}, {139, 76}};
  // Worked through: the kicks give 66 + 10 = 76 and the punch gives 39 + 6 = 45, each part
  // truncated.
  for (const auto& [action, power] : cases) {
    SCOPED_TRACE(action);
    f.ResetState();
    f.SetStat(STAT_PUNCH, PUNCH);
    f.SetStat(STAT_KICK, KICK);
    f.SetStat(STAT_JUMP, JUMP);
    // Nonzero speeds, so that the zeros expected below show the hop stopping the fighter's ground
    // movement.
    f.SetVx(300);
    f.SetVy(100);
    services.sounds.clear();
    TraceMove(f, services, action, 1);
    EXPECT_EQ(f.GetAttackPower(), power);
    EXPECT_EQ(f.GetVx(), 0);
    EXPECT_EQ(f.GetVy(), 0);
    EXPECT_EQ(f.GetVz(), -420);
    EXPECT_EQ(f.GetGravity(), 30);
    EXPECT_EQ(f.IsAirborne(), 1) << "the hop ends by landing";
    EXPECT_EQ(PoseName(f), "c25");
    EXPECT_EQ(services.sounds, (std::vector<std::pair<int32_t, int>>{{1, SND_JUMP}}));
    f.SetVz(0);  // the top of the hop
    // The strike pose is looked for once the upward speed is gone, and Vz was set to 0 by hand
    // because this test steps the action alone.
    f.SetFrameCounter(15);
    f.TickAction(g_Game);
    EXPECT_EQ(PoseName(f), action == ACT_DOWN_PUNCH ? "c54" : "c55");
    EXPECT_EQ(f.GetNextAction(), action) << "no end of its own";
  }
}

// There is deliberately no ResetState between the two moves. The rush leaves the attack not live,
// so the punch has to switch it on again in its own first frame or it would hit nothing.
TEST_F(BasicAttacks, TheWeaponRushTurnsHarmlessAndTheNextMoveIsLiveAgain) {
  f.SetHeldWeapon(&weapon);
  TraceMove(f, services, 134, 28);
  EXPECT_EQ(f.IsAttackLive(), 0);
  EXPECT_EQ(f.GetNextAction(), ACT_STAND);
  f.SetHeldWeapon(nullptr);
  TraceMove(f, services, 124, 1);
  EXPECT_EQ(f.IsAttackLive(), 1);
}

TEST_F(BasicAttacks, TheWeaponRushSetsItsPowerOnTheFirstFrameOnly) {
  f.SetHeldWeapon(&weapon);
  f.SetStat(STAT_PUNCH, PUNCH);
  TraceMove(f, services, 134, 1);
  EXPECT_EQ(f.GetAttackPower(), 32);
  // If frame 2 worked the power out again, the punch part would be 200 * 1.5 = 300 and the result
  // (30 * 300 / 100 + 50) / 2 = 70 instead of 32.
  f.SetStat(STAT_PUNCH, 200);
  f.SetFrameCounter(2);
  f.TickAction(g_Game);
  EXPECT_EQ(f.GetAttackPower(), 32);
}

// A stick of -1 gives facing 0, a stick of 1 gives facing 1, and a centred stick keeps the facing.
// The rows for 127 and 128 push against the facing and expect no turn.
TEST_F(BasicAttacks, GroundStrikesTurnByTheStickOnTheirFirstFrameOnly) {
  struct Case {
    int32_t action;
    int8_t stick;
    int32_t facingBefore, facingAfter;
  };
  const Case cases[] = {
      {124, -1, 1, 0}, {124, 1, 0, 1}, {123, -1, 1, 0}, {124, 0, 1, 1},
      {128, -1, 1, 1},  // in the air the stick does not turn
      {127, 1, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action * 10 + c.stick);
    f.ResetState();
    f.SetFacing(c.facingBefore);
    // Only the horizontal value is changed; the vertical one is passed back as it was.
    f.SetStickRepeat(c.stick, f.GetStickYRepeat());
    TraceMove(f, services, c.action, 1);
    EXPECT_EQ(f.GetFacing(), c.facingAfter);
  }
  // Later frames leave the facing alone.
  f.ResetState();
  f.SetFacing(1);
  TraceMove(f, services, 124, 1);
  // The stick is pushed against the facing only after frame 1 has run, so a turn on frame 2 would
  // show as facing 0.
  f.SetStickRepeat(-1, f.GetStickYRepeat());
  f.SetFrameCounter(2);
  f.TickAction(g_Game);
  EXPECT_EQ(f.GetFacing(), 1);
}

TEST_F(BasicAttacks, TheGroundPunchOpensJumpAndGrabWindowsForFourFrames) {
  TraceMove(f, services, 124, 1);
  for (int32_t n = 1; n <= 6; ++n) {
    // TraceMove has already run frame 1, so the first pass only checks; ticking there would run
    // that frame twice.
    if (n > 1) {
      f.SetFrameCounter(n);
      f.TickAction(g_Game);
    }
    EXPECT_EQ(f.CanJump(), n < 5 ? 1 : 0) << n;
    EXPECT_EQ(f.CanGrab(), n < 5 ? 1 : 0) << n;
  }
  // The kick has no grab window; the jump punch none either.
  TraceMove(f, services, 123, 1);
  // The punch had shut this window by frame 5, so the 1 seen here was opened by the kick.
  EXPECT_EQ(f.CanJump(), 1);
  EXPECT_EQ(f.CanGrab(), 0);
  // The kick has just left the jump window open, which would hide whether the jump punch opens one
  // itself.
  f.ResetState();
  TraceMove(f, services, 128, 1);
  EXPECT_EQ(f.CanGrab(), 0);
  EXPECT_EQ(f.CanJump(), 0) << "no air jump without the skill";
}

// Both axes are doubled with their signs kept: -15 becomes -30 and 4 becomes 8. The special team
// is checked on the running kick, the normal fighter on the running punch.
TEST_F(BasicAttacks, SpecialTeamRunningStrikesDoubleTheirDrag) {
  f.SetKind(KIND_SPECIAL_TEAM_A);
  f.SetDax(-15);
  f.SetDay(4);
  TraceMove(f, services, 125, 1);
  EXPECT_EQ(f.GetDax(), -30);
  EXPECT_EQ(f.GetDay(), 8);
  f.ResetState();
  f.SetKind(KIND_NORMAL);
  f.SetDax(-15);
  TraceMove(f, services, 126, 1);
  EXPECT_EQ(f.GetDax(), -15) << "a normal fighter keeps its drag";
}

}  // namespace
