// The fighters' graphics: the common frame set and the five style sets, which
// share one cell layout across the five style sheets "stage\hitwav01.wav" to
// "...05.wav" (the common cells first, at the same numbers in every sheet,
// each drawn in its style's look, then each style's own); the bodies
// "Graphic\Body01.bmp" to "...05.bmp" of the same layout; the two special
// characters' sets with their sheets "Graphic\norube.bmp" and
// "stage\sodoku.wav"; and the remap files that show a special character's copy
// of every common pose.
#include <string>
#include <vector>

#include "mkdata/BmpWriter.h"
#include "mkdata/CellAtlas.h"
#include "mkdata/FighterPalette.h"
#include "mkdata/FigureLooks.h"
#include "mkdata/FrameCatalog.h"
#include "mkdata/Generators.h"
#include "mkdata/SjisText.h"
#include "mkdata/SkinSets.h"
#include "mkdata/SpriteSets.h"

namespace mkdata {

namespace {

constexpr int SHEET_CELLS_PER_ROW = 32;  // 256-pixel sheets

void WriteSet(DataWriter& out, const std::string& tp, const std::string& cg, const SpriteSet& set) {
  out.Write(tp, set.TilePatBytes());
  out.Write(cg, set.CharGraphicBytes());
}

// Every common pose shown by the special set's copy of it, which follows the
// special set's own frames.
void WriteRemap(DataWriter& out, const char* path, int base) {
  SjisText text;
  text.Line("#GRAPHICSTART");
  for (int a = 0; a < COMMON_FRAMES; ++a) text.Line(std::to_string(a) + " " + std::to_string(base + a));
  text.Line("#GRAPHICEND");
  out.WriteText(path, text.Str());
}

// A special character's frames, its own and then a copy of every common one,
// in its own look on a sheet of its own colours (the game loads the special
// sheets with the picture's own palette).
void WriteSpecialSet(DataWriter& out, std::vector<FrameArt> art, const FigureLook& look, const char* tp,
                     const char* cg, const char* sheetPath, const char* remap, Rgb team, Rgb team2, Rgb accent) {
  const int own = static_cast<int>(art.size());
  const std::vector<FrameArt> common = CommonFrameArt();
  art.insert(art.end(), common.begin(), common.end());
  CellAtlas atlas(SHEET_CELLS_PER_ROW);
  WriteSet(out, tp, cg, BuildSpriteSet(atlas, art, {look}));
  IndexedImage sheet = atlas.Sheet(0);
  SetFighterPalette(sheet, team, team2, SKIN_SETS[0].skin, SKIN_SETS[0].hair);
  SetRamp(sheet, PAL_ACCENT, accent);
  out.Write(sheetPath, EncodeBmp8(sheet));
  WriteRemap(out, remap, own);
}

}  // namespace

void WriteCharacterGraphics(DataWriter& out) {
  std::vector<FigureLook> looks;
  for (int s = 0; s < STYLE_COUNT; ++s) looks.push_back(StyleLook(s));
  CellAtlas shared(SHEET_CELLS_PER_ROW, STYLE_COUNT);
  WriteSet(out, "Data\\TilePat00.dat", "Data\\CharGraphic00.dat", BuildSpriteSet(shared, CommonFrameArt(), looks));

  // Each style draws its own frames after the common cells of its look; the
  // sheet is written in the colours of team palette 01 and skin set 0, which
  // the game replaces when it loads it.
  for (int s = 0; s < STYLE_COUNT; ++s) {
    CellAtlas atlas = shared.Only(s);
    const std::string n = std::to_string(s + 1);
    WriteSet(out, "Data\\TilePat0" + n + ".dat", "Data\\CharGraphic0" + n + ".dat",
             BuildSpriteSet(atlas, StyleFrameArt(s), {looks[static_cast<size_t>(s)]}));
    IndexedImage sheet = atlas.Sheet(0);
    sheet.palette = TeamPalette(0);
    const std::vector<uint8_t> bytes = EncodeBmp8(sheet);
    out.Write("stage\\hitwav0" + n + ".wav", bytes);
    out.Write("Graphic\\Body0" + n + ".bmp", bytes);
    out.Write("Graphic\\ZW_Result3_Body0" + n + ".bmp", bytes);  // the final ranking's podium figures
  }

  WriteSpecialSet(out, SpecialCharacterFrameArt(), SpecialCharacterLook(), "Data\\norube_tp.dat",
                  "Data\\norube_cg.dat", "Graphic\\norube.bmp", "Graphic\\SpCharGraphic01.txt", Rgb{150, 30, 40},
                  Rgb{56, 56, 70}, Rgb{120, 40, 160});
  WriteSpecialSet(out, SpecialTeamFrameArt(), SpecialTeamLook(), "Data\\Pelgrath_TP.dat", "Data\\Pelgrath_CG.dat",
                  "stage\\sodoku.wav", "Graphic\\SpCharGraphic02.txt", Rgb{44, 48, 70}, Rgb{120, 124, 140},
                  Rgb{210, 40, 40});
}

}  // namespace mkdata
