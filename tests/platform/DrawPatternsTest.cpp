#include <gtest/gtest.h>

#include "ScreenTestSupport.h"
#include "platform/BitMap.h"
#include "platform/ColorTable.h"

using qvtest::Px;
using qvtest::Utf8;
using V = std::vector<uint16_t>;

namespace {

class DrawPatterns : public qvtest::ScreenTest {
 protected:
  void SetUp() override {
    qvtest::ScreenTest::SetUp();
    ASSERT_EQ(table_.Create(256), 1);
    for (int i = 0; i < 256; ++i) table_.SetColor(i, static_cast<uint8_t>(8 * i), 0, 0);  // entry i = i << 11
  }
  // A software pattern of w x h indices drawn through table_, cut as the
  // loaders cut them (keyed when the cell holds keyIndex).
  int32_t SoftPattern(int w, int h, const std::vector<uint8_t>& indices, int32_t keyIndex) {
    RgbQuad palette[BMP_PALETTE_SIZE];
    const std::vector<uint8_t> bytes = EncodeBmp8(w, h, palette, indices.data());
    BitMap bmp;
    EXPECT_EQ(bmp.LoadBmpFromMemory(bytes.data(), bytes.size()), 1);
    EntryPatParam p;
    p.bitmap = &bmp;
    p.colorTable = &table_;
    p.keyIndex = keyIndex;
    EXPECT_EQ(S().EntryPat(p), 1);
    EXPECT_TRUE(S().GetPattern(p.first)->IsSoftware());
    return p.first;
  }
  static uint16_t T(int i) { return static_cast<uint16_t>(i << 11); }  // table_ entry i
  ColorTable table_;
};

DrawPatInfo At(int32_t pat, int32_t x, int32_t y) {
  DrawPatInfo info;
  info.PatNum = pat;
  info.x = x;
  info.y = y;
  return info;
}

}  // namespace

