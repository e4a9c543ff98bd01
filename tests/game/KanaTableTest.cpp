/*
 * Checks the table that links the cells of the kana sheet to two-byte codes, in both directions,
 * and the splitting of voiced kana into a base and a mark. Cell codes are compared with their
 * characters converted to Shift-JIS, then lookups are checked against fixed cell numbers. The
 * ordinary literals here must be compiled as code page 932, where each kana takes two bytes,
 * because the tests read them bytewise. In UTF-8 a kana takes three, and the pairs would be wrong.
 */
#include "game/KanaTable.h"

#include <gtest/gtest.h>

#include <string>

#include "game/KanaTextCheck.h"

namespace {

uint16_t Pair(const char* sjis) { return KanaPair(sjis[0], sjis[1]); }

std::string Utf8Of(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      // Three bytes are the longest form written, which covers code points up to U+FFFF. For
      // U+3042 the result is E3 81 82.
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// The generator draws each cell from its characters and the game looks cells
// up by their bytes: both must be the same text in code page 932.
TEST(KanaTable, EveryCellsBytesAreItsCharactersInShiftJis) {
  for (int cell = 0; cell < KANA_CELL_COUNT; ++cell) {
    const std::u32string_view text = KanaCellText(cell);
    ASSERT_FALSE(text.empty()) << cell;
    const std::optional<std::string> sjis = qvtest::Utf8ToSjis(Utf8Of(text));
    ASSERT_TRUE(sjis.has_value()) << cell;
    // A cell holds either one full-width character or two ASCII ones such as "<>"; both make two
    // bytes.
    ASSERT_EQ(sjis->size(), 2u) << cell;
    EXPECT_EQ(KanaCellCode(cell), KanaPair((*sjis)[0], (*sjis)[1])) << "cell " << cell;
  }
  EXPECT_TRUE(KanaCellText(KANA_CELL_COUNT).empty());
  // An index outside the table gives code 0, which the lookup in turn must not find.
  EXPECT_EQ(KanaCellCode(-1), 0);
}

TEST(KanaTable, CellsWhereTheTextsExpectThem) {
  struct Case {
    const char* code;
    int cell;
  };
  const Case cases[] = {
      {"　", 0},   {"Ａ", 1},   {"ｚ", 52},  {"<>", 53},  {">>", 54},  {"を", 58},  {"０", 63},  {"９", 72},
      {"あ", 73},  {"ら", 111}, {"゛", 127}, {"゜", 128}, {"ー", 129}, {"…", 130},  {"ア", 137}, {"ン", 182},
      {"<-", 183}, {"->", 184}, {"><", 185}, {"”", 191},  {"$1", 195}, {"VS", 198}, {"↑", 199},  {"↓", 200},
      {"1>", 201}, {"7>", 207}, {"8>", 208}, {"負", 219}, {"UP", 220}, {"RI", 223}, {"II", 226}, {"～", 229},
      {"十", 230}, {"05", 231}, {"10", 236}, {"01", 237}, {"13", 239}, {"14", 240}, {"11", 241}, {"18", 245},
  };
  for (const Case& c : cases) EXPECT_EQ(FindKanaCell(Pair(c.code)), c.cell) << c.cell;
}

TEST(KanaTable, TheKanaShownTwiceIsAlwaysTheFirstCell) {
  // Cells 58 and 117 carry the same code, so a lookup can only return one of them, and it is the
  // lower.
  EXPECT_EQ(KanaCellCode(58), KanaCellCode(117));
  EXPECT_EQ(FindKanaCell(Pair("を")), 58);
  EXPECT_EQ(FindKanaCell(Pair("ヲ")), 181);
}

TEST(KanaTable, PairsOutsideTheSheet) {
  // Voiced kana have no cell of their own, and only certain digit pairs do. The third entry starts
  // one byte late, pairing the second byte of one letter with the first byte of the next.
  for (const char* code : {"ぢ", "ガ", &"ＡＢ"[1], "AB", "0A", "02", "15", "漢", "ヶ"}) EXPECT_EQ(FindKanaCell(Pair(code)), -1) << code;
  EXPECT_EQ(FindKanaCell(KanaPair('A', 0)), -1);
  EXPECT_EQ(FindKanaCell(0), -1);
  EXPECT_EQ(FindKanaCell(0xFFFF), -1);
}

TEST(KanaTable, VoicedKanaSplitIntoBaseAndMark) {
  struct Case {
    const char* kana;
    const char* base;
    int mark;
  };
  const Case cases[] = {
      {"が", "か", KANA_VOICING_MARK_CELL}, {"ぞ", "そ", KANA_VOICING_MARK_CELL}, {"ぢ", "ち", KANA_VOICING_MARK_CELL},
      {"ぼ", "ほ", KANA_VOICING_MARK_CELL}, {"ガ", "カ", KANA_VOICING_MARK_CELL}, {"ド", "ト", KANA_VOICING_MARK_CELL},
      {"ベ", "ヘ", KANA_VOICING_MARK_CELL}, {"ヴ", "ウ", KANA_VOICING_MARK_CELL}, {"ぱ", "は", KANA_SEMI_VOICING_MARK_CELL},
      {"ぽ", "ほ", KANA_SEMI_VOICING_MARK_CELL}, {"パ", "ハ", KANA_SEMI_VOICING_MARK_CELL},
      {"ポ", "ホ", KANA_SEMI_VOICING_MARK_CELL},
  };
  for (const Case& c : cases) {
    const KanaSplit split = SplitVoicedKana(Pair(c.kana));
    EXPECT_EQ(split.base, Pair(c.base)) << c.base;
    EXPECT_EQ(split.markCell, c.mark) << c.base;
  }
  // Pairs with nothing to split come back unchanged with mark -1, even when they are not kana.
  for (const char* plain : {"か", "ん", "ア", ">>", "ヶ"}) {
    const KanaSplit split = SplitVoicedKana(Pair(plain));
    EXPECT_EQ(split.base, Pair(plain));
    EXPECT_EQ(split.markCell, -1);
  }
}

// Every voiced and semi-voiced kana can be drawn: its base is on the sheet.
TEST(KanaTable, EveryComposedKanaHasItsBaseOnTheSheet) {
  const char* voiced =
      "がぎぐげござじずぜぞだぢづでどばびぶべぼガギグゲゴザジズゼゾダヂヅデドバビブベボヴぱぴぷぺぽパピプペポ";
  int composed = 0;
  for (const char* p = voiced; *p; p += 2) {
    const KanaSplit split = SplitVoicedKana(KanaPair(p[0], p[1]));
    EXPECT_NE(split.markCell, -1);
    EXPECT_GE(FindKanaCell(split.base), 0);
    ++composed;
  }
  // The string holds 41 voiced and 10 semi-voiced kana, so the constants must add up to 51; a kana
  // added to the table has to be added here too.
  EXPECT_EQ(composed, KANA_VOICED_COUNT + KANA_SEMI_VOICED_COUNT);
}

}  // namespace
