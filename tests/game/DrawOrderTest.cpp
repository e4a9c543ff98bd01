// The draw order of fighters, floor items, free weapons and depth-sorted
// stage objects, through the Game's own draw list.
#include "game/DrawOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

#include "game/Game.h"

namespace {

constexpr uint16_t F(int i) { return static_cast<uint16_t>(DRAW_FIGHTER + i); }
constexpr uint16_t ITEM(int i) { return static_cast<uint16_t>(DRAW_ITEM + i); }
constexpr uint16_t W(int i) { return static_cast<uint16_t>(DRAW_WEAPON + i); }
constexpr uint16_t OBJ(int k) { return static_cast<uint16_t>(DRAW_OBJECT + k); }

class DrawOrderTest : public ::testing::Test {
 protected:
  void SetUp() override { game_ = std::make_unique<Game>(); }

  void Fighter(int i, int32_t y, uint8_t drawOrder = 0) { actors_.fighters[i] = {true, y, drawOrder}; }
  void Item(int i, int32_t yPx) { actors_.items[i] = {true, yPx}; }
  void Weapon(int i, int32_t y, uint8_t state = 0) { actors_.weapons[i] = {true, state, y}; }

  // Objects by their index among the stage's objects: depth y in 1/100 pixel.
  ObjectDepthFn Objects() const {
    return [this](int32_t index, int32_t& depthY) {
      auto it = objectDepths_.find(index);
      if (it == objectDepths_.end()) return false;
      depthY = it->second;
      return true;
    };
  }

  // The listed codes, in drawing order.
  std::vector<uint16_t> Order(bool withActors = true) {
    game_->OrderDrawList(withActors ? &actors_ : nullptr, Objects());
    std::vector<uint16_t> out;
    for (int32_t j = 0; j < game_->drawList.length; ++j)
      if (game_->drawList.codes[j] != DRAW_EMPTY) out.push_back(game_->drawList.codes[j]);
    return out;
  }
  std::vector<int32_t> Keys() const {
    std::vector<int32_t> out;
    for (int32_t j = 0; j < game_->drawList.length; ++j)
      if (game_->drawList.codes[j] != DRAW_EMPTY) out.push_back(game_->drawList.keys[j]);
    return out;
  }

