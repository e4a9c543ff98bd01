// Contact sheets of the generated sets: every frame in its cell, the attack
// box drawn in exactly the cells of the frames that have one.
#include "app/ContactSheet.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestHost.h"
#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/SystemResources.h"
#include "platform/PixelFormat.h"
#include "app/ProgramMain.h"
#include "platform/Screen.h"

namespace {

// Runs every test from inside the generated data and puts the process-wide state back afterwards:
// working directory, start directory, game data tables and screen patterns.
class ContactSheet : public ::testing::Test {
 protected:
  // The screen has to exist before its patterns are counted, and the count is taken before any
  // sheet is drawn, so base_ marks where the patterns loaded by a test begin.
  void SetUp() override {
    qvtest::HeadlessScreen();
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(QV_TEST_DATA_DIR);
    oldStartDir_ = g_StartDir;
    g_StartDir = QV_TEST_DATA_DIR;
    base_ = g_Screen.GetPatternCount();
  }
  // Also runs when an ASSERT leaves a test halfway, so the clean-up at the end of the loop below
  // cannot be relied on alone.
  void TearDown() override {
    FreeGameData();
    ClearGameDataTables();
    g_Screen.ReleasePat(base_);
    g_StartDir = oldStartDir_;
    std::filesystem::current_path(old_);
  }
  // Whether the cell of frame n holds a pixel of the colour.
  static bool CellHolds(const ContactSheetImage& img, int n, uint16_t colour) {
    // Cells fill row by row below the header. With 10 columns, frame 23 is in column 3 of row 2,
    // so its cell starts at x = 3 * cellWidth and y = header + 2 * cellHeight.
    const int x0 = n % img.columns * img.cellWidth, y0 = img.header + n / img.columns * img.cellHeight;
    for (int y = y0; y < y0 + img.cellHeight; ++y)
      for (int x = x0; x < x0 + img.cellWidth; ++x)
        if (img.pixels[static_cast<size_t>(y) * img.width + x] == colour) return true;
    return false;
  }

  std::filesystem::path old_;
  std::string oldStartDir_;
  // Pattern count before the test's own loading, handed to ReleasePat to drop what came after.
  int32_t base_ = 0;
};

TEST_F(ContactSheet, EveryFrameWithItsAttackBoxWhereItHasOne) {
  struct Case {
    int32_t set;
    bool header;
  };
  // The set number selects the table: 0 to 5 index g_FrameSets directly, 6 and 7 index
  // g_SpFrameSets after subtracting 6, and 8 means the weapon frames. These four cases reach all
  // three tables.
  for (const Case& c : {Case{0, true}, Case{3, true}, Case{7, false}, Case{8, false}}) {
    SCOPED_TRACE(c.set);
    ContactSheetImage img;
    std::string error;
    ASSERT_EQ(DrawContactSheet(c.set, img, error), 1) << error;
    const bool weapons = c.set == 8;
    const uint16_t count = weapons ? g_WeaponFrameCount
                           : c.set <= 5 ? g_FrameSetCounts[c.set]
                                        : g_SpFrameSetCounts[c.set - 6];
    ASSERT_EQ(img.frames, count);
    ASSERT_GT(img.columns, 0);
    EXPECT_EQ(img.width, img.columns * img.cellWidth);
    // The row count rounds up so that a part-filled last row still gets its height: 23 frames in
    // 10 columns make (23 + 9) / 10 = 3 rows.
    EXPECT_EQ(img.height, img.header + (count + img.columns - 1) / img.columns * img.cellHeight);
    EXPECT_EQ(img.header > 0, c.header);
    const uint16_t red = RGB16(255, 60, 60), green = RGB16(80, 220, 120);
    for (int n = 0; n < count; ++n) {
      const Rect a = weapons ? g_WeaponFrames[n].GetAttackBox(0)
                     : c.set <= 5 ? g_FrameSets[c.set][n].GetAttackBox(0)
                                  : g_SpFrameSets[c.set - 6][n].GetAttackBox(0);
      const Rect b = weapons ? g_WeaponFrames[n].GetBodyBox(0)
                     : c.set <= 5 ? g_FrameSets[c.set][n].GetBodyBox(0)
                                  : g_SpFrameSets[c.set - 6][n].GetBodyBox(0);
      // A rectangle with all four sides 0 stands for no box.
      const bool attack = a.left != 0 || a.top != 0 || a.right != 0 || a.bottom != 0;
      const bool body = b.left != 0 || b.top != 0 || b.right != 0 || b.bottom != 0;
      EXPECT_EQ(CellHolds(img, n, red), attack) << n;
      // A body box shows wherever the attack box does not cover it whole; a
      // weapon frame only ever held has none.
      if (!attack) {
        EXPECT_EQ(CellHolds(img, n, green), body) << n;
      }
    }
    // Done only after the boxes have been read from the tables, and before the next set, so that
    // each set loads from the same starting point.
    FreeGameData();
    ClearGameDataTables();
    g_Screen.ReleasePat(base_);
  }
}

// The numbers on either side of the valid range 0 to 8.
TEST_F(ContactSheet, ABadSetNumberIsRefused) {
  for (int32_t set : {-1, 9}) {
    ContactSheetImage img;
    std::string error;
    EXPECT_EQ(DrawContactSheet(set, img, error), 0);
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(img.pixels.empty());
  }
}

}  // namespace
