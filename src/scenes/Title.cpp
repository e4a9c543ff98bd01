// The title scene.
#include "data/MusicTitles.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "modes/SceneKit.h"
#include "platform/BitMap.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"
#include "scenes/SceneMachine.h"

namespace {

// The picture goes into the menu canvas. Cutting it into the canvas slot
// would remake the canvas at the picture's size for the rest of the run, so
// only a picture of the canvas's own size is cut there; any other is drawn
// into the canvas from a slot of its own.
void LoadTitlePicture() {
  if (!g_Screen.LoadBmp("stage\\name.wav")) return;
  const BitMap* bitmap = g_Screen.GetCurrentBitMap();
  EntryPatParam param;
  param.keyIndex = -1;
  if (bitmap->GetWidth() == SCREEN_WIDTH && bitmap->GetHeight() == SCREEN_HEIGHT) {
    param.first = g_MenuCanvas;
    g_Screen.EntryPat(param);
  } else {
    const int32_t base = g_Screen.GetPatternCount();
    if (g_Screen.EntryPat(param) > 0) {
      g_Screen.FillRectTo(nullptr, 0, g_MenuCanvas);
      DrawPatInfo info;
      info.PatNum = param.first;
      g_Screen.DrawPatToPat(g_MenuCanvas, info);
    }
    g_Screen.ReleasePat(base);
  }
  g_Screen.FreeBitMap();
}

}  // namespace

void EnterTitle(Game& g) {
  g.scene = SCENE_TITLE;
  g.wipe.state = WIPE_OPENING;
  LoadTitlePicture();
  g.PlayBgm(music::TITLE, 1, 0);
}

void UpdateTitle(Game& g) {
  ShowCanvas();
  if (g.wipe.state != WIPE_NONE) return;
  UpdatePlayerInput(0);
  if (const PadKeys keys = ReadPadKeys(0); keys.a || keys.b || keys.c) {
    g.RequestScene(SCENE_MODE_SELECT);
    PlaySystemSound(SND_CLICK);
  }
}
