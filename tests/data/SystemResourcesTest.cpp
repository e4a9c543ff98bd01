// The start-up's loading of the system pictures, sounds and game data, run on
// a copy of the generated data set.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/TestHost.h"
#include "data/CheerGirl.h"
#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/HeadTable.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/SkinColor.h"
#include "data/SystemResources.h"
#include "data/TilePat.h"
#include "platform/BmpFormat.h"
#include "platform/ColorTable.h"
#include "app/ProgramMain.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"

namespace fs = std::filesystem;

namespace {

using qvtest::Utf8;

// A copy of the data set entered as the start directory for each test.
class SystemResources : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new fs::path(fs::temp_directory_path() / ("qv-resources-" + std::to_string(::getpid())));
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
    Reset();
    messagesBefore_ = host_->Messages().size();
    reportsBefore_ = host_->Reports().size();
  }
  void TearDown() override {
    for (const auto& [from, to] : moved_) fs::rename(to, from);
    for (const fs::path& p : created_) fs::remove(p);
    Reset();
    g_Sound.Shutdown();
    g_StartDir = oldStartDir_;
    fs::current_path(old_);
  }
  static void Reset() {
    FreeGameData();
    ClearGameDataTables();
    g_Sound.FreeSamplesFrom(0);
    g_Screen.ReleasePat(0);
  }
  // Takes a file of the data set away for this test.
  void Remove(const std::string& gamePath) {
    fs::path p = *dir_ / fs::path(gamePath);
    ASSERT_TRUE(fs::exists(p)) << gamePath;
    fs::path away = p;
    away += ".away";
    fs::rename(p, away);
    moved_.emplace_back(p, away);
  }
  std::vector<std::string> NewMessages() const {
    const auto& all = host_->Messages();
    return std::vector<std::string>(all.begin() + static_cast<long>(messagesBefore_), all.end());
  }
  // The lines on stderr since the test began.
  std::vector<std::string> NewReports() const {
    const auto& all = host_->Reports();
    return std::vector<std::string>(all.begin() + static_cast<long>(reportsBefore_), all.end());
  }
  static int Width(int32_t slot) { return g_Screen.GetPattern(slot)->GetWidth(); }
  static int Height(int32_t slot) { return g_Screen.GetPattern(slot)->GetHeight(); }

  static fs::path* dir_;
  host::HeadlessHost* host_ = nullptr;
  fs::path old_;
  std::string oldStartDir_;
  size_t messagesBefore_ = 0;
  size_t reportsBefore_ = 0;
  std::vector<std::pair<fs::path, fs::path>> moved_;
  std::vector<fs::path> created_;
};

fs::path* SystemResources::dir_ = nullptr;

