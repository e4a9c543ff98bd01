// The battle's actors drawn in depth order: the depth-sorted stage objects of
// a script drawn among them, from the patterns their script loaded.
#include <gtest/gtest.h>

#include <vector>

#include "battle/Battle.h"
#include "data/DataDir.h"
#include "data/Stage.h"
#include "game/Game.h"
#include "game/GameScriptHost.h"
#include "platform/Screen.h"
#include "support/TestHost.h"

namespace {

class DrawActorsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    InstallGameScriptHost();
    base_ = g_Screen.GetPatternCount();
    savedScene_ = g_Game.scene;
    g_Game.scene = SCENE_DEMO;  // the demo lists no fighters
    RgbQuad palette[BMP_PALETTE_SIZE] = {};
    palette[1].red = 255;
    palette[2].blue = 255;
    // Two 8x8 cells: red, then blue.
    std::vector<uint8_t> pixels(16 * 8);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 16; ++x) pixels[y * 16 + x] = x < 8 ? 1 : 2;
    dir_.Write("Demo\\Cells.bmp", EncodeBmp8(16, 8, palette, pixels.data()));
  }
  void TearDown() override {
    g_Game.stage.Clear();
    g_Game.FreeDrawList();
    g_Game.scene = savedScene_;
    g_Screen.ReleasePat(base_);
  }

  // Loads the demo, ticks it once and draws its actors on a black screen.
  void LoadAndDraw(const std::vector<const char*>& puts) {
    std::string text =
        "#INIT\r\nLoadBmp Demo\\Cells.bmp\r\nEntryPat 0 0 8 8 -1 2\r\n#INITEND\r\n"
        "#MOVE\r\n*red\r\n1 0 0\r\n*blue\r\n1 1 0\r\n#MOVEEND\r\n#PUT\r\n";
    for (const char* p : puts) text += std::string(p) + "\r\n";
    text += "#PUTEND\r\n";
    dir_.Write("Demo\\Actors.txt", text);
    ASSERT_EQ(g_Game.stage.LoadDemo("Demo\\Actors.txt"), 1);
    ASSERT_EQ(g_Game.drawList.depthObjectCount, puts.size());
    g_Game.stage.UpdateObjects();
    g_Screen.SetDrawFrame(1);
    Surface& screen = g_Screen.DrawBuffer();
    for (int y = 0; y < screen.Height(); ++y)
      for (int x = 0; x < screen.Width(); ++x) screen.Row(y)[x] = 0;
    g_Battle.DrawActors(g_Game);
  }
  // The colour of cell `cell` of the script's patterns.
  uint16_t CellColour(int32_t cell) {
    return g_Screen.GetPattern(g_Game.stage.GetStageSurface() + 1 + cell)->GetSurface()->At(2, 2);
  }
  int32_t CountOnScreen(uint16_t colour) {
    const Surface& screen = g_Screen.DrawBuffer();
    int32_t n = 0;
    for (int y = 0; y < screen.Height(); ++y)
      for (int x = 0; x < screen.Width(); ++x) n += screen.Row(y)[x] == colour;
    return n;
  }

  qvtest::DataDir dir_;
  int32_t base_ = 0;
  int32_t savedScene_ = 0;
};

// Both stand on the same screen place: the deeper one, listed first in the
// script, is drawn last and covers the other.
TEST_F(DrawActorsTest, TheDeeperObjectIsDrawnOverTheNearerOne) {
  LoadAndDraw({"2 100 50 10 *red", "2 100 40 0 *blue"});
  const uint16_t red = CellColour(0), blue = CellColour(1);
  ASSERT_NE(red, blue);
  EXPECT_EQ(CountOnScreen(red), 64);
  EXPECT_EQ(CountOnScreen(blue), 0);
}

TEST_F(DrawActorsTest, ObjectsApartAreEachDrawnFromTheScriptsPatterns) {
  LoadAndDraw({"2 100 50 0 *red", "2 200 40 0 *blue"});
  EXPECT_EQ(CountOnScreen(CellColour(0)), 64);
  EXPECT_EQ(CountOnScreen(CellColour(1)), 64);
}

}  // namespace
