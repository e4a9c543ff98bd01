// The tournament's ending: its script plays until player 1 presses A, then
// the title.
#include "data/MusicTitles.h"
#include "modes/TournamentResults.h"

#include "battle/BattlePictures.h"
#include "game/Game.h"
#include "modes/ModeScenes.h"
#include "modes/SceneKit.h"
#include "platform/InputPad.h"

void EnterTournamentEnding(Game& g) {
  OpenClosingScene(g, SCENE_TOURNAMENT_ENDING);
  // The podium's head icons went with the final ranking's script.
  ResetBattleSkins();
  // The final ranking reads no input: a tap made then must not end this.
  SettlePads(1);
  LoadClosingScript(g, "Demo\\ZW_End.txt", "the tournament ending", "without its pictures until A returns to the title");
  g.PlayBgm(music::TOURNAMENT_ENDING, 1, 0);
}

void UpdateTournamentEnding(Game& g) {
  if (g.wipe.state == WIPE_NONE) {
    UpdatePlayerInput(0);
    if (ReadPadKeys(0).a) {
      g.ReturnToTitle();
      return;
    }
  }
  TickAndDrawStage(g);
}
