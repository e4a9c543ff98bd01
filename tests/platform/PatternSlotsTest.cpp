#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "ScreenTestSupport.h"
#include "mkdata/BmpWriter.h"
#include "platform/BitMap.h"
#include "platform/ColorTable.h"

using qvtest::Utf8;

namespace {

// A picture whose pixel (x, y) has index `indexOf(x, y)`; palette entry i is
// (i, i, i) except where the test sets it.
template <class F>
mkdata::IndexedImage Picture(int w, int h, F indexOf) {
  mkdata::IndexedImage img(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) img.Set(x, y, static_cast<uint8_t>(indexOf(x, y)));
  for (int i = 0; i < 256; ++i) {
    const uint8_t v = static_cast<uint8_t>(i);
    img.palette[static_cast<size_t>(i)] = {v, v, v};
  }
  return img;
}

class PatternSlots : public qvtest::ScreenTest {
 protected:
  // The picture as the Screen's bitmap for the next EntryPat.
  BitMap& Use(const mkdata::IndexedImage& img) {
    const std::vector<uint8_t> bytes = mkdata::EncodeBmp8(img);
    bitmap_ = std::make_unique<BitMap>();
    EXPECT_EQ(bitmap_->LoadBmpFromMemory(bytes.data(), bytes.size()), 1);
    return *bitmap_;
  }
  std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qv-pattern-test";
    std::filesystem::create_directories(dir);
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return (dir / name).string();
  }
  std::unique_ptr<BitMap> bitmap_;
};

const std::string ENTRY_PAT_CAPTION = Utf8(u8"EntryPat のエラー: ");

}  // namespace

// The cutter wraps to the next row only when a column starts at or past the
// right edge, so a partial column at the end of a row fails the cut.
TEST_F(PatternSlots, PartialColumnStopsTheCutAfterTheFullCells) {
  EntryPatParam p;
  p.bitmap = &Use(Picture(100, 60, [](int, int) { return 1; }));
  p.cellWidth = p.cellHeight = 30;
  EXPECT_EQ(S().EntryPat(p), 3);
  EXPECT_EQ(p.count, 6);
  EXPECT_EQ(p.first, 0);
  EXPECT_EQ(S().GetPatternCount(), 3);
  EXPECT_TRUE(Shown(ENTRY_PAT_CAPTION + Utf8(u8"CutBit がエラーを返しました。")));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(S().GetPattern(i)->GetSlotNumber(), i);
    EXPECT_EQ(S().GetPattern(i)->GetWidth(), 30);
  }
}

// A loaded cell's surface is made without clearing it, as its pixels are
// written next; the cell whose cut fails keeps its surface, black as a new
// one is, whatever memory it was given.
TEST_F(PatternSlots, TheCellWhoseCutFailsIsLeftBlack) {
  {
    // Freed blocks of a cell surface's size, which the next ones are likely to reuse.
    std::vector<std::vector<uint16_t>> used;
    for (int i = 0; i < 4; ++i) used.emplace_back(30 * 30, 0xABCD);
  }
  EntryPatParam p;
  p.bitmap = &Use(Picture(100, 60, [](int, int) { return 7; }));
  p.cellWidth = p.cellHeight = 30;
  ASSERT_EQ(S().EntryPat(p), 3);
  for (int i = 0; i < 3; ++i) {
    const Surface* s = S().GetPattern(i)->GetSurface();
    EXPECT_TRUE(std::all_of(s->Pixels(), s->Pixels() + 30 * 30, [](uint16_t v) { return v == RGB16(7, 7, 7); })) << i;
  }
  const Surface* failed = S().GetPattern(3)->GetSurface();
  ASSERT_NE(failed, nullptr);
  EXPECT_TRUE(std::all_of(failed->Pixels(), failed->Pixels() + 30 * 30, [](uint16_t v) { return v == 0; }));
}