  std::unique_ptr<Game> game_;
  ActorDepths actors_;
  std::map<int32_t, int32_t> objectDepths_;
};

TEST_F(DrawOrderTest, FightersOfEqualDepthGoByDrawOrderThenIndex) {
  game_->AllocDrawList(0);
  Fighter(0, 5000, 3);
  Fighter(1, 5000, 1);
  Fighter(2, 5000, 1);
  Fighter(3, 5000, 0);
  Fighter(4, 4999, 9);
  Fighter(6, 5001, 0);
  EXPECT_EQ(Order(), (std::vector<uint16_t>{F(4), F(3), F(1), F(2), F(0), F(6)}));
  EXPECT_EQ(Keys(), (std::vector<int32_t>{4999, 5000, 5000, 5000, 5000, 5001}));
}

// The draw-order byte compares unsigned.
TEST_F(DrawOrderTest, DrawOrderBytesCompareUnsigned) {
  game_->AllocDrawList(0);
  Fighter(0, 100, 200);
  Fighter(1, 100, 5);
  EXPECT_EQ(Order(), (std::vector<uint16_t>{F(1), F(0)}));
}

TEST_F(DrawOrderTest, AtEqualDepthFightersComeFirstThenItemsWeaponsAndObjects) {
  game_->AllocDrawList(2);
  game_->SetDrawObject(0, 7);
  game_->SetDrawObject(1, 3);
  objectDepths_ = {{7, 12000}, {3, 12000}};
  Weapon(2, 12000);
  Weapon(0, 12000);
  Item(5, 120);
  Item(1, 120);
  Fighter(7, 12000, 50);
  Fighter(2, 12000, 60);
  EXPECT_EQ(Order(), (std::vector<uint16_t>{F(7), F(2), ITEM(1), ITEM(5), W(0), W(2), OBJ(0), OBJ(1)}));
}

TEST_F(DrawOrderTest, AFighterAgainstAWeapon) {
  struct Case {
    int32_t weaponY;
    uint8_t state;
    std::vector<uint16_t> order;
  };
  const Case cases[] = {
      {5000, 0, {F(0), W(0)}},   // equal: the fighter first
      {4999, 0, {W(0), F(0)}},   // nearer the back
      {5001, 2, {F(0), W(0)}},   // thrown or lying
      {4000, 1, {F(0)}},         // held: its holder draws it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weaponY);
    game_->AllocDrawList(0);
    actors_ = ActorDepths{};
    Fighter(0, 5000);
    Weapon(0, c.weaponY, c.state);
    EXPECT_EQ(Order(), c.order);
  }
}

// Items are kept in whole pixels; their key is those times 100.
TEST_F(DrawOrderTest, AnItemAt120PixelsAgainstAFighterAt120AndAHalf) {
  game_->AllocDrawList(0);
  Fighter(0, 12050);
  Item(0, 120);
  Item(1, 121);
  EXPECT_EQ(Order(), (std::vector<uint16_t>{ITEM(0), F(0), ITEM(1)}));
  EXPECT_EQ(Keys(), (std::vector<int32_t>{12000, 12050, 12100}));
}

// An object's depth counts in whole pixels, cut toward zero: 123.99 pixels is
// 123, before a fighter at 123.5; -0.5 pixels is 0, after a fighter at -0.2.
TEST_F(DrawOrderTest, AnObjectAt123Point99PixelsIsKeyedAt123) {
  game_->AllocDrawList(2);
  game_->SetDrawObject(0, 0);
  game_->SetDrawObject(1, 1);
  objectDepths_ = {{0, 12399}, {1, -50}};
  Fighter(0, 12350);
  Fighter(1, -20);
  EXPECT_EQ(Order(), (std::vector<uint16_t>{F(1), OBJ(1), OBJ(0), F(0)}));
  EXPECT_EQ(Keys(), (std::vector<int32_t>{-20, 0, 12300, 12350}));
}

TEST_F(DrawOrderTest, TheDemoListsOnlyTheObjectsAndMissingObjectsAreLeftOut) {
  game_->AllocDrawList(3);
  game_->SetDrawObject(0, 4);
  game_->SetDrawObject(1, 9);  // no such object
  game_->SetDrawObject(2, 2);
  objectDepths_ = {{4, 900}, {2, 100}};
  Fighter(0, 0);
  Item(0, 0);
  Weapon(0, 0);
  EXPECT_EQ(Order(false), (std::vector<uint16_t>{OBJ(2), OBJ(0)}));
  // The next order starts from an empty list.
  EXPECT_EQ(Order(true), (std::vector<uint16_t>{F(0), ITEM(0), W(0), OBJ(2), OBJ(0)}));
}

TEST_F(DrawOrderTest, SetDrawObjectIgnoresEntriesPastTheCount) {
  game_->AllocDrawList(2);
  for (int k = 0; k < 2; ++k) EXPECT_EQ(game_->drawList.depthObjectTable[k], 0);
  EXPECT_EQ(game_->SetDrawObject(1, 42), 1);
  EXPECT_EQ(game_->SetDrawObject(2, 43), 2);
  EXPECT_EQ(game_->drawList.depthObjectTable[1], 42);
  game_->FreeDrawList();
  EXPECT_EQ(game_->SetDrawObject(0, 1), 0);  // no table: nothing written
  EXPECT_EQ(game_->drawList.length, 0);
  EXPECT_EQ(game_->drawList.depthObjectCount, 0);
  EXPECT_EQ(game_->drawList.depthObjectTable, nullptr);
}

// 240 objects make 264 entries, more than a byte counts; every object and
// every actor is listed and the last objects keep codes of their own.
TEST_F(DrawOrderTest, ALongListKeepsEveryEntry) {
  constexpr int OBJECTS = 255;
  game_->AllocDrawList(OBJECTS);
  ASSERT_EQ(game_->drawList.length, OBJECTS + DRAW_LIST_ACTORS);
  for (int k = 0; k < OBJECTS; ++k) {
    game_->SetDrawObject(static_cast<uint8_t>(k), k);
    objectDepths_[k] = (OBJECTS - k) * 100;  // the last object is the nearest the back
  }
  for (int i = 0; i < 8; ++i) {
    Fighter(i, 50 + i);
    Item(i, 1000 + i);
    Weapon(i, 60 + i);
  }
  const std::vector<uint16_t> order = Order();
  ASSERT_EQ(order.size(), static_cast<size_t>(OBJECTS + DRAW_LIST_ACTORS));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(order[i], F(i));
  for (int i = 0; i < 8; ++i) EXPECT_EQ(order[8 + i], W(i));
  EXPECT_EQ(order[16], OBJ(OBJECTS - 1));
  EXPECT_EQ(order[16 + OBJECTS - 1], OBJ(0));
  const std::vector<int32_t> keys = Keys();
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
}

TEST_F(DrawOrderTest, NothingIsListedWithoutAList) {
  Fighter(0, 0);
  EXPECT_TRUE(Order().empty());  // never allocated
}

}  // namespace
