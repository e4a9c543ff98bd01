// The words the bodies sent flying and the moves counted by their parameter
// are written in, stepped through the special-action step: a hop count the
// move starts afresh whatever the action before left, a hit list that
// forgets the fighters but not the weapons, a spared carrier that becomes a
// target again, the sent-away body's stagger by its facing, and a held body
// that drops when its link no longer holds.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "actions/SpecialMoves.h"
#include "actions/TraceHarness.h"
#include "fighter/ControlFixture.h"
#include "fighter/FighterWorld.h"
#include "game/Game.h"

namespace {

using actionstest::PoseName;
using actionstest::RecordingServices;
using actionstest::TraceMove;

class MoveFormatPartner : public ::testing::Test {
 protected:
  MoveFormatPartner() {
    InstallSpecialActions();
    f.ResetState();
    other.ResetState();
    other.SetPlayerSlot(3);
  }
  ~MoveFormatPartner() override { SetSpecialActionStep(nullptr); }

  RecordingServices services;
  Fighter f;
  Fighter other;
};

// The hop kick counts its hops in the parameter from 0: a parameter left at
// 2 by the move before still starts the first hop (72, then 13 and 350 on
// frame 2), and a count raised by a landing gives each later hop its own.
TEST_F(MoveFormatPartner, TheHopKickCountsItsHopsFromTheFirst) {
  f.SetFacing(1);
  f.SetActionParam(2);
  const std::vector<actionstest::TraceRow> rows = TraceMove(f, services, ACT_TRIPLE_HOP_KICK, 2);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].pose, "s72");
  EXPECT_EQ(f.GetActionParam(), 0);
  EXPECT_EQ(f.GetReactionKind(), 13);
  EXPECT_EQ(f.GetAx(), 350);
  EXPECT_EQ(f.GetVz(), -350);

  // The landing sets the counter back and raises the count; the step runs
  // frame 2 of the next hop. The kick of frame 4 tells the hops apart.
  for (const auto& [hop, reaction, ax, kick] : {std::tuple{1, 13, 350, "s91"}, std::tuple{2, 3, 700, "s90"}}) {
    SCOPED_TRACE(hop);
    f.SetActionParam(hop);
    f.SetFrameCounter(2);
    f.TickAction(g_Game);
    EXPECT_EQ(PoseName(f), "s92");
    EXPECT_EQ(f.GetReactionKind(), reaction);
    EXPECT_EQ(f.GetAx(), ax);
    f.SetFrameCounter(4);
    f.TickAction(g_Game);
    EXPECT_EQ(PoseName(f), kick);
  }
}

// The slammed body forgets every fighter it struck before but its slammer,
// which it never strikes; the weapons it struck stay struck.
TEST_F(MoveFormatPartner, TheSlammedRiderForgetsTheFightersButNotTheWeapons) {
  f.SetPartner(&other);
  f.SetHitSlot(1, 255);
  f.SetHitSlot(3, 0);
  ControlTestAccess::SetWeaponHit(f, 2, 7);
  TraceMove(f, services, ACT_RIDER_SLAMMED_FACE_UP, 1);
  EXPECT_EQ(f.HasHitFighter(1), 0);
  EXPECT_EQ(f.HasHitFighter(3), 255) << "its slammer";
  EXPECT_EQ(f.HasHitWeapon(2), 7);
  EXPECT_EQ(f.GetPartner(), nullptr);
  EXPECT_EQ(f.GetFriendlyFireMode(), 1);
}

// The tossed body spares its carrier on frames 1 to 7 and may strike it from
// frame 8; with no carrier noted there is nobody to spare.
TEST_F(MoveFormatPartner, TheTossedRiderSparesItsCarrierUntilFrameEight) {
  f.SetPartner(&other);
  f.SetThrower(&other);
  ControlTestAccess::SetWeaponHit(f, 2, 7);
  const std::vector<actionstest::TraceRow> rows = TraceMove(f, services, ACT_RIDER_TOSSED, 7);
  ASSERT_EQ(rows.size(), 7u);
  EXPECT_EQ(f.HasHitFighter(3), 255);
  EXPECT_EQ(f.HasHitWeapon(2), 0) << "both hit lists start empty";
  EXPECT_EQ(f.GetReactionKind(), 2);
  f.SetFrameCounter(8);
  f.TickAction(g_Game);
  EXPECT_EQ(f.HasHitFighter(3), 0);

  Fighter alone;
  alone.ResetState();
  TraceMove(alone, services, ACT_RIDER_TOSSED, 8);
  for (int slot = 0; slot < 8; ++slot) EXPECT_EQ(alone.HasHitFighter(slot), 0) << slot;
}

// The body sent away staggers on after its time with its facing as the
// direction: 1 facing +x, 0 facing -x.
TEST_F(MoveFormatPartner, TheSentAwayBodyStaggersOnByItsFacing) {
  for (int facing : {0, 1}) {
    SCOPED_TRACE(facing);
    f.ResetState();
    f.SetFacing(static_cast<uint8_t>(facing));
    f.SetActionParam(5);
    const std::vector<actionstest::TraceRow> rows = TraceMove(f, services, ACT_SENT_STAGGERING, 130);
    ASSERT_EQ(rows.size(), 121u);
    EXPECT_EQ(rows.back().nextAction, ACT_STAGGER);
    EXPECT_EQ(rows[rows.size() - 2].nextAction, ACT_SENT_STAGGERING);
    EXPECT_EQ(f.GetActionParam(), facing);
    EXPECT_EQ(f.GetVx(), facing == 1 ? 180 : -180);
  }
}

// The held enemy of the special character's throw stays held, in the air,
// while its thrower is in the throw; from frame 2 a thrower gone or in
// another action lets it drop (50), still, with no partner.
TEST_F(MoveFormatPartner, TheHeldEnemyDropsOnceItsThrowerLeavesTheThrow) {
  other.SetAction(ACT_KIND1_THROW);
  f.SetPartner(&other);
  f.SetVx(300);
  std::vector<actionstest::TraceRow> rows = TraceMove(f, services, ACT_KIND1_HELD, 6);
  EXPECT_EQ(rows.size(), 6u);
  EXPECT_TRUE(f.IsAirborne());
  EXPECT_EQ(f.GetPartner(), &other);
  EXPECT_EQ(f.GetVx(), 300);

  other.SetAction(ACT_STAND);
  f.SetVz(-250);
  f.SetFrameCounter(7);
  f.TickAction(g_Game);
  EXPECT_EQ(f.GetNextAction(), ACT_FALL);
  EXPECT_EQ(f.GetPartner(), nullptr);
  EXPECT_EQ(f.GetVx(), 0);
  EXPECT_EQ(f.GetVz(), 0);

  // On frame 1 the thrower may not have entered the throw yet.
  f.ResetState();
  f.SetPartner(&other);
  rows = TraceMove(f, services, ACT_KIND1_HELD, 1);
  EXPECT_EQ(rows.back().nextAction, ACT_KIND1_HELD);
  EXPECT_EQ(f.GetPartner(), &other);
  rows = TraceMove(f, services, ACT_KIND1_HELD, 2);
  EXPECT_EQ(rows.back().nextAction, ACT_FALL);
}

}  // namespace
