// One battle step of eight fighters on a generated stage, alone and with the
// fight's drawing after it, against the 16.7 ms of a frame. Run from the
// build directory (the generated data in "data") or name the data directory
// in QV_BENCH_DATA.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "battle/Battle.h"
#include "EightFighterSetup.h"
#include "HeadlessBattleStart.h"
#include "data/BattleSetup.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "host/HeadlessHost.h"
#include "platform/Screen.h"

namespace {

bool StartBattle() {
  static host::HeadlessHost headless;
  static int ready = -1;
  if (ready >= 0) return ready == 1;
  ready = 0;
  const char* dir = std::getenv("QV_BENCH_DATA");
  if (chdir(dir ? dir : "data") != 0) {
    std::fprintf(stderr, "BattleBench: no data directory (set QV_BENCH_DATA)\n");
    return false;
  }
  if (!StartHeadlessBattle(headless, "BattleBench")) return false;
  // Eight fighters in two teams of four, all computer players, on stage 1.
  SetUpEightFighterBattle(0, 4, 1);
  Game& g = g_Game;
  g_Battle.EnterBattle(g);
  if (g.scene != SCENE_FIGHT_START) {
    std::fprintf(stderr, "BattleBench: the battle does not start\n");
    return false;
  }
  g.scene = SCENE_FIGHT;
  g_Screen.SetDrawFrame(0);
  for (int i = 0; i < 200; ++i) g_Battle.RunBattleStep(g);  // past the start stance
  ready = 1;
  return true;
}

void BM_BattleStep(benchmark::State& state) {
  if (!StartBattle()) {
    state.SkipWithError("no battle");
    return;
  }
  g_Screen.SetDrawFrame(0);
  for (auto _ : state) {
    g_Battle.RunBattleStep(g_Game);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BattleStep)->Unit(benchmark::kMicrosecond);

void BM_BattleStepAndDrawing(benchmark::State& state) {
  if (!StartBattle()) {
    state.SkipWithError("no battle");
    return;
  }
  g_Screen.SetDrawFrame(1);
  for (auto _ : state) {
    g_Battle.RunBattleStep(g_Game);
    g_Battle.DrawBattle(g_Game);
    benchmark::ClobberMemory();
  }
  g_Screen.SetDrawFrame(0);
}
BENCHMARK(BM_BattleStepAndDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