TEST_F(PatternSlots, TooManyCellsStopAtTheEndOfTheBitmap) {
  EntryPatParam p;
  p.bitmap = &Use(Picture(90, 60, [](int x, int y) { return x / 30 + 3 * (y / 30); }));
  p.cellWidth = p.cellHeight = 30;
  p.count = 10;
  EXPECT_EQ(S().EntryPat(p), 6);
  EXPECT_TRUE(Shown(ENTRY_PAT_CAPTION + Utf8(u8"BitMap 終端に来ました。")));
  EXPECT_EQ(S().GetPatternCount(), 6);
  // Cells run row by row: cell 4 is the middle of the second row.
  EXPECT_EQ(S().GetPattern(4)->GetSurface()->At(0, 0), RGB16(4, 4, 4));
}

// The count rises only for slots at or past it.
TEST_F(PatternSlots, PatternCountArithmetic) {
  for (int i = 0; i < 5; ++i) ASSERT_EQ(S().CreatePat(-1, 8, 8, 0, 0), i);
  struct Case {
    const char* name;
    int32_t first, usedFirst, countAfter;
  };
  const Case cases[] = {
      {"below the count", 1, 1, 5},
      {"the next free slot", -1, 5, 7},
      {"far above the count", 100, 100, 9},
  };
  const mkdata::IndexedImage img = Picture(16, 8, [](int, int) { return 2; });
  for (const Case& c : cases) {
    EntryPatParam p;
    p.bitmap = &Use(img);
    p.first = c.first;
    p.cellWidth = 8;
    EXPECT_EQ(S().EntryPat(p), 2) << c.name;
    EXPECT_EQ(p.first, c.usedFirst) << c.name;
    EXPECT_EQ(S().GetPatternCount(), c.countAfter) << c.name;
    EXPECT_EQ(S().GetPattern(c.usedFirst + 1)->GetSlotNumber(), c.usedFirst + 1) << c.name;
  }
}

TEST_F(PatternSlots, SlotLimits) {
  const mkdata::IndexedImage img = Picture(8, 8, [](int, int) { return 2; });
  EntryPatParam tooFar;
  tooFar.bitmap = &Use(img);
  tooFar.first = 2049;
  EXPECT_EQ(S().EntryPat(tooFar), 0);
  EXPECT_TRUE(Shown(Utf8(u8"ERROR: 読みこむ数が大きすぎます。")));
  // 2048 itself passes and stops at the first slot.
  EntryPatParam last;
  last.bitmap = &Use(img);
  last.first = 2048;
  EXPECT_EQ(S().EntryPat(last), 0);
  EXPECT_TRUE(Shown(ENTRY_PAT_CAPTION + Utf8(u8"i が MAX_PA_NUM を超えました。")));
  EntryPatParam none;
  EXPECT_EQ(S().EntryPat(none), 0);
  EXPECT_TRUE(Shown(Utf8(u8"Error: ビットマップが関連付けられていません。")));
}

// Values that would reach outside the slots or the picture take the
// "too large" refusal with its detail line.
TEST_F(PatternSlots, BadCellParametersAreRefused) {
  struct Case {
    const char* name;
    int32_t first, x, y, cw, ch;
    const char8_t* detail;
  };
  const Case cases[] = {
      {"cell wider than the picture", -1, 0, 0, 9, -1, u8"type=0, x=0, y=0, w=9, h=-1, bw=8, bh=4"},
      {"origin past the bottom", -1, 0, 2, 4, 4, u8"type=0, x=0, y=2, w=4, h=4, bw=8, bh=4"},
      {"slot below -1", -2, 0, 0, 4, 4, u8"type=0, x=0, y=0, w=4, h=4, bw=8, bh=4"},
      {"cell width 0", -1, 0, 0, 0, 4, u8"type=0, x=0, y=0, w=0, h=4, bw=8, bh=4"},
      {"cell height -5", -1, 0, 0, 4, -5, u8"type=0, x=0, y=0, w=4, h=-5, bw=8, bh=4"},
      {"negative origin", -1, -4, 0, 4, 4, u8"type=0, x=-4, y=0, w=4, h=4, bw=8, bh=4"},
  };
  const mkdata::IndexedImage img = Picture(8, 4, [](int, int) { return 2; });
  for (const Case& c : cases) {
    EntryPatParam p;
    p.bitmap = &Use(img);
    p.first = c.first;
    p.x = c.x;
    p.y = c.y;
    p.cellWidth = c.cw;
    p.cellHeight = c.ch;
    const size_t before = Messages().size();
    EXPECT_EQ(S().EntryPat(p), 0) << c.name;
    ASSERT_EQ(Messages().size(), before + 2) << c.name;
    EXPECT_EQ(Messages()[before], ENTRY_PAT_CAPTION + Utf8(u8"指定したサイズが大きすぎます")) << c.name;
    EXPECT_EQ(Messages()[before + 1], "Error: " + Utf8(c.detail)) << c.name;
    EXPECT_EQ(S().GetPatternCount(), 0) << c.name;
  }
}

