// The skill moves of the first table, each traced frame by frame against its
// course as the move list gives it: the pose, the power, the reaction, the
// frames the hit lists are cleared, the turns, the sounds, the end of the
// threat and the end of the move; then the charge and stock punches, the
// formulas that change every frame, the dash and the clamped head-butt.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "actions/TraceHarness.h"
#include "battle/BattleObjects.h"
#include "data/SystemResources.h"
#include "fighter/ControlFixture.h"
#include "fighter/ControlSources.h"
#include "fighter/FakeGround.h"
#include "game/Effect.h"
#include "game/Game.h"

namespace {

using actionstest::ExpandWindows;
using actionstest::PoseName;
using actionstest::RecordingServices;
using fightertest::FakeGround;

// The powers worked out in the comment above the table and in the later tests all come from these
// stats with integer division, so changing one means recalculating the expected numbers
// throughout.
constexpr int32_t PUNCH = 33, KICK = 55, JUMP = 37, SPEED = 20, DEFENCE = 20, WEAPON_STAT = 40, WEAPON_BASE = 30;
// None of the formulas gives this value, so it shows when a move never wrote its power. The charge
// punch let go too early is expected to leave it untouched.
constexpr int32_t STALE_POWER = 777;
constexpr int32_t ANY = -1;            // a power the case does not fix (it changes every frame)
// It has to reach past the last pose change of the open-ended moves. The latest is in 149, whose
// final window begins on frame 43.
constexpr int32_t OPEN_ENDED = 44;     // frames traced of a move that only a landing ends
constexpr int32_t WATCHED_SLOT = 5;    // the victim marked hit before every frame
using Sounds = std::vector<std::pair<int32_t, int>>;
using Frames = std::vector<int32_t>;

// One row is a whole trace. In `poses`, "4-7:1" means pose 1 on frames 4 to 7, and a window with
// no second number, such as "24-:0", runs to the end of the trace. The names must match what
// PoseName returns, including the leading c where there is one.
struct SkillCase {
  const char* name;
  int32_t action;
  uint8_t kind, style;
  bool weapon, airborne;
  const char* poses;
  int32_t power;       // on every frame, or ANY
  uint8_t reaction;    // at the end
  uint8_t hitSound;
  // The attack phase is expected to be 1 before this frame and 2 from it onwards.
  int32_t phaseOver;   // 0: the threat never ends
  // This also sets the length of the trace; a 0 makes it OPEN_ENDED frames long.
  int32_t endFrame;    // 0: only a landing ends it
  // It is compared only on `endFrame`. Frames count from 1, so a row with `endFrame` 0 never reads
  // it and leaves it 0.
  int32_t endId;
  Frames clears;       // the frames on which the hit lists are cleared
  Frames turns;        // the frames on which the fighter turns about
  // Each pair is the frame followed by the sound, in playing order. The same sound on two frames
  // needs two entries.
  Sounds sounds;
};

// Powers with punch 33, kick 55, jump 37, speed 20, defence 20, a weapon of
// base 30 and weapon stat 40:
//   144 55*50/100 = 27, in the air + 55*37/200 = 37; 145 33*50/100 = 16,
//   the knife 33*30/200 = 4, in the air + 33*37/200 = 10; 146 55 + 55/10;
//   151 55 + 10; 152 33 + 33*37/100 + 33/5 = 51; 154 trunc(68.75 + 10), the
//   team's trunc(78.75/3); 155 trunc(82.5 + 10), the team's trunc(92.5/2);
//   156 trunc(49.5 + 6); 157 27 + 10; 158 51; 159 trunc(56.1 + 12); 160 33/3;
//   161 trunc(49.5 + 12); 163 at stock 1 33*16/10 + 2; 164 (33+55+20)*3/5;
//   165 trunc(46.2 + 3); 166 11 + 3; 168 1.
const SkillCase CASES[] = {
    {"144 style 0", 144, 0, 0, false, false, "1-3:0 4-7:1 8-11:0 12-15:1 16-19:0 20-23:1 24-:0", 27, 0, 255, 24, 29, 4,
     {1, 4, 8, 12, 16, 20, 24, 28}, {}, {{4, SND_KARABURI}, {12, SND_KARABURI}, {20, SND_KARABURI}}},
    {"144 style 1", 144, 0, 1, false, false, "1-3:2 4-7:3 8-11:2 12-15:3 16-19:2 20-23:3 24-:2", 27, 0, 255, 24, 29, 4,
     {1, 4, 8, 12, 16, 20, 24, 28}, {}, {{4, SND_KARABURI}, {12, SND_KARABURI}, {20, SND_KARABURI}}},
    {"144 style 2", 144, 0, 2, false, false, "1-3:3 4-6:4 7-10:3 11-13:4 14-17:3 18-20:4 21-:3", 27, 0, 255, 21, 26, 4,
     {1, 4, 11, 18}, {}, {{4, SND_KARABURI}, {11, SND_KARABURI}, {18, SND_KARABURI}}},
    {"144 style 3", 144, 0, 3, false, false, "1-3:3 4-7:4 8-11:3 12-15:4 16-19:3 20-23:4 24-:3", 27, 0, 255, 24, 29, 4,
     {1, 4, 8, 12, 16, 20, 24, 28}, {}, {{4, SND_KARABURI}, {12, SND_KARABURI}, {20, SND_KARABURI}}},
    {"144 style 4", 144, 0, 4, false, false, "1-3:4 4-6:5 7-9:4 10-12:5 13:4 14-16:5 17-:4", 27, 0, 255, 17, 21, 4,
     {1, 4, 10, 14}, {}, {{1, SND_KARABURI}, {7, SND_KARABURI}, {13, SND_KARABURI}}},
    {"144 in the air falls", 144, 0, 0, false, true, "1-3:0 4-7:1 8-11:0 12-15:1 16-19:0 20-23:1 24-:0", 37, 0, 255, 24,
     29, 50, {1, 4, 8, 12, 16, 20, 24, 28}, {}, {{4, SND_KARABURI}, {12, SND_KARABURI}, {20, SND_KARABURI}}},
    {"145 style 0", 145, 0, 0, false, false, "1-3:2 4-7:3 8-11:2 12-15:3 16-19:2 20-23:3 24-:2", 16, 0, 255, 24, 29, 4,
     {1, 4, 8, 12, 16, 20, 24, 28}, {}, {{4, SND_KARABURI}, {12, SND_KARABURI}, {20, SND_KARABURI}}},
    {"145 style 1", 145, 0, 1, false, false, "1-3:0 4-6:1 7-10:0 11-13:1 14-17:0 18-20:1 21-:0", 16, 0, 255, 21, 25, 4,
     {1, 4, 11, 18}, {}, {{4, SND_KARABURI}, {11, SND_KARABURI}, {18, SND_KARABURI}}},
    {"145 style 2", 145, 0, 2, false, false, "1-3:1 4-7:2 8-11:1 12-15:2 16-19:1 20-23:2 24-:1", 16, 0, 255, 24, 29, 4,
     {1, 4, 8, 12, 16, 20, 24, 28}, {}, {{4, SND_KARABURI}, {12, SND_KARABURI}, {20, SND_KARABURI}}},
    {"145 style 3", 145, 0, 3, false, false, "1-3:1 4-7:2 8-11:1 12-15:2 16-19:1 20-23:2 24-:1", 16, 0, 255, 24, 29, 4,
     {1, 4, 8, 12, 16, 20, 24, 28}, {}, {{4, SND_KARABURI}, {12, SND_KARABURI}, {20, SND_KARABURI}}},
    {"145 style 4", 145, 0, 4, false, false, "1-3:2 4-6:1 7-9:2 10-12:1 13-15:2 16-18:1 19-:2", 16, 0, 255, 19, 22, 4,
     {1, 4, 10, 16}, {}, {{4, SND_KARABURI}, {10, SND_KARABURI}, {16, SND_KARABURI}}},
    {"145 with the knife", 145, 0, 2, true, false,
     "1:c194 2-3:c195 4-6:c196 7-9:c195 10-12:c196 13-15:c195 16-18:c196 19-21:c195 22-:c194", 4, 0, 255, 19, 26, 3,
     {1, 4, 10, 16, 22}, {}, {{2, SND_KARABURI}, {8, SND_KARABURI}, {14, SND_KARABURI}}},
    {"145 with the knife in the air", 145, 0, 2, true, true,
     "1:c194 2-3:c195 4-6:c196 7-9:c195 10-12:c196 13-15:c195 16-18:c196 19-21:c195 22-:c194", 10, 0, 255, 19, 26, 50,
     {1, 4, 10, 16, 22}, {}, {{2, SND_KARABURI}, {8, SND_KARABURI}, {14, SND_KARABURI}}},
    {"146", 146, 0, 0, false, true, "1-:c62", 60, 1, 255, 0, 0, 0, {1}, {}, {{1, SND_SLIDING}}},
    {"147", 147, 0, 0, false, true, "1-5:c63 6-11:c64 12-17:c65 18-23:c66 24-29:c63 30-35:c64 36-41:c65 42-:c66", PUNCH, 1,
     255, 0, 0, 0, {1}, {}, {{1, SND_SLIDING}}},
    // 148 turns about four times, not on its last frame: it ends facing the way it started.
    {"148", 148, 0, 0, false, false,
     "1-3:c55 4-7:c61 8-11:c55 12-15:c61 16-19:c55 20-23:c61 24-27:c55 28-31:c61 32-35:c55 36-39:c61 40:c55", KICK, 255,
     255, 0, 40, 3, {1, 8, 16, 24, 32, 40}, {8, 16, 24, 32}, {}},
    {"149", 149, 0, 0, false, true, "1-6:c63 7-12:c64 13-18:c65 19-24:c66 25-30:c63 31-36:c64 37-42:c65 43-:c66", ANY, 1,
     255, 0, 0, 0, {1, 13, 25, 37}, {}, {}},
    {"150 style 0", 150, 0, 0, false, true, "1-2:c63 3-5:c64 6-8:c65 9-11:c66 12-:7", ANY, 1, 255, 0, 0, 0, {1, 4, 8, 12}, {},
     {{1, SND_SLIDING}}},
    {"150 style 1", 150, 0, 1, false, true, "1-2:c63 3-5:c64 6-8:c65 9-11:c66 12-:3", ANY, 1, 255, 0, 0, 0, {1, 4, 8, 12}, {},
     {{1, SND_SLIDING}}},
    {"150 style 2", 150, 0, 2, false, true, "1-2:c63 3-5:c64 6-8:c65 9-11:c66 12-:16", ANY, 1, 255, 0, 0, 0, {1, 4, 8, 12},
     {}, {{1, SND_SLIDING}}},
    {"150 style 3", 150, 0, 3, false, true, "1-2:c63 3-5:c64 6-8:c65 9-11:c66 12-:4", ANY, 1, 255, 0, 0, 0, {1, 4, 8, 12}, {},
     {{1, SND_SLIDING}}},
    {"150 style 4", 150, 0, 4, false, true, "1-2:c63 3-5:c64 6-8:c65 9-11:c66 12-:12", ANY, 1, 255, 0, 0, 0, {1, 4, 8, 12},
     {}, {{1, SND_SLIDING}}},
    {"151", 151, 0, 0, false, true, "1-:c67", 65, 1, 255, 0, 0, 0, {1}, {}, {}},
    {"152", 152, 0, 0, false, true, "1-:c54", 51, 17, 255, 0, 0, 0, {1}, {}, {}},
    {"154", 154, 0, 0, false, true,
     "1-3:c78 4-7:c79 8-11:c80 12-15:c81 16-19:c78 20-23:c79 24-27:c80 28-31:c81 32-35:c78 36-39:c79 40-:c5", 78, 1, 255,
     40, 0, 0, {1}, {}, {{1, SND_SPECIAL01}}},
    {"154 special team", 154, 2, 2, false, true,
     "1-3:68 4-7:69 8-11:70 12-15:71 16-19:68 20-23:69 24-27:70 28-31:71 32-35:68 36-39:69 40-:4", 26, 12, 255, 40, 0, 0,
     {1}, {}, {{1, SND_SPECIAL01}}},
    {"155", 155, 0, 0, false, true, "1-4:c82 5-:c83", 92, 3, 255, 0, 0, 0, {1}, {}, {{1, SND_SPECIAL02}}},
    {"155 special team", 155, 3, 1, false, true, "1-2:72 3-20:73 21-:4", 46, 3, 255, 0, 0, 0, {1}, {}, {{1, SND_SPECIAL02}}},
    {"156", 156, 0, 0, false, true, "1-4:c84 5-8:c85 9-:c86", 55, 5, 255, 0, 0, 0, {1}, {}, {{1, SND_SPECIAL03}}},
    {"156 special team", 156, 2, 2, false, true, "1:87 2-3:88 4-5:89 6-15:102 16-18:104 19-21:99 22-24:100 25-27:105 28-:4",
     55, 5, 255, 0, 0, 0, {1}, {}, {{1, SND_SPECIAL03}}},
    {"157", 157, 0, 0, false, true,
     "1-3:c0 4-6:c87 7-9:c88 10-12:c80 13-15:c0 16-18:c87 19-21:c88 22-24:c80 25-27:c0 28-:c87", 37, 0, 255, 0, 30, 50,
     {1, 4, 7, 10, 13, 16, 19, 22, 25, 28},
     {},
     {{1, SND_TSUKITOBASI}, {2, SND_TSUKITOBASI}, {3, SND_TSUKITOBASI}, {13, SND_TSUKITOBASI}, {14, SND_TSUKITOBASI},
      {15, SND_TSUKITOBASI}, {25, SND_TSUKITOBASI}, {26, SND_TSUKITOBASI}, {27, SND_TSUKITOBASI}}},
    {"158", 158, 0, 0, false, true, "1-5:c6 6-:c89", 51, 3, 255, 0, 0, 0, {1}, {}, {{1, SND_SPECIAL02}}},
    {"159", 159, 0, 0, false, true, "1-8:c95 9-:c96", 68, 2, SND_HIT04, 0, 0, 0, {1}, {}, {{1, SND_SPECIAL02}}},
    {"160", 160, 0, 0, false, false, "1-2:c97 3-4:c98 5-6:c97 7-8:c98 9-10:c97 11-12:c98 13:c97", 11, 255, SND_HIT04, 0, 13,
     3, {1, 5, 9, 13}, {}, {{4, SND_KARABURI}, {8, SND_KARABURI}, {12, SND_KARABURI}}},
    {"160 in the air falls", 160, 0, 0, false, true, "1-2:c97 3-4:c98 5-6:c97 7-8:c98 9-10:c97 11-12:c98 13:c97", 11, 255,
     SND_HIT04, 0, 13, 50, {1, 5, 9, 13}, {}, {{4, SND_KARABURI}, {8, SND_KARABURI}, {12, SND_KARABURI}}},
    {"161", 161, 0, 0, false, true, "1-6:c97 7-:c98", 61, 2, SND_HIT04, 0, 0, 0, {1}, {}, {{1, SND_SPECIAL02}}},
    {"164", 164, 0, 0, false, false, "1-3:c104 4-7:c105 8-:c106", 64, 2, 255, 0, 28, 4, {1}, {}, {{8, SND_KARABURI}}},
    {"165", 165, 0, 0, false, false, "1-4:c107 5-10:c108 11-14:c107 15-20:c109 21-24:c107 25-30:c108 31-:c107", 49, 3, 255, 0,
     35, 4, {1}, {1, 7, 17, 27}, {{1, SND_SPECIAL08}}},
    {"165 style 4", 165, 0, 4, false, false, "1-4:17 5-10:18 11-14:17 15-20:19 21-24:17 25-30:18 31-:17", 49, 3, 255, 0, 35,
     4, {1}, {1, 7, 17, 27}, {{1, SND_SPECIAL08}}},
    {"166", 166, 0, 0, false, false,
     "1-2:c110 3-4:c111 5-6:c112 7-8:c113 9-10:c114 11-12:c115 13-14:c116 15-16:c110 17-18:c111 19-20:c112 21-22:c113 "
     "23-24:c114 25-26:c115",
     14, 2, 26, 0, 26, 4, {1, 2, 8, 16, 22}, {14, 26},
     {{2, SND_KARABURI}, {8, SND_KARABURI}, {16, SND_KARABURI}, {22, SND_KARABURI}}},
    {"167 without a target", 167, 0, 0, false, false, "1-3:c168 4-25:c117 26-:c82", 1, 1, 255, 26, 30, 4, {1}, {},
     {{1, SND_SPECIAL09}}},
    {"168", 168, 0, 0, false, false, "1-4:c118 5-8:c119 9-12:c120 13-16:c118 17-20:c119 21-24:c120", 1, 255, 255, 0, 24, 77,
     {1, 5, 9, 13, 17, 21}, {12, 24}, {{1, SND_SPECIAL10}}},
};

// The tests drive one fighter by hand, with no game loop: a test sets the state, enters an action,
// steps numbered frames and reads the fighter back. Tests that loop over cases call Prepare at the
// start of each, because the fixture itself is built only once per test.
class SkillMoves : public ::testing::Test {
 protected:
  SkillMoves() {
    // The step hook and the effects belong to the whole program and not to this fixture. The
    // destructor therefore takes the hook out and empties the effects again, so that neither
    // reaches a later test.
    InstallSpecialActions();
    Prepare(f);
    weapon.basePower_ = WEAPON_BASE;
    g_Game.ResetEffects();
  }
  ~SkillMoves() override {
    SetSpecialActionStep(nullptr);
    g_Game.ResetEffects();
  }

