// The weapon swing and the weapon throws: each class of weapon traced frame
// by frame, the release with the weapon's launch, the ball's aim at the
// nearest opponent ahead, and the moves that lose their weapon on the way.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../battle/WeaponFixture.h"
#include "actions/TraceHarness.h"
#include "battle/Weapon.h"
#include "data/GraphicSets.h"
#include "data/GraphicFrame.h"
#include "data/SystemResources.h"
#include "fighter/ControlFixture.h"
#include "fighter/Fighter.h"

namespace {

using actionstest::ExpandWindows;
using actionstest::PoseName;
using actionstest::RecordingServices;
using actionstest::TraceMove;
using actionstest::TraceRow;

constexpr uint16_t PUNCH = 33, WEAPON = 40, WEAPON_THROW = 100, SPEED = 20, JUMP = 37;
constexpr int16_t BASE_POWER = 120;
constexpr uint16_t STALE_POWER = 777;
constexpr int32_t STALE_PARAM = 9;
constexpr int32_t X0 = 10000, Y0 = 5000;

struct WeaponMoveCase {
  const char* name;
  int32_t action;
  uint8_t kind;
  uint8_t running, airborne;
  const char* poses;
  int32_t phaseOver;
  int32_t soundFrame;
  int sound;
  int32_t chain;    // 0: no chain window
  int32_t release;  // 0: nothing leaves the hand
  int32_t endFrame;
  int32_t endId;
  uint16_t power;
};

const WeaponMoveCase CASES[] = {
#include "actions/WeaponMoveTraces.inc"
#include "game/Game.h"
};

class WeaponMoves : public weapontest::WeaponFixture {
 protected:
  void SetUp() override {
    WeaponFixture::SetUp();
    InstallSpecialActions();
    Prepare(f, 0, 0);
  }

  static void Prepare(Fighter& g, uint8_t slot, uint8_t team) {
    g.ResetState();
    g.SetActive(1);
    g.SetPlayerSlot(slot);
    g.SetTeam(team);
    g.SetStat(STAT_PUNCH, PUNCH);
    g.SetStat(STAT_WEAPON, WEAPON);
    g.SetStat(STAT_WEAPON_THROW, WEAPON_THROW);
    g.SetStat(STAT_SPEED, SPEED);
    g.SetStat(STAT_JUMP, JUMP);
    g.SetX(X0), g.SetY(Y0), g.SetZ(0);
    g.SetFacing(1);
    g.SetStickRepeat(0, 0);  // not part of the record's reset
  }

  // A weapon of `kind` (base power 120, no fuse lit) in f's hand.
  void Arm(uint8_t kind) { PutInHand(f, kind, BASE_POWER); }
  // Knocked out of the hand: both sides let go, as the battle's services do.
  void Disarm() { TakeFromHand(f); }

  // The fighters taking part: f (slot 0, team 0) and an opponent.
  Fighter& Opponent(int32_t dxPx, int32_t dyPx) {
    Fighter& o = g_Fighters[1];
    Prepare(o, 1, 1);
    o.SetX(X0 + dxPx * 100), o.SetY(Y0 + dyPx * 100);
    g_BattleSetup.fighterCount = 2;
    return o;
  }

