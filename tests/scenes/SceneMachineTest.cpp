/*
 * Steps the game's scene transitions frame by frame and checks the curtains drawn, the scene
 * reached and the notices shown. A wipe runs for ten updates, counter 0 to 9. A closing one ends
 * by leaving the old scene and entering the next, which starts an opening one, and an opening one
 * ends by clearing the fade. The fixture gives each test its own Game, but the screen, the battle
 * and the replay flags are globals, so tests set those they depend on. The final test checks the
 * defaults of a newly built Game.
 */
#include <gtest/gtest.h>

#include <memory>

#include "support/TestHost.h"
#include "battle/Battle.h"
#include "battle/ReplayFile.h"
#include "game/Game.h"
#include "scenes/SceneMachine.h"
#include "platform/FrameLoop.h"
#include "platform/Screen.h"

namespace {

// Any nonzero pixel would do, since BlackColumns counts only 0 as curtain.
constexpr uint16_t WHITE = 0xFFFF;

class SceneMachineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    // The draw flag lives in the shared screen and one test here runs a frame with it at 0;
    // without drawing, the curtain checks would find no black columns.
    g_Screen.SetDrawFrame(1);
    game_ = std::make_unique<Game>();
  }
  // Must run before the update being measured: curtains only add black, so an opening wipe, whose
  // curtains shrink, would still show the wider ones of the frame before.
  void PaintWhite() {
    Surface& s = g_Screen.DrawBuffer();
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) s.At(x, y) = WHITE;
  }
  // Which columns of row 100 the curtains cover.
  std::vector<bool> BlackColumns() {
    std::vector<bool> black(320);
    for (int x = 0; x < 320; ++x) black[x] = g_Screen.DrawBuffer().At(x, 100) == 0;
    return black;
  }
  std::unique_ptr<Game> game_;
};

}  // namespace

TEST_F(SceneMachineTest, CurtainWidthsPerCounter) {
  // Width in pixels of each curtain, indexed by the wipe counter. At 3 the width is 100: opening
  // leaves columns 60 to 259 visible, closing leaves 100 to 219. At 9 the width is 160, so opening
  // covers nothing and closing covers all 320 columns.
  const int widths[10] = {0, 40, 80, 100, 120, 120, 140, 140, 160, 160};
  for (uint8_t state : {uint8_t{WIPE_OPENING}, uint8_t{WIPE_CLOSING}}) {
    SCOPED_TRACE(state == WIPE_OPENING ? "opening" : "closing");
    game_->scene = SCENE_NONE;
    game_->nextScene = SCENE_NONE;
    game_->wipe.state = state;
    game_->wipe.counter = 0;
    for (int c = 0; c < 10; ++c) {
      PaintWhite();
      // Draws with the present counter and then advances it, so pass c of the loop sees widths[c].
      UpdateTransition(*game_);
      std::vector<bool> black = BlackColumns();
      for (int x = 0; x < 320; ++x) {
        // Opening: the curtains part from the middle; closing: they come in from the sides.
        bool covered = state == WIPE_OPENING ? (x < 160 - widths[c] || x >= 160 + widths[c])
                                             : (x < widths[c] || x >= 320 - widths[c]);
        ASSERT_EQ(black[x], covered) << "counter " << c << " column " << x;
      }
    }
  }
}