TEST_F(PatternSlots, TopDownBitmapIsRefused) {
  qvtest::BmpRecipe recipe;
  recipe.height = -2;
  const std::vector<uint8_t> bytes = qvtest::MakeBmp(recipe);
  BitMap bmp;
  ASSERT_EQ(bmp.LoadBmpFromMemory(bytes.data(), bytes.size()), 1);
  EntryPatParam p;
  p.bitmap = &bmp;
  EXPECT_EQ(S().EntryPat(p), 0);
  EXPECT_TRUE(Shown(ENTRY_PAT_CAPTION + Utf8(u8"指定したサイズが大きすぎます")));
  EXPECT_TRUE(Shown(Utf8(u8"Error: type=0, x=0, y=0, w=-1, h=-1, bw=4, bh=-2")));
  // A picture one row high upside down still has no cells.
  recipe.height = -1;
  const std::vector<uint8_t> one = qvtest::MakeBmp(recipe);
  ASSERT_EQ(bmp.LoadBmpFromMemory(one.data(), one.size()), 1);
  EntryPatParam q;
  q.bitmap = &bmp;
  EXPECT_EQ(S().EntryPat(q), 0);
  EXPECT_EQ(S().GetPatternCount(), 0);
}

// A cell is keyed only when it holds the key index; the key is the pixel
// value of that palette entry.
TEST_F(PatternSlots, KeyedAndUnkeyedCells) {
  mkdata::IndexedImage img = Picture(8, 4, [](int x, int) { return x < 4 && x == 1 ? 0 : 9; });
  img.palette[0] = {255, 0, 255};
  struct Case {
    int32_t keyIndex;
    bool firstKeyed, secondKeyed;
  };
  for (const Case c : {Case{0, true, false}, Case{256, true, false}, Case{-1, false, false}, Case{9, true, true}}) {
    S().ReleasePat(0);
    EntryPatParam p;
    p.bitmap = &Use(img);
    p.cellWidth = 4;
    p.keyIndex = c.keyIndex;
    ASSERT_EQ(S().EntryPat(p), 2);
    EXPECT_EQ(S().GetPattern(0)->IsColorKeyed(), c.firstKeyed) << c.keyIndex;
    EXPECT_EQ(S().GetPattern(1)->IsColorKeyed(), c.secondKeyed) << c.keyIndex;
  }
  S().ReleasePat(0);
  EntryPatParam p;
  p.bitmap = &Use(img);
  p.cellWidth = 4;
  ASSERT_EQ(S().EntryPat(p), 2);
  EXPECT_EQ(S().GetPattern(0)->GetSurface()->colorKey, 0xF81F);
  EXPECT_EQ(S().GetPattern(0)->GetSurface()->At(1, 0), 0xF81F);
}

// The key is a 16-bit value: a palette colour that truncates to the key's
// pixel value is transparent too.
TEST_F(PatternSlots, ColourCollidingWithTheKeyIsTransparent) {
  mkdata::IndexedImage img = Picture(3, 1, [](int x, int) { return x == 0 ? 0 : x == 1 ? 5 : 6; });
  img.palette[0] = {255, 0, 255};
  img.palette[5] = {250, 2, 252};  // the same 5-6-5 pixel as the key
  img.palette[6] = {255, 255, 255};
  EntryPatParam p;
  p.bitmap = &Use(img);
  ASSERT_EQ(S().EntryPat(p), 1);
  FillBuffer(0x1111);
  DrawPatInfo info;
  info.PatNum = p.first;
  S().DrawPat(info);
  EXPECT_EQ(RowOf(Buffer(), 0, 0, 3), (std::vector<uint16_t>{0x1111, 0x1111, 0xFFFF}));
}

