// The title scene.
#include "game/Game.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"
#include "data/SystemResources.h"

// UpdateTitle draws the picture loaded here from the same g_MenuCanvas slot.
void Game::EnterTitle() {
  scene = SCENE_TITLE;
  wipeState = WIPE_OPENING;
  EntryPatParam param;
  param.first = g_MenuCanvas;
  param.keyIndex = -1;
  g_Screen.LoadBmpEntryPat("stage\\name.wav", param);
  PlayBgm("Title.wav", 1, 0);
}

void Game::UpdateTitle() {
  DrawPatInfo info;
  info.PatNum = g_MenuCanvas;
  g_Screen.DrawPat(info);
  // Buttons are not read until the opening wipe has ended.
  if (wipeState != WIPE_NONE) return;
  UpdatePlayerInput(0);
  for (int b = 0; b < 3; ++b) {
    if (IsButtonTriggered(0, b)) {
      RequestScene(SCENE_MODE_SELECT);
      PlaySystemSound(SND_CLICK);
      // Leaving at the first hit keeps two buttons pressed together from requesting the scene
      // twice.
      return;
    }
  }
}
