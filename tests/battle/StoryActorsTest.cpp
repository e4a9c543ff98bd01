// What demo scripts read of the story, and the story characters as actors.
#include "battle/StoryActors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <utility>

#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/HeadTable.h"
#include "data/ScriptVars.h"
#include "data/SkinColor.h"
#include "data/Stage.h"
#include "data/StageScriptHost.h"
#include "data/TilePat.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "game/GameScriptHost.h"
#include "platform/Screen.h"
#include "support/TestHost.h"

namespace {

// Checks how story state reaches the demo and stage scripts: as numbers written into ScriptVars,
// as two fighters turned into the story characters, and as frames, tiles and surfaces picked by a
// small index. The fixtures fill shared tables with recognisable values, so that a missing write
// and a stray one both show. Direct calls are handed a Game of their own, while the script host
// and the stage hooks take none and work on g_Game. UNTOUCHED marks a script variable that nothing
// has written.
constexpr int32_t UNTOUCHED = -99;

class StoryValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game_ = std::make_unique<Game>();
    for (int32_t& v : ScriptVars) v = UNTOUCHED;
    game_->story.points[0] = 14;
    game_->story.round = 5;
    game_->story.defeatCount = 4;
    game_->cast.chars[0].SetStyle(2);
    game_->cast.chars[0].SetRosterNo(7);
    game_->cast.chars[1].SetStyle(3);
    game_->cast.chars[1].SetRosterNo(12);
    // Selector 6 reads this kind from the global fighters, not from the Game, which is why the
    // host test further down finds the 3 without setting it again.
    g_Fighters[2].SetKind(3);
  }
  std::unique_ptr<Game> game_;
};

TEST_F(StoryValueTest, EachValueGoesIntoTheVariableAsked) {
  struct Case {
    int32_t which;
    int32_t value;
  };
  // The share is a percentage of four points a round: 14 * 100 / (5 * 4) = 70. Selectors 1 and 4
  // are crossed: 1 gives character 1's roster number and 4 gives character 0's. An unknown
  // selector leaves the variable as it was and does not zero it.
  const Case cases[] = {
      {0, 70},   // 14 points of 5 rounds' 20
      {1, 12},   // roster numbers as stored: already the index + 1
      {2, 2}, {3, 3},
      {4, 7},
      {5, 4},
      {6, 3},
      {7, UNTOUCHED}, {-1, UNTOUCHED},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.which);
    // Without this reset a selector that writes nothing would show the result of the case before
    // it: 7 would find the 3 left by 6.
    ScriptVars[6] = UNTOUCHED;
    GetStoryValue(*game_, 6, c.which);
    EXPECT_EQ(ScriptVars[6], c.value);
  }
}

TEST_F(StoryValueTest, BeforeTheFirstRoundTheShareIsZero) {
  // With no rounds the divisor would be 0 * 4 = 0. The points stay at 14, so the 0 expected comes
  // from the round check and not from an empty score.
  game_->story.round = 0;
  GetStoryValue(*game_, 0, 0);
  EXPECT_EQ(ScriptVars[0], 0);
}

TEST_F(StoryValueTest, VariablesOutsideTheEightAreLeftAlone) {
  // Selector 5 is valid, so the variable number alone stops these two writes. 7 is the last index
  // and does receive the defeat count.
  GetStoryValue(*game_, 8, 5);
  GetStoryValue(*game_, -1, 5);
  for (int32_t v : ScriptVars) EXPECT_EQ(v, UNTOUCHED);
  GetStoryValue(*game_, 7, 5);
  EXPECT_EQ(ScriptVars[7], 4);
}

// The stage programs read story values through the Game's script host.
TEST_F(StoryValueTest, TheStageProgramsReadTheSameValues) {
  InstallGameScriptHost();
  InstallStoryActorHooks();
  g_Game.cast.chars[1].SetRosterNo(12);
  // The Game of the fixture still has round 5, which would give 70; a share of 0 shows that the
  // host reads g_Game.
  g_Game.story.round = 0;
  StageScriptHost& host = GetStageScriptHost();
  host.GetStoryValue(1, 6);
  host.GetStoryValue(2, 1);
  host.GetStoryValue(3, 0);
  host.GetStoryValue(8, 5);
  EXPECT_EQ(ScriptVars[1], 3);
  EXPECT_EQ(ScriptVars[2], 12);
  EXPECT_EQ(ScriptVars[3], 0) << "round 0 gives no share";
  EXPECT_EQ(ScriptVars[0], UNTOUCHED);
}

