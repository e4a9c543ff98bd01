// The damage numbers: the digits drawn and where, the pool of 32 handed out
// from the cursor, and their 25-step life.
#include <gtest/gtest.h>

#include <vector>

#include "battle/Battle.h"
#include "game/Game.h"
#include "platform/FrameLoop.h"

namespace {

// Gives each test an empty popup pool, reset fighters and damage display switched on. The pool and
// the display flag are globals, so TearDown empties the one and puts back the other for the tests
// that follow.
class DamagePopupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_Game.stage.Clear();
    ResetDamagePopups();
    for (Fighter& f : g_Fighters) f.ResetState();
    // Saved before it is overwritten, since TearDown restores the flag from this copy.
    savedPutDamage_ = g_PutDamage;
    g_PutDamage = 1;
  }
  void TearDown() override {
    ResetDamagePopups();
    g_PutDamage = savedPutDamage_;
  }

  // Places fighter `i` on the floor at pixel (sx, sy); positions are held in 1/100 pixel, hence
  // the factor of 100.
  static Fighter& At(int i, int32_t sx, int32_t sy) {
    Fighter& f = g_Fighters[i];
    f.SetX(sx * 100);
    f.SetY(sy * 100);
    f.SetZ(0);
    return f;
  }
  // GetDigits fills the buffer and returns how many entries it wrote; only those are copied out.
  static std::vector<PopupDigit> Digits(const DamagePopup& p) {
    PopupDigit d[POPUP_MAX_DIGITS];
    const int32_t n = p.GetDigits(g_Game, d);
    return std::vector<PopupDigit>(d, d + n);
  }
  static int Busy() {
    int n = 0;
    for (const DamagePopup& p : g_Battle.damagePopups) n += p.IsActive();
    return n;
  }

  int32_t savedPutDamage_ = 1;
};

TEST_F(DamagePopupTest, DigitsStandInATwoWideFieldOverTheHead) {
  struct Case {
    uint16_t value;
    std::vector<int32_t> digits;
    int32_t firstX;  // a single digit sits one cell right of the popup's x
  };
  // The field starts 12 pixels left of the fighter, 100 - 12 = 88, with cells 8 pixels wide. A
  // lone 9 takes the second cell, 96; longer numbers start at 88 and grow to the right, so 65535
  // ends in the cell at 120.
  const Case cases[] = {{0, {0}, 96}, {9, {9}, 96}, {10, {1, 0}, 88}, {999, {9, 9, 9}, 88}, {65535, {6, 5, 5, 3, 5}, 88}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    DamagePopup p;
    p.Start(c.value, &At(0, 100, 80));
    const std::vector<PopupDigit> got = Digits(p);
    // Must stop the test on a mismatch, as the loop below indexes both vectors by the same `i`.
    ASSERT_EQ(got.size(), c.digits.size());
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].digit, c.digits[i]);
      EXPECT_EQ(got[i].x, c.firstX + 8 * static_cast<int32_t>(i));
      EXPECT_EQ(got[i].y, 48);
    }
  }
}

TEST_F(DamagePopupTest, APopupRisesHalfAPixelAStepAndStaysOnTheScreen) {
  DamagePopup p;
  p.Start(999, &At(0, 100, 80));
  for (int i = 0; i < 24; ++i) p.Update();
  // 24 steps at half a pixel each lift it 12 pixels.
  EXPECT_EQ(Digits(p)[0].y, 48 - 12);

  struct Case {
    int32_t sx, sy, wantX, wantY;
  };
  // Unclamped these would be x = 5 - 12 = -7, x = 315 - 12 = 303 and y = 20 - 32 = -12. The right
  // limit leaves room for three digits of 8 pixels.
  for (const Case& c : {Case{5, 80, 0, 48}, Case{315, 80, 320 - 24, 48}, Case{100, 20, 88, 0}}) {
    SCOPED_TRACE(testing::Message() << c.sx << "," << c.sy);
    DamagePopup q;
    q.Start(999, &At(0, c.sx, c.sy));
    EXPECT_EQ(Digits(q)[0].x, c.wantX);
    EXPECT_EQ(Digits(q)[0].y, c.wantY);
  }
}

TEST_F(DamagePopupTest, APopupLives25StepsAndItsEndMovesTheCursor) {
  ShowDamagePopup(12, &At(0, 100, 80));
  ASSERT_TRUE(g_Battle.damagePopups[0].IsActive());
  EXPECT_EQ(g_Battle.popupCursor, 0);  // starting does not move it
  for (int i = 0; i < 24; ++i) UpdateDamagePopups();
  EXPECT_TRUE(g_Battle.damagePopups[0].IsActive());
  UpdateDamagePopups();
  EXPECT_FALSE(g_Battle.damagePopups[0].IsActive());
  EXPECT_EQ(g_Battle.popupCursor, 1);
  ShowDamagePopup(5, &g_Fighters[0]);
  EXPECT_TRUE(g_Battle.damagePopups[1].IsActive());  // the search starts at the cursor
}

TEST_F(DamagePopupTest, TheThirtyThirdDamageIsNotShownAndNothingWithDisplayOff) {
  // Values 1 to 32 fill the pool, so a 99 found afterwards could only be the extra one.
  for (int i = 0; i < 32; ++i) ShowDamagePopup(static_cast<uint16_t>(i + 1), &g_Fighters[0]);
  ASSERT_EQ(Busy(), 32);
  ShowDamagePopup(99, &g_Fighters[0]);
  for (const DamagePopup& p : g_Battle.damagePopups) EXPECT_NE(p.GetValue(), 99);

  ResetDamagePopups();
  g_PutDamage = 0;
  ShowDamagePopup(7, &g_Fighters[0]);
  EXPECT_EQ(Busy(), 0);
  EXPECT_EQ(g_Battle.popupCursor, 0);
}

TEST_F(DamagePopupTest, AStepUpdatesEveryPopupOnceWhenOneEndsAtTheCursor) {
  ShowDamagePopup(1, &g_Fighters[0]);
  // One step short of its end, slot 0 is still busy, which pushes the next popup into slot 1.
  for (int i = 0; i < 24; ++i) UpdateDamagePopups();
  ShowDamagePopup(2, &g_Fighters[0]);  // slot 1, behind the one about to end
  ASSERT_EQ(g_Battle.damagePopups[1].GetValue(), 2);
  UpdateDamagePopups();
  EXPECT_FALSE(g_Battle.damagePopups[0].IsActive());
  // The cursor moves from 0 to 1 during this step. A walk counting its slots from the moving
  // cursor would go from slot 0 to slot 2 and leave this at 0.
  EXPECT_EQ(g_Battle.damagePopups[1].GetFrames(), 1);
}

}  // namespace