  RecordingServices services;
  Fighter& f = g_Fighters[0];
};

TEST_F(WeaponMoves, EachWeaponClassFollowsItsCourseFrameByFrame) {
  for (const WeaponMoveCase& c : CASES) {
    SCOPED_TRACE(c.name);
    Prepare(f, 0, 0);
    f.SetRunning(c.running);
    f.SetAirborne(c.airborne);
    Arm(c.kind);
    f.SetAttackPower(STALE_POWER);
    ControlTestAccess::SetReactionKind(f, 99);
    services.sounds.clear();

    const std::vector<TraceRow> trace = TraceMove(f, services, c.action, c.endFrame);
    ASSERT_EQ(static_cast<int32_t>(trace.size()), c.endFrame) << "the move asked for another action early";
    const std::vector<std::string> poses = ExpandWindows(c.poses, c.endFrame);
    // The swing threatens from its first frame; a throw's body never does.
    const uint8_t phaseBefore = c.action == ACT_WEAPON_SWING ? 1 : 0;
    for (const TraceRow& r : trace) {
      SCOPED_TRACE("frame " + std::to_string(r.frame));
      EXPECT_EQ(r.pose, poses[static_cast<size_t>(r.frame)]);
      EXPECT_EQ(r.power, c.power);
      EXPECT_EQ(r.live, 1);
      EXPECT_EQ(r.phase, r.frame >= c.phaseOver ? 2 : phaseBefore);
      EXPECT_EQ(r.mayAttack, c.chain && r.frame >= c.chain ? 1 : 0);
      EXPECT_EQ(r.nextAction, r.frame == c.endFrame ? c.endId : c.action);
    }
    EXPECT_EQ(f.GetReactionKind(), 0);
    EXPECT_EQ(f.GetHitSound(), 255);
    EXPECT_EQ(services.sounds, (std::vector<std::pair<int32_t, int>>{{c.soundFrame, c.sound}}));
    if (c.release) {
      EXPECT_EQ(f.GetActionParam(), c.kind) << "the kind held on frame 1";
      EXPECT_FALSE(f.HoldsWeapon());
      EXPECT_NE(w.GetState(), WEAPON_HELD);
    } else {
      EXPECT_EQ(f.GetHeldWeapon(), &w);
      EXPECT_EQ(w.GetState(), WEAPON_HELD);
    }
  }
}

// The weapon stays in the hand up to the release frame and leaves it there,
// launched as the throw's technique with the fighter's weapon-throw power.
TEST_F(WeaponMoves, ThePlainThrowLetsGoOnItsFrameAtTheThrowersSpeed) {
  for (int32_t facing : {1, 0}) {
    SCOPED_TRACE(facing);
    Prepare(f, 0, 0);
    f.SetFacing(facing);
    Arm(0);
    TraceMove(f, services, 143, 8);
    ASSERT_EQ(f.GetHeldWeapon(), &w);
    ASSERT_EQ(w.GetState(), WEAPON_HELD);
    f.SetFrameCounter(9);
    f.TickAction(g_Game);
    EXPECT_FALSE(f.HoldsWeapon());
    EXPECT_EQ(w.GetState(), WEAPON_FLYING);
    EXPECT_EQ(w.GetOwner(), &f) << "the thrower stays the owner";
    EXPECT_EQ(w.technique_, 143);
    // 2 x 100 + 320 = 520, the fighter standing still; 120 x 100 / 100 + 50.
    EXPECT_EQ(w.GetVx(), facing ? 520 : -520);
    EXPECT_EQ(w.GetVy(), 0);
    EXPECT_EQ(w.GetVz(), 0);
    EXPECT_EQ(w.GetDamage(), 170);
    EXPECT_EQ(w.GetHitFlag(0), 1) << "the thrower is not hit by its own throw";
  }
}

// The weapon leaves from the hand of the release frame's pose, not of the
// frame before: the wind-up pose holds it at the body, the release pose
// out in front.
TEST_F(WeaponMoves, TheWeaponLeavesFromTheHandOfTheReleasePose) {
  constexpr uint16_t WIND_UP = 130, RELEASE = 133, HAND_OUT = 12;
  g_FrameSets[0] = std::make_unique<GraphicFrame[]>(RELEASE + 1);
  g_FrameSetCounts[0] = RELEASE + 1;
  g_FrameSets[0][RELEASE].SetWeaponX(HAND_OUT, 1);
  g_FrameSets[0][RELEASE].SetWeaponX(-HAND_OUT, 0);
  Arm(0);
  TraceMove(f, services, 143, 8);
  ASSERT_EQ(f.GetPose(), WIND_UP);
  f.SetFrameCounter(9);
  f.TickAction(g_Game);
  const int32_t x = w.GetX();
  const bool thrown = !f.HoldsWeapon();
  ASSERT_TRUE(thrown);
  EXPECT_EQ(f.GetPose(), RELEASE);
  EXPECT_EQ(x, X0 + HAND_OUT * 100);
}

TEST_F(WeaponMoves, ASkillThrowHandsItsIdToTheWeapon) {
  // 190: 2 x 100 + 200 = 400, at least 440; it pierces with reaction 5.
  f.SetRunning(1);
  Arm(4);
  TraceMove(f, services, 190, 9);
  EXPECT_FALSE(f.HoldsWeapon());
  EXPECT_EQ(w.technique_, 190);
  EXPECT_EQ(w.GetVx(), 440);
  EXPECT_EQ(w.GetHitKind(), 5);
  EXPECT_EQ(w.piercing_, 1);
}

TEST_F(WeaponMoves, ASwingWithoutAWeaponEndsAtOnce) {
  for (int airborne : {0, 1}) {
    SCOPED_TRACE(airborne);
    Prepare(f, 0, 0);
    f.SetAirborne(airborne);
    f.SetPose(1, 7);
    services.sounds.clear();
    const std::vector<TraceRow> trace = TraceMove(f, services, 142, 30);
    ASSERT_EQ(trace.size(), 1u);
    EXPECT_EQ(trace[0].nextAction, airborne ? ACT_FALL : ACT_STAND);
    EXPECT_EQ(trace[0].pose, "s7") << "no swing pose";
    EXPECT_TRUE(services.sounds.empty());
  }
  // Knocked out of the hand halfway: the swing ends on that frame.
  Prepare(f, 0, 0);
  Arm(0);
  TraceMove(f, services, 142, 6);
  Disarm();
  f.SetFrameCounter(7);
  f.TickAction(g_Game);
  EXPECT_EQ(f.GetNextAction(), ACT_STAND);
}

TEST_F(WeaponMoves, TheKnifesChainWindowOpensAtFrameTwelve) {
  Arm(1);
  std::vector<TraceRow> trace = TraceMove(f, services, 142, 11);
  EXPECT_EQ(trace.back().mayAttack, 0);
  f.SetFrameCounter(12);
  f.TickAction(g_Game);
  EXPECT_EQ(f.CanAttack(), 1);
  // A second swing asked now starts over from frame 1 with its full course.
  trace = TraceMove(f, services, 142, 17);
  EXPECT_EQ(trace.size(), 17u);
  EXPECT_EQ(trace[0].pose, "c194");
  EXPECT_EQ(trace[5].pose, "c196");
}

// A throw keeps going when the weapon is gone: nothing is released, and a
// throw begun empty-handed keeps the kind and power of the last one.
TEST_F(WeaponMoves, AThrowWithoutItsWeaponRunsToItsEndEmptyHanded) {
  f.SetActionParam(STALE_PARAM);
  f.SetAttackPower(STALE_POWER);
  const std::vector<TraceRow> empty = TraceMove(f, services, 143, 22);
  EXPECT_EQ(empty.size(), 22u);
  EXPECT_EQ(empty.back().nextAction, ACT_STAND);
  EXPECT_EQ(f.GetActionParam(), STALE_PARAM);
  EXPECT_EQ(f.GetAttackPower(), STALE_POWER);

  Prepare(f, 0, 0);
  Arm(0);
  TraceMove(f, services, 143, 4);
  Disarm();
  const int32_t state = w.GetState();
  const std::vector<TraceRow> dropped = TraceMove(f, services, 143, 22);
  EXPECT_EQ(dropped.back().nextAction, ACT_STAND);
  EXPECT_EQ(w.GetState(), state) << "a weapon not in the hand is not thrown";
  EXPECT_NE(w.technique_, 143);
}

// The release steps the weapon first: a fuse that runs out in the hand ends
// the hold, and nothing is thrown.
TEST_F(WeaponMoves, AFuseThatRunsOutAtTheReleaseThrowsNothing) {
  Arm(11);
  w.fuse_ = 1;
  TraceMove(f, services, 143, 9);
  EXPECT_FALSE(f.HoldsWeapon());
  EXPECT_NE(w.GetState(), WEAPON_FLYING);
  EXPECT_NE(w.technique_, 143);
  EXPECT_EQ(f.GetNextAction(), ACT_WEAPON_THROW) << "the throw itself goes on";
}

struct AimCase {
  const char* name;
  bool skill;
  int32_t dxPx, dyPx;        // the opponent from the thrower, in pixels
  int8_t stickX, stickY;     // the stick at the throw's start
  int32_t aim;               // the move's aim
  const char* poses;
  int vySign;                // the launch's depth direction: towards the target or straight
};

TEST_F(WeaponMoves, TheBallAimsAtTheNearestOpponentAhead) {
  const AimCase cases[] = {
      {"ahead", true, 100, 0, 0, 0, 2, "1-3:c223 4-6:c224 7-9:c225 10-12:c226 13-:c227", 0},
      {"ahead, twice as far as deep", true, 100, 50, 0, 0, 2, "1-3:c223 4-6:c224 7-9:c225 10-12:c226 13-:c227", 1},
      {"up in depth", true, 60, -40, 0, 0, 1, "1-3:c228 4-6:c229 7-9:c230 10-:c231", -1},
      {"down in depth", true, 60, 40, 0, 0, 3, "1-3:c223 4-6:c224 7-9:c232 10-:c233", 1},
      {"without the skill: straight at nobody", false, 60, 40, 0, 0, -1,
       "1-3:c223 4-6:c224 7-9:c225 10-12:c226 13-:c227", 0},
      {"nobody ahead", true, -100, 0, 0, 0, -1, "1-3:c223 4-6:c224 7-9:c225 10-12:c226 13-:c227", 0},
      {"too close to count as ahead", true, 20, 0, 0, 0, -1, "1-3:c223 4-6:c224 7-9:c225 10-12:c226 13-:c227", 0},
      // The stick up searches only up in depth: an opponent below is not seen.
      {"stick up, opponent below", true, 60, 40, 0, -2, -1, "1-3:c223 4-6:c224 7-9:c225 10-12:c226 13-:c227", 0},
      {"stick down, opponent below", true, 60, 40, 0, 2, 3, "1-3:c223 4-6:c224 7-9:c232 10-:c233", 1},
      // The stick ahead searches within the straight cone only.
      {"stick ahead, opponent off the line", true, 60, 40, 3, 0, -1, "1-3:c223 4-6:c224 7-9:c225 10-12:c226 13-:c227", 0},
  };
  for (const AimCase& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare(f, 0, 0);
    f.SetSkill(0, c.skill ? 133 : 0);
    f.SetStickRepeat(c.stickX, c.stickY);
    Opponent(c.dxPx, c.dyPx);
    Arm(12);
    const std::vector<TraceRow> trace = TraceMove(f, services, 143, 25);
    ASSERT_EQ(trace.size(), 25u);
    EXPECT_EQ(f.GetActionParam2(), c.aim);
    const std::vector<std::string> poses = ExpandWindows(c.poses, 25);
    for (const TraceRow& r : trace) EXPECT_EQ(r.pose, poses[static_cast<size_t>(r.frame)]) << "frame " << r.frame;
    EXPECT_FALSE(f.HoldsWeapon());
    const int vySign = (w.GetVy() > 0) - (w.GetVy() < 0);
    EXPECT_EQ(vySign, c.vySign) << "vy " << w.GetVy();
  }
}

// The aim is taken on frame 1; the release looks for the target again in
// that aim's mode, so an opponent that left the cone is not thrown at.
TEST_F(WeaponMoves, TheBallLooksForItsTargetAgainAtTheRelease) {
  f.SetSkill(0, SKILL_DODGEBALL_TECH);
  Fighter& o = Opponent(60, -40);
  Arm(12);
  TraceMove(f, services, 143, 9);
  ASSERT_EQ(f.GetActionParam2(), 1);
  o.SetY(Y0 + 4000);  // now below the thrower
  f.SetFrameCounter(10);
  f.TickAction(g_Game);
  EXPECT_FALSE(f.HoldsWeapon());
  EXPECT_EQ(w.GetVy(), 0) << "thrown straight, with no target";
  EXPECT_EQ(PoseName(f), "c231") << "the pose keeps the aim of frame 1";
}

}  // namespace