TEST_F(SystemResources, TheSlotsOfAFullLoadFollowOneAnother) {
  ASSERT_EQ(LoadSystemResources(), 1) << GameDataFailure();
  EXPECT_TRUE(NewMessages().empty());
  EXPECT_EQ(g_MenuCanvas, 0);
  EXPECT_EQ(g_FontPat[1], 1);  // the kana sheet is loaded first
  EXPECT_EQ(g_FontPat[0], 2);
  EXPECT_EQ(g_DamageFontPat, 3);
  EXPECT_EQ(g_MenuBackPat, g_DamageFontPat + 10);
  EXPECT_EQ(Width(g_MenuBackPat), 40);
  EXPECT_EQ(g_MenuFramePat, g_MenuBackPat + 6);  // the strip, then its five shadowed cells
  EXPECT_EQ(g_EffectPat, g_MenuFramePat + 10);
  // The effect sheet is 28 consecutive slots: 8 + 2 + 3 + 2 + 13.
  EXPECT_EQ(Width(g_EffectPat + 7), 8);
  EXPECT_EQ(Width(g_EffectPat + 8), 16);
  EXPECT_EQ(Width(g_EffectPat + 15), 32);
  EXPECT_EQ(Width(g_EffectPat + 27), 32);
  EXPECT_EQ(g_StatusPanelPatSurvival, g_EffectPat + 28);
  EXPECT_EQ(g_StatusPanelPat, g_StatusPanelPatSurvival + 1);
  // The life bars are the three slots after the panel and before the gauge.
  EXPECT_EQ(g_GaugePat, g_StatusPanelPat + 4);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(Width(g_GaugePat - i), 48);
  for (int i = 2; i <= 6; ++i) {
    EXPECT_EQ(Width(g_GaugePat + i), 8);
    EXPECT_EQ(Height(g_GaugePat + i), 8);
  }
  EXPECT_EQ(g_LifeDigitPat, g_GaugePat + 7);
  EXPECT_EQ(g_ComboGaugePat, g_LifeDigitPat + 11);
  EXPECT_EQ(Width(g_ComboGaugePat), 40);
  EXPECT_EQ(Width(g_ComboGaugePat + 1), 8);
  EXPECT_EQ(g_ShadowPat, g_ComboGaugePat + 2);
  EXPECT_EQ(g_BoxMarkPat, g_ShadowPat + 1);
  EXPECT_EQ(g_FacePat, g_BoxMarkPat + 8);
  EXPECT_GE(g_FaceCount, 25);
  EXPECT_EQ(Width(g_FacePat + g_FaceCount - 1), 128);
  EXPECT_EQ(Height(g_FacePat), 8);
  EXPECT_EQ(g_RoundCallPat, g_FacePat + g_FaceCount);
  EXPECT_EQ(g_StageSelectPat, g_RoundCallPat + 2);
  EXPECT_EQ(g_ItemPat, g_StageSelectPat + 2);
  EXPECT_EQ(g_WeaponSheetPat, g_ItemPat + 22);
  EXPECT_EQ(g_Screen.GetPatternCount(), g_WeaponSheetPat + 1);

  // The game data and what the start-up derives from it.
  EXPECT_GE(g_FrameSetCounts[0], 275);
  ASSERT_GE(g_WeaponFrameCount, 186);
  for (uint16_t i = 0; i < g_WeaponFrameCount; ++i) {
    const WeaponFrame& f = g_WeaponFrames[i];
    for (uint8_t p = 0; p < f.GetParts().GetCount(); ++p) {
      const FramePart& part = f.GetParts().GetParts()[p];
      ASSERT_EQ(part.x[1], -part.x[0] - 8 * g_WeaponTiles[part.tile].GetWidth()) << i;
    }
    const Rect b = f.GetBodyBox(0), m = f.GetBodyBox(1);
    ASSERT_EQ(m.left, -b.right);
    ASSERT_EQ(m.right, -b.left);
  }
  ASSERT_NE(g_SpFrameRemap[0], nullptr);
  ASSERT_NE(g_SpFrameRemap[1], nullptr);
  for (int a = 0; a < 275; ++a) {
    EXPECT_EQ(g_SpFrameRemap[0][a], 66 + a);
    EXPECT_EQ(g_SpFrameRemap[1][a], 120 + a);
  }
}

TEST_F(SystemResources, WithoutASurvivalPanelTheNormalOneServes) {
  Remove("Graphic/System01_S.bmp");
  ASSERT_EQ(LoadSystemResources(), 1);
  EXPECT_TRUE(NewMessages().empty());
  EXPECT_EQ(g_StatusPanelPat, g_EffectPat + 28);
  EXPECT_EQ(g_StatusPanelPatSurvival, g_StatusPanelPat);
  EXPECT_EQ(g_GaugePat, g_StatusPanelPat + 4);
}

