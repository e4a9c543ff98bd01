// What the tournament's closing scenes share: each opens behind its wipe
// with no ranking line shown, and the scripted ones tick their stage and
// type their message window every frame.
#include "modes/TournamentResults.h"

#include <string>

#include "game/Game.h"
#include "host/Host.h"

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

void LoadClosingScript(Game& g, const char* file, const char* scene, const char* without) {
  g.stage.Clear();
  const int loaded = g.stage.LoadDemo(file);
  // The scene goes on as with a good script, with what the script still
  // gave, else its words and lines on black; the file is named the first
  // time.
  const DemoScriptFault fault = FaultOfDemoScript(g.stage, file, loaded);
  if (!fault.what.empty())
    host::ReportFileProblemOnce(file, fault.what + "; " + scene + " goes on " +
                                          (fault.playable ? "with what it read" : without));
}
