/*
 * Translates between two-byte text codes, cells of the glyph sheet and what those cells show, and
 * takes voiced kana apart or puts them together. The rows of literals are the one source: the
 * compiler turns them into CODES, indexed by cell, and INDEX, sorted by code, so the lookups need
 * no set-up at run time. Splitting and voicing share two further tables of kana and base codes,
 * one read from the kana's side and the other from the base's.
 */
#include "game/KanaTable.h"

#include <algorithm>
#include <array>
#include <utility>

namespace {

// One row of the sheet, sixteen cells of two text bytes each: the plain
// literal gives the game's bytes, the same text with the U prefix the
// characters the generator draws (a test holds the two the same).
struct SheetRow {
  const char* bytes;
  const char32_t* text;
};

// Position is meaning here: inserting or removing a cell moves every later one, including the two
// mark cells 127 and 128 that the header fixes. ASCII must come in twos, or the byte pairs after
// it in the row fall out of step.
constexpr SheetRow ROWS[] = {
    {"　ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ", U"　ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯ"},
    {"ＰＱＲＳＴＵＶＷＸＹＺａｂｃｄｅ", U"ＰＱＲＳＴＵＶＷＸＹＺａｂｃｄｅ"},
    {"ｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕ", U"ｆｇｈｉｊｋｌｍｎｏｐｑｒｓｔｕ"},
    {"ｖｗｘｙｚ<>>>人『』をっゃゅょ０", U"ｖｗｘｙｚ<>>>人『』をっゃゅょ０"},
    {"１２３４５６７８９あいうえおかき", U"１２３４５６７８９あいうえおかき"},
    {"くけこさしすせそたちつてとなにぬ", U"くけこさしすせそたちつてとなにぬ"},
    {"ねのはひふへほまみむめもやゆよら", U"ねのはひふへほまみむめもやゆよら"},
    {"りるれろわをんィ「ェォッャュョ゛", U"りるれろわをんィ「ェォッャュョ゛"},
    {"゜ー…！？％／：」アイウエオカキ", U"゜ー…！？％／：」アイウエオカキ"},
    {"クケコサシスセソタチツテトナニヌ", U"クケコサシスセソタチツテトナニヌ"},
    {"ネノハヒフヘホマミムメモヤユヨラ", U"ネノハヒフヘホマミムメモヤユヨラ"},
    {"リルレロワヲン<-->><ぁぃぅぇぉ”", U"リルレロワヲン<-->><ぁぃぅぇぉ”"},
    {"、。・$1（）VS↑↓1>2>3>4>5>6>7>", U"、。・$1（）VS↑↓1>2>3>4>5>6>7>"},
    {"8>ァゥ誕生日月型座勝敗負UPDOLERI", U"8>ァゥ誕生日月型座勝敗負UPDOLERI"},
    {"＆位II＋点～十050607080910011213", U"＆位II＋点～十050607080910011213"},
    {"141119161718vuzediru", U"141119161718vuzediru"},
};

// Voiced and semi-voiced kana with their bases, position by position.
constexpr const char VOICED[] = "がぎぐげござじずぜぞだぢづでどばびぶべぼガギグゲゴザジズゼゾダヂヅデドバビブベボヴ";
// Must keep the order of VOICED, since only the position ties a base to its kana: が to か at the
// start, ヴ to ウ at the end.
constexpr const char VOICED_BASES[] = "かきくけこさしすせそたちつてとはひふへほカキクケコサシスセソタチツテトハヒフヘホウ";
constexpr const char SEMI_VOICED[] = "ぱぴぷぺぽパピプペポ";
constexpr const char SEMI_VOICED_BASES[] = "はひふへほハヒフヘホ";

constexpr size_t Length(const char* s) {
  size_t n = 0;
  while (s[n]) ++n;
  return n;
}

// The literals must be Shift-JIS for the pairs to be what the texts hold.
static_assert(sizeof VOICED == 2 * KANA_VOICED_COUNT + 1 && sizeof VOICED_BASES == sizeof VOICED);
// Ten kana and the terminating zero take 21 bytes in Shift-JIS but 31 in UTF-8, where a byte pair
// would cut through a character.
static_assert(sizeof SEMI_VOICED == 2 * KANA_SEMI_VOICED_COUNT + 1 && sizeof SEMI_VOICED_BASES == sizeof SEMI_VOICED);

constexpr std::array<uint16_t, KANA_CELL_COUNT> BuildCodes() {
  std::array<uint16_t, KANA_CELL_COUNT> codes{};
  size_t cell = 0;
  for (const SheetRow& row : ROWS) {
    const size_t n = Length(row.bytes);
    for (size_t i = 0; i + 1 < n && cell < codes.size(); i += 2) codes[cell++] = KanaPair(row.bytes[i], row.bytes[i + 1]);
  }
  return codes;
}
constexpr std::array<uint16_t, KANA_CELL_COUNT> CODES = BuildCodes();

constexpr size_t CountCells() {
  size_t total = 0;
  for (const SheetRow& row : ROWS) total += Length(row.bytes) / 2;
  return total;
}
// BuildCodes would drop surplus cells and leave missing ones 0 without complaint; this stops the
// build in both cases. Fifteen rows of 16 and a last one of 10 make 250.
static_assert(CountCells() == KANA_CELL_COUNT);
static_assert(CODES[58] == CODES[117], "both cells show the same kana");

// The codes sorted for a binary search, each code once with its lowest cell.
struct CodeCell {
  uint16_t code;
  int16_t cell;
};
// Equal codes end up side by side with the lower cell first, which is what makes FindKanaCell
// settle on it: を has entries for 58 and 117, and the search stops at 58.
constexpr auto BuildIndex() {
  std::array<CodeCell, KANA_CELL_COUNT> index{};
  for (int i = 0; i < KANA_CELL_COUNT; ++i) index[i] = {CODES[i], static_cast<int16_t>(i)};
  std::sort(index.begin(), index.end(), [](const CodeCell& a, const CodeCell& b) {
    return a.code != b.code ? a.code < b.code : a.cell < b.cell;
  });
  return index;
}
constexpr std::array<CodeCell, KANA_CELL_COUNT> INDEX = BuildIndex();

// N counts the literal's terminating zero, so the loop ends before N - 1 and the zero never enters
// a pair.
template <size_t N>
constexpr std::array<std::pair<uint16_t, uint16_t>, (N - 1) / 2> BuildSplits(const char (&kana)[N],
                                                                               const char (&bases)[N]) {
  std::array<std::pair<uint16_t, uint16_t>, (N - 1) / 2> splits{};
  for (size_t i = 0; i + 1 < N - 1; i += 2)
    splits[i / 2] = {KanaPair(kana[i], kana[i + 1]), KanaPair(bases[i], bases[i + 1])};
  return splits;
}
constexpr auto VOICED_SPLITS = BuildSplits(VOICED, VOICED_BASES);
constexpr auto SEMI_VOICED_SPLITS = BuildSplits(SEMI_VOICED, SEMI_VOICED_BASES);

}  // namespace

