// The Game's side of the stage programs: it answers the requests of the
// stage objects' commands with the Game's services. Installed when the Game
// is built.
#pragma once

#include <cstdint>

// What the programs need to know of the two demo actors and of the fighters,
// which live above the Game; filled in at start-up by the layer that holds
// them. Without it the actors have no figures and the fighter kind reads 0.
struct ScriptFighterQueries {
  int32_t (*style)(int32_t fighter) = nullptr;
  int32_t (*kind)(int32_t fighter) = nullptr;
  int32_t (*bodyPattern)(int32_t fighter) = nullptr;
};
void SetScriptFighterQueries(const ScriptFighterQueries& queries);

void InstallGameScriptHost();
