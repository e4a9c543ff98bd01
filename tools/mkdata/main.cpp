// qv-mkdata OUTDIR: writes the default data set the game runs on.
#include <cstdio>

#include "mkdata/Generators.h"

int main(int argc, char** argv) {
  // An option is never a directory: "--help" would otherwise become one.
  if (argc != 2 || argv[1][0] == '-') {
    std::fputs("usage: qv-mkdata OUTDIR\n", stderr);
    return 2;
  }
  mkdata::DataWriter out(argv[1]);
  mkdata::WriteDefaultConfig(out);
  mkdata::WriteTitlePicture(out);
  mkdata::WriteSystemSounds(out);
  mkdata::WriteMusic(out);
  mkdata::WriteGlyphSheets(out);
  mkdata::WriteCharacterGraphics(out);
  mkdata::WriteWeaponGraphics(out);
  mkdata::WriteSystemPictures(out);
  mkdata::WriteEffectPictures(out);
  mkdata::WritePalettes(out);
  mkdata::WriteSkinColors(out);
  mkdata::WriteHeadSheet(out);
  mkdata::WriteFaceSheet(out);
  mkdata::WriteCharSelBody(out);
  mkdata::WriteWindowIcon(out);
  mkdata::WriteRoster(out);
  mkdata::WriteCheerGirls(out);
  mkdata::WriteBoutRankingScript(out);
  mkdata::WriteTournamentResults(out);
  mkdata::WriteTournamentData(out);
  mkdata::WriteStoryData(out);
  mkdata::WriteDemoScripts(out);
  mkdata::WriteStages(out);
  mkdata::WriteAnteroom(out);
  return out.Failures() == 0 ? 0 : 1;
}
