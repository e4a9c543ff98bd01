// The two glyph sheets every text is drawn from, rendered from Debian's misaki
// gothic, an 8x8 Japanese bitmap font: "Graphic\Font00.bmp", the kana sheet in
// the order of the game's kana table, and "Graphic\Font01.bmp", ASCII 32 to
// 127 from the font's full-width forms. The symbol codes of the kana sheet
// (">>", "$1", arrows, player markers) are drawn here by hand; the stat-label
// codes ("08", "1617", ...) are the kanji of the labels they spell.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>
#include <string_view>

#include "game/KanaTable.h"
#include "mkdata/BmpWriter.h"
#include "mkdata/Generators.h"

namespace mkdata {

namespace {

constexpr const char* FONT_FILE = "/usr/share/fonts/truetype/misaki/misaki_gothic.ttf";
constexpr int CELL = 8;
constexpr uint8_t INK = 1;  // index 0 is the sheets' transparent colour

class BitmapFont {
 public:
  ~BitmapFont() {
    if (face_) FT_Done_Face(face_);
    if (library_) FT_Done_FreeType(library_);
  }

  bool Open(const char* file) {
    if (FT_Init_FreeType(&library_) != 0) return false;
    if (FT_New_Face(library_, file, 0, &face_) != 0) {
      face_ = nullptr;
      return false;
    }
    return FT_Set_Pixel_Sizes(face_, 0, CELL) == 0;
  }

  bool Has(char32_t ch) const { return FT_Get_Char_Index(face_, ch) != 0; }