// Fills the skin tables and the fighters with values that setup has to replace: 7 and 5 are
// neither a mark nor a cleared entry, and team 3 and skin 9 are results no test here expects.
class StoryActorsTest : public ::testing::Test {
 protected:
  static constexpr int32_t SKINS = 3;
  void SetUp() override {
    g_Skins = std::make_unique<SkinColorSet[]>(SKINS);
    g_SkinCount = SKINS;
    ASSERT_EQ(InitHeadTablesForHeight(32), 1);  // four heads
    for (int h = 0; h < 4; ++h)
      for (int s = 0; s < SKINS; ++s) g_HeadSkinPat[h][s] = 7;
    for (auto& table : g_StyleBodySkin) {
      table = std::make_unique<int16_t[]>(SKINS);
      for (int s = 0; s < SKINS; ++s) table[s] = 5;
    }
    for (int i = 0; i < 2; ++i) {
      g_Fighters[i].SetTeam(3);
      g_Fighters[i].SetStyle(0);
      g_Fighters[i].SetSkinIndex(9);
    }
  }
  static void Character(StoryChar& c, uint8_t style, uint8_t skin, uint8_t head) {
    c.SetStyle(style);
    c.SetSkinIndex(skin);
    c.SetHead(head);
  }
};

// Head icons are marked at [head][skin]: character 0 with head 3 and skin 2 gives [3][2],
// character 1 gives [1][0]. The first fighter's body mark at style 1, skin 2 is gone at the end,
// because the tables are cleared again for the second.
TEST_F(StoryActorsTest, TheTwoFightersBecomeTheStoryCharacters) {
  auto game = std::make_unique<Game>();
  Character(game->cast.chars[0], 1, 2, 3);
  Character(game->cast.chars[1], 2, 0, 1);
  EXPECT_EQ(SetupStoryActors(*game), 1);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(g_Fighters[i].GetTeam(), 0) << i;
  EXPECT_EQ(g_Fighters[0].GetStyle(), 1);
  EXPECT_EQ(g_Fighters[0].GetSkinIndex(), 2);
  EXPECT_EQ(g_Fighters[1].GetStyle(), 2);
  EXPECT_EQ(g_Fighters[1].GetSkinIndex(), 0);
  // Only the two heads are marked for their icons.
  for (int h = 0; h < 4; ++h)
    for (int s = 0; s < SKINS; ++s)
      EXPECT_EQ(g_HeadSkinPat[h][s], (h == 3 && s == 2) || (h == 1 && s == 0) ? 1 : 0) << h << "," << s;
  // The body tables as the last fighter's graphics found them: its own skin
  // first among its style's, nothing else.
  for (int st = 0; st < 4; ++st)
    for (int s = 0; s < SKINS; ++s) EXPECT_EQ(g_StyleBodySkin[st][s], st == 2 && s == 0 ? 0 : -1) << st << "," << s;
}

// Each actor's body is the sheet of its style, loaded after the demo's own
// pictures so that the demo's end lets go of it too.
TEST_F(StoryActorsTest, EachActorLoadsTheSheetOfItsStyle) {
  qvtest::HeadlessScreen();
  const std::filesystem::path old = std::filesystem::current_path();
  std::filesystem::current_path(QV_TEST_DATA_DIR);
  // New patterns are numbered from this count up, so a body number below it would be a picture
  // that was loaded earlier.
  const int32_t base = g_Screen.GetPatternCount();
  auto game = std::make_unique<Game>();
  Character(game->cast.chars[0], 1, 2, 3);
  Character(game->cast.chars[1], 3, 0, 1);
  EXPECT_EQ(SetupStoryActors(*game), 1);
  // Restored before the checks, since a failing ASSERT leaves the test at once and later tests
  // would then run in the data directory.
  std::filesystem::current_path(old);
  for (int i = 0; i < 2; ++i) {
    const int32_t body = g_Fighters[i].GetBodyPattern();
    EXPECT_GE(body, base) << i;
    ASSERT_NE(g_Screen.GetPattern(body), nullptr) << i;
    EXPECT_GT(g_Screen.GetPattern(body)->GetWidth(), 0) << i;
  }
  EXPECT_NE(g_Fighters[0].GetBodyPattern(), g_Fighters[1].GetBodyPattern());
  g_Screen.ReleasePat(base);
}

