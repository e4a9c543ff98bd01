// The text routines drawn for real, onto the screen and into patterns, from
// glyph sheets whose every pixel names its sheet, cell and place in the cell:
// reading the target back tells which cells were drawn where.
#include "game/TextDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>
#include <vector>

#include "data/SystemResources.h"
#include "game/KanaTable.h"
#include "game/MessageLine.h"
#include "host/HeadlessHost.h"
#include "platform/Screen.h"

namespace {

// The top bit marks a pixel of the ASCII sheet. The 256 kana cells need codes up to 256 * 64 =
// 0x4000 only, so the bit stays free.
constexpr uint16_t ASCII_SHEET = 0x8000;

// A cell of a sheet and the screen position of its top left corner.
struct Glyph {
  bool ascii;
  int cell;
  int x, y;
  // Sorted by row and then by column, so the first glyph of a list is the leftmost of the top row.
  // Several tests rely on that with front and back.
  bool operator<(const Glyph& o) const { return std::tie(y, x, ascii, cell) < std::tie(o.y, o.x, o.ascii, o.cell); }
  bool operator==(const Glyph& o) const { return !(*this < o) && !(o < *this); }
};

std::ostream& operator<<(std::ostream& os, const Glyph& g) {
  return os << (g.ascii ? "ascii " : "kana ") << g.cell << " at (" << g.x << ", " << g.y << ")";
}

Glyph Kana(int cell, int x, int y) { return {false, cell, x, y}; }
// The ASCII sheet starts at the space, so cell 0 is character 32 and 'A' is cell 33.
Glyph Ascii(char c, int x, int y) { return {true, c - 32, x, y}; }

// The 1 keeps every pixel different from 0, which stands for nothing drawn. Cell 142 at column 3
// and row 2 gives 1 + 142 * 64 + 2 * 8 + 3 = 9108, and Drawn takes it apart again.
uint16_t Code(uint16_t sheet, int cell, int cx, int cy) {
  return static_cast<uint16_t>(sheet | (1 + cell * 64 + cy * 8 + cx));
}

class TextDrawTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Static because the installed host is used by the tests long after this function has
    // returned.
    static host::HeadlessHost headless;
    headless.SetEchoMessages(false);
    host::Install(&headless);
    ScreenInitParam param;
    ASSERT_EQ(g_Screen.Init(param), 1);
  }

  void SetUp() override {
    // The count is taken before any pattern of the test is created, and TearDown releases from it;
    // the fonts must likewise be saved before they are replaced.
    base_ = g_Screen.GetPatternCount();
    savedFonts_[0] = g_FontPat[0];
    savedFonts_[1] = g_FontPat[1];
    g_FontPat[1] = MakeSheet(KANA_CELLS_PER_ROW, 16, 0);
    g_FontPat[0] = MakeSheet(32, 3, ASCII_SHEET);
    canvas_ = g_Screen.CreatePat(-1, 64, 48, 0, 0);
    ASSERT_GE(canvas_, 0);
    g_Screen.SetDrawFrame(1);
    ClearScreen();
  }

  void TearDown() override {
    g_Screen.ReleasePat(base_);
    g_FontPat[0] = savedFonts_[0];
    g_FontPat[1] = savedFonts_[1];
    g_Screen.SetDrawFrame(1);
  }

  static int32_t MakeSheet(int perRow, int rows, uint16_t sheet) {
    const int32_t n = g_Screen.CreatePat(-1, perRow * 8, rows * 8, 1, 0);
    Surface* s = g_Screen.GetPattern(n)->GetSurface();
    for (int y = 0; y < rows * 8; ++y)
      for (int x = 0; x < perRow * 8; ++x) s->At(x, y) = Code(sheet, (y / 8) * perRow + x / 8, x % 8, y % 8);
    return n;
  }

  static void ClearScreen(uint16_t value = 0) {
    Surface& s = g_Screen.DrawBuffer();
    std::fill(s.Pixels(), s.Pixels() + s.Width() * s.Height(), value);
  }

  // Every cell drawn onto a surface, each by the corner it was drawn at.
  static std::vector<Glyph> Drawn(const Surface& s) {
    // All 64 pixels of a glyph lead to the same corner, so the set keeps one entry for it. A
    // single visible pixel is enough to find a glyph that is mostly covered.
    std::set<Glyph> glyphs;
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) {
        const uint16_t v = s.At(x, y);
        if (v == 0) continue;
        const int i = (v & 0x7FFF) - 1;
        const bool ascii = (v & ASCII_SHEET) != 0;
        // White, 0xFFFF, would be cell 511 of the ASCII sheet and is dropped here, so a screen
        // cleared to white counts as empty.
        if (i / 64 >= (ascii ? 96 : 256)) continue;  // not a sheet's pixel (a darkened one)
        // Undoes Code: 9108 gives 9107, which is cell 142, column 3 and row 2, and these are taken
        // off the pixel's position.
        glyphs.insert({ascii, i / 64, x - i % 8, y - (i / 8) % 8});
      }
    return {glyphs.begin(), glyphs.end()};
  }
  static std::vector<Glyph> OnScreen() { return Drawn(g_Screen.DrawBuffer()); }

  static std::vector<Glyph> Sorted(std::vector<Glyph> g) {
    std::sort(g.begin(), g.end());
    return g;
  }

  int32_t base_ = 0;
  int32_t savedFonts_[2] = {-1, -1};
  int32_t canvas_ = -1;
};

