// The joint gauges: the bouncing marker, its window, where the bar hangs, a
// fighter whose gauge has passed to another, and the joint stance's gauge
// that the leader shares with its teammate.
#include <gtest/gtest.h>

#include "battle/Battle.h"
#include "battle/ItemServices.h"
#include "fighter/ActionIds.h"
#include "game/Game.h"

namespace {

// Steps the joint gauges by hand: a gauge is acquired for a fighter, and each Update moves its
// marker and places its bar, or lets go of an owner that no longer needs it. Gauges come from the
// battle's shared pool and fighters may keep a pointer to one that has since passed on. The answer
// for a fighter therefore depends on who owns the gauge now, and in the joint stance on the link
// between teammates, not on the pointer alone.
class TimingGaugeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Game.stage.Clear();
    for (TimingGauge& g : g_Battle.timingGauges) g = TimingGauge();
    for (Fighter& f : g_Fighters) f.ResetState();
  }
  // Gauges point at fighters and fighters at gauges, all of them globals, so the same reset runs
  // afterwards to leave no such link to the next test.
  void TearDown() override { SetUp(); }

  // A carrier standing at screen (sx, sy).
  static Fighter& Carrier(int i, int32_t sx, int32_t sy) {
    // Positions are in hundredths of a pixel. The carrying flag matters too: without it, or a
    // joint stance, the first Update would free the gauge.
    Fighter& f = g_Fighters[i];
    f.SetCarrying(1);
    f.SetX(sx * 100);
    f.SetY(sy * 100);
    f.SetZ(0);
    return f;
  }
};

TEST_F(TimingGaugeTest, TheMarkerTurnsAtBothEndsAndTheWindowHolds130To270) {
  TimingGauge* g = AcquireTimingGauge(&Carrier(0, 100, 100), 15);
  ASSERT_EQ(g, &g_Battle.timingGauges[0]);
  EXPECT_EQ(g->GetPosition(), 0);
  // 26 steps of 15 make 390, the last stop below the limit of 400.
  for (int i = 0; i < 26; ++i) g->Update(g_Game);
  EXPECT_EQ(g->GetPosition(), 390);
  g->Update(g_Game);  // 405 is clamped and turns
  EXPECT_EQ(g->GetPosition(), 400);
  EXPECT_EQ(g->GetStep(), -15);
  g->Update(g_Game);
  EXPECT_EQ(g->GetPosition(), 385);

  struct Case {
    int32_t position;
    bool inside;
  };
  for (const Case& c : {Case{129, false}, Case{130, true}, Case{270, true}, Case{271, false}}) {
    SCOPED_TRACE(c.position);
    // Start puts the marker back to 0, and a step of 1 makes the number of updates equal the
    // position. Steps of 15 would jump from 120 to 135 and miss the edge at 130.
    g->Start(&g_Fighters[0], 1);
    for (int32_t i = 0; i < c.position; ++i) g->Update(g_Game);
    ASSERT_EQ(g->GetPosition(), c.position);
    EXPECT_EQ(g->IsGaugeInWindow(), c.inside);
  }
}

TEST_F(TimingGaugeTest, TheBarHangsUnderItsOwnerInsideThePlayfield) {
  struct Case {
    int32_t sx, sy, wantX, wantY;
  };
  // The bar sits 20 left of its owner and 2 below, held to 0..280 across and 0..168 down: 5 - 20 =
  // -15 becomes 0, 310 - 20 = 290 becomes 280, and 170 + 2 = 172 becomes 168.
  const Case cases[] = {{100, 100, 80, 102}, {5, 100, 0, 102}, {310, 100, 280, 102}, {100, 170, 80, 168},
                        {100, -20, 80, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.sx << "," << c.sy);
    TimingGauge g;
    g.Start(&Carrier(0, c.sx, c.sy), 15);
    g.Update(g_Game);
    EXPECT_EQ(g.GetX(), c.wantX);
    EXPECT_EQ(g.GetY(), c.wantY);
  }
}

TEST_F(TimingGaugeTest, AGaugeFreesItselfOnceItsOwnerNeitherCarriesNorStandsLinked) {
  Fighter& f = Carrier(0, 100, 100);
  TimingGauge* g = AcquireTimingGauge(&f, 15);
  f.SetCarrying(0);
  // The stance alone keeps the gauge, and this update moves the marker to 15. The one that frees
  // it does not move it on to 30.
  f.SetAction(ACT_JOINT_STANCE);
  g->Update(g_Game);
  EXPECT_EQ(g->GetOwner(), &f);
  f.SetAction(ACT_IDLE_A);
  g->Update(g_Game);
  EXPECT_EQ(g->GetOwner(), nullptr);
  EXPECT_EQ(g->GetPosition(), 15);  // it keeps its last position
}

