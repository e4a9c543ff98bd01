// The menu framework: item values, page cursors and results, the cell map of
// the background and the windows' shadows.
#include "game/MenuPage.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/Game.h"
#include "support/TestHost.h"

namespace {

MenuKeys Keys(int h, int v, bool a = false, bool b = false) {
  MenuKeys k;
  k.h = h;
  k.v = v;
  k.a = a;
  k.b = b;
  return k;
}

struct StepCase {
  int min, max, step, start, d, expected;
};

TEST(MenuItem, StepsAndWrapsToTheOtherEnd) {
  const StepCase cases[] = {
      {0, 8, 1, 8, 1, 0},   {0, 8, 1, 0, -1, 8},  {0, 8, 1, 3, 1, 4},
      {2, 16, 4, 16, 1, 2},  // not 4: the wrap goes to the other end, not round
      {2, 16, 4, 2, -1, 16}, {2, 16, 4, 14, 1, 2}, {2, 16, 4, 6, 1, 10},
  };
  for (const StepCase& c : cases) {
    MenuItem item;
    item.SetRange("x", 1, c.min, c.max, c.start);
    item.SetStep(c.step);
    item.Step(c.d);
    EXPECT_EQ(item.GetValue(), c.expected) << c.min << ".." << c.max << " step " << c.step << " from " << c.start;
  }
}

TEST(MenuItem, SettersKeepTheValueInRangeExceptSetMin) {
  MenuItem item;
  item.SetRange("x", 1, 1, 4, 9);
  EXPECT_EQ(item.GetValue(), 4);
  item.SetRange("x", 1, 1, 4, -3);
  EXPECT_EQ(item.GetValue(), 1);
  item.SetRange("x", 1, 1, 8, 7);
  item.SetMax(4);
  EXPECT_EQ(item.GetValue(), 4);
  item.SetMin(6);  // raises the max, leaves the value
  EXPECT_EQ(item.GetMax(), 6);
  EXPECT_EQ(item.GetValue(), 4);

  MenuItem plain;
  plain.SetRange("plain", 0, 0, 0, 0);
  plain.Step(1);
  EXPECT_EQ(plain.GetValue(), 0);
  EXPECT_EQ(plain.GetChoiceText(), nullptr);
}

TEST(MenuItem, ChoicesAreCopiedWithTheirOffsets) {
  char list[] = "ab\0cde\0f\0";
  MenuItem item;
  item.SetChoices("label", list, 5);
  std::memset(list, 'z', sizeof list);  // the item keeps its own copy
  EXPECT_EQ(item.GetMax(), 2);
  EXPECT_EQ(item.GetValue(), 2);
  EXPECT_STREQ(item.GetChoiceText(), "f");
  item.Step(1);
  EXPECT_STREQ(item.GetChoiceText(), "ab");
  item.Step(-1);
  item.Step(-1);
  EXPECT_STREQ(item.GetChoiceText(), "cde");
  EXPECT_STREQ(item.GetLabel(), "label");
}

class MenuPageInput : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::HeadlessScreen(); }
};

TEST_F(MenuPageInput, ResultsOfTheBasePage) {
  MenuPage page;
  page.BuildFromList("one\0two\0three\0");
  page.SetRect(0, 0, 10, 8);
  EXPECT_EQ(page.Respond(g_Game, Keys(0, 0, true, true)), 1);  // A before B
  EXPECT_EQ(page.Respond(g_Game, Keys(0, 0, false, true)), 2);
  EXPECT_EQ(page.Respond(g_Game, Keys(0, 0)), 0);
  EXPECT_EQ(page.Respond(g_Game, Keys(1, 1)), 4);  // horizontal wins
  EXPECT_EQ(page.GetCursor(), 0);
  EXPECT_EQ(page.Respond(g_Game, Keys(0, -1)), 3);  // up from the first goes to the last
  EXPECT_EQ(page.GetCursor(), 2);
  EXPECT_EQ(page.Respond(g_Game, Keys(0, 1)), 3);
  EXPECT_EQ(page.GetCursor(), 0);
}

TEST_F(MenuPageInput, OneItemListAndEmptyPage) {
  MenuPage one;
  one.BuildFromList("only\0");
  EXPECT_EQ(one.Respond(g_Game, Keys(0, 1)), 3);
  EXPECT_EQ(one.GetCursor(), 0);
  EXPECT_EQ(one.Respond(g_Game, Keys(0, -1)), 3);
  EXPECT_EQ(one.GetCursor(), 0);

  MenuPage empty;  // no items: a vertical press has nowhere to go
  EXPECT_EQ(empty.Respond(g_Game, Keys(0, 1)), 0);
  EXPECT_EQ(empty.Respond(g_Game, Keys(1, 0)), 4);
  empty.BuildFromList("\0");
  EXPECT_EQ(empty.GetCount(), 0);
  EXPECT_EQ(empty.Respond(g_Game, Keys(0, -1)), 0);
}

