// The weapons of qv-headless --battle: the file's scripted throws, and the
// trace's "w<n>=x,y,z,state,holder" groups. The battle itself spawns and
// steps them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/BattleFile.h"

class Game;

// The throws of the file due at battle step `step`, through the debug throw.
void ThrowScriptedWeapons(Game& g, const std::vector<BattleThrowLine>& throws, int32_t step);
// One " w<n>=x,y,z,state,holder" group per active weapon in use (holder -1
// when none holds it).
std::string WeaponTraceGroups();
