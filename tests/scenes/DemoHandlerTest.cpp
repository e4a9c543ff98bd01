// The demo scene's handler: A ends the demo except during its own closing
// wipe, chained demo files, and the steps at the demo's speed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/DataDir.h"
#include "data/ScriptVars.h"
#include "game/Game.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "platform/PixelFormat.h"
#include "platform/Screen.h"
#include "scenes/SceneMachine.h"
#include "support/PadReset.h"
#include "support/TestHost.h"

namespace {

std::vector<int32_t> g_finalBattles;
void RecordFinalBattle(Game&, int32_t type) { g_finalBattles.push_back(type); }

class DemoHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = &qvtest::HeadlessScreen();
    qvtest::ResetPads();
    g_Pads[0].Init(-1);  // the keyboard, A for Trigger1
    base_ = g_Screen.GetPatternCount();
    game_ = std::make_unique<Game>();
    game_->storyServices.setupStoryFinalBattle = RecordFinalBattle;
    g_finalBattles.clear();
    for (int32_t& v : ScriptVars) v = 0;
  }
  void TearDown() override {
    host_->Keyboard().Release('A');
    qvtest::ResetPads();
    g_Screen.ReleasePat(base_);
  }

  // One update of the demo with A pressed afresh, or with nothing pressed.
  void Update(bool pressA) {
    if (pressA) host_->Keyboard().Press('A');
    UpdateDemo(*game_);
    host_->Keyboard().Release('A');
  }

  host::HeadlessHost* host_ = nullptr;
  int32_t base_ = 0;
  std::unique_ptr<Game> game_;
};

// Had A been taken during the closing wipe, the second interlude's follow-up
// would run again and skip one more story round.
TEST_F(DemoHandlerTest, ADuringTheClosingWipeIsIgnored) {
  game_->story.round = 17;
  game_->StartStoryDemo2();
  Update(false);
  EXPECT_EQ(game_->wipe.state, WIPE_NONE);
  Update(true);
  EXPECT_EQ(game_->wipe.state, WIPE_CLOSING);
  EXPECT_EQ(game_->nextScene, SCENE_FIGHT);
  EXPECT_EQ(game_->story.round, 18);
  for (int i = 0; i < 3; ++i) {
    Update(false);
    Update(true);
  }
  EXPECT_EQ(game_->story.round, 18);
  EXPECT_EQ(g_finalBattles, std::vector<int32_t>{3});
}

TEST_F(DemoHandlerTest, ADuringTheOpeningWipeEndsTheDemo) {
  game_->StartStoryDemo3();
  ASSERT_EQ(game_->wipe.state, WIPE_OPENING);
  ScriptVars[3] = -1;  // the script chose no battle: the common ending
  Update(true);
  EXPECT_EQ(game_->wipe.state, WIPE_CLOSING);
  EXPECT_EQ(game_->nextScene, SCENE_DEMO);
  EXPECT_EQ(game_->demo.selector, 5);
}

// The opening chains to another demo file; A there ends the chain in the
// title, which only the first demo's follow-up asks for.
TEST_F(DemoHandlerTest, AChainKeepsItsFirstFollowUp) {
  game_->StartOpeningDemo();
  game_->SetNextDemoFileName("chain.TXT");
  Update(true);
  EXPECT_EQ(game_->wipe.state, WIPE_CLOSING);
  EXPECT_EQ(game_->nextScene, SCENE_NONE);
  for (int i = 0; i < WIPE_FRAMES; ++i) UpdateTransition(*game_);
  EXPECT_EQ(game_->scene, SCENE_DEMO);
  EXPECT_EQ(game_->demo.followUp, 1);
  EXPECT_EQ(game_->wipe.state, WIPE_OPENING);
  EXPECT_STREQ(game_->demo.pendingFile, "");
  Update(false);
  EXPECT_EQ(game_->wipe.state, WIPE_OPENING);
  Update(true);
  EXPECT_EQ(game_->wipe.state, WIPE_CLOSING);
  EXPECT_EQ(game_->nextScene, SCENE_TITLE);
}

TEST_F(DemoHandlerTest, StepsFollowTheSpeedAndTypeTheShownWindow) {
  for (int shown : {1, 0}) {
    SCOPED_TRACE(shown);
    game_->StartOpeningDemo();
    game_->pace.speedPercent = 150;
    game_->messageWindowShown = shown;
    game_->messageWindow.SetText("あい", 1);
    g_ResyncTiming = 0;
    std::vector<uint32_t> steps;
    std::vector<bool> finished;
    for (int i = 0; i < 4; ++i) {
      Update(false);
      steps.push_back(g_StepCount);
      finished.push_back(game_->messageWindow.IsFinished());
    }
    EXPECT_EQ(steps, (std::vector<uint32_t>{1, 3, 4, 6}));
    EXPECT_EQ(g_ResyncTiming, 1);
    // Typed once a step: あ, い, then the end of the text.
    EXPECT_EQ(finished, shown ? (std::vector<bool>{false, true, true, true}) : std::vector<bool>(4, false));
    g_Screen.ReleasePat(base_);
  }
}

// The script steps with the demo: its director ends the demo after the same
// number of steps at any speed, and the back picture it loaded is drawn. The
// programs reach the Game of the program, so the demo plays on that one.
TEST_F(DemoHandlerTest, TheScriptStepsAtTheDemosSpeedAndEndsTheDemo) {
  qvtest::DataDir dir;
  RgbQuad palette[BMP_PALETTE_SIZE] = {};
  palette[1].green = 255;
  dir.Write("Demo\\Back.bmp", qvtest::FlatBmp(320, 240, 1, palette));
  dir.Write("Demo\\Opening.txt",
            "#INIT\r\nLoadBackBmp Demo\\Back.bmp\r\n#INITEND\r\n"
            "#MOVE\r\n1 -1 9\r\n254\r\n#MOVEEND\r\n#PUT\r\n3 0 0 0 0 0 0 0 255\r\n#PUTEND\r\n");
  Game& g = g_Game;
  g_Screen.SetDrawFrame(1);
  const int32_t savedScene = g.scene, savedNext = g.nextScene;
  int32_t updatesAtFullSpeed = 0;
  for (int32_t speed : {100, 200}) {
    SCOPED_TRACE(speed);
    g.nextScene = SCENE_NONE;
    g.wipe.state = WIPE_NONE;
    g.StartOpeningDemo();
    g.pace.speedPercent = speed;
    int32_t updates = 0;
    while (g.wipe.state != WIPE_CLOSING && updates < 100) {
      UpdateDemo(g);
      ++updates;
    }
    EXPECT_EQ(g.nextScene, SCENE_TITLE);
    EXPECT_EQ(g_Screen.DrawBuffer().Row(120)[160], RGB16(0, 255, 0));
    if (speed == 100) {
      updatesAtFullSpeed = updates;
      EXPECT_GT(updates, 9);
      EXPECT_LT(updates, 100);
    } else {
      EXPECT_EQ(updates, (updatesAtFullSpeed + 1) / 2);
    }
    g.EndDemoScene();
    g_Screen.ReleasePat(base_);
  }
  g.scene = savedScene;
  g.nextScene = savedNext;
  g.wipe.state = WIPE_NONE;
  g.pace.speedPercent = 100;
}

}  // namespace
