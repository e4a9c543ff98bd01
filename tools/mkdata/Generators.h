// Each part of the default data set, one generator per kind of file.
#pragma once

#include "mkdata/DataWriter.h"

namespace mkdata {

void WriteDefaultConfig(DataWriter& out);
void WriteTitlePicture(DataWriter& out);
void WriteSystemSounds(DataWriter& out);  // Sound\*.wav
void WriteMusic(DataWriter& out);         // BGM\*.wav and their loop points
void WriteGlyphSheets(DataWriter& out);
void WriteCharacterGraphics(DataWriter& out);
void WriteWeaponGraphics(DataWriter& out);
void WriteSystemPictures(DataWriter& out);
// Graphic\DamageFont.bmp, Effect01.bmp and Item.bmp.
void WriteEffectPictures(DataWriter& out);
// Character colours and pictures, the roster and the cheer girls.
void WritePalettes(DataWriter& out);
void WriteSkinColors(DataWriter& out);
void WriteHeadSheet(DataWriter& out);
// stage\kickass.wav, the face sheet: every face the head of its wearer.
void WriteFaceSheet(DataWriter& out);
void WriteCharSelBody(DataWriter& out);
void WriteWindowIcon(DataWriter& out);  // Graphic\Icon.bmp, the window's icon
void WriteRoster(DataWriter& out);
void WriteCheerGirls(DataWriter& out);
void WriteBoutRankingScript(DataWriter& out);
// The cheer girls' uniforms, the awards' and final ranking's pictures and the
// closing scripts.
void WriteTournamentResults(DataWriter& out);
// zw_team.txt and the cheer girls' pictures of the team edit.
void WriteTournamentData(DataWriter& out);
// pair.txt, the story league's computer pairs.
void WriteStoryData(DataWriter& out);
// The opening, the story demos and endings and the tournament's closing demos.
void WriteDemoScripts(DataWriter& out);
// The roster characters the demos' two walking figures are, left and right:
// their bodies are drawn in the common set's own skin, so both wear skin set
// 0 on their heads as well.
inline constexpr int DEMO_FIGURE_PROFILES[2] = {0, 6};
// The anteroom's room, its pair's frames and body sheets.
void WriteAnteroom(DataWriter& out);
// Stage\StageNN.dat, .bmp, _data.txt and the one _Select.bmp.
void WriteStages(DataWriter& out);

}  // namespace mkdata
