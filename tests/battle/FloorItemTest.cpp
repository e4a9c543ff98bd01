// Floor items: their life and blinking, the pool of eight, the take window,
// the kind a knock-out drops, and taking one with its banner and sound.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "battle/Battle.h"
#include "battle/ItemServices.h"
#include "data/BattleSetup.h"
#include "data/SystemResources.h"
#include "fighter/ActionIds.h"
#include "game/Game.h"
#include "platform/Random.h"

namespace {

// The battle's item services, noting the sounds instead of playing them.
class NotingServices : public BattleItemServices {
 public:
  void PlaySound(int entry) override { sounds.push_back(entry); }
  std::vector<int> sounds;
};

class FloorItemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Game.stage.Clear();
    g_Game.ResetEffects();
    ClearItemSlots();
    for (Fighter& f : g_Fighters) {
      f.ResetState();
      // Skills outlive a state reset, and one doubles what an item gives.
      for (int k = 0; k < 3; ++k) f.SetSkill(k, SKILL_NONE);
      At(static_cast<int>(&f - g_Fighters), -1000, -1000);  // out of every item's reach
    }
    SetFighterServices(&services_);
  }

  static void Spawn(int32_t kind, int32_t x, int32_t y, int32_t z) {
    ItemSlotDesc d;
    d.kind = kind;
    d.x = x;
    d.y = y;
    d.z = z;
    SpawnItemSlot(&d);
  }
  // A fighter standing at pixel (x, y), `h` pixels above the floor.
  static Fighter& At(int i, int32_t x, int32_t y, int32_t h = 0) {
    Fighter& f = g_Fighters[i];
    f.SetX(x * 100);
    f.SetY(y * 100);
    f.SetZ(-h * 100);
    return f;
  }

  NotingServices services_;
};

TEST_F(FloorItemTest, AnItemBlinksFromAge300AndIsGoneAt480) {
  ItemSlot item;
  ItemSlotDesc d;
  d.kind = 5;
  item.Spawn(&d);
  std::set<int32_t> hidden;
  for (int32_t age = 1; age < ITEM_LIFE; ++age) {
    item.Tick();
    ASSERT_EQ(item.GetKind(), 5) << age;
    if (item.IsBlinking()) hidden.insert(age);
  }
  std::set<int32_t> want;
  for (int32_t age = 305; age < ITEM_LIFE; age += 10)
    for (int32_t k = 0; k < 5; ++k) want.insert(age + k);
  EXPECT_EQ(hidden, want);
  item.Tick();
  EXPECT_EQ(item.GetKind(), 0);
  item.Spawn(nullptr);
  EXPECT_EQ(item.GetKind(), 0);
}

TEST_F(FloorItemTest, ANinthItemIsLost) {
  for (int i = 0; i < ITEM_SLOT_COUNT; ++i) Spawn(i + 1, 10 * i, 0, 0);
  Spawn(22, 0, 0, 0);
  for (const ItemSlot& s : g_Battle.floorItems) EXPECT_NE(s.GetKind(), 22);
  g_Battle.floorItems[3].Consume();
  Spawn(0x116, 0, 0, 0);  // the low byte: 22
  EXPECT_EQ(g_Battle.floorItems[3].GetKind(), 22);
}

TEST_F(FloorItemTest, TheTakeWindowIs16Across5Deep4High) {
  Spawn(1, 100, 50, 0);
  struct Case {
    int32_t x, y, h;
    bool takes;
  };
  const Case cases[] = {{116, 50, 0, true}, {117, 50, 0, false}, {84, 55, 0, true}, {100, 56, 0, false},
                        {100, 45, 4, true}, {100, 50, 5, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " h " << c.h);
    EXPECT_EQ(FindNearestItemSlot(&At(0, c.x, c.y, c.h), 1) != nullptr, c.takes);
  }
}

