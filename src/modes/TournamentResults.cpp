// What the tournament's closing scenes share: each opens behind its wipe
// with no ranking line shown, and the scripted ones tick their stage and
// type their message window every frame.
#include "modes/TournamentResults.h"

#include "game/Game.h"

void OpenClosingScene(Game& g, int32_t scene) {
  g.scene = scene;
  g.wipe.state = WIPE_OPENING;
  g.tournament.rankingLineTeam = -1;
}

void TickAndDrawStage(Game& g) {
  g.stage.UpdateObjects();
  g.stage.Draw();
}

void UpdateAndDrawWindow(Game& g) {
  g.messageWindow.Update(g);
  g.messageWindow.Draw();
}
