// The mounts: who can be mounted, the down-time bonus of the first mount,
// the strike from above, damage taken while pinned, and the reversal that
// turns the mount round.
#include <gtest/gtest.h>

#include "fighter/LinkFixture.h"
#include "game/Game.h"

namespace {

using linktest::LinkTest;

// Fighter a stands in slot 0 and b in slot 1, so Put(0, ...) and Put(1, ...) set the action of a
// and b. The cases either call one fighter's methods directly or advance it one frame per
// StepAction, and they read the blows dealt from services.damage.
class Mounts : public LinkTest {};

TEST_F(Mounts, OnlyALyingFighterStillInTheFightCanBeMounted) {
  struct Case {
    const char* what;
    int32_t action;
    uint16_t hp;
    int32_t mounted, riding;
    uint8_t invulnerable;
    bool can;
  };
  // Each refused row departs from the first row in a single field, so a failure names the
  // condition that was missed.
  const Case cases[] = {
      {"face up", 44, 50, 0, 0, 0, true},
      {"face down", 45, 50, 0, 0, 0, true},
      {"flinching on the floor", 46, 50, 0, 0, 0, false},
      {"standing", ACT_STAND, 50, 0, 0, 0, false},
      {"no hit points left", 44, 0, 0, 0, 0, false},
      {"mounted already", 44, 50, 1, 0, 0, false},
      {"lying on a head", 44, 50, 0, 1, 0, false},
      {"invulnerable", 44, 50, 0, 0, 3, false},
  };
  for (const Case& k : cases) {
    // The same b serves every row, so all five fields are written again on each pass and nothing
    // carries over from the row before.
    Put(1, k.action);
    b.SetHp(k.hp);
    b.SetMounted(k.mounted);
    b.SetRiding(k.riding);
    b.SetInvulnerable(k.invulnerable);
    EXPECT_EQ(b.CanBeMounted(), k.can) << k.what;
  }
}

TEST_F(Mounts, TheFirstMountOfADownAddsTheMountersReversalAndSixty) {
  Put(1, 44);
  a.SetStat(STAT_REVERSAL, 40);
  b.SetDownTime(0);
  b.BeMounted(a);
  EXPECT_EQ(b.GetMounted(), 1);
  EXPECT_EQ(b.GetPartner(), &a);
  // The down time was 0: 40 for the mounter's reversal plus 60 gives 100.
  EXPECT_EQ(b.GetDownTime(), 100);
  EXPECT_EQ(b.IsMountBonusGiven(), 1);

  // Mounted again in the same down: no more bonus.
  b.EndMounted();
  EXPECT_EQ(b.GetMounted(), 0);
  EXPECT_EQ(b.GetPartner(), nullptr);
  // The second mounter is another fighter, which shows that the bonus goes with the down and not
  // with the pair. EndMounted cleared the count and the partner, yet the time stays at 100.
  b.BeMounted(c);
  EXPECT_EQ(b.GetDownTime(), 100);
  EXPECT_EQ(b.GetPartner(), &c);
}

TEST_F(Mounts, EndMountedChangesNothingOnAFighterThatIsNotMounted) {
  Put(1, 44);
  // A partner without a mount count: EndMounted must leave early here, or it would cut a link that
  // it did not make.
  b.SetPartner(&a);
  b.EndMounted();
  EXPECT_EQ(b.GetPartner(), &a);

  // The mounter's side differs: from ACT_MOUNT, EndMount does drop the partner and asks for the
  // landing.
  Put(0, ACT_MOUNT);
  a.SetPartner(&b);
  a.EndMount();
  EXPECT_EQ(a.GetPartner(), nullptr);
  EXPECT_EQ(a.GetNextAction(), ACT_LAND);
}

TEST_F(Mounts, HoldDamageCountsAtLeastOneAndKeepsTheFighterDown) {
  struct Case {
    int32_t action;
    uint8_t amount;
    int32_t damage;
    int32_t next;
  };
  // An amount of 0 is raised to 1. The lying actions 44 and 45 flinch into 46 and 47, each keeping
  // its side up, while a reversal under way is not broken off by the damage.
  const Case cases[] = {{44, 0, 1, 46}, {45, 9, 9, 47}, {ACT_REVERSAL, 3, 3, ACT_REVERSAL}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.action);
    // The list outlives a pass, so without this the count of one below would fail from the second
    // row on.
    services.damage.clear();
    Put(1, k.action);
    b.SetHp(50);
    b.SetPartner(&a);
    b.TakeHoldDamage(k.amount);
    ASSERT_EQ(services.damage.size(), 1u);
    EXPECT_EQ(services.damage[0].victim, &b);
    EXPECT_EQ(services.damage[0].amount, k.damage);
    EXPECT_EQ(services.damage[0].attacker, &a) << "credited to the partner";
    EXPECT_EQ(services.damage[0].show, 1);
    EXPECT_EQ(b.GetHp(), 50 - k.damage);
    EXPECT_EQ(b.GetNextAction(), k.next);
  }
}