  // The reset comes first so that the stats and the facing written after it are the ones that
  // hold. Kind, style, weapon, jump kind and the like are left to the caller, who must set them
  // after this call.
  static void Prepare(Fighter& fighter) {
    fighter.ResetState();
    fighter.SetStat(STAT_PUNCH, PUNCH);
    fighter.SetStat(STAT_KICK, KICK);
    fighter.SetStat(STAT_JUMP, JUMP);
    fighter.SetStat(STAT_SPEED, SPEED);
    fighter.SetStat(STAT_DEFENCE, DEFENCE);
    fighter.SetStat(STAT_WEAPON, WEAPON_STAT);
    fighter.SetFacing(1);
  }

  // Enters `action` and steps frame `n`; `first` runs frame 1.
  void Enter(int32_t action) {
    // Both are set because a move counts as ended once the next action differs from the current
    // one. A next action left from the previous case would look like an end on frame 1.
    f.SetAction(action);
    f.SetNextAction(action);
    Step(1);
  }
  void Step(int32_t n) {
    // The recorder gets the same number as the fighter, so the sounds carry the frame they were
    // played on. The counter is written here before each tick, so a test decides which frame runs
    // and must not skip one that changes state.
    services.frame = n;
    f.SetFrameCounter(n);
    f.TickAction(g_Game);
  }
  // Steps frames `from` to `to`, or until the move asks for another action.
  int32_t StepUntil(int32_t from, int32_t to) {
    // The return value is the frame that asked for another action, or 0 if none did. It stops
    // early without failing, so a test that ignores the result relies on its later checks to
    // notice a move that ended too soon.
    for (int32_t n = from; n <= to; ++n) {
      Step(n);
      if (f.GetNextAction() != f.GetAction()) return n;
    }
    return 0;
  }

