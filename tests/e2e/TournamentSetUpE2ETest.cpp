// A tournament set up in the real program, run headless on a copy of the
// generated data: from the mode select through the team edit, the stage
// plan and the first bout entry into the bout's fight and out of it, and the
// pictures of the three screens.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "mkdata/RosterData.h"
#include "mkdata/SheetReader.h"
#include "support/HeadPixels.h"
#include "support/HeadlessProgram.h"
#include "support/ScreenFixture.h"
#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

class TournamentSetUp : public ::testing::Test {
 protected:
  void SetUp() override {
    data = dir.Path() / "data";
    qvtest::CopyGeneratedData(data);
  }
  // From the demo through the title and the mode select's tournament pages
  // (single bouts) into the team edit, then `keys` one every 12 frames;
  // returns the frame after the last.
  int Script(const std::string& keys) {
    std::string text = "15 down A\n17 up A\n60 down A\n62 up A\n";
    int frame = 90;
    text += qvtest::PlayerTaps("DDDA A", frame);
    frame += 30;  // the wipe into the team edit
    text += qvtest::PlayerTaps(keys, frame);
    qvtest::WriteText(dir.Path() / "keys.txt", text);
    return frame;
  }
  int Run(const std::string& options) {
    output.clear();
    return qvtest::RunHeadless(data, "--input '" + (dir.Path() / "keys.txt").string() + "' " + options, output);
  }
  std::vector<int> Scenes() const { return qvtest::ScenesOf(output); }
  qvtest::TempDir dir;
  fs::path data;
  std::string output;
};

TEST_F(TournamentSetUp, StartAtTheTeamsAndAtThePlanLeadsToTheFirstBoutEntry) {
  const int frames = Script("T   T") + 40;
  ASSERT_EQ(Run("--trace --frames " + std::to_string(frames)), 0) << output;
  const std::vector<int> scenes = Scenes();
  ASSERT_GE(scenes.size(), 3u);
  EXPECT_EQ(std::vector<int>(scenes.end() - 3, scenes.end()), (std::vector<int>{22, 21, 23}))
      << output.substr(output.size() > 800 ? output.size() - 800 : 0);
}

TEST_F(TournamentSetUp, TheTeamEditShowsTheFourQuadrants) {
  // Team 0: edit by hand, two members chosen, the third one's stats shown.
  const int frames = Script("A A R A R") + 20;
  const fs::path shot = dir.Path() / "teams.png";
  ASSERT_EQ(Run("--frames " + std::to_string(frames) + " --shot '" + shot.string() + "'"), 0) << output;
  qvtest::ExpectLooksLike(shot, "TeamEdit.png", 60);
}

TEST_F(TournamentSetUp, APresetIsPreviewedInItsQuadrant) {
  const int frames = Script("D A") + 20;
  const fs::path shot = dir.Path() / "preset.png";
  ASSERT_EQ(Run("--frames " + std::to_string(frames) + " --shot '" + shot.string() + "'"), 0) << output;
  qvtest::ExpectLooksLike(shot, "TeamEditPreset.png", 60);
}

// Team 0 edited by hand: six members (the cursor's character, then right
// for the next), the cursor's cheer girl, and the colour page counts the
// colour under the cursor of the eight palettes: " 1/ 8", then " 2/ 8"
// after a step down. Each cell of the counter at (60, 48) holds its glyph of
// the kana sheet as it stands in the generated picture, a blank none: the
// full-width digits are cells 63 to 72, the full-width slash cell 134.
TEST_F(TournamentSetUp, TheColourCounterReadsItsNumbersAroundASlash) {
  const qvtest::Sheet sheet = qvtest::ReadSheet("Font00.bmp");
  ASSERT_EQ(sheet.width, 128);
  constexpr int BLANK = -1, DIGIT_0 = 63, SLASH = 134;
  const struct {
    const char* keys;
    int counter[5];
  } cases[] = {
      {"A ARARARARARA A", {BLANK, DIGIT_0 + 1, SLASH, BLANK, DIGIT_0 + 8}},
      {"A ARARARARARA A D", {BLANK, DIGIT_0 + 2, SLASH, BLANK, DIGIT_0 + 8}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.keys);
    const int frames = Script(c.keys) + 20;
    const fs::path shot = dir.Path() / "colour.png";
    ASSERT_EQ(Run("--frames " + std::to_string(frames) + " --shot '" + shot.string() + "'"), 0) << output;
    qvtest::Shot picture;
    ASSERT_TRUE(picture.Read(shot));
    for (int i = 0; i < 5; ++i) {
      int wrong = 0;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          const bool ink = c.counter[i] != BLANK && sheet.CellAt(c.counter[i], x, y) != 0;
          const bool white = picture.At(static_cast<uint32_t>(60 + 8 * i + x), static_cast<uint32_t>(48 + y)) == 0xFFFFFF;
          wrong += ink != white ? 1 : 0;
        }
      EXPECT_EQ(wrong, 0) << "cell " << i << " of the counter";
    }
  }
}

