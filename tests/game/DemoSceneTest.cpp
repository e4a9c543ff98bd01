// The demo starters, what follows a demo by its follow-up kind, and the names
// of demo files.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "data/DataDir.h"
#include "data/ScriptVars.h"
#include "game/Game.h"
#include "platform/FrameLoop.h"
#include "platform/Screen.h"
#include "support/TestHost.h"

namespace {

// RecordFinalBattle is a free function without state of its own, so the battle types it is given
// are collected in a global that has to be cleared before each use.
std::vector<int32_t> g_finalBattles;
// Stands in for the Game's setup of the final battle: it notes which one was asked for and sets up
// nothing.
void RecordFinalBattle(Game&, int32_t type) { g_finalBattles.push_back(type); }

class DemoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    // Taken after the screen is set up and before a demo starts, so base_ marks where the test's
    // own patterns begin.
    base_ = g_Screen.GetPatternCount();
    game_ = std::make_unique<Game>();
    // The hook belongs to the Game, so a test that replaces game_ and expects final battles has to
    // install it again.
    game_->storyServices.setupStoryFinalBattle = RecordFinalBattle;
    g_finalBattles.clear();
    // The script variables are global and decide what follows the third interlude, so they are
    // cleared here and again in TearDown for tests elsewhere.
    for (int32_t& v : ScriptVars) v = 0;
  }
  void TearDown() override {
    for (int32_t& v : ScriptVars) v = 0;
    g_Screen.ReleasePat(base_);
  }

  int32_t base_ = 0;
  std::unique_ptr<Game> game_;
};