  int CountEffects(int32_t kind) {
    int n = 0;
    for (const Effect& e : g_Game.effects) n += e.GetKind() == kind;
    return n;
  }

  RecordingServices services;
  Fighter f;
  Weapon weapon;
};

// Rows share the fighter and the recorder, so what a row depends on is set again before its first
// frame. Clears and turns are collected over the whole trace and compared as lists, which catches
// extra ones as well as missing ones.
TEST_F(SkillMoves, EveryMoveAndVariantFollowsItsCourseFrameByFrame) {
  for (const SkillCase& c : CASES) {
    SCOPED_TRACE(c.name);
    Prepare(f);
    f.SetKind(c.kind);
    f.SetStyle(c.style);
    f.SetHeldWeapon(c.weapon ? &weapon : nullptr);
    // A move that sets no power would otherwise pass on the value left by the row before.
    f.SetAttackPower(STALE_POWER);
    f.SetAirborne(c.airborne ? 1 : 0);
    if (c.action == ACT_STOCK_PUNCH_RELEASE) ControlTestAccess::SetChargeLevel(f, 1);
    services.sounds.clear();

    const int32_t frames = c.endFrame ? c.endFrame : OPEN_ENDED;
    // The list is indexed by frame number, so entry n is the pose of frame n, counting from 1.
    const std::vector<std::string> poses = ExpandWindows(c.poses, frames);
    f.SetAction(c.action);
    f.SetNextAction(c.action);
    // The flag was set before SetAction, so this shows that starting the move neither lifts the
    // fighter nor puts it down.
    EXPECT_EQ(f.IsAirborne(), c.airborne ? 1 : 0) << "the move's own airborne flag";
    Frames clears, turns;
    int32_t last = 0;
    for (int32_t n = 1; n <= frames; ++n) {
      SCOPED_TRACE("frame " + std::to_string(n));
      // The mark is renewed before each step. Set only once, it would show the first clear and
      // hide the rest: 144 in style 0 clears on frames 1, 4, 8 and so on, and each has to be seen
      // separately.
      f.SetHitSlot(WATCHED_SLOT, 255);
      // The facing is read before the step, so a turn is booked on the frame that makes it. Two
      // turns within a single frame would cancel out and not be seen.
      const int32_t facing = f.GetFacing();
      Step(n);
      last = n;
      if (f.HasHitFighter(WATCHED_SLOT) == 0) clears.push_back(n);
      if (f.GetFacing() != facing) turns.push_back(n);
      EXPECT_EQ(PoseName(f), poses[static_cast<size_t>(n)]);
      if (c.power != ANY) {
        EXPECT_EQ(f.GetAttackPower(), c.power);
      }
      // The condition groups as (phaseOver set and reached) ? 2 : 1. With `phaseOver` 24, frame 23
      // expects 1 and frame 24 expects 2; with 0, the phase stays 1 throughout.
      EXPECT_EQ(f.GetAttackPhase(), c.phaseOver && n >= c.phaseOver ? 2 : 1);
      EXPECT_EQ(f.GetNextAction(), n == c.endFrame ? c.endId : c.action);
      // A move that ends too early is not ticked any further. The comparison of `last` with
      // `frames` below then reports the short trace.
      if (f.GetNextAction() != c.action) break;
    }
    EXPECT_EQ(last, frames);
    EXPECT_EQ(clears, c.clears);
    EXPECT_EQ(turns, c.turns);
    EXPECT_EQ(services.sounds, c.sounds);
    // Reaction and hit sound are read once after the last frame, so a value that changes during
    // the move is checked only in its final state.
    EXPECT_EQ(f.GetReactionKind(), c.reaction);
    EXPECT_EQ(f.GetHitSound(), c.hitSound);
  }
}

// The release frames sit on both sides of each level. A let go on frame 74 still gives the plain
// 33, on 75 it gives 66, and on 36 there is no punch at all: the fighter goes to 4 on the ground
// or 50 in the air.
TEST_F(SkillMoves, TheChargePunchReleasesWithTheLevelItReached) {
  struct Case {
    int32_t releaseFrame;  // the first frame A is up; 0: held throughout
    bool airborne;
    int32_t next;
    int32_t power;
    uint8_t reaction, reach;
  };
  // Levels: 37 punch, 75 punch x 2, 113 trunc(punch x 2.5).
  const Case cases[] = {
      {20, false, 4, STALE_POWER, 99, 5}, {36, true, 50, STALE_POWER, 99, 5}, {37, false, 162, 33, 2, 5},
      {74, false, 162, 33, 2, 5},         {75, false, 162, 66, 3, 7},         {112, false, 162, 66, 3, 7},
      {0, false, 162, 82, 1, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.releaseFrame);
    Prepare(f);
    f.SetAttackPower(STALE_POWER);
    // Like the stale power, 99 is a marker: it must survive a release before the first level and
    // be overwritten from frame 37 on.
    ControlTestAccess::SetReactionKind(f, 99);
    f.SetHoldCounter(INPUT_A, 5);
    f.SetAirborne(c.airborne ? 1 : 0);
    Enter(91);
    EXPECT_EQ(f.CanTurn(), 1);
    EXPECT_EQ(f.GetHitSound(), SND_HIT02);
    int32_t ended = 0;
    // The bound of 200 keeps a charge that never lets go from looping forever; `ended` then stays
    // 0 and the check after the loop fails.
    for (int32_t n = 2; n <= 200 && !ended; ++n) {
      // The button goes up before the step, so the release frame itself already sees it up and is
      // the frame on which the move ends.
      if (n == c.releaseFrame) f.SetHoldCounter(INPUT_A, -1);
      Step(n);
      EXPECT_EQ(PoseName(f), "c99");
      EXPECT_EQ(f.GetAttackPhase(), 0) << "the charge threatens nobody";
      if (f.GetNextAction() != ACT_AURA_PUNCH) ended = n;
    }
    // Held throughout, the charge lets go by itself on frame 113, the frame it reaches the top
    // level with trunc(33 x 2.5) = 82.
    EXPECT_EQ(ended, c.releaseFrame ? c.releaseFrame : 113);
    EXPECT_EQ(f.GetNextAction(), c.next);
    EXPECT_EQ(f.GetAttackPower(), c.power);
    EXPECT_EQ(f.GetReactionKind(), c.reaction);
    EXPECT_EQ(f.GetDepthReach(), c.reach);
    // The remaining checks concern the release move, which the two early cases never reach.
    if (c.next != 162) continue;
    // The release keeps the level; only the full charge reaches everyone.
    Enter(162);
    EXPECT_EQ(f.GetAttackPower(), c.power);
    EXPECT_EQ(f.GetReactionKind(), c.reaction);
    EXPECT_EQ(f.GetDepthReach(), 5) << "the reach of a level is the charge's; the release starts afresh";
    EXPECT_EQ(f.IsHitAll(), c.reaction == 1 ? 1 : 0);
    EXPECT_EQ(f.GetStun(), -120);
    EXPECT_EQ(f.GetAttackPhase(), 1);
  }
}

TEST_F(SkillMoves, TheChargeReleaseOfStyleOneAtFullChargeHasItsOwnForm) {
  for (uint8_t reaction : {uint8_t{1}, uint8_t{2}}) {
    for (uint8_t style : {uint8_t{0}, uint8_t{1}}) {
      SCOPED_TRACE(reaction * 10 + style);
      Prepare(f);
      f.SetStyle(style);
      // The reaction kind is how the release knows the level it was given: 1 is the full charge, 2
      // the first level. Setting it directly saves running the charge.
      ControlTestAccess::SetReactionKind(f, reaction);
      services.sounds.clear();
      // Both conditions are needed. Style 1 at the first level and style 0 at full charge share
      // the common form, which ends on frame 28 instead of 25.
      const bool own = reaction == 1 && style == 1;
      const char* poses = own ? "1-3:4 4-7:5 8-9:6 10-20:7 21-:8" : "1-3:c100 4-7:c166 8-23:c167 24-:c103";
      const int32_t end = own ? 25 : 28, phaseOver = own ? 10 : 24;
      const std::vector<std::string> expected = ExpandWindows(poses, end);
      // Here the mark is set once, before the move starts, and read after its end, so a single
      // clear on any frame would show.
      f.SetHitSlot(WATCHED_SLOT, 255);
      Enter(162);
      for (int32_t n = 1; n <= end; ++n) {
        // Enter has already run frame 1; stepping it again would tick that frame twice.
        if (n > 1) Step(n);
        EXPECT_EQ(PoseName(f), expected[static_cast<size_t>(n)]) << n;
        EXPECT_EQ(f.GetAttackPhase(), n >= phaseOver ? 2 : 1) << n;
        EXPECT_EQ(f.CanTurn(), 1) << n;
        EXPECT_EQ(f.GetNextAction(), n == end ? 4 : 162) << n;
      }
      EXPECT_EQ(f.HasHitFighter(WATCHED_SLOT), 255) << "the charge's hit lists stay";
      EXPECT_EQ(services.sounds, (Sounds{{4, SND_KARABURI}}));
    }
  }
}

// The spots follow the frame number modulo 38. Frames 2, 6 and 8 draw in the first round, and 40,
// 44 and 46 repeat them. Frame 38 is place 0 of the round, which the first round lacks because
// frames start at 1.
TEST_F(SkillMoves, TheChargeAuraCirclesTheFistEveryThirtyEightFrames) {
  // The sparkle starts 4 pixels up and left of its spot.
  auto spots = [] {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const Effect& e : g_Game.effects)
      if (e.GetKind() == EFFECT_SPARKLE) out.push_back({e.GetX() + 4, e.GetY() + 4});
    // Sorting makes the comparison independent of the order in which the effects are stored.
    std::sort(out.begin(), out.end());
    return out;
  };
  using Spots = std::vector<std::pair<int32_t, int32_t>>;
  for (int32_t facing : {0, 1}) {
    SCOPED_TRACE(facing);
    g_Game.ResetEffects();
    Prepare(f);
    f.SetHoldCounter(INPUT_A, 5);
    f.SetFacing(facing);
    Enter(91);
    EXPECT_EQ(CountEffects(EFFECT_SPARKLE), 0);
    Step(2);
    const int32_t d = facing == 1 ? -1 : 1;  // facing +x negates the x offset
    EXPECT_EQ(spots(), (Spots{{d * -11, -27}}));
    StepUntil(3, 37);
    EXPECT_EQ(CountEffects(EFFECT_SPARKLE), 3) << "frames 2, 6 and 8";
    // The first round's sparkles are removed so that the second round is compared alone. Effects
    // are not ticked here, so they would still be in the list.
    g_Game.ResetEffects();
    StepUntil(38, 46);
    Spots expected = {{d * -6, -32}, {d * -11, -27}, {d * -13, -20}, {d * -11, -13}};
    // The order has to be worked out for each facing, since `d` changes the sign of x: -13 comes
    // first with `d` 1, but 6 comes first with `d` -1.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(spots(), expected) << "frames 38, 40, 44 and 46";
    for (const Effect& e : g_Game.effects)
      if (e.GetKind() == EFFECT_SPARKLE) {
        EXPECT_EQ(e.GetFlip(), facing);
      }
  }
}

