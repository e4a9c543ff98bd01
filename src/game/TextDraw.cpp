/*
 * Draws strings cell by cell from two sheets of 8x8 glyphs and looks up the help text of a skill.
 * The ASCII and number drawers take one byte per cell; the kana drawer takes two, so its strings
 * must keep each glyph and line break at an even offset. They all end in one cell routine, which
 * finds the sheet through the shared g_FontPat. The help table is built at compile time, and the
 * skill help drawer passes its text to the kana drawer one pair at a time.
 */
#include "game/TextDraw.h"

#include <array>
#include <cstring>

#include "data/SystemResources.h"
#include "game/KanaTable.h"
#include "platform/Screen.h"

namespace {

constexpr int ASCII_CELLS_PER_ROW = 32;
constexpr int CELL = 8;

// Draws one 8x8 cell of a glyph sheet. A cell that does not lie on the loaded
// sheet draws nothing: a stray byte must never read past the picture.
void DrawSheetCell(int sheet, int cellsPerRow, int cell, int32_t x, int32_t y, int32_t target) {
  const int32_t pat = g_FontPat[sheet];
  const Pattern* pattern = g_Screen.GetPattern(pat);
  if (!pattern || cell < 0) return;
  // Cells are numbered row by row. On the ASCII sheet 'A' is 65 - 32 = 33, so 33 % 32 and 33 / 32
  // give column 1 and row 1, and the part starts at (8, 8).
  Rect part{(cell % cellsPerRow) * CELL, (cell / cellsPerRow) * CELL, CELL, CELL};  // x, y, width, height
  if (part.left + CELL > pattern->GetWidth() || part.top + CELL > pattern->GetHeight()) return;
  DrawPatInfo info;
  info.PatNum = pat;
  info.x = x;
  info.y = y;
  g_Screen.DrawPatRectToPat(target, info, part);
}

void DrawKanaCell(int cell, int32_t x, int32_t y, int32_t target) {
  DrawSheetCell(1, KANA_CELLS_PER_ROW, cell, x, y, target);
}

int32_t TextLength(const char* text) { return static_cast<int32_t>(std::strlen(text)); }

// How far alignment moves a text of n bytes drawn `perByte` pixels a byte to
// the left: half its width when centred (which wins), all of it when right-aligned.
int32_t AlignShift(uint32_t flags, int32_t n, int32_t perByte) {
  // Six bytes at 4 pixels each are 24 pixels wide: centring shifts by 12, right alignment by 24.
  if (flags & TEXT_CENTRED) return n * perByte / 2;
  if (flags & TEXT_RIGHT) return n * perByte;
  return 0;
}

// The break is a backslash and the letter n, not a newline character. It takes two bytes like a
// glyph, so the pairs after it stay in step.
bool IsLineBreak(char first, char second) { return first == '\\' && second == 'n'; }

// ---- skill help ---------------------------------------------------------------

constexpr const char* SKILL_TEXTS[] = {
    "キックがへんか",
    "パンチがへんか",
    "ちゃくちじにキック",
    "ちゃくちじにパンチ",
    "ダウンしたてきのあたまかあしの\\nちかくでキック",
    "ＤＪキックヒットじに\\nDOいがい",
    "ダッシュジャンプじにDO",
    "ジャンプかこうちゅうに\\nキック",
    "ジャンプかこうちゅうに\\nパンチ",
    "ガードがへんか",
    "ジャンプちゅうにキック",
    "ジャンプちゅうかＤＪちゅうに\\nキック",
    "なげがへんか",
    "ななめジャンプちゅうに\\nパンチ",
    "すいちょくジャンプちゅうに\\nパンチ",
    "パンチため",
    "ダッシュかＤＪちゅうに\\nパンチ",
    "ダッシュちゅうにパンチ",
    "ダッシュちゅうにまえ２かい",
    "こうげきをすんぜんでガード",
    "ぶきをもってパンチ",
    "ダッシュちゅうに\\nぶきをなげる",
    "ＤＪちゅうに\\nぶきをなげる",
    "ぼうをもってパンチ",
    "UP２かいのあとパンチ",
    "DO２かい",
    "たおれているキャラを\\nかついでキック",
    "くうちゅうにいるときに\\nDO＋パンチ",
    "くうちゅうにいるときに\\nDO＋パンチ＋キック",
    "かがんだときに\\nUP２かい",
    "ダッシュパンチか\\nＤＪパンチをヒットさせる",
    "ＤＪパンチヒットじに\\n十キーのまえ",
    "うまのりじにキック",
    "ダッシュジャンプ",
    "たおれているてきのあしのちかく\\nてきがわをむいてキック",
    "ダッシュちゅうかＤＪちゅうに\\nぶきをなげる",
    "ちゃくちじにパンチかキック\\n十キーでほうこうしてい",
    "ランダムでひっさつわざが\\nけっていされる",
};

// The skill ids that show each text, in the order of the texts.
struct SkillIds {
  // Shorter rows are padded with zeros, which the table builder skips, so id 0 cannot be given a
  // text here.
  uint8_t ids[9];
};
constexpr SkillIds SKILL_IDS[] = {
    {{1, 22, 46}},
    {{2, 18, 47}},
    {{3, 12}},
    {{4, 13, 15}},
    {{5}},
    {{6}},
    {{7}},
    {{8}},
    {{9}},
    {{10}},
    {{11}},
    {{14}},
    {{16, 27, 45, 55, 56, 57, 58, 59, 71}},
    {{17}},
    {{19}},
    {{20, 21}},
    {{23}},
    {{24, 53}},
    {{25, 54}},
    {{26}},
    {{28}},
    {{29, 31, 44, 49, 51, 61, 63, 65, 67}},
    {{30, 50, 52, 60, 62, 64, 66, 68, 69}},
    {{32, 33}},
    {{34}},
    {{35}},
    {{36}},
    {{37}},
    {{38}},
    {{39}},
    {{40}},
    {{41}},
    {{42}},
    {{43}},
    {{48}},
    {{70}},
    {{72}},
    {{255}},
};
// Rows and texts pair up by position. This catches a differing count but not a differing order, so
// a new entry must go to the same place in both.
static_assert(std::size(SKILL_IDS) == std::size(SKILL_TEXTS));

constexpr int FIRST_ABILITY = 128;
constexpr const char* ABILITY_TEXTS[] = {
    "こうげきをくらっても\\nひるまなくなる",
    "こうげきをくらっても\\nひるまなくなる",
    "ＨＰのげんしょうで\\nこうげきりょくがあがる",
    "ＨＰのげんしょうで\\nぼうぎょりょくがあがる",
    "すばやさにボーナス",
    "ドッジボールのあつかいが\\nうまくなる",
    "にだんジャンプ\\nさらにばねにボーナス",
    "たまにぶきをなげたときの\\nダメージがあがる",
    "アイテムのこうかが２ばい",
    "かたてぶきをもっていても\\nガードできる",
    "ばくだんがかならず\\nばくはつする",
    "ガードボタンでおきあがるのを\\nおくらせられる",
    "みずのなかにいると\\nのうりょくがあがる",
};

// Ids that no row names stay null. Id 22 stands in the first row and gets the first text; the 13
// abilities fill 128 to 140. An id listed twice would keep the later row's text.
constexpr std::array<const char*, 256> BuildSkillHelp() {
  std::array<const char*, 256> help{};
  for (size_t t = 0; t < std::size(SKILL_IDS); ++t)
    for (uint8_t id : SKILL_IDS[t].ids)
      if (id != 0) help[id] = SKILL_TEXTS[t];
  for (size_t a = 0; a < std::size(ABILITY_TEXTS); ++a) help[FIRST_ABILITY + a] = ABILITY_TEXTS[a];
  return help;
}
constexpr std::array<const char*, 256> SKILL_HELP = BuildSkillHelp();

}  // namespace

