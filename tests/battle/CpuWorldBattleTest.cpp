// The computer players' view of the battle's weapon pool.
#include <gtest/gtest.h>

#include "battle/Battle.h"
#include "battle/CpuWorldBattle.h"
#include "data/BattleSetup.h"
#include "fighter/CpuWorld.h"

namespace {

class CpuWorldBattleTest : public ::testing::Test {
 protected:
  CpuWorldBattleTest() { InstallCpuWorldBattle(); }
  ~CpuWorldBattleTest() override {
    SetCpuWorld(nullptr);
    g_BattleSetup = BattleSetup{};
  }
};

TEST_F(CpuWorldBattleTest, TheWeaponCountOfTheSetupWithinThePool) {
  CpuWorld& world = GetCpuWorld();
  for (const auto& [setup, seen] : {std::pair{0, 0}, std::pair{3, 3}, std::pair{8, 8}, std::pair{200, 8}}) {
    g_BattleSetup.weaponCount = static_cast<uint8_t>(setup);
    EXPECT_EQ(world.GetWeaponCount(), seen) << setup;
  }
  EXPECT_EQ(world.GetWeapon(0), &g_Battle.weapons[0]);
  EXPECT_EQ(world.GetWeapon(8), nullptr);
  EXPECT_EQ(world.GetWeapon(-1), nullptr);
}

TEST_F(CpuWorldBattleTest, OnlyThePoolsWeaponsAreSeen) {
  CpuWorld& world = GetCpuWorld();
  CpuWeaponView view;
  view.active = true;
  ASSERT_TRUE(world.GetWeaponView(&g_Battle.weapons[7], view));
  EXPECT_EQ(view.active, g_Battle.weapons[7].IsActive());
  EXPECT_EQ(view.x, g_Battle.weapons[7].GetX());
  Weapon stray;
  EXPECT_FALSE(world.GetWeaponView(&stray, view));
  EXPECT_FALSE(world.GetWeaponView(nullptr, view));
}

}  // namespace
