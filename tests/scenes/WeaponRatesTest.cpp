// The weapon appearance rates: the pool and its texts, the reset on entry,
// the cursor, shifting points between a kind and the pool, and Select.
#include "scenes/WeaponRates.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>

#include "game/Game.h"
#include "scenes/FrontEndScenes.h"
#include "support/TestHost.h"

namespace {

// Each of `h` and `v` is a step of -1, 0 or 1; positive `v` is down. The buttons default to
// released, so a call names only those it presses.
PadKeys Keys(int h, int v, bool a = false, bool b = false, bool select = false) {
  PadKeys k;
  k.dx = h;
  k.dy = v;
  k.a = a;
  k.b = b;
  k.select = select;
  return k;
}

// The scene works on the global `g_Game`, so each test begins by giving all fourteen kinds 10
// points and entering afresh: the pool is 0 and the cursor is on kind 0.
class WeaponRateScene : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    for (uint16_t& r : Rates()) r = 10;
    Enter();
  }

  // `nextScene` is cleared first, so a later SCENE_OPTIONS can only come from the keys a test
  // presses. The wipe is set to none after entry, so the presses start with no wipe running.
  void Enter() {
    g_Game.nextScene = SCENE_NONE;
    EnterWeaponRate(g_Game);
    g_Game.wipe.state = WIPE_NONE;
  }

  // A reference to the setup's own array: writing through it changes the rates but not the pool,
  // which is worked out on entry. A test that edits rates therefore calls Enter() again or sets
  // the pool itself.
  static uint16_t (&Rates())[WEAPON_KIND_COUNT] { return g_Game.defaultSetup.weaponRates; }
  static uint16_t Pool() { return g_Game.weaponRates.pool; }
  static int Sum() { return std::accumulate(std::begin(Rates()), std::end(Rates()), 0); }
  void Press(const PadKeys& k) { last = RespondToWeaponRate(g_Game, k); }
  // Moves the cursor to weapon kind k and starts changing its points.
  void EditKind(int k) {
    while (g_Game.weaponRates.row > k / 2) Press(Keys(0, -1));
    while (g_Game.weaponRates.row < k / 2) Press(Keys(0, 1));
    // Two kinds share a row, so kind 5 is row 2, column 1. One step right is enough in either
    // direction, because it wraps from column 1 to 0. The cursor must still be on the choosing
    // page here, as on page 1 the same keys shift points.
    if (g_Game.weaponRates.column != k % 2) Press(Keys(1, 0));
    Press(Keys(0, 0, true));
    ASSERT_EQ(g_Game.weaponRates.page, 1);
  }

  int last = REDRAW_NOTHING;
};

TEST(WeaponRateTexts, PoolAndSharesWithTwoDecimalsRoundedDown) {
  EXPECT_EQ(WeaponPoolText(140), " 140P(100.00%)");
  EXPECT_EQ(WeaponPoolText(0), "   0P(  0.00%)");
  EXPECT_EQ(WeaponPoolText(10), "  10P(  7.14%)");
  // 139/140 is 99.2857 %, which rounding to nearest would show as 99.29; this case pins the
  // cut-off.
  EXPECT_EQ(WeaponPoolText(139), " 139P( 99.28%)");
  EXPECT_EQ(WeaponShareText(10), "  7.14");
  EXPECT_EQ(WeaponShareText(1), "  0.71");
  EXPECT_EQ(WeaponShareText(70), " 50.00");
  EXPECT_EQ(WeaponShareText(140), "100.00");
}

TEST_F(WeaponRateScene, EntryResetsRatesAboveTheTotal) {
  EXPECT_EQ(Pool(), 0);  // fourteen times 10
  Rates()[3] = 20;       // 150 in all
  Enter();
  EXPECT_EQ(Rates()[3], 10);
  EXPECT_EQ(Sum(), 140);
  EXPECT_EQ(Pool(), 0);

  for (uint16_t& r : Rates()) r = 5;  // 70: kept, the rest is the pool
  // Thirteen kinds at 5 make 65, leaving 140 - 65 = 75 for the pool.
  Rates()[0] = 0;
  Enter();
  EXPECT_EQ(Rates()[1], 5);
  EXPECT_EQ(Pool(), 75);
  EXPECT_EQ(g_Game.weaponRates.page, 0);
  EXPECT_EQ(g_Game.weaponRates.column, 0);
  EXPECT_EQ(g_Game.weaponRates.row, 0);
}

TEST_F(WeaponRateScene, PointsMoveOnlyAsFarAsThePoolAndTheRateAllow) {
  Rates()[4] = 7;
  Rates()[5] = 2;
  Enter();  // pool 11
  ASSERT_EQ(Pool(), 11);
  EditKind(4);
  Press(Keys(0, 1));  // down: +5
  EXPECT_EQ(Rates()[4], 12);
  EXPECT_EQ(Pool(), 6);
  // Right moves a single point: 12 becomes 13 and the pool falls to 5, just enough for one more
  // step down.
  Press(Keys(1, 0));
  EXPECT_EQ(Rates()[4], 13);
  Press(Keys(0, 1));
  Press(Keys(0, 1));  // only the 0 left
  EXPECT_EQ(Rates()[4], 18);
  EXPECT_EQ(Pool(), 0);
  Press(Keys(0, 0, false, true));  // B: back to choosing, still in the scene
  EXPECT_EQ(g_Game.weaponRates.page, 0);
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);

  for (uint16_t& r : Rates()) r = 10;
  Rates()[5] = 2;
  Rates()[0] = 5;
  Enter();  // pool 13
  EditKind(5);
  Press(Keys(0, -1));  // up takes only the 2 the kind has
  EXPECT_EQ(Rates()[5], 0);
  EXPECT_EQ(Pool(), 15);
  // Left would take one point, but the kind is at 0, so neither side changes.
  Press(Keys(-1, 0));
  EXPECT_EQ(Rates()[5], 0);
  EXPECT_EQ(Pool(), 15);
  Press(Keys(1, 1));  // both axes: +6
  EXPECT_EQ(Rates()[5], 6);
  EXPECT_EQ(Pool(), 9);
}

