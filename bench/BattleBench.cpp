// Eight computer players in two teams of four on a generated stage, with four
// weapons about, started as the program starts a battle: one battle step
// alone, and the program's whole fight frame (the step, the input and the
// fight's drawing), against the 16.7 ms of a frame. A battle that ends is
// started again, and a run whose battles stand still fails. Run from the
// build directory (the generated data in "data") or name the data directory
// in QV_BENCH_DATA.
#include <benchmark/benchmark.h>

#include <string>

#include "ProgramBattle.h"
#include "app/ProgramMain.h"
#include "battle/Battle.h"
#include "game/Game.h"

namespace {

std::string EightComputers() {
  std::string text = "stage 1\nseed 1\nweapons 4\n";
  for (int slot = 0; slot < 8; ++slot) text += "fighter " + std::to_string(slot) + " " + std::to_string(slot / 4) + " cpu 1\n";
  return text;
}

bool StartEightComputers() { return qvbench::StartBattle(EightComputers(), "BattleBench"); }
bool Ended() { return g_Game.scene != SCENE_FIGHT; }

void BM_BattleStep(benchmark::State& state) {
  static bool running = false;
  static qvbench::BattleWorkload workload;
  qvbench::TimeBattles(state, running, workload, StartEightComputers, [] { g_Battle.RunBattleStep(g_Game); }, Ended);
}
BENCHMARK(BM_BattleStep)->Unit(benchmark::kMicrosecond);

// At 100 % the fight frame runs one step before it draws.
void BM_BattleStepAndDrawing(benchmark::State& state) {
  static bool running = false;
  static qvbench::BattleWorkload workload;
  qvbench::TimeBattles(state, running, workload, StartEightComputers, [] { RunProgramUpdate(1); }, Ended);
}
BENCHMARK(BM_BattleStepAndDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
