// The throws of skills 55 to 59 as the battle steps them, frame by frame
// against the rows they are written from: the poses of both sides, where
// the thrower holds the victim, the damage frames, the landings and the next
// actions; and how each pair ends when one side leaves it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/PairFixture.h"
#include "data/SystemResources.h"
#include "game/Game.h"

namespace {

using actionstest::ExpandWindows;

class SkillThrows : public actionstest::PairFixture {
 protected:

  // The holder, with the skill, throws from a finished front hold.
  void ThrowWithSkill(uint8_t skill, int32_t holder, int32_t victimAction) {
    PairFixture::ThrowWithSkill(skill);
    ASSERT_EQ(thrower.GetNextAction(), holder);
    ASSERT_EQ(victim.GetNextAction(), victimAction);
  }
};

// Where the swing holds its victim, frame by frame: pixels ahead of the
// thrower (which faces +x) and above it, the victim's facing and pose.
struct SwingFrame {
  int32_t from, to;
  const char* throwerPose;
  int32_t ahead, height, facing;
  const char* victimPose;
};
const SwingFrame SWING[] = {
    {1, 5, "c249", 13, -8, 0, "c15"},
    {6, 11, "c250", 14, -9, 0, "c15"},
    {12, 13, "c251", -11, -12, 1, "c17"},
    {14, 15, "c252", -11, -12, 1, "c17"},
};

TEST_F(SkillThrows, TheSwingCarriesTheVictimRoundAndFlingsItBehind) {
  // Throw 40, style 0: 40 x 35 / 100.
  ThrowWithSkill(55, ACT_SONIC_THROW, ACT_SONIC_THROWN);
  for (const SwingFrame& w : SWING)
    for (int32_t n = w.from; n <= w.to; ++n) {
      SCOPED_TRACE(n);
      Step();
      ASSERT_EQ(thrower.GetAction(), ACT_SONIC_THROW);
      ASSERT_EQ(victim.GetAction(), ACT_SONIC_THROWN);
      EXPECT_EQ(Pose(thrower), w.throwerPose);
      EXPECT_EQ(Pose(victim), w.victimPose);
      EXPECT_EQ(PlaceOf(), std::to_string(w.ahead) + "," + std::to_string(w.height));
      EXPECT_EQ(victim.GetFacing(), w.facing);
      EXPECT_EQ(victim.GetDrawOrder() + 1, thrower.GetDrawOrder());
      EXPECT_FALSE(victim.HasPartnerLock());
      EXPECT_EQ(victim.GetPendingThrowDamage(), 14);
    }
  EXPECT_TRUE(Heard(12, SND_KARABURI));
  EXPECT_TRUE(services.damage.empty());

  // Frame 16: the thrower turns round and lets go; the victim, hurt, is flung backward.
  Step();
  EXPECT_EQ(Pose(thrower), "c6");
  EXPECT_EQ(thrower.GetFacing(), 0);
  EXPECT_EQ(thrower.GetPartner(), nullptr);
  EXPECT_EQ(victim.GetPartner(), nullptr);
  EXPECT_EQ(victim.GetAx(), -150) << "backward: it faces +x";
  EXPECT_EQ(Taken(), (std::vector<std::pair<int32_t, int32_t>>{{16, 14}}));
  EXPECT_TRUE(Heard(16, SND_HIT02));
  for (int32_t n = 17; n <= 19; ++n) {
    Step();
    EXPECT_EQ(thrower.GetAction(), ACT_SONIC_THROW);
  }
  Step();
  EXPECT_EQ(thrower.GetAction(), ACT_LAND) << "frame 20";
  // Flung backward while facing +x: it lands on its back.
  StepWhile(victim, ACT_SONIC_THROWN, 60);
  EXPECT_EQ(victim.GetNextAction(), ACT_LYING_FACE_UP);
  EXPECT_TRUE(Heard(services.frame - start, SND_DOWN01));
  EXPECT_EQ(services.damage.size(), 1u);
}

TEST_F(SkillThrows, TheGiantSwingRunsRoundWithTheVictimAndSendsItOff) {
  thrower.SetLevel(7);
  victim.SetLevel(3);
  ThrowWithSkill(56, ACT_DOUBLE_SCREW, ACT_DOUBLE_SCREW_THROWN);
  const int32_t power = thrower.GetDefence(3, 1) + 7 + victim.GetDefence(3, 1) + 3;
  for (int32_t n = 1; n <= 60; ++n) {
    SCOPED_TRACE(n);
    Step();
    ASSERT_EQ(thrower.GetAction(), ACT_DOUBLE_SCREW);
    ASSERT_EQ(victim.GetAction(), ACT_DOUBLE_SCREW_THROWN);
    const int32_t c = (n / 5) % 4;
    EXPECT_EQ(Pose(thrower), "c" + std::to_string(253 + c));
    EXPECT_EQ(Pose(victim), "c" + std::to_string(63 + c));
    // Placed from where the thrower stood before its step's run.
    const int32_t ahead = c == 0 || c == 3 ? 4 : -4;
    EXPECT_EQ(victim.GetX() - (thrower.GetX() - thrower.GetVx()), ahead * 100);
    EXPECT_EQ(victim.GetZ() / 100, c < 2 ? 0 : -8);
    EXPECT_EQ(victim.GetFacing(), 1);
    EXPECT_EQ(thrower.GetVx(), 300) << "running round at its cap";
    // The swung body strikes others, never its thrower.
    EXPECT_EQ(victim.GetAttackPower(), power);
    EXPECT_EQ(victim.GetReactionKind(), 2);
    EXPECT_EQ(victim.GetFriendlyFireMode(), 1);
    EXPECT_EQ(victim.GetAttackPhase(), 1);
    EXPECT_TRUE(victim.HasHitFighter(thrower.GetPlayerSlot()));
  }
  EXPECT_TRUE(Heard(1, SND_SPECIAL01));
  EXPECT_TRUE(services.damage.empty());
  // Frame 61: both go up apart, the victim hurt.
  Step();
  EXPECT_EQ(Pose(thrower), "c6");
  EXPECT_EQ(Pose(victim), "c17");
  EXPECT_EQ(thrower.GetAx(), -150);
  EXPECT_EQ(victim.GetAx(), 150);
  EXPECT_EQ(victim.GetAttackPhase(), 0);
  EXPECT_EQ(thrower.GetPartner(), nullptr);
  EXPECT_EQ(victim.GetPartner(), nullptr);
  // Throw 40, style 0: 40 x 40 / 100.
  EXPECT_EQ(Taken(), (std::vector<std::pair<int32_t, int32_t>>{{61, 16}}));
  EXPECT_TRUE(Heard(61, SND_HIT02));
  for (int32_t n = 62; n <= 65; ++n) Step();
  EXPECT_EQ(Pose(thrower), "c25") << "frame 65";
  // Both come down without a partner: the thrower lands, the victim on its back.
  StepWhile(victim, ACT_DOUBLE_SCREW_THROWN, 60);
  EXPECT_EQ(victim.GetNextAction(), ACT_LYING_FACE_UP);
  StepWhile(thrower, ACT_DOUBLE_SCREW, 60);
  EXPECT_EQ(thrower.GetNextAction(), ACT_LAND_B);
}

TEST_F(SkillThrows, TheLaunchHitsTheVictimUpAndItsLandingHurtsAgain) {
  thrower.SetStat(STAT_PUNCH, 50);
  ThrowWithSkill(57, ACT_GORGEOUS_PUNCH, ACT_GORGEOUS_PUNCH_THROWN);
  const auto throwerPoses =
      ExpandWindows("1-5:c31 6-29:c121 30-47:c4 48-51:c208 52-55:c209 56-59:c210 60-:c211", 89);
  // 20 + ((frame - 6) / 5) mod 4 from frame 6 to 56.
  const auto victimPoses = ExpandWindows(
      "1-5:c16 6-10:c20 11-15:c21 16-20:c22 21-25:c23 26-30:c20 31-35:c21 36-40:c22 41-45:c23 46-50:c20 51-55:c21 "
      "56-56:c22 57-79:c16 80-89:c17",
      89);
  int32_t effects = 0;
  for (int32_t n = 1; n <= 90; ++n) {
    SCOPED_TRACE(n);
    Step();
    if (n == 90) {
      EXPECT_EQ(thrower.GetAction(), ACT_IDLE_A) << "the thrower idles from frame 90";
      EXPECT_EQ(Pose(victim), "c19");
      break;
    }
    EXPECT_EQ(Pose(thrower), throwerPoses[static_cast<size_t>(n)]);
    if (victim.GetAction() != ACT_GORGEOUS_PUNCH_THROWN) break;
    EXPECT_EQ(Pose(victim), victimPoses[static_cast<size_t>(n)]);
    if (n < 57) {
      // Locked on the thrower, rising from frame 6 at 8 pixels a frame.
      EXPECT_EQ(victim.GetX(), thrower.GetX());
      EXPECT_TRUE(victim.HasPartnerLock());
      const int32_t k = n - 5;
      EXPECT_EQ(victim.GetZ(), k <= 0 ? 0 : -800 * k + 15 * k * (k - 1));
    }
    if (n == 57) {
      EXPECT_FALSE(victim.HasPartnerLock());
      EXPECT_EQ(victim.GetThrower(), &thrower);
      EXPECT_EQ(victim.GetFacing(), 0) << "facing the thrower";
    }
    if (n == 58) {
      EXPECT_EQ(thrower.GetPartner(), nullptr);
      EXPECT_EQ(victim.GetVz(), 0) << "held in the air a moment";
    }
    if (n == 59) {
      EXPECT_EQ(victim.GetAx(), 300) << "backward: it faces -x";
    }
  }
  EXPECT_TRUE(Heard(6, SND_TSUKITOBASI));
  EXPECT_TRUE(Heard(57, SND_HIT02));
  EXPECT_TRUE(Heard(59, SND_CHEER));
  for (const Effect& e : g_Game.effects)
    if (e.GetKind() == 18) ++effects;
  EXPECT_GT(effects, 0) << "the cheer's sparkles from frame 60";
  // Still up: it comes down and bounces.
  for (int i = 0; i < 60 && victim.GetActionParam() == 0; ++i) {
    Step();
    EXPECT_EQ(Pose(victim), "c19");
  }
  // Punch 50, style 0: 50 x 35 / 100, at frame 57 and again on the first landing.
  const auto taken = Taken();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0], (std::pair<int32_t, int32_t>{57, 17}));
  EXPECT_EQ(taken[1].second, 17);
  EXPECT_TRUE(Heard(taken[1].first, SND_HIT03));
  EXPECT_EQ(victim.GetActionParam(), 1) << "bounced once";
  StepWhile(victim, ACT_GORGEOUS_PUNCH_THROWN, 60);
  // Moving toward +x and facing away from its motion: on its back.
  EXPECT_EQ(victim.GetNextAction(), ACT_LYING_FACE_UP);
  EXPECT_EQ(services.damage.size(), 2u);
}

