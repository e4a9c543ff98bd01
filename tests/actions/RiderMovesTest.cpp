// The riders a carrier sends off and the shots out of a warp, in battles on
// the generated castle courtyard: its circles lead to exits of every kind,
// its pillars are walls. Each body is set off the way the carrier's control
// or the physics sets it off, and the battle's own step runs it.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <set>
#include <vector>

#include "actions/SpecialMoves.h"
#include "battle/Battle.h"
#include "data/BattleSetup.h"
#include "data/GraphicFiles.h"
#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/TilePat.h"
#include "data/Roster.h"
#include "data/SystemResources.h"
#include "fighter/FighterServices.h"
#include "fighter/FighterWorld.h"
#include "game/Game.h"
#include "platform/Random.h"
#include "platform/StartDirectory.h"
#include "support/GeneratedBattleTest.h"
#include "support/NotedServices.h"

namespace {

constexpr int CASTLE = 8;

// The generated frame sets with their boxes, in place of the program's
// while a test runs; Swap again puts the program's back.
struct GeneratedFrameSets {
  bool Load() {
    for (int n = 0; n < FRAME_SET_COUNT; ++n) {
      GraphicSetRequest r;
      std::snprintf(r.tpFile, sizeof r.tpFile, "%s\\Data\\TilePat%02d.dat", g_StartDir.c_str(), n);
      std::snprintf(r.cgFile, sizeof r.cgFile, "%s\\Data\\CharGraphic%02d.dat", g_StartDir.c_str(), n);
      r.grids = &tiles[n];
      r.gridCount = &tileCounts[n];
      r.frames = &frames[n];
      r.frameCount = &frameCounts[n];
      if (!LoadGraphicSet(r)) return false;
    }
    return true;
  }
  void Swap() {
    for (int n = 0; n < FRAME_SET_COUNT; ++n) {
      std::swap(frames[n], g_FrameSets[n]);
      std::swap(frameCounts[n], g_FrameSetCounts[n]);
      std::swap(tiles[n], g_TileSets[n]);
      std::swap(tileCounts[n], g_TileSetCounts[n]);
    }
  }
  std::unique_ptr<GraphicFrame[]> frames[FRAME_SET_COUNT];
  uint16_t frameCounts[FRAME_SET_COUNT] = {};
  std::unique_ptr<TilePat[]> tiles[FRAME_SET_COUNT];
  uint16_t tileCounts[FRAME_SET_COUNT] = {};
};

class RiderMoves : public qvtest::GeneratedBattleTest {
 protected:
  void SetUp() override {
    GeneratedBattleTest::SetUp();
    ASSERT_TRUE(sets.Load());
    sets.Swap();
    swapped = true;
    InstallSpecialActions();
    SetFighterServices(&noted);
    // Three humans with nobody at the pads, each a team of its own.
    g_Game.playMode = PLAY_MODE_BATTLE;
    std::memset(g_Game.lineUp.teamSizes, 0, sizeof g_Game.lineUp.teamSizes);
    for (int t = 0; t < 3; ++t) g_Game.lineUp.teamSizes[t] = 1;
    g_BattleSetup.teamCount = 3;
    g_BattleSetup.fighterCount = 3;
    g_BattleSetup.humanCount = 3;
    g_BattleSetup.cpuCount = 0;
    for (int p = 0; p < 8; ++p) {
      g_BattleSetup.participantOrder[p] = static_cast<uint8_t>(p);
      g_Game.lineUp.characters[p] = static_cast<uint16_t>(p % g_RosterCount);
      g_Game.lineUp.styles[p] = g_Roster[p % g_RosterCount].GetStyle();
      g_Game.lineUp.kinds[p] = 0;
    }
    g_Game.defaultSetup.stage = CASTLE;
    g_Battle.EnterBattle(g_Game);
    ASSERT_EQ(g_Game.scene, SCENE_FIGHT_START);
    ASSERT_EQ(g_BattleSetup.stage, CASTLE);
    for (int s = 0; s < 3; ++s) Stand(g_Fighters[s], 100 + 60 * s, 36, 1);
  }
  void TearDown() override {
    SetSpecialActionStep(nullptr);
    SetFighterServices(nullptr);
    if (swapped) sets.Swap();
    GeneratedBattleTest::TearDown();
  }