// The face sheet is cut into one pattern per 8-pixel row, however many rows
// it has: 160 pixels make faces 0 to 19, each the whole width, and the next
// picture follows the last face.
TEST_F(SystemResources, AFaceSheetOf160RowsGivesTwentyFaces) {
  Remove("stage/kickass.wav");
  RgbQuad palette[BMP_PALETTE_SIZE] = {};
  palette[0] = RgbQuad{255, 0, 255, 0};
  palette[1] = RgbQuad{40, 80, 120, 0};
  std::vector<uint8_t> pixels(128 * 160, 1);
  const std::vector<uint8_t> bmp = EncodeBmp8(128, 160, palette, pixels.data());
  std::ofstream(*dir_ / "stage" / "kickass.wav", std::ios::binary)
      .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
  ASSERT_EQ(LoadSystemResources(), 1) << GameDataFailure();
  EXPECT_EQ(g_FaceCount, 20);
  EXPECT_EQ(Width(g_FacePat + 19), 128);
  EXPECT_EQ(Height(g_FacePat + 19), 8);
  EXPECT_EQ(g_RoundCallPat, g_FacePat + 20);
}

TEST_F(SystemResources, AMissingPictureShowsItsTextAndEndsTheStart) {
  Remove("Graphic/System02.bmp");
  EXPECT_EQ(LoadSystemResources(), 0);
  ASSERT_EQ(NewMessages().size(), 1u);
  EXPECT_EQ(NewMessages()[0], Utf8(u8"Error: ライフバーパターン作成に失敗しました。"));
  EXPECT_EQ(NewReports(),
            std::vector<std::string>{"qv: Graphic\\System02.bmp: missing; the game cannot start without it"});
  EXPECT_EQ(g_FrameSets[0], nullptr);  // nothing after the pictures was loaded
}

// A picture as an image editor writes it by default for 8 bits (RLE8
// compressed) is refused, and the lines say which file and why.
TEST_F(SystemResources, ARefusedPictureSaysWhyAndEndsTheStart) {
  Remove("Graphic/System02.bmp");
  RgbQuad palette[BMP_PALETTE_SIZE] = {};
  std::vector<uint8_t> pixels(16 * 16, 1);
  std::vector<uint8_t> bmp = EncodeBmp8(16, 16, palette, pixels.data());
  bmp[BMP_FILE_HEADER_SIZE + 16] = 1;  // BI_RLE8
  const fs::path file = *dir_ / "Graphic" / "System02.bmp";
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
  EXPECT_EQ(LoadSystemResources(), 0);  // the original comes back over it afterwards
  EXPECT_EQ(NewMessages(), std::vector<std::string>{Utf8(u8"Error: ライフバーパターン作成に失敗しました。")});
  EXPECT_EQ(NewReports(), (std::vector<std::string>{
                              "qv: Graphic\\System02.bmp: a compressed BMP (RLE): only uncompressed 8-bit pictures are read",
                              "qv: Graphic\\System02.bmp: cannot be used; the game cannot start without it"}));
}

// The text of each picture whose failure ends the start (picture 13's does not).
struct PictureText {
  int number;
  const char8_t* text;
};
constexpr PictureText PICTURE_TEXTS[] = {
    {2, u8"フォントパターン作成に失敗しました。"},
    {3, u8"フォントパターン作成に失敗しました。"},
    {4, u8"ダメージ用フォントパターン作成に失敗しました。"},
    {5, u8"メニュー用背景パターン作成に失敗しました。"},
    {6, u8"メニュー用反転背景パターン作成に失敗しました。"},
    {7, u8"メニュー用フレームパターン作成に失敗しました。"},
    {8, u8"エフェクトグラフィック読み込みに失敗しました。"},
    {9, u8"エフェクトグラフィック読み込みに失敗しました。"},
    {10, u8"エフェクトグラフィック読み込みに失敗しました。"},
    {11, u8"エフェクトグラフィック読み込みに失敗しました。"},
    {12, u8"エフェクトグラフィック読み込みに失敗しました。"},
    {14, u8"ウインドウパターン作成に失敗しました。"},
    {15, u8"ライフバーパターン作成に失敗しました。"},
    {16, u8"スーパーコンボゲージパターン作成に失敗しました。"},
    {17, u8"スーパーコンボゲージ数字パターン作成に失敗しました。"},
    {18, u8"ライフウインドウ上数字グラフィック作成に失敗しました。"},
    {19, u8"合体技ゲージ作成に失敗しました。"},
    {20, u8"合体技カーソル作成に失敗しました。"},
    {21, u8"影のパターン作成に失敗しました。"},
    {22, u8"判定枠パターン作成に失敗しました。"},
    {23, u8"顔グラフィックパターン作成に失敗。"},
    {24, u8"ランドコール用グラフィックパターン作成に失敗しました"},
    {25, u8"ステージセレクト用グラフィックパターン作成に失敗しました"},
    {26, u8"アイテム用グラフィックパターン作成に失敗しました"},
    {27, u8"武器用グラフィックパターン作成に失敗しました"},
};

