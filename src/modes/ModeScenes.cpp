// Story and tournament scenes whose modes are not built yet stand in with an
// empty screen that A leaves for the title (the story's rules, profile entry,
// character status, league scenes and save menu are scenes of their own, as
// are the tournament's).
#include "modes/ModeScenes.h"

#include "game/Game.h"

void EnterAnteroom(Game& g) { g.EnterStandInScene(19); }
void UpdateAnteroom(Game& g) { g.UpdateStandInScene(); }
