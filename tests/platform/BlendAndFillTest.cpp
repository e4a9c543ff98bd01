/*
 * Checks the pixels that sprite draws, effects and fills leave in 16-bit surfaces, and the
 * messages shown when a target cannot be written. A test puts known pixels into a pattern and its
 * target, sets up a DrawPatInfo or a rectangle, draws, and reads the pixels back. They are
 * compared with fixed values or with Blend() and Add(), which work out one pixel at a time. The
 * pixel format is global and a message text is shown once, so the order of steps matters in the
 * tests that depend on either.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "ScreenTestSupport.h"
#include "platform/Blitters.h"
#include "platform/ColorTable.h"

using qvtest::WHITE;
using qvtest::Px;
using qvtest::Utf8;
using V = std::vector<uint16_t>;

namespace {

// DrawOne() is the smallest draw: it sets the target before drawing, because blending reads it,
// and frees the pattern so that many cases can follow one another.
class BlendAndFill : public qvtest::ScreenTest {
 protected:
  // One source pixel drawn over one target pixel with the record's settings.
  uint16_t DrawOne(uint16_t src, uint16_t dst, void (*set)(DrawPatInfo&)) {
    const int32_t pat = SurfacePattern(1, 1, {src});
    Buffer().At(5, 5) = dst;
    DrawPatInfo info;
    info.PatNum = pat;
    info.x = info.y = 5;
    set(info);
    S().DrawPat(info);
    S().ReleasePat(pat);
    return Buffer().At(5, 5);
  }
};

// The formula of the translucent blit, channel by channel from the table.
uint16_t Blend(uint16_t s, uint16_t d, int a) {
  // Source and target are weighed by a and 64 - a and rounded down before they are added. At 16,
  // white over Px(8, 16, 8) gives red 31 * 16 / 64 = 7 plus 8 * 48 / 64 = 6.
  auto ch = [&](int shift, int mask) {
    return (BlendTable[64 - a][(d >> shift) & mask] + BlendTable[a][(s >> shift) & mask]) << shift;
  };
  return static_cast<uint16_t>(ch(11, 31) | ch(5, 63) | ch(0, 31));
}

uint16_t Add(uint16_t s, uint16_t d) {
  // Holding each sum at its mask keeps 20 + 20 = 40 at 31 instead of carrying into the next
  // channel.
  auto ch = [&](int shift, int mask) { return std::min((s >> shift & mask) + (d >> shift & mask), mask) << shift; };
  return static_cast<uint16_t>(ch(11, 31) | ch(5, 63) | ch(0, 31));
}

}  // namespace

TEST_F(BlendAndFill, PixelResults) {
  struct Case {
    const char* name;
    uint16_t src, dst;
    void (*set)(DrawPatInfo&);
    uint16_t expected;
  };
  // In effects 1, 3 and 4 a green value n counts as 2n + 1, so effect 1 makes 20 + 31 = 51 of
  // green 15. Effect 3 adds and halves, (10 + 5) / 2 = 7 and (20 + 5) / 2 = 12. Effect 2 is a
  // percentage, 31 * 50 / 100 = 15. Effect 4 replaces the source colour. Results are held between
  // 0 and the channel's top.
  const Case cases[] = {
      {"alpha 63 white over black", WHITE, 0, [](DrawPatInfo& i) { i.alpha = 63; }, Px(30, 62, 30)},
      {"alpha 32 white over black", WHITE, 0, [](DrawPatInfo& i) { i.alpha = 32; }, Px(15, 31, 15)},
      {"alpha 1 white over black", WHITE, 0, [](DrawPatInfo& i) { i.alpha = 1; }, Px(0, 0, 0)},
      {"alpha 16 over grey", Px(31, 63, 31), Px(8, 16, 8), [](DrawPatInfo& i) { i.alpha = 16; },
       Px(6 + 7, 12 + 15, 6 + 7)},
      {"alpha above 64 is opaque", Px(1, 2, 3), 0, [](DrawPatInfo& i) { i.alpha = 200; }, Px(1, 2, 3)},
      {"additive saturates", Px(20, 40, 20), Px(20, 40, 20), [](DrawPatInfo& i) { i.additive = 1; },
       Px(31, 63, 31)},
      {"additive below the top", Px(3, 4, 5), Px(10, 20, 20), [](DrawPatInfo& i) { i.additive = 1; },
       Px(13, 24, 25)},
      {"alpha wins over additive", WHITE, 0, [](DrawPatInfo& i) { i.alpha = 32, i.additive = 1; },
       Px(15, 31, 15)},
      {"effect 1 adds, green doubled", Px(10, 20, 5), 0,
       [](DrawPatInfo& i) { i.effect = 1, i.red = 31, i.green = 15, i.blue = 0; }, Px(31, 51, 5)},
      {"effect 1 darkens to 0", Px(10, 20, 5), 0,
       [](DrawPatInfo& i) { i.effect = 1, i.red = -40, i.green = -40, i.blue = -40; }, Px(0, 0, 0)},
      {"effect 3 (-1) on 0", Px(0, 10, 10), WHITE, [](DrawPatInfo& i) { i.effect = 3, i.red = -1; },
       Px(0, 5, 5)},
      {"effect 3 adds and halves", Px(10, 20, 6), 0,
       [](DrawPatInfo& i) { i.effect = 3, i.red = 5, i.green = 2, i.blue = 3; }, Px(7, 12, 4)},
      {"effect 2 at 50 %", WHITE, 0, [](DrawPatInfo& i) { i.effect = 2, i.red = i.green = i.blue = 50; },
       Px(15, 31, 15)},
      {"effect 2 above 100 % held at the top", Px(20, 40, 20), 0,
       [](DrawPatInfo& i) { i.effect = 2, i.red = i.green = i.blue = 200; }, Px(31, 63, 31)},
      {"effect 2 below 0 %", Px(20, 40, 20), 0,
       [](DrawPatInfo& i) { i.effect = 2, i.red = i.green = i.blue = -50; }, Px(0, 0, 0)},
      {"effect 4 paints one colour", Px(3, 3, 3), 0,
       [](DrawPatInfo& i) { i.effect = 4, i.red = 31, i.green = 15, i.blue = 0; }, Px(31, 31, 0)},
      {"effect 4 values held in range", Px(3, 3, 3), 0,
       [](DrawPatInfo& i) { i.effect = 4, i.red = 40, i.green = -3, i.blue = 99; }, Px(31, 0, 31)},
      {"unknown effect draws nothing", Px(3, 3, 3), 0x1234, [](DrawPatInfo& i) { i.effect = 9; }, 0x1234},
  };
  for (const Case& c : cases) EXPECT_EQ(DrawOne(c.src, c.dst, c.set), c.expected) << c.name;
}

TEST_F(BlendAndFill, SilhouetteOfAKeyedSpritePaintsOnlyItsPixels) {
  // 9 is the key. Green comes out as 1 because a green value of 0 counts as 2 * 0 + 1.
  const int32_t pat = KeyedPattern(4, 1, {9, 1, 9, 2}, 9);
  FillBuffer(0x0101);
  DrawPatInfo info;
  info.PatNum = pat;
  info.effect = 4;
  info.blue = 31;
  S().DrawPat(info);
  EXPECT_EQ(RowOf(Buffer(), 0, 0, 4), (V{0x0101, Px(0, 1, 31), 0x0101, Px(0, 1, 31)}));
}

// A rectangle draw with an effect colours only the rectangle, whatever the
// alpha; one outside the pattern is reported.
TEST_F(BlendAndFill, EffectOnRectangleDraws) {
  const int32_t pat = SurfacePattern(4, 1, {1, 2, 3, 4});
  DrawPatInfo info;
  info.PatNum = pat;
  info.alpha = 0;
  info.effect = 2;
  info.red = info.green = info.blue = 100;
  // The last two numbers are a width and a height here, not edges as in FillRect: columns 1 and 2
  // are drawn. In the second draw 3 + 2 = 5 passes the 4 columns.
  S().DrawPatRect(info, Rect{1, 0, 2, 1});
  EXPECT_EQ(RowOf(Buffer(), 0, 0, 3), (V{2, 3, 0}));
  S().DrawPatRect(info, Rect{3, 0, 2, 1});
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Error: LockError ( 3, 0 )-( 5, 1 )"}));
}

// The vector loops and the per-pixel tail give the table's results for
// every width, mirror and key.
TEST_F(BlendAndFill, BlitsMatchTheFormulasOnRandomPixels) {
  std::mt19937 rng(7);
  auto pixel = [&] { return static_cast<uint16_t>(rng()); };
  for (int w = 1; w <= 19; ++w) {
    std::vector<uint16_t> src(static_cast<size_t>(w) * 2);
    for (uint16_t& p : src) p = pixel();
    src[0] = 0xABCD;  // the key appears at least once
    const int32_t pat = KeyedPattern(w, 2, src, 0xABCD);
    // Modes 0 to 62 are alpha 1 to 63, 63 is additive, 64 an opaque copy and 65 an opaque copy
    // also flipped in y. Odd modes and 64 are mirrored in x.
    for (int mode = 0; mode < 64 + 2; ++mode) {
      const int alpha = mode < 63 ? mode + 1 : 64;
      const bool additive = mode == 63, mirror = mode == 64 || (mode & 1);
      // Keeps the old target, which the draw overwrites and the formulas need.
      std::vector<uint16_t> before(static_cast<size_t>(w) * 2);
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < w; ++x) Buffer().At(x, y) = before[static_cast<size_t>(y * w + x)] = pixel();
      DrawPatInfo info;
      info.PatNum = pat;
      info.alpha = alpha;
      info.additive = additive ? 1 : 0;
      info.mirrorX = mirror ? 1 : 0;
      info.mirrorY = mode == 65 ? 1 : 0;
      S().DrawPat(info);
      for (int y = 0; y < 2; ++y)
        for (int x = 0; x < w; ++x) {
          const int sx = mirror ? w - 1 - x : x, sy = info.mirrorY ? 1 - y : y;
          const uint16_t s = src[static_cast<size_t>(sy * w + sx)], d = before[static_cast<size_t>(y * w + x)];
          // The key comes first because a key pixel leaves the target alone in each mode.
          const uint16_t want = s == 0xABCD ? d : additive ? Add(s, d) : alpha < 64 ? Blend(s, d, alpha) : s;
          ASSERT_EQ(Buffer().At(x, y), want) << "w " << w << " mode " << mode << " at " << x << "," << y;
        }
    }
    S().ReleasePat(pat);
  }
}

TEST_F(BlendAndFill, HalfPathEqualsTheTable) {
  std::mt19937 rng(11);
  for (int i = 0; i < 5000; ++i) {
    const uint16_t s = static_cast<uint16_t>(rng()), d = static_cast<uint16_t>(rng());
    // halfMask has to clear each channel's lowest bit, or the shift would push it into the channel
    // below. It also rounds like the table: 31 and 31 give (30 + 30) / 2 = 30, the same as 15 +
    // 15. 32 bits keep the carry out of bit 15.
    const uint32_t half = g_PixelFormat.halfMask;
    ASSERT_EQ(static_cast<uint16_t>(((s & half) + (d & half)) >> 1), Blend(s, d, 32));
  }
}

TEST_F(BlendAndFill, FillRectAlpha) {
  // Darkening by half at an odd width reaches the last column.
  FillBuffer(WHITE);
  // Right and bottom are exclusive: columns 10 to 12 of row 10.
  Rect odd{10, 10, 13, 11};
  S().FillRectAlpha(odd, 0, 0, 0, 32);
  EXPECT_EQ(RowOf(Buffer(), 9, 10, 5), (V{WHITE, Px(15, 31, 15), Px(15, 31, 15), Px(15, 31, 15), WHITE}));
  // Other levels blend the colour through the table.
  for (int a : {1, 17, 32, 63}) {
    // Refilled for each level, since a second blend would start from the first one's result. The
    // clamped fill below also uses this background.
    FillBuffer(Px(10, 20, 30));
    Rect r{0, 0, 9, 1};
    S().FillRectAlpha(r, 255, 255, 255, a);
    for (int x = 0; x < 9; ++x) ASSERT_EQ(Buffer().At(x, 0), Blend(WHITE, Px(10, 20, 30), a)) << a;
    EXPECT_EQ(Buffer().At(9, 0), Px(10, 20, 30));
  }
  // The rectangle is clamped to the clip, in place.
  Rect big{-5, -5, 400, 3};
  S().FillRectAlpha(big, 0, 0, 0, 32);
  EXPECT_EQ(big.left, 0);
  EXPECT_EQ(big.top, 0);
  EXPECT_EQ(big.right, 320);
  EXPECT_EQ(big.bottom, 3);
  EXPECT_EQ(Buffer().At(319, 2), Px(5, 10, 15));
  EXPECT_EQ(Buffer().At(319, 3), Px(10, 20, 30));
  Rect outside{400, 0, 500, 10};
  S().FillRectAlpha(outside, 0, 0, 0, 32);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(BlendAndFill, FillRectRefusesRectanglesOutsideTheBuffer) {
  FillBuffer(0);
  // Unlike FillRectAlpha, FillRect refuses the whole rectangle when it is one column too wide, so
  // even (0, 0) stays black.
  const Rect wide{0, 0, 321, 10};
  S().FillRect(&wide, WHITE);
  S().FillRect(&wide, WHITE);  // the same text is shown once
  EXPECT_EQ(Messages(), (std::vector<std::string>{Utf8(u8"Error: FillRect失敗 rect(0, 0, 321, 10)")}));
  EXPECT_EQ(Buffer().At(0, 0), 0);
  const Rect empty{5, 5, 5, 9};
  S().FillRect(&empty, WHITE);
  const Rect part{2, 3, 4, 5};
  S().FillRect(&part, 0x1234);
  EXPECT_EQ(RowOf(Buffer(), 1, 3, 4), (V{0, 0x1234, 0x1234, 0}));
  EXPECT_EQ(Buffer().At(2, 5), 0);
  S().FillRect(nullptr, 0x4321);
  EXPECT_EQ(Buffer().At(319, 239), 0x4321);
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(BlendAndFill, FillRectToAndPatternFill) {
  const int32_t pat = S().CreatePat(-1, 4, 4, 0, 0);
  Pattern& p = *S().GetPattern(pat);
  const Rect inner{1, 1, 3, 2};
  S().FillRectTo(&inner, 0x00FF, pat);
  EXPECT_EQ(RowOf(*p.GetSurface(), 0, 1, 4), (V{0, 0x00FF, 0x00FF, 0}));
  // Right edge 5 passes the 4 columns, so Fill returns -1 and leaves the columns that would fit
  // alone as well.
  const Rect outside{2, 2, 5, 3};
  EXPECT_EQ(p.Fill(&outside, 1), -1);
  EXPECT_EQ(p.GetSurface()->At(2, 2), 0);
  EXPECT_EQ(p.Fill(nullptr, 7), 0);
  EXPECT_EQ(p.GetSurface()->At(3, 3), 7);
  // -1 stands for the drawing buffer; -2 and 2048 are ignored without a message.
  S().FillRectTo(nullptr, 9, -2);
  S().FillRectTo(nullptr, 9, 2048);
  S().FillRectTo(nullptr, 0x5555, -1);
  EXPECT_EQ(Buffer().At(0, 0), 0x5555);
  EXPECT_TRUE(Messages().empty());
}

// A translucent or additive draw into a slot whose surface is smaller than
// the slot cannot lock its target: reported once, nothing drawn.
TEST_F(BlendAndFill, TargetOutsideItsSurfaceIsALockError) {
  const int32_t sprite = SurfacePattern(8, 8, V(64, WHITE));
  const int32_t canvas = S().CreatePat(-1, 4, 4, 0, 0);
  ColorTable table;
  ASSERT_EQ(table.Create(256), 1);
  // The slot now counts as 8 x 8 over a 4 x 4 surface, so the sprite fits the one but not the
  // other.
  ASSERT_EQ(S().GetPattern(canvas)->CreateSoftware(8, 8, &table), 1);  // the 4 x 4 surface stays
  DrawPatInfo info;
  info.PatNum = sprite;
  info.alpha = 16;
  S().DrawPatToPat(canvas, info);
  // Alpha must be back at 64, as a lower alpha would win over additive and repeat the translucent
  // draw.
  info.alpha = 64;
  info.additive = 1;
  S().DrawPatToPat(canvas, info);
  info.additive = 0;
  S().DrawPatToPat(canvas, info);  // the opaque copy is refused silently
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Error: LockError! 2"}));
  const Surface& c = *S().GetPattern(canvas)->GetSurface();
  EXPECT_TRUE(std::all_of(c.Pixels(), c.Pixels() + 16, [](uint16_t v) { return v == 0; }));
}

// Without a drawing buffer a fill has nowhere to go and says so, once.
TEST(FillRectWithoutBuffer, ReportsTheMissingBuffer) {
  host::HeadlessHost h;
  h.SetEchoMessages(false);
  host::Install(&h);
  // Clears the memory of texts already shown, so an earlier test cannot hide this message.
  ForgetShownErrorBoxes();
  auto screen = std::make_unique<Screen>();
  screen->SetDrawFrame(1);
  screen->FillRect(nullptr, 0xFFFF);
  screen->FillRect(nullptr, 0xFFFF);
  EXPECT_EQ(h.Messages(), (std::vector<std::string>{"Error: m_pDDSBack = NULL"}));
  // The screen is destroyed while its host is still installed.
  screen.reset();
  host::Install(nullptr);
}

// Only the 5-6-5 format doubles the green value of effects 1, 3 and 4.
TEST_F(BlendAndFill, GreenIsDoubledOnlyInFiveSixFive) {
  const int32_t pat = SurfacePattern(1, 1, {0});
  auto draw = [&](int effect, int value) {
    Buffer().At(0, 0) = 0;
    DrawPatInfo info;
    info.PatNum = pat;
    info.effect = static_cast<int8_t>(effect);
    info.green = static_cast<int16_t>(value);
    S().DrawPat(info);
    return Buffer().At(0, 0);
  };
  EXPECT_EQ(draw(1, 10), Px(0, 21, 0));
  EXPECT_EQ(draw(3, 10), Px(0, 10, 0));
  EXPECT_EQ(draw(4, 10), Px(0, 21, 0));
  // The destructor restores the global 5-6-5 masks even when a fatal failure leaves the test
  // early.
  struct FiveFiveFive {
    FiveFiveFive() { g_PixelFormat.SetMasks(0x7C00, 0x03E0, 0x001F); }
    ~FiveFiveFive() { g_PixelFormat.SetMasks(0xF800, 0x07E0, 0x001F); }
  } format;
  // Green has 5 bits here, so 10 stays 10 and effect 3 halves it to 5.
  const uint16_t g555 = static_cast<uint16_t>(10 << 5);
  EXPECT_EQ(draw(1, 10), g555);
  EXPECT_EQ(draw(3, 10), static_cast<uint16_t>(5 << 5));
  EXPECT_EQ(draw(4, 10), g555);
}

namespace {

// What the drawing benchmark weighs a frame by: every draw and fill adds the
// pixels of its rectangle as clipped, keyed or not, and the count starts
// again once taken.
TEST_F(BlendAndFill, EachDrawAddsTheTargetPixelsOfItsClippedRectangle) {
  blit::TakeCoveredPixels();
  const Rect band{2, 0, 8, 3};  // 6 by 3
  S().FillRect(&band, WHITE);
  EXPECT_EQ(blit::TakeCoveredPixels(), 18u);
  EXPECT_EQ(blit::TakeCoveredPixels(), 0u);

  const int32_t pat = KeyedPattern(4, 2, V(8, 0x1234), 0x1234);  // all key: nothing shows, all is walked
  DrawPatInfo info;
  info.PatNum = pat;
  // 3 columns by 2 rows make 6 pixels a draw, so the opaque and the translucent draw count 12
  // together.
  info.x = SCREEN_WIDTH - 3;  // 3 columns on the screen
  info.y = 10;
  S().DrawPat(info);
  info.alpha = 32;
  S().DrawPat(info);
  EXPECT_EQ(blit::TakeCoveredPixels(), 12u);
  S().ReleasePat(pat);
}

}  // namespace