// The stock goes up on frame 31 and then on every thirtieth frame after it: 61, 91, 121, 151.
// Frame 181 would be the next, and the check at 200 shows that it stays at five.
TEST_F(SkillMoves, TheStockRisesEveryThirtyFramesToFiveAndSurvivesAGuard) {
  f.SetHoldCounter(INPUT_A, 5);
  Enter(92);
  EXPECT_EQ(PoseName(f), "c100");
  EXPECT_EQ(f.CanTurn(), 1);
  EXPECT_EQ(CountEffects(EFFECT_SPARKLE), 2) << "two sparkles on frame 1";
  const std::pair<int32_t, uint8_t> levels[] = {{30, 0}, {31, 1}, {60, 1}, {61, 2}, {91, 3}, {121, 4}, {151, 5}, {200, 5}};
  int32_t n = 2;
  for (const auto& [frame, level] : levels) {
    // `n` carries over from one checkpoint to the next, so each frame is stepped exactly once.
    // After the loop it is 201, the frame used for the guard press.
    for (; n <= frame; ++n) Step(n);
    EXPECT_EQ(f.GetChargeLevel(), level) << frame;
    EXPECT_EQ(f.GetNextAction(), ACT_STOCK_PUNCH);
  }
  // A fresh guard press turns the charge into the guard, even on the frame A is let go.
  f.SetHoldCounter(INPUT_A, -1);
  // A counter of 1 and, further down, one of 4 count as a fresh press, while 5 counts as held. The
  // two later values are the two sides of that limit.
  f.SetHoldCounter(INPUT_C, 1);
  Step(n);
  EXPECT_EQ(f.GetNextAction(), ACT_GUARD);
  // In the air it falls instead.
  Prepare(f);
  f.SetHoldCounter(INPUT_A, 5);
  f.SetAirborne(1);
  Enter(92);
  f.SetHoldCounter(INPUT_C, 4);
  Step(2);
  EXPECT_EQ(f.GetNextAction(), ACT_FALL);
  // A held guard is no fresh press: the release goes on to the punch.
  Prepare(f);
  ControlTestAccess::SetChargeLevel(f, 2);
  f.SetHoldCounter(INPUT_A, 5);
  Enter(92);
  // A counter of 0 counts as let go too, like the negative values used elsewhere in these tests.
  f.SetHoldCounter(INPUT_A, 0);
  f.SetHoldCounter(INPUT_C, 5);
  Step(2);
  EXPECT_EQ(f.GetNextAction(), ACT_STOCK_PUNCH_RELEASE);
  EXPECT_EQ(f.GetChargeLevel(), 2) << "the stock left by an earlier charge stays";
}

