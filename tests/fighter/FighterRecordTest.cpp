// The fighter record: construction, reset, placing, respawning, the victory
// pose and the defeat test.
#include <gtest/gtest.h>

#include <cstring>

#include "fighter/Fighter.h"
#include "fighter/FakeGround.h"
#include "platform/Random.h"

using fightertest::FakeGround;

// A constructed fighter is already in ACT_STAND facing 1, and the flags follow from that action:
// free and able to attack, but not to jump. ResetState leaves different values, so the two are not
// interchangeable.
TEST(FighterRecord, AConstructedFighterStandsFacingRightInStyleThree) {
  Fighter f;
  EXPECT_EQ(f.GetAction(), ACT_STAND);
  EXPECT_EQ(f.GetFrameCounter(), 0);
  EXPECT_EQ(f.GetFacing(), 1);
  EXPECT_EQ(f.GetStyle(), 3);
  EXPECT_EQ(f.GetDrawOrder(), 128);
  EXPECT_EQ(f.IsFree(), 1);
  EXPECT_EQ(f.CanAttack(), 1);
  EXPECT_EQ(f.CanJump(), 0);
  EXPECT_EQ(f.IsActive(), 0);
  EXPECT_EQ(f.IsCpu(), 0);
  EXPECT_EQ(f.IsAirborne(), 0);
  EXPECT_EQ(f.GetPose(), 0);
}

TEST(FighterRecord, ResetClearsTheBattleStateAndKeepsThePosition) {
  Fighter f, other;
  // The setters move the fields away from their reset values first, so a field that ResetState
  // forgot would fail below.
  f.SetX(1234), f.SetY(567), f.SetZ(-89);
  f.SetVx(5), f.SetVy(6), f.SetVz(7);
  f.SetNextAction(ACT_FRONT_THROW), f.SetAction(ACT_FRONT_THROW), f.SetFrameCounter(9);
  f.SetPartner(&other), f.SetLinkedTeammate(&other), f.SetDelegate(&other);
  f.SetDownTime(40), f.SetDownArmed(0), f.SetCounterCredit(0), f.SetStunTaken(12);
  f.SetFrozenFrames(4), f.SetFeignPose(3), f.SetInvulnerable(1), f.SetControlOn(1);
  f.SetHoldState(2), f.SetAirborne(1), f.AddTossCount();
  f.ResetState();

  // Action 0 is not ACT_STAND, and facing 0 is not the constructor's 1. After a reset, both have
  // to be set before the fighter can act.
  EXPECT_EQ(f.GetAction(), 0);
  EXPECT_EQ(f.GetNextAction(), 0);
  EXPECT_EQ(f.GetFrameCounter(), 0);
  EXPECT_EQ(f.GetFacing(), 0);
  // These fields do not reset to zero, so clearing the whole record with zeros would not be a
  // correct reset.
  EXPECT_EQ(f.GetComboTimer(), 1);
  EXPECT_EQ(f.IsDownArmed(), 1);
  EXPECT_EQ(f.GetCounterCredit(), 1);
  EXPECT_EQ(f.GetReactionAction(), ACT_BY_RULES);
  EXPECT_EQ(f.GetDrawOrder(), 128);
  EXPECT_EQ(f.GetDownTime(), 0);
  EXPECT_EQ(f.GetStunTaken(), 0);
  EXPECT_EQ(f.GetFrozenFrames(), 0);
  EXPECT_EQ(f.GetFeignPose(), 0);
  EXPECT_EQ(f.GetHoldState(), 0);
  EXPECT_EQ(f.GetTossCount(), 0);
  EXPECT_FALSE(f.IsInvulnerable());
  EXPECT_EQ(f.IsControlOn(), 0);
  EXPECT_EQ(f.GetPartner(), nullptr);
  EXPECT_EQ(f.GetLinkedTeammate(), nullptr);
  EXPECT_EQ(f.GetDelegate(), nullptr);
  EXPECT_EQ(f.GetVx(), 0);
  EXPECT_EQ(f.GetVy(), 0);
  EXPECT_EQ(f.GetVz(), 0);
  // Action 0 grants nothing and stands on the ground.
  EXPECT_EQ(f.IsFree() + f.CanJump() + f.CanAttack() + f.CanGrab() + f.CanTurn() + f.IsAirborne(), 0);
  EXPECT_EQ(f.GetX(), 1234);
  EXPECT_EQ(f.GetY(), 567);
  EXPECT_EQ(f.GetZ(), -89);
}

