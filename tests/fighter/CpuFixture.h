// What the computer player's tests stand on: a small map, a world with
// scripted weapons and items, and the eight fighters cleared, each with the
// brain of its slot.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/BattleSetup.h"
#include "fighter/ControlWorld.h"
#include "fighter/CpuBrain.h"
#include "fighter/CpuWorld.h"
#include "fighter/Fighter.h"
#include "platform/FrameLoop.h"
#include "platform/Random.h"
#include "fighter/ControlFixture.h"
#include "fighter/FakeGround.h"

namespace cputest {

class FakeCpuWorld final : public CpuWorld {
 public:
  std::vector<CpuWeaponView> weapons;
  std::vector<CpuItemView> items;
  int32_t columns = 40;
  PlayMode playMode = PLAY_MODE_BATTLE;
  int32_t maxSkid = 10;
  std::vector<std::vector<int32_t>> kinds;  // [row][column], empty: kind 0

  FakeCpuWorld() { SetCpuWorld(this); }
  ~FakeCpuWorld() override { SetCpuWorld(nullptr); }
  FakeCpuWorld(const FakeCpuWorld&) = delete;
  FakeCpuWorld& operator=(const FakeCpuWorld&) = delete;

  Weapon* WeaponAt(size_t i) { return reinterpret_cast<Weapon*>(&weapons[i]); }
  ItemSlot* ItemAt(size_t i) { return reinterpret_cast<ItemSlot*>(&items[i]); }

  int32_t GetWeaponCount() override { return static_cast<int32_t>(weapons.size()); }
  Weapon* GetWeapon(int32_t i) override { return WeaponAt(static_cast<size_t>(i)); }
  bool GetWeaponView(const Weapon* w, CpuWeaponView& out) override {
    for (const CpuWeaponView& v : weapons)
      if (reinterpret_cast<const Weapon*>(&v) == w) {
        out = v;
        return true;
      }
    return false;
  }
  bool GetItemView(const ItemSlot* item, CpuItemView& out) override {
    for (const CpuItemView& v : items)
      if (reinterpret_cast<const ItemSlot*>(&v) == item) {
        out = v;
        return true;
      }
    return false;
  }
  int32_t GetMapColumns() override { return columns; }
  int32_t GetCellKind(int32_t c, int32_t r) override {
    if (r < 0 || c < 0 || static_cast<size_t>(r) >= kinds.size() || static_cast<size_t>(c) >= kinds[r].size())
      return 0;
    return kinds[static_cast<size_t>(r)][static_cast<size_t>(c)];
  }
  int32_t GetStageMaxSkid() override { return maxSkid; }
  PlayMode GetPlayMode() override { return playMode; }
};

// Floor items for the item rules: the nearest in use, within 16 pixels for
// the reach search.
class ItemWorld final : public ControlWorld {
 public:
  explicit ItemWorld(FakeCpuWorld& w) : world(w) { SetControlWorld(this); }
  ~ItemWorld() override { SetControlWorld(nullptr); }
  ItemWorld(const ItemWorld&) = delete;
  ItemWorld& operator=(const ItemWorld&) = delete;
  ItemSlot* FindNearestItemSlot(Fighter& f, int32_t reach) override {
    ItemSlot* best = nullptr;
    int32_t bestD = 0;
    for (size_t i = 0; i < world.items.size(); ++i) {
      const CpuItemView& v = world.items[i];
      if (!v.inUse) continue;
      const int32_t d = std::abs(v.x - f.GetX() / 100) + std::abs(v.y - f.GetY() / 100);
      if (reach && d > 16) continue;
      if (!best || d < bestD) best = world.ItemAt(i), bestD = d;
    }
    return best;
  }
  FakeCpuWorld& world;
};

class CpuTest : public ::testing::Test {
 protected:
  // A flat open floor of 40 x 22 cells at height 0.
  CpuTest() : ground(40, 22, 0) {
    for (Fighter& f : g_Fighters) {
      f.ResetState();
      f.SetActive(0);
      f.SetCpu(0);
      for (int k = 0; k < 3; ++k) f.SetSkill(k, SKILL_NONE);
    }
    g_BattleSetup = BattleSetup{};
    g_StepCount = 0;
    SeedRandom(1234);
  }
  ~CpuTest() override {
    for (int i = 0; i < 8; ++i) {
      g_CpuBrains.At(i).grid_ = NavGrid{};
      g_CpuBrains.At(i).Reset();
    }
  }

  // A fighter in play, standing at (px, py) in pixels, free to move and jump.
  Fighter& Put(int slot, int team, int32_t px, int32_t py, bool cpu = true) {
    Fighter& f = g_Fighters[slot];
    f.ResetState();
    f.SetActive(1);
    f.SetCpu(cpu);
    f.SetPlayerSlot(static_cast<uint8_t>(slot));
    f.SetTeam(static_cast<uint8_t>(team));
    f.SetKind(KIND_NORMAL);
    for (int s = 0; s < FIGHTER_STAT_COUNT; ++s) f.SetStat(s, 20);
    f.SetX(px * 100);
    f.SetY(py * 100);
    f.SetZ(0);
    f.SetAirborne(0);
    f.SetAction(ACT_STAND);
    f.SetFacing(1);
    ControlTestAccess::SetPermissions(f, 1, 1, 1, 1, 1);
    return f;
  }
  CpuBrain& Brain(int slot) {
    CpuBrain& b = g_CpuBrains.At(slot);
    b.owner_ = &g_Fighters[slot];
    return b;
  }
  // A brain with its grid built over the fake map.
  CpuBrain& Planner(int slot) {
    CpuBrain& b = Brain(slot);
    b.Reset();
    b.InitNavGrid(world.columns, ground.GetMapRows());
    return b;
  }
  // Fighter 0 (computer) attacks fighter 1, dx pixels to its right and dy
  // pixels further down the screen.
  CpuBrain& Duel(int32_t dx, int32_t px = 100, int32_t dy = 0) {
    Put(0, 0, px, 84);
    Put(1, 1, px + dx, 84 + dy, false);
    CpuBrain& b = Planner(0);
    b.mode_ = CPU_MODE_ATTACK;
    b.target_ = &g_Fighters[1];
    b.timer_ = 400;
    return b;
  }
  // The goal's cell taken as the way-point already: unless the goal lies a
  // jump's rise above the fighter, the brain steers straight at it.
  static void SteerStraight(CpuBrain& b, const Fighter& goal) {
    b.wayColumn_ = goal.GetX() / 800;
    b.wayRow_ = goal.GetY() / 800;
  }
  // One battle step of thinking.
  static void Step(CpuBrain& b) {
    ++g_StepCount;
    b.Think();
  }

  fightertest::FakeGround ground;
  FakeCpuWorld world;
};

}  // namespace cputest
