// The weapons of qv-headless --battle: spawned lying across the stage at the
// start, stepped every frame, and traced as "w<n>=x,y,z,state,holder".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/BattleFile.h"

// `count` weapons (0 to 8) lying spread over the fighters' start line; the
// kinds by the weapon rates in force, or every kind in turn when no rate is
// set. Installs the control world that lets fighters pick them up.
void SpawnRunWeapons(int32_t count);
// The throws of the file due at `step` (through the debug throw), then one
// state-machine update of every active weapon in use.
void StepRunWeapons(const std::vector<BattleThrowLine>& throws, int32_t step);
// One " w<n>=x,y,z,state,holder" group per active weapon in use (holder -1
// when none holds it).
std::string WeaponTraceGroups();
