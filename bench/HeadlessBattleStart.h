// The start the battle benchmarks share: the program on a quiet headless
// host, the screen up, the data of the current directory loaded and the
// battle's services in place, as the program itself starts a battle.
#pragma once

#include <cstdio>

#include "battle/BattleServices.h"
#include "data/Roster.h"
#include "data/SystemResources.h"
#include "host/HeadlessHost.h"
#include "platform/Screen.h"

// False, with a line naming `bench` on standard error, when the data does
// not load.
inline bool StartHeadlessBattle(host::HeadlessHost& headless, const char* bench) {
  headless.SetEchoMessages(false);
  host::Install(&headless);
  ScreenInitParam param;
  g_Screen.Init(param);
  if (!LoadSystemResources() || LoadRoster() != 1 || g_RosterCount <= 0) {
    std::fprintf(stderr, "%s: the data set does not load (set QV_BENCH_DATA)\n", bench);
    return false;
  }
  InstallBattleServices();
  return true;
}
