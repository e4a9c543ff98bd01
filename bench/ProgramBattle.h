// The battles the battle benchmarks time, started as the program starts
// them: the program's own start-up on a quiet headless host, with a battle
// file (or a replay) as its entry, as qv-headless --battle and --replay run
// it, then the 120 frames of the fight start as the frame loop runs them,
// undrawn. The program runs in a directory of its own that sees the data
// through links, so that what it writes there (a recording) stays out of the
// data: "data" of the directory the benchmarks start in, or QV_BENCH_DATA.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <string>

namespace qvbench {

// The battle of a battle file, from the program's start the first time and
// as the program's entry anew after that (the battle in force freed first);
// the fight is on when it returns true. False, with a line naming `bench`
// on standard error, when it does not start.
bool StartBattle(const std::string& battleFile, const char* bench);
// The same for the replay in `file`, played as F4 plays "Replay.bin".
bool StartReplay(const std::filesystem::path& file, const char* bench);
// The directory the program runs in.
std::filesystem::path ProgramDir();

// What a benchmark's battles did, added up over all its runs: a battle in
// which nobody moves or nobody is hurt is not the battle a player sees, and
// its figure is no figure.
class BattleWorkload {
 public:
  // The fighters as a battle starts (`started`) or a run takes it up.
  void Begin(bool started);
  // What changed since Begin, added up; `steps` the battle steps run since.
  void End(uint64_t steps);
  // Fails the run (SkipWithError) when, after enough steps to tell, no
  // battle had two fighters in play, nobody moved or next to nobody was
  // hurt; else reports the counts as the run's counters.
  void Judge(benchmark::State& state) const;

 private:
  struct Fighter {
    bool inPlay = false;
    int32_t x = 0, y = 0, z = 0, hp = 0;
  };
  Fighter at_[8];
  uint64_t steps_ = 0;
  int64_t hpLost_ = 0;
  int64_t moved_ = 0;
  int32_t mostInPlay_ = 0;
  int64_t battles_ = 0;
  mutable std::string fault_;  // the error message must outlive the run
};

// Times `step` (one battle step each) over a battle that goes on from one
// run of the benchmark to the next: `start` starts it (true when it did) the
// first time and again whenever `over` says it has ended; `running` and
// `workload` are the benchmark's own, kept from run to run.
template <typename Start, typename Step, typename Over>
void TimeBattles(benchmark::State& state, bool& running, BattleWorkload& workload, Start start, Step step, Over over) {
  const bool starting = !running;
  if (starting && !(running = start())) {
    state.SkipWithError("the battle does not start");
    return;
  }
  workload.Begin(starting);
  uint64_t steps = 0;
  for (auto _ : state) {
    step();
    ++steps;
    benchmark::ClobberMemory();
    if (!over()) continue;
    state.PauseTiming();
    workload.End(steps);
    steps = 0;
    if (!(running = start())) {
      state.SkipWithError("the battle does not start again");
      break;
    }
    workload.Begin(true);
    state.ResumeTiming();
  }
  workload.End(steps);
  workload.Judge(state);
}

}  // namespace qvbench
