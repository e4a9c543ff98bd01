// The cells of the kana glyph sheet and the codes that name them. The game's
// text drawing looks pairs of text bytes up here, and the data generator
// renders the sheet "Graphic\Font00.bmp" from the same table, so a cell's
// place on the sheet and its code can never disagree.
#pragma once

#include <cstdint>
#include <string_view>

constexpr int KANA_CELL_COUNT = 250;
constexpr int KANA_CELLS_PER_ROW = 16;
constexpr int KANA_VOICING_MARK_CELL = 127;       // ゛
constexpr int KANA_SEMI_VOICING_MARK_CELL = 128;  // ゜
constexpr int KANA_VOICED_COUNT = 41;
constexpr int KANA_SEMI_VOICED_COUNT = 10;

// Two bytes of a text as one code, the first byte high. The second may be the
// text's terminating zero.
constexpr uint16_t KanaPair(char first, char second) {
  return static_cast<uint16_t>((static_cast<uint8_t>(first) << 8) | static_cast<uint8_t>(second));
}

// The cell named by a pair, or -1 when the sheet holds none. Where two cells
// share a code ("を"), the lower one is the one drawn.
int FindKanaCell(uint16_t pair);

// The two text bytes that name a cell (0 outside the table).
uint16_t KanaCellCode(int cell);

// What a cell shows, in Unicode, for whoever renders the sheet: one
// full-width character, or the two ASCII characters of a symbol code such as
// ">>" or "08". Empty outside the table.
std::u32string_view KanaCellText(int cell);

// A voiced or semi-voiced kana is drawn as its base kana with a mark above.
struct KanaSplit {
  uint16_t base;  // the pair to look up
  int markCell;   // KANA_VOICING_MARK_CELL, KANA_SEMI_VOICING_MARK_CELL, or -1 for none
};
KanaSplit SplitVoicedKana(uint16_t pair);

// The voiced form of a kana (with half set, the half-voiced one), or 0 for a
// kana that has none; the profile entry's voicing marks turn kana so.
uint16_t VoiceKana(uint16_t base, bool half);