  // Draws the glyph with its top-left cell corner at (x, y), kept inside the
  // cell; false when the font has no such glyph.
  bool Draw(char32_t ch, IndexedImage& img, int x, int y, int dx = 0) const {
    const FT_UInt index = FT_Get_Char_Index(face_, ch);
    if (index == 0 || FT_Load_Glyph(face_, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO | FT_LOAD_MONOCHROME) != 0)
      return false;
    const FT_GlyphSlot g = face_->glyph;
    const int ascent = static_cast<int>(face_->size->metrics.ascender >> 6);
    const int left = g->bitmap_left + dx, top = ascent - g->bitmap_top;
    for (unsigned r = 0; r < g->bitmap.rows; ++r) {
      const unsigned char* row = g->bitmap.buffer + static_cast<long>(r) * g->bitmap.pitch;
      for (unsigned c = 0; c < g->bitmap.width; ++c) {
        const int px = left + static_cast<int>(c), py = top + static_cast<int>(r);
        if ((row[c >> 3] >> (7 - (c & 7))) & 1 && px >= 0 && py >= 0 && px < CELL && py < CELL)
          img.Set(x + px, y + py, INK);
      }
    }
    return true;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
};

// Hand-drawn cells: '#' is ink. Like the font's glyphs they leave the right
// column and the bottom row free as spacing.
struct DrawnGlyph {
  std::u32string_view code;
  const char* rows[CELL];
};
constexpr DrawnGlyph DRAWN_GLYPHS[] = {
    // the menu cursor
    {U">>", {"#.......", "##......", "###.....", "####....", "###.....", "##......", "#.......", "........"}},
    // left and right (change a value, move between teams)
    {U"<>", {"........", "..#.#...", ".##.##..", "###.###.", ".##.##..", "..#.#...", "........", "........"}},
    // up and down (choose in a list)
    {U"><", {"...#....", "..###...", ".#####..", "........", ".#####..", "..###...", "...#....", "........"}},
    // more pages to the left and to the right
    {U"<-", {"........", "..#.....", ".##.....", "#######.", ".##.....", "..#.....", "........", "........"}},
    {U"->", {"........", "....#...", "....##..", "#######.", "....##..", "....#...", "........", "........"}},
    // the star that closes notices and marks abilities
    {U"$1", {"...#....", "..###...", "#######.", ".#####..", "..###...", ".##.##..", ".#...#..", "........"}},
    {U"VS", {"........", "#.#.###.", "#.#.#...", "#.#.###.", "#.#...#.", ".#..###.", "........", "........"}},
    // the four stick directions
    {U"UP", {"...#....", "..###...", ".#####..", "#######.", "..###...", "..###...", "..###...", "........"}},
    {U"DO", {"..###...", "..###...", "..###...", "#######.", ".#####..", "..###...", "...#....", "........"}},
    {U"LE", {"...#....", "..##....", ".######.", "#######.", ".######.", "..##....", "...#....", "........"}},
    {U"RI", {"...#....", "...##...", "######..", "#######.", "######..", "...##...", "...#....", "........"}},
    // the numeral two of move names
    {U"II", {"#######.", ".#...#..", ".#...#..", ".#...#..", ".#...#..", ".#...#..", "#######.", "........"}},
    // the tournament's name in its closing words, two small letters a cell
    {U"vu", {"........", "........", "#.#.#.#.", "#.#.#.#.", "#.#.#.#.", "#.#.#.#.", ".#..###.", "........"}},
    {U"ze", {"........", "........", "###.###.", "..#.#.#.", ".#..###.", "#...#...", "###.###.", "........"}},
    {U"di", {"........", "........", "..#..#..", "###.....", "#.#..#..", "#.#..#..", "###..#..", "........"}},
    {U"ru", {"........", "........", "....#.#.", "#.#.#.#.", "##..#.#.", "#...#.#.", "#...###.", "........"}},
};

// 3x5 digits for the player markers "1>" to "8>".
constexpr const char* SMALL_DIGITS[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"}, {"###", "..#", "###", "#..", "###"},
    {"###", "..#", "###", "..#", "###"}, {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."}, {"###", "#.#", "###", "#.#", "###"},
    {"###", "#.#", "###", "..#", "###"},
};

// The stat-label codes: each stands for one kanji of a label on the
// character panels ("08" punch, "1617" weapon, "1905" reversal and so on).
struct LabelKanji {
  std::u32string_view code;
  char32_t kanji;
};
constexpr LabelKanji LABEL_KANJI[] = {
    {U"01", U'速'}, {U"12", U'度'},  // speed
    {U"05", U'撃'}, {U"19", U'反'},  // reversal
    {U"08", U'拳'},                  // punch
    {U"09", U'蹴'},                  // kick
    {U"10", U'投'},                  // throw
    {U"13", U'防'}, {U"14", U'御'},  // defence
    {U"16", U'武'}, {U"17", U'器'},  // weapon
    {U"18", U'跳'},                  // jump
    {U"06", U'攻'}, {U"07", U'守'}, {U"11", U'力'},
};

void DrawRows(IndexedImage& img, int x, int y, const char* const* rows, int width, int height) {
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      if (rows[r][c] == '#') img.Set(x + c, y + r, INK);
}

bool DrawPlayerMarker(IndexedImage& img, int x, int y, std::u32string_view code) {
  if (code.size() != 2 || code[1] != U'>' || code[0] < U'1' || code[0] > U'8') return false;
  DrawRows(img, x, y + 1, SMALL_DIGITS[code[0] - U'0'], 3, 5);
  static const char* const POINTER[5] = {"#..", "##.", "###", "##.", "#.."};
  DrawRows(img, x + 4, y + 1, POINTER, 3, 5);
  return true;
}

bool DrawSymbol(const BitmapFont& font, IndexedImage& img, int x, int y, std::u32string_view code) {
  for (const DrawnGlyph& g : DRAWN_GLYPHS)
    if (g.code == code) {
      DrawRows(img, x, y, g.rows, CELL, CELL);
      return true;
    }
  for (const LabelKanji& k : LABEL_KANJI)
    if (k.code == code) return font.Draw(k.kanji, img, x, y);
  return DrawPlayerMarker(img, x, y, code);
}

// The voicing marks are drawn in the cell above their kana, so they sit at the
// bottom-right of their own cell, just over the kana's upper right corner.
bool DrawVoicingMark(const BitmapFont& font, IndexedImage& img, int x, int y, char32_t mark) {
  IndexedImage cell(CELL, CELL);
  if (!font.Draw(mark, cell, 0, 0)) return false;
  int right = -1, bottom = -1;
  for (int py = 0; py < CELL; ++py)
    for (int px = 0; px < CELL; ++px)
      if (cell.At(px, py) == INK) {
        if (px > right) right = px;
        if (py > bottom) bottom = py;
      }
  if (right < 0) return false;
  const int dx = (CELL - 2) - right, dy = (CELL - 1) - bottom;
  for (int py = 0; py < CELL; ++py)
    for (int px = 0; px < CELL; ++px)
      if (cell.At(px, py) == INK) img.Set(x + px + dx, y + py + dy, INK);
  return true;
}

IndexedImage NewSheet(int width, int height) {
  IndexedImage img(width, height);
  img.palette[0] = {0, 0, 0};
  img.palette[INK] = {255, 255, 255};
  return img;
}

void WriteKanaSheet(DataWriter& out, const BitmapFont& font) {
  IndexedImage img = NewSheet(KANA_CELLS_PER_ROW * CELL, KANA_CELLS_PER_ROW * CELL);
  for (int cell = 0; cell < KANA_CELL_COUNT; ++cell) {
    const int x = (cell % KANA_CELLS_PER_ROW) * CELL, y = (cell / KANA_CELLS_PER_ROW) * CELL;
    const std::u32string_view text = KanaCellText(cell);
    bool drawn;
    if (cell == KANA_VOICING_MARK_CELL || cell == KANA_SEMI_VOICING_MARK_CELL)
      drawn = text.size() == 1 && DrawVoicingMark(font, img, x, y, text[0]);
    else if (text.size() == 1)
      drawn = font.Draw(text[0], img, x, y);
    else
      drawn = DrawSymbol(font, img, x, y, text);
    if (!drawn) out.ReportFailure("no glyph for kana sheet cell " + std::to_string(cell));
  }
  out.Write("Graphic\\Font00.bmp", EncodeBmp8(img));
}

void WriteAsciiSheet(DataWriter& out, const BitmapFont& font) {
  constexpr int PER_ROW = 32;
  IndexedImage img = NewSheet(PER_ROW * CELL, 3 * CELL);
  for (int c = 33; c < 127; ++c) {
    const int cell = c - 32;
    const int x = (cell % PER_ROW) * CELL, y = (cell / PER_ROW) * CELL;
    const char32_t fullWidth = 0xFF00 + static_cast<char32_t>(c - 0x20);
    // Where the font lacks a full-width form, its narrow glyph, centred.
    const bool drawn = font.Has(fullWidth) ? font.Draw(fullWidth, img, x, y)
                                           : font.Draw(static_cast<char32_t>(c), img, x, y, 2);
    if (!drawn) out.ReportFailure("no glyph for ASCII " + std::to_string(c));
  }
  out.Write("Graphic\\Font01.bmp", EncodeBmp8(img));
}

}  // namespace

void WriteGlyphSheets(DataWriter& out) {
  BitmapFont font;
  if (!font.Open(FONT_FILE)) {
    out.ReportFailure(std::string("cannot open the font ") + FONT_FILE + " (package fonts-misaki)");
    return;
  }
  WriteKanaSheet(out, font);
  WriteAsciiSheet(out, font);
}

}  // namespace mkdata
