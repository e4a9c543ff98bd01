// A weapon on a small stage map made cell by cell, with the pool, the setup's
// weapon count and the random generator set up and put back afterwards.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../data/MapFixtures.h"
#include "battle/Battle.h"
#include "battle/Weapon.h"
#include "data/BattleSetup.h"
#include "data/ByteStream.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/Random.h"

namespace weapontest {

using qvtest::RawCell;

// The cells of a flat map of height 0, changed where `cell` says.
inline void LoadMap(int width, int height, const std::function<RawCell(int, int)>& cell) {
  const std::vector<uint8_t> bytes = qvtest::MapFile(2, width, height, [&](int c, int r) { return cell(c, r); });
  ByteReader in(bytes);
  g_Game.stage.GetMap().FreeCells();
  ASSERT_EQ(g_Game.stage.GetMap().Load(in), 1);
}

inline RawCell Flat(uint8_t height = 0, uint8_t slope = 0) {
  RawCell c;
  c.height = height;
  c.slope = slope;
  return c;
}

class WeaponFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    g_BattleSetup.weaponCount = 8;
    SetWeaponQueries(WeaponQueries{});
    SeedRandom(12345);
    ResetWeapons();
    LoadMap(40, 10, [](int, int) { return Flat(); });
    w.Reset();
  }
  // A loose weapon of `kind` in free flight at pixel (px, py), pz pixels up.
  void Flying(uint8_t kind, int32_t px, int32_t py, int32_t pz, int32_t vx, int32_t vy = 0, int32_t vz = 0) {
    w.Reset();
    w.active_ = 1;
    w.kind_ = kind;
    w.state_ = w.nextState_ = WEAPON_FLYING;
    w.loose_ = 1;
    w.dangerous_ = 1;
    w.fuse_ = -1;
    w.x_ = px * 100, w.y_ = py * 100, w.z_ = -pz * 100;
    w.vx_ = vx, w.vy_ = vy, w.vz_ = vz;
  }

  // The weapon, of `kind` and base power `power`, in g's hand, handed over
  // as the battle's services do on a take; and knocked out of it again.
  void PutInHand(Fighter& g, uint8_t kind, int16_t power) {
    WeaponSpawnDesc d;
    d.kindPlusOne = static_cast<uint8_t>(kind + 1);
    d.x = g.GetX(), d.y = g.GetY(), d.onGround = 1, d.power = power;
    w.Spawn(g_Game, &d);
    g.TakeWeapon(&w);
    w.Hold(&g);
  }
  void TakeFromHand(Fighter& g) {
    g.DropWeapon();
    w.Drop();
  }

  Weapon w;
};

}  // namespace weapontest
