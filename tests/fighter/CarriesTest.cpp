// The carries: golden traces of every partner-link action, the lift, the
// toss and the slam of a rider, a rider landing on a head, and an enemy rider
// breaking free.
#include <gtest/gtest.h>

#include "data/SystemResources.h"
#include "fighter/LinkFixture.h"

namespace {

using linktest::LinkTest;
using linktest::Trace;

// One golden row: the action under test, the partner to link to it and the trace expected over the
// given number of frames.
struct TraceCase {
  const char* name;
  int32_t action;
  int32_t partnerAction;  // -1: no partner
  int sameFacing;
  int frames;
  const char* trace;
};
const TraceCase TRACE_CASES[] = {
#include "fighter/LinkTraces.inc"
#include "game/Game.h"
};

// In the tests below Put(0), Put(1) and Put(2) set up the fighters a, b and c, and services
// answers in place of the battle.
class Carries : public LinkTest {};

TEST_F(Carries, LinkActionsFollowTheirTraces) {
  for (const TraceCase& t : TRACE_CASES) {
    SCOPED_TRACE(t.name);
    // Both fighters are reset for each row, so that a row without a partner does not inherit the
    // link of the one before.
    a.ResetState();
    b.ResetState();
    b.SetHp(100);
    Put(0, t.action, 100, 100, 1);
    if (t.partnerAction >= 0) {
      // The joint stance finds its partner through the teammate links, so both are set before the
      // joint move starts. The other actions use the partner links.
      if (t.action == ACT_JOINT_STANCE) {
        a.SetLinkedTeammate(&b);
        b.SetLinkedTeammate(&a);
        a.StartJointMove(1);
      } else {
        a.SetPartner(&b);
        b.SetPartner(&a);
      }
      // The fighter under test faces 1, so a partner with the same facing gets 1 and an opposed
      // one gets 0.
      Put(1, t.partnerAction, 110, 100, t.sameFacing ? 1 : 0);
    }
    EXPECT_EQ(Trace(a, services, t.frames), t.trace);
  }
}

TEST_F(Carries, ALiftPutsALyingEnemyOnTheHeadOnItsNinthFrame) {
  Put(1, 44, 104, 100);
  Put(0, ACT_LIFT);
  a.SetCarrying(1);  // as the control asks for the lift
  a.SetPartner(&b);
  // Eight frames bring the lifter to just before the hand-over, with the link still on its side
  // alone.
  for (int frame = 1; frame <= 8; ++frame) a.StepAction(g_Game, 0);
  EXPECT_EQ(b.IsRiding(), 0) << "still lying on the floor while being lifted";
  // The ninth frame does it all in one step: the enemy becomes a rider linked back to its lifter,
  // and the lifter is already standing when the step ends.
  a.StepAction(g_Game, 0);
  EXPECT_EQ(b.IsRiding(), 1);
  EXPECT_EQ(b.GetPartner(), &a);
  EXPECT_EQ(a.IsCarrying(), 1);
  EXPECT_EQ(a.GetPartner(), &b);
  EXPECT_EQ(a.GetAction(), ACT_STAND);
  EXPECT_EQ(a.GetPose(), 44) << "standing with a rider";

  // After physics the rider sits 24 pixels above its carrier.
  a.SetZ(-500);
  // Heights are in hundredths of a pixel and shrink upwards, so 24 pixels above -500 is -500 -
  // 2400 = -2900.
  b.FollowPartner();
  EXPECT_EQ(b.GetX(), a.GetX());
  EXPECT_EQ(b.GetZ(), -2900);
}

TEST_F(Carries, ALiftComesToNothingWhenTheEnemyIsNoLongerLyingStill) {
  struct Case {
    const char* what;
    int32_t action, next;
    int32_t riding;
  };
  // Each case breaks one condition of the lift: the enemy is in another action, it lies but has a
  // different action waiting, or it lies still but is already riding.
  const Case cases[] = {
      {"got up", 48, 48, 0},
      {"being hit where it lies", 44, 46, 0},
      {"already on another head", 45, 45, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    Put(1, k.action);
    b.SetNextAction(k.next);
    b.SetRiding(k.riding);
    // Linked to a third fighter, so that a failed lift which cleared or replaced the enemy's link
    // would be noticed.
    b.SetPartner(&c);
    Put(0, ACT_LIFT);
    a.SetRunning(1);
    a.SetCarrying(1);
    a.SetPartner(&b);
    for (int frame = 1; frame <= 9; ++frame) a.StepAction(g_Game, 0);
    EXPECT_EQ(a.IsCarrying(), 0);
    EXPECT_EQ(a.GetPartner(), nullptr);
    EXPECT_EQ(b.GetPartner(), &c) << "the other side is left as it was";
    EXPECT_EQ(a.GetAction(), ACT_RUN) << "a running lifter runs on";
  }
}

TEST_F(Carries, TossingALyingRiderSendsItFlyingWithAThrowOfPower) {
  Put(0, 67, 100, 100, 0);
  // Deliberately not a multiple of ten: the tenth taken as damage is cut off to 7, not rounded.
  a.SetStat(STAT_THROW, 73);
  Put(1, 44);
  b.SetRiding(1);
  b.SetPartner(&a);
  b.BeTossed(0);
  EXPECT_EQ(b.GetNextAction(), ACT_RIDER_TOSSED);
  // The ride is over but the link to the tosser stays, unlike for a standing rider, whose link is
  // dropped at once.
  EXPECT_EQ(b.GetPartner(), &a);
  EXPECT_EQ(b.GetThrower(), &a);
  EXPECT_EQ(b.GetPendingThrowDamage(), a.GetThrowPower(1) / 10);
  EXPECT_EQ(b.GetPendingThrowDamage(), 7);
  EXPECT_EQ(b.GetAttackPower(), 7);
  EXPECT_EQ(b.GetReactionKind(), 2);
  EXPECT_EQ(b.IsRiding(), 0);
  EXPECT_EQ(b.GetVx(), -250) << "along the tosser's facing";
  EXPECT_EQ(b.GetVz(), -340);
  EXPECT_EQ(b.GetGravity(), 25);
  EXPECT_EQ(b.GetActionParam(), 0);
}

TEST_F(Carries, TossingWithSkill36HurlsTheRiderAsATorpedo) {
  Put(0, 67, 100, 100, 1);
  a.SetStat(STAT_THROW, 60);
  a.SetSkill(0, SKILL_HUMAN_TORPEDO);
  Put(1, 45, 100, 100, 0);
  b.SetStat(STAT_DEFENCE, 30);
  b.SetRiding(1);
  b.SetPartner(&a);
  // Marked in advance to show that the toss clears the hit list first and then enters the tosser
  // in slot 0.
  b.SetHitSlot(4, 1);
  b.BeTossed(0);
  EXPECT_EQ(b.GetNextAction(), ACT_RIDER_TORPEDO);
  EXPECT_EQ(b.GetFacing(), 1) << "it flies the tosser's way";
  // Far more than the 6 that a tenth of the throw stat, the measure of an ordinary toss, would
  // give.
  EXPECT_EQ(b.GetPendingThrowDamage(), 30);
  EXPECT_EQ(b.GetAttackPower(), (b.GetDefence(ACT_STAND, 1) + 60) / 2);
  EXPECT_EQ(b.HasHitFighter(0), 255) << "the torpedo never strikes its tosser";
  EXPECT_EQ(b.HasHitFighter(4), 0) << "the rest of the hit list is cleared";
  EXPECT_EQ(b.GetVx(), 150);
  EXPECT_EQ(b.GetAx(), 5);
  EXPECT_EQ(b.GetVz(), -340);
  EXPECT_EQ(b.GetGravity(), 30);
}

TEST_F(Carries, AStandingRiderIsLaunchedOnlyByATeammateOnTheBeat) {
  struct Case {
    const char* what;
    uint8_t riderTeam;
    bool inWindow;
    int32_t next;
    uint8_t tosses;
  };
  // The launch needs both a teammate and the marker inside its window. The second and third cases
  // each take one of these away and end in a plain fall.
  const Case cases[] = {
      {"teammate on the beat", 0, true, ACT_TOSSED_HOMING, 1},
      {"teammate with the marker outside the window", 0, false, ACT_FALL, 0},
      {"an enemy on the head", 1, true, ACT_FALL, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The toss count has to start from 0 in each case, or the launch of the first would show up in
    // the others.
    a.ResetState();
    Put(0, 67, 100, 100, 1);
    a.SetTeam(0);
    a.SetTimingGauge(&services.gauge);
    services.inWindow = k.inWindow;
    Put(1, ACT_STAND, 100, 100, 0);
    b.SetTeam(k.riderTeam);
    b.SetRiding(1);
    b.SetPartner(&a);
    b.BeTossed(0);
    EXPECT_EQ(b.GetNextAction(), k.next);
    EXPECT_EQ(a.GetTossCount(), k.tosses);
    EXPECT_EQ(b.GetPartner(), nullptr);
    EXPECT_EQ(b.IsRiding(), 0);
    // The speeds are the same in all three cases, so what sets the launch apart is the next
    // action, the count and the turn to the carrier's facing.
    EXPECT_EQ(b.GetVx(), 250);
    EXPECT_EQ(b.GetVz(), -340);
    if (k.next == ACT_TOSSED_HOMING) {
      EXPECT_EQ(b.GetFacing(), 1);
    }
  }
}

TEST_F(Carries, SlammingALyingRiderDrivesItIntoTheFloor) {
  for (int32_t lying : {44, 45}) {
    SCOPED_TRACE(lying);
    Put(0, 65, 100, 100, 0);
    a.SetStat(STAT_THROW, 55);
    Put(1, lying);
    b.SetRiding(1);
    b.SetPartner(&a);
    // Emptied first, so the mark on the slammer found below can come from the slam alone.
    b.ClearHitLists();
    b.BeSlammed(0);
    EXPECT_EQ(b.GetNextAction(), lying == 44 ? ACT_RIDER_SLAMMED_FACE_UP : ACT_RIDER_SLAMMED_FACE_DOWN);
    EXPECT_EQ(b.IsRiding(), 0);
    EXPECT_EQ(b.HasHitFighter(0), 255);
    EXPECT_EQ(b.GetPartner(), &a);
    EXPECT_EQ(b.GetThrower(), &a);
    // A tenth of 55, cut off to 5.
    EXPECT_EQ(b.GetPendingThrowDamage(), 5);
    EXPECT_EQ(b.GetAttackPower(), 5);
    EXPECT_EQ(b.GetVx(), -500);
    // Positive is downwards: the slam drives the rider at the floor, where a toss lifts it with
    // -340.
    EXPECT_EQ(b.GetVz(), 400);
    EXPECT_EQ(b.GetGravity(), 30);
    EXPECT_EQ(b.GetReactionKind(), 2);
  }
  // A rider that is not lying is tossed off instead.
  Put(1, ACT_STAND);
  b.SetRiding(1);
  b.SetPartner(&a);
  b.BeSlammed(0);
  EXPECT_EQ(b.GetNextAction(), ACT_FALL);
  EXPECT_EQ(b.GetVz(), -340);
}

TEST_F(Carries, TheCarrierLetsGoOfItsRiderOnTheFirstFrameOfTheThrow) {
  Put(0, 67);
  a.SetCarrying(1);
  a.SetPartner(&b);
  a.StepAction(g_Game, 0);
  EXPECT_EQ(a.IsCarrying(), 0);
  EXPECT_EQ(a.GetPartner(), nullptr);
}

TEST_F(Carries, ALandingOnAHeadMakesARiderAndACarrier) {
  Put(0, ACT_IDLE_A);
  Put(1, ACT_STAND);
  // The call links both fighters and acts on the carrier at once, without a step. An idle carrier
  // is switched to standing, while the walking one further down keeps walking.
  a.CarryRider(b);
  EXPECT_EQ(a.IsCarrying(), 1);
  EXPECT_EQ(a.GetPartner(), &b);
  EXPECT_EQ(a.GetAction(), ACT_STAND) << "an idle carrier stands at once";
  EXPECT_EQ(a.GetNextAction(), ACT_STAND);
  EXPECT_TRUE(services.gaugeOwners.empty()) << "no gauge without the combination moves";

  // With the combination moves on, a teammate on the head brings the gauge.
  g_BattleSetup.UseCombineMove = 1;
  Put(2, ACT_WALK);
  c.SetTeam(0);
  b.SetTeam(0);
  c.CarryRider(b);
  EXPECT_EQ(c.GetAction(), ACT_WALK);
  ASSERT_EQ(services.gaugeOwners.size(), 1u);
  EXPECT_EQ(services.gaugeOwners[0], &c);
  EXPECT_EQ(c.GetTimingGauge(), &services.gauge);

  // An enemy on the head brings none.
  b.SetTeam(1);
  a.CarryRider(b);
  // Still 1 from the teammate above, so the enemy's landing asked for no second gauge.
  EXPECT_EQ(services.gaugeOwners.size(), 1u);
}

TEST_F(Carries, EndingARideDropsTheRiderArmedForItsNextDown) {
  Put(1, 44);
  b.SetRiding(1);
  b.SetPartner(&a);
  // A down that is still running. Ending the ride must both zero its time and arm it, because a
  // down computes a new time only when the old one is 0 and the fighter is armed.
  b.SetDownTime(90);
  b.EndRiding();
  EXPECT_EQ(b.IsRiding(), 0);
  EXPECT_EQ(b.GetPartner(), nullptr);
  EXPECT_EQ(b.GetNextAction(), ACT_FALL);
  EXPECT_EQ(b.GetDownTime(), 0);
  EXPECT_EQ(b.IsDownArmed(), 1);

  a.SetCarrying(1);
  a.SetPartner(&b);
  // The carrier's half of the parting: it clears the carrier's own flag and link, the rider having
  // been freed above.
  a.DropRider();
  EXPECT_EQ(a.IsCarrying(), 0);
  EXPECT_EQ(a.GetPartner(), nullptr);
}

TEST_F(Carries, AnEnemyRiderThatGetsUpBreaksFreeAndBothEndTogether) {
  // The rider in slot 0, its carrier in slot 1: the battle steps them in
  // that order, so the carrier starts its side in the rider's step. The
  // rider lies on the head until its down time runs out; the down's last
  // frame hands over to the get-up and that to the breaking free, all in
  // the rider's step.
  Fighter& rider = a;
  Fighter& carrier = b;
  Put(1, ACT_STAND);
  Put(0, 44);
  // One frame is left, so the very first step ends the down and sets off the chain.
  rider.SetDownTime(1);
  carrier.SetCarrying(1);
  carrier.SetPartner(&rider);
  rider.SetRiding(1);
  rider.SetPartner(&carrier);
  rider.StepAction(g_Game, 0);
  ASSERT_EQ(rider.GetAction(), ACT_BREAK_FREE_RIDER);
  ASSERT_EQ(carrier.GetNextAction(), ACT_BREAK_FREE_CARRIER);
  // The carrier steps after the rider and takes up the waiting request in the same round, so both
  // sides count frame 1 together and can end together.
  carrier.StepAction(g_Game, 0);
  EXPECT_EQ(rider.IsRiding(), 0);
  EXPECT_EQ(rider.IsHittable(), 0);
  EXPECT_EQ(rider.HasPartnerLock(), 1);
  EXPECT_EQ(carrier.IsCarrying(), 0);
  EXPECT_EQ(carrier.IsHittable(), 0);
  // Both hold through frame 19, and the step after the loop is the twentieth, on which both let
  // go.
  for (int frame = 2; frame <= 19; ++frame) {
    rider.StepAction(g_Game, 0);
    carrier.StepAction(g_Game, 0);
    ASSERT_EQ(rider.GetAction(), ACT_BREAK_FREE_RIDER) << frame;
    ASSERT_EQ(carrier.GetAction(), ACT_BREAK_FREE_CARRIER) << frame;
  }
  rider.StepAction(g_Game, 0);
  carrier.StepAction(g_Game, 0);
  EXPECT_EQ(rider.GetAction(), ACT_FALL);
  EXPECT_EQ(carrier.GetAction(), ACT_SLAMMED_DOWN) << "the carrier is slammed down";
  EXPECT_EQ(rider.GetPartner(), nullptr);
  EXPECT_EQ(carrier.GetPartner(), nullptr);
  EXPECT_EQ(rider.HasPartnerLock(), 0);
  EXPECT_EQ(rider.GetGravity(), 30);
}

TEST_F(Carries, AnAirborneCarrierStopsInMidAirWhileItsRiderBreaksFree) {
  Put(1, ACT_BREAK_FREE_RIDER);
  Put(0, ACT_BREAK_FREE_CARRIER);
  b.SetPartner(&a);
  a.SetPartner(&b);
  a.SetAirborne(1);
  // Speed and gravity start out non-zero so that stopping shows. Gravity has to go as well, or the
  // carrier would begin to fall again on the next frame.
  a.SetVx(300);
  a.SetVz(-200);
  a.SetGravity(30);
  a.StepAction(g_Game, 0);
  EXPECT_EQ(a.GetVx(), 0);
  EXPECT_EQ(a.GetVz(), 0);
  EXPECT_EQ(a.GetGravity(), 0);
}

}  // namespace