TEST_F(SceneMachineTest, AClosedWipeRunsTheExitOfTheOldSceneThenTheEntryOfTheNew) {
  game_->scene = SCENE_DEMO;
  game_->messageWindowShown = 1;  // the demo's exit clears it
  g_ResyncTiming = 0;
  game_->RequestScene(SCENE_MODE_SELECT);
  // Nine updates take the counter from 0 to 9 with the demo still current; the exit and the entry
  // both happen within the tenth.
  for (int i = 0; i < 9; ++i) {
    UpdateTransition(*game_);
    ASSERT_EQ(game_->scene, SCENE_DEMO) << "update " << i;
    ASSERT_EQ(game_->messageWindowShown, 1);
  }
  UpdateTransition(*game_);
  EXPECT_EQ(game_->messageWindowShown, 0);
  EXPECT_EQ(game_->scene, SCENE_MODE_SELECT);
  EXPECT_EQ(game_->previousScene, SCENE_DEMO);
  EXPECT_EQ(game_->wipe.state, WIPE_OPENING);
  EXPECT_EQ(game_->wipe.counter, 0);
  // The flag was zeroed above, so this shows that the scene change itself asks for the timing to
  // be resynchronised.
  EXPECT_EQ(g_ResyncTiming, 1);
}

TEST_F(SceneMachineTest, AnOpenedWipeClearsTheFade) {
  game_->scene = SCENE_MODE_SELECT;
  game_->wipe.state = WIPE_OPENING;
  game_->fade.kind = 1;
  game_->fade.level = 64;
  for (int i = 0; i < 10; ++i) {
    // Checked before each update, so the level has to hold through nine updates and drop only in
    // the tenth.
    ASSERT_EQ(game_->fade.level, 64);
    UpdateTransition(*game_);
  }
  EXPECT_EQ(game_->wipe.state, WIPE_NONE);
  EXPECT_EQ(game_->fade.kind, 0);
  EXPECT_EQ(game_->fade.level, 0);
}

TEST_F(SceneMachineTest, ReturnToTitleDuringAnOpeningWipeClosesFromWhereItWas) {
  game_->scene = SCENE_MODE_SELECT;
  game_->wipe.state = WIPE_OPENING;
  for (int i = 0; i < 5; ++i) UpdateTransition(*game_);
  ASSERT_EQ(game_->wipe.counter, 5);
  // Turns the wipe round but keeps its counter at 5. The next update therefore draws closing
  // curtains of widths[5] = 120, covering columns 0 to 119 and 200 to 319, and only counters 5 to
  // 9 are left to run.
  game_->ReturnToTitle();
  PaintWhite();
  UpdateTransition(*game_);
  std::vector<bool> black = BlackColumns();
  EXPECT_TRUE(black[119] && black[200]);  // 120-pixel curtains at once
  EXPECT_FALSE(black[120] || black[199]);
  for (int i = 0; i < 3; ++i) UpdateTransition(*game_);
  EXPECT_EQ(game_->scene, SCENE_MODE_SELECT);
  UpdateTransition(*game_);  // the fifth update after the key
  EXPECT_EQ(game_->scene, SCENE_TITLE);
  EXPECT_EQ(game_->wipe.state, WIPE_OPENING);
}

TEST_F(SceneMachineTest, ReturnToTitleDuringTheTitlesOwnClosingWipeEndsInTheTitle) {
  game_->scene = SCENE_TITLE;
  game_->RequestScene(SCENE_MODE_SELECT);
  for (int i = 0; i < 4; ++i) UpdateTransition(*game_);
  game_->ReturnToTitle();
  // The counter carries on from 4, so six more updates complete the ten; the title replaces the
  // mode select as target and is entered afresh from itself.
  for (int i = 0; i < 6; ++i) UpdateTransition(*game_);
  EXPECT_EQ(game_->scene, SCENE_TITLE);
  EXPECT_EQ(game_->previousScene, SCENE_TITLE);
}

