// A battle file played through qv-headless as the soak plays one: in a
// data directory of its own, fast, with --trace, until its results; and
// its trace walked step by step up to them.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/ByteStream.h"
#include "data/Stage.h"
#include "support/BattleTrace.h"
#include "support/HeadlessProgram.h"
#include "support/TestHost.h"

namespace qvtest {

constexpr int SOAK_RESULTS_BY_FRAME = 12000;
constexpr int SOAK_SCENE_RESULTS = 12;

// The trace of the battle `file` for at most `frames` frames. Empty, with
// the test failed, when the program fails or reports no frame.
inline std::vector<TraceLine> RunSoakBattle(const std::string& file, int frames = SOAK_RESULTS_BY_FRAME) {
  TempDir dir;
  const std::filesystem::path data = dir.Path() / "data";
  CopyGeneratedData(data);
  const std::filesystem::path path = dir.Path() / "battle.txt";
  std::ofstream(path) << file;
  std::string out;
  const int status = RunHeadless(
      data, "--battle '" + path.string() + "' --frames " + std::to_string(frames) + " --fast --trace --until-results",
      out);
  EXPECT_EQ(status, 0) << out.substr(0, 2000);
  if (status != 0) return {};
  std::vector<TraceLine> lines = ParseTraceLines(out);
  EXPECT_FALSE(lines.empty());
  return lines;
}

// Calls `each` with the first line of every battle step until the results,
// and expects them to come within `frames`. A fatal failure in `each` ends
// the walk.
template <class Each>
void EachStepUntilResults(const std::vector<TraceLine>& lines, int frames, Each each) {
  int lastStep = -1;
  for (const TraceLine& l : lines) {
    if (l.scene == SOAK_SCENE_RESULTS) return;
    if (l.step < 1 || l.step == lastStep) continue;
    lastStep = l.step;
    each(l);
    if (::testing::Test::HasFatalFailure()) return;
  }
  ADD_FAILURE() << "no results within " << frames << " frames";
}

// The map of generated stage `number` into `stage`, for a test to tell
// where on it a battle's course went: false, with the test failed, when it
// does not load.
inline bool LoadGeneratedStageMap(int number, Stage& stage) {
  char name[32];
  std::snprintf(name, sizeof name, "Stage%02d.dat", number);
  std::ifstream file(std::filesystem::path(QV_TEST_DATA_DIR) / "Stage" / name, std::ios::binary);
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
  ByteReader in(bytes);
  const bool loaded = stage.GetMap().Load(in) == 1;
  EXPECT_TRUE(loaded) << name;
  return loaded;
}

// How long a fighter has stood in one action at one place: the steps in a
// row, since step `from`, that it has kept `action` within `near` (1/100
// pixel) either way of (x, y), where it began it.
struct Stand {
  int action = -1, x = 0, y = 0, from = 0, steps = 0;

  // Counts in the step `step`, in which the fighter is `f`.
  void Step(const FighterTrace& f, int step, int near) {
    if (action == f.action && std::abs(f.x - x) <= near && std::abs(f.y - y) <= near) {
      ++steps;
    } else {
      *this = {f.action, f.x, f.y, step, 1};
    }
  }
};

}  // namespace qvtest
