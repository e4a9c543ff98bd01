// Story and tournament scenes whose modes are not built yet stand in with an
// empty screen that A leaves for the title (the story's rules, profile entry,
// character status, league scenes and save menu are scenes of their own).
#include "modes/ModeScenes.h"

#include "game/Game.h"

void EnterAnteroom(Game& g) { g.EnterStandInScene(19); }
void UpdateAnteroom(Game& g) { g.UpdateStandInScene(); }
void EnterBoutRanking(Game& g) { g.EnterStandInScene(24); }
void UpdateBoutRanking(Game& g) { g.UpdateStandInScene(); }
void EnterAwards(Game& g) { g.EnterStandInScene(25); }
void UpdateAwards(Game& g) { g.UpdateStandInScene(); }
void EnterFinalRanking(Game& g) { g.EnterStandInScene(26); }
void UpdateFinalRanking(Game& g) { g.UpdateStandInScene(); }
void EnterTournamentEnding(Game& g) { g.EnterStandInScene(27); }
void UpdateTournamentEnding(Game& g) { g.UpdateStandInScene(); }
