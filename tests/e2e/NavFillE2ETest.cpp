// The computer players' distance fill, run only when read and taken again
// while its start and grid stay the same, steers the battles exactly as a
// fill run on every step: eight computer players on every generated stage,
// a survival run whose fighters leave the screen, and the factory's crates
// giving way under a jumping fighter. Each runs with the check, which fills
// at once beside the memo and compares every fill read, and again with the
// fill on every step; the two traces must be the same to the byte. The
// memo's fills stop where their reads are answered and the walk back from
// the goal is skipped while its fill and goal stay, so the same traces
// show that neither changes a step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/BattleTrace.h"
#include "support/HeadlessProgram.h"
#include "support/Sanitized.h"

namespace fs = std::filesystem;

namespace {

constexpr int STAGE_COUNT = 12;
// The battles' program frames; the fight starts at frame 121.
constexpr int BATTLE_FRAMES = qvtest::SANITIZED ? 3000 : 6000;

struct FillRun {
  std::string name, battle, keys;
  int frames = 0;
  bool mapChanges = false;  // the battle changes the map's cells under the brains' grids
  bool leavesTheView = false;  // survival's opponents go beyond the view, which follows the human
};

std::string EightComputers(int stage) {
  std::string text = "stage " + std::to_string(stage) + "\nseed 1\nweapons 4\n";
  for (int i = 0; i < 8; ++i) text += "fighter " + std::to_string(i) + " " + std::to_string(i / 2) + " cpu 1\n";
  return text;
}

std::vector<FillRun> FillRuns() {
  std::vector<FillRun> out;
  for (int stage = 1; stage <= STAGE_COUNT; ++stage)
    out.push_back({"Stage" + std::to_string(stage), EightComputers(stage), "", BATTLE_FRAMES});
  // Player 1 walks right, left and right again: the screen follows it and
  // leaves opponents behind, whose fill window then follows them.
  out.push_back({"Survival", "stage 1\nseed 5\nmode survival\nweapons 2\nfighter 0 0 pad 1\n",
                 "130 down J\n700 up J\n720 down G\n1400 up G\n1420 down J\n2000 up J\n", BATTLE_FRAMES, false,
                 true});
  // Player 1 walks up to the crates' row and along it and jumps onto them;
  // they give way while its two computer teammates plan around them.
  out.push_back({"FactoryCrates",
                 // The teammates keep to moves that leave the walker on its way.
                 "stage 7\nseed 1\nfighter 0 0 pad 1\nfighter 1 0 cpu 1 skills=43\nfighter 2 0 cpu 1 skills=44\n"
                 "fighter 3 1 idle\n",
                 "125 down Y\n150 up Y\n160 down J\n722 down Z\n726 up Z\n782 up J\n", 2000, true});
  return out;
}

struct FillCounts {
  unsigned long long asked = 0, run = 0, reused = 0, compared = 0, differing = 0, changes = 0, settled = 0, cells = 0,
                     whole = 0, walks = 0;
};

// The run's output without its closing counts, and the counts.
bool SplitCounts(const std::string& out, std::string& trace, FillCounts& n) {
  const size_t at = out.rfind("nav fill: ");
  if (at == std::string::npos) return false;
  trace = out.substr(0, at);
  return std::sscanf(out.c_str() + at,
                     "nav fill: asked %llu run %llu reused %llu compared %llu differing %llu changes %llu settled %llu "
                     "cells %llu whole %llu walks %llu",
                     &n.asked, &n.run, &n.reused, &n.compared, &n.differing, &n.changes, &n.settled, &n.cells,
                     &n.whole, &n.walks) == 10;
}

std::string FirstDifferentLine(const std::string& a, const std::string& b) {
  std::istringstream x(a), y(b);
  std::string p, q;
  for (int line = 1;; ++line) {
    const bool more = static_cast<bool>(std::getline(x, p)), other = static_cast<bool>(std::getline(y, q));
    if (!more && !other) return {};
    if (p != q || more != other) return "line " + std::to_string(line) + ":\n" + p + "\n" + q;
  }
}

class NavFillE2E : public ::testing::TestWithParam<FillRun> {
 protected:
  void TearDown() override {
    for (const fs::path& d : dirs_) fs::remove_all(d);
  }
  // The run in a fresh copy of the data; its exit status checked.
  std::string Play(const std::string& mode) {
    const FillRun& r = GetParam();
    const fs::path dir =
        fs::temp_directory_path() / ("qv-nav-fill-" + std::to_string(::getpid()) + "-" + r.name + "-" + mode);
    dirs_.push_back(dir);
    qvtest::CopyGeneratedData(dir);
    std::ofstream(dir / "b.txt") << r.battle;
    std::ofstream(dir / "k.txt") << r.keys;
    std::string out;
    const std::string args = "--battle '" + (dir / "b.txt").string() + "' --input '" + (dir / "k.txt").string() +
                             "' --frames " + std::to_string(r.frames) + " --trace --nav-fill " + mode;
    EXPECT_EQ(qvtest::RunHeadless(dir, args, out), 0)
        << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
    return out;
  }
  std::vector<fs::path> dirs_;
};

TEST_P(NavFillE2E, TheMemoIsExactAndSteersAsAFillOnEveryStep) {
  std::string checked, everyStep;
  FillCounts memo, eager;
  ASSERT_TRUE(SplitCounts(Play("check"), checked, memo));
  ASSERT_TRUE(SplitCounts(Play("every-step"), everyStep, eager));
  EXPECT_EQ(memo.differing, 0u) << "of " << memo.compared << " fills read";
  EXPECT_GT(memo.compared, 100u);
  EXPECT_EQ(eager.run, eager.asked);
  EXPECT_EQ(memo.asked, eager.asked);
  // The memo earns its keep: most fills asked for are never run.
  EXPECT_LT(memo.run * 4, memo.asked) << memo.run << " of " << memo.asked;
  EXPECT_GT(memo.reused, 0u);
  // A fill read runs only as far as the reads need: well short of whole.
  EXPECT_LT(memo.cells * 4, memo.whole * 3) << memo.cells << " cells of " << memo.whole;
  // The walk back from the goal is taken again only for a new fill or goal cell.
  EXPECT_LT(memo.walks * 2, eager.walks) << memo.walks << " of " << eager.walks;
  if (GetParam().mapChanges) {
    EXPECT_GT(memo.changes, 0u) << "the map changed under the grids";
  }
  if (GetParam().leavesTheView) {
    int beyond = 0;
    for (const qvtest::TraceLine& l : qvtest::ParseTraceLines(checked))
      for (const auto& [slot, f] : l.fighters)
        if (l.view >= 0 && !qvtest::InView(l, f)) ++beyond;
    EXPECT_GT(beyond, 0) << "no opponent went beyond the view: the run's course no longer reaches the case";
  }
  // A thousand steps, or a battle decided before them (a pit stage's fighters fall out soon).
  ASSERT_TRUE(checked.find(" step=1000 ") != std::string::npos || checked.find(" scene 12 ") != std::string::npos)
      << "the battle ran a thousand steps or to its end";
  EXPECT_EQ(FirstDifferentLine(checked, everyStep), "");
}

std::string Name(const ::testing::TestParamInfo<FillRun>& run) { return run.param.name; }
// The test list names a run by its name rather than its bytes.
void PrintTo(const FillRun& run, std::ostream* out) { *out << run.name; }

INSTANTIATE_TEST_SUITE_P(Battles, NavFillE2E, ::testing::ValuesIn(FillRuns()), Name);

}  // namespace