// The button goes up on frame 30, one frame before the first stock would be earned. The second
// half lets go on frame 2 in the air, where the move ends in a fall instead of the idle action.
TEST_F(SkillMoves, TheStockPunchWithoutStockEndsWithoutAnAttack) {
  f.SetHoldCounter(INPUT_A, 5);
  Enter(92);
  StepUntil(2, 29);
  f.SetHoldCounter(INPUT_A, -1);
  Step(30);
  EXPECT_EQ(f.GetNextAction(), ACT_IDLE_A);
  Prepare(f);
  f.SetAirborne(1);
  f.SetHoldCounter(INPUT_A, 5);
  Enter(92);
  f.SetHoldCounter(INPUT_A, -2);
  Step(2);
  EXPECT_EQ(f.GetNextAction(), ACT_FALL);
}

TEST_F(SkillMoves, TheStockReleaseSpendsTheStock) {
  // punch x (level x 6 + 10) / 10 + level x 2; unguardable at five.
  const std::tuple<uint8_t, uint16_t, uint8_t> cases[] = {{1, 54, 1}, {3, 98, 1}, {5, 142, 0}};
  // Multiplying comes before dividing. Level 3 gives 33 x 28 / 10 = 92 and + 6 makes 98; dividing
  // first would give 33 x 2 + 6 = 72.
  for (const auto& [level, power, guardable] : cases) {
    SCOPED_TRACE(level);
    Prepare(f);
    ControlTestAccess::SetChargeLevel(f, level);
    Enter(163);
    EXPECT_EQ(f.GetAttackPower(), power);
    EXPECT_EQ(f.IsGuardable(), guardable);
    // The stock is gone after the first frame, so the power has to be worked out from the level
    // before it is cleared.
    EXPECT_EQ(f.GetChargeLevel(), 0);
    EXPECT_EQ(f.GetStun(), 60);
    EXPECT_EQ(f.GetDepthReach(), 10);
    EXPECT_EQ(f.CanTurn(), 1);
  }
  // In the air it falls at its end.
  Prepare(f);
  ControlTestAccess::SetChargeLevel(f, 1);
  f.SetAirborne(1);
  Enter(163);
  EXPECT_EQ(StepUntil(2, 40), 33);
  EXPECT_EQ(f.GetNextAction(), ACT_FALL);
}

