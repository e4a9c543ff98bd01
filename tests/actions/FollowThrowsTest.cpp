// The catch's throw, the special team's vault and the lift and beat, as the
// battle steps them: both sides frame by frame against the rows they are
// written from (poses, where one side is held against the other, the damage
// frames, the landings and the next actions), and the breaks of each pair.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "actions/PairFixture.h"
#include "data/SystemResources.h"

namespace {

using actionstest::ExpandWindows;

class FollowThrows : public actionstest::PairFixture {
 protected:

  // The holder throws the held victim with the special team's throw.
  void Vault(uint8_t kind) {
    thrower.SetKind(kind);
    Hold(false);
    // The special team's throw from the hold; skill 41's from the running
    // jump punch, which asks for it on its contact.
    thrower.SetNextAction(kind == 0 ? ACT_TEAM_THROW : ACT_FRONT_THROW);
    thrower.StartThrow();
    ASSERT_EQ(thrower.GetNextAction(), ACT_TEAM_THROW);
    ASSERT_EQ(victim.GetNextAction(), ACT_TEAM_THROWN_A);
    Begin();
  }
  // The kick on the victim lying on its back in front.
  void Lift() {
    victim.SetAction(ACT_LYING_FACE_UP);
    victim.SetNextAction(ACT_LYING_FACE_UP);
    thrower.SetPartner(&victim);
    thrower.SetNextAction(ACT_MASSAGE);
    thrower.StartThrow();
    ASSERT_EQ(victim.GetNextAction(), ACT_MASSAGED);
    Begin();
  }
};

TEST_F(FollowThrows, TheCatchThrowTurnsAndSendsTheVictimOffBehindItAsAMissile) {
  Caught(16);
  const auto throwerPoses = ExpandWindows("1-3:c129 4-7:c130 8-11:c133 12-:c134", 30);
  // Pushed toward +x, the body goes off toward -x, the way it faces.
  const auto victimPoses = ExpandWindows("1-2:c13 3-5:c28 6-:c49", 30);
  for (int32_t n = 1; n <= 24; ++n) {
    SCOPED_TRACE(n);
    Step();
    ASSERT_EQ(thrower.GetAction(), ACT_RUNNING_CATCH_THROW);
    EXPECT_EQ(Pose(thrower), throwerPoses[static_cast<size_t>(n)]);
    EXPECT_EQ(thrower.GetFacing(), 0) << "turned round on frame 1";
    EXPECT_EQ(thrower.GetPartner() == nullptr, n >= 4);
    if (victim.GetActionParam() == 0) {
      ASSERT_EQ(victim.GetAction(), ACT_RUNNING_CATCH_THROWN);
      EXPECT_EQ(Pose(victim), victimPoses[static_cast<size_t>(n)]);
      EXPECT_EQ(victim.GetVx(), n < 8 ? -400 : -700);
      EXPECT_TRUE(victim.IsInvulnerable());
      EXPECT_EQ(victim.GetPartner() == nullptr, n >= 8);
    }
    // A missile that strikes everyone in its way but its thrower.
    EXPECT_EQ(victim.GetFriendlyFireMode(), 1);
    EXPECT_EQ(victim.GetReactionKind(), 2);
    EXPECT_EQ(victim.GetDepthReach(), 10);
    EXPECT_EQ(victim.GetDamageMode(), 1);
    EXPECT_FALSE(victim.IsGuardable());
    EXPECT_EQ(victim.GetAttackPower(), 16);
    EXPECT_EQ(victim.HasHitFighter(thrower.GetPlayerSlot()), 255);
    EXPECT_EQ(victim.GetThrower(), &thrower);
  }
  Step();
  EXPECT_EQ(thrower.GetAction(), ACT_IDLE_A) << "from frame 25 on the ground";
  // Its first landing hurts and bounces it, the second lays it face down.
  StepWhile(victim, ACT_RUNNING_CATCH_THROWN, 60);
  EXPECT_EQ(victim.GetNextAction(), ACT_LYING_FACE_DOWN);
  const auto taken = Taken();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].second, 16);
  EXPECT_TRUE(Heard(taken[0].first, SND_HIT03));
  EXPECT_TRUE(Heard(taken[0].first, SND_DOWN01));
  EXPECT_FALSE(victim.IsInvulnerable());
}

