// System resources. The rest of the pictures and the game data arrive later;
// for now start-up makes the menu canvas, which the title draws into, loads the
// two glyph sheets every text is drawn from and the system sounds.
#include "data/SystemResources.h"

#include "platform/Screen.h"
#include "platform/SoundSystem.h"

const char* const kSystemSoundFiles[SYSTEM_SOUND_COUNT] = {
    "Sound\\Cursour.wav",     "Sound\\Click.wav",       "Sound\\Jump.wav",        "Sound\\Karaburi.wav",
    "Sound\\Hit01.wav",       "Sound\\Hit02.wav",       "Sound\\Down01.wav",      "Sound\\Sliding.wav",
    "Sound\\Tsukami.wav",     "Sound\\Hit03.wav",       "Sound\\Tsukitobasi.wav", "Sound\\Guard01.wav",
    "Sound\\Down03.wav",      "Sound\\GoodBy.wav",      "Sound\\Explosion01.wav", "Sound\\Special01.wav",
    "Sound\\Special02.wav",   "Sound\\Special03.wav",   "Sound\\Special04.wav",   "Sound\\Down02.wav",
    "Sound\\Taihou.wav",      "Sound\\Special05.wav",   "Sound\\Special06.wav",   "Sound\\Special07.wav",
    "Sound\\Hit04.wav",       "Sound\\Special08.wav",   "Sound\\Hit05.wav",       "Sound\\Special09.wav",
    "Sound\\Special10.wav",   "Sound\\Special11.wav",   "Sound\\WeaponGet.wav",   "Sound\\Bound01.wav",
    "Sound\\Bound02.wav",     "Sound\\Bound03.wav",     "Sound\\Bound04.wav",     "Sound\\Karaburi2.wav",
    "Sound\\Bound05.wav",     "Sound\\Special12.wav",   "Sound\\Special13.wav",   "Sound\\Special14.wav",
    "Sound\\Special15.wav",   "Sound\\Special16.wav",   "Sound\\Special17.wav",   "Sound\\Special18.wav",
    "Sound\\Special19.wav",   "Sound\\Special20.wav",   "Sound\\Command01.wav",   "Sound\\Special21.wav",
    "Sound\\Hit06.wav",       "Sound\\Hit07.wav",       "Sound\\Explosion02.wav", "Sound\\Dash.wav",
    "Sound\\Bound06.wav",     "Sound\\Throw01.wav",     "Sound\\LvUp!!.wav",      "Sound\\Cheer.wav",
    "Sound\\Hit08.wav",       "Sound\\SuperCombo.wav",  "Sound\\SplashDown.wav",  "Sound\\Teleport.wav",
};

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
  // A sound that fails keeps -1 (the sound system has said why) and the rest still load.
  for (int32_t& s : g_SystemSounds) s = -1;
  for (int i = 0; i < SYSTEM_SOUND_COUNT; ++i) g_SystemSounds[i] = g_Sound.LoadSample(kSystemSoundFiles[i]);
  return 1;
}

void FreeGameData() {}

void PlaySystemSound(int entry) {
  if (entry < 0 || entry >= SYSTEM_SOUND_COUNT) return;
  if (g_SystemSounds[entry] >= 0) g_Sound.PlaySample(g_SystemSounds[entry], -1, 100, 100, 0);
}
