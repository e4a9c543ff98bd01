// Team palettes "Graphic\%02dpPalette.bin" (01 upward): 256 colours of three
// bytes, blue, green, red; entry i colours palette index i. They colour the
// character pictures, and a skin set then overwrites its own indices.
#pragma once

#include <cstdint>
#include <string>

#include "platform/BmpFormat.h"

class ColorTable;

constexpr int PALETTE_FILE_BYTES = 256 * 3;
constexpr int MAX_PALETTE_FILES = 256;
constexpr int TEAM_COLOR_TABLES = 8;

// Number of palette files present, counted at start: the team colours on offer.
extern uint16_t g_PaletteFileCount;
// First slot of the body pictures loaded last.
extern int32_t g_CharSelBodyPat;

// Colour i of the file into bytes 0 to 2 of slot i, the fourth byte kept.
// 1, or 0 when the file is missing or too short (quads unchanged). Null
// quads only test the file.
int32_t ReadPaletteFile(const char* path, RgbQuad* quads);
// Why a palette file cannot be used, for naming it: "missing", "cannot be
// read", or its size when that is shorter than a palette; empty for a file
// that can be used.
std::string WhyPaletteUnusable(const char* path);
// "Graphic\%02dpPalette.bin" with number n itself.
int32_t ReadPaletteNumber(int32_t n, RgbQuad* quads);
// The colours of a character sheet: palette file number n when it can be
// used, else the sheet's own palette, so that a fighter of a team whose file
// is missing or cut short still shows its body and clothes (a palette all
// black would draw every pixel in the colour key's colour). Such a file is
// named on stderr, once in the program's run. 1 when palette n gave them.
int32_t ReadSheetColours(int32_t n, const char* sheet, RgbQuad* quads);
// Builds table from palette file number n + 1; a missing file gives black.
void LoadColorTableFile(int32_t n, ColorTable& table);
// Counts the files 01, 02, ... up to the first missing one (at most 256)
// into g_PaletteFileCount. The first that cannot be used is named when it is
// there, or when it is missing before a later one.
int32_t CountPaletteFiles();
// Loads a bitmap whole as one pattern coloured with palette file palette + 1
// and skin set skin over it (when skin >= 0). When palette is negative or its
// file is missing, the bitmap keeps its own palette, without the skin.
// Returns the slot, or -1.
int32_t LoadPatternWithPalette(const char* bitmap, int32_t palette, int32_t skin);
// "Graphic\CharSelBody.bmp" as one software pattern drawn through the first
// player colour table; then both colour-table sets from palettes 01 to 08,
// a file that cannot be used giving the picture's own colours (a file cut
// short is named as ReadSheetColours names it).
int32_t LoadCharSelBody();
// One recoloured body picture per used skin, in skin order: skin s is
// g_CharSelBodyPat + g_SelectableSkin[s]. Recoloured as LoadPatternWithPalette.
int32_t LoadCharSelBodies(int32_t palette);