TEST_F(FloorItemTest, TheNearestItemCountsAllThreeDistancesAndTiesGoLow) {
  Spawn(1, 200, 50, 0);  // 100 away
  Spawn(2, 0, 50, 0);    // 100 away too
  Spawn(3, 150, 90, 0);  // 50 + 40
  const Fighter& f = At(0, 100, 50);
  EXPECT_EQ(FindNearestItemSlot(&f, 0), &g_Battle.floorItems[2]);
  g_Battle.floorItems[2].Consume();
  EXPECT_EQ(FindNearestItemSlot(&f, 0), &g_Battle.floorItems[0]);
  EXPECT_EQ(FindNearestItemSlot(&f, 1), nullptr);
  EXPECT_EQ(FindNearestItemSlot(nullptr, 0), nullptr);
}

TEST_F(FloorItemTest, TakingAnItemShowsItsBannerOverTheTakerClicksAndUsesItUp) {
  Spawn(5, 100, 50, 0);
  Fighter& f = At(0, 100, 50);
  const uint8_t before = f.GetItemsTaken();
  f.ApplyItemEffect(g_Game, FindNearestItemSlot(&f, 1));
  EXPECT_EQ(f.GetItemsTaken(), before + 1);
  EXPECT_FALSE(g_Battle.floorItems[0].IsInUse());
  EXPECT_EQ(services_.sounds, std::vector<int>{SND_CLICK});
  const Effect& banner = g_Game.effects[0];
  EXPECT_EQ(banner.GetKind(), 6);
  EXPECT_EQ(banner.GetOwner(), &f);
  EXPECT_EQ(banner.GetX(), 0);
  EXPECT_EQ(banner.GetY(), -25);  // started at -24, up one at once

  f.ApplyItemEffect(g_Game, nullptr);
  EXPECT_EQ(f.GetItemsTaken(), before + 1);
  EXPECT_EQ(services_.sounds.size(), 1u);
}

TEST_F(FloorItemTest, AnItemTwoFightersReachInOneStepGoesToTheFirstInSlotOrder) {
  Spawn(1, 100, 50, 0);
  Fighter& first = At(2, 104, 50);
  Fighter& second = At(5, 98, 51);
  first.SetStat(STAT_DEFENCE, 100);
  second.SetStat(STAT_DEFENCE, 100);
  const uint8_t firstBefore = first.GetItemsTaken(), secondBefore = second.GetItemsTaken();
  // As the step's control does: each fighter in slot order looks for an item
  // in reach and takes what it finds at once.
  for (Fighter& f : g_Fighters) {
    ItemSlot* item = FindNearestItemSlot(&f, 1);
    if (item) f.ApplyItemEffect(g_Game, item);
  }
  EXPECT_EQ(first.GetItemsTaken(), firstBefore + 1);
  EXPECT_EQ(first.GetStat(STAT_DEFENCE), 115);
  EXPECT_EQ(second.GetItemsTaken(), secondBefore);
  EXPECT_EQ(second.GetStat(STAT_DEFENCE), 100);
  int banners = 0;
  for (const Effect& e : g_Game.effects) banners += e.GetKind() != 0;
  EXPECT_EQ(banners, 1);
}

TEST_F(FloorItemTest, RevivalWithoutAKnockedOutTeammateDoesNothingAndDrawsNothing) {
  g_BattleSetup.fighterCount = 4;
  g_BattleSetup.teamCount = 2;
  g_Game.lineUp.teamSizes[0] = 2;
  g_Game.lineUp.teamSizes[1] = 2;
  for (int i = 0; i < 8; ++i) g_BattleSetup.participantOrder[i] = static_cast<uint8_t>(i);
  for (int i = 0; i < 4; ++i) {
    g_Fighters[i].SetAction(ACT_IDLE_A);
    g_Fighters[i].SetTeam(static_cast<uint8_t>(i / 2));
  }
  g_Fighters[2].SetAction(ACT_OUT);  // out, but on the other team
  SeedRandom(77);
  const uint32_t state = GetRandomState();
  ReviveRandomTeammate(&g_Fighters[0]);
  ReviveRandomTeammate(nullptr);
  EXPECT_EQ(GetRandomState(), state);
  EXPECT_EQ(g_Fighters[2].GetAction(), ACT_OUT);
  EXPECT_EQ(g_Fighters[1].GetAction(), ACT_IDLE_A);
}

}  // namespace