TEST_F(SkillThrows, TheRollingChargePushesTheVictimAheadAndFlingsItIntoTheWall) {
  thrower.SetLevel(2);
  victim.SetLevel(5);
  ThrowWithSkill(58, ACT_ROLLING_SLAM, ACT_ROLLING_SLAM_THROWN);
  const int32_t power = 40 + victim.GetDefence(3, 1) + 5;
  for (int32_t n = 1; n <= 53; ++n) {
    SCOPED_TRACE(n);
    Step();
    ASSERT_EQ(thrower.GetAction(), ACT_ROLLING_SLAM);
    ASSERT_EQ(victim.GetAction(), ACT_ROLLING_SLAM_THROWN);
    const int32_t run = ((n - 1) / 5) % 2;
    EXPECT_EQ(Pose(thrower), n <= 49 ? (run ? "c43" : "c30") : "c209");
    EXPECT_EQ(Pose(victim), "c" + std::to_string(234 + ((n - 1) / 5) % 4));
    EXPECT_EQ(victim.GetX() - thrower.GetX(), 1600) << "pushed ahead";
    EXPECT_TRUE(victim.HasPartnerLock());
    EXPECT_EQ(victim.GetFacing(), 1);
    EXPECT_EQ(victim.GetAttackPower(), power);
    EXPECT_EQ(victim.GetFriendlyFireMode(), 1);
    EXPECT_TRUE(victim.HasHitFighter(thrower.GetPlayerSlot()));
    EXPECT_EQ(thrower.GetCapX(), 200);
  }
  EXPECT_TRUE(Heard(1, SND_SLIDING));
  EXPECT_TRUE(Heard(50, SND_TSUKITOBASI));
  // Frame 54: flung ahead on its own, faster each frame up to 4 pixels.
  Step();
  EXPECT_TRUE(Heard(54, SND_SPECIAL01));
  EXPECT_EQ(victim.GetActionParam(), 1);
  EXPECT_EQ(victim.GetThrower(), &thrower);
  EXPECT_EQ(victim.GetPartner(), nullptr);
  EXPECT_FALSE(victim.HasPartnerLock());
  EXPECT_EQ(victim.GetCapX(), 400);
  EXPECT_EQ(Pose(victim), "c" + std::to_string(234 + (53 / 3) % 4));
  EXPECT_TRUE(services.damage.empty()) << "no damage until it meets a wall";
  // The right end of the view stops it: it crashes, hurt by its pending damage.
  StepWhile(victim, ACT_ROLLING_SLAM_THROWN, 100);
  EXPECT_EQ(victim.GetNextAction(), ACT_LAUNCH_B);
  EXPECT_TRUE(Heard(services.frame - start, SND_DOWN02));
  // Throw 40, style 0: 40 x 35 / 100.
  const auto taken = Taken();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].second, 14);
  StepWhile(thrower, ACT_ROLLING_SLAM, 88);
  EXPECT_EQ(thrower.GetNextAction(), ACT_IDLE_A);
  EXPECT_EQ(services.frame - start, 88);
}

TEST_F(SkillThrows, TheRideSitsOnTheVictimAndPummelsItSixTimesAndOnceHard) {
  thrower.SetStat(STAT_PUNCH, 50);
  ThrowWithSkill(59, ACT_SUPER_FIST, ACT_SUPER_FIST_THROWN);
  const auto throwerPoses = ExpandWindows(
      "1-5:c257 6-15:c258 16-25:c259 26-35:c258 36-45:c259 46-55:c258 56-65:c259 66-85:c259 86-95:c258 96-:c25", 107);
  const auto victimPoses = ExpandWindows(
      "1-5:c15 6-15:c13 16-25:c14 26-35:c13 36-45:c14 46-55:c13 56-65:c14 66-85:c15 86-95:c13 96-99:c16 100-:c17", 107);
  for (int32_t n = 1; n <= 107; ++n) {
    SCOPED_TRACE(n);
    Step();
    ASSERT_EQ(victim.GetAction(), ACT_SUPER_FIST_THROWN);
    EXPECT_EQ(Pose(victim), victimPoses[static_cast<size_t>(n)]);
    if (thrower.GetAction() == ACT_SUPER_FIST) {
      EXPECT_EQ(Pose(thrower), throwerPoses[static_cast<size_t>(n)]);
    }
    if (n < 86) {
      EXPECT_EQ(thrower.GetX(), victim.GetX());
      EXPECT_EQ(thrower.GetZ() - victim.GetZ(), -2000) << "sitting on it";
      EXPECT_EQ(victim.GetDrawOrder() + 1, thrower.GetDrawOrder());
    }
    if (n >= 6 && n < 86) {
      EXPECT_EQ(thrower.GetFacing(), victim.GetFacing());
    }
    EXPECT_EQ(victim.GetPendingThrowDamage(), 0) << "the thrower keeps the damage";
  }
  // Punch 50, style 0: 50 x 20 / 100 = 10, a sixth of it (1) six times, then all of it.
  EXPECT_EQ(thrower.GetPendingThrowDamage(), 10);
  EXPECT_EQ(Taken(), (std::vector<std::pair<int32_t, int32_t>>{{6, 1}, {16, 1}, {26, 1}, {36, 1}, {46, 1}, {56, 1}, {86, 10}}));
  EXPECT_TRUE(Heard(6, SND_HIT08));
  EXPECT_TRUE(Heard(56, SND_HIT08));
  EXPECT_TRUE(Heard(86, SND_HIT02));
  EXPECT_EQ(thrower.GetPartner(), nullptr);
  EXPECT_EQ(thrower.GetVz(), -300 + 12 * 30) << "hopped off on frame 96, 12 frames of gravity since";
  Step();
  EXPECT_EQ(victim.GetAction(), ACT_LYING_FACE_UP) << "frame 108";
  EXPECT_EQ(victim.GetPartner(), nullptr);
  StepWhile(thrower, ACT_SUPER_FIST, 40);
  EXPECT_EQ(thrower.GetNextAction(), ACT_LAND_B);
}

