// The start-up reads the roster, skins, heads and cheer girls as part of the
// game data: each of their files is needed, and a full start leaves the
// tables the files describe.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "TestHost.h"
#include "data/CheerGirl.h"
#include "data/GraphicSets.h"
#include "data/HeadTable.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/SkinColor.h"
#include "data/SystemResources.h"
#include "platform/ColorTable.h"
#include "platform/ProgramMain.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"

namespace fs = std::filesystem;

namespace {

// The suite shares one copy of the data directory, so a test can move files about without touching
// the source data. Each test runs with that copy as working directory and start directory, and
// both are put back afterwards.
class GameDataStart : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The process id keeps test programs running side by side apart; the removal clears what an
    // earlier process with the same id may have left.
    dir_ = new fs::path(fs::temp_directory_path() / ("qv-gamedata-" + std::to_string(::getpid())));
    fs::remove_all(*dir_);
    fs::copy(QV_TEST_DATA_DIR, *dir_, fs::copy_options::recursive);
  }
  static void TearDownTestSuite() {
    fs::remove_all(*dir_);
    delete dir_;
  }
  void SetUp() override {
    host_ = &qvtest::HeadlessScreen();
    old_ = fs::current_path();
    fs::current_path(*dir_);
    oldStartDir_ = g_StartDir;
    g_StartDir = dir_->string();
    ASSERT_EQ(g_Sound.Init(true), 1);
    // Comes after the sound start because Reset frees samples through g_Sound; TearDown keeps the
    // mirrored order and resets before the shutdown.
    Reset();
  }
  void TearDown() override {
    Reset();
    g_Sound.Shutdown();
    g_StartDir = oldStartDir_;
    fs::current_path(old_);
  }
  // Brings the global tables, samples and patterns back to empty. It runs before and after each
  // test and also between the cases of one test, so no load sees what an earlier one left.
  static void Reset() {
    FreeGameData();
    ClearGameDataTables();
    g_Sound.FreeSamplesFrom(0);
    g_Screen.ReleasePat(0);
  }

  static fs::path* dir_;
  host::HeadlessHost* host_ = nullptr;
  fs::path old_;
  std::string oldStartDir_;
};

fs::path* GameDataStart::dir_ = nullptr;

// Follows the tables through a whole life: filled by the start, used by the selection loads, and
// back to zero counts and null pointers after FreeGameData.
TEST_F(GameDataStart, AFullStartHoldsTheTables) {
  ASSERT_EQ(LoadSystemResources(), 1);
  EXPECT_EQ(g_RosterCount, 40);
  EXPECT_EQ(g_RosterTeamLimit, 16);
  EXPECT_GE(g_FaceCount, 25);
  for (int32_t i = 0; i < g_RosterCount; ++i) {
    // Faces and heads are indexes from 0, so each has to be below its count, not equal to it.
    EXPECT_LT(g_Roster[i].GetFace(), g_FaceCount) << i;
    EXPECT_LT(g_Roster[i].GetHead(), g_HeadCount) << i;
  }
  EXPECT_GE(g_SkinCount, 3);
  EXPECT_GE(g_HeadCount, 4);
  EXPECT_EQ(g_HeadSkinUsed[3][0], 1);
  EXPECT_GE(g_CheerGirlCount, 4);
  EXPECT_EQ(g_PaletteFileCount, 8);
  EXPECT_EQ(g_SelectableSkin[0], 0);
  for (const auto& t : g_StyleRosterSkin) EXPECT_NE(t, nullptr);
  // The selection scenes load the bodies and fill both colour-table sets.
  ASSERT_EQ(LoadCharSelBody(), 1);
  EXPECT_EQ(g_PanelColorTables[7].GetCount(), 256);
  EXPECT_EQ(g_PlayerColorTables[7].GetCount(), 256);
  ASSERT_EQ(LoadCharSelBodies(0), 1);
  FreeGameData();
  EXPECT_EQ(g_RosterCount, 0);
  EXPECT_EQ(g_SkinCount, 0);
  EXPECT_EQ(g_HeadCount, 0);
  EXPECT_EQ(g_CheerGirlCount, 0);
  EXPECT_EQ(g_Roster, nullptr);
  EXPECT_EQ(g_SelectableSkin, nullptr);
}

// Each of these files missing ends the start without a message.
TEST_F(GameDataStart, EachFileOfTheseTablesIsNeeded) {
  // The step is the name GameDataFailure gives afterwards. It names the loading function and not
  // the file, which is why two different files share LoadCheerGirls.
  struct Case {
    const char* file;
    const char* step;
  };
  const Case cases[] = {
      {"Graphic/SkinColor.txt", "LoadSkinColors"},
      {"stage/ko.wav", "LoadRoster"},
      {"Data/CheerGirlData.txt", "LoadCheerGirls"},
      {"Demo/ZW_Result1.txt", "LoadCheerGirls"},
      {"Graphic/Head.bmp", "InitHeadTables"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // The file is renamed and not deleted, since the later cases and tests use the same directory
    // and need it back.
    const fs::path p = *dir_ / c.file, away = fs::path(p.string() + ".away");
    ASSERT_TRUE(fs::exists(p));
    fs::rename(p, away);
    // The host's message list may already hold entries, so the check is that its length does not
    // change.
    const size_t before = host_->Messages().size();
    EXPECT_EQ(LoadSystemResources(), 0);
    fs::rename(away, p);
    EXPECT_EQ(host_->Messages().size(), before);
    EXPECT_EQ(GameDataFailure(), c.step);
    // A failed start must leave no table behind, including those of steps that had already
    // succeeded before the missing file was reached.
    EXPECT_EQ(g_RosterCount, 0);
    EXPECT_EQ(g_SkinCount, 0);
    EXPECT_EQ(g_CheerGirlCount, 0);
    EXPECT_EQ(g_HeadCount, 0);
    Reset();
  }
}

}  // namespace
