// The generated stages: each loads as the game loads it, with a picture that
// covers its map, and together they hold every kind of ground the game knows.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <cstring>
#include <string>

#include "data/ByteStream.h"
#include "data/Stage.h"
#include "data/StageInfo.h"
#include "data/StageMap.h"
#include "host/Files.h"
#include "platform/BitMap.h"
#include "platform/Screen.h"
#include "support/TestHost.h"

namespace {

class DefaultStages : public ::testing::Test {
 protected:
  static std::string Path(int n, const char* suffix) {
    char path[64];
    std::snprintf(path, sizeof path, "Stage\\Stage%02d%s", n, suffix);
    return path;
  }
  qvtest::InGeneratedData data_;
};

constexpr int STAGE_COUNT = 12;

TEST_F(DefaultStages, TwelveStagesWithoutAGapEachLoadingWithItsPictureAndMusic) {
  for (int n = 1; n <= STAGE_COUNT; ++n) {
    SCOPED_TRACE(n);
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(host::ReadWholeFile(Path(n, ".dat"), bytes));
    ASSERT_GE(bytes.size(), 16u);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.data())), "QV_MAPDATA");
    EXPECT_EQ(bytes[11] | (bytes[12] << 8), 2);
    Stage stage;
    ASSERT_EQ(stage.LoadBattleStage(n, nullptr), 1);
    EXPECT_GE(stage.GetMap().GetWidth(), 40);
    EXPECT_LE(stage.GetRowCount(), MAP_MAX_HEIGHT);
    BitMap picture;
    ASSERT_EQ(picture.LoadBmp(Path(n, ".bmp").c_str()), 1);
    EXPECT_GE(picture.GetWidth(), stage.GetWidth());
    EXPECT_EQ(picture.GetHeight(), 240);
    char music[32];
    std::snprintf(music, sizeof music, "BGM\\Stage%02d.wav", n);
    EXPECT_TRUE(host::ResolveExisting(music).has_value());
    // A wall is never sloped: its ground height must be the wall's 1020.
    for (int r = 0; r < stage.GetRowCount(); ++r)
      for (int c = 0; c < stage.GetMap().GetWidth(); ++c)
        if (stage.GetCell(c, r)->GetHeight() == 255 && stage.GetCell(c, r)->GetKind() != 7) {
          EXPECT_EQ(stage.GetGroundHeight(c * 8 + 3, r * 8), GROUND_WALL);
        }
    g_Screen.TruncatePat(data_.PatternBase());
  }
  EXPECT_FALSE(host::ResolveExisting(Path(STAGE_COUNT + 1, ".dat")).has_value());
  EXPECT_TRUE(host::ResolveExisting("BGM\\Stage00.wav").has_value());
}

TEST_F(DefaultStages, NamesForAllButOneAndOneSelectPicture) {
  int named = 0, pictures = 0;
  for (int n = 1; n <= STAGE_COUNT; ++n) {
    StageInfo info;
    info.Load(n);
    if (info.GetName()) {
      ++named;
      ASSERT_NE(info.GetHelp(), nullptr) << n;
      EXPECT_GT(std::strlen(info.GetHelp()), 1u);
    }
    if (host::ResolveExisting(Path(n, "_Select.bmp"))) {
      ++pictures;
      BitMap select;
      ASSERT_EQ(select.LoadBmp(Path(n, "_Select.bmp").c_str()), 1);
      EXPECT_EQ(select.GetWidth(), 32);
      EXPECT_EQ(select.GetHeight(), 32);
    }
  }
  EXPECT_EQ(named, STAGE_COUNT - 1);
  EXPECT_EQ(pictures, 1);
}

TEST_F(DefaultStages, TheSetHoldsEveryKindOfGround) {
  std::set<int> slopes;
  bool wall = false, kind1 = false, edgePit = false, innerPit = false, water = false, ice = false, slopedIce = false,
       conveyor = false, floorTrap = false, wallTrap = false, run = false, warp = false;
  for (int n = 1; n <= STAGE_COUNT; ++n) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(host::ReadWholeFile(Path(n, ".dat"), bytes));
    ByteReader in(bytes);
    StageMap map;
    ASSERT_EQ(map.Load(in), 1);
    for (int r = 0; r < map.GetRowCount(); ++r)
      for (int c = 0; c < map.GetWidth(); ++c) {
        const MapCell& cell = *map.GetCell(c, r);
        slopes.insert(cell.GetSlope());
        const bool pit = cell.GetKind() == 7 && cell.GetHeight() == 255;
        wall |= cell.GetHeight() == 255 && !pit;
        kind1 |= cell.GetKind() == 1;
        (c == 0 || c == map.GetWidth() - 1 ? edgePit : innerPit) |= pit;
        water |= cell.GetKind() == 11 && cell.GetSinkPixels() > 0;
        ice |= cell.GetKind() == 13;
        slopedIce |= cell.GetKind() == 13 && cell.GetSlope() != 0;
        conveyor |= cell.GetKind() != 11 && cell.GetPushX() != 0;
        warp |= cell.GetKind() == 10;
        if (const TrapRecord* t = cell.GetTrapNo() ? map.GetTrap(cell.GetTrapNo() - 1) : nullptr) {
          floorTrap |= (t->flags & TRAP_FLOOR) != 0;
          // One that throws a fighter up must also throw it aside, or a
          // fighter standing on it would come down on it for ever.
          if ((t->flags & TRAP_FLOOR) && t->reactionKind != 0 && t->axisModes[TRAP_VZ] != 0) {
            EXPECT_NE(t->axisModes[TRAP_VX], 0) << "stage " << n << " cell " << c << "," << r;
          }
          wallTrap |= (t->flags & TRAP_WALL) != 0;
          // A run: a left end followed by continuations.
          if (t->flags & TRAP_RUN_START) {
            const MapCell* next = map.GetCell(c + 1, r);
            const TrapRecord* u = next && next->GetTrapNo() ? map.GetTrap(next->GetTrapNo() - 1) : nullptr;
            run |= u && (u->flags & TRAP_RUN_CONTINUE);
          }
        }
      }
  }
  for (int s = 0; s <= 6; ++s) EXPECT_TRUE(slopes.count(s)) << "slope " << s;
  EXPECT_TRUE(wall);
  EXPECT_TRUE(kind1);
  EXPECT_TRUE(edgePit);
  EXPECT_TRUE(innerPit);
  EXPECT_TRUE(water);
  EXPECT_TRUE(ice);
  EXPECT_TRUE(slopedIce);
  EXPECT_TRUE(conveyor);
  EXPECT_TRUE(floorTrap);
  EXPECT_TRUE(wallTrap);
  EXPECT_TRUE(run);
  EXPECT_TRUE(warp);
}

}  // namespace
