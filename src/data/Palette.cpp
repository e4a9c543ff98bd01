#include "data/Palette.h"

#include <cstdio>
#include <string>
#include <vector>

#include "data/SkinColor.h"
#include "host/Files.h"
#include "host/Host.h"
#include "platform/BitMap.h"
#include "platform/ColorTable.h"
#include "platform/Screen.h"

uint16_t g_PaletteFileCount = 0;
int32_t g_CharSelBodyPat = 0;

namespace {

constexpr const char* CHAR_SEL_BODY = "Graphic\\CharSelBody.bmp";

constexpr const char* PALETTE_DIR = "Graphic";
constexpr const char* PALETTE_NAME = "%02dpPalette.bin";

std::string PaletteName(int32_t n) {
  char name[24];
  std::snprintf(name, sizeof name, PALETTE_NAME, n);
  return name;
}

void PalettePath(int32_t n, char (&path)[32]) {
  std::snprintf(path, sizeof path, "%s\\%s", PALETTE_DIR, PaletteName(n).c_str());
}

// The bitmap whole, in one cell, key index 0, into the next free slot.
EntryPatParam WholePicture() {
  EntryPatParam param;
  param.cellWidth = -1;
  param.cellHeight = -1;
  param.count = 1;
  param.keyIndex = 0;
  return param;
}

// Loads the picture once and cuts it with the colours of palette file
// palette + 1 with skin set skin over them. Without that file the picture
// keeps its own palette whole: the skin belongs to the team colours.
int32_t LoadRecoloured(const char* file, int32_t palette, int32_t skin) {
  BitMap picture;
  if (!picture.LoadBmp(file)) return -1;
  RgbQuad colours[BMP_PALETTE_SIZE] = {};
  const bool recolour = palette >= 0 && ReadPaletteNumber(palette + 1, colours);
  if (recolour && skin >= 0 && skin < g_SkinCount) g_Skins[skin].CopyTo(colours);
  EntryPatParam param = WholePicture();
  param.bitmap = &picture;
  param.palette = recolour ? colours : nullptr;
  if (g_Screen.EntryPat(param) < 1) return -1;
  return param.first;
}

}  // namespace

int32_t ReadPaletteFile(const char* path, RgbQuad* quads) {
  std::vector<uint8_t> bytes;
  if (!path || !host::ReadWholeFile(path, bytes) || bytes.size() < PALETTE_FILE_BYTES) return 0;
  if (!quads) return 1;
  for (int i = 0; i < 256; ++i) {
    quads[i].blue = bytes[3 * i];
    quads[i].green = bytes[3 * i + 1];
    quads[i].red = bytes[3 * i + 2];
  }
  return 1;
}

std::string WhyPaletteUnusable(const char* path) {
  std::vector<uint8_t> bytes;
  if (!path) return "missing";
  if (!host::ReadWholeFile(path, bytes)) return host::WhyNotOpened(path);
  if (bytes.size() >= PALETTE_FILE_BYTES) return "";
  return std::to_string(bytes.size()) + " bytes, shorter than a palette's " + std::to_string(PALETTE_FILE_BYTES);
}

int32_t ReadPaletteNumber(int32_t n, RgbQuad* quads) {
  char path[32];
  PalettePath(n, path);
  return ReadPaletteFile(path, quads);
}