// The picture loader of the tests: records each request and fails on the
// picture numbered `g_failAt` (counted from 2 in table order).
int g_failAt = 0;
int g_requests = 0;
std::vector<std::string> g_requestedFiles;
int FailingLoader(const char* file, EntryPatParam& param) {
  const int number = 2 + g_requests++;
  g_requestedFiles.push_back(file);
  if (number == g_failAt) return 0;
  param.first = 100 + number;
  return 1;
}

TEST_F(SystemResources, EachPictureFailsWithItsOwnText) {
  for (const PictureText& c : PICTURE_TEXTS) {
    SCOPED_TRACE(c.number);
    g_failAt = c.number;
    g_requests = 0;
    const size_t before = host_->Messages().size();
    EXPECT_EQ(LoadSystemPictures(&FailingLoader), 0);
    EXPECT_EQ(g_requests, c.number - 1);  // nothing after the failing picture is asked for
    ASSERT_EQ(host_->Messages().size(), before + 1);
    EXPECT_EQ(host_->Messages().back(), "Error: " + Utf8(c.text));
  }
}

TEST_F(SystemResources, TheSurvivalPanelAloneMayFail) {
  g_failAt = 13;
  g_requests = 0;
  g_requestedFiles.clear();
  EXPECT_EQ(LoadSystemPictures(&FailingLoader), 1);
  EXPECT_TRUE(NewMessages().empty());
  EXPECT_EQ(g_requests, 26);
  EXPECT_EQ(g_StatusPanelPat, 114);
  EXPECT_EQ(g_StatusPanelPatSurvival, 114);
  EXPECT_EQ(g_requestedFiles[11], "Graphic\\System01_S.bmp");
  EXPECT_EQ(g_requestedFiles[25], "Graphic\\Weapon.bmp");

  g_failAt = 0;  // with it, each keeps its own
  g_requests = 0;
  EXPECT_EQ(LoadSystemPictures(&FailingLoader), 1);
  EXPECT_EQ(g_StatusPanelPatSurvival, 113);
  EXPECT_EQ(g_StatusPanelPat, 114);
}

// The sound loader of the tests: every file gets the next sample number, but
// the one named `g_missingSound`.
std::vector<std::string> g_soundFiles;
std::string g_missingSound;
int32_t CountingSampleLoader(const char* file) {
  g_soundFiles.push_back(file);
  if (file == g_missingSound) return -1;
  return static_cast<int32_t>(g_soundFiles.size()) - 1;
}

TEST_F(SystemResources, SoundsLoadInTheirOrderAndAMissingOneKeepsMinusOne) {
  g_soundFiles.clear();
  g_missingSound = "Sound\\LvUp!!.wav";
  LoadSystemSounds(&CountingSampleLoader);
  ASSERT_EQ(g_soundFiles.size(), 60u);
  EXPECT_EQ(g_soundFiles[0], "Sound\\Cursour.wav");
  EXPECT_EQ(g_soundFiles[19], "Sound\\Down02.wav");
  EXPECT_EQ(g_soundFiles[35], "Sound\\Karaburi2.wav");
  EXPECT_EQ(g_soundFiles[46], "Sound\\Command01.wav");
  EXPECT_EQ(g_soundFiles[59], "Sound\\Teleport.wav");
  EXPECT_EQ(std::set<std::string>(g_soundFiles.begin(), g_soundFiles.end()).size(), 60u);
  for (int i = 0; i < 60; ++i) EXPECT_EQ(g_SystemSounds[i], i == SND_LVUP ? -1 : i) << i;
  EXPECT_EQ(g_soundFiles[SND_LVUP], g_missingSound);
}