void DrawAsciiText(int32_t x, int32_t y, const char* text, uint32_t flags, int32_t target) {
  if (!text) return;
  const int32_t n = TextLength(text);
  x -= AlignShift(flags, n, CELL);
  for (int32_t i = 0; i < n; ++i) {
    // The cast keeps bytes above 127 positive. Control bytes give a negative cell, which draws
    // nothing, though x still moves on.
    const int cell = static_cast<uint8_t>(text[i]) - 32;
    DrawSheetCell(0, ASCII_CELLS_PER_ROW, cell, x, y, target);
    if (flags & TEXT_BOLD) DrawSheetCell(0, ASCII_CELLS_PER_ROW, cell, x + 1, y, target);
    x += CELL;
  }
}

void DrawText(int32_t x, int32_t y, const char* text, uint32_t flags, int32_t target) {
  if (!text) return;
  const int32_t n = TextLength(text);
  // A glyph is two bytes of the text and 8 pixels on screen.
  int32_t penX = x - CELL - AlignShift(flags, n, CELL / 2);
  for (int32_t i = 0; i < n; i += 2) {
    // The pen moves before the glyph is looked up, so a pair without a cell leaves a gap. This is
    // why it starts one cell to the left.
    penX += CELL;
    // The second byte may be the terminating zero of an odd-length text.
    const char first = text[i], second = text[i + 1];
    if (IsLineBreak(first, second)) {
      // A line needs 16 pixels: 8 for the glyphs and 8 above them for their marks.
      y += 16;
      penX = x - CELL;
      continue;
    }
    const KanaSplit split = SplitVoicedKana(KanaPair(first, second));
    const int cell = FindKanaCell(split.base);
    if (cell < 0) continue;
    for (int32_t dx = 0; dx <= ((flags & TEXT_BOLD) ? 1 : 0); ++dx) {
      DrawKanaCell(cell, penX + dx, y, target);
      if (split.markCell >= 0) DrawKanaCell(split.markCell, penX + dx, y - CELL, target);
    }
  }
}

