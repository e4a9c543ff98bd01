// The numbering of the skins a battle uses: faces shared by a skin, styles
// that need every skin, survival's roster-wide numbers, and the roster's own
// numbering.
#include "battle/BattlePictures.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "data/BattleSetup.h"
#include "data/DataDir.h"
#include "data/HeadTable.h"
#include "data/Roster.h"
#include "data/SkinColor.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/Screen.h"
#include "support/TestHost.h"

namespace {

constexpr int32_t SKINS = 10;

struct Participant {
  uint8_t style;
  uint16_t skin;
  uint8_t skill;  // 0 none
};

class SkinMarking : public ::testing::Test {
 protected:
  void SetUp() override {
    g_SkinCount = SKINS;
    g_Skins = std::make_unique<SkinColorSet[]>(SKINS);
    g_BattleSkin = Table(7);
    g_SelectableSkin = Table(7);
    for (int t = 0; t < 4; ++t) {
      g_StyleBodySkin[t] = Table(7);
      g_StyleRosterSkin[t] = Table(-1);
    }
    g_RosterCount = 0;
  }

  static std::unique_ptr<int16_t[]> Table(int16_t v) {
    auto t = std::make_unique<int16_t[]>(SKINS);
    for (int s = 0; s < SKINS; ++s) t[s] = v;
    return t;
  }
  // The participants stand in reverse slot order, so that the numbering
  // cannot follow the slots.
  static void Battle(PlayMode mode, const std::vector<Participant>& line) {
    g_Game.playMode = mode;
    g_BattleSetup.fighterCount = static_cast<uint8_t>(line.size());
    for (size_t i = 0; i < line.size(); ++i) {
      const uint8_t slot = static_cast<uint8_t>(line.size() - 1 - i);
      g_BattleSetup.participantOrder[i] = slot;
      Fighter& f = g_Fighters[slot];
      f.SetStyle(line[i].style);
      f.SetSkinIndex(line[i].skin);
      f.SetSkill(0, line[i].skill);
      f.SetSkill(1, SKILL_NONE);
      f.SetSkill(2, SKILL_NONE);
    }
    ResetBattleSkins();
    MarkBattleSkins(g_Game);
  }
  static std::vector<int16_t> Row(const std::unique_ptr<int16_t[]>& t) { return {t.get(), t.get() + SKINS}; }
};

using V = std::vector<int16_t>;

TEST_F(SkinMarking, SkinsInUseAreNumberedInSkinOrderAndShared) {
  Battle(PLAY_MODE_BATTLE, {{0, 7, 0}, {1, 3, 0}, {0, 9, 0}, {2, 7, 0}});
  EXPECT_EQ(Row(g_BattleSkin), (V{-1, -1, -1, 0, -1, -1, -1, 1, -1, 2}));
  // Without skill 38 a style only marks its own skins, unnumbered.
  EXPECT_EQ(Row(g_StyleBodySkin[0]), (V{-1, -1, -1, -1, -1, -1, -1, 1, -1, 1}));
  EXPECT_EQ(Row(g_StyleBodySkin[1]), (V{-1, -1, -1, 1, -1, -1, -1, -1, -1, -1}));
  EXPECT_EQ(Row(g_StyleBodySkin[3]), V(SKINS, -1));
}

TEST_F(SkinMarking, TheTransformationMakesItsStyleNumberEverySkinInUse) {
  // Style 4 marks its skin for the faces but has no body table.
  Battle(PLAY_MODE_BATTLE_VS_CPU, {{1, 3, 38}, {0, 7, 0}, {4, 9, 0}, {1, 3, 0}});
  EXPECT_EQ(Row(g_BattleSkin), (V{-1, -1, -1, 0, -1, -1, -1, 1, -1, 2}));
  EXPECT_EQ(Row(g_StyleBodySkin[1]), (V{-1, -1, -1, 0, -1, -1, -1, 1, -1, 2}));
  EXPECT_EQ(Row(g_StyleBodySkin[0]), (V{-1, -1, -1, -1, -1, -1, -1, 1, -1, -1}));
  // Skill 38 in a style-4 participant flags nothing.
  Battle(PLAY_MODE_BATTLE, {{4, 2, 38}, {0, 5, 0}});
  EXPECT_EQ(Row(g_BattleSkin), (V{-1, -1, 0, -1, -1, 1, -1, -1, -1, -1}));
  for (int t = 1; t < 4; ++t) EXPECT_EQ(Row(g_StyleBodySkin[t]), V(SKINS, -1)) << t;
}

TEST_F(SkinMarking, SurvivalTakesTheRostersNumbersAndFlagsStylesByTheRoster) {
  g_Roster = std::make_unique<CharProfile[]>(3);
  g_RosterCount = 3;
  g_Roster[0].SetStyle(0);
  g_Roster[0].SetSkinIndex(2);
  g_Roster[1].SetStyle(2);
  g_Roster[1].SetSkinIndex(6);
  g_Roster[1].SetSkill(1, SKILL_RANDOM_IN_BATTLE);  // drawn at random in battle: may be the transformation
  g_Roster[2].SetStyle(3);
  g_Roster[2].SetSkinIndex(8);
  for (int s = 0; s < SKINS; ++s) g_SelectableSkin[s] = -1;
  g_SelectableSkin[2] = 0;
  g_SelectableSkin[6] = 1;
  g_SelectableSkin[8] = 2;
  g_StyleRosterSkin[0][2] = 0;
  g_StyleRosterSkin[2][6] = 0;
  g_StyleRosterSkin[3][8] = 0;
  // The participant's own style and skin do not matter in survival.
  Battle(PLAY_MODE_SURVIVAL, {{1, 4, 38}});
  EXPECT_EQ(Row(g_BattleSkin), Row(g_SelectableSkin));
  EXPECT_EQ(Row(g_StyleBodySkin[0]), Row(g_StyleRosterSkin[0]));
  EXPECT_EQ(Row(g_StyleBodySkin[1]), V(SKINS, -1));
  EXPECT_EQ(Row(g_StyleBodySkin[2]), (V{-1, -1, 0, -1, -1, -1, 1, -1, 2, -1}));
  EXPECT_EQ(Row(g_StyleBodySkin[3]), Row(g_StyleRosterSkin[3]));
}

TEST_F(SkinMarking, ResetClearsEveryTableAndTheHeadIcons) {
  ASSERT_EQ(InitHeadTablesForHeight(16), 1);
  g_HeadSkinPat[1][4] = 33;
  ResetBattleSkins();
  EXPECT_EQ(Row(g_BattleSkin), V(SKINS, -1));
  for (int t = 0; t < 4; ++t) EXPECT_EQ(Row(g_StyleBodySkin[t]), V(SKINS, -1));
  for (int h = 0; h < 2; ++h)
    for (int s = 0; s < SKINS; ++s) EXPECT_EQ(g_HeadSkinPat[h][s], 0);
}

TEST_F(SkinMarking, UsedFacesAreTheRostersAndInTheStoryTheStoryCharacters) {
  g_Roster = std::make_unique<CharProfile[]>(2);
  g_RosterCount = 2;
  g_Roster[0].SetSkinIndex(5);
  g_Roster[1].SetSkinIndex(3);
  g_Game.cast.chars[0].SetSkinIndex(8);
  g_Game.cast.chars[1].SetSkinIndex(5);
  g_Skins[7].SetUsed(1);  // left from an earlier marking
  g_Game.playMode = PLAY_MODE_BATTLE;
  MarkUsedFaces(g_Game);
  EXPECT_EQ(Row(g_SelectableSkin), (V{0, -1, -1, 1, -1, 2, -1, -1, -1, -1}));
  g_Game.playMode = PLAY_MODE_STORY;
  MarkUsedFaces(g_Game);
  EXPECT_EQ(Row(g_SelectableSkin), (V{0, -1, -1, 1, -1, 2, -1, -1, 3, -1}));
}

// The builders cut their patterns one after another from the first free
// slot, one per skin in use, from pictures of the sizes the cuts need.
class PictureBuilders : public SkinMarking {
 protected:
  void SetUp() override {
    SkinMarking::SetUp();
    host_ = &qvtest::HeadlessScreen();
    if (g_Screen.GetPatternCount() == 0) g_Screen.CreatePat(-1, 320, 240, 0, 0);
    base_ = g_Screen.GetPatternCount();
    messages_ = host_->Messages().size();
    for (int s = 0; s < SKINS; ++s) g_BattleSkin[s] = -1;
    g_BattleSkin[1] = 0;
    g_BattleSkin[4] = 1;
    g_BattleSkin[6] = 2;
    for (int t = 0; t < 4; ++t)
      for (int s = 0; s < SKINS; ++s) g_StyleBodySkin[t][s] = -1;
    g_StyleBodySkin[1][4] = 0;
    g_StyleBodySkin[1][6] = 1;
    g_StyleBodySkin[3][1] = 0;
    g_StyleBodySkin[2][2] = 0;  // a skin the battle does not use
  }
  void TearDown() override {
    g_Screen.ReleasePat(base_);
  }
  static int Width(int32_t slot) { return g_Screen.GetPattern(slot)->GetWidth(); }
  static int Height(int32_t slot) { return g_Screen.GetPattern(slot)->GetHeight(); }
  size_t NewMessages() const { return host_->Messages().size() - messages_; }