constexpr int KA = 142, HA = 162, TI = 89, YU_SMALL = 61, U = 75, NI = 94;

TEST_F(TextDrawTest, VoicedKanaIsItsBaseWithTheMarkEightPixelsUp) {
  DrawText(40, 50, "ガ", 0, -1);
  EXPECT_EQ(OnScreen(), Sorted({Kana(KA, 40, 50), Kana(KANA_VOICING_MARK_CELL, 40, 42)}));
  ClearScreen();
  DrawText(40, 50, "パ", 0, -1);
  EXPECT_EQ(OnScreen(), Sorted({Kana(HA, 40, 50), Kana(KANA_SEMI_VOICING_MARK_CELL, 40, 42)}));
}

// The character is found in two cells of the kana table, and cell 58 is the one that must be
// drawn.
TEST_F(TextDrawTest, TheKanaOfTwoCellsIsDrawnFromTheFirst) {
  DrawText(0, 0, "を", 0, -1);
  EXPECT_EQ(OnScreen(), std::vector<Glyph>{Kana(58, 0, 0)});
}

TEST_F(TextDrawTest, AlignmentOfKanaText) {
  struct Case {
    uint32_t flags;
    int firstX;
  };
  // Ten glyphs are 80 pixels wide.
  const Case cases[] = {{0, 160}, {TEXT_CENTRED, 120}, {TEXT_RIGHT, 80}, {TEXT_CENTRED | TEXT_RIGHT, 120}};
  for (const Case& c : cases) {
    ClearScreen();
    DrawText(160, 100, "あいうえおかきくけこ", c.flags, -1);
    const std::vector<Glyph> g = OnScreen();
    ASSERT_EQ(g.size(), 10u) << c.flags;
    EXPECT_EQ(g.front(), Kana(73, c.firstX, 100)) << c.flags;
    EXPECT_EQ(g.back(), Kana(82, c.firstX + 72, 100)) << c.flags;
  }
}

// Centring moves the first line only: the next starts at the x given.
TEST_F(TextDrawTest, SecondLineOfCentredTextStartsAtX) {
  // The width is taken from all 20 bytes, the line break and the second line included. At four
  // pixels a byte that is 80, so the first line starts at 120 although its own six glyphs are just
  // 48 wide.
  DrawText(160, 100, "あいうえおか\\nきくけ", TEXT_CENTRED, -1);  // 20 bytes
  const std::vector<Glyph> g = OnScreen();
  ASSERT_EQ(g.size(), 9u);
  EXPECT_EQ(g[0], Kana(73, 120, 100));
  EXPECT_EQ(g[5], Kana(78, 160, 100));
  EXPECT_EQ(g[6], Kana(79, 160, 116));
  EXPECT_EQ(g[8], Kana(81, 176, 116));
}

TEST_F(TextDrawTest, PairsTheSheetLacksLeaveGaps) {
  // The missing pair still moves the pen by eight pixels, so the last glyph lands at 16.
  DrawText(0, 20, "あ漢い", 0, -1);
  EXPECT_EQ(OnScreen(), Sorted({Kana(73, 0, 20), Kana(74, 16, 20)}));
  // One single byte puts every following pair out of step.
  ClearScreen();
  DrawText(0, 20, "あAいう", 0, -1);
  EXPECT_EQ(OnScreen(), std::vector<Glyph>{Kana(73, 0, 20)});
}

TEST_F(TextDrawTest, SymbolCodesAndOddLengths) {
  // Each pair of plain characters stands for one symbol, drawn in a single cell and eight pixels
  // wide like a kana.
  DrawText(0, 20, ">>VS$1", 0, -1);
  EXPECT_EQ(OnScreen(), Sorted({Kana(54, 0, 20), Kana(198, 8, 20), Kana(195, 16, 20)}));
  // The last byte of an odd text pairs with the terminating zero.
  ClearScreen();
  DrawText(0, 20, "あ1", 0, -1);
  EXPECT_EQ(OnScreen(), std::vector<Glyph>{Kana(73, 0, 20)});
}