TEST_F(SystemResources, AMissingSoundFileLeavesItsEntryAndTheStartGoesOn) {
  Remove("Sound/Click.wav");
  ASSERT_EQ(LoadSystemResources(), 1);
  EXPECT_EQ(g_SystemSounds[SND_CLICK], -1);
  std::set<int32_t> samples;
  for (int i = 0; i < SYSTEM_SOUND_COUNT; ++i)
    if (i != SND_CLICK) {
      EXPECT_GE(g_SystemSounds[i], 0) << SYSTEM_SOUND_FILES[i];
      samples.insert(g_SystemSounds[i]);
    }
  EXPECT_EQ(samples.size(), 59u);
  // The sound system says which file it could not load.
  ASSERT_FALSE(NewMessages().empty());
  EXPECT_NE(NewMessages().back().find("Click.wav"), std::string::npos) << NewMessages().back();
}

// Every game data file taken away in turn fails the start without a word,
// names itself, and leaves nothing allocated (AddressSanitizer checks the
// leaks).
TEST_F(SystemResources, EachMissingGameDataFileFailsTheLoadSilently) {
  const char* files[] = {
      "WeaponTP.dat",      "WeaponCG.dat",      "TilePat00.dat",     "CharGraphic00.dat", "TilePat01.dat",
      "CharGraphic01.dat", "TilePat02.dat",     "CharGraphic02.dat", "TilePat03.dat",     "CharGraphic03.dat",
      "TilePat04.dat",     "CharGraphic04.dat", "TilePat05.dat",     "CharGraphic05.dat", "norube_tp.dat",
      "norube_cg.dat",     "Pelgrath_TP.dat",   "Pelgrath_CG.dat",
  };
  for (const char* file : files) {
    SCOPED_TRACE(file);
    const fs::path p = *dir_ / "Data" / file, away = fs::path(p.string() + ".away");
    fs::rename(p, away);
    const size_t before = host_->Messages().size();
    EXPECT_EQ(LoadSystemResources(), 0);
    fs::rename(away, p);
    EXPECT_EQ(host_->Messages().size(), before);
    EXPECT_EQ(GameDataFailure(), std::string("Data\\") + file);
    ASSERT_FALSE(NewReports().empty());
    EXPECT_EQ(NewReports().back(), std::string("qv: Data\\") + file + ": missing; the game cannot start without it");
    for (int n = 0; n < FRAME_SET_COUNT; ++n) {
      EXPECT_EQ(g_FrameSets[n], nullptr);
      EXPECT_EQ(g_TileSets[n], nullptr);
      EXPECT_EQ(g_FrameSetCounts[n], 0);
    }
    for (int k = 0; k < SPECIAL_SET_COUNT; ++k) {
      EXPECT_EQ(g_SpFrameSets[k], nullptr);
      EXPECT_EQ(g_SpTileSets[k], nullptr);
      EXPECT_EQ(g_SpFrameRemap[k], nullptr);
    }
    EXPECT_EQ(g_WeaponFrames, nullptr);
    EXPECT_EQ(g_WeaponTiles, nullptr);
    Reset();
  }
}