TEST_F(DemoTest, WhatFollowsEachKindOfDemo) {
  // The second interlude asks for battle 3 at six defeats and battle 1 at seven. After the third,
  // variable 7 at 1 is enough for battle 4, even with variable 3 at -1, and moves the round on by
  // two, from 17 to 19. With both variables at 0 it is battle 2 and round 18. With 2 and -1 no
  // battle is asked for; another demo follows, with selector 5.
  struct Case {
    const char* what;
    int32_t kind;
    uint8_t defeats, clears;
    int32_t var7, var3;
    int32_t next;
    uint8_t round;
    std::vector<int32_t> finalBattles;
    int32_t selector = 0;
  };
  // Story round 17, level of the story characters 10 and 21.
  const Case cases[] = {
      {"opening", 1, 3, 4, 0, 0, SCENE_TITLE, 17, {}},
      {"first interlude", 2, 3, 4, 0, 0, SCENE_RANKING, 17, {}},
      {"second interlude", 3, 6, 4, 0, 0, SCENE_FIGHT, 18, {3}},
      {"second interlude, seven defeats", 3, 7, 4, 0, 0, SCENE_FIGHT, 18, {1}},
      {"third interlude, variable 7", 4, 3, 4, 1, -1, SCENE_FIGHT, 19, {4}},
      {"third interlude, variable 3", 4, 3, 4, 0, 0, SCENE_FIGHT, 18, {2}},
      {"third interlude, neither", 4, 3, 4, 2, -1, SCENE_DEMO, 17, {}, 5},
      {"special character's ending", 6, 3, 4, 0, 0, SCENE_DEMO, 17, {}, 5},
      {"no kind", 0, 3, 4, 0, 0, SCENE_NONE, 17, {}},
      {"unknown kind", 8, 3, 4, 0, 0, SCENE_NONE, 17, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game_ = std::make_unique<Game>();
    game_->storyServices.setupStoryFinalBattle = RecordFinalBattle;
    g_finalBattles.clear();
    game_->scene = SCENE_DEMO;
    game_->demo.followUp = c.kind;
    game_->wipe.counter = 4;
    game_->story.round = 17;
    game_->story.defeatCount = c.defeats;
    game_->story.clearCount = c.clears;
    ScriptVars[7] = c.var7;
    ScriptVars[3] = c.var3;
    game_->EndDemo();
    EXPECT_EQ(game_->wipe.state, WIPE_CLOSING);
    EXPECT_EQ(game_->wipe.counter, 4);  // the wipe goes on from where it was
    EXPECT_EQ(game_->nextScene, c.next);
    EXPECT_EQ(game_->story.round, c.round);
    EXPECT_EQ(g_finalBattles, c.finalBattles);
    EXPECT_EQ(game_->demo.selector, c.selector);
    // These kinds leave the clear count and the follow-up as they were, unlike kinds 5 and 7 in
    // the next test.
    EXPECT_EQ(game_->story.clearCount, c.clears);
    EXPECT_EQ(game_->demo.followUp, c.kind);
  }
}

TEST_F(DemoTest, AnEndingLeadsToTheSaveMenu) {
  for (int32_t kind : {5, 7}) {
    // The count is a byte: 4 goes to 5, but 255 has to stay, since one more would wrap to 0 and
    // lose every clear.
    for (uint8_t clears : {uint8_t{4}, uint8_t{255}}) {
      SCOPED_TRACE("kind " + std::to_string(kind) + ", clears " + std::to_string(clears));
      game_ = std::make_unique<Game>();
      game_->scene = SCENE_DEMO;
      game_->demo.followUp = kind;
      game_->story.round = 20;
      game_->story.clearCount = clears;
      // The level bonus expected below is the mean of the two levels cut to a whole number: (10 +
      // 21) / 2 = 15.
      game_->cast.chars[0].SetLevel(10);
      game_->cast.chars[1].SetLevel(21);
      game_->EndDemo();
      EXPECT_EQ(game_->nextScene, SCENE_SAVE_MENU);
      EXPECT_EQ(game_->saveMenu.page, SAVE_MENU_CHOOSE);
      EXPECT_EQ(game_->previousScene, SCENE_DEMO);
      // Kind 7 is turned into 5 here, so after the save menu is asked for, both endings look the
      // same.
      EXPECT_EQ(game_->demo.followUp, 5);
      EXPECT_EQ(game_->story.round, 0);
      EXPECT_EQ(game_->story.levelBonus, 15);
      EXPECT_EQ(game_->story.clearCount, clears == 255 ? 255 : clears + 1);
    }
  }
}

// Only the closing wipe starts when the title is already asked for, the scene
// is no longer the demo, or another demo file is to follow.
TEST_F(DemoTest, EndDemoOnlyClosesWhenNothingIsToBeChosen) {
  struct Case {
    const char* what;
    int32_t scene, next;
    const char* pending;
  };
  const Case cases[] = {
      {"title asked for", SCENE_DEMO, SCENE_TITLE, nullptr},
      {"another scene", SCENE_BOUT_RANKING, SCENE_NONE, nullptr},
      {"a demo file to follow", SCENE_DEMO, SCENE_NONE, "Next.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game_ = std::make_unique<Game>();
    game_->storyServices.setupStoryFinalBattle = RecordFinalBattle;
    g_finalBattles.clear();
    game_->scene = c.scene;
    game_->nextScene = c.next;
    // Left to itself, kind 3 would ask for a final battle and go on to round 18, so round 17 and
    // an empty record prove that the choice was skipped.
    game_->demo.followUp = 3;
    game_->story.round = 17;
    // A null name leaves the pending file empty, so only the last row has a demo to follow.
    game_->SetNextDemoFileName(c.pending);
    game_->EndDemo();
    EXPECT_EQ(game_->wipe.state, WIPE_CLOSING);
    EXPECT_EQ(game_->nextScene, c.next);
    EXPECT_EQ(game_->story.round, 17);
    EXPECT_TRUE(g_finalBattles.empty());
  }
}

TEST_F(DemoTest, StartersSetTheSceneTheFollowUpAndTheWipe) {
  struct Case {
    const char* what;
    // A pointer to a member function lets one loop run all the starters against the same checks.
    void (Game::*start)();
    int32_t kind;
    uint8_t wipe;
  };
  const Case cases[] = {
      {"opening", &Game::StartOpeningDemo, 1, WIPE_NONE},
      {"first interlude", &Game::StartStoryDemo1, 2, WIPE_NONE},
      {"second interlude", &Game::StartStoryDemo2, 3, WIPE_NONE},
      {"third interlude", &Game::StartStoryDemo3, 4, WIPE_OPENING},
      {"common ending", &Game::StartStoryEnding, 5, WIPE_OPENING},
      {"special character's ending", &Game::StartNorubeEnding, 6, WIPE_OPENING},
      {"special team's ending", &Game::StartPelgrathEnding, 7, WIPE_OPENING},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    game_ = std::make_unique<Game>();
    game_->scene = SCENE_RANKING;
    // The end request, the speed, the step count and an effect are all set to something a fresh
    // demo must not have, so the checks below fail if a starter forgets to reset one.
    game_->demo.endRequest = 1;
    game_->pace.speedPercent = 150;
    game_->pace.speedAccumulator = 70;
    g_StepCount = 9;
    EffectDesc spark;
    spark.kind = 3;
    game_->SpawnEffect(&spark);
    (game_.get()->*c.start)();
    EXPECT_EQ(game_->scene, SCENE_DEMO);
    EXPECT_EQ(game_->demo.followUp, c.kind);
    EXPECT_EQ(game_->wipe.state, c.wipe);
    EXPECT_EQ(game_->demo.endRequest, 0);
    EXPECT_EQ(game_->pace.speedPercent, 100);
    EXPECT_EQ(game_->pace.speedAccumulator, 0);
    EXPECT_EQ(g_StepCount, 0u);
    EXPECT_EQ(game_->effects[0].GetKind(), 0);
    const int32_t window = game_->messageWindow.GetSurface();
    // Stops here on a negative number, which would not be a pattern to look up in the next line.
    ASSERT_GE(window, 0);
    EXPECT_EQ(g_Screen.GetPattern(window)->GetSurface()->Width(), MessageWindow::WIDTH);
    EXPECT_TRUE(game_->messageWindow.IsFinished());  // nothing to type yet
    g_Screen.ReleasePat(base_);
  }
}

// A chained file keeps the scene and the first demo's follow-up.
TEST_F(DemoTest, ADemoFileKeepsTheFollowUpOfTheFirstDemo) {
  game_->StartStoryDemo1();
  // Cleared so that the opening wipe seen below can only come from StartDemoFile.
  game_->wipe.state = WIPE_NONE;
  game_->StartDemoFile("Next.txt");
  EXPECT_EQ(game_->scene, SCENE_DEMO);
  EXPECT_EQ(game_->demo.followUp, 2);
  EXPECT_EQ(game_->wipe.state, WIPE_OPENING);
}

// The script comes first, so that the window's pattern is among those the
// end of the demo lets go of.
TEST_F(DemoTest, StartersLoadTheirScriptBeforeTheWindow) {
  qvtest::DataDir dir;
  // The scripts place different numbers of objects, two here and one in Next.txt, so the object
  // count tells which of them was loaded.
  dir.Write("Demo\\VelkoDemo01.txt", "#PUT\r\n3 10 20 0 0 0 0 0\r\n3 30 20 0 0 0 0 0\r\n#PUTEND\r\n");
  dir.Write("Demo\\Next.txt", "#PUT\r\n3 10 20 0 0 0 0 0\r\n#PUTEND\r\n");
  game_->StartStoryDemo1();
  EXPECT_EQ(game_->stage.GetObjectCount(), 2);
  EXPECT_GE(game_->stage.GetStageSurface(), base_);
  EXPECT_GT(game_->messageWindow.GetSurface(), game_->stage.GetStageSurface());
  game_->EndDemoScene();

  game_->StartDemoFile("Next.txt");
  EXPECT_EQ(game_->stage.GetObjectCount(), 1);
  game_->EndDemoScene();

  // A name outside the demo folder is not read: the demo plays on an empty stage.
  dir.Write("Escape.txt", "#PUT\r\n3 10 20 0 0 0 0 0\r\n#PUTEND\r\n");
  // The file does exist one level above the demo folder, so an empty stage means the name was
  // refused, not that nothing was found.
  game_->StartDemoFile("..\\Escape.txt");
  EXPECT_EQ(game_->scene, SCENE_DEMO);
  EXPECT_EQ(game_->stage.GetObjectCount(), 0);
  EXPECT_GE(game_->messageWindow.GetSurface(), 0);
  game_->EndDemoScene();
}

TEST_F(DemoTest, TheSecondInterludeFromTheAnteroomLetsGoOfItsPicture) {
  // The scene has to be set before the starter runs, because the scene being left decides whether
  // the picture is released.
  game_->scene = SCENE_ANTEROOM;
  game_->anteroomArt.bodyPattern = g_Screen.CreatePat(-1, 8, 8, 0, 0);
  ASSERT_GE(game_->anteroomArt.bodyPattern, 0);
  const int32_t picture = game_->anteroomArt.bodyPattern;
  game_->StartStoryDemo2();
  EXPECT_EQ(game_->anteroomArt.bodyPattern, -1);
  // The picture's slot is free again: the demo's back picture took it.
  EXPECT_EQ(game_->stage.GetStageSurface(), picture);

  g_Screen.ReleasePat(base_);
  // Coming from any other scene than the anteroom, here the ranking, the same picture must
  // survive: its number stays and its surface is still there.
  game_->scene = SCENE_RANKING;
  game_->anteroomArt.bodyPattern = g_Screen.CreatePat(-1, 8, 8, 0, 0);
  const int32_t kept = game_->anteroomArt.bodyPattern;
  game_->StartStoryDemo2();
  EXPECT_EQ(game_->anteroomArt.bodyPattern, kept);
  EXPECT_NE(g_Screen.GetPattern(kept)->GetSurface(), nullptr);
}

TEST(DemoFileNames, FileNamesFromScriptsStayInTheDemoFolder) {
  // Folders below Demo are allowed, and an empty name gives the bare folder. Names that start with
  // a slash or backslash, carry a drive letter or climb with ".." are refused. The prefix takes 5
  // bytes, so 250 more make 255 and fit with the NUL, while 251 do not. A name of 259 bytes, the
  // longest that can be pending, is therefore still too long for a path.
  struct Case {
    std::string name;
    bool accepted;
    std::string path;
  };
  const Case cases[] = {
      {"Opening.txt", true, "Demo\\Opening.txt"},
      {"Story\\Part2.txt", true, "Demo\\Story\\Part2.txt"},
      {"", true, "Demo\\"},
      {"\\Windows\\X.txt", false, ""},
      {"/etc/passwd", false, ""},
      {"C:X.txt", false, ""},
      {"c:\\X.txt", false, ""},
      {"..\\Opening.txt", false, ""},
      {"Story\\..\\..\\X.txt", false, ""},
      {std::string(250, 'a'), true, "Demo\\" + std::string(250, 'a')},  // 255 bytes and the NUL
      {std::string(251, 'a'), false, ""},
      {std::string(259, 'a'), false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    char path[DEMO_PATH_SIZE];
    // Filling the buffer first shows that MakeDemoPath writes the end of the string itself, and
    // that a refused name leaves an empty path instead of old bytes.
    std::memset(path, 'x', sizeof path);
    EXPECT_EQ(MakeDemoPath(c.name.c_str(), path), c.accepted);
    EXPECT_EQ(std::string(path), c.path);
  }
  char path[DEMO_PATH_SIZE] = "x";
  EXPECT_FALSE(MakeDemoPath(nullptr, path));
  EXPECT_STREQ(path, "");
}

TEST(DemoFileNames, ThePendingNameKeeps259BytesAndClearsTheRest) {
  auto game = std::make_unique<Game>();
  game->SetNextDemoFileName(std::string(300, 'n').c_str());
  EXPECT_EQ(std::string(game->demo.pendingFile), std::string(259, 'n'));
  game->SetNextDemoFileName("B.txt");
  EXPECT_STREQ(game->demo.pendingFile, "B.txt");
  // Index 5 is the end of "B.txt". The longer name before it had filled the buffer up to index
  // 258, so any 'n' left behind would be caught here.
  for (size_t i = 5; i < sizeof game->demo.pendingFile; ++i) ASSERT_EQ(game->demo.pendingFile[i], 0) << i;
  game->SetNextDemoFileName(nullptr);
  EXPECT_STREQ(game->demo.pendingFile, "");
}

}  // namespace