// The vault by variant: the frames the thrower keeps at an offset from the
// victim (pixels behind it along the thrower's facing, and above), the
// follow frame, the frame the victim is knocked away and the release.
struct VaultCase {
  const char* name;
  uint8_t kind;
  const char* throwerPoses;
  int32_t windows[3][2];  // the last frame of each offset window
  int32_t follow, knocked, release, fallsFrom;
  const char* airPose;
};
const VaultCase VAULTS[] = {
    {"special team", 2, "1-5:74 6-11:75 12-17:76 18-23:77 24-28:79 29-33:31 34-34:28", {{1, 5}, {6, 11}, {12, 17}}, 18, 24, 28, 35, "s4"},
    {"skill 41", 0, "1-8:c181 9-16:c182 17-24:c183 25-32:c184 33-36:c122 37-40:c23 41-41:c20", {{1, 8}, {9, 16}, {17, 24}}, 25, 33, 36, 42, "c25"},
};
const int32_t VAULT_OFFSETS[3][2] = {{-12, -24}, {0, -30}, {12, -24}};

TEST_F(FollowThrows, TheVaultGoesOverTheVictimAndKnocksItAwayAsAMissile) {
  for (const VaultCase& c : VAULTS) {
    SCOPED_TRACE(c.name);
    Afresh();
    Vault(c.kind);
    const auto poses = ExpandWindows(c.throwerPoses, c.fallsFrom - 1);
    for (int32_t n = 1; n < c.knocked; ++n) {
      SCOPED_TRACE(n);
      Step();
      ASSERT_EQ(thrower.GetAction(), ACT_TEAM_THROW);
      ASSERT_EQ(victim.GetAction(), ACT_TEAM_THROWN_A);
      EXPECT_EQ(Pose(thrower), poses[static_cast<size_t>(n)]);
      EXPECT_TRUE(victim.IsAirborne());
      for (int w = 0; w < 3; ++w)
        if (n >= c.windows[w][0] && n <= c.windows[w][1]) {
          EXPECT_EQ((thrower.GetX() - victim.GetX()) / 100, VAULT_OFFSETS[w][0]);
          EXPECT_EQ((thrower.GetZ() - victim.GetZ()) / 100, VAULT_OFFSETS[w][1]);
          EXPECT_EQ(victim.GetZ(), 0) << "held still in the air";
        }
      if (n == c.follow) {
        EXPECT_EQ(thrower.GetZ(), -2400 + 1600) << "down at the victim";
        EXPECT_EQ(victim.GetZ(), -3200) << "sent up";
        EXPECT_EQ(victim.GetFacing(), 1) << "turned round";
      }
      if (n >= 2) {
        EXPECT_EQ(victim.GetPendingThrowDamage(), 24) << "throw 40 x 60 / 100";
        EXPECT_EQ(victim.GetAttackPower(), 24);
        EXPECT_EQ(victim.HasHitFighter(thrower.GetPlayerSlot()), 255);
      }
    }
    // The victim is knocked away on its frame, a missile along the thrower's facing.
    Step();
    ASSERT_EQ(victim.GetAction(), ACT_TEAM_THROWN_B);
    EXPECT_EQ(Pose(victim), "c49");
    EXPECT_EQ(victim.GetVx(), 450);
    EXPECT_EQ(victim.GetThrower(), &thrower);
    EXPECT_EQ(victim.GetPartner(), nullptr);
    EXPECT_EQ(victim.GetFriendlyFireMode(), 1);
    EXPECT_EQ(victim.GetReactionKind(), 2);
    EXPECT_EQ(victim.GetDepthReach(), 10);
    for (int32_t n = c.knocked + 1; n <= c.release; ++n) Step();
    EXPECT_TRUE(Heard(c.release, SND_TSUKITOBASI));
    EXPECT_EQ(thrower.GetPartner(), nullptr);
    // Afterwards the thrower falls with the row's air pose and lands.
    for (int32_t n = c.release + 1; n <= c.fallsFrom; ++n) Step();
    EXPECT_EQ(Pose(thrower), c.airPose);
    StepWhile(thrower, ACT_TEAM_THROW, 80);
    EXPECT_EQ(thrower.GetNextAction(), ACT_LAND_B);
    StepWhile(victim, ACT_TEAM_THROWN_B, 80);
    EXPECT_EQ(victim.GetNextAction(), ACT_LYING_FACE_DOWN) << "moving the way it faces";
    const auto taken = Taken();
    ASSERT_EQ(taken.size(), 1u) << "hurt on its first landing";
    EXPECT_EQ(taken[0].second, 24);
    EXPECT_TRUE(Heard(1, SND_TSUKAMI));
  }
}