TEST_F(SceneMachineTest, ASceneWithoutEntryLeavesTheOldSceneCurrent) {
  // None of these numbers has an entry to run. The closing wipe still takes its ten updates, then
  // ends with no opening wipe after it, which lets the next pass start from rest.
  for (int32_t target : {0, 10, 12, 28, 99}) {
    SCOPED_TRACE(target);
    game_->scene = SCENE_MODE_SELECT;
    game_->RequestScene(target);
    for (int i = 0; i < 10; ++i) UpdateTransition(*game_);
    EXPECT_EQ(game_->scene, SCENE_MODE_SELECT);
    EXPECT_EQ(game_->wipe.state, WIPE_NONE);
  }
  // The demo scene with a selector that names no starter.
  game_->scene = SCENE_MODE_SELECT;
  // The scene number is valid here, but the entry fails on the selector, with the same result as a
  // scene that has no entry.
  game_->demo.selector = 6;
  game_->RequestScene(SCENE_DEMO);
  for (int i = 0; i < 10; ++i) UpdateTransition(*game_);
  EXPECT_EQ(game_->scene, SCENE_MODE_SELECT);
}

TEST_F(SceneMachineTest, APendingDemoFileIsPlayedInsteadOfTheNextScene) {
  game_->scene = SCENE_DEMO;
  game_->SetNextDemoFileName("opening2.txt");
  game_->ReturnToTitle();  // F1 during a chained demo plays the next demo
  // The pending file is looked at when the wipe has closed, and it takes precedence over the title
  // just requested.
  for (int i = 0; i < 10; ++i) UpdateTransition(*game_);
  EXPECT_EQ(game_->scene, SCENE_DEMO);
  EXPECT_EQ(game_->wipe.state, WIPE_OPENING);
  EXPECT_EQ(game_->demo.pendingFile[0], 0);  // consumed, all of it
  // The whole buffer has to be zero, not just its first character.
  for (char c : game_->demo.pendingFile) ASSERT_EQ(c, 0);
}

TEST_F(SceneMachineTest, RematchOrBattleByTheSceneBeingLeft) {
  // Both roads reach the fight-start scene, and a replay that cannot be read
  // returns to the title.
  game_->scene = SCENE_RESULTS;
  // A global that an earlier test may have left set; it has to be 0 for the first road, which is
  // not a replay.
  g_ReplayPlayback = 0;
  game_->RequestScene(SCENE_FIGHT);
  for (int i = 0; i < 10; ++i) UpdateTransition(*game_);
  EXPECT_EQ(game_->scene, SCENE_FIGHT_START);

  game_->scene = SCENE_TITLE;
  // The first road ended in an opening wipe; this puts the title at rest before playback is
  // requested.
  game_->wipe.state = WIPE_NONE;
  g_Battle.StartReplayPlayback(*game_);
  EXPECT_EQ(g_ReplayPlayback, 1);
  EXPECT_EQ(game_->nextScene, SCENE_FIGHT);
  for (int i = 0; i < 10; ++i) UpdateTransition(*game_);
  // The failed load leaves no scene current and requests the title itself, so a second closing
  // wipe has to run before the title is entered.
  EXPECT_EQ(game_->scene, SCENE_NONE);
  EXPECT_EQ(game_->nextScene, SCENE_TITLE);
  EXPECT_EQ(game_->wipe.state, WIPE_CLOSING);
  EXPECT_STREQ(game_->noticeLine.GetText(), "ファイルの　ロードに　しっぱいしました$1");
  EXPECT_EQ(GetReplayTrackSource(), nullptr);  // the humans keep their pads
  for (int i = 0; i < 10; ++i) UpdateTransition(*game_);
  EXPECT_EQ(game_->scene, SCENE_TITLE);
  EXPECT_EQ(g_ReplayPlayback, 0);  // entering the title clears it
}

TEST_F(SceneMachineTest, ADrawFlagOfZeroLeavesTheScreenUntouched) {
  game_->scene = SCENE_MODE_SELECT;
  game_->wipe.state = WIPE_CLOSING;
  // Set directly instead of through RequestScene, so that the wipe can be placed in the middle of
  // its run.
  game_->nextScene = SCENE_TITLE;
  PaintWhite();
  // With drawing on, this counter would blacken 120 columns on each side, so an untouched row
  // proves that the flag was obeyed.
  game_->wipe.counter = 5;
  RunFrame(*game_, 0);
  std::vector<bool> black = BlackColumns();
  for (int x = 0; x < 320; ++x) ASSERT_FALSE(black[x]) << x;
  EXPECT_EQ(game_->wipe.counter, 6);  // the update itself still ran
  // Puts the shared flag back for tests that draw after this one.
  g_Screen.SetDrawFrame(1);
}