int FindKanaCell(uint16_t pair) {
  const auto it = std::lower_bound(INDEX.begin(), INDEX.end(), pair,
                                   [](const CodeCell& e, uint16_t code) { return e.code < code; });
  return it != INDEX.end() && it->code == pair ? it->cell : -1;
}

uint16_t KanaCellCode(int cell) { return cell >= 0 && cell < KANA_CELL_COUNT ? CODES[cell] : 0; }

// Walks from the first cell, because a character's index is not its cell: を is column 10 of the
// fourth row but character 12, as "<>" and ">>" before it take two characters each. The view
// points into a literal and stays valid.
std::u32string_view KanaCellText(int cell) {
  if (cell < 0 || cell >= KANA_CELL_COUNT) return {};
  int n = 0;
  for (const SheetRow& row : ROWS) {
    std::u32string_view text(row.text);
    for (size_t i = 0; i < text.size();) {
      // A full-width character fills a cell alone; ASCII comes in pairs.
      const size_t width = text[i] < 0x80 && i + 1 < text.size() ? 2 : 1;
      if (n++ == cell) return text.substr(i, width);
      i += width;
    }
  }
  return {};
}

// が gives か with cell 127, ぱ gives は with cell 128; any other pair comes back unchanged with -1.
KanaSplit SplitVoicedKana(uint16_t pair) {
  for (const auto& [kana, base] : VOICED_SPLITS)
    if (kana == pair) return {base, KANA_VOICING_MARK_CELL};
  for (const auto& [kana, base] : SEMI_VOICED_SPLITS)
    if (kana == pair) return {base, KANA_SEMI_VOICING_MARK_CELL};
  return {pair, -1};
}

// The flag is needed because は and its row are bases in both tables: は becomes ば, or ぱ with half
// set. か with half set gives 0.
uint16_t VoiceKana(uint16_t base, bool half) {
  if (half) {
    for (const auto& [kana, plain] : SEMI_VOICED_SPLITS)
      if (plain == base) return kana;
    return 0;
  }
  for (const auto& [kana, plain] : VOICED_SPLITS)
    if (plain == base) return kana;
  return 0;
}
