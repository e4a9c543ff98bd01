// A recorded battle of eight fighters (two humans on made-up input, six
// computer players, weapons about) played back headless as fast as the
// machine steps it, in battle steps per second. Run from the build
// directory (the generated data in "data") or name the data directory in
// QV_BENCH_DATA; the replay is written to a directory of its own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "battle/Battle.h"
#include "EightFighterSetup.h"
#include "HeadlessBattleStart.h"
#include "data/BattleSetup.h"
#include "fighter/ControlSources.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "host/HeadlessHost.h"
#include "platform/Screen.h"

namespace fs = std::filesystem;

namespace {

constexpr int RECORDED_STEPS = 3000;
// Where the program started, before any benchmark moved into the data.
const fs::path START_DIR = fs::current_path();

// The humans' input: a stick and buttons changing every few steps.
class MadeUpPads final : public InputSource {
 public:
  void Read(Fighter& f, ControlReading& r) override {
    const uint32_t h = (static_cast<uint32_t>(g_BattleFrame / 9) + f.GetPlayerSlot() * 77u) * 2654435761u;
    r.stickX = static_cast<int32_t>((h >> 8) % 3) - 1;
    r.stickY = static_cast<int32_t>((h >> 12) % 3) - 1;
    r.down[INPUT_A] = (h >> 16) % 5 == 0;
    r.down[INPUT_B] = (h >> 19) % 7 == 0;
    r.down[INPUT_C] = (h >> 22) % 11 == 0;
  }
};

bool EnterFight() {
  g_Game.previousScene = SCENE_NONE;
  g_Battle.EnterBattle(g_Game);
  if (g_Game.scene != SCENE_FIGHT_START) return false;
  g_Game.scene = SCENE_FIGHT;
  return true;
}

// Records the battle once into "Replay.bin" of a directory that sees the
// data through links, and leaves the program there with a replay set to play.
bool RecordBattle() {
  static host::HeadlessHost headless;
  static MadeUpPads pads;
  static int ready = -1;
  if (ready >= 0) return ready == 1;
  ready = 0;
  const char* data = std::getenv("QV_BENCH_DATA");
  const fs::path from = data ? fs::absolute(data) : START_DIR / "data";
  const fs::path dir = fs::temp_directory_path() / ("qv-replay-bench-" + std::to_string(::getpid()));
  // The directory goes when the program ends.
  static struct Cleanup {
    fs::path path;
    ~Cleanup() {
      std::error_code ec;
      if (!path.empty()) fs::remove_all(path, ec);
    }
  } cleanup;
  cleanup.path = dir;
  std::error_code ec;
  fs::create_directories(dir, ec);
  for (const fs::directory_entry& e : fs::directory_iterator(from, ec))
    fs::create_symlink(e.path(), dir / e.path().filename(), ec);
  if (chdir(dir.c_str()) != 0) {
    std::fprintf(stderr, "ReplayBench: no directory %s\n", dir.c_str());
    return false;
  }
  if (!StartHeadlessBattle(headless, "ReplayBench")) return false;
  SetHumanInputSource(&pads);
  SetUpEightFighterBattle(2, 6, 3);
  Game& g = g_Game;
  g_ReplayRecording = 1;
  g_Screen.SetDrawFrame(0);
  if (!EnterFight()) {
    std::fprintf(stderr, "ReplayBench: the battle does not start\n");
    return false;
  }
  for (int i = 0; i < RECORDED_STEPS && g.scene == SCENE_FIGHT; ++i) g_Battle.RunBattleStep(g);
  g_Battle.FreeBattle(g);
  g_ReplayRecording = 0;
  ready = fs::exists("Replay.bin") ? 1 : 0;
  return ready == 1;
}

void BM_ReplayPlayback(benchmark::State& state) {
  if (!RecordBattle()) {
    state.SkipWithError("no recording");
    return;
  }
  Game& g = g_Game;
  int steps = RECORDED_STEPS;
  g_ReplayPlayback = 1;
  for (auto _ : state) {
    if (steps >= RECORDED_STEPS || g.scene != SCENE_FIGHT) {
      state.PauseTiming();
      g_Battle.FreeBattle(g);
      if (!EnterFight()) {
        g_ReplayPlayback = 0;
        state.SkipWithError("the replay does not load");
        return;
      }
      steps = 0;
      state.ResumeTiming();
    }
    g_Battle.RunBattleStep(g);
    ++steps;
    benchmark::ClobberMemory();
  }
  g_Battle.FreeBattle(g);
  g_ReplayPlayback = 0;
  state.counters["steps_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayPlayback)->Unit(benchmark::kMicrosecond);

}  // namespace
