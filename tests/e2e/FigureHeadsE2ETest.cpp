// Every figure a player sees outside the battle wears its own head: the real
// program is shot where the figures stand, and the box where each head
// belongs holds the hair and skin of the character's skin colour set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "mkdata/Generators.h"
#include "mkdata/RosterData.h"
#include "support/HeadPixels.h"
#include "support/HeadlessProgram.h"

namespace fs = std::filesystem;

namespace {

class FigureHeads : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("qv_heads_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // The program writes its settings at exit: each run has its own data.
    qvtest::CopyGeneratedData(dir_ / "data");
  }
  void TearDown() override { fs::remove_all(dir_); }

  qvtest::Shot Shoot(const std::string& args) {
    const fs::path png = dir_ / "shot.png";
    std::string output;
    EXPECT_EQ(qvtest::RunHeadless(dir_ / "data", args + " --shot '" + png.string() + "'", output), 0) << output;
    qvtest::Shot shot;
    EXPECT_TRUE(qvtest::ReadPicture(png, shot.rgba, shot.width, shot.height)) << output;
    return shot;
  }

  fs::path dir_;
};

// At frame 300 of the opening both figures have walked in and stand facing
// each other, their heads seen from the side (16 x 16 each).
TEST_F(FigureHeads, TheOpeningsFiguresWearTheirCharactersHeads) {
  const qvtest::Shot shot = Shoot("--frames 300");
  ASSERT_EQ(shot.width, 320u);
  struct Figure {
    int x, y;
  };
  const Figure heads[2] = {{111, 151}, {229, 155}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const qvtest::SkinLook look =
        qvtest::ReadSkinLook(QV_TEST_DATA_DIR, mkdata::ROSTER[mkdata::DEMO_FIGURE_PROFILES[i]].skinId);
    ASSERT_FALSE(look.hair.empty());
    const qvtest::HeadCount n = qvtest::CountHead(shot, heads[i].x, heads[i].y, 16, 16, look);
    EXPECT_GE(n.hair, 20) << "hair";
    EXPECT_GE(n.skin, 20) << "skin";
  }
}

}  // namespace