TEST(FighterRecord, SetPositionStandsOnTheGroundOfItsCell) {
  FakeGround ground(10, 4);
  ground.SetHeight(3, 2, 40);  // a cell of height 10 in 4-pixel steps
  Fighter f;
  // Positions are in hundredths of a pixel and a cell is 8 pixels, or 800 units, wide. 2750 / 800
  // = 3 and 1700 / 800 = 2 pick the raised cell. Its height of 40 pixels gives Z = -4000, as up is
  // negative.
  f.SetPosition(3 * 800 + 350, 2 * 800 + 100);
  EXPECT_EQ(f.GetX(), 2750);
  EXPECT_EQ(f.GetY(), 1700);
  EXPECT_EQ(f.GetZ(), -4000);
  f.SetPosition(800, 800);  // flat ground beside it
  EXPECT_EQ(f.GetZ(), 0);
}

TEST(FighterRecord, VictoryPoseWaitsUntilTheFighterStandsOnTheGround) {
  Fighter f;
  f.ResetState();
  f.SetControlOn(1);
  f.SetAction(ACT_JUMP);  // in the air
  // A false result still has an effect: control goes off on the first call, while the next action
  // stays as it was. The caller asks again until the fighter has landed.
  EXPECT_FALSE(f.EnterVictoryPose());
  EXPECT_EQ(f.IsControlOn(), 0) << "the control is switched off at once";
  EXPECT_NE(f.GetNextAction(), ACT_VICTORY);

  f.SetAction(ACT_STAND);  // landed: on the ground and free to move
  // A non-zero counter shows that success restarts the frame count for the pose.
  f.SetFrameCounter(7);
  EXPECT_TRUE(f.EnterVictoryPose());
  EXPECT_EQ(f.GetNextAction(), ACT_VICTORY);
  EXPECT_EQ(f.GetFrameCounter(), 0);

  // Once the pose is running the answer stays true, so repeated calls do no harm.
  f.SetAction(ACT_VICTORY);
  EXPECT_TRUE(f.EnterVictoryPose());
}

TEST(FighterRecord, VictoryPoseWaitsWhileTheFighterCannotMove) {
  Fighter f;
  f.ResetState();
  f.SetAction(ACT_LAND);  // on the ground, but not free
  EXPECT_FALSE(f.EnterVictoryPose());
}

TEST(FighterRecord, DefeatedMeansInPlayAndKnockedOutOrOut) {
  struct Case {
    int32_t action;
    int32_t active;
    bool defeated;
  };
  // Actions 78 to 80 count as defeated. 77 and 81 test both edges of that range, and the inactive
  // rows show that the action alone is not enough.
  const Case cases[] = {{77, 1, false}, {78, 1, true}, {79, 1, true}, {80, 1, true},
                        {81, 1, false}, {78, 0, false}, {80, 0, false}, {44, 1, false}};
  for (const Case& c : cases) {
    Fighter f;
    f.SetActive(c.active);
    f.SetAction(c.action);
    EXPECT_EQ(f.IsDefeated(), c.defeated) << "action " << c.action << " active " << c.active;
  }
}

TEST(FighterRecord, NameKeepsElevenBytesAndIsAlwaysTerminated) {
  Fighter f;
  f.SetName("ABCDEFGHIJKLMNOP");
  char out[FIGHTER_NAME_BYTES];
  // Filling the buffer with 'x' makes a missing terminator visible, because the string would then
  // run on past the eleventh letter.
  std::memset(out, 'x', sizeof out);
  f.GetName(out);
  EXPECT_STREQ(out, "ABCDEFGHIJK");
}

class Respawn : public ::testing::Test {
 protected:
  // The map is 80 cells or 640 pixels wide, twice the 320-pixel view, so tests can scroll and can
  // place cells out of view. Six rows give 48 pixels of depth.
  Respawn() : ground(80, 6) {
    f.SetActive(1);
    f.SetStat(STAT_MAX_HP, 120);
    f.SetAction(ACT_OUT);
    f.SetNextAction(ACT_OUT);
    f.SetX(111);
  }
  FakeGround ground;
  Fighter f;
};

