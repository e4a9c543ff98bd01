// The generated demos played through the demo scene on the generated data:
// each loads its picture, figures and texts, fades in, types every text to
// its end before the next, fades out and ends by itself within its budget.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "battle/StoryActors.h"
#include "data/ScriptVars.h"
#include "data/Stage.h"
#include "game/Game.h"
#include "game/GameScriptHost.h"
#include "host/Files.h"
#include "platform/Screen.h"
#include "scenes/SceneMachine.h"
#include "support/PadReset.h"
#include "support/TestHost.h"

namespace {

class DefaultDemos : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    qvtest::ResetPads();
    InstallGameScriptHost();
    InstallStoryActorHooks();
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(QV_TEST_DATA_DIR);
    base_ = g_Screen.GetPatternCount();
  }
  void TearDown() override {
    Game& g = g_Game;
    g.EndDemoScene();
    g_Screen.ReleasePat(base_);
    std::filesystem::current_path(old_);
  }

  struct Played {
    int32_t steps = -1;  // until the script asked for the end; -1 never
    int32_t objects = 0;
    std::vector<std::string> texts;  // as the window got them
    bool eachTypedOut = true;        // every text finished before the next came
    bool fadedIn = false, fadedOut = false;
  };

  // Starts the demo as a chained file does, and runs it for at most `budget` updates.
  Played Play(const char* name, int32_t budget) {
    Game& g = g_Game;
    g.scene = SCENE_DEMO;
    g.nextScene = SCENE_NONE;
    g.wipe.state = WIPE_NONE;
    g.demo.followUp = 1;
    g.SetNextDemoFileName("");
    g.StartDemoFile(name);
    g.wipe.state = WIPE_NONE;
    Played p;
    p.objects = g.stage.GetObjectCount();
    std::string text = g.messageWindow.GetText();
    for (int32_t step = 0; step < budget && p.steps < 0; ++step) {
      const bool finished = g.messageWindow.IsFinished();
      UpdateDemo(g);
      if (g.messageWindow.GetText() != text) {
        if (!text.empty() && !finished) p.eachTypedOut = false;
        text = g.messageWindow.GetText();
        p.texts.push_back(text);
      }
      if (g.fade.kind == 2) p.fadedIn = true;
      if (g.fade.kind == 1) p.fadedOut = true;
      if (g.demo.endRequest) p.steps = step + 1;
    }
    return p;
  }

  std::filesystem::path old_;
  int32_t base_ = 0;
};

TEST_F(DefaultDemos, EveryDemoPlaysItsTextsAndEndsByItself) {
  struct Case {
    const char* file;
    int32_t budget;  // steps at the normal speed
  };
  // The opening leaves the title most of a 2000-frame run. The tournament's
  // closing scripts play under their scenes, which end them.
  const Case cases[] = {
      {"Opening.txt", 900},     {"VelkoDemo01.txt", 1500}, {"VelkoDemo02.txt", 1500}, {"VelkoDemo03.txt", 1500},
      {"Ending01.txt", 1500},   {"Ending02.txt", 1500},    {"Norube_End.txt", 1500},  {"PG_EndDemo.txt", 1500},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const Played p = Play(c.file, c.budget);
    EXPECT_GE(p.objects, 5) << "a director, two figures and two clouds";
    EXPECT_GT(p.steps, 5 * 60) << "long enough to be read";
    EXPECT_GE(p.steps, 0) << "ends within " << c.budget;
    EXPECT_EQ(g_Game.wipe.state, WIPE_CLOSING);
    EXPECT_FALSE(p.texts.empty());
    for (const std::string& t : p.texts) EXPECT_FALSE(t.empty());
    EXPECT_TRUE(p.eachTypedOut);
    EXPECT_TRUE(p.fadedIn);
    EXPECT_TRUE(p.fadedOut);
    // The music it names is there.
    const char* music = g_Game.stage.GetString(0);
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(host::ResolveExisting(std::string("BGM\\") + music).has_value()) << music;
    g_Game.EndDemoScene();
    g_Screen.ReleasePat(base_);
  }
}

TEST_F(DefaultDemos, TheEndingChainsToItsSecondFile) {
  Play("Ending01.txt", 1500);
  EXPECT_STREQ(g_Game.demo.pendingFile, "Ending02.txt");
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE) << "the chained file comes first";
}

// What follows the third interlude is read from variables 7 and 3; the demo
// sets both, whatever an earlier script left in them.
TEST_F(DefaultDemos, TheThirdInterludeSetsTheVariablesItsEndReads) {
  g_Game.cast.chars[1].SetStyle(2);
  ScriptVars[7] = 1;
  ScriptVars[3] = -1;
  Play("VelkoDemo03.txt", 10);
  EXPECT_EQ(ScriptVars[7], 0);
  EXPECT_EQ(ScriptVars[3], 2);
}

TEST_F(DefaultDemos, TheAwardsHaveTheirPlaces) {
  Play("ZW_Result3.txt", 1);
  const Stage& stage = g_Game.stage;
  EXPECT_GE(stage.GetObjectCount(), 6);
  std::vector<uint8_t> bytes;
  ASSERT_TRUE(host::ReadWholeFile("Demo\\ZW_Result3.txt", bytes));
  const std::string text(bytes.begin(), bytes.end());
  for (const char* label : {"*1st", "*2nd", "*3rd"}) EXPECT_NE(text.find(std::string("\n") + label + " "), std::string::npos) << label;
}

}  // namespace