  // Standing at pixel (x, y) on the floor, open to hits, under control.
  static void Stand(Fighter& f, int32_t x, int32_t y, uint8_t facing) {
    f.SetAction(ACT_STAND);
    f.SetNextAction(ACT_STAND);
    f.SetFrameCounter(1);
    f.SetPosition(x * 100, y * 100);
    f.SetZ(0);
    f.SetVx(0), f.SetVy(0), f.SetVz(0), f.SetAx(0), f.SetAy(0), f.SetDax(0), f.SetDay(0), f.SetGravity(0);
    f.SetAirborne(0);
    f.SetFacing(facing);
    f.SetInvulnerable(0);
    f.SetBlink(0);
    f.SetControlOn(1);
    f.SetHp(f.GetMaxHp());
  }
  // The carrier with a downed enemy on its head, as the lift leaves them.
  void Carry(int32_t lying, int32_t x, int32_t y, uint8_t facing) {
    Stand(carrier, x, y, facing);
    Stand(rider, x, y, facing);
    rider.SetAction(lying);
    rider.SetNextAction(lying);
    rider.RideOn(carrier);
    carrier.SetCarrying(1);
    carrier.SetPartner(&rider);
  }
  // The carrier's kick: the rider tossed off; its punch: slammed down.
  void Toss() {
    carrier.SetNextAction(ACT_RIDER_TOSS);
    rider.BeTossed(carrier.GetPlayerSlot());
  }
  void Slam() {
    carrier.SetNextAction(ACT_RIDER_SLAM);
    rider.BeSlammed(carrier.GetPlayerSlot());
  }
  static void Step() { g_Battle.RunBattleStep(g_Game); }

