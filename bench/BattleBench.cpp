// Eight computer players in two teams of four on a generated stage, with four
// weapons about, started as the program starts a battle: one battle step
// alone, and the program's whole fight frame (the step, the input and the
// fight's drawing), against the 16.7 ms of a frame. A battle that ends is
// started again, and a run whose battles stand still fails. Run from the
// build directory (the generated data in "data") or name the data directory
// in QV_BENCH_DATA.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

#include "ProgramBattle.h"
#include "app/ProgramMain.h"
#include "battle/Battle.h"
#include "game/Game.h"
#include "platform/Blitters.h"
#include "platform/Screen.h"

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

// Now, in seconds. (<chrono> does not build with the game's execution
// character set.)
double Seconds() {
  std::timespec t{};
  std::timespec_get(&t, TIME_UTC);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Seconds `memcpy` takes to write `bytes` through a picture-sized buffer,
// the fastest of several tries: what a frame that only copied its pixels
// would cost.
double MemcpySeconds(size_t bytes) {
  const size_t picture = static_cast<size_t>(SCREEN_WIDTH) * SCREEN_HEIGHT * sizeof(uint16_t);
  std::vector<uint8_t> from(picture, 1), to(picture);
  constexpr int COPIES = 100;  // a try long enough for the clock
  double best = 1e9;
  for (int tries = 0; tries < 20; ++tries) {
    const double t0 = Seconds();
    for (int copy = 0; copy < COPIES; ++copy) {
      for (size_t done = 0; done < bytes; done += picture)
        std::memcpy(to.data(), from.data(), std::min(picture, bytes - done));
      benchmark::DoNotOptimize(to.data());
      benchmark::ClobberMemory();
    }
    best = std::min(best, (Seconds() - t0) / COPIES);
  }
  return best;
}

// The fight's drawing alone, each frame after an untimed battle step, beside
// its memory floor: the pixels its draws and fills walk, as bytes, copied by
// memcpy. `floor_us` is that copy's time, `x_floor` the drawing's multiple of it.
void BM_BattleDrawing(benchmark::State& state) {
  static bool running = false;
  static qvbench::BattleWorkload workload;
  uint64_t frames = 0, pixels = 0;
  double drawing = 0;  // seconds
  qvbench::TimeBattles(
      state, running, workload, StartEightComputers,
      [&] {
        state.PauseTiming();
        g_Battle.RunBattleStep(g_Game);
        blit::TakeCoveredPixels();
        g_Screen.SetDrawFrame(1);  // as the frame loop sets it for a drawn frame
        state.ResumeTiming();
        const double t0 = Seconds();
        g_Battle.DrawBattle(g_Game);
        drawing += Seconds() - t0;
        pixels += blit::TakeCoveredPixels();
        ++frames;
      },
      Ended);
  if (frames == 0) return;
  const size_t bytes = static_cast<size_t>(pixels / frames) * sizeof(uint16_t);
  const double floor = MemcpySeconds(bytes);
  state.counters["bytes_per_frame"] = static_cast<double>(bytes);
  state.counters["floor_us"] = floor * 1e6;
  state.counters["x_floor"] = floor > 0 ? drawing / static_cast<double>(frames) / floor : 0;
}
BENCHMARK(BM_BattleDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace
