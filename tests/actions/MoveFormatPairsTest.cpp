// The words the throw pairs are written in, seen through the battle step:
// a rule that holds only on a window of frames, a variant taken by the
// fighter's state (the let-go victim flying on alone, the flung body), and
// the partner geometry (a point reached, or the partner flown to one).
#include <gtest/gtest.h>

#include <string>

#include "actions/PairFixture.h"
#include "data/SystemResources.h"

namespace {

class MoveFormatPairs : public actionstest::PairFixture {};

// The caught body bounces (76) when its thrower leaves on its frames 2 to 7;
// on frame 8 it lets go of the thrower itself and flies on whatever the
// thrower does after.
TEST_F(MoveFormatPairs, TheCaughtBodyBouncesOnlyWhenLetGoOnItsFramesTwoToSeven) {
  struct Case {
    int32_t leavesAfter;  // frames the pair has run when the thrower stands
    int32_t next;
  };
  for (const Case c : {Case{1, ACT_BOUNCE}, Case{6, ACT_BOUNCE}, Case{7, ACT_RUNNING_CATCH_THROWN}, Case{12, ACT_RUNNING_CATCH_THROWN}}) {
    SCOPED_TRACE(c.leavesAfter);
    Afresh();
    Caught(10);
    for (int32_t n = 0; n < c.leavesAfter; ++n) Step();
    thrower.SetNextAction(ACT_STAND);
    Step();
    EXPECT_EQ(victim.GetNextAction(), c.next);
    if (c.next == ACT_BOUNCE) {
      EXPECT_FALSE(victim.IsInvulnerable());
      EXPECT_EQ(victim.GetCounterCredit(), 1);
      EXPECT_EQ(victim.GetVx(), 0);
      EXPECT_EQ(victim.GetGravity(), 30);
    } else {
      EXPECT_TRUE(victim.IsInvulnerable());
    }
  }
}

// The launch's victim let go before the hit (its thrower leaves on frame 10)
// flies on alone with the parameter 5: its poses keep cycling 20 + ((frame -
// 6) / 5) mod 4 past frame 57, where it takes no damage, hears no cheer and
// turns no way.
TEST_F(MoveFormatPairs, TheLaunchedVictimLetGoEarlyFliesOnCyclingItsPoses) {
  Afresh();
  ThrowWithSkill(SKILL_GORGEOUS_PUNCH);
  for (int32_t n = 1; n <= 9; ++n) Step();
  thrower.SetNextAction(ACT_STAND);
  const int32_t facing = victim.GetFacing();
  for (int32_t n = 10; n <= 70; ++n) {
    SCOPED_TRACE(n);
    Step();
    if (victim.GetAction() != ACT_GORGEOUS_PUNCH_THROWN) break;
    EXPECT_EQ(victim.GetActionParam(), 5);
    EXPECT_EQ(Pose(victim), "c" + std::to_string(20 + ((n - 6) / 5) % 4));
    EXPECT_EQ(victim.GetPartner(), nullptr);
    EXPECT_EQ(victim.GetFacing(), facing);
  }
  EXPECT_TRUE(services.damage.empty());
  for (const auto& s : services.sounds) EXPECT_NE(s.second, SND_CHEER);
}

// The rolling charge's victim is flung on the frame its thrower's parameter
// turns 1 (the thrower's frame 54): from that frame on it runs ahead at 400
// and its poses turn every 3 frames instead of every 5.
TEST_F(MoveFormatPairs, TheRolledVictimTurnsFasterFromTheFrameItIsFlung) {
  Afresh();
  ThrowWithSkill(SKILL_ROLLING_SLAM);
  int32_t flung = 0;
  for (int32_t n = 1; n <= 60; ++n) {
    SCOPED_TRACE(n);
    Step();
    if (victim.GetAction() != ACT_ROLLING_SLAM_THROWN) break;
    if (!flung && victim.GetActionParam() == 1) flung = n;
    const int32_t every = victim.GetActionParam() == 1 ? 3 : 5;
    EXPECT_EQ(Pose(victim), "c" + std::to_string(234 + ((n - 1) / every) % 4));
    if (flung) {
      EXPECT_EQ(victim.GetAx(), 400) << "ahead: it faces +x";
      EXPECT_EQ(victim.GetThrower(), &thrower);
      EXPECT_EQ(victim.GetPartner(), nullptr);
    } else {
      EXPECT_EQ(victim.GetPartner(), &thrower);
    }
  }
  EXPECT_EQ(flung, 54);
}

// The swing flies its victim to a point from the thrower, x counted against
// the thrower's facing: the same throw facing -x holds it mirrored.
TEST_F(MoveFormatPairs, TheSwingHoldsItsVictimMirroredWhenTheThrowerFacesTheOtherWay) {
  Afresh();
  Stand(thrower, 116, 0, 0);
  Stand(victim, 100, 1, 1);
  ThrowWithSkill(SKILL_SONIC_THROW);
  for (int32_t n = 1; n <= 15; ++n) {
    SCOPED_TRACE(n);
    Step();
    ASSERT_EQ(victim.GetAction(), ACT_SONIC_THROWN);
    // Ahead of a thrower facing -x is toward -x.
    EXPECT_EQ((thrower.GetX() - victim.GetX()) / 100, n <= 5 ? 13 : n <= 11 ? 14 : -11);
    EXPECT_EQ(victim.GetFacing(), n <= 11 ? 1 : 0) << "facing the thrower, then turned away";
  }
}

}  // namespace