namespace {

// True when a palette file numbered above n is there: palette n then
// leaves a gap before it rather than ending the set.
bool PaletteFileAfter(int32_t n) {
  std::vector<std::string> later;
  for (int32_t m = n + 1; m <= MAX_PALETTE_FILES; ++m) later.push_back(PaletteName(m));
  return host::HoldsAnyOf(PALETTE_DIR, later);
}

// Names palette file n on stderr, once in the run: missing (when
// `evenMissing`) or too short to use. Its fighters wear their sheets' own
// colours wherever the file is read.
void TellUnusablePalette(int32_t n, bool evenMissing) {
  char path[32];
  PalettePath(n, path);
  if (!evenMissing && !host::ResolveExisting(path)) return;
  const std::string why = WhyPaletteUnusable(path);
  if (!why.empty())
    host::ReportFileProblemOnce(path, why + "; the fighters it colours wear their pictures' own colours");
}

// Palette file n, or when it cannot be used the sheet's own colours.
int32_t ReadColoursOrSheets(int32_t n, const char* sheet, RgbQuad* quads, bool nameMissing) {
  if (ReadPaletteNumber(n, quads)) return 1;
  TellUnusablePalette(n, nameMissing);
  BitMap picture;
  if (sheet && picture.LoadBmp(sheet)) {
    RgbQuad own[BMP_PALETTE_SIZE];
    picture.CopyPalette(own);
    for (int i = 0; i < BMP_PALETTE_SIZE; ++i) quads[i] = own[i];
  }
  return 0;
}

}  // namespace

int32_t ReadSheetColours(int32_t n, const char* sheet, RgbQuad* quads) {
  return quads ? ReadColoursOrSheets(n, sheet, quads, true) : 0;
}

void LoadColorTableFile(int32_t n, ColorTable& table) {
  RgbQuad work[BMP_PALETTE_SIZE] = {};
  ReadPaletteNumber(n + 1, work);
  table.CreateFromRGBQuad(work, BMP_PALETTE_SIZE);
}

int32_t CountPaletteFiles() {
  int32_t count = 0;
  // A file too short to be a palette counts as missing: its colour could not be shown.
  while (count < MAX_PALETTE_FILES && ReadPaletteNumber(count + 1, nullptr)) ++count;
  g_PaletteFileCount = static_cast<uint16_t>(count);
  // One that is there but cannot be used, or one missing before others
  // that are there, ends the team colours early, and the teams, saves and
  // battles that wore its colour and those after it go without them: it is
  // named, once, here at the start. A set that simply ends is whole.
  if (count < MAX_PALETTE_FILES) {
    char path[32];
    PalettePath(count + 1, path);
    if (const std::string why = WhyPaletteUnusable(path);
        !why.empty() && (why != "missing" || PaletteFileAfter(count + 1)))
      host::ReportFileProblemOnce(path, why + "; the game offers only the team colours of the palettes before it (" +
                                            std::to_string(count) + ")");
  }
  return count;
}

int32_t LoadPatternWithPalette(const char* bitmap, int32_t palette, int32_t skin) {
  return LoadRecoloured(bitmap, palette, skin);
}

int32_t LoadCharSelBody() {
  EntryPatParam param = WholePicture();
  param.colorTable = &g_PlayerColorTables[0];
  if (g_Screen.LoadBmpEntryPat(CHAR_SEL_BODY, param) < 1) return 0;
  g_CharSelBodyPat = param.first;
  for (int i = 0; i < TEAM_COLOR_TABLES; ++i) {
    // A team whose file cannot be used shows its body in the picture's own
    // colours, as its fighters do in the battle, rather than as a black
    // shape. Only a file cut short is named here: the select builds every
    // table, also those of team colours a data set does not have.
    RgbQuad work[BMP_PALETTE_SIZE] = {};
    ReadColoursOrSheets(i + 1, CHAR_SEL_BODY, work, false);
    g_PanelColorTables[i].CreateFromRGBQuad(work, BMP_PALETTE_SIZE);
    g_PlayerColorTables[i].CreateFromRGBQuad(work, BMP_PALETTE_SIZE);
  }
  return 1;
}

int32_t LoadCharSelBodies(int32_t palette) {
  int32_t first = -1;
  for (int32_t s = 0; s < g_SkinCount; ++s) {
    if (!g_Skins[s].IsUsed()) continue;
    const int32_t slot = LoadRecoloured(CHAR_SEL_BODY, palette, s);
    if (slot < 0) return 0;
    if (first < 0) first = slot;
  }
  // A row of bodies that did not load whole leaves the last whole one in use.
  if (first >= 0) g_CharSelBodyPat = first;
  return 1;
}