TEST_F(SystemResources, ADamagedGameDataFileFailsLikeAMissingOne) {
  struct Damage {
    const char* file;
    size_t keep;      // bytes kept (0: all)
    int tagByte;      // a byte of the weapon tag made wrong, or -1
  };
  const Damage damages[] = {{"CharGraphic03.dat", 100, -1}, {"TilePat00.dat", 9, -1}, {"WeaponCG.dat", 0, 10}};
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.file);
    const fs::path p = *dir_ / "Data" / d.file, saved = fs::path(p.string() + ".saved");
    fs::copy_file(p, saved);
    std::vector<char> bytes(fs::file_size(p));
    std::ifstream(p, std::ios::binary).read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (d.keep) bytes.resize(d.keep);
    if (d.tagByte >= 0) bytes[static_cast<size_t>(d.tagByte)] = 0;  // one blank before the zero byte
    std::ofstream(p, std::ios::binary | std::ios::trunc).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    EXPECT_EQ(LoadSystemResources(), 0);
    EXPECT_EQ(GameDataFailure(), std::string("Data\\") + d.file);
    ASSERT_FALSE(NewReports().empty());
    EXPECT_EQ(NewReports().back(),
              std::string("qv: Data\\") + d.file + ": cannot be used; the game cannot start without it");
    fs::remove(p);
    fs::rename(saved, p);
    Reset();
  }
}

// The addresses and counts of every table the game data load fills, with the
// random generator the roster draws from.
std::string GameDataTables() {
  std::ostringstream o;
  for (int n = 0; n < FRAME_SET_COUNT; ++n)
    o << "set " << n << " " << g_FrameSets[n].get() << " x" << g_FrameSetCounts[n] << " " << g_TileSets[n].get()
      << " x" << g_TileSetCounts[n] << "\n";
  for (int k = 0; k < SPECIAL_SET_COUNT; ++k)
    o << "special " << k << " " << g_SpFrameSets[k].get() << " x" << g_SpFrameSetCounts[k] << " "
      << g_SpTileSets[k].get() << " x" << g_SpTileSetCounts[k] << " remap " << g_SpFrameRemap[k].get() << "\n";
  o << "weapons " << g_WeaponFrames.get() << " x" << g_WeaponFrameCount << " " << g_WeaponTiles.get() << " x"
    << g_WeaponTileCount << "\n";
  o << "skins " << g_Skins.get() << " x" << g_SkinCount << " " << g_SelectableSkin.get() << " " << g_BattleSkin.get();
  for (int style = 0; style < 4; ++style)
    o << " " << g_StyleRosterSkin[style].get() << " " << g_StyleBodySkin[style].get();
  o << "\nroster " << g_Roster.get() << " x" << g_RosterCount << " " << static_cast<const void*>(g_RosterTaken.get())
    << " limit " << g_RosterTeamLimit << "\ncheer girls " << g_CheerGirls.get() << " x" << g_CheerGirlCount
    << "\nheads " << g_HeadCount << " " << g_HeadSkinUsed.get() << " " << g_HeadSkinPat.get() << "\nrandom " << GetRandomState();
  return o.str();
}

