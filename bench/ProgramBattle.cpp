#include "ProgramBattle.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <system_error>

#include "app/BattleFile.h"
#include "app/BattleRun.h"
#include "app/ProgramMain.h"
#include "battle/Battle.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "host/HeadlessHost.h"

namespace fs = std::filesystem;

namespace qvbench {
namespace {

// Where the benchmarks started, before the program moved into its directory.
const fs::path START_DIR = fs::current_path();
// Runs shorter than this are not judged: a few steps after a quiet spell
// tell nothing about the battle.
constexpr uint64_t JUDGED_STEPS = 1000;
// Eight fighters who fight lose a few hundred HP in 1000 steps, the whole
// battle through; fighters who only walk about, with now and then a hazard
// of the stage, lose next to none.
constexpr int64_t LEAST_HP_LOST_PER_KSTEP = 20;
// The fight start lasts 120 frames; one that has not ended long after is stuck.
constexpr int FIGHT_START_LIMIT = 400;

// The program's directory: every entry of the data linked into a directory
// of its own, removed when the benchmarks end.
struct ProgramDirectory {
  fs::path path;
  ~ProgramDirectory() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};
ProgramDirectory g_dir;

bool EnterProgramDir(const char* bench) {
  const char* data = std::getenv("QV_BENCH_DATA");
  const fs::path from = data ? fs::absolute(data) : START_DIR / "data";
  g_dir.path = fs::temp_directory_path() / ("qv-bench-" + std::to_string(::getpid()));
  std::error_code ec;
  fs::create_directories(g_dir.path, ec);
  for (const fs::directory_entry& e : fs::directory_iterator(from, ec))
    fs::create_symlink(e.path(), g_dir.path / e.path().filename(), ec);
  if (ec || chdir(g_dir.path.c_str()) != 0) {
    std::fprintf(stderr, "%s: no data directory at %s (set QV_BENCH_DATA)\n", bench, from.c_str());
    return false;
  }
  return true;
}

bool InBattleScenes(const Game& g) {
  return g.scene == SCENE_FIGHT_START || g.scene == SCENE_FIGHT || g.scene == SCENE_RESULTS;
}

// Starts the installed entry: with the program's whole start-up the first
// time, later as the start-up runs the entry; then the fight start.
bool StartEntry(const char* bench) {
  // Made once and never destroyed: the program's sound thread sleeps on its
  // clock until the very end.
  static host::HeadlessHost* const headless = new host::HeadlessHost;
  static int started = -1;  // -1 not yet, 0 failed, 1 running
  // Another benchmark may have installed a host of its own meanwhile.
  host::Install(headless);
  Game& g = g_Game;
  if (started == 0) return false;
  if (started < 0) {
    started = 0;
    headless->SetEchoMessages(false);
    if (!EnterProgramDir(bench)) return false;
    if (!StartProgram()) {
      std::fprintf(stderr, "%s: the program does not start on the data (set QV_BENCH_DATA)\n", bench);
      return false;
    }
    started = 1;
  } else {
    if (InBattleScenes(g)) g_Battle.FreeBattle(g);
    if (!RunEntryStart()) {
      std::fprintf(stderr, "%s: the battle does not start again\n", bench);
      return false;
    }
  }
  for (int frame = 0; frame < FIGHT_START_LIMIT && g.scene != SCENE_FIGHT; ++frame) RunProgramUpdate(0);
  if (g.scene == SCENE_FIGHT) return true;
  std::fprintf(stderr, "%s: the fight does not begin\n", bench);
  return false;
}

}  // namespace

bool StartBattle(const std::string& battleFile, const char* bench) {
  BattleFile file;
  std::string error;
  if (!ParseBattleFile(battleFile, file, error)) {
    std::fprintf(stderr, "%s: the battle file: %s\n", bench, error.c_str());
    return false;
  }
  InstallBattleRun(file);
  return StartEntry(bench);
}

bool StartReplay(const fs::path& file, const char* bench) {
  InstallReplayRun(file.string());
  return StartEntry(bench);
}

fs::path ProgramDir() { return g_dir.path; }

void BattleWorkload::Begin(bool started) {
  int32_t inPlay = 0;
  for (int i = 0; i < 8; ++i) {
    const ::Fighter& f = g_Fighters[i];
    Fighter& a = at_[i];
    a.inPlay = f.IsActive() && f.GetAction() != ACT_OUT;
    a.x = f.GetX();
    a.y = f.GetY();
    a.z = f.GetZ();
    a.hp = f.GetHp();
    if (a.inPlay) ++inPlay;
  }
  if (inPlay > mostInPlay_) mostInPlay_ = inPlay;
  if (started) ++battles_;
}

void BattleWorkload::End(uint64_t steps) {
  steps_ += steps;
  for (int i = 0; i < 8; ++i) {
    const ::Fighter& f = g_Fighters[i];
    const Fighter& a = at_[i];
    if (!a.inPlay) continue;
    if (f.GetX() != a.x || f.GetY() != a.y || f.GetZ() != a.z) ++moved_;
    if (f.GetHp() < a.hp) hpLost_ += a.hp - f.GetHp();
  }
}

void BattleWorkload::Judge(benchmark::State& state) const {
  if (steps_ >= JUDGED_STEPS) {
    const std::string after = " in " + std::to_string(steps_) + " battle steps";
    if (mostInPlay_ < 2) fault_ = "fewer than two fighters in play: the battle measures nothing";
    else if (moved_ == 0) fault_ = "the battle stands still: nobody moved" + after;
    else if (hpLost_ * 1000 < LEAST_HP_LOST_PER_KSTEP * static_cast<int64_t>(steps_))
      fault_ = "the battle stands still: nobody fights, " + std::to_string(hpLost_) + " HP lost" + after;
    if (!fault_.empty()) state.SkipWithError(fault_.c_str());
  }
  state.counters["battles"] = static_cast<double>(battles_);
  state.counters["in_play"] = mostInPlay_;
  state.counters["hp_lost_per_kstep"] = steps_ ? static_cast<double>(hpLost_) * 1000.0 / static_cast<double>(steps_) : 0;
}

}  // namespace qvbench