  qvtest::DataDir dir_;
  host::HeadlessHost* host_ = nullptr;
  int32_t base_ = 0;
  size_t messages_ = 0;
};

TEST_F(PictureBuilders, FacesAreTheSpecialOneThenAStripPerSkinInUse) {
  dir_.Write("Graphic\\System02.bmp", qvtest::FlatBmp(144, 40));
  ASSERT_EQ(BuildLifeWindowFaces(), 1);
  EXPECT_EQ(g_LifeWindowFaceBase, base_);
  EXPECT_EQ(g_Screen.GetPatternCount(), base_ + 4);
  EXPECT_EQ(Width(base_), 16);
  EXPECT_EQ(Height(base_), 16);
  for (int n = 0; n < 3; ++n) {
    EXPECT_EQ(Width(base_ + 1 + n), 64) << n;
    EXPECT_EQ(Height(base_ + 1 + n), 16) << n;
  }
  EXPECT_EQ(NewMessages(), 0u);
}

TEST_F(PictureBuilders, APictureTooSmallForTheFacesSaysSoAndBuildsNone) {
  dir_.Write("Graphic\\System02.bmp", qvtest::FlatBmp(80, 24));  // just wide and high enough
  ASSERT_EQ(BuildLifeWindowFaces(), 1);
  g_Screen.ReleasePat(base_);
  dir_.Write("Graphic\\System02.bmp", qvtest::FlatBmp(60, 40));  // the special face does not
  EXPECT_EQ(BuildLifeWindowFaces(), 0);
  EXPECT_EQ(g_LifeWindowFaceBase, 0);
  ASSERT_GE(NewMessages(), 1u);
  EXPECT_NE(host_->Messages().back().find("Error"), std::string::npos);
  dir_.Remove("Graphic\\System02.bmp");
  EXPECT_EQ(BuildLifeWindowFaces(), 0);
}

TEST_F(PictureBuilders, SurvivalBodiesComeOnePerStyleAndSkinInUseThenTheStyle4Sheets) {
  for (int n = 1; n <= 5; ++n) dir_.Write("Graphic\\Body0" + std::to_string(n) + ".bmp", qvtest::FlatBmp(8 * n, 16));
  dir_.Write(qvtest::PalettePath(1), qvtest::PaletteFile(1));
  dir_.Write(qvtest::PalettePath(2), qvtest::PaletteFile(2));
  ASSERT_EQ(LoadBodyGraphics(), 1);
  // Style 1: skins 4 and 6; style 3: skin 1; style 2's skin is not in use.
  EXPECT_EQ(g_SurvivalBodyPatterns[0], 0);
  EXPECT_EQ(g_SurvivalBodyPatterns[1], base_);
  EXPECT_EQ(g_SurvivalBodyPatterns[2], 0);
  EXPECT_EQ(g_SurvivalBodyPatterns[3], base_ + 2);
  EXPECT_EQ(g_SurvivalBodyPatterns[4], base_ + 3);
  EXPECT_EQ(Width(base_ + 1), 16);
  EXPECT_EQ(Width(base_ + 2), 32);
  // The style-4 sheet once for each of the three skins in use.
  EXPECT_EQ(g_Screen.GetPatternCount(), base_ + 6);
  for (int n = 3; n < 6; ++n) EXPECT_EQ(Width(base_ + n), 40) << n;
  g_Screen.ReleasePat(base_);
  dir_.Remove("Graphic\\Body05.bmp");
  EXPECT_EQ(LoadBodyGraphics(), 0);
}

TEST_F(PictureBuilders, HeadIconsAreCutForTheMarkedPairsInHeadOrder) {
  ASSERT_EQ(InitHeadTablesForHeight(24), 1);  // three heads
  g_HeadSkinPat[2][4] = 1;
  g_HeadSkinPat[0][7] = 1;
  g_HeadSkinPat[2][1] = 1;
  // Nothing wanted: the picture is not even needed.
  {
    auto marks = std::move(g_HeadSkinPat);
    ASSERT_EQ(InitHeadTablesForHeight(24), 1);
    EXPECT_EQ(BuildHeadIcons(), 1);
    EXPECT_EQ(g_Screen.GetPatternCount(), base_);
    g_HeadSkinPat = std::move(marks);
  }
  dir_.Write("Graphic\\Head.bmp", qvtest::FlatBmp(24, 24));
  ASSERT_EQ(BuildHeadIcons(), 1);
  EXPECT_EQ(g_HeadSkinPat[0][7], base_);
  EXPECT_EQ(g_HeadSkinPat[2][1], base_ + 1);
  EXPECT_EQ(g_HeadSkinPat[2][4], base_ + 2);
  EXPECT_EQ(g_HeadSkinPat[1][4], 0);
  EXPECT_EQ(Width(base_ + 2), 24);
  EXPECT_EQ(Height(base_ + 2), 8);
  g_Screen.ReleasePat(base_);
  dir_.Write("Graphic\\Head.bmp", qvtest::FlatBmp(24, 16));  // head 2 is missing from the picture
  g_HeadSkinPat[0][7] = 1;
  g_HeadSkinPat[2][1] = 1;
  EXPECT_EQ(BuildHeadIcons(), 0);
}

}  // namespace