TEST_F(FollowThrows, TheLiftHoldsTheDownedVictimUpAndBeatsItFourTimes) {
  thrower.SetStat(STAT_KICK, 75);
  victim.SetDownTime(40);
  Lift();
  const auto throwerPoses = ExpandWindows("1-4:c6 5-7:c212 8-10:c213 11-13:c212 14-16:c213 17-19:c212 20-22:c213 23-25:c212 26-27:c213", 27);
  // On its back (not lifted from a face-down lie): 18 - c.
  const auto victimPoses = ExpandWindows("5-7:c18 8-10:c17 11-13:c18 14-16:c17 17-19:c18 20-22:c17 23-25:c18 26-27:c17", 27);
  int32_t downTime = 0;
  for (int32_t n = 1; n <= 27; ++n) {
    SCOPED_TRACE(n);
    Step();
    ASSERT_EQ(thrower.GetAction(), ACT_MASSAGE);
    ASSERT_EQ(victim.GetAction(), ACT_MASSAGED);
    EXPECT_EQ(Pose(thrower), throwerPoses[static_cast<size_t>(n)]);
    if (n >= 5) {
      EXPECT_EQ(Pose(victim), victimPoses[static_cast<size_t>(n)]);
      EXPECT_EQ(thrower.GetZ() - victim.GetZ(), 400) << "4 pixels above";
    }
    EXPECT_EQ(victim.GetX() - thrower.GetX(), 1600);
    EXPECT_EQ(victim.GetDrawOrder() - thrower.GetDrawOrder(), n % 2 == 0 ? 1 : -1);
    downTime = victim.GetDownTime();
  }
  // Kick 75 / 25, kept by the thrower.
  EXPECT_EQ(thrower.GetPendingThrowDamage(), 3);
  EXPECT_EQ(Taken(), (std::vector<std::pair<int32_t, int32_t>>{{8, 3}, {14, 3}, {20, 3}, {26, 3}}));
  for (int32_t blow : {8, 14, 20, 26}) EXPECT_TRUE(Heard(blow, SND_HIT02));
  Step();
  EXPECT_EQ(thrower.GetAction(), ACT_STAND) << "frame 28";
  EXPECT_EQ(victim.GetNextAction(), ACT_LYING_FACE_UP);
  EXPECT_EQ(victim.GetPartner(), nullptr);
  EXPECT_EQ(victim.GetDownTime(), downTime / 2 - 1) << "halved, then its first frame lying counts one off";
}

struct FollowBreak {
  const char* name;
  int which;  // 0 catch, 1 vault, 2 lift
  int32_t frames;
  bool victimLeaves;
  int32_t other;
};
const FollowBreak BREAKS[] = {
    {"catch, thrower leaves", 0, 3, false, ACT_BOUNCE}, {"vault, victim leaves", 1, 5, true, ACT_FALL},
    {"vault, thrower leaves", 1, 5, false, ACT_BOUNCE}, {"lift, victim leaves", 2, 10, true, ACT_STAND},
    {"lift, thrower leaves", 2, 10, false, ACT_LYING_FACE_UP},
};

TEST_F(FollowThrows, APairBreaksByItsRowWhenEitherSideLeaves) {
  for (const FollowBreak& c : BREAKS) {
    SCOPED_TRACE(c.name);
    Afresh();
    if (c.which == 0) Caught(10);
    if (c.which == 1) Vault(0);
    if (c.which == 2) Lift();
    for (int32_t i = 0; i < c.frames; ++i) Step();
    const Fighter& other = Leave(c.victimLeaves);
    EXPECT_EQ(other.GetAction(), c.other);
    EXPECT_EQ(other.GetPartner(), nullptr);
  }
}

}  // namespace