// Either side leaving ends the other by its row; a thrower sees its victim
// leave a step later.
struct SkillThrowBreak {
  const char* name;
  uint8_t skill;
  int32_t frames;
  bool victimLeaves;
  int32_t other;  // what the other side is in then
};
const SkillThrowBreak BREAKS[] = {
    {"swing, victim leaves", 55, 8, true, ACT_STAND},      {"swing, thrower leaves", 55, 8, false, ACT_BOUNCE},
    {"giant, victim leaves", 56, 10, true, ACT_LAND},      {"giant, thrower leaves", 56, 10, false, ACT_FALL},
    {"launch, victim leaves", 57, 10, true, ACT_IDLE_A},   {"launch, thrower leaves", 57, 10, false, ACT_GORGEOUS_PUNCH_THROWN},
    {"rolling, victim leaves", 58, 10, true, ACT_IDLE_A},  {"rolling, thrower leaves", 58, 10, false, ACT_BOUNCE},
    {"ride, victim leaves", 59, 20, true, ACT_FALL},       {"ride, thrower leaves", 59, 20, false, ACT_BOUNCE},
};

TEST_F(SkillThrows, APairBreaksByItsRowWhenEitherSideLeaves) {
  for (const SkillThrowBreak& c : BREAKS) {
    SCOPED_TRACE(c.name);
    Afresh();
    thrower.SetSkill(0, c.skill);
    thrower.SetStyle(0);
    Hold(false);
    thrower.SetNextAction(ACT_FRONT_THROW);
    thrower.StartThrow();
    for (int32_t i = 0; i < c.frames; ++i) Step();
    const Fighter& other = Leave(c.victimLeaves);
    EXPECT_EQ(other.GetAction(), c.other);
    EXPECT_EQ(other.GetPartner(), nullptr);
    EXPECT_FALSE(other.HasPartnerLock());
    // The launch's victim flies on by itself, marked as let go.
    if (c.other == ACT_GORGEOUS_PUNCH_THROWN) {
      EXPECT_EQ(other.GetActionParam(), 5);
    }
  }
}

}  // namespace