TEST_F(Mounts, TheStrikeHitsTheFighterUnderneathOnceOnItsEighthFrame) {
  Put(1, 44);
  b.SetHp(90);
  b.SetPartner(&a);
  Put(0, ACT_MOUNT_STRIKE);
  a.SetPartner(&b);
  a.SetStat(STAT_PUNCH, 75);
  const int32_t expected = a.GetPunchPower(1) / 15;
  // The blow has to be above 1, or it could not be told from a damage that was merely raised to
  // the minimum.
  ASSERT_GT(expected, 1);
  for (int frame = 1; frame <= 7; ++frame) a.StepAction(g_Game, 0);
  EXPECT_TRUE(services.damage.empty());
  a.StepAction(g_Game, 0);
  ASSERT_EQ(services.damage.size(), 1u);
  EXPECT_EQ(services.damage[0].victim, &b);
  EXPECT_EQ(services.damage[0].amount, expected);
  // The same amount is also kept on the mounter as pending throw damage, besides being dealt at
  // once.
  EXPECT_EQ(a.GetPendingThrowDamage(), expected);
  EXPECT_EQ(b.GetNextAction(), ACT_HIT_LYING_FACE_UP) << "the blow keeps it on the floor";
  for (int frame = 9; frame <= 19; ++frame) a.StepAction(g_Game, 0);
  EXPECT_EQ(services.damage.size(), 1u);
  a.StepAction(g_Game, 0);
  EXPECT_EQ(a.GetAction(), ACT_MOUNT) << "back on the mount after twenty frames";
}

TEST_F(Mounts, TheReversalPinsTheFormerMounterAndTurnsRound) {
  // The last argument is the facing: a starts at 1 and b at 0, on the same spot.
  Put(0, ACT_REVERSAL, 100, 100, 1);
  Put(1, ACT_THROWN_OFF, 100, 100, 0);
  a.SetPartner(&b);
  b.SetPartner(&a);
  b.SetStat(STAT_REVERSAL, 0);
  a.SetStat(STAT_REVERSAL, 20);
  b.SetDownTime(0);
  // In each pass a is stepped before b, so after 21 passes b is already down when a takes its 22nd
  // step, the one that pins it.
  for (int frame = 1; frame <= 21; ++frame) {
    a.StepAction(g_Game, 0);
    b.StepAction(g_Game, 0);
  }
  ASSERT_EQ(b.GetAction(), ACT_LYING_FACE_DOWN) << "thrown off face down, the two faced each other";
  EXPECT_EQ(a.GetFacing(), 1);
  // One step does it all: a turns from 1 to 0, is back on the mount, and both partner links hold
  // with the roles exchanged.
  a.StepAction(g_Game, 0);
  EXPECT_EQ(a.GetFacing(), 0);
  EXPECT_EQ(a.GetAction(), ACT_MOUNT);
  EXPECT_EQ(b.GetMounted(), 1);
  EXPECT_EQ(b.GetPartner(), &a);
  EXPECT_EQ(a.GetPartner(), &b);
  EXPECT_EQ(b.IsMountBonusGiven(), 1);
}

TEST_F(Mounts, AMountInTheSecondPassFindsTheReversalOfTheFighterUnderIt) {
  // The fighter underneath gets up with the feign skill when its down time
  // runs out: the down's last frame hands over to the get-up, which asks for
  // the reversal, all in its own step; the mount, stepped in the second
  // pass, throws itself off in the same step.
  Put(1, ACT_MOUNT, 100, 100, 0);
  // The roles are swapped here: a lies underneath and b is the mounter.
  Put(0, 44, 100, 100, 1);
  a.SetDownTime(1);
  b.SetPartner(&a);
  a.SetPartner(&b);
  a.SetMounted(1);
  a.SetSkill(0, SKILL_PLAY_DEAD);
  a.StepAction(g_Game, 0);
  ASSERT_EQ(a.GetAction(), ACT_REVERSAL);
  EXPECT_EQ(a.GetMounted(), 0);
  // The bonus flag goes with the down that ended, so the next down can earn the bonus again.
  EXPECT_EQ(a.IsMountBonusGiven(), 0);
  // The second argument is the pass, 1 for the second. Stepping b after a is what lets it see the
  // reversal already begun.
  b.StepAction(g_Game, 1);
  EXPECT_EQ(b.GetAction(), ACT_THROWN_OFF);
  EXPECT_EQ(b.GetFrameCounter(), 1);
  EXPECT_EQ(b.GetDrawOrder(), 127);
  EXPECT_EQ(b.GetActionParam(), 0);
}

}  // namespace
