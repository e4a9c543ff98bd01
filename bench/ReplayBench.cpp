// A recorded battle of eight fighters (two humans on made-up input, six
// computer players, weapons about) played back undrawn as fast as the
// machine steps it, in battle steps per second. The battle is recorded and
// played as the program records and plays one (a battle file's `record`
// line, then the replay as F4 plays it); the replay starts again when its
// battle ends or its recording runs out, and a run whose battles stand
// still fails. Run from the build directory (the generated data in "data")
// or name the data directory in QV_BENCH_DATA; with QV_BENCH_REPLAY_OUT set
// the recording is copied there (bench/replay-speed.sh plays it).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ProgramBattle.h"
#include "battle/Battle.h"
#include "battle/ReplayFile.h"
#include "fighter/ControlSources.h"
#include "fighter/Fighter.h"
#include "game/Game.h"

namespace {

constexpr int RECORDED_STEPS = 3000;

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

// Under the generated settings' terrain rules, 1 and 1, which the recording
// keeps for its replay.
std::string RecordedBattle() {
  std::string text = "stage 1\nseed 3\nweapons 6\nitems\nterrain 1 1\nrecord\nfighter 0 0 pad 1\nfighter 1 1 pad 2\n";
  for (int slot = 2; slot < 8; ++slot) text += "fighter " + std::to_string(slot) + " " + std::to_string(slot % 2) + " cpu 1\n";
  return text;
}

// Records the battle once and starts its replay; the replay again on later calls.
bool StartPlayback() {
  static bool recorded = false;
  const std::filesystem::path file = qvbench::ProgramDir() / REPLAY_FILE_NAME;
  if (!recorded) {
    static MadeUpPads pads;
    if (!qvbench::StartBattle(RecordedBattle(), "ReplayBench")) return false;
    SetHumanInputSource(&pads);
    for (int i = 0; i < RECORDED_STEPS && g_Game.scene == SCENE_FIGHT; ++i) g_Battle.RunBattleStep(g_Game);
    // Freeing the battle (the replay's start does) finishes the recording;
    // F3 would switch recording off before the next battle.
    recorded = true;
    if (!qvbench::StartReplay(file, "ReplayBench")) return false;
    // bench/replay-speed.sh plays the same recording through the program.
    if (const char* out = std::getenv("QV_BENCH_REPLAY_OUT")) {
      std::error_code error;
      std::filesystem::copy_file(file, out, std::filesystem::copy_options::overwrite_existing, error);
    }
    g_ReplayRecording = 0;
    return true;
  }
  return qvbench::StartReplay(file, "ReplayBench");
}

void BM_ReplayPlayback(benchmark::State& state) {
  static bool playing = false;
  static qvbench::BattleWorkload workload;
  // The replay is over once its battle ends or its recording runs out.
  qvbench::TimeBattles(
      state, playing, workload, StartPlayback, [] { g_Battle.RunBattleStep(g_Game); },
      [] { return g_Game.scene != SCENE_FIGHT || g_BattleFrame >= RECORDED_STEPS; });
  state.counters["steps_per_second"] = benchmark::Counter(static_cast<double>(state.iterations()),
                                                          benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReplayPlayback)->Unit(benchmark::kMicrosecond);

}  // namespace