TEST_F(TimingGaugeTest, AFourthOwnerGetsTheLastGaugeAndAFifthNone) {
  // The lowest free gauge is handed out first, and an owner need not be carrying to get one.
  // Callers must expect nullptr when all four are taken.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(AcquireTimingGauge(&g_Fighters[i], 15), &g_Battle.timingGauges[i]);
  EXPECT_EQ(AcquireTimingGauge(&g_Fighters[4], 15), nullptr);
}

TEST_F(TimingGaugeTest, AGaugeHandedOnAnswersOnlyForItsNewOwner) {
  Fighter& a = Carrier(0, 100, 100);
  Fighter& b = Carrier(1, 200, 100);
  a.SetTimingGauge(AcquireTimingGauge(&a, 10));
  // 15 steps of 10 make 150, inside the window.
  for (int i = 0; i < 15; ++i) a.GetTimingGauge()->Update(g_Game);
  ASSERT_TRUE(IsTimingInWindow(a));

  a.SetCarrying(0);
  a.GetTimingGauge()->Update(g_Game);  // freed; a still holds the pointer
  // Acquiring reuses the gauge just freed, so both fighters now point at the same one and only its
  // owner tells them apart.
  b.SetTimingGauge(AcquireTimingGauge(&b, 10));
  ASSERT_EQ(b.GetTimingGauge(), a.GetTimingGauge());
  for (int i = 0; i < 15; ++i) b.GetTimingGauge()->Update(g_Game);
  ASSERT_TRUE(b.GetTimingGauge()->IsGaugeInWindow());
  EXPECT_TRUE(IsTimingInWindow(b));
  EXPECT_FALSE(IsTimingInWindow(a));
  // The control and the brains ask each fighter, which asks the battle's
  // services: the same answers.
  BattleItemServices services;
  SetFighterServices(&services);
  EXPECT_TRUE(b.IsTimingInWindow());
  EXPECT_FALSE(a.IsTimingInWindow());

  Fighter& none = g_Fighters[2];
  EXPECT_FALSE(IsTimingInWindow(none));
  EXPECT_FALSE(none.IsTimingInWindow());
  // The services object is local to this test, so the global pointer to it must be cleared before
  // it goes out of scope.
  SetFighterServices(nullptr);
}


TEST_F(TimingGaugeTest, TheJointStancesGaugeAnswersForBothLinkedTeammatesWhileTheLeaderStands) {
  Fighter& leader = Carrier(0, 100, 100);
  Fighter& mate = Carrier(1, 114, 100);
  Fighter& other = Carrier(2, 200, 100);
  for (Fighter* f : {&leader, &mate}) {
    // Undoes the flag set by Carrier, so that the stance is what keeps the gauge alive.
    f->SetCarrying(0);
    f->SetAction(ACT_JOINT_STANCE);
  }
  leader.SetLinkedTeammate(&mate);
  mate.SetLinkedTeammate(&leader);
  leader.SetTimingGauge(AcquireTimingGauge(&leader, 15));
  mate.SetTimingGauge(leader.GetTimingGauge());
  // Holds the same pointer as the linked pair, so a check of the pointer alone would wrongly
  // answer for this fighter too.
  other.SetTimingGauge(leader.GetTimingGauge());
  // 10 steps of 15 make 150, inside the window; 10 more make 300, past its end at 270.
  for (int i = 0; i < 10; ++i) leader.GetTimingGauge()->Update(g_Game);
  ASSERT_TRUE(leader.GetTimingGauge()->IsGaugeInWindow());
  EXPECT_TRUE(IsTimingInWindow(leader));
  EXPECT_TRUE(IsTimingInWindow(mate));
  EXPECT_FALSE(IsTimingInWindow(other)) << "not linked to the leader";

  // Out of the window: neither.
  for (int i = 0; i < 10; ++i) leader.GetTimingGauge()->Update(g_Game);
  EXPECT_FALSE(IsTimingInWindow(leader));
  EXPECT_FALSE(IsTimingInWindow(mate));

  // The leader leaves the stance and takes a rider: the gauge is its own again.
  leader.SetAction(ACT_IDLE_A);
  // Update is what releases the gauge, so it has to run before the leader can acquire it afresh
  // from position 0.
  leader.GetTimingGauge()->Update(g_Game);
  ASSERT_EQ(leader.GetTimingGauge()->GetOwner(), nullptr);
  leader.SetCarrying(1);
  leader.SetTimingGauge(AcquireTimingGauge(&leader, 15));
  ASSERT_EQ(leader.GetTimingGauge(), mate.GetTimingGauge());
  // The marker is at 150 again, and the mate is still linked, in the stance and holding the
  // pointer. What has changed is that the leader no longer stands in the stance.
  for (int i = 0; i < 10; ++i) leader.GetTimingGauge()->Update(g_Game);
  EXPECT_TRUE(IsTimingInWindow(leader));
  EXPECT_FALSE(IsTimingInWindow(mate)) << "a gauge the leader holds for a carry";
}

}  // namespace