// With a colour table the cells become 8-bit software patterns.
TEST_F(PatternSlots, SoftwarePatternsFromAColourTable) {
  ColorTable table;
  ASSERT_EQ(table.Create(256), 1);
  for (int i = 0; i < 256; ++i) table.SetColor(i, static_cast<uint8_t>(i), 0, 0);
  const mkdata::IndexedImage img = Picture(4, 2, [](int x, int y) { return x == 0 ? 0 : 16 + x + 4 * y; });
  EntryPatParam p;
  p.bitmap = &Use(img);
  p.colorTable = &table;
  p.cellWidth = 2;
  p.keyIndex = 17;  // only cell 0 holds index 17
  ASSERT_EQ(S().EntryPat(p), 2);
  const Pattern* a = S().GetPattern(0);
  const Pattern* b = S().GetPattern(1);
  ASSERT_TRUE(a->IsSoftware());
  EXPECT_EQ(a->GetSurface(), nullptr);
  EXPECT_EQ(a->GetColorTable(), &table);
  EXPECT_TRUE(a->IsColorKeyed());
  EXPECT_FALSE(b->IsColorKeyed());
  const uint8_t expected[] = {0, 17, 0, 21};
  EXPECT_TRUE(std::equal(expected, expected + 4, a->SoftPixels()));
}

TEST_F(PatternSlots, LoadBmpEntryPatFromFiles) {
  const mkdata::IndexedImage img = Picture(16, 8, [](int x, int) { return x; });
  const std::string good = WriteFile("good.bmp", mkdata::EncodeBmp8(img));
  EntryPatParam p;
  p.cellWidth = 8;
  EXPECT_EQ(S().LoadBmpEntryPat(good.c_str(), p), 2);
  EXPECT_EQ(S().GetCurrentBitMap(), nullptr);
  EXPECT_EQ(S().GetBitMapPalette(), nullptr);

  qvtest::BmpRecipe fourBit;
  fourBit.bitCount = 4;
  const std::string bad = WriteFile("four.bmp", qvtest::MakeBmp(fourBit));
  EntryPatParam q;
  EXPECT_EQ(S().LoadBmpEntryPat(bad.c_str(), q), 0);
  EntryPatParam r;
  EXPECT_EQ(S().LoadBmpEntryPat("no\\such\\file.bmp", r), 0);
  EXPECT_TRUE(Messages().empty());  // the caller reports a failed load
  EXPECT_EQ(S().GetPatternCount(), 2);
}

TEST_F(PatternSlots, CreatePatAndReleasePat) {
  const int32_t n = S().CreatePat(-1, 320, 240, 0, 0);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(S().GetPatternCount(), 1);
  const Surface* s = S().GetPattern(n)->GetSurface();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Width(), 320);
  EXPECT_TRUE(std::all_of(s->Pixels(), s->Pixels() + 320 * 240, [](uint16_t v) { return v == 0; }));
  EXPECT_FALSE(S().GetPattern(n)->IsColorKeyed());

  EXPECT_EQ(S().CreatePat(2048, 8, 8, 0, 0), -1);
  EXPECT_EQ(S().CreatePat(-2, 8, 8, 0, 0), -1);
  const int32_t keyed = S().CreatePat(-1, 8, 8, 1, 0x00FF00FF);
  EXPECT_TRUE(S().GetPattern(keyed)->IsColorKeyed());
  EXPECT_EQ(S().GetPattern(keyed)->GetSurface()->colorKey, 0xF81F);
  // An explicit slot counts too.
  EXPECT_EQ(S().CreatePat(0, 4, 4, 0, 0), 0);
  EXPECT_EQ(S().GetPatternCount(), 3);
  for (int i = 0; i < 3; ++i) S().CreatePat(-1, 4, 4, 0, 0);
  ASSERT_EQ(S().GetPatternCount(), 6);

  S().ReleasePat(6);  // the count itself
  S().ReleasePat(7);  // above it
  S().ReleasePat(-1);
  EXPECT_EQ(S().GetPatternCount(), 6);
  EXPECT_NE(S().GetPattern(5)->GetSurface(), nullptr);
  S().ReleasePat(2);
  EXPECT_EQ(S().GetPatternCount(), 2);
  for (int i = 2; i < 6; ++i) EXPECT_EQ(S().GetPattern(i)->GetSurface(), nullptr) << i;
  EXPECT_NE(S().GetPattern(1)->GetSurface(), nullptr);
  EXPECT_EQ(S().CreatePat(-1, 4, 4, 0, 0), 2);
}