TEST_F(SkillMoves, TheTornadoGrowsFromThreeQuartersByOnePointThreeAFrame) {
  // (33 + 33*37/100) x (trunc((frame-1) x 1.3) + 75) / 100 = 45 x percent / 100.
  const std::pair<int32_t, uint16_t> powers[] = {{1, 33}, {2, 34}, {4, 35}, {11, 39}, {21, 45}, {31, 51}, {60, 67}};
  f.SetAirborne(1);
  Enter(149);
  int32_t n = 2;
  // At frame 11, trunc(10 x 1.3) + 75 = 88 percent, and 45 x 88 / 100 gives 39. At frame 60,
  // trunc(76.7) + 75 = 151 percent gives 67. The percentage is cut to a whole number before it is
  // applied: at frame 4, 3.9 becomes 3, so 78 percent gives 35.
  for (const auto& [frame, power] : powers) {
    for (; n <= frame; ++n) Step(n);
    EXPECT_EQ(f.GetAttackPower(), power) << frame;
  }
  EXPECT_EQ(f.GetGravity(), 20);
  EXPECT_EQ(f.GetActionParam(), 0);
}

TEST_F(SkillMoves, TheHighSpinRisesOnTheJumpsOwnSpeedThenDives) {
  // Negative z speed is upwards. The -700 of the spin is added to the speed the fighter already
  // has, so -300 becomes -1000; a move that simply set the speed would pass the first round and
  // fail the second.
  for (int32_t vz : {0, -300}) {
    SCOPED_TRACE(vz);
    Prepare(f);
    f.SetVz(vz);
    // An arbitrary sideways speed: it must be untouched up to frame 11 and replaced by 700 along
    // the facing on frame 12.
    f.SetVx(123);
    Enter(150);
    EXPECT_EQ(f.GetVz(), vz - 700);
    EXPECT_EQ(f.GetGravity(), 70);
    EXPECT_EQ(f.GetAttackPower(), 37) << "55/2 + 55*37/200";
    StepUntil(2, 11);
    EXPECT_EQ(f.GetAttackPower(), 37);
    EXPECT_EQ(f.GetVx(), 123);
    Step(12);
    EXPECT_EQ(f.GetAttackPower(), 59) << "55*9/10 + 55*37/200";
    EXPECT_EQ(f.GetVx(), 700);
    EXPECT_EQ(f.GetVz(), 800);
    EXPECT_EQ(f.GetGravity(), 0);
    EXPECT_EQ(f.GetStun(), 30);
  }
  Prepare(f);
  f.SetFacing(0);
  Enter(150);
  StepUntil(2, 12);
  EXPECT_EQ(f.GetVx(), -700);
}

