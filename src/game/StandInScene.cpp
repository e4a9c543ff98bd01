// The stand-in of a scene that is not written yet: it opens like any
// scene, shows the black screen and lets player 1 go back with A.
#include "game/Game.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"

void Game::EnterStandInScene(int32_t number) {
  scene = number;
  wipeState = WIPE_OPENING;
}

void Game::UpdateStandInScene() {
  g_Screen.FillRect(nullptr, 0);
  if (wipeState != WIPE_NONE) return;
  UpdatePlayerInput(0);
  if (IsButtonTriggered(0, 0)) ReturnToTitle();
}