TEST(PatternSlotsWithoutDevice, CreatePatNeedsAnInitialisedScreen) {
  host::HeadlessHost h;
  h.SetEchoMessages(false);
  host::Install(&h);
  auto screen = std::make_unique<Screen>();
  EXPECT_EQ(screen->CreatePat(-1, 8, 8, 0, 0), -1);
  EXPECT_EQ(screen->GetPatternCount(), 0);
  ASSERT_EQ(h.Messages().size(), 1u);
  EXPECT_EQ(h.Messages()[0], Utf8(u8"Error: 不正なダイレクトドロウへのポインタです"));
  host::Install(nullptr);
}

TEST_F(PatternSlots, EntryBit3ConvertsThroughThePalette) {
  RgbQuad palette[BMP_PALETTE_SIZE];
  palette[1] = RgbQuad{255, 0, 0, 0};
  palette[2] = RgbQuad{8, 4, 8, 0};
  const int32_t n = S().CreatePat(-1, 2, 1, 0, 0);
  const uint8_t pixels[] = {1, 2};
  ASSERT_EQ(S().EntryBit3(n, pixels, 2, 1, palette), 1);
  EXPECT_EQ(RowOf(*S().GetPattern(n)->GetSurface(), 0, 0, 2), (std::vector<uint16_t>{0x001F, 0x0821}));

  EXPECT_EQ(S().EntryBit3(n + 1, pixels, 2, 1, palette), 0);
  ColorTable table;
  ASSERT_EQ(table.Create(256), 1);
  ASSERT_EQ(S().GetPattern(n + 2)->CreateSoftware(2, 1, &table), 1);
  EXPECT_EQ(S().EntryBit3(n + 2, pixels, 2, 1, palette), 0);
  EXPECT_EQ(Messages(), (std::vector<std::string>{Utf8(u8"Error: サーフェイスが作られていないのに\nEntryBit を実行しました"),
                                                  Utf8(u8"Error: ＤＣの取得に失敗しました。")}));
}

// Without a bitmap of its own the cutter takes the Screen's current one,
// and a palette given in the record replaces the bitmap's.
TEST_F(PatternSlots, CurrentBitmapAndPaletteOverride) {
  const mkdata::IndexedImage img = Picture(4, 4, [](int x, int) { return x; });
  const std::string file = WriteFile("current.bmp", mkdata::EncodeBmp8(img));
  ASSERT_EQ(S().LoadBmp(file.c_str()), 1);
  ASSERT_NE(S().GetBitMapPalette(), nullptr);
  EXPECT_EQ(S().GetBitMapPalette()[3].red, 3);
  RgbQuad palette[BMP_PALETTE_SIZE];
  palette[3] = RgbQuad{0, 0, 255, 0};
  EntryPatParam p;
  p.palette = palette;
  EXPECT_EQ(S().EntryPat(p), 1);
  EXPECT_EQ(S().GetPattern(p.first)->GetSurface()->At(3, 0), 0xF800);
  EXPECT_EQ(S().GetPattern(p.first)->GetSurface()->At(2, 0), 0);
  S().FreeBitMap();
  EXPECT_EQ(S().GetBitMapPalette(), nullptr);
  EXPECT_EQ(S().LoadBmp("no\\such.bmp"), 0);
  EXPECT_EQ(S().GetCurrentBitMap(), nullptr);
}