TEST_F(TextDrawTest, BoldKanaRepeatsGlyphAndMarkOnePixelRight) {
  // The two copies overlap in seven of their eight columns. The one column left of the covered
  // copy is how both are found.
  DrawText(10, 30, "ガ", TEXT_BOLD, -1);
  EXPECT_EQ(OnScreen(), Sorted({Kana(KA, 10, 30), Kana(KA, 11, 30), Kana(KANA_VOICING_MARK_CELL, 10, 22),
                                Kana(KANA_VOICING_MARK_CELL, 11, 22)}));
}

TEST_F(TextDrawTest, AsciiTextAlignmentAndBold) {
  DrawAsciiText(100, 10, "AB", TEXT_BOLD, -1);
  EXPECT_EQ(OnScreen(), Sorted({Ascii('A', 100, 10), Ascii('A', 101, 10), Ascii('B', 108, 10), Ascii('B', 109, 10)}));
  ClearScreen();
  // Every character is eight pixels wide: four make 32, so centring starts at 100 - 16 and right
  // alignment at 100 - 32.
  DrawAsciiText(100, 10, "ABCD", TEXT_CENTRED, -1);
  ASSERT_EQ(OnScreen().size(), 4u);
  EXPECT_EQ(OnScreen().front(), Ascii('A', 84, 10));
  ClearScreen();
  DrawAsciiText(100, 10, "ABCD", TEXT_RIGHT, -1);
  EXPECT_EQ(OnScreen(), Sorted({Ascii('A', 68, 10), Ascii('B', 76, 10), Ascii('C', 84, 10), Ascii('D', 92, 10)}));
}

TEST_F(TextDrawTest, BytesOffTheSheetsDrawNothing) {
  DrawAsciiText(0, 0, "\x01\x1f\x80\xff", 0, -1);
  // The cell of a number is its byte plus 15, so '1' is 64, and these two bytes fall past the last
  // kana cell, 255.
  DrawNumberText(0, 40, "\xf1\xff", 0, -1);  // cells 256 and 270
  DrawText(0, 80, nullptr, 0, -1);
  EXPECT_TRUE(OnScreen().empty());
  // These are cells 94 and 95, the last two of the ASCII sheet, and they must still be drawn.
  DrawAsciiText(0, 0, "~\x7f", 0, -1);
  EXPECT_EQ(OnScreen(), Sorted({Ascii('~', 0, 0), Ascii('\x7f', 8, 0)}));
}

TEST_F(TextDrawTest, NumberTextUsesTheFullWidthDigitsAndSkipsBlanks) {
  // The blank draws nothing but takes its eight pixels, which puts the 5 at 36.
  DrawNumberText(20, 60, "1 5", 0, -1);
  EXPECT_EQ(OnScreen(), Sorted({Kana(64, 20, 60), Kana(68, 36, 60)}));
  ClearScreen();
  DrawNumberText(100, 60, "09", TEXT_RIGHT | TEXT_BOLD, -1);
  EXPECT_EQ(OnScreen(), Sorted({Kana(63, 84, 60), Kana(63, 85, 60), Kana(72, 92, 60), Kana(72, 93, 60)}));
  ClearScreen();
  DrawNumberText(100, 60, "123", TEXT_CENTRED, -1);
  ASSERT_EQ(OnScreen().size(), 3u);
  EXPECT_EQ(OnScreen().front(), Kana(64, 88, 60));
}

TEST_F(TextDrawTest, SkillHelpOnTwoLines) {
  // "ＤＪちゅうに" over "ぶきをなげる"
  DrawSkillHelp(16, 100, 30, -1);
  EXPECT_EQ(OnScreen(), Sorted({Kana(4, 16, 100), Kana(10, 24, 100), Kana(TI, 32, 100), Kana(YU_SMALL, 40, 100),
                                Kana(U, 48, 100), Kana(NI, 56, 100), Kana(100, 16, 116),
                                Kana(KANA_VOICING_MARK_CELL, 16, 108), Kana(79, 24, 116), Kana(58, 32, 116),
                                Kana(93, 40, 116), Kana(81, 48, 116), Kana(KANA_VOICING_MARK_CELL, 48, 108),
                                Kana(113, 56, 116)}));
}

