// Front-end scenes whose menus are not built yet stand in with an empty
// screen that A leaves for the title.
#include "scenes/FrontEndScenes.h"

#include "game/Game.h"

void EnterCharacterSelect(Game& g) { g.EnterStandInScene(8); }
void UpdateCharacterSelect(Game& g) { g.UpdateStandInScene(); }
void EnterStageSelect(Game& g) { g.EnterStandInScene(9); }
void UpdateStageSelect(Game& g) { g.UpdateStandInScene(); }