// Skin 3, style 4 and head 4 are each the first index past their table. Setup still returns 1 and
// still clears the old fillers, to 0 for heads and -1 for bodies.
TEST_F(StoryActorsTest, SkinsAndHeadsOutsideTheTablesMarkNothing) {
  auto game = std::make_unique<Game>();
  Character(game->cast.chars[0], 1, SKINS, 0);  // no such skin
  Character(game->cast.chars[1], 4, 1, 4);      // no such style, no such head
  EXPECT_EQ(SetupStoryActors(*game), 1);
  for (int h = 0; h < 4; ++h)
    for (int s = 0; s < SKINS; ++s) EXPECT_EQ(g_HeadSkinPat[h][s], 0);
  for (int st = 0; st < 4; ++st)
    for (int s = 0; s < SKINS; ++s) EXPECT_EQ(g_StyleBodySkin[st][s], -1);
  // The skin number is passed on unclamped, so code that indexes a table by a fighter's skin
  // cannot take it to be in range.
  EXPECT_EQ(g_Fighters[0].GetSkinIndex(), SKINS);
}

// The actors of draw modes 2 to 5 wear the story characters' head icons.
TEST_F(StoryActorsTest, TheScriptHostGivesEachStoryCharactersHeadIcon) {
  InstallGameScriptHost();
  Character(g_Game.cast.chars[0], 1, 2, 3);
  Character(g_Game.cast.chars[1], 2, 0, 1);
  // The lookup goes by [head][skin], so these two entries belong to characters 0 and 1. The answer
  // -1 stands both for a character that does not exist and for a skin past the table.
  g_HeadSkinPat[3][2] = 41;
  g_HeadSkinPat[1][0] = 42;
  StageScriptHost& host = GetStageScriptHost();
  EXPECT_EQ(host.GetStoryHeadIcon(0), 41);
  EXPECT_EQ(host.GetStoryHeadIcon(1), 42);
  EXPECT_EQ(host.GetStoryHeadIcon(2), -1);
  Character(g_Game.cast.chars[1], 2, SKINS, 1);  // no such skin
  EXPECT_EQ(host.GetStoryHeadIcon(1), -1);
}

TEST_F(StoryActorsTest, TheDemoLoadReachesTheGamesStoryCharacters) {
  // Starting from empty hooks shows that the install itself supplies the setup hook, and that it
  // fills in nothing for the music.
  StageHooks none;
  SetStageHooks(none);
  InstallStoryActorHooks();
  ASSERT_NE(GetStageHooks().setupStoryActors, nullptr);
  EXPECT_EQ(GetStageHooks().playBgm, nullptr);  // the other hooks stay as they were
  g_Game.cast.chars[1].SetStyle(3);
  GetStageHooks().setupStoryActors();
  EXPECT_EQ(g_Fighters[1].GetStyle(), 3);
  EXPECT_EQ(g_Fighters[1].GetTeam(), 0);
}

}  // namespace

namespace {

// Gives each global set three frames and one tile of its own, so that a returned address tells
// which set was chosen and frame 3 is the first one out of range.
class ScriptPicturesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int s = 0; s < FRAME_SET_COUNT; ++s) {
      g_FrameSets[s] = std::make_unique<GraphicFrame[]>(3);
      g_FrameSetCounts[s] = 3;
      g_TileSets[s] = std::make_unique<TilePat[]>(1);
    }
    g_Fighters[0].SetStyle(2);
    g_Fighters[1].SetStyle(4);
    game_ = std::make_unique<Game>();
    game_->anteroomArt.frames = anteroomFrames_;
    // Has to agree with the array of two below: frame 2 is expected to be refused, although the
    // global sets do have a frame 2.
    game_->anteroomArt.frameCount = 2;
    game_->anteroomArt.tiles = anteroomTiles_;
  }
  // The Game owns its anteroom sets and frees them with itself.
  GraphicFrame* anteroomFrames_ = new GraphicFrame[2];
  TilePat* anteroomTiles_ = new TilePat[1];
  std::unique_ptr<Game> game_;
};