TEST_F(SceneMachineTest, NoticesOfTheReplayKeys) {
  game_->scene = SCENE_FIGHT;
  g_ReplayRecording = 0;
  g_Battle.ToggleReplayRecording(*game_);
  // The toggle is refused during a fight: the flag stays as it was and only the notice tells the
  // player.
  EXPECT_EQ(g_ReplayRecording, 0);
  EXPECT_STREQ(game_->noticeLine.GetText(), "げんざいは　へんこうできません$1");
  EXPECT_EQ(game_->noticeLine.GetFramesLeft(), 120);

  game_->scene = SCENE_TITLE;
  // On the title the same call flips the flag each time, with a different notice for starting and
  // stopping.
  g_Battle.ToggleReplayRecording(*game_);
  EXPECT_EQ(g_ReplayRecording, 1);
  EXPECT_STREQ(game_->noticeLine.GetText(), "リプレイデータの　ほぞんを　かいしします$1");
  g_Battle.ToggleReplayRecording(*game_);
  EXPECT_EQ(g_ReplayRecording, 0);
  EXPECT_STREQ(game_->noticeLine.GetText(), "リプレイデータの　ほぞんを　やめました$1");

  game_->scene = SCENE_OPTIONS;
  g_Battle.StartReplayPlayback(*game_);
  // Playback is accepted on the title only; from the options it changes no flag and leaves a
  // notice.
  EXPECT_EQ(g_ReplayPlayback, 0);
  EXPECT_STREQ(game_->noticeLine.GetText(), "タイトルがめんいがいでは　さいせいできません$1");
}

TEST(GameConstruction, DefaultsOfTheGameAndTheSetupInForce) {
  auto game = std::make_unique<Game>();
  EXPECT_EQ(game->scene, SCENE_MODE_SELECT);
  EXPECT_EQ(game->pace.speedPercent, 100);
  EXPECT_EQ(game->pace.gameSpeed, 1);
  EXPECT_EQ(game->anteroomArt.bodyPattern, -1);
  EXPECT_EQ(game->story.round, 1);
  EXPECT_EQ(game->defaultSetup.weaponCount, 4);
  EXPECT_EQ(game->defaultSetup.GroundDamage, 1);
  // Read from the global setup in force, not from the Game's own defaultSetup.
  EXPECT_EQ(g_BattleSetup.fighterCount, 4);
  // Player 1 has Y B G J A S D Z X Q W; player 2 the cursor keys and I O P K L 8 9.
  const uint8_t even[11] = {89, 66, 71, 74, 65, 83, 68, 90, 88, 81, 87};
  // The first four are the key codes for up, down, left and right, and the other seven are the
  // buttons; the table above has the same order.
  const uint8_t odd[11] = {38, 40, 37, 39, 73, 79, 80, 75, 76, 56, 57};
  for (int i = 0; i < 11; ++i) {
    EXPECT_EQ(game->controls.keyMaps[0][i], even[i]);
    // Map 6 repeats map 0, so the even player's keys are not limited to the first pair of maps.
    EXPECT_EQ(game->controls.keyMaps[6][i], even[i]);
    EXPECT_EQ(game->controls.keyMaps[1][i], odd[i]);
  }
  // The four directions come first, as negative values, followed by joystick buttons 0 to 6.
  const int8_t joy[11] = {-1, -2, -3, -4, 0, 1, 2, 3, 4, 5, 6};
  for (int i = 0; i < 11; ++i) EXPECT_EQ(game->controls.joystickMaps[3][i], joy[i]);
}
