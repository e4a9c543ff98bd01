// System resources. The pictures, sounds and game data arrive with the data
// Parts; for now start-up makes the menu canvas, which the title draws into.
#include "data/SystemResources.h"

#include "platform/Screen.h"
#include "platform/SoundSystem.h"

int32_t g_MenuCanvas = -1;
int32_t g_SystemSounds[SYSTEM_SOUND_COUNT];
int32_t g_FontPat[2] = {-1, -1};
int32_t g_FacePat = 0;
int32_t g_FaceCount = 0;

void ClearGameDataTables() {
  for (int32_t& s : g_SystemSounds) s = -1;
}

int LoadSystemResources() {
  g_MenuCanvas = g_Screen.CreatePat(-1, SCREEN_WIDTH, SCREEN_HEIGHT, 0, 0);
  return g_MenuCanvas >= 0 ? 1 : 0;
}

void FreeGameData() {}

void PlaySystemSound(int entry) {
  if (entry < 0 || entry >= SYSTEM_SOUND_COUNT) return;
  if (g_SystemSounds[entry] >= 0) g_Sound.PlaySample(g_SystemSounds[entry], -1, 100, 100, 0);
}
