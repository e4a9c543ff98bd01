// The computer players' view of the battle's weapon pool.
#include <gtest/gtest.h>

#include "battle/Battle.h"
#include "battle/CpuWorldBattle.h"
#include "battle/Weapon.h"
#include "data/BattleSetup.h"
#include "fighter/CpuBrain.h"
#include "fighter/CpuWorld.h"
#include "fighter/Fighter.h"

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

// A computer player guards against a weapon of the battle's pool only where
// it can still hurt it: flying at its height, near in depth by the weapon's
// own thickness, thrown by someone else and not spent. A slow weapon that
// had spent its blow, hanging overhead, once kept two of them guarding side
// by side for over a thousand steps.
TEST_F(CpuWorldBattleTest, AThrownWeaponIsADangerOnlyWhereItCanStillHurt) {
  struct Case {
    const char* name;
    int32_t height;  // pixels above the fighter
    int32_t depth;   // pixels off in depth
    uint8_t state;
    bool spent;
    bool own;
    bool danger;
  };
  const Case cases[] = {
      {"flying at its height", 0, 0, WEAPON_FLYING, false, false, true},
      {"flying 30 pixels up", 30, 0, WEAPON_FLYING, false, false, true},
      {"flying 40 pixels overhead", 40, 0, WEAPON_FLYING, false, false, false},
      {"spent", 0, 0, WEAPON_FLYING, true, false, false},
      {"its own", 0, 0, WEAPON_FLYING, false, true, false},
      {"5 pixels off in depth", 0, 5, WEAPON_FLYING, false, false, true},
      {"6 pixels off in depth", 0, 6, WEAPON_FLYING, false, false, false},
      {"lying", 0, 0, WEAPON_LYING, false, false, false},
  };
  Fighter& me = g_Fighters[0];
  Fighter& thrower = g_Fighters[1];
  for (Fighter* f : {&me, &thrower}) {
    f->ResetState();
    f->SetActive(1);
    f->SetAction(ACT_STAND);
  }
  me.SetTeam(0);
  thrower.SetTeam(1);
  me.SetPosition(10000, 5000);
  me.SetZ(0);
  thrower.SetPosition(30000, 5000);
  CpuBrain& brain = g_CpuBrains.At(0);
  brain.owner_ = &me;
  g_BattleSetup.weaponCount = 1;
  for (const Case& c : cases) {
    Weapon& w = g_Battle.weapons[0];
    w.Reset();
    w.active_ = 1;
    w.kind_ = 0;
    w.state_ = w.nextState_ = c.state;
    w.dangerous_ = c.spent ? 0 : 1;
    w.owner_ = c.own ? &me : &thrower;
    w.depthReach_ = 5;
    w.x_ = me.GetX() + 1000;
    w.y_ = me.GetY() + c.depth * 100;
    w.z_ = me.GetZ() - c.height * 100;
    EXPECT_EQ(brain.IsInDanger(), c.danger) << c.name;
  }
  ResetWeapons();
  brain.owner_ = nullptr;
  me.SetActive(0);
  thrower.SetActive(0);
}

}  // namespace
