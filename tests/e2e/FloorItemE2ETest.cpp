// Floor items in a real battle under qv-headless --battle: a player walks
// onto one and takes it with the attack button, and of two players pressing
// on one item in the same step only the first gets it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fighter/ActionIds.h"
#include "game/Game.h"
#include "support/BattleTrace.h"
#include "support/DataDirTest.h"
#include "support/HeadlessProgram.h"

namespace fs = std::filesystem;
using qvtest::TraceLine;

namespace {

constexpr int HP_ITEM = 8;     // 35 hit points
constexpr int HP_ITEM_GAIN = 35;

class FloorItemE2E : public qvtest::DataDirTest {
 protected:
  FloorItemE2E() : DataDirTest("qv-items") {}
  std::vector<TraceLine> Run(const std::string& battle, const std::string& keys, int frames) {
    return qvtest::ParseTraceLines(RunBattle(battle, keys, frames));
  }
  // The first fight step from `from` on at which fighter `slot` is in `action`; -1 if never.
  static int FirstStepIn(const std::vector<TraceLine>& frames, int slot, int action, int from = 1) {
    for (const TraceLine& t : frames)
      if (t.scene == SCENE_FIGHT && t.step >= from && t.fighters.count(slot) && t.fighters.at(slot).action == action)
        return t.step;
    return -1;
  }
};

TEST_F(FloorItemE2E, APlayerWalksOntoAnItemAndTakesIt) {
  // Fighter 0 starts at x 240 on stage 1 and walks half a pixel a step: 60
  // steps of J bring it onto the item 30 pixels ahead. A hit first takes 10
  // of its hit points, so that the item's gain shows.
  const auto frames = Run("stage 1\nseed 3\nfighter 0 0 pad 1 skills=0,0,0\nfighter 1 1 idle\n"
                          "hit 10 1 0 10\nitem 30 270 48 8\n",
                          "170 down J\n230 up J\n250 down A\n252 up A\n", 300);
  const TraceLine* laid = qvtest::AtStep(frames, 30);
  ASSERT_NE(laid, nullptr);
  ASSERT_EQ(laid->items.size(), 1u) << "the item lies from its step on";
  EXPECT_EQ(laid->items.begin()->second.x, 270);
  EXPECT_EQ(laid->items.begin()->second.kind, HP_ITEM);
  EXPECT_TRUE(qvtest::AtStep(frames, 29)->items.empty());

  const int took = FirstStepIn(frames, 0, ACT_TAKE_ITEM);
  ASSERT_GT(took, 30) << "the attack button on the item takes it";
  const TraceLine& before = *qvtest::AtStep(frames, took - 1);
  const TraceLine& after = *qvtest::AtStep(frames, took);
  EXPECT_EQ(before.items.size(), 1u) << "it lay there until then";
  EXPECT_TRUE(after.items.empty()) << "used up in the step it is taken";
  const int hp = before.fighters.at(0).hp;
  EXPECT_LT(hp, 120) << "hurt by the hit";
  // The full gain would pass the maximum, 120: the hit points stop there.
  EXPECT_EQ(after.fighters.at(0).hp, std::min(120, hp + HP_ITEM_GAIN));
  EXPECT_NEAR(after.fighters.at(0).x / 100, 270, 16) << "within the take window";
  EXPECT_EQ(FirstStepIn(frames, 0, ACT_BASIC_PUNCH), -1) << "the press took the item instead of punching";
}

TEST_F(FloorItemE2E, AnItemTwoPlayersPressOnInOneStepGoesToOne) {
  // Two fighters of the same character walk towards each other from x 240
  // and 400 and meet on the item at 320; both press their punch key in the
  // same frame. The lower slot's control runs first and takes it; the other
  // finds nothing left and punches.
  const auto frames = Run("stage 1\nseed 3\nfighter 0 0 pad 1 skills=0,0,0\nfighter 0 1 pad 2 skills=0,0,0\n"
                          "hit 10 1 0 10\nhit 12 0 1 10\nitem 30 320 48 8\n",
                          "170 down J\n170 down Left\n330 up J\n330 up Left\n"
                          "345 down A\n345 down I\n347 up A\n347 up I\n",
                          400);
  const int took = FirstStepIn(frames, 0, ACT_TAKE_ITEM);
  ASSERT_GT(took, 30);
  const TraceLine& before = *qvtest::AtStep(frames, took - 1);
  const TraceLine& after = *qvtest::AtStep(frames, took);
  ASSERT_EQ(before.items.size(), 1u);
  for (int slot : {0, 1}) {
    SCOPED_TRACE(slot);
    EXPECT_NEAR(before.fighters.at(slot).x / 100, 320, 16) << "both reach the item";
    EXPECT_EQ(before.fighters.at(slot).action, ACT_STAND);
  }
  EXPECT_TRUE(after.items.empty());
  EXPECT_EQ(after.fighters.at(0).hp, std::min(120, before.fighters.at(0).hp + HP_ITEM_GAIN));
  EXPECT_EQ(after.fighters.at(1).action, ACT_BASIC_PUNCH) << "the same press finds no item";
  EXPECT_EQ(after.fighters.at(1).hp, before.fighters.at(1).hp) << "and gains nothing";
  EXPECT_EQ(FirstStepIn(frames, 1, ACT_TAKE_ITEM), -1);
}

}  // namespace