TEST_F(Respawn, DrawsXThenYFromTheViewAndComesBackBlinking) {
  ground.SetScrollX(100);
  SeedRandom(4321);
  // The test draws the numbers itself, then seeds again so that RespawnRandom gets the same pair.
  // The order matters: X takes the first draw, Y the second.
  const int32_t rx = Random(), ry = Random();
  // The draw keeps X from 8 to 310 pixels right of the scroll, here 108 to 410, and Y from 0 to
  // 47.
  const int32_t x = 100 + 8 + rx % 303, y = ry % (6 * 8);
  ground.SetHeight(x / 8, y / 8, 12);
  SeedRandom(4321);
  ASSERT_EQ(f.RespawnRandom(), 1);
  EXPECT_EQ(f.GetX(), x * 100);
  EXPECT_EQ(f.GetY(), y * 100);
  EXPECT_EQ(f.GetZ(), -1200);
  EXPECT_EQ(f.GetAction(), ACT_ENTRY_BLINK);
  EXPECT_EQ(f.GetNextAction(), ACT_ENTRY_BLINK);
  EXPECT_EQ(f.GetFrameCounter(), 0);
  EXPECT_TRUE(f.IsInvulnerable());
  EXPECT_EQ(f.IsControlOn(), 0);
  EXPECT_EQ(f.GetHp(), 120);
  const uint32_t after = GetRandomState();
  SeedRandom(4321);
  Random(), Random();
  EXPECT_EQ(after, GetRandomState()) << "one pair of draws when the first spot is free";
}

TEST_F(Respawn, DrawsBothAgainUntilTheCellIsFree) {
  SeedRandom(99);
  const int32_t x1 = 8 + Random() % 303, y1 = Random() % 48;
  const int32_t x2 = 8 + Random() % 303, y2 = Random() % 48;
  // Rows are below 100, so column * 100 + row is unique for each cell. If both pairs fell in one
  // cell, blocking it would reject the second too.
  ASSERT_NE(x1 / 8 * 100 + y1 / 8, x2 / 8 * 100 + y2 / 8) << "the seed must give two cells";
  ground.Block(x1 / 8, y1 / 8);
  SeedRandom(99);
  ASSERT_EQ(f.RespawnRandom(), 1);
  EXPECT_EQ(f.GetX(), x2 * 100);
  EXPECT_EQ(f.GetY(), y2 * 100);
}

TEST_F(Respawn, AViewWithoutFreeGroundGivesUpAfterItsDrawsAndLeavesTheFighterOut) {
  ground.BlockAll();
  SeedRandom(7);
  EXPECT_EQ(f.RespawnRandom(), 0);
  EXPECT_EQ(f.GetAction(), ACT_OUT);
  EXPECT_EQ(f.GetNextAction(), ACT_OUT);
  EXPECT_EQ(f.GetX(), 111);
  // Two numbers per try, RESPAWN_DRAW_LIMIT tries: the replay must end in the same random state as
  // the failed call.
  SeedRandom(7);
  for (int i = 0; i < 2 * RESPAWN_DRAW_LIMIT; ++i) Random();
  const uint32_t expected = GetRandomState();
  SeedRandom(7);
  f.RespawnRandom();
  EXPECT_EQ(GetRandomState(), expected) << "a bounded number of pairs";
}

// One cell covers 64 of the 303 * 48 drawable positions, about 1 in 227, so draws alone cannot
// guarantee finding it.
TEST_F(Respawn, TheOneFreeCellOfTheViewIsFoundWhateverTheDraws) {
  ground.BlockAll();
  ground.Unblock(20, 5);
  for (uint32_t seed : {1u, 2u, 3u}) {
    SeedRandom(seed);
    ASSERT_EQ(f.RespawnRandom(), 1) << seed;
    EXPECT_EQ(f.GetX() / 800, 20);
    EXPECT_EQ(f.GetY() / 800, 5);
  }
}

TEST_F(Respawn, AMapWithoutRowsDrawsNothing) {
  // This later ground replaces the fixture's. With no rows the Y draw would be a remainder by
  // zero, so the call must return before drawing, which leaves the state at the seed.
  FakeGround empty(0, 0);
  SeedRandom(5);
  EXPECT_EQ(f.RespawnRandom(), 0);
  EXPECT_EQ(GetRandomState(), 5u);
}

TEST_F(Respawn, FreeGroundOutsideTheViewIsNotTaken) {
  ground.BlockAll();
  // Column 70 starts at pixel 560, so the search must stop at the edge of the view and not scan
  // the whole map.
  ground.Unblock(70, 2);  // beyond the 320-pixel view at scroll 0
  SeedRandom(11);
  EXPECT_EQ(f.RespawnRandom(), 0);
}