TEST_F(SkillMoves, TheFallingKickAndElbowChangeWithTheirBounce) {
  for (int32_t action : {151, 152}) {
    SCOPED_TRACE(action);
    Prepare(f);
    Enter(action);
    EXPECT_EQ(PoseName(f), action == ACT_JUMP_GUILLOTINE ? "c67" : "c54");
    EXPECT_EQ(f.GetStun(), action == ACT_JUMP_GUILLOTINE ? 30 : 90);
    EXPECT_EQ(f.GetDepthReach(), action == ACT_JUMP_GUILLOTINE ? 10 : 5);
    // The parameter is set by hand in place of a real landing. From the next step the move shows
    // the bounce pose, and its threat is over.
    f.SetActionParam(1);  // the first landing's bounce
    Step(2);
    EXPECT_EQ(PoseName(f), "c6");
    EXPECT_EQ(f.GetAttackPhase(), 2);
  }
}

TEST_F(SkillMoves, TheLeapsPushTowardsTheFacing) {
  struct Case {
    int32_t action;
    uint8_t kind;
    int32_t ax, dragX, vz;
    uint8_t rehit;
    int16_t gauge;
  };
  const Case cases[] = {
      {146, 0, 500, 0, -220, 255, 0}, {147, 0, 450, 0, -300, 12, 0}, {155, 0, 350, 0, -420, 255, 0},
      {155, 2, 700, -35, -420, 5, 10}, {156, 0, 50, 0, -280, 255, 0}, {156, 3, 200, -12, -500, 10, 10},
      {158, 0, 460, 0, -350, 255, 0},  {154, 2, 0, 0, -100, 8, 10},
  };
  for (const Case& c : cases) {
    for (int32_t facing : {1, 0}) {
      // The trace number packs the case: 15521 is action 155, kind 2, facing 1.
      SCOPED_TRACE(c.action * 100 + c.kind * 10 + facing);
      Prepare(f);
      f.SetKind(c.kind);
      f.SetFacing(facing);
      // Leftover speed and drag from before the leap. The first frame must clear the speed, and
      // must overwrite the drag even in the forms whose own drag is 0.
      f.SetVx(300);
      f.SetDax(9);
      const int32_t d = facing == 1 ? 1 : -1;
      Enter(c.action);
      EXPECT_EQ(f.GetAx(), d * c.ax);
      EXPECT_EQ(f.GetDax(), d * c.dragX);
      EXPECT_EQ(f.GetVx(), 0);
      EXPECT_EQ(f.GetVz(), c.vz);
      EXPECT_EQ(f.GetHitExtra(), c.rehit);
      EXPECT_EQ(f.GetSpecialGauge(), c.gauge) << "the special team's forms add 5 to the 5 of every special move";
    }
  }
  // The special team's leaping kick eases off on frame 20.
  Prepare(f);
  f.SetKind(2);
  Enter(155);
  StepUntil(2, 20);
  EXPECT_EQ(f.GetAx(), 350);
  EXPECT_EQ(f.GetDax(), 0);
  // Its rising punch stops across on frame 16.
  Prepare(f);
  f.SetKind(2);
  Enter(156);
  // The speed is given after Enter because the first frame clears it; without it, the stop on
  // frame 16 would have nothing to stop.
  f.SetVx(150);
  StepUntil(2, 16);
  EXPECT_EQ(f.GetVx(), 0);
  EXPECT_EQ(f.GetAx(), 0);
  EXPECT_EQ(f.GetDax(), 0);
}

TEST_F(SkillMoves, OutOfARunTheWhirlwindAndTheDoubleChopHitHarder) {
  // 157: 37 + 55*20/200; 159: 68 + 33*20/100 and a knock-down.
  const std::tuple<int32_t, uint8_t, uint16_t, uint8_t> cases[] = {
      {157, 1, 37, 0}, {157, 3, 42, 0}, {159, 2, 68, 2}, {159, 3, 74, 3}};
  // A jump kind of 3 is the jump out of a run, and the other kinds get no bonus: 55 x 20 / 200 = 5
  // lifts 37 to 42, and 33 x 20 / 100 = 6 lifts 68 to 74.
  for (const auto& [action, jumpKind, power, reaction] : cases) {
    SCOPED_TRACE(action * 10 + jumpKind);
    Prepare(f);
    f.SetJumpKind(jumpKind);
    Enter(action);
    EXPECT_EQ(f.GetAttackPower(), power);
    EXPECT_EQ(f.GetReactionKind(), reaction);
  }
  // The leaping punch adds the weapon's share when it starts with one.
  Prepare(f);
  f.SetHeldWeapon(&weapon);
  Enter(158);
  EXPECT_EQ(f.GetAttackPower(), 55) << "51 + 30*40/250";
  // Losing the weapon after frame 1 changes nothing: its share, 30 x 40 / 250 = 4, is fixed when
  // the move starts.
  f.SetHeldWeapon(nullptr);
  Step(2);
  EXPECT_EQ(f.GetAttackPower(), 55);
}

TEST_F(SkillMoves, TheHeadbuttReadsBackItsClampedPowerEachStep) {
  // (33 + 55 + 20) x 3/5 = 64; in the air + 64*37/200 = 75; out of a run
  // + 75*20/200 = 82 with a knock-down.
  struct Case {
    bool airborne;
    uint8_t running, jumpKind;
    uint16_t power;
    uint8_t reaction;
  };
  const Case cases[] = {{false, 0, 0, 64, 2}, {true, 0, 0, 75, 2}, {false, 1, 0, 70, 3}, {true, 0, 3, 82, 3},
                        {false, 0, 3, 64, 2}};
  // Each bonus builds on the cut result of the one before: 64 x 37 / 200 = 11 makes 75, then 75 x
  // 20 / 200 = 7 makes 82. Running on the ground adds 64 x 20 / 200 = 6 to the 64. The last case
  // shows that jump kind 3 counts only in the air.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.power);
    Prepare(f);
    f.SetAirborne(c.airborne ? 1 : 0);
    f.SetRunning(c.running);
    f.SetJumpKind(c.jumpKind);
    Enter(164);
    EXPECT_EQ(f.GetAttackPower(), c.power);
    EXPECT_EQ(f.GetReactionKind(), c.reaction);
  }
  // Above the cap: each step reads back 65535, not the wrapped 16 bits.
  Prepare(f);
  // Punch and kick alone now give 120000 x 3 / 5 = 72000, which is over the cap before the air and
  // run bonuses come in. Cut to 16 bits, that would read 6464.
  f.SetStat(STAT_PUNCH, 60000);
  f.SetStat(STAT_KICK, 60000);
  f.SetStat(STAT_JUMP, 65535);
  f.SetStat(STAT_SPEED, 65535);
  f.SetAirborne(1);
  f.SetJumpKind(3);
  Enter(164);
  EXPECT_EQ(f.GetAttackPower(), 65535);
}

