// What the battle answers the fighter engine: the world beyond one fighter
// (the other participants, the weapons, the blackout, the counts kept when
// a fighter goes out or comes back). Installed once at start-up.
#pragma once

void InstallBattleServices();
