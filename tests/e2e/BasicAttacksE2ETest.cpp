// The program's own start-up runs the special-action step: a player's
// punches and kicks under qv-headless --battle last their moves' frames and
// end as the moves say.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "support/BattleTrace.h"
#include "support/HeadlessProgram.h"

namespace fs = std::filesystem;

namespace {

// Fighter 0's action per frame, run-length coded: (action, frames).
std::vector<std::pair<int, int>> ActionRuns(const std::string& out) {
  std::vector<std::pair<int, int>> runs;
  for (const qvtest::TraceLine& line : qvtest::ParseTraceLines(out)) {
    const auto f0 = line.fighters.find(0);
    if (f0 == line.fighters.end()) continue;
    const int action = f0->second.action;
    if (!runs.empty() && runs.back().first == action)
      ++runs.back().second;
    else
      runs.push_back({action, 1});
  }
  return runs;
}

// The frames of the first run of `action` and the action that followed;
// (-1, -1) when it never came.
std::pair<int, int> RunOf(const std::vector<std::pair<int, int>>& runs, int action) {
  for (size_t i = 0; i + 1 < runs.size(); ++i)
    if (runs[i].first == action) return {runs[i].second, runs[i + 1].first};
  return {-1, -1};
}

// The style the trace's fight setup gives place 0 ("places C/S/K ..."); -1
// when the line is missing.
int FirstPlaceStyle(const std::string& out) {
  const size_t at = out.find(" places ");
  unsigned character = 0, style = 0, kind = 0;
  if (at == std::string::npos || std::sscanf(out.c_str() + at, " places %u/%u/%u", &character, &style, &kind) != 3)
    return -1;
  return static_cast<int>(style);
}

// A standing strike lasts until the frame on which its row asks to idle.
struct StrikeCase {
  int character;  // a roster entry of the generated data fighting in `style`
  int style;
  int punchFrames, kickFrames;
};

TEST(BasicAttacksE2E, APlayersStrikesRunTheirCourseAndEnd) {
  // Style 0 idles after the punch on its frame 17 and the kick on 16, style 3
  // on 20 and 24.
  const StrikeCase CASES[] = {
      {0, 0, 16, 15},
      {3, 3, 19, 23},
  };
  for (const StrikeCase& c : CASES) {
    SCOPED_TRACE("character " + std::to_string(c.character));
    const fs::path dir = fs::temp_directory_path() / ("qv-strikes-" + std::to_string(::getpid()));
    qvtest::CopyGeneratedData(dir);
    // No skills, so that no special move answers the keys.
    std::ofstream(dir / "b.txt") << "stage 1\nseed 3\nfighter " << c.character
                                 << " 0 pad 1 skills=0,0,0\nfighter 1 1 idle\n";
    // Player 1: A to punch, S to kick, a run (J tapped twice) into a punch,
    // a jump (Z) into a kick, a running jump into a punch.
    std::ofstream(dir / "k.txt") << "130 down J\n200 up J\n205 down A\n207 up A\n230 down S\n232 up S\n"
                                    "300 down J\n302 up J\n304 down J\n330 down A\n332 up A\n345 up J\n"
                                    "370 down Z\n372 up Z\n380 down S\n382 up S\n"
                                    "420 down J\n422 up J\n424 down J\n440 down Z\n442 up Z\n452 down A\n"
                                    "454 up A\n480 up J\n";
    std::string out;
    const int status = qvtest::RunHeadless(
        dir,
        "--battle '" + (dir / "b.txt").string() + "' --input '" + (dir / "k.txt").string() + "' --frames 520 --trace",
        out);
    fs::remove_all(dir);
    ASSERT_EQ(status, 0) << out;
    ASSERT_EQ(FirstPlaceStyle(out), c.style) << "the fighter's style comes from its roster entry";
    const auto runs = ActionRuns(out);
    // Each strike is entered at once; the running punch asks to idle on its
    // frame 31 in every style, and jumping strikes end by landing.
    EXPECT_EQ(RunOf(runs, 124), std::make_pair(c.punchFrames, 4)) << "punch";
    EXPECT_EQ(RunOf(runs, 123), std::make_pair(c.kickFrames, 4)) << "kick";
    EXPECT_EQ(RunOf(runs, 126), std::make_pair(30, 4)) << "running punch";
    EXPECT_EQ(RunOf(runs, 127).second, 13) << "jump kick";
    EXPECT_EQ(RunOf(runs, 130).second, 13) << "running-jump punch";
  }
}

}  // namespace