TEST_F(SkillMoves, TheDashLandsJustShortOfItsTargetInOneStep) {
  // The heights are placed by map cell, and the targets below are chosen to match: a cell is 800
  // wide, so the aim point 16050 - 50 = 16000 falls in cell 20, and y 2000 to 2100 in row 2.
  FakeGround ground(40, 10, 0);
  ground.SetHeight(20, 2, 8);    // a step up under the target
  ground.SetHeight(22, 2, 1020); // a wall
  ground.SetHeight(24, 2, -1020);  // a pit
  ground.SetHeight(26, 2, -4);   // lower ground
  Fighter target;
  struct Case {
    const char* name;
    int32_t targetX;
    int32_t facing;
    // A z of -100 is one unit of height. From -200, flat ground gives a fall of 200 in one step
    // and ground at -4 gives 400 + 200 = 600. The step of 8 lies at -800, above the fighter, so it
    // is lifted there at once with no fall. Over the wall and the pit, height and fall speed stay
    // as they were.
    int32_t vz, z;  // after frame 1, the fighter at z -200 moving down at 30
  };
  // The aim point is 50 short of the target along the facing.
  const Case cases[] = {
      {"flat", 8050, 1, 200, -200},        {"onto a step", 16050, 1, 0, -800},
      {"into a wall", 17650, 1, 30, -200}, {"over a pit", 19250, 1, 30, -200},
      {"onto lower ground", 20850, 1, 600, -200}, {"facing -x", 1050, 0, 200, -200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(f);
    // Speed has to be above 80 for the first term of the power to count in the fighter's favour;
    // the 20 from Prepare would push the result below zero.
    f.SetStat(STAT_SPEED, 100);
    f.SetLevel(5);
    f.SetFacing(c.facing);
    f.SetPosition(3000, 2000);
    f.SetZ(-200);
    f.SetVz(30);
    f.SetAx(40);
    target.SetPosition(c.targetX, 2100);
    ControlTestAccess::SetRushTarget(f, &target);
    Enter(167);
    EXPECT_EQ(f.GetAttackPower(), 158) << "(100 - 80) x 6 + 100/3 + 5";
    // The whole distance is covered as the speed of a single frame: 8050 - 50 - 3000 = 5000 on the
    // flat, and 1050 + 50 - 3000 = -1900 when facing -x. This also holds for the wall and the pit.
    EXPECT_EQ(f.GetVx(), c.targetX - (c.facing == 1 ? 50 : -50) - 3000);
    EXPECT_EQ(f.GetVy(), 100);
    EXPECT_EQ(f.GetAx(), 0);
    EXPECT_EQ(f.GetVz(), c.vz);
    EXPECT_EQ(f.GetZ(), c.z);
    // The large speed must last one frame only. Left standing, it would carry the fighter the same
    // distance again on the next one.
    Step(2);
    EXPECT_EQ(f.GetVx(), c.facing == 1 ? 100 : -100);
    EXPECT_EQ(f.GetVy(), 0);
    EXPECT_EQ(f.GetVz(), 0);
  }
  // A slow fighter still hits with 1.
  Prepare(f);
  ControlTestAccess::SetRushTarget(f, nullptr);
  Enter(167);
  // With speed 20, (20 - 80) x 6 is -360, so the power is raised to the lowest value of 1. With no
  // target there is also no distance to cover, and the speed stays 0.
  EXPECT_EQ(f.GetAttackPower(), 1);
  EXPECT_EQ(f.GetVx(), 0);
}

// In the air a move lets the fighter jump only if one jump has been made and the skill is there;
// two jumps made or no skill keeps it shut. On the ground 144 and 166 need neither, while 165 does
// not open even with the skill. 154 opens by the skill although its row is not airborne.
TEST_F(SkillMoves, AirJumpWindowsOpenOnlyWithJumpsLeftAndTheSkill) {
  struct Case {
    int32_t action;
    bool airborne;
    uint8_t jumps;
    bool skill;
    int32_t open;
  };
  const Case cases[] = {
      {144, false, 0, false, 1}, {144, true, 1, true, 1},  {144, true, 2, true, 0},  {144, true, 1, false, 0},
      {145, true, 2, true, 0},   {160, true, 1, false, 0}, {164, true, 2, true, 0},  {91, true, 2, true, 0},
      {165, false, 0, true, 0},  {157, false, 0, false, 0}, {157, true, 1, true, 1}, {154, false, 1, true, 1},
      {166, false, 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action * 1000 + c.airborne * 100 + c.jumps * 10 + c.skill);
    Prepare(f);
    f.SetAirborne(c.airborne ? 1 : 0);
    f.SetJumpsMade(c.jumps);
    f.SetSkill(0, c.skill ? SKILL_AIR_JUMP : 0);
    // A is kept down for the charge, 91, which would otherwise count as released on its first
    // frame.
    f.SetHoldCounter(INPUT_A, 5);
    f.SetAction(c.action);
    // The flag is written again after SetAction, so that frame 1 runs with the value of the case
    // whatever the start of the action did to it.
    f.SetAirborne(c.airborne ? 1 : 0);
    f.SetNextAction(c.action);
    Step(1);
    EXPECT_EQ(f.CanJump(), c.open);
    StepUntil(2, 5);
    // The slap flurry is left out of this check; for the other moves, the window open on frame 1
    // must be shut again by frame 5.
    if (c.action != ACT_SLAP_FLURRY) {
      EXPECT_EQ(f.CanJump(), 0) << "shut on frame 5";
    }
  }
  // The punch flurry in the air opens the grab with the jump; on the ground it does not.
  Prepare(f);
  f.SetSkill(0, SKILL_AIR_JUMP);
  f.SetJumpsMade(1);
  f.SetAirborne(1);
  Enter(145);
  // The grab depends on the same conditions as the air jump, which is why the skill and the single
  // jump are set before the move is entered.
  EXPECT_EQ(f.CanGrab(), 1);
  Prepare(f);
  Enter(145);
  EXPECT_EQ(f.CanGrab(), 0);
}

}  // namespace
