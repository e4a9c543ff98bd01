// Story and tournament scenes whose modes are not built yet stand in with an
// empty screen that A leaves for the title (the story's rules, profile entry,
// character status and save menu are scenes of their own, as are the
// tournament's).
#include "modes/ModeScenes.h"

#include "game/Game.h"

void EnterMatchTable(Game& g) { g.EnterStandInScene(15); }
void UpdateMatchTable(Game& g) { g.UpdateStandInScene(); }
void EnterMatchResult(Game& g) { g.EnterStandInScene(16); }
void UpdateMatchResult(Game& g) { g.UpdateStandInScene(); }
void EnterRanking(Game& g) { g.EnterStandInScene(17); }
void UpdateRanking(Game& g) { g.UpdateStandInScene(); }
void EnterLevelUp(Game& g) { g.EnterStandInScene(18); }
void UpdateLevelUp(Game& g) { g.UpdateStandInScene(); }
void EnterAnteroom(Game& g) { g.EnterStandInScene(19); }
void UpdateAnteroom(Game& g) { g.UpdateStandInScene(); }
