// The anteroom between league rounds is not built yet: it stands in with an
// empty screen on which player 1's A plays the next round, or leaves for the
// title once the league is over.
#include "modes/ModeScenes.h"

#include "game/Game.h"
#include "modes/StoryScenes.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"

void EnterAnteroom(Game& g) { g.EnterStandInScene(19); }

void UpdateAnteroom(Game& g) {
  g_Screen.FillRect(nullptr, 0);
  if (g.wipeState != WIPE_NONE) return;
  UpdatePlayerInput(0);
  if (IsButtonTriggered(0, 0)) ContinueLeagueOrEnd(g);
}
