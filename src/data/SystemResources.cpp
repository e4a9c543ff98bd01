// System resources. The rest of the pictures, the sounds and the game data
// arrive later; for now start-up makes the menu canvas, which the title draws
// into, and loads the two glyph sheets every text is drawn from.
#include "data/SystemResources.h"

#include "platform/Screen.h"
#include "platform/SoundSystem.h"

int32_t g_MenuCanvas = -1;
int32_t g_SystemSounds[SYSTEM_SOUND_COUNT];
int32_t g_FontPat[2] = {-1, -1};

void ClearGameDataTables() {
  for (int32_t& s : g_SystemSounds) s = -1;
}

namespace {

// A whole picture into the next free slot, palette index 0 transparent; the
// text routines cut their cells out of it themselves.
bool LoadGlyphSheet(const char* file, int32_t& slot) {
  EntryPatParam param;
  param.keyIndex = 0;
  if (g_Screen.LoadBmpEntryPat(file, param) == 0) return false;
  slot = param.first;
  return true;
}

}  // namespace

int LoadSystemResources() {
  g_MenuCanvas = g_Screen.CreatePat(-1, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0);
  if (g_MenuCanvas < 0) return 0;
  if (!LoadGlyphSheet("Graphic\\Font00.bmp", g_FontPat[1]) || !LoadGlyphSheet("Graphic\\Font01.bmp", g_FontPat[0])) {
    ShowMessageBox("フォントパターン作成に失敗しました。", "Error");
    return 0;
  }
  return 1;
}

void FreeGameData() {}

void PlaySystemSound(int entry) {
  if (entry < 0 || entry >= SYSTEM_SOUND_COUNT) return;
  if (g_SystemSounds[entry] >= 0) g_Sound.PlaySample(g_SystemSounds[entry], -1, 100, 100, 0);
}
