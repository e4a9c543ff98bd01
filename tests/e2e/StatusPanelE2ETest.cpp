// The status panel kept from frame to frame, through the real program's
// battle drawing: on every frame that copies it back, the check draws it anew
// over the same frame and finds the same pixels; and the frames of a battle
// drawn with the kept panel are those drawn with a panel drawn anew every
// frame. Eight computer players with special teams, the special character,
// weapons and floor items, and a survival run with its records.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "support/HeadlessProgram.h"

namespace fs = std::filesystem;

namespace {

constexpr int SHOT_EVERY = 25;
constexpr int SHOT_FRAMES = 3000;

struct PanelRun {
  std::string name, battle, keys;
  int frames = 0;
};

std::vector<PanelRun> PanelRuns() {
  return {
      {"SpecialTeams",
       "stage 3\nseed 4\nweapons 3\nitems\n"
       "fighter 0 0 cpu 1 kind=2\nfighter 1 0 cpu 1 kind=2\nfighter 2 1 cpu 1 kind=3\nfighter 3 1 cpu 1 kind=3\n"
       "fighter 4 2 cpu 1\nfighter 5 2 cpu 1\nfighter 6 3 cpu 1 kind=1\nfighter 7 3 cpu 1\n",
       "", 6000},
      {"Survival", "stage 1\nseed 5\nmode survival\nweapons 2\nfighter 0 0 pad 1\n",
       "130 down J\n700 up J\n720 down G\n1400 up G\n1420 down J\n2000 up J\n", 6000},
  };
}

struct PanelCounts {
  unsigned long long drawn = 0, copied = 0, compared = 0, differing = 0;
};

class StatusPanelE2E : public ::testing::TestWithParam<PanelRun> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qv-panel-" + std::to_string(::getpid()) + "-" + GetParam().name);
    qvtest::CopyGeneratedData(dir_);
    std::ofstream(dir_ / "b.txt") << GetParam().battle;
    std::ofstream(dir_ / "k.txt") << GetParam().keys;
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Play(const std::string& args) {
    std::string out;
    EXPECT_EQ(qvtest::RunHeadless(dir_, "--battle '" + (dir_ / "b.txt").string() + "' --input '" +
                                            (dir_ / "k.txt").string() + "' " + args,
                                  out),
              0)
        << out.substr(out.size() > 2000 ? out.size() - 2000 : 0);
    return out;
  }
  // The frames shot every SHOT_EVERY with the panel drawn as `mode`.
  std::vector<std::vector<uint8_t>> Shots(const std::string& mode) {
    const fs::path shots = dir_ / ("shots-" + mode);
    Play("--frames " + std::to_string(SHOT_FRAMES) + " --status-panel " + mode + " --shot-every " +
         std::to_string(SHOT_EVERY) + " '" + shots.string() + "'");
    std::vector<std::vector<uint8_t>> out;
    for (int frame = SHOT_EVERY; frame <= SHOT_FRAMES; frame += SHOT_EVERY) {
      char name[32];
      std::snprintf(name, sizeof name, "%06d.png", frame);
      uint32_t w = 0, h = 0;
      out.emplace_back();
      EXPECT_TRUE(qvtest::ReadPicture(shots / name, out.back(), w, h)) << mode << " " << name;
    }
    return out;
  }
  fs::path dir_;
};

TEST_P(StatusPanelE2E, TheKeptPanelIsThePanelDrawnAnew) {
  const std::string out = Play("--frames " + std::to_string(GetParam().frames) + " --status-panel check");
  PanelCounts n;
  const size_t at = out.rfind("status panel: ");
  ASSERT_NE(at, std::string::npos) << out.substr(0, 2000);
  ASSERT_EQ(std::sscanf(out.c_str() + at, "status panel: drawn %llu copied %llu compared %llu differing %llu", &n.drawn,
                        &n.copied, &n.compared, &n.differing),
            4);
  EXPECT_EQ(n.differing, 0u) << "of " << n.compared << " frames compared";
  EXPECT_EQ(n.compared, n.copied);
  EXPECT_EQ(n.drawn + n.copied, static_cast<unsigned long long>(GetParam().frames))
      << "one panel each frame: the fight's start, the fight and the results";
  // The panel changes as the battle goes, yet most frames copy it.
  EXPECT_GT(n.drawn, 20u);
  EXPECT_GT(n.copied, n.drawn * 4);

  const auto kept = Shots("kept");
  const auto anew = Shots("redraw");
  ASSERT_EQ(kept.size(), anew.size());
  for (size_t i = 0; i < kept.size(); ++i)
    EXPECT_TRUE(kept[i] == anew[i]) << "frame " << (i + 1) * SHOT_EVERY;
}

std::string Name(const ::testing::TestParamInfo<PanelRun>& run) { return run.param.name; }
// The test list names a run by its name rather than its bytes.
void PrintTo(const PanelRun& run, std::ostream* out) { *out << run.name; }

INSTANTIATE_TEST_SUITE_P(Battles, StatusPanelE2E, ::testing::ValuesIn(PanelRuns()), Name);

}  // namespace