// With a mirror the part cut off by the clip comes off the source's far side:
// what is left is what lands inside.
TEST_F(DrawPatterns, ClipAtEachEdgeWithAndWithoutMirror) {
  struct Case {
    const char* name;
    int x, y, mirrorX, mirrorY;
    int readX, readY;
    bool column;
    V expected;
  };
  const Case cases[] = {
      {"left", -2, 0, 0, 0, 0, 0, false, {3, 4, 0}},
      {"left mirrored", -2, 0, 1, 0, 0, 0, false, {2, 1, 0}},
      {"right", 318, 0, 0, 0, 317, 0, false, {0, 1, 2}},
      {"right mirrored", 318, 0, 1, 0, 317, 0, false, {0, 4, 3}},
      {"top", 0, -1, 0, 0, 0, 0, true, {5, 9, 0}},
      {"top mirrored", 0, -1, 0, 1, 0, 0, true, {5, 1, 0}},
      {"bottom", 0, 238, 0, 0, 0, 237, true, {0, 1, 5}},
      {"bottom mirrored", 0, 238, 0, 1, 0, 237, true, {0, 9, 5}},
  };
  // 4 x 3: the first column holds 1, 5, 9 from the top.
  const int32_t pat = SurfacePattern(4, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  for (const Case& c : cases) {
    FillBuffer(0);
    DrawPatInfo info = At(pat, c.x, c.y);
    info.mirrorX = c.mirrorX;
    info.mirrorY = c.mirrorY;
    S().DrawPat(info);
    EXPECT_EQ(c.column ? ColumnOf(Buffer(), c.readX, c.readY, 3) : RowOf(Buffer(), c.readX, c.readY, 3), c.expected)
        << c.name;
  }
}

// The software draw follows the same clip rule as surfaces.
TEST_F(DrawPatterns, SoftwarePatternClipsLikeASurface) {
  const int32_t pat = SoftPattern(4, 3, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, -1);
  DrawPatInfo info = At(pat, 318, 0);
  info.mirrorX = 1;
  S().DrawPat(info);
  EXPECT_EQ(RowOf(Buffer(), 317, 0, 3), (V{0, T(4), T(3)}));
  FillBuffer(0);
  DrawPatInfo up = At(pat, 0, -1);
  up.mirrorY = 1;
  S().DrawPat(up);
  EXPECT_EQ(ColumnOf(Buffer(), 0, 0, 3), (V{T(5), T(1), 0}));
  FillBuffer(0);
  DrawPatInfo left = At(pat, -3, 1);
  left.mirrorX = 1;
  S().DrawPat(left);
  EXPECT_EQ(RowOf(Buffer(), 0, 1, 2), (V{T(1), 0}));
}

// A keyed software pattern skips index 0, whatever index the key was cut
// with; the record's table replaces the pattern's own.
TEST_F(DrawPatterns, SoftwarePatternKeyAndTable) {
  const int32_t pat = SoftPattern(3, 1, {0, 2, 3}, 2);
  FillBuffer(7);
  DrawPatInfo info = At(pat, 10, 10);
  S().DrawPat(info);
  EXPECT_EQ(RowOf(Buffer(), 10, 10, 3), (V{7, T(2), T(3)}));
  ColorTable other;
  ASSERT_EQ(other.Create(4), 1);  // a short table: indices past it are black
  other.SetColor(2, 0, 0, 255);
  const int32_t wide = SoftPattern(4, 1, {1, 2, 3, 200}, -1);
  DrawPatInfo through = At(wide, 0, 20);
  through.colorTable = &other;
  S().DrawPat(through);
  EXPECT_EQ(RowOf(Buffer(), 0, 20, 4), (V{0, 0x001F, 0, 0}));
}

// Software patterns take no alpha, light, effect or scale.
TEST_F(DrawPatterns, SoftwarePatternIgnoresBlending) {
  const int32_t pat = SoftPattern(2, 1, {1, 2}, -1);
  const int32_t canvas = S().CreatePat(-1, 8, 8, 0, 0);
  DrawPatInfo info = At(pat, 0, 0);
  info.alpha = 10;
  info.additive = 1;
  info.effect = 4;
  info.scaleX = info.scaleY = 1024;
  S().DrawPatToPat(canvas, info);
  const Surface& c = *S().GetPattern(canvas)->GetSurface();
  EXPECT_EQ(RowOf(c, 0, 0, 3), (V{T(1), T(2), 0}));
  EXPECT_EQ(c.At(0, 1), 0);
}

TEST_F(DrawPatterns, DisabledScreenStillDrawsIntoPatterns) {
  const int32_t pat = SurfacePattern(2, 1, {5, 6});
  const int32_t canvas = S().CreatePat(-1, 4, 4, 0, 0);
  S().SetDrawFrame(0);
  DrawPatInfo info = At(pat, 0, 0);
  S().DrawPat(info);
  S().DrawPatRect(info, Rect{0, 0, 2, 1});
  S().FillRect(nullptr, 0xFFFF);
  Rect all{0, 0, 320, 240};
  S().FillRectAlpha(all, 255, 255, 255, 32);
  DrawPatInfo cell = At(pat, 0, 0);
  S().DrawCell8(cell, 0, nullptr);
  EXPECT_EQ(RowOf(Buffer(), 0, 0, 2), (V{0, 0}));
  S().DrawPatToPat(canvas, info);
  EXPECT_EQ(RowOf(*S().GetPattern(canvas)->GetSurface(), 0, 0, 2), (V{5, 6}));
  S().FillRectTo(nullptr, 9, canvas);
  EXPECT_EQ(S().GetPattern(canvas)->GetSurface()->At(3, 3), 9);
}

TEST_F(DrawPatterns, InvalidSlotsDrawNothing) {
  const int32_t pat = SurfacePattern(2, 2, {1, 1, 1, 1});
  const int32_t canvas = S().CreatePat(-1, 4, 4, 0, 0);
  for (int32_t n : {-1, -100, 2048, 5000}) {
    DrawPatInfo info = At(n, 0, 0);
    S().DrawPat(info);
    S().DrawPatToPat(canvas, info);
    S().DrawPatRect(info, Rect{0, 0, 1, 1});
    S().DrawCell8(info, 0, nullptr);
  }
  DrawPatInfo tooFar = At(pat, 0, 0);
  S().DrawPatToPat(2048, tooFar);
  S().DrawPatRectToPat(2048, tooFar, Rect{0, 0, 1, 1});
  DrawPatInfo unused = At(1000, 0, 0);  // a slot never filled
  S().DrawPat(unused);
  DrawPatInfo clear = At(pat, 0, 0);
  clear.alpha = 0;
  S().DrawPat(clear);
  EXPECT_EQ(Buffer().At(0, 0), 0);
  EXPECT_EQ(S().GetPattern(canvas)->GetSurface()->At(0, 0), 0);
  EXPECT_TRUE(Messages().empty());
}

// Only the opaque draw into a pattern scales; DrawPat draws at 100 % and
// says so in the record.
TEST_F(DrawPatterns, ScaledDrawsIntoPatterns) {
  const int32_t pat = SurfacePattern(2, 2, {1, 2, 3, 4});
  const int32_t canvas = S().CreatePat(-1, 8, 8, 0, 0);
  const Surface& c = *S().GetPattern(canvas)->GetSurface();
  DrawPatInfo info = At(pat, 1, 1);
  info.scaleX = info.scaleY = 512;
  S().DrawPatToPat(canvas, info);
  EXPECT_EQ(RowOf(c, 0, 1, 6), (V{0, 1, 1, 2, 2, 0}));
  EXPECT_EQ(RowOf(c, 0, 4, 6), (V{0, 3, 3, 4, 4, 0}));
  EXPECT_EQ(c.At(1, 5), 0);

  // Partly outside: refused whole.
  S().FillRectTo(nullptr, 0, canvas);
  DrawPatInfo outside = At(pat, 5, 0);
  outside.scaleX = outside.scaleY = 512;
  S().DrawPatToPat(canvas, outside);
  DrawPatInfo above = At(pat, 0, -1);
  above.scaleX = 512;
  S().DrawPatToPat(canvas, above);
  EXPECT_TRUE(std::all_of(c.Pixels(), c.Pixels() + 64, [](uint16_t v) { return v == 0; }));

  // A reduction takes the pixel under each target pixel's centre; mirrored
  // and keyed as the opaque draw is.
  const int32_t strip = KeyedPattern(10, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 3);
  S().FillRectTo(nullptr, 0x7777, canvas);
  DrawPatInfo half = At(strip, 0, 6);
  half.scaleX = 128;
  S().DrawPatToPat(canvas, half);
  EXPECT_EQ(RowOf(c, 0, 6, 6), (V{1, 0x7777, 5, 7, 9, 0x7777}));
  DrawPatInfo flipped = At(strip, 0, 7);
  flipped.scaleX = 128;
  flipped.mirrorX = 1;
  S().DrawPatToPat(canvas, flipped);
  EXPECT_EQ(RowOf(c, 0, 7, 6), (V{8, 6, 4, 2, 0, 0x7777}));

  // Translucent draws ignore the scale.
  S().FillRectTo(nullptr, 0, canvas);
  DrawPatInfo faded = At(pat, 0, 0);
  faded.scaleX = faded.scaleY = 1024;
  faded.alpha = 32;
  S().DrawPatToPat(canvas, faded);
  EXPECT_EQ(RowOf(c, 0, 0, 3), (V{0, 1, 0}));

  FillBuffer(0);
  DrawPatInfo screen = At(pat, 0, 0);
  screen.scaleX = screen.scaleY = 512;
  S().DrawPat(screen);
  EXPECT_EQ(screen.scaleX, 256);
  EXPECT_EQ(screen.scaleY, 256);
  EXPECT_EQ(RowOf(Buffer(), 0, 0, 3), (V{1, 2, 0}));
}

TEST_F(DrawPatterns, KeyedOpaqueDrawSkipsTheKey) {
  const int32_t pat = KeyedPattern(5, 1, {7, 1, 7, 2, 7}, 7);
  FillBuffer(3);
  DrawPatInfo info = At(pat, 0, 0);
  S().DrawPat(info);
  EXPECT_EQ(RowOf(Buffer(), 0, 0, 5), (V{3, 1, 3, 2, 3}));
  DrawPatInfo flipped = At(pat, 0, 1);
  flipped.mirrorX = 1;
  S().GetPattern(pat)->GetSurface()->At(0, 0) = 4;
  S().DrawPat(flipped);
  EXPECT_EQ(RowOf(Buffer(), 0, 1, 5), (V{3, 2, 3, 1, 4}));
}

TEST_F(DrawPatterns, DrawCell8CellsAndParts) {
  // 16 x 16: four cells, pixel (x, y) = x + 16 y + 1.
  std::vector<uint16_t> px(256);
  for (int i = 0; i < 256; ++i) px[static_cast<size_t>(i)] = static_cast<uint16_t>(i + 1);
  const int32_t pat = SurfacePattern(16, 16, px);
  DrawPatInfo info = At(pat, 100, 100);
  S().DrawCell8(info, 4, nullptr);
  S().DrawCell8(info, -1, nullptr);
  EXPECT_EQ(Buffer().At(100, 100), 0);
  S().DrawCell8(info, 3, nullptr);
  EXPECT_EQ(RowOf(Buffer(), 100, 100, 9), (V{137, 138, 139, 140, 141, 142, 143, 144, 0}));
  EXPECT_EQ(Buffer().At(100, 107), 8 * 16 + 8 + 1 + 7 * 16);
  EXPECT_EQ(Buffer().At(100, 108), 0);

  FillBuffer(0);
  const Rect part{2, 0, 4, 8};
  S().DrawCell8(info, 0, &part);
  EXPECT_EQ(RowOf(Buffer(), 100, 100, 5), (V{3, 4, 5, 6, 0}));
  EXPECT_EQ(Buffer().At(103, 107), 6 + 7 * 16);

  // Into a slot through the record's target.
  const int32_t canvas = S().CreatePat(-1, 8, 8, 0, 0);
  DrawPatInfo into = At(pat, 0, 0);
  into.target = canvas;
  S().DrawCell8(into, 1, nullptr);
  EXPECT_EQ(S().GetPattern(canvas)->GetSurface()->At(0, 0), 9);
  into.target = 2048;
  S().DrawCell8(into, 1, nullptr);

  // Narrower than a cell: no cells at all.
  const int32_t narrow = SurfacePattern(4, 16, std::vector<uint16_t>(64, 1));
  DrawPatInfo n = At(narrow, 0, 0);
  S().DrawCell8(n, 0, nullptr);
  EXPECT_EQ(Buffer().At(0, 0), 0);
}

TEST_F(DrawPatterns, RectangleDraws) {
  const int32_t pat = SurfacePattern(4, 1, {1, 2, 3, 4});
  DrawPatInfo info = At(pat, 0, 0);
  S().DrawPatRect(info, Rect{1, 0, 2, 1});
  EXPECT_EQ(RowOf(Buffer(), 0, 0, 3), (V{2, 3, 0}));
  DrawPatInfo flipped = At(pat, 0, 1);
  flipped.mirrorX = 1;
  S().DrawPatRect(flipped, Rect{1, 0, 2, 1});
  EXPECT_EQ(RowOf(Buffer(), 0, 1, 3), (V{3, 2, 0}));
  // Alpha and additive light do not touch rectangle draws.
  DrawPatInfo faded = At(pat, 0, 2);
  faded.alpha = 0;
  faded.additive = 1;
  S().DrawPatRect(faded, Rect{0, 0, 2, 1});
  EXPECT_EQ(RowOf(Buffer(), 0, 2, 2), (V{1, 2}));
  // A source rectangle outside the pattern is refused, surface or software.
  DrawPatInfo off = At(pat, 0, 3);
  S().DrawPatRect(off, Rect{3, 0, 2, 1});
  S().DrawPatRect(off, Rect{-1, 0, 2, 1});
  const int32_t soft = SoftPattern(2, 2, {1, 2, 3, 4}, -1);
  DrawPatInfo s = At(soft, 0, 3);
  S().DrawPatRect(s, Rect{1, 1, 2, 2});
  EXPECT_EQ(RowOf(Buffer(), 0, 3, 3), (V{0, 0, 0}));
  S().DrawPatRect(s, Rect{1, 0, 1, 2});
  EXPECT_EQ(ColumnOf(Buffer(), 0, 3, 2), (V{T(2), T(4)}));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DrawPatterns, RectangleCoreMessages) {
  const int32_t pat = SurfacePattern(2, 1, {1, 2});
  const int32_t soft = SoftPattern(2, 1, {1, 2}, -1);  // a slot without surface
  DrawPatInfo info = At(pat, 0, 0);
  S().DrawPatRectToPat(soft, info, Rect{0, 0, 2, 1});
  S().DrawPatRectToPat(soft, info, Rect{0, 0, 2, 1});
  const int32_t empty = S().CreatePat(-1, 2, 2, 0, 0);
  S().GetPattern(empty)->Release();
  DrawPatInfo fromEmpty = At(empty, 0, 0);
  S().DrawPatRect(fromEmpty, Rect{0, 0, 1, 1});
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Error: lpDDS = NULL", "Error: m_pDDSbuf = NULL "}));
}

TEST_F(DrawPatterns, DrawingAPatternOntoItself) {
  const int32_t pat = SurfacePattern(4, 1, {1, 2, 3, 4});
  DrawPatInfo info = At(pat, 1, 0);
  S().DrawPatToPat(pat, info);
  EXPECT_EQ(RowOf(*S().GetPattern(pat)->GetSurface(), 0, 0, 4), (V{1, 1, 2, 3}));
}

// A keyed pattern drawn again at the same pixels copies its runs of non-key
// pixels instead of testing each one; the result must not change, clipped or
// mirrored, in any blitter.
TEST_F(DrawPatterns, RepeatedKeyedDrawsMatchTheFirst) {
  std::vector<uint16_t> px(13 * 7);
  uint32_t seed = 3;
  for (uint16_t& p : px) {
    seed = seed * 1103515245u + 12345u;
    p = (seed >> 16) % 3 == 0 ? 0xF81F : static_cast<uint16_t>(seed >> 8);
  }
  const int32_t pat = KeyedPattern(13, 7, px, 0xF81F);
  struct Place {
    int x, y;
  };
  for (const Place at : {Place{-5, -3}, Place{310, 235}, Place{100, 100}, Place{-12, 0}, Place{315, -6}}) {
    for (int mode = 0; mode < 4 * 4; ++mode) {
      DrawPatInfo info;
      info.PatNum = pat;
      info.x = at.x;
      info.y = at.y;
      info.mirrorX = mode & 1;
      info.mirrorY = (mode >> 1) & 1;
      const int blitter = mode >> 2;
      info.alpha = blitter == 1 ? 40 : 64;
      info.additive = blitter == 2 ? 1 : 0;
      info.effect = blitter == 3 ? 1 : 0;
      info.red = 5;
      S().GetPattern(pat)->GetSurface()->Pixels();  // a change: the next draw tests each pixel
      std::vector<std::vector<uint16_t>> results;
      for (int pass = 0; pass < 2; ++pass) {
        FillBuffer(0x3333);
        S().DrawPat(info);
        results.emplace_back(Buffer().Pixels(), Buffer().Pixels() + 320 * 240);
      }
      ASSERT_EQ(results[0], results[1]) << at.x << "," << at.y << " mode " << mode;
    }
  }
  EXPECT_NE(S().GetPattern(pat)->GetSurface()->KeyedSpans(), nullptr);
}

// The runs copied once a keyed sprite is drawn again, and the mirror image a
// whole sprite drawn mirrored is then copied from, against the first draw's
// pixel by pixel test: runs of every length the copy treats apart (1 to 18,
// 24, 25, 31 to 33, 40, 41, 48, 49, 56, 57, 64, 65 and 100 pixels, a whole
// row, none),
// whole and cut at each edge, in both mirrors and through every blitter.
TEST_F(DrawPatterns, KeyedRunsAndMirrorImageMatchThePixelByPixelDraw) {
  constexpr int W = 200, H = 8;
  constexpr uint16_t KEY = 0xF81F;
  const std::vector<std::vector<int>> rows = {
      {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18}, {24, 25, 31, 32, 33, 40}, {41, 48, 49},
      {56, 57, 64}, {65, 100}, {W}, {}};
  std::vector<uint16_t> px(W * H, KEY);
  uint32_t seed = 11;
  const auto colour = [&seed] {
    seed = seed * 1103515245u + 12345u;
    const uint16_t c = static_cast<uint16_t>(seed >> 9);
    return c == KEY ? uint16_t{1} : c;
  };
  for (int y = 0; y < static_cast<int>(rows.size()); ++y) {
    int x = y % 2;  // runs starting at odd and even columns
    for (int length : rows[static_cast<size_t>(y)]) {
      for (int i = 0; i < length && x < W; ++i) px[static_cast<size_t>(y * W + x++)] = colour();
      x += 1 + y % 3;
    }
  }
  for (int x = 0; x < W; ++x) px[static_cast<size_t>((H - 1) * W + x)] = x % 3 == 0 ? KEY : colour();
  const int32_t pat = KeyedPattern(W, H, px, KEY);
  Surface& sprite = *S().GetPattern(pat)->GetSurface();

  struct Place {
    const char* where;
    int x, y;
  };
  const Place places[] = {{"whole", 60, 100}, {"cut at the left", -37, 20},      {"cut at the right", 170, 30},
                          {"cut at the top", 10, -3}, {"cut at the bottom", 90, 235}, {"cut at a corner", -61, -5}};
  struct Blitter {
    const char* name;
    int alpha, additive, effect;
  };
  const Blitter blitters[] = {{"opaque", 64, 0, 0},  {"translucent", 40, 0, 0}, {"half", 32, 0, 0},
                              {"additive", 64, 1, 0}, {"tint", 64, 0, 1},        {"silhouette", 64, 0, 4}};
  std::vector<uint16_t> background(320 * 240);
  for (size_t i = 0; i < background.size(); ++i) background[i] = static_cast<uint16_t>(i * 40503u >> 3);
  std::vector<uint16_t> first, again;
  for (const Place& at : places) {
    for (const Blitter& b : blitters) {
      for (int mode = 0; mode < 8; ++mode) {
        const bool rectangle = mode >= 4;  // the whole pattern as a rectangle draw
        SCOPED_TRACE(testing::Message() << at.where << ", " << b.name << ", mirror " << (mode & 1) << " flip "
                                        << ((mode >> 1) & 1) << (rectangle ? ", as a rectangle" : ""));
        DrawPatInfo info = At(pat, at.x, at.y);
        info.mirrorX = mode & 1;
        info.mirrorY = (mode >> 1) & 1;
        info.alpha = b.alpha;
        info.additive = static_cast<uint8_t>(b.additive);
        info.effect = static_cast<int8_t>(b.effect);
        info.red = 7;
        info.green = 3;
        info.blue = 20;
        sprite.Pixels();  // a change: the next draw tests each pixel
        for (int pass = 0; pass < 3; ++pass) {
          std::copy(background.begin(), background.end(), Buffer().Pixels());
          if (rectangle) S().DrawPatRect(info, Rect{0, 0, W, H});
          else S().DrawPat(info);
          (pass == 0 ? first : again).assign(Buffer().Pixels(), Buffer().Pixels() + 320 * 240);
          if (pass == 0) EXPECT_NE(first, background) << "the sprite shows";
          else ASSERT_EQ(again, first) << "pass " << pass;
        }
        // What the later passes copied from is there: the mirror image for
        // a whole sprite mirrored, else the runs.
        if (info.mirrorX && at.x == places[0].x) EXPECT_NE(sprite.Mirrored(), nullptr);
        else EXPECT_NE(sprite.KeyedSpans(), nullptr);
      }
    }
  }
}

// Parts of a keyed sheet drawn as a glyph is, a rectangle anywhere along the
// sheet's rows: the later draws start each row's copy at the first run that
// reaches the part, from an index of every 16 columns, and must find the same
// pixels as the first draw's test of each pixel, the part starting on a block
// of the index, just before or after one, or far along the row, in both
// mirrors and through a blend.
TEST_F(DrawPatterns, PartsFarAlongAKeyedSheetMatchThePixelByPixelDraw) {
  constexpr int W = 200, H = 6;
  constexpr uint16_t KEY = 0xF81F;
  std::vector<uint16_t> px(W * H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      px[static_cast<size_t>(y * W + x)] = (x * 7 + y * 3) % (5 + y) < 2 + y % 3 ? KEY : static_cast<uint16_t>(x * 331 + y);
  const int32_t pat = KeyedPattern(W, H, px, KEY);
  Surface& sheet = *S().GetPattern(pat)->GetSurface();
  std::vector<uint16_t> first, again;
  for (const int left : {0, 1, 7, 15, 16, 17, 31, 32, 33, 120, 183, 192, 199}) {
    for (const int width : {1, 8, 17}) {
      if (left + width > W) continue;
      for (int mode = 0; mode < 8; ++mode) {
        SCOPED_TRACE(testing::Message() << "columns " << left << " to " << left + width << ", mode " << mode);
        DrawPatInfo info = At(pat, 150, 100);
        info.mirrorX = mode & 1;
        info.mirrorY = (mode >> 1) & 1;
        info.alpha = mode >= 4 ? 40 : 64;
        sheet.Pixels();  // a change: the next draw tests each pixel
        for (int pass = 0; pass < 2; ++pass) {
          FillBuffer(0x3333);
          S().DrawPatRect(info, Rect{left, 1, width, H - 2});
          (pass == 0 ? first : again).assign(Buffer().Pixels(), Buffer().Pixels() + 320 * 240);
        }
        ASSERT_EQ(again, first);
        EXPECT_NE(sheet.KeyedSpans(), nullptr);
      }
    }
  }
}

// A slot that gets a surface is no longer drawn as the software pattern it
// held before: those pixels were made for another size.
TEST_F(DrawPatterns, ASurfaceReplacesTheSoftwarePatternOfItsSlot) {
  const int32_t slot = SoftPattern(2, 2, {1, 2, 3, 4}, -1);
  ASSERT_EQ(S().CreatePat(slot, 8, 8, 0, 0), slot);
  EXPECT_FALSE(S().GetPattern(slot)->IsSoftware());
  EXPECT_EQ(S().GetPattern(slot)->SoftPixels(), nullptr);
  S().FillRectTo(nullptr, 0x1234, slot);
  DrawPatInfo info = At(slot, 0, 0);
  S().DrawPat(info);
  EXPECT_EQ(Buffer().At(0, 0), 0x1234);
  EXPECT_EQ(Buffer().At(7, 7), 0x1234);
  EXPECT_EQ(Buffer().At(8, 8), 0);
}

// Source rectangles and cell parts far outside every pattern draw nothing,
// whatever their values, surface or software.
TEST_F(DrawPatterns, ExtremeRectanglesDrawNothing) {
  const int32_t pat = SurfacePattern(16, 8, std::vector<uint16_t>(128, 5));
  const int32_t soft = SoftPattern(16, 8, std::vector<uint8_t>(128, 3), -1);
  constexpr int32_t MAX = 0x7FFFFFFF, MIN = -MAX - 1;
  const Rect rects[] = {{MAX - 2, 0, 8, 1}, {0, MAX - 2, 1, 8}, {MIN, MIN, MAX, MAX}, {MAX, MAX, MAX, MAX}};
  for (const int32_t p : {pat, soft}) {
    for (const Rect& r : rects) {
      DrawPatInfo info = At(p, 0, 0);
      S().DrawPatRect(info, r);
      info.effect = 1;
      S().DrawPatRect(info, r);
      DrawPatInfo cell = At(p, 0, 0);
      S().DrawCell8(cell, 1, &r);
    }
    DrawPatInfo far = At(p, MAX - 4, MAX - 4);
    S().DrawPat(far);
    S().DrawPatRect(far, Rect{0, 0, 8, 8});
  }
  EXPECT_TRUE(std::all_of(Buffer().Pixels(), Buffer().Pixels() + 320 * 240, [](uint16_t v) { return v == 0; }));
}

// The colour effect of a rectangle draw, mirrored and cut by the clip, reads
// the same source pixels as the plain rectangle draw.
TEST_F(DrawPatterns, EffectRectangleFollowsTheClipRule) {
  // 6 x 2, pixel (x, y) = x + 6 y + 1 in the blue channel.
  const int32_t pat = SurfacePattern(6, 2, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
  const Rect rect{1, 0, 4, 2};  // columns 1 to 4
  struct Case {
    const char* name;
    int x, mirrorX, mirrorY;
    int readX, n;
    V row0;
  };
  const Case cases[] = {
      {"left", -1, 0, 0, 0, 3, {3, 4, 5}},
      {"left mirrored", -1, 1, 0, 0, 3, {4, 3, 2}},
      {"right", 318, 0, 0, 318, 2, {2, 3}},
      {"right mirrored", 318, 1, 0, 318, 2, {5, 4}},
      {"mirrored up-down", 10, 0, 1, 10, 4, {8, 9, 10, 11}},
  };
  for (const Case& c : cases) {
    for (int effect : {0, 2}) {
      FillBuffer(0);
      DrawPatInfo info = At(pat, c.x, 0);
      info.mirrorX = c.mirrorX;
      info.mirrorY = c.mirrorY;
      info.effect = static_cast<int8_t>(effect);  // effect 2 at 100 % copies the pixels
      info.red = info.green = info.blue = 100;
      S().DrawPatRect(info, rect);
      EXPECT_EQ(RowOf(Buffer(), c.readX, 0, c.n), c.row0) << c.name << " effect " << effect;
    }
  }
  EXPECT_TRUE(Messages().empty());
}

// The zoomed draw multiplies both scales by the display's zoom; a scaled
// opaque draw is not clipped, so one reaching past the buffer is refused.
TEST_F(DrawPatterns, ZoomedDrawsScaleByTheDisplayZoom) {
  ScreenInitParam param;
  param.zoom = 512;
  screen_ = std::make_unique<Screen>();
  ASSERT_EQ(S().Init(param), 1);
  S().SetDrawFrame(1);
  const int32_t pat = SurfacePattern(2, 2, {1, 2, 3, 4});
  FillBuffer(0);
  DrawPatInfo info = At(pat, 1, 1);
  S().DrawPatZoom(info);
  EXPECT_EQ(info.scaleX, 512);
  EXPECT_EQ(info.scaleY, 512);
  EXPECT_EQ(RowOf(Buffer(), 0, 1, 6), (V{0, 1, 1, 2, 2, 0}));
  EXPECT_EQ(RowOf(Buffer(), 0, 4, 6), (V{0, 3, 3, 4, 4, 0}));
  EXPECT_EQ(Buffer().At(1, 5), 0);
  // Half the size at zoom 2 is the size itself, clipped as every such draw.
  FillBuffer(0);
  DrawPatInfo half = At(pat, -1, 0);
  half.scaleX = half.scaleY = 128;
  S().DrawPatZoom(half);
  EXPECT_EQ(RowOf(Buffer(), 0, 0, 2), (V{2, 0}));
  // Reaching past the buffer: nothing, and no message.
  FillBuffer(0);
  DrawPatInfo edge = At(pat, 318, 0);
  S().DrawPatZoom(edge);
  S().SetDrawFrame(0);
  DrawPatInfo off = At(pat, 0, 0);
  S().DrawPatZoom(off);
  EXPECT_EQ(off.scaleX, 256) << "a disabled screen leaves the record alone";
  EXPECT_TRUE(std::all_of(Buffer().Pixels(), Buffer().Pixels() + 320 * 240, [](uint16_t v) { return v == 0; }));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DrawPatterns, StretchedDrawsAreUnclippedUnkeyedAndMirroredLeftRightOnly) {
  const int32_t keyed = KeyedPattern(2, 1, {5, 0}, 0);
  const int32_t square = SurfacePattern(2, 2, {1, 2, 3, 4});
  const int32_t canvas = S().CreatePat(-1, 8, 2, 0, 0);
  Surface& c = *S().GetPattern(canvas)->GetSurface();
  S().FillRectTo(nullptr, 0x7777, canvas);
  DrawPatInfo info = At(keyed, 1, 0);
  info.scaleX = 512;
  S().DrawPatStretch(&c, info);
  EXPECT_EQ(RowOf(c, 0, 0, 6), (V{0x7777, 5, 5, 0, 0, 0x7777})) << "the key is drawn too";
  info.mirrorX = 1;
  info.y = 1;
  S().DrawPatStretch(&c, info);
  EXPECT_EQ(RowOf(c, 0, 1, 6), (V{0x7777, 0, 0, 5, 5, 0x7777}));
  DrawPatInfo upDown = At(square, 0, 0);
  upDown.mirrorY = 1;
  upDown.scaleX = 384;
  upDown.scaleY = 128;
  S().DrawPatStretch(&c, upDown);
  EXPECT_EQ(RowOf(c, 0, 0, 3), (V{3, 4, 4})) << "no up-down mirror; each pixel takes the source under its centre";
  // Onto the drawing buffer, at its very edge.
  FillBuffer(0);
  DrawPatInfo corner = At(square, 318, 238);
  S().DrawPatStretch(&Buffer(), corner);
  EXPECT_EQ(RowOf(Buffer(), 318, 239, 2), (V{3, 4}));
  EXPECT_TRUE(Messages().empty());

  DrawPatInfo past = At(keyed, 7, 0);
  past.scaleX = 512;
  S().DrawPatStretch(&c, past);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Error: DDERR_INVALIDRECT", "Error: ( 7, 0 ) - ( 11 , 1 )"}));
  EXPECT_EQ(c.At(7, 0), 0x7777);
  DrawPatInfo empty = At(keyed, 0, 0);
  empty.scaleY = 0;
  S().DrawPatStretch(&c, empty);
  EXPECT_TRUE(Shown("Error: ( 0, 0 ) - ( 2 , 0 )"));
  S().DrawPatStretch(nullptr, info);
  EXPECT_TRUE(Shown("Error: lpDDS = NULL"));
  const int32_t soft = SoftPattern(2, 1, {1, 2}, -1);
  S().DrawPatStretch(&c, At(soft, 0, 0));
  EXPECT_TRUE(Shown(Utf8(u8"Error: m_pDDSbuf = NULL 描画ができません。")));
}
