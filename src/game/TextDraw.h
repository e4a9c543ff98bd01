// Texts drawn with the game's two glyph sheets of 8x8 cells: the kana sheet
// (Shift-JIS text, two bytes per glyph) and the ASCII sheet. Every routine
// draws onto the screen (target -1) or into a pattern slot (a menu canvas).
#pragma once

#include <cstdint>

// Flags of DrawAsciiText, DrawText and DrawNumberText.
constexpr uint32_t TEXT_BOLD = 1;     // every glyph twice, the second one pixel to the right
constexpr uint32_t TEXT_CENTRED = 2;  // centred on x (wins over right-aligned)
constexpr uint32_t TEXT_RIGHT = 4;    // right-aligned on x

// Single-byte text (codes 32 to 127) from the ASCII sheet, 8 pixels a byte.
void DrawAsciiText(int32_t x, int32_t y, const char* text, uint32_t flags, int32_t target);
// Shift-JIS text from the kana sheet, 8 pixels a byte pair. Backslash and n at
// an even offset start a line 16 pixels lower at x; the alignment applies to
// the first line only. Voiced kana are drawn as their base with the mark above.
void DrawText(int32_t x, int32_t y, const char* text, uint32_t flags, int32_t target);
// Digits and blanks drawn with the kana sheet's full-width digits, 8 pixels a byte.
void DrawNumberText(int32_t x, int32_t y, const char* text, uint32_t flags, int32_t target);
// The help text of a skill (1 to 72, 255) or an ability (128 to 140), line by line.
void DrawSkillHelp(int32_t x, int32_t y, int32_t skillId, int32_t target);

// The help text DrawSkillHelp shows for an id, or null for an id without one.
const char* GetSkillHelpText(int32_t skillId);
