// Eight computer players with weapons fight on the generated data through the
// program's own loop; every so often the fight's picture is drawn again once
// through the grid blitter and once one clipped cell at a time, and the two
// must show the same pixels, on a dry stage and on one with water.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/Screen.h"
#include "support/HeadlessProgram.h"
#include "support/ProgramHere.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

constexpr uint32_t FRAMES = 520;  // the fight starts at frame 121
constexpr uint32_t EVERY = 20;

std::vector<uint16_t> Redrawn() {
  g_Battle.DrawBattle(g_Game);
  const Surface& b = g_Screen.DrawBuffer();
  return std::vector<uint16_t>(b.Pixels(), b.Pixels() + static_cast<size_t>(b.Width()) * b.Height());
}

TEST(BattleFrameCells, TheGridBlitterDrawsTheFightAsOneCellAtATime) {
  for (int stage : {1, 9}) {
    SCOPED_TRACE(testing::Message() << "stage " << stage);
    qvtest::TempDir dir;
    const fs::path data = dir.Path() / "data";
    qvtest::CopyGeneratedData(data);
    std::string battle = "stage " + std::to_string(stage) + "\nseed 5\nweapons 4\n";
    for (int i = 0; i < 8; ++i) battle += "fighter " + std::to_string(i) + " " + std::to_string(i / 2) + " cpu 3\n";
    int compared = 0, differing = 0, fightersSeen = 0;
    qvtest::ProgramRun run;
    std::string error;
    const bool ran = qvtest::RunProgramInChild(
        data, battle, "", FRAMES,
        [&](uint32_t frame) {
          // A flash moves on as it is drawn: those frames are left alone.
          if (g_Game.scene != SCENE_FIGHT || frame % EVERY != 0 || !g_Screen.IsDrawEnabled() ||
              g_Game.battleDisplay.flash[0] != 0)
            return;
          const std::vector<uint16_t> grid = Redrawn();
          g_Screen.UseCellGridBlitter(false);
          const std::vector<uint16_t> byCell = Redrawn();
          g_Screen.UseCellGridBlitter(true);
          ++compared;
          if (grid != byCell) ++differing;
          for (const Fighter& f : g_Fighters)
            if (f.IsActive() && f.GetAction() != ACT_OUT) ++fightersSeen;
        },
        [&] { return qvtest::Findings().Put(compared).Put(differing).Put(fightersSeen).Bytes(); }, run, error);
    ASSERT_TRUE(ran) << error;
    ASSERT_EQ(run.status, 0);
    compared = run.findings.Take<int>();
    differing = run.findings.Take<int>();
    fightersSeen = run.findings.Take<int>();
    ASSERT_TRUE(run.findings.Complete());

    EXPECT_GE(compared, 15);
    EXPECT_EQ(differing, 0) << "of " << compared << " frames";
    EXPECT_GE(fightersSeen, compared * 6) << "the fighters stay in the picture";
  }
}

}  // namespace
