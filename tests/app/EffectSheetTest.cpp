// The effects sheet draws through the game's own code: every floor item
// shows where the sheet puts it, over the sheet's floor colour.
#include "app/EffectSheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "data/SystemResources.h"
#include "game/Game.h"
#include "platform/PixelFormat.h"
#include "platform/Screen.h"
#include "support/TestHost.h"

namespace {

TEST(EffectSheet, DrawsEveryFloorItemOnItsFloor) {
  qvtest::HeadlessScreen();
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(QV_TEST_DATA_DIR);
  const int32_t base = g_Screen.GetPatternCount();

  EffectSheetImage img;
  std::string error;
  ASSERT_EQ(DrawEffectSheet(g_Game, img, error), 1) << error;
  EXPECT_EQ(img.width, 640);
  EXPECT_EQ(img.height, 960);
  const uint16_t floor = RGB16(72, 100, 72);
  for (int k = 1; k <= 22; ++k) {
    SCOPED_TRACE(k);
    // The item stands on (x, y) of the second page; the sheet is drawn twice as large.
    const int x = 20 + (k - 1) % 11 * 28 - 8, y = 240 + 188 + (k - 1) / 11 * 26 - 16;
    int drawn = 0;
    for (int j = 0; j < 16; ++j)
      for (int i = 0; i < 16; ++i) drawn += img.pixels[static_cast<size_t>((y + j) * 2) * img.width + (x + i) * 2] != floor;
    EXPECT_GE(drawn, 30);
  }

  g_Screen.ReleasePat(base);
  std::filesystem::current_path(old);
}

}  // namespace