TEST_F(TournamentSetUp, ThePlanListsTheBoutsBesideTheStageUnderTheCursor) {
  // Every team at random, then the first bout on stage 1 and the cursor on stage 2.
  const int frames = Script("T    R A R") + 20;
  const fs::path shot = dir.Path() / "plan.png";
  ASSERT_EQ(Run("--frames " + std::to_string(frames) + " --shot '" + shot.string() + "'"), 0) << output;
  qvtest::ExpectLooksLike(shot, "StagePlan.png", 60);
}

TEST_F(TournamentSetUp, TheBoutEntrySendsEveryTeamsMemberIntoTheFightAndTheBoutEndsInItsRanking) {
  // Every team at random, every bout at random, then player 1 sends the
  // member under the cursor; the computer's teams send theirs at once.
  const int frames = Script("T   T   A") + 30000;
  ASSERT_EQ(Run("--trace --fast --frames " + std::to_string(frames)), 0) << output;
  const std::vector<int> scenes = Scenes();
  // The ranking then leads to the second bout's entry.
  const std::vector<int> want{22, 21, 23, 10, 11, 12, 24, 23};
  const auto from = std::find(scenes.begin(), scenes.end(), 22);
  ASSERT_GE(scenes.end() - from, static_cast<std::ptrdiff_t>(want.size()))
      << output.substr(output.size() > 800 ? output.size() - 800 : 0);
  EXPECT_EQ(std::vector<int>(from, from + static_cast<std::ptrdiff_t>(want.size())), want)
      << output.substr(output.size() > 800 ? output.size() - 800 : 0);
}

TEST_F(TournamentSetUp, TheBoutEntryShowsTheFourPanelsAndTheFiguresRunningOff) {
  // The player's cursor on member 1 in the second stats view; the computer's
  // figures of the right-hand teams are on their way out across the screen.
  const int frames = Script("T   T RC") + 2;
  const fs::path shot = dir.Path() / "entry.png";
  ASSERT_EQ(Run("--frames " + std::to_string(frames) + " --shot '" + shot.string() + "'"), 0) << output;
  qvtest::ExpectLooksLike(shot, "BoutEntry.png", 60);
  // Team 0's figure stands at its place as テツヤ (13); あきら (8) of team 2
  // runs past it. Each wears its head with its face, in its own hair and skin.
  qvtest::Shot pixels;
  ASSERT_TRUE(qvtest::ReadPicture(shot, pixels.pixels, pixels.w, pixels.h));
  struct Figure {
    int roster, x, y;
  };
  for (const Figure& f : {Figure{13, 8, 70}, Figure{8, 44, 70}}) {
    SCOPED_TRACE(f.roster);
    const qvtest::SkinLook look = qvtest::ReadSkinLook(QV_TEST_DATA_DIR, mkdata::ROSTER[f.roster].skinId);
    const qvtest::HeadCount n = qvtest::CountHead(pixels, f.x, f.y, 20, 18, look);
    EXPECT_GE(n.hair, 12) << "hair";
    EXPECT_GE(n.skin, 12) << "skin";
  }
  // Team 0's participant box shows テツヤ's head over its upper body.
  const qvtest::SkinLook own = qvtest::ReadSkinLook(QV_TEST_DATA_DIR, mkdata::ROSTER[13].skinId);
  EXPECT_GE(qvtest::CountHead(pixels, 138, 24, 16, 8, own).hair, 12) << "the box's head";
  EXPECT_GE(qvtest::CountHead(pixels, 138, 32, 16, 8, own).skin, 12) << "the box's upper body";
}

TEST_F(TournamentSetUp, TheBoutEntrysValuesEndInsideTheirPanels) {
  // The first frames of the entry, each panel in the first stats view, whose
  // right-hand column of values ends nearest the panel's right border.
  const int frames = Script("T   T") + 40;
  const fs::path shot = dir.Path() / "entry.png";
  ASSERT_EQ(Run("--frames " + std::to_string(frames) + " --shot '" + shot.string() + "'"), 0) << output;
  qvtest::Shot picture;
  ASSERT_TRUE(picture.Read(shot));
  const auto lit = [&](uint32_t x, uint32_t y) { return picture.Lit(x, y); };
  for (uint32_t t = 0; t < 4; ++t) {
    SCOPED_TRACE("panel " + std::to_string(t));
    const uint32_t left = (t / 2) * 160 + 4, top = (t % 2) * 112 + 20;
    // The values' rows: some ink in the right-hand column, none in the three
    // columns left of the border, which is whole.
    int values = 0;
    for (uint32_t y = top + 56; y < top + 103; ++y) {
      for (uint32_t x = left + 124; x < left + 148; ++x) values += lit(x, y) ? 1 : 0;
      for (uint32_t x = left + 148; x < left + 151; ++x) EXPECT_FALSE(lit(x, y)) << x << "," << y;
      EXPECT_TRUE(lit(left + 151, y)) << y;
    }
    EXPECT_GT(values, 20);
  }
}

}  // namespace
