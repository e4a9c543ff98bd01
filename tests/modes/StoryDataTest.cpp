// The generated data holds what the story's opening scenes draw: the faces of
// generated characters, a body for every style, and a glyph for every kana
// the profile entry can put into a name.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <set>

#include "game/KanaTable.h"
#include "modes/StoryScenes.h"
#include "platform/BitMap.h"

namespace {

class StoryDataTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(QV_TEST_DATA_DIR);
  }
  void TearDown() override { std::filesystem::current_path(old_); }

  // The palette indices in a rectangle of a bitmap (stored bottom-up).
  static std::set<int> Indices(const BitMap& b, int x0, int y0, int w, int h) {
    std::set<int> seen;
    // Both loops stop at the bitmap's edge, so a cell that lies outside gives a small or empty
    // set. Row y counts from the top, hence row height - 1 - y in storage.
    for (int y = y0; y < y0 + h && y < b.GetHeight(); ++y)
      for (int x = x0; x < x0 + w && x < b.GetWidth(); ++x)
        seen.insert(b.Pixels()[static_cast<size_t>(b.GetHeight() - 1 - y) * b.GetStride() + x]);
    return seen;
  }

  std::filesystem::path old_;
};

TEST_F(StoryDataTest, TheFacesOfGeneratedCharactersAreDrawn) {
  BitMap faces;
  ASSERT_EQ(faces.LoadBmp("stage\\kickass.wav"), 1);
  // Cells are 8 pixels high, so face 22 needs 23 whole rows.
  ASSERT_GE(faces.GetHeight() / 8, 23) << "faces 19 to 22";
  for (int face = 19; face <= 22; ++face)
    EXPECT_GE(Indices(faces, 0, face * 8, 16, 8).size(), 3u) << "face " << face << " shows hair, skin and eyes";
}

TEST_F(StoryDataTest, EveryStyleHasItsBody) {
  BitMap bodies;
  ASSERT_EQ(bodies.LoadBmp("Graphic\\CharSelBody.bmp"), 1);
  EXPECT_EQ(bodies.GetWidth(), 120);
  EXPECT_EQ(bodies.GetHeight(), 24);
  for (int style = 0; style < 5; ++style)
    EXPECT_GE(Indices(bodies, 24 * style, 0, 24, 24).size(), 3u) << "style " << style;
}

TEST_F(StoryDataTest, EveryKanaANameCanHoldHasItsGlyph) {
  const auto drawable = [](uint16_t pair) {
    // A voiced kana splits into base and mark, so the base is what needs a cell.
    const KanaSplit split = SplitVoicedKana(pair);
    return FindKanaCell(split.base) >= 0;
  };
  for (int page = 0; page < 2; ++page)
    for (int row = 0; row < 6; ++row)
      for (int column = 0; column < 10; ++column) {
        const char* cell = ProfileKanaCell(page, row, column);
        const uint16_t pair = KanaPair(cell[0], cell[1]);
        EXPECT_TRUE(drawable(pair)) << page << " " << row << " " << column;
        // VoiceKana gives 0 where the mark doesn't apply.
        for (bool half : {false, true})
          if (const uint16_t voiced = VoiceKana(pair, half)) {
            EXPECT_TRUE(drawable(voiced)) << page << " " << row << " " << column;
            EXPECT_NE(SplitVoicedKana(voiced).markCell, -1);
          }
      }
  for (const char* text : {"ー", "゛", "゜", "誕", "生", "日", "月", "型", "座", "（", "）"})
    EXPECT_GE(FindKanaCell(KanaPair(text[0], text[1])), 0) << "a glyph of the profile entry";
}

}  // namespace
