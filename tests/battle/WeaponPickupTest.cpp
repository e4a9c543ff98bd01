// Which weapon a fighter's pick-up input takes.
#include "battle/WeaponPickup.h"

#include <gtest/gtest.h>

#include <vector>

#include "fighter/Fighter.h"

namespace {

// Places hand-filled weapon views around a grounded or airborne fighter and checks the index that
// FindPickupWeaponIndex returns, where 0 is the first weapon and -1 means none is taken. SetUp
// puts the fighter at (10000, 10000, 0), and At scales its offsets by 100 from the same point, so
// the two must change together.
class WeaponPickup : public ::testing::Test {
 protected:
  Fighter f;
  void SetUp() override {
    f.ResetState();
    f.SetX(10000), f.SetY(10000), f.SetZ(0);
    f.SetAirborne(0);
  }
  // A weapon at (dx, dy, dz) pixels from the fighter.
  static WeaponPickupView At(int32_t dx, int32_t dy, int32_t dz, uint8_t state = 0, uint8_t loose = 0) {
    WeaponPickupView w;
    w.active = 1;
    w.state = state;
    w.loose = loose;
    w.x = 10000 + dx * 100, w.y = 10000 + dy * 100, w.z = dz * 100;
    return w;
  }
  int32_t Pick(const std::vector<WeaponPickupView>& ws) {
    return FindPickupWeaponIndex(f, ws.data(), static_cast<int32_t>(ws.size()));
  }
};

// The rows sit on either side of each limit. A lying weapon is taken within 8 pixels in x, 5 in y
// and 6 up or down; a loose one in state 2 is taken out to 16 in x and 24 above, but not 1 below.
TEST_F(WeaponPickup, ReachOfLyingAndMovingWeapons) {
  const struct {
    int32_t dx, dy, dz;
    uint8_t state, loose;
    bool taken;
  } cases[] = {
      {8, 5, -6, 0, 0, true},    {9, 0, 0, 0, 0, false},    {0, 6, 0, 0, 0, false},  {0, 0, -7, 0, 0, false},
      {-8, -5, 6, 0, 0, true},   {16, 5, -24, 2, 1, true},  {17, 0, 0, 2, 1, false}, {0, 0, -25, 5, 1, false},
      {0, 0, -10, 2, 0, false},  {0, 0, 1, 2, 1, false},    {0, 0, 0, 5, 1, true},   {0, 0, 0, 1, 1, false},
      {0, 0, 0, 4, 1, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Pick({At(c.dx, c.dy, c.dz, c.state, c.loose)}) == 0, c.taken)
        << c.dx << " " << c.dy << " " << c.dz << " state " << int(c.state) << " loose " << int(c.loose);
}

TEST_F(WeaponPickup, InTheAirOnlyAMovingWeaponIsCaught) {
  f.SetAirborne(1);
  EXPECT_EQ(Pick({At(0, 0, 0)}), -1);
  EXPECT_EQ(Pick({At(0, 0, 0), At(10, 0, -10, 2, 1)}), 1);
}

TEST_F(WeaponPickup, AKindTwelveOnItsSubStateOneLiesAndFallingCountsAsFlying) {
  WeaponPickupView lying = At(0, 0, 0, 3, 0);
  lying.kind = 12;
  lying.subState = 1;
  EXPECT_EQ(Pick({lying}), 0);
  // At 10 pixels in x and 10 up this is beyond the reach of a lying weapon, so only the flying
  // rule can take it.
  WeaponPickupView falling = At(10, 0, -10, 3, 1);
  falling.kind = 12;
  EXPECT_EQ(Pick({falling}), 0);
  falling.kind = 4;
  EXPECT_EQ(Pick({falling}), -1) << "state 3 of other kinds is not taken";
}

TEST_F(WeaponPickup, ALaterWeaponMustBeNearerOnEveryAxis) {
  EXPECT_EQ(Pick({At(6, 4, 0), At(2, 4, 0)}), 0) << "nearer in x only";
  EXPECT_EQ(Pick({At(6, 4, -4), At(2, 1, -1), At(1, 0, 0)}), 2);
  // The second weapon is nearer in x alone, so it wins only if the inactive first one sets no
  // distance to beat.
  std::vector<WeaponPickupView> ws = {At(1, 0, 0), At(0, 0, 0)};
  ws[0].active = 0;
  EXPECT_EQ(Pick(ws), 1);
  EXPECT_EQ(FindPickupWeaponIndex(f, ws.data(), 1), -1) << "only the weapons in use";
  EXPECT_EQ(FindPickupWeaponIndex(f, nullptr, 8), -1);
}

}  // namespace