TEST_F(WeaponRateScene, RatesAndPoolAlwaysAddUpToTheTotal) {
  std::mt19937 lcg(1234);
  for (int i = 0; i < 2000; ++i) {
    const int r = static_cast<int>(lcg() % 9);
    // `r` runs from 0 to 8 and covers all nine direction pairs: 5, for example, gives h = 1 and v
    // = 0. A, B and Select come in more rarely, so the walk spends time on both pages.
    Press(Keys(r % 3 - 1, r / 3 - 1, lcg() % 5 == 0, lcg() % 9 == 0, lcg() % 40 == 0));
    g_Game.wipe.state = WIPE_NONE;
    ASSERT_EQ(Sum() + Pool(), 140) << "after " << i;
    ASSERT_GE(g_Game.weaponRates.row, 0);
    ASSERT_LE(g_Game.weaponRates.row, 6);
    // With seven rows and four in view, the first visible row can be at most 3.
    ASSERT_LE(g_Game.weaponRates.firstRow, 3);
  }
}

// What a frame recomposes: a move the values, A or B on the points page the
// help of the other page, both in one frame both, and B that leaves nothing.
TEST_F(WeaponRateScene, EachFrameRecomposesWhatItsKeysChanged) {
  struct Case {
    const char* what;
    PadKeys keys;
    int part;
  };
  // The order matters, since each case starts from the page the one before left. The shift of
  // points finds an empty pool and moves nothing, yet the values are still recomposed.
  const Case cases[] = {
      {"nothing", Keys(0, 0), REDRAW_NOTHING},
      {"a move", Keys(1, 0), WEAPON_RATE_VALUES},
      {"A, on to the points", Keys(0, 0, true), WEAPON_RATE_HELP},
      {"a shift of points", Keys(0, 1), WEAPON_RATE_VALUES},
      {"B, back to choosing", Keys(0, 0, false, true), WEAPON_RATE_HELP},
      {"a move and A at once", Keys(0, 1, true), WEAPON_RATE_VALUES_AND_HELP},
      {"Select", Keys(0, 0, false, false, true), WEAPON_RATE_VALUES_AND_HELP},
      {"A, back to choosing", Keys(0, 0, true), WEAPON_RATE_HELP},
      {"B, out to the options", Keys(0, 0, false, true), REDRAW_NOTHING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Press(c.keys);
    EXPECT_EQ(last, c.part);
  }
  EXPECT_EQ(g_Game.nextScene, SCENE_OPTIONS);
}

TEST_F(WeaponRateScene, SelectEmptiesEveryKindOrFillsThemWithTen) {
  Press(Keys(0, 0, false, false, true));
  EXPECT_EQ(Sum(), 0);
  EXPECT_EQ(Pool(), 140);
  EXPECT_EQ(last, WEAPON_RATE_VALUES_AND_HELP);
  Press(Keys(0, 0, false, false, true));
  EXPECT_EQ(Sum(), 140);
  EXPECT_EQ(Rates()[13], 10);
  EXPECT_EQ(Pool(), 0);
  Rates()[2] = 0;  // any points in the pool: fill
  // Set by hand to match the 10 points just taken from kind 2, keeping the total at 140 without a
  // new entry.
  g_Game.weaponRates.pool = 10;
  Press(Keys(0, 0, false, false, true));
  EXPECT_EQ(Rates()[2], 10);
  EXPECT_EQ(Pool(), 0);
}

TEST_F(WeaponRateScene, TheCursorKeepsToSevenRowsOfTwoShowingFour) {
  struct Step {
    int h, v;
    int column, row, first;
  };
  // The view scrolls only when the cursor would leave it: going down, row 4 pulls the first row to
  // 1; going up from row 6, it stays at 3 until row 2. Up at row 0 and down at row 6 do nothing.
  const Step steps[] = {
      {0, -1, 0, 0, 0}, {1, 0, 1, 0, 0},  {1, 0, 0, 0, 0},  {0, 1, 0, 1, 0}, {0, 1, 0, 2, 0}, {0, 1, 0, 3, 0},
      {0, 1, 0, 4, 1},  {1, 1, 1, 5, 2},  {0, 1, 1, 6, 3},  {0, 1, 1, 6, 3}, {0, -1, 1, 5, 3}, {0, -1, 1, 4, 3},
      {0, -1, 1, 3, 3}, {0, -1, 1, 2, 2}, {0, -1, 1, 1, 1},
  };
  for (const Step& s : steps) {
    Press(Keys(s.h, s.v));
    EXPECT_EQ(g_Game.weaponRates.column, s.column);
    EXPECT_EQ(g_Game.weaponRates.row, s.row);
    EXPECT_EQ(g_Game.weaponRates.firstRow, s.first);
  }
  EXPECT_EQ(Sum(), 140);  // choosing moves no points
}

TEST_F(WeaponRateScene, BLeavesForTheOptionsOnlyWhileChoosing) {
  Press(Keys(0, 0, true));
  EXPECT_EQ(g_Game.weaponRates.page, 1);
  Press(Keys(0, 0, true));  // A again: back to choosing
  EXPECT_EQ(g_Game.weaponRates.page, 0);
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
  Press(Keys(0, 0, false, true));
  EXPECT_EQ(g_Game.nextScene, SCENE_OPTIONS);
  EXPECT_EQ(g_Game.wipe.state, WIPE_CLOSING);
}

}  // namespace