TEST_F(ScriptPicturesTest, FramesOfTheAnteroomAndOfTheStoryActors) {
  struct Case {
    int32_t set, frame;
    GraphicFrame* expected;
  };
  // Set 0 is the anteroom, 1 and 2 both lead to global set 0, and 3 and 4 lead to the set numbered
  // one above the style of fighter 0 or 1: style 2 gives set 3, style 4 gives set 5.
  const Case cases[] = {
      {0, 0, &anteroomFrames_[0]}, {0, 1, &anteroomFrames_[1]}, {0, 2, nullptr}, {0, -1, nullptr},
      {1, 2, &g_FrameSets[0][2]},  {2, 0, &g_FrameSets[0][0]},  {1, 3, nullptr},
      {3, 1, &g_FrameSets[3][1]},  // fighter 0's style 2
      {4, 1, &g_FrameSets[5][1]},  // fighter 1's style 4
      {5, 0, nullptr},             {-1, 0, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(GetScriptFrames(*game_, c.set, c.frame), c.expected) << c.set << "/" << c.frame;
  g_Fighters[1].SetStyle(5);  // no set of its own
  EXPECT_EQ(GetScriptFrames(*game_, 4, 0), nullptr);
  EXPECT_EQ(GetScriptTiles(*game_, 4), nullptr);
}

TEST_F(ScriptPicturesTest, TilesAndSurfaces) {
  EXPECT_EQ(GetScriptTiles(*game_, 0), anteroomTiles_);
  EXPECT_EQ(GetScriptTiles(*game_, -1), nullptr);
  EXPECT_EQ(GetScriptTiles(*game_, 1), g_TileSets[0].get());
  EXPECT_EQ(GetScriptTiles(*game_, 2), g_TileSets[0].get());
  EXPECT_EQ(GetScriptTiles(*game_, 3), g_TileSets[3].get());
  EXPECT_EQ(GetScriptTiles(*game_, 4), g_TileSets[5].get());

  // Surfaces are numbered differently from frames and tiles: the fighters' bodies are 1 and 2
  // here, not 3 and 4. An unknown number gives 0, where the other two lookups give nullptr.
  game_->anteroomArt.bodyPattern = 17;
  g_Fighters[0].SetBodyPattern(40);
  g_Fighters[1].SetBodyPattern(41);
  EXPECT_EQ(GetScriptSurface(*game_, 0), 17);
  EXPECT_EQ(GetScriptSurface(*game_, 1), 40);
  EXPECT_EQ(GetScriptSurface(*game_, 2), 41);
  EXPECT_EQ(GetScriptSurface(*game_, 3), 0);
  EXPECT_EQ(GetScriptSurface(*game_, -1), 0);
}

// The actors of the stage programs draw with these same figures.
TEST_F(ScriptPicturesTest, TheStageProgramsDrawWithTheSameFigures) {
  InstallGameScriptHost();
  InstallStoryActorHooks();
  // The figures asked for below come from the global sets and fighters, so the anteroom art of
  // game_ plays no part in them.
  StageScriptHost& host = GetStageScriptHost();
  EXPECT_EQ(host.GetScriptFrames(3, 1), &g_FrameSets[3][1]);
  EXPECT_EQ(host.GetScriptFrames(1, 3), nullptr);
  EXPECT_EQ(host.GetScriptTiles(4), g_TileSets[5].get());
  g_Fighters[1].SetBodyPattern(41);
  EXPECT_EQ(host.GetScriptSurface(2), 41);
  EXPECT_EQ(host.GetScriptSurface(3), 0);
}

}  // namespace
