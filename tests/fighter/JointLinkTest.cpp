// The joint link of two teammates: its start, the stance with the shared
// timing gauge and the follower held beside its leader, and its end.
#include <gtest/gtest.h>

#include "data/SystemResources.h"
#include "fighter/CpuBrain.h"
#include "fighter/LinkFixture.h"
#include "game/Game.h"

namespace {

using linktest::LinkTest;

// Tests how two linked teammates enter, hold and leave the joint stance. Link ties the
// program-wide fighters a and b to each other and gives each an open grab request; StartJointMove
// on one then requests the stance for both and makes that one the leader. Stepping the leader and
// then the follower brings up the shared gauge, which the fixture's services hand out and record
// along with the sounds.
class JointLink : public LinkTest {
 protected:
  void Link() {
    a.SetTeam(0);
    b.SetTeam(0);
    a.SetLinkedTeammate(&b);
    b.SetLinkedTeammate(&a);
    a.SetGrabRequest(2);
    b.SetGrabRequest(2);
  }
};

TEST_F(JointLink, TheLeaderStartsTheStanceForBoth) {
  Put(0, ACT_WALK, 100, 100);
  Put(1, ACT_WALK, 150, 110);
  Link();
  a.StartJointMove(1);
  EXPECT_EQ(a.GetNextAction(), ACT_JOINT_STANCE);
  EXPECT_EQ(b.GetNextAction(), ACT_JOINT_STANCE);
  EXPECT_EQ(a.IsJointLeader(), 1);
  EXPECT_EQ(b.IsJointLeader(), 0);
  EXPECT_EQ(a.GetGrabRequest(), 0);
  EXPECT_EQ(b.GetGrabRequest(), 0) << "the teammate's own request is answered too";
}

TEST_F(JointLink, TheFirstFrameStopsBothFacesEachOtherAndSharesOneGauge) {
  Put(0, ACT_WALK, 150, 100, 0);
  Put(1, ACT_WALK, 100, 110, 0);
  Link();
  // These values start non-zero so that one the stance failed to clear would show. The follower's
  // vx and vy aren't checked for 0 below because it is being pulled towards its leader.
  for (Fighter* f : {&a, &b}) {
    f->SetVx(400), f->SetVy(-30), f->SetVz(-200), f->SetAx(5), f->SetAy(6), f->SetDax(7), f->SetDay(8),
        f->SetGravity(30);
  }
  a.StartJointMove(1);
  a.StepAction(g_Game, 0);
  b.StepAction(g_Game, 0);
  EXPECT_EQ(a.GetFacing(), 0) << "the teammate is at a smaller x";
  EXPECT_EQ(b.GetFacing(), 1);
  for (Fighter* f : {&a, &b}) {
    EXPECT_EQ(f->GetVz(), 0);
    EXPECT_EQ(f->GetAx(), 0);
    EXPECT_EQ(f->GetAy(), 0);
    EXPECT_EQ(f->GetDax(), 0);
    EXPECT_EQ(f->GetDay(), 0);
    EXPECT_EQ(f->GetGravity(), 0);
    EXPECT_EQ(f->GetPose(), 29);
  }
  EXPECT_EQ(a.GetVx(), 0);
  EXPECT_EQ(a.GetVy(), 0);
  ASSERT_EQ(services.gaugeOwners.size(), 1u) << "only the leader asks for a gauge";
  EXPECT_EQ(services.gaugeOwners[0], &a);
  EXPECT_EQ(services.gaugeSteps[0], 15);
  EXPECT_EQ(a.GetTimingGauge(), &services.gauge);
  EXPECT_EQ(b.GetTimingGauge(), &services.gauge);
  // One entry although both fighters stepped, so the sound isn't doubled.
  EXPECT_EQ(services.sounds, std::vector<int>{SND_TSUKAMI});
}

TEST_F(JointLink, TheFollowerIsPulledToFourteenPixelsOnItsOwnSide) {
  struct Case {
    int32_t followerX, leaderX;
    int32_t expectedVx;
  };
  // Left of the leader it faces +x and stands 14 px short of it; right of
  // it, 14 px beyond.
  const Case cases[] = {{50, 100, (100 - 14 - 50) * 100}, {180, 100, (100 + 14 - 180) * 100}};
  // From x 50 the follower needs 100 - 14 - 50 = 36 px, a vx of 3600; from 180 it needs 100 + 14 -
  // 180 = -66 px, a vx of -6600. Either way the speed covers the gap in one frame.
  for (const Case& k : cases) {
    a.ResetState();
    b.ResetState();
    Put(0, ACT_WALK, k.leaderX, 100);
    Put(1, ACT_WALK, k.followerX, 120);
    Link();
    a.StartJointMove(1);
    a.StepAction(g_Game, 0);
    b.StepAction(g_Game, 0);
    EXPECT_EQ(b.GetVx(), k.expectedVx) << k.followerX;
    EXPECT_EQ(b.GetVy(), -2000) << "to the leader's depth";
    // Every frame, from wherever it was pushed.
    b.SetX(b.GetX() + 300);
    b.StepAction(g_Game, 0);
    // StepAction doesn't move the fighter, so the shift of 300 is the whole change in the gap:
    // 3600 becomes 3300, and -6600 becomes -6900.
    EXPECT_EQ(b.GetVx(), k.expectedVx - 300);
  }
}

TEST_F(JointLink, TheGaugeRunsFasterEveryThirdToss) {
  struct Case {
    uint8_t tosses;
    int8_t step;
  };
  // The step is 15 plus 5 for each full three tosses: 7 tosses contain two threes, giving 25.
  for (const Case k : {Case{0, 15}, Case{2, 15}, Case{3, 20}, Case{7, 25}}) {
    services.gaugeSteps.clear();
    a.ResetState();
    for (int i = 0; i < k.tosses; ++i) a.AddTossCount();
    a.AttachTimingGauge();
    ASSERT_EQ(services.gaugeSteps.size(), 1u);
    EXPECT_EQ(services.gaugeSteps[0], k.step) << int{k.tosses};
    EXPECT_EQ(a.GetTimingGauge(), &services.gauge);
  }
  services.gaugesLeft = false;
  // The last round left a gauge attached, so the null shows that a refused request replaces the
  // old pointer.
  a.AttachTimingGauge();
  EXPECT_EQ(a.GetTimingGauge(), nullptr) << "all the battle's gauges are in use";
  EXPECT_FALSE(a.IsTimingInWindow());
}

TEST_F(JointLink, TheStanceEndsWhenTheTeammateLeavesIt) {
  Put(0, ACT_WALK, 100, 100);
  Put(1, ACT_WALK, 120, 100);
  Link();
  a.StartJointMove(1);
  a.StepAction(g_Game, 0);
  b.StepAction(g_Game, 0);
  a.StepAction(g_Game, 0);
  EXPECT_EQ(a.GetAction(), ACT_JOINT_STANCE);
  // Action and next action are changed together, so the leader sees a teammate who has left the
  // stance and isn't about to return.
  b.SetAction(ACT_FLINCH);
  b.SetNextAction(ACT_FLINCH);
  a.StepAction(g_Game, 0);
  EXPECT_EQ(a.GetAction(), ACT_STAND);
  EXPECT_EQ(a.GetLinkedTeammate(), nullptr);
  EXPECT_EQ(a.GetPartner(), nullptr);
}

TEST_F(JointLink, UnlinkCallsOffARequestedStanceAndWakesTheComputer) {
  Put(0, ACT_WALK);
  a.SetLinkedTeammate(&b);
  a.SetPartner(&b);
  a.SetNextAction(ACT_JOINT_STANCE);
  a.SetCpu(1);
  // A running wait, so that the 0 afterwards shows Unlink cut it short.
  g_CpuBrains.Of(a).timer_ = 90;
  a.Unlink();
  EXPECT_EQ(a.GetLinkedTeammate(), nullptr);
  EXPECT_EQ(a.GetPartner(), nullptr);
  EXPECT_EQ(a.GetNextAction(), ACT_STAND);
  EXPECT_EQ(g_CpuBrains.Of(a).timer_, 0);

  // Another requested move is kept.
  a.SetNextAction(ACT_JOINT_MOVE);
  a.Unlink();
  EXPECT_EQ(a.GetNextAction(), ACT_JOINT_MOVE);
}

TEST_F(JointLink, TheFollowerOfTheJointMoveTakesItsLeaderAsPartner) {
  Put(1, ACT_JOINT_STANCE);
  Link();
  b.StartJointMove(1);  // a leader for a moment
  b.StartJointFollow();
  EXPECT_EQ(b.GetNextAction(), ACT_JOINT_MOVE);
  EXPECT_EQ(b.IsJointLeader(), 0);
  EXPECT_EQ(b.GetPartner(), &a);
}

TEST_F(JointLink, AFlightCoversTheWholeDistanceInOneStep) {
  Put(0, ACT_STAND, 100, 100, 0);
  a.SetZ(-300);
  // The speeds are target minus position: 15000 - 10000 = 5000, 9000 - 10000 = -1000, and -2300 +
  // 300 = -2000 for z.
  a.StartFlightTo(15000, 9000, -2300, 1, 77, 140);
  EXPECT_EQ(a.IsAirborne(), 1);
  EXPECT_EQ(a.GetVx(), 5000);
  EXPECT_EQ(a.GetVy(), -1000);
  EXPECT_EQ(a.GetVz(), -2000);
  EXPECT_EQ(a.GetFacing(), 1);
  EXPECT_EQ(a.GetPose(), 77);
  EXPECT_EQ(a.GetStylePoseFlag(), 0);
  EXPECT_EQ(a.GetDrawOrder(), 140);
}

}  // namespace