  GeneratedFrameSets sets;
  bool swapped = false;
  qvtest::NotedServices noted;
  Fighter& carrier = g_Fighters[0];
  Fighter& rider = g_Fighters[1];
  Fighter& bystander = g_Fighters[2];  // on a team of its own
};

// ---- the tossed rider ------------------------------------------------------------------------

// The tossed body flies under its carrier's nose without touching it for
// seven frames; from the eighth it strikes the carrier too. Anyone else it
// strikes from its first frame.
TEST_F(RiderMoves, TheTossedRiderSparesItsCarrierForSevenFrames) {
  Carry(ACT_LYING_FACE_UP, 300, 36, 1);
  carrier.SetStat(STAT_THROW, 90);
  rider.SetHitSlot(bystander.GetPlayerSlot(), 255);  // left from a move before
  Toss();
  int carrierStruckOn = 0, bystanderStruckOn = 0, overlapsBefore = 0;
  for (int step = 0; step < 14 && !carrierStruckOn; ++step) {
    // Both stay where the body is, on its own line.
    for (Fighter* g : {&carrier, &bystander}) {
      if (!bystanderStruckOn || g == &carrier) g->SetPosition(rider.GetX(), rider.GetY());
    }
    const int32_t carrierHp = carrier.GetHp(), bystanderHp = bystander.GetHp();
    Step();
    ASSERT_EQ(rider.GetAction(), ACT_RIDER_TOSSED);
    const int32_t fr = rider.GetFrameCounter();
    EXPECT_EQ(rider.GetPose(), 49);
    EXPECT_EQ(rider.GetStylePoseFlag(), 0) << "the common set";
    EXPECT_EQ(rider.GetPartner(), nullptr);
    EXPECT_EQ(rider.GetThrower(), &carrier);
    EXPECT_EQ(rider.GetFriendlyFireMode(), 1);
    EXPECT_EQ(rider.GetReactionKind(), 2);
    // The contacts come first in a step, made by the frame the step before left.
    if (carrier.GetHp() < carrierHp) carrierStruckOn = fr - 1;
    if (!bystanderStruckOn && bystander.GetHp() < bystanderHp) bystanderStruckOn = fr - 1;
    if (fr < 8 && Battle::CheckAttackHit(rider, carrier)) ++overlapsBefore;
  }
  EXPECT_EQ(overlapsBefore, 7) << "the body lay on the carrier all along";
  EXPECT_EQ(carrierStruckOn, 8);
  EXPECT_EQ(bystanderStruckOn, 1);
  EXPECT_EQ(rider.HasHitFighter(carrier.GetPlayerSlot()), 255) << "struck once";
}

// ---- the slammed riders ------------------------------------------------------------------------

// Driven down, bounced and laid down again face up (136) or face down
// (137), the body strikes whoever it falls on but never its slammer, however
// long it lies on it.
TEST_F(RiderMoves, TheSlammedRiderNeverStrikesItsSlammer) {
  struct Case {
    int32_t lying, slammed;
    uint16_t flying, bounced;
  };
  for (const Case c : {Case{ACT_LYING_FACE_UP, ACT_RIDER_SLAMMED_FACE_UP, 50, 17},
                       Case{ACT_LYING_FACE_DOWN, ACT_RIDER_SLAMMED_FACE_DOWN, 51, 28}}) {
    SCOPED_TRACE(c.slammed);
    noted.damage.clear();
    Stand(bystander, 100, 36, 1);
    Carry(c.lying, 300, 36, 0);
    rider.SetZ(-4800);  // on the head
    rider.SetHitSlot(bystander.GetPlayerSlot(), 255);  // left from a move before
    Slam();
    bool bouncedSeen = false, overlapped = false;
    int32_t bystanderStruck = 0, steps = 0;
    const int32_t carrierHp = carrier.GetHp();
    while (steps++ < 80) {
      carrier.SetPosition(rider.GetX(), rider.GetY());
      if (!bystanderStruck) bystander.SetPosition(rider.GetX(), rider.GetY());
      const int32_t hp = bystander.GetHp();
      // The pose follows the bounce from the frame after it.
      const bool bounced = rider.GetAction() == c.slammed && rider.GetActionParam() != 0;
      Step();
      if (rider.GetAction() != c.slammed) break;
      if (rider.GetFrameCounter() == 1) {
        EXPECT_EQ(rider.HasHitFighter(bystander.GetPlayerSlot()), 0);
      }
      bouncedSeen |= bounced;
      EXPECT_EQ(rider.GetPose(), bounced ? c.bounced : c.flying) << rider.GetFrameCounter();
      EXPECT_EQ(rider.GetStylePoseFlag(), 0);
      EXPECT_EQ(rider.GetPartner(), nullptr);
      EXPECT_EQ(rider.HasHitFighter(carrier.GetPlayerSlot()), 255);
      overlapped |= Battle::CheckAttackHit(rider, carrier) != 0;
      if (!bystanderStruck && bystander.GetHp() < hp) bystanderStruck = rider.GetFrameCounter() - 1;
    }
    EXPECT_TRUE(bouncedSeen);
    EXPECT_EQ(rider.GetAction(), c.lying) << "laid down again";
    EXPECT_TRUE(overlapped) << "the body lay on its slammer";
    EXPECT_GT(bystanderStruck, 0) << "it strikes whoever it falls on";
    // The carrier loses nothing; the body takes its own power on the bounce, dealt by the slammer.
    EXPECT_EQ(carrier.GetHp(), carrierHp);
    ASSERT_FALSE(noted.damage.empty());
    EXPECT_EQ(noted.damage.front().victim, &rider);
    EXPECT_EQ(noted.damage.front().attacker, &carrier);
  }
}

// The flight shortens the time the body will lie, down to nothing but never
// below, and it is no addition: a later one is not cut short for it.
TEST_F(RiderMoves, TheFlightOnlyShortensTheTimeLyingDown) {
  struct Case {
    bool slammed;
    uint8_t before, after;
  };
  for (const Case c : {Case{true, 100, 70}, Case{true, 25, 0}, Case{false, 31, 1}, Case{false, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << c.slammed << " " << static_cast<int>(c.before));
    Carry(ACT_LYING_FACE_UP, 300, 36, 1);
    rider.SetDownTime(c.before);
    const uint8_t adds = rider.GetDownTimeAdds();
    c.slammed ? Slam() : Toss();
    Step();
    ASSERT_EQ(rider.GetAction(), c.slammed ? ACT_RIDER_SLAMMED_FACE_UP : ACT_RIDER_TOSSED);
    ASSERT_EQ(rider.GetFrameCounter(), 1);
    EXPECT_EQ(rider.GetDownTime(), c.after);
    EXPECT_EQ(rider.GetDownTimeAdds(), adds);
  }
}

// ---- the torpedo -------------------------------------------------------------------------------

// In the air it flies at the carrier's speed of 150; along the floor it
// drives itself 4 a frame towards its facing, and strikes anew every eighth
// frame from the sixteenth on.
TEST_F(RiderMoves, TheTorpedoSpeedsUpAlongTheFloorAndStrikesAnewEveryEighthFrame) {
  Carry(ACT_LYING_FACE_DOWN, 400, 36, 0);
  carrier.SetSkill(0, SKILL_HUMAN_TORPEDO);
  Toss();
  ASSERT_EQ(rider.GetNextAction(), ACT_RIDER_TORPEDO);
  const int carrierSlot = carrier.GetPlayerSlot(), markedSlot = 5;
  int32_t lastVx = rider.GetVx();
  bool landed = false;
  std::set<int32_t> clears;
  for (int step = 0; step < 40; ++step) {
    const bool wasAirborne = step == 0 || rider.IsAirborne();
    Step();
    ASSERT_EQ(rider.GetAction(), ACT_RIDER_TORPEDO);
    const int32_t fr = rider.GetFrameCounter();
    ASSERT_EQ(fr, step + 1);
    EXPECT_EQ(rider.GetPose(), 162 + ((fr - 1) / 4) % 2) << fr;
    EXPECT_EQ(rider.GetStylePoseFlag(), 0);
    EXPECT_EQ(rider.GetPartner(), nullptr);
    EXPECT_EQ(rider.GetAttackPhase(), 1);
    EXPECT_EQ(rider.GetFriendlyFireMode(), 1);
    EXPECT_EQ(rider.GetReactionKind(), 255);
    if (fr > 1) {
      if (wasAirborne && rider.IsAirborne()) {
        EXPECT_EQ(rider.GetVx(), -150) << "the control takes the push away at every step: " << fr;
      }
      if (!wasAirborne) {
        EXPECT_EQ(rider.GetAx(), -4) << fr;
        EXPECT_EQ(rider.GetVx() - lastVx, -4) << fr;
      }
    }
    landed |= !rider.IsAirborne();
    lastVx = rider.GetVx();
    // A mark left on a frame stays until the next clearing frame wipes it.
    if (rider.HasHitFighter(markedSlot) == 0 && fr > 1) clears.insert(fr);
    rider.SetHitSlot(markedSlot, 255);
    if (fr < 16) {
      EXPECT_EQ(rider.HasHitFighter(carrierSlot), 255) << fr;
    } else if (fr == 16) {
      EXPECT_EQ(rider.HasHitFighter(carrierSlot), 0);
    }
  }
  EXPECT_TRUE(landed);
  EXPECT_EQ(clears, (std::set<int32_t>{16, 24, 32, 40}));
}

// A pillar stops the torpedo: it takes the carrier's blow and is knocked back.
TEST_F(RiderMoves, APillarStopsTheTorpedo) {
  Carry(ACT_LYING_FACE_UP, 440, 68, 1);  // the pillar stands at pixel 504 of rows 7 to 9
  carrier.SetSkill(0, SKILL_HUMAN_TORPEDO);
  carrier.SetStat(STAT_THROW, 80);
  Toss();
  const int32_t pending = rider.GetPendingThrowDamage();
  ASSERT_GT(pending, 0);
  for (int step = 0; step < 80 && rider.GetAction() != ACT_LAUNCH_B; ++step) {
    noted.sounds.clear();
    noted.damage.clear();
    Step();
  }
  ASSERT_EQ(rider.GetAction(), ACT_LAUNCH_B);
  EXPECT_LT(rider.GetX(), 504 * 100) << "in front of the pillar";
  EXPECT_EQ(rider.GetActionParam(), 0) << "it was flying towards +x";
  EXPECT_TRUE(noted.Heard(SND_DOWN02));
  ASSERT_EQ(noted.damage.size(), 1u);
  EXPECT_EQ(noted.damage[0].victim, &rider);
  EXPECT_EQ(noted.damage[0].amount, pending);
  EXPECT_EQ(noted.damage[0].attacker, &carrier);
}

// ---- out of a warp -----------------------------------------------------------------------------

class WarpShots : public RiderMoves {
 protected:
  static constexpr int32_t WALK_CAP = 150;
  // The fighter steps onto the circle whose top-left cell is (column, row)
  // and the camera shows where its exit shoots it; the others stand by at
  // the back. The step after it is the shot's first frame.
  Fighter& OntoCircle(int32_t column, int32_t row, int32_t scroll) {
    g_Game.stage.SetScroll(scroll + 160, 1);
    EXPECT_EQ(g_Game.GetScrollX(), scroll);
    Stand(carrier, scroll + 40, 12, 1);
    Stand(rider, scroll + 280, 12, 0);
    Fighter& f = bystander;
    Stand(f, column * 8 + 4, row * 8 + 4, 1);
    f.SetCaps(WALK_CAP, 0);  // as it walked in
    noted.sounds.clear();
    Step();
    return f;
  }
  // The arc: out at 450 a frame the exit's way, up at 350 and down by 30 a
  // frame, ending on the floor.
  void ExpectArc(Fighter& f, int sign) {
    ASSERT_EQ(f.GetAction(), ACT_WARP_SHOT_A);
    ASSERT_EQ(f.GetFrameCounter(), 1);
    EXPECT_EQ(f.GetFacing(), sign > 0 ? 1 : 0);
    EXPECT_TRUE(noted.Heard(SND_TAIHOU));
    ExpectShotDescription(f);
    EXPECT_EQ(f.GetVx(), sign * 450);
    EXPECT_EQ(f.GetVz(), -350);
    EXPECT_EQ(f.GetGravity(), 30);
    EXPECT_EQ(f.GetDax(), 0);
    int32_t x = f.GetX(), vz = f.GetVz(), frames = 1;
    while (frames < 60) {
      Step();
      if (f.GetAction() != ACT_WARP_SHOT_A) break;
      ++frames;
      EXPECT_EQ(f.GetFrameCounter(), frames);
      EXPECT_EQ(f.GetPose(), 234 + (frames / 4) % 4) << frames;
      EXPECT_EQ(f.GetVx(), sign * 450) << frames;
      EXPECT_EQ(f.GetX() - x, sign * 450) << frames;
      EXPECT_EQ(f.GetVz() - vz, 30) << frames;
      x = f.GetX();
      vz = f.GetVz();
    }
    EXPECT_EQ(f.GetAction(), ACT_LAND_B) << "ends on landing";
    EXPECT_GT(frames, 20);
    EXPECT_LT(frames, 26);
  }
  // The straight shot: out at 600 a frame the exit's way, braked by a
  // ninetieth of it truncated towards zero, landing on frame 40.
  void ExpectStraight(Fighter& f, int sign) {
    ASSERT_EQ(f.GetAction(), ACT_WARP_SHOT_B);
    ASSERT_EQ(f.GetFrameCounter(), 1);
    EXPECT_EQ(f.GetFacing(), sign > 0 ? 1 : 0);
    EXPECT_TRUE(noted.Heard(SND_TAIHOU));
    ExpectShotDescription(f);
    EXPECT_EQ(f.GetVx(), sign * 600);
    EXPECT_EQ(f.GetDax(), -sign * 6) << "600 / 90 is 6.67: 6, not 7";
    EXPECT_EQ(f.GetVz(), 0);
    EXPECT_EQ(f.GetGravity(), 0);
    int32_t x = f.GetX(), vx = f.GetVx();
    for (int32_t frame = 2; frame < 40; ++frame) {
      Step();
      ASSERT_EQ(f.GetAction(), ACT_WARP_SHOT_B) << frame;
      ASSERT_EQ(f.GetFrameCounter(), frame);
      EXPECT_EQ(f.GetPose(), 234 + (frame / 4) % 4) << frame;
      EXPECT_EQ(f.GetVx() - vx, -sign * 6) << frame;
      EXPECT_EQ(f.GetX() - x, f.GetVx()) << frame;
      EXPECT_EQ(f.GetZ(), 0) << "along the floor";
      x = f.GetX();
      vx = f.GetVx();
    }
    EXPECT_EQ(vx, sign * (600 - 38 * 6));
    // Frame 40 lets the brake go and lands at once.
    Step();
    EXPECT_EQ(f.GetAction(), ACT_LAND);
    EXPECT_EQ(f.GetDax(), 0);
    EXPECT_EQ(f.GetX() - x, vx) << "no brake on its last frame";
  }
  static void ExpectShotDescription(const Fighter& f) {
    EXPECT_EQ(f.GetAttackPower(), 16);
    EXPECT_EQ(f.GetReactionKind(), 1);
    EXPECT_EQ(f.GetAttackPhase(), 1);
    EXPECT_EQ(f.GetFriendlyFireMode(), 1);
    EXPECT_EQ(f.IsGuardable(), 0);
    EXPECT_EQ(f.GetDamageMode(), 2);
    EXPECT_EQ(f.GetVy(), 0);
    EXPECT_EQ(f.GetStylePoseFlag(), 0);
  }
};

// The circle on the right leads to the exit of kind 1 on the left, facing
// +x: the arc. The one on the left to the exit of kind 2 on the right,
// facing -x: the straight shot.
TEST_F(WarpShots, EachSideCircleShootsItsOwnWay) {
  Fighter& arc = OntoCircle(54, 5, 100);
  EXPECT_EQ(arc.GetX(), 160 * 100);
  ExpectArc(arc, 1);
  Fighter& straight = OntoCircle(24, 5, 200);
  EXPECT_EQ(straight.GetX(), 480 * 100);
  ExpectStraight(straight, -1);
}

// The middle circle's exit, of kind 0 and facing -x, shoots one way or the
// other as the one random generator says.
TEST_F(WarpShots, TheMiddleCircleShootsEitherWayAtRandom) {
  std::set<int32_t> seen;
  for (uint32_t seed = 1; seed <= 12 && seen.size() < 2; ++seed) {
    SCOPED_TRACE(seed);
    SeedRandom(seed);
    Fighter& f = OntoCircle(39, 7, 200);
    ASSERT_TRUE(f.GetAction() == ACT_WARP_SHOT_A || f.GetAction() == ACT_WARP_SHOT_B);
    EXPECT_EQ(f.GetX(), (39 * 8 + 120) * 100);
    EXPECT_EQ(f.GetY(), 76 * 100);
    if (seen.insert(f.GetAction()).second) {
      if (f.GetAction() == ACT_WARP_SHOT_A)
        ExpectArc(f, -1);
      else
        ExpectStraight(f, -1);
    }
  }
  EXPECT_EQ(seen.size(), 2u);
}

}  // namespace
