// The computer players' view of the battle's pools (see fighter/CpuWorld.h).
#pragma once

// Installs the battle's world for the brains; the teams keep the fighter
// layer's answers.
void InstallCpuWorldBattle();