// A load that fails on any of its files, the last ones included, puts back
// every table of the load before it; a load that succeeds replaces them all.
TEST_F(SystemResources, AFailedGameDataLoadKeepsThePreviousTables) {
  ASSERT_EQ(LoadSystemResources(), 1);
  const std::string before = GameDataTables();
  struct Row {
    const char* file;         // in the data set
    const char* replacement;  // its damaged text, or null: taken away
    const char* failure;      // what the load names
  };
  const Row rows[] = {
      {"Data/WeaponTP.dat", nullptr, "Data\\WeaponTP.dat"},
      {"Data/CharGraphic03.dat", nullptr, "Data\\CharGraphic03.dat"},
      {"Data/Pelgrath_CG.dat", nullptr, "Data\\Pelgrath_CG.dat"},
      {"Graphic/SkinColor.txt", nullptr, "Graphic\\SkinColor.txt"},
      {"stage/ko.wav", "#START\r\nShort 0 0 0\r\n#END\r\n", "stage\\ko.wav"},
      {"Data/CheerGirlData.txt", nullptr, "Data\\CheerGirlData.txt"},
      {"Demo/ZW_Result1.txt", nullptr, "Demo\\ZW_Result1.txt"},
      {"Graphic/Head.bmp", nullptr, "Graphic\\Head.bmp"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    const fs::path p = *dir_ / row.file, away = fs::path(p.string() + ".away");
    ASSERT_TRUE(fs::exists(p));
    fs::rename(p, away);
    if (row.replacement) std::ofstream(p, std::ios::binary) << row.replacement;
    EXPECT_EQ(LoadGameData(), 0);
    EXPECT_EQ(GameDataFailure(), row.failure);
    EXPECT_EQ(GameDataTables(), before);
    fs::remove(p);
    fs::rename(away, p);
  }
  ASSERT_EQ(LoadGameData(), 1);
  const std::string after = GameDataTables();
  EXPECT_NE(after.substr(0, after.find('\n')), before.substr(0, before.find('\n')));
  EXPECT_EQ(g_RosterCount, 40);
}

TEST_F(SystemResources, FreeingIsSafeInAnyState) {
  FreeGameData();
  FreeGameData();
  ASSERT_EQ(LoadSystemResources(), 1);
  FreeGameData();
  EXPECT_EQ(g_WeaponFrameCount, 0);
  EXPECT_EQ(g_FrameSetCounts[0], 0);
  FreeGameData();
}

TEST_F(SystemResources, PaletteFilesCountUpToTheFirstGap) {
  const char* made[] = {"01", "02", "03", "05"};
  for (const char* n : made) {
    const fs::path p = *dir_ / "Graphic" / (std::string(n) + "pPalette.bin");
    if (!fs::exists(p)) {
      std::ofstream(p, std::ios::binary) << std::string(768, '\0');
      created_.push_back(p);
    }
  }
  const fs::path four = *dir_ / "Graphic" / "04pPalette.bin";
  if (fs::exists(four)) Remove("Graphic/04pPalette.bin");
  CountPaletteFiles();
  EXPECT_EQ(g_PaletteFileCount, 3);
}

// The roster, skins, heads and cheer girls come with the game data: a full
// start leaves the tables their files describe, and each file is needed.
TEST_F(SystemResources, AFullStartHoldsTheTables) {
  ASSERT_EQ(LoadSystemResources(), 1);
  EXPECT_EQ(g_RosterCount, 40);
  EXPECT_EQ(g_RosterTeamLimit, 16);
  EXPECT_GE(g_FaceCount, 25);
  for (int32_t i = 0; i < g_RosterCount; ++i) {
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

// Each of these files missing ends the start without a message box, but with
// a line that names it.
TEST_F(SystemResources, EachFileOfTheseTablesIsNeeded) {
  struct Case {
    const char* file;
    const char* gamePath;
  };
  const Case cases[] = {
      {"Graphic/SkinColor.txt", "Graphic\\SkinColor.txt"},
      {"stage/ko.wav", "stage\\ko.wav"},
      {"Data/CheerGirlData.txt", "Data\\CheerGirlData.txt"},
      {"Demo/ZW_Result1.txt", "Demo\\ZW_Result1.txt"},
      {"Graphic/Head.bmp", "Graphic\\Head.bmp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const fs::path p = *dir_ / c.file, away = fs::path(p.string() + ".away");
    ASSERT_TRUE(fs::exists(p));
    fs::rename(p, away);
    const size_t before = host_->Messages().size();
    EXPECT_EQ(LoadSystemResources(), 0);
    fs::rename(away, p);
    EXPECT_EQ(host_->Messages().size(), before);
    EXPECT_EQ(GameDataFailure(), c.gamePath);
    ASSERT_FALSE(NewReports().empty());
    EXPECT_EQ(NewReports().back(), std::string("qv: ") + c.gamePath + ": missing; the game cannot start without it");
    EXPECT_EQ(g_RosterCount, 0);
    EXPECT_EQ(g_SkinCount, 0);
    EXPECT_EQ(g_CheerGirlCount, 0);
    EXPECT_EQ(g_HeadCount, 0);
    Reset();
  }
}

}  // namespace