void DrawNumberText(int32_t x, int32_t y, const char* text, uint32_t flags, int32_t target) {
  if (!text) return;
  const int32_t n = TextLength(text);
  const int32_t start = x - AlignShift(flags, n, CELL);
  for (int32_t i = 0; i < n; ++i) {
    const uint8_t c = static_cast<uint8_t>(text[i]);
    // A space would otherwise draw cell 47. Positions come from i, so the digits after it keep
    // their columns.
    if (c == ' ') continue;
    // '0' to '9' land on the full-width digits, cells 63 to 72.
    const int cell = c + 15;
    DrawKanaCell(cell, start + i * CELL, y, target);
    if (flags & TEXT_BOLD) DrawKanaCell(cell, start + i * CELL + 1, y, target);
  }
}

// Null stands for an id outside 0 to 255 as well as one without a text. The texts are string
// literals and must not be freed.
const char* GetSkillHelpText(int32_t skillId) {
  return skillId >= 0 && skillId < static_cast<int32_t>(SKILL_HELP.size()) ? SKILL_HELP[skillId] : nullptr;
}

void DrawSkillHelp(int32_t x, int32_t y, int32_t skillId, int32_t target) {
  const char* text = GetSkillHelpText(skillId);
  if (!text) return;
  int32_t penX = x, penY = y;
  // Testing p[0] first keeps p[1] from being read beyond the terminating zero; a lone last byte is
  // not drawn.
  for (const char* p = text; p[0] != 0 && p[1] != 0; p += 2) {
    if (IsLineBreak(p[0], p[1])) {
      penX = x;
      penY += 16;
      continue;
    }
    const char pair[3] = {p[0], p[1], 0};
    DrawText(penX, penY, pair, 0, target);
    penX += CELL;
  }
}