TEST_F(TextDrawTest, SkillHelpWithASymbolCode) {
  DrawSkillHelp(16, 100, 35, -1);  // "DO２かい"
  EXPECT_EQ(OnScreen(), Sorted({Kana(221, 16, 100), Kana(65, 24, 100), Kana(78, 32, 100), Kana(74, 40, 100)}));
}

TEST_F(TextDrawTest, SkillHelpTexts) {
  EXPECT_STREQ(GetSkillHelpText(16), GetSkillHelpText(71));
  EXPECT_STREQ(GetSkillHelpText(128), GetSkillHelpText(129));
  EXPECT_STREQ(GetSkillHelpText(255), "ランダムでひっさつわざが\\nけっていされる");
  EXPECT_STREQ(GetSkillHelpText(140), "みずのなかにいると\\nのうりょくがあがる");
  // The numbers just outside the ranges that have a text, and some outside a byte. Drawing one of
  // them must do nothing.
  for (int id : {-1, 0, 73, 126, 127, 141, 254, 256}) {
    EXPECT_EQ(GetSkillHelpText(id), nullptr) << id;
    DrawSkillHelp(0, 20, id, -1);
  }
  EXPECT_TRUE(OnScreen().empty());
  int withText = 0;
  for (int id = 0; id < 256; ++id) withText += GetSkillHelpText(id) != nullptr;
  // Texts belong to 1 to 72, to 255, and to the thirteen numbers from 128 to 140.
  EXPECT_EQ(withText, 72 + 1 + 13);
}

TEST_F(TextDrawTest, IntoAPatternAndWithTheScreenOff) {
  // A draw frame of 0 holds back drawing to the screen alone; a pattern is drawn into all the
  // same.
  g_Screen.SetDrawFrame(0);
  DrawText(8, 16, "ガ", 0, canvas_);
  DrawText(8, 16, "ガ", 0, -1);
  DrawAsciiText(8, 30, "A", 0, canvas_);
  EXPECT_TRUE(OnScreen().empty());
  EXPECT_EQ(Drawn(*g_Screen.GetPattern(canvas_)->GetSurface()),
            Sorted({Kana(KA, 8, 16), Kana(KANA_VOICING_MARK_CELL, 8, 8), Ascii('A', 8, 30)}));
}

TEST_F(TextDrawTest, WithoutSheetsNothingIsDrawn) {
  // A sheet number of -1 means that no font is loaded, and each routine has to return without
  // touching a pattern.
  g_FontPat[0] = g_FontPat[1] = -1;
  DrawText(0, 8, "あ", 0, -1);
  DrawAsciiText(0, 8, "A", 0, -1);
  DrawNumberText(0, 8, "1", 0, -1);
  EXPECT_TRUE(OnScreen().empty());
}

// ---- the notice line ----------------------------------------------------------

TEST_F(TextDrawTest, NoticeLineDarkensItsBandAndDrawsTheText) {
  // On white any darkening shows as a changed pixel. On black the band could not be told from the
  // screen around it.
  ClearScreen(0xFFFF);
  MessageLine line;
  line.Show("あいうえおかきくけこあいうえおかきくけこ", 120);  // 20 full-width characters
  line.Update();
  const Surface& s = g_Screen.DrawBuffer();
  // The band covers rows 228 to 239 and is as wide as the text, 20 characters of eight pixels.
  // Column 159 is therefore the last one darkened.
  for (int y = 228; y < 240; ++y) {
    EXPECT_NE(s.At(0, y), 0xFFFF) << y;
    EXPECT_NE(s.At(159, y), 0xFFFF) << y;
    EXPECT_EQ(s.At(160, y), 0xFFFF) << y;
  }
  EXPECT_EQ(s.At(0, 227), 0xFFFF);
  const std::vector<Glyph> g = Drawn(s);
  ASSERT_EQ(g.size(), 20u);
  EXPECT_EQ(g.front(), Kana(73, 0, 232));
  EXPECT_EQ(g.back(), Kana(82, 152, 232));
}

TEST_F(TextDrawTest, CatchUpUpdatesOfTheNoticeDrawNothing) {
  MessageLine line;
  // The count is in updates. The first runs with the screen off and uses one up without drawing,
  // the second draws, and the third finds none left.
  line.Show("あいう", 2);
  g_Screen.SetDrawFrame(0);
  line.Update();
  EXPECT_TRUE(OnScreen().empty());
  EXPECT_EQ(g_Screen.DrawBuffer().At(0, 230), 0);
  g_Screen.SetDrawFrame(1);
  line.Update();
  EXPECT_EQ(OnScreen().size(), 3u);
  ClearScreen();
  line.Update();  // the count ran out
  EXPECT_TRUE(OnScreen().empty());
}

}  // namespace