TEST_F(MenuPageInput, CursorScrollsTheViewByTheLeastAmount) {
  MenuPage page;
  page.BuildFromList("a\0b\0c\0d\0e\0f\0");
  page.SetRect(0, 0, 10, 8);  // three visible rows
  ASSERT_EQ(page.VisibleRows(), 3);
  for (int i = 0; i < 3; ++i) page.Respond(g_Game, Keys(0, 1));
  EXPECT_EQ(page.GetCursor(), 3);
  EXPECT_EQ(page.GetTop(), 1);
  page.Respond(g_Game, Keys(0, 1));
  page.Respond(g_Game, Keys(0, 1));
  EXPECT_EQ(page.GetTop(), 3);
  page.Respond(g_Game, Keys(0, 1));  // from the last back to the first in one step
  EXPECT_EQ(page.GetCursor(), 0);
  EXPECT_EQ(page.GetTop(), 0);
  page.SetCursor(6);  // outside the list: ignored
  page.SetCursor(-1);
  EXPECT_EQ(page.GetCursor(), 0);
}

TEST(MenuPage, BuildFromListSizesTheWindow) {
  MenuPage page;
  page.SetRect(7, 9, 1, 1);
  page.BuildFromList("0123456789abcdef\0" "0123456789\0");
  EXPECT_EQ(page.W(), 13);
  EXPECT_EQ(page.H(), 6);
  EXPECT_EQ(page.X(), 7);
  EXPECT_EQ(page.Y(), 9);
  EXPECT_EQ(page.GetCount(), 2);
  EXPECT_FALSE(page.GetItems()[0].HasValue());
}

TEST(MenuPage, OpenSetsTheActiveFlagAndTheState) {
  MenuPage page;
  page.Open(g_Game, 0);
  EXPECT_EQ(page.GetState(), 1);
  EXPECT_EQ(page.IsActive(), 0);
  page.Open(g_Game, 1);
  EXPECT_EQ(page.GetState(), 0);
  EXPECT_EQ(page.IsActive(), 1);
}

class MenuCanvasMap : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    g_Game.DrawMenuBack(1, 1);
  }
  uint8_t (&map())[40][25] { return g_Game.menus.cellMap; }
};

TEST_F(MenuCanvasMap, BackgroundRunsDiagonally) {
  EXPECT_EQ(map()[0][0], 4);
  EXPECT_EQ(map()[1][0], 0);
  EXPECT_EQ(map()[1][1], 4);
  EXPECT_EQ(map()[0][1], 3);
  for (int c = 0; c < 40; ++c) {
    for (int r = 0; r < 24; ++r) ASSERT_EQ(map()[c][r], ((c - r - 1) % 5 + 5) % 5) << c << "," << r;
    EXPECT_EQ(map()[c][24], 19);
  }
}

TEST_F(MenuCanvasMap, WindowTilesAndShadows) {
  g_Game.DrawMenuWindow(10, 5, 4, 3);
  const uint8_t expected[3][4] = {{11, 12, 12, 13}, {14, 10, 10, 15}, {16, 17, 17, 18}};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 4; ++j) EXPECT_EQ(map()[10 + j][5 + i], expected[i][j]) << i << "," << j;

  // A one-cell-wide window: top, left edge, bottom-left.
  g_Game.DrawMenuWindow(2, 2, 1, 3);
  EXPECT_EQ(map()[2][2], 11);
  EXPECT_EQ(map()[2][3], 14);
  EXPECT_EQ(map()[2][4], 16);

  // The shadow of a window left of the first one: none on the other window.
  g_Game.DrawMenuWindow(6, 4, 4, 3);
  const auto cells = MenuShadowCells(map(), 6, 4, 4, 3);
  for (const MenuShadowCell& cell : cells) {
    EXPECT_NE(cell.c, 10) << "shadow on the window at column 10, row " << cell.r;
    EXPECT_EQ(cell.k, ((cell.c - cell.r - 1) % 5 + 5) % 5);
  }
  EXPECT_EQ(cells.size(), 3u);  // row 7, columns 7-9; column 10 is the other window all the way
}

TEST_F(MenuCanvasMap, NoShadowOnTheBottomStripOrOutside) {
  g_Game.DrawMenuWindow(30, 21, 10, 3);  // bottom row 23, shadow row 24 is the strip
  EXPECT_TRUE(MenuShadowCells(map(), 30, 21, 10, 3).empty());
  g_Game.DrawMenuWindow(0, 0, 3, 2);
  const auto cells = MenuShadowCells(map(), 0, 0, 3, 2);
  ASSERT_EQ(cells.size(), 4u);  // row 2: columns 1-3; column 3: row 1
  EXPECT_EQ(cells[3].c, 3);
  EXPECT_EQ(cells[3].r, 1);
}

}  // namespace