namespace {

// The victims' landings, one touch of the floor each: what the fighter asks
// for next, its parameter, whether it still flies and the damage it takes.
struct Landing {
  const char* name;
  int32_t action, param, vx, facing;
  bool partnered;
  int32_t next;       // the action asked for after the touch
  int32_t paramAfter;
  bool airborne;      // still in the air (a bounce)
  int32_t vxAfter;
  int32_t damage;     // taken from the thrower, 0 none
};
const Landing LANDINGS[] = {
    {"swung, sliding backward", ACT_SONIC_THROWN, 0, -200, 1, false, ACT_LYING_FACE_UP, 0, false, -200, 0},
    {"swung, sliding forward", ACT_SONIC_THROWN, 0, 200, 1, false, ACT_LYING_FACE_DOWN, 0, false, 200, 0},
    // On its feet from the touch, it meets the floor's friction in the same
    // step: half its speed is kept.
    {"giant-swung, let go", ACT_DOUBLE_SCREW_THROWN, 0, 150, 1, false, ACT_LYING_FACE_UP, 0, false, 75, 0},
    {"giant-swung, still held", ACT_DOUBLE_SCREW_THROWN, 0, 150, 1, true, ACT_DOUBLE_SCREW_THROWN, 0, false, 75, 0},
    // Halved on the touch and again for the bounce; it turns from its motion.
    {"launched, first touch", ACT_GORGEOUS_PUNCH_THROWN, 0, -400, 0, false, ACT_GORGEOUS_PUNCH_THROWN, 1, true, -100, 9},
    {"launched, second touch", ACT_GORGEOUS_PUNCH_THROWN, 1, -100, 1, false, ACT_LYING_FACE_UP, 2, false, -50, 0},
    {"launched, let go early", ACT_GORGEOUS_PUNCH_THROWN, 5, -100, 1, false, ACT_LAND_B, 5, false, -100, 0},
    {"rolled, goes on", ACT_ROLLING_SLAM_THROWN, 1, 400, 1, false, ACT_ROLLING_SLAM_THROWN, 1, false, 200, 0},
};

TEST_F(SkillThrows, TheVictimsLandByTheirRows) {
  for (const Landing& c : LANDINGS) {
    SCOPED_TRACE(c.name);
    Afresh();
    victim.SetAction(c.action);
    victim.SetNextAction(c.action);
    victim.SetActionParam(c.param);
    victim.SetFacing(c.facing);
    victim.SetPendingDamage(9);
    victim.SetThrower(&thrower);
    if (c.partnered) victim.SetPartner(&thrower);
    victim.SetAirborne(1);
    victim.SetZ(-50);
    victim.SetVx(c.vx);
    victim.SetVz(100);
    victim.SetGravity(30);
    ++services.frame;
    victim.UpdatePhysics(g_Game);
    EXPECT_EQ(victim.GetNextAction(), c.next);
    EXPECT_EQ(victim.GetActionParam(), c.paramAfter);
    EXPECT_EQ(victim.IsAirborne() != 0, c.airborne);
    EXPECT_EQ(victim.GetVx(), c.vxAfter);
    if (!c.airborne) {
      EXPECT_EQ(victim.GetZ(), 0) << "on the floor";
    }
    const auto taken = Taken();
    EXPECT_EQ(taken.empty() ? 0 : taken[0].second, c.damage);
    if (c.damage) {
      EXPECT_TRUE(Heard(services.frame - start, SND_HIT03));
      EXPECT_EQ(victim.GetFacing(), 1) << "facing away from its motion";
    }
  }
}

}  // namespace
