// The input assignment on a fake keyboard and fake joysticks: choosing a
// player and a device, the capture of keys and joystick inputs with its
// latches, and a joystick pulled out while its inputs are captured.
#include "scenes/InputAssignment.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/Game.h"
#include "host/VirtualKeys.h"
#include "platform/InputPad.h"
#include "scenes/FrontEndScenes.h"
#include "support/PadReset.h"
#include "support/TestHost.h"

namespace {

using host::VK_LEFT;
using host::VK_RETURN;
using host::VK_RIGHT;
using host::VK_SPACE;

// Each pad a keyboard with its own default keys: player 1 moves with G and J
// and decides with A (S cancels), player 2 with the cursor keys and I (O).
class KeyConfigScene : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = &qvtest::HeadlessScreen();
    Reset();
    for (int p = 0; p < PLAYER_COUNT; ++p) {
      g_Pads[p].Init(-1 - p);
      for (int s = 0; s < INPUT_COUNT; ++s) {
        g_Game.controls.keyMaps[p][s] = g_Pads[p].GetKey(s);
        g_Game.controls.joystickMaps[p][s] = g_Pads[p].GetJoyMap(s);
      }
    }
    g_Game.nextScene = SCENE_NONE;
    EnterKeyConfig(g_Game);
    g_Game.wipe.state = WIPE_NONE;
  }
  void TearDown() override { Reset(); }

  void Reset() {
    for (int n = 0; n < 16; ++n) host_->UnplugJoystick(n);
    host_->Keyboard().ReleaseAll();
    for (int vk = 0; vk < 256; ++vk) host_->AsyncKeyState(vk);  // no key pressed since the last look
    qvtest::ResetPads();
  }

  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) UpdateKeyConfig(g_Game);
  }
  void Down(int vk) { host_->Keyboard().Press(vk); }
  void Up(int vk) { host_->Keyboard().Release(vk); }
  // Held for two frames, then released for two.
  void Tap(int vk) {
    Down(vk);
    Frame(2);
    Up(vk);
    Frame(2);
  }
  void Stick(uint32_t x, uint32_t y, uint32_t buttons = 0) {
    host::JoystickReading r;
    r.x = x;
    r.y = y;
    r.buttons = buttons;
    host_->SetJoystickReading(0, r);
  }

  uint8_t State() const { return g_Game.inputAssignment.step; }
  int32_t Selected() const { return g_Game.inputAssignment.selected; }
  int32_t FirstShown() const { return g_Game.inputAssignment.firstShown; }
  int32_t Choice() const { return g_Game.inputAssignment.deviceChoice; }
  int NextSlot(int p) const { return g_Game.inputAssignment.nextInput[p]; }

  // Player 1 chooses itself and its keyboard: the capture begins.
  void CaptureOnKeyboard() {
    Tap('A');
    ASSERT_EQ(State(), KEY_CONFIG_CHOOSE_DEVICE);
    ASSERT_EQ(Choice(), -1);
    Tap('A');
    ASSERT_EQ(State(), KEY_CONFIG_CAPTURE);
    ASSERT_EQ(NextSlot(0), 0);
  }
  // Player 1 moves to joystick 0 and holds A down until the frame after the
  // capture began, with the stick as `reading` holds it from then on.
  void CaptureOnJoystick(uint32_t x = 32767, uint32_t y = 32767, uint32_t buttons = 0) {
    host_->PlugJoystick(0);
    Stick(32767, 32767);
    Tap('A');
    Tap('J');
    ASSERT_EQ(Choice(), 0);
    Stick(x, y, buttons);
    Down('A');
    Frame();
    ASSERT_EQ(State(), KEY_CONFIG_CAPTURE);
    ASSERT_EQ(g_Pads[0].GetDeviceNumber(), 1);
    Up('A');
  }

  host::HeadlessHost* host_ = nullptr;
};

TEST_F(KeyConfigScene, AKeyHeldWhenTheCaptureBeginsCountsOnlyOncePressedAgain) {
  Down('K');
  Frame(2);
  CaptureOnKeyboard();
  Up('K');
  Frame(3);
  EXPECT_EQ(NextSlot(0), 0);
  Tap('K');
  EXPECT_EQ(NextSlot(0), 1);
  EXPECT_EQ(g_Game.controls.keyMaps[0][0], 'K');
  EXPECT_EQ(g_Pads[0].GetKey(0), 'K');
}

TEST_F(KeyConfigScene, OfTwoReleasesInConsecutiveFramesOnlyTheFirstIsTaken) {
  CaptureOnKeyboard();
  Down('M');
  Down('N');
  Frame(2);
  Up('N');
  Frame();
  EXPECT_EQ(NextSlot(0), 1);
  EXPECT_EQ(g_Game.controls.keyMaps[0][0], 'N');
  Up('M');
  Frame();
  EXPECT_EQ(NextSlot(0), 1);  // taken the frame after: dropped
  Frame();
  Tap('M');
  EXPECT_EQ(NextSlot(0), 2);
  EXPECT_EQ(g_Game.controls.keyMaps[0][1], 'M');
}

TEST_F(KeyConfigScene, ElevenKeysMakeANewPadThatTheSceneReadsAtOnce) {
  CaptureOnKeyboard();
  const uint8_t keys[INPUT_COUNT] = {'T', 'V', 'F', 'H', VK_RETURN, 'M', 'C', 'E', 'R', 'U', VK_SPACE};
  for (int s = 0; s < INPUT_COUNT; ++s) {
    Tap(keys[s]);
    ASSERT_EQ(NextSlot(0), s + 1) << s;
  }
  EXPECT_EQ(State(), KEY_CONFIG_CHOOSE_PLAYER);
  for (int s = 0; s < INPUT_COUNT; ++s) {
    EXPECT_EQ(g_Game.controls.keyMaps[0][s], keys[s]) << s;
    EXPECT_EQ(g_Pads[0].GetKey(s), keys[s]) << s;
  }
  Tap('J');  // the old right
  EXPECT_EQ(Selected(), 0);
  Tap('H');
  EXPECT_EQ(Selected(), 1);
  Tap('A');  // the old A
  EXPECT_EQ(State(), KEY_CONFIG_CHOOSE_PLAYER);
  Tap(VK_RETURN);
  EXPECT_EQ(State(), KEY_CONFIG_CHOOSE_DEVICE);
  Tap('M');  // player 2 chooses its device now: player 1's B does nothing
  EXPECT_EQ(State(), KEY_CONFIG_CHOOSE_DEVICE);
  Tap('O');
  EXPECT_EQ(State(), KEY_CONFIG_CHOOSE_PLAYER);
  Tap('S');  // the old B
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
  Tap('M');  // the new one leaves for the options
  EXPECT_EQ(g_Game.nextScene, SCENE_OPTIONS);
}

TEST_F(KeyConfigScene, AStickHeldWhenTheCaptureBeginsIsTakenOnlyAfterARelease) {
  CaptureOnJoystick(0, 32767);  // pushed left
  Frame(5);
  EXPECT_EQ(NextSlot(0), 0);
  Stick(32767, 32767);
  Frame();
  Stick(32767, 0);  // up
  Frame();
  EXPECT_EQ(NextSlot(0), 1);
  EXPECT_EQ(g_Game.controls.joystickMaps[0][0], JOY_AXIS_UP);
  EXPECT_EQ(g_Pads[0].GetJoyMap(0), JOY_AXIS_UP);
  Frame(3);  // still up: not again
  EXPECT_EQ(NextSlot(0), 1);

  Stick(32767, 32767);
  Frame();
  Stick(0, 32767, 1u << 3);  // the stick comes before the buttons
  Frame();
  EXPECT_EQ(g_Game.controls.joystickMaps[0][1], JOY_AXIS_LEFT);
  Stick(32767, 32767);
  Frame();
  Stick(32767, 32767, 1u << 3 | 1u << 9);  // and the lower button first
  Frame();
  EXPECT_EQ(g_Game.controls.joystickMaps[0][2], 3);
  EXPECT_EQ(NextSlot(0), 3);
}

TEST_F(KeyConfigScene, AButtonHeldForEverIsNeverTaken) {
  CaptureOnJoystick(32767, 32767, 1u << 5);
  Frame(600);  // far past the 256 frames a counting byte takes to come round
  EXPECT_EQ(NextSlot(0), 0);
  Stick(32767, 32767);
  Frame();
  Stick(32767, 32767, 1u << 5);
  Frame();
  EXPECT_EQ(NextSlot(0), 1);
  EXPECT_EQ(g_Game.controls.joystickMaps[0][0], 5);
}

TEST_F(KeyConfigScene, AJoystickInputAnotherInputHoldsTradesPlaces) {
  CaptureOnJoystick();
  Frame();
  Stick(32767, 32767, 1u << 1);  // button 1, the B input's, for Up
  Frame();
  Stick(32767, 32767);
  Frame();
  ASSERT_EQ(NextSlot(0), 1);
  EXPECT_EQ(g_Game.controls.joystickMaps[0][0], 1);
  EXPECT_EQ(g_Game.controls.joystickMaps[0][5], JOY_AXIS_UP);  // B takes Up's old stick direction
  EXPECT_EQ(g_Pads[0].GetJoyMap(0), 1);
  EXPECT_EQ(g_Pads[0].GetJoyMap(5), JOY_AXIS_UP);
  Stick(32767, 0);  // that direction again, now for Down: B gives it up and takes Down's
  Frame();
  EXPECT_EQ(g_Game.controls.joystickMaps[0][1], JOY_AXIS_UP);
  EXPECT_EQ(g_Game.controls.joystickMaps[0][5], JOY_AXIS_DOWN);
  EXPECT_EQ(g_Pads[0].GetJoyMap(5), JOY_AXIS_DOWN);
  for (int a = 0; a < INPUT_COUNT; ++a)
    for (int b = a + 1; b < INPUT_COUNT; ++b) EXPECT_NE(g_Game.controls.joystickMaps[0][a], g_Game.controls.joystickMaps[0][b]) << a << b;
}

TEST_F(KeyConfigScene, AJoystickPulledOutEndsTheCaptureWithTheKeyboardBack) {
  CaptureOnJoystick();
  Frame();
  for (uint32_t b = 0; b < 3; ++b) {
    Stick(32767, 32767, 1u << b);
    Frame();
    Stick(32767, 32767);
    Frame();
  }
  ASSERT_EQ(NextSlot(0), 3);
  host_->UnplugJoystick(0);
  Frame();
  EXPECT_EQ(State(), KEY_CONFIG_CHOOSE_PLAYER);
  EXPECT_EQ(g_Pads[0].GetDeviceNumber(), 0);
  for (int s = 0; s < INPUT_COUNT; ++s) EXPECT_EQ(g_Pads[0].GetKey(s), g_Game.controls.keyMaps[0][s]) << s;
  for (int s = 0; s < 3; ++s) EXPECT_EQ(g_Game.controls.joystickMaps[0][s], s);
  Frame(10);
  Tap('J');  // player 1's keys answer again
  EXPECT_EQ(Selected(), 1);
}

TEST_F(KeyConfigScene, TheDeviceMovesOnTheChosenPlayersOwnPad) {
  host_->PlugJoystick(0);
  host_->PlugJoystick(1);
  Tap('J');
  Tap('A');  // player 1 chooses player 2
  ASSERT_EQ(State(), KEY_CONFIG_CHOOSE_DEVICE);
  std::vector<int32_t> seen{Choice()};
  for (int vk : std::vector<int>{VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_LEFT, VK_LEFT, 'J', 'G', VK_RIGHT, VK_RIGHT}) {
    Tap(vk);
    seen.push_back(Choice());
  }
  // Past the last joystick, and left of the first, the player's own keyboard;
  // player 1's keys change nothing.
  EXPECT_EQ(seen, (std::vector<int32_t>{-1, 0, 1, -2, 0, -2, -2, -2, 0, 1}));
  Tap('A');  // player 1's A is not the one that decides
  EXPECT_EQ(State(), KEY_CONFIG_CHOOSE_DEVICE);
  Tap('I');
  EXPECT_EQ(State(), KEY_CONFIG_CAPTURE);
  EXPECT_EQ(g_Pads[1].GetDeviceNumber(), 2);
}

TEST_F(KeyConfigScene, DeviceStepsSkipJoysticksThatAreNotThere) {
  struct Case {
    int32_t choice;
    int h;
    int32_t player;
    int32_t expected;
  };
  const Case withTwo[] = {
      {-1, 1, 0, 0}, {-3, -1, 2, 0}, {0, 1, 5, -6}, {0, -1, 0, -1}, {2, 1, 0, -1}, {2, -1, 3, -4}, {-1, 0, 0, -1},
  };
  host_->PlugJoystick(0);
  host_->PlugJoystick(2);
  for (const Case& c : withTwo)
    EXPECT_EQ(StepDeviceChoice(c.choice, c.h, c.player), c.expected) << c.choice << " " << c.h;
  host_->UnplugJoystick(0);
  EXPECT_EQ(StepDeviceChoice(-1, 1, 0), -1);  // no joystick 0: the keyboard stays
  EXPECT_EQ(StepDeviceChoice(-4, -1, 3), -4);
}

TEST_F(KeyConfigScene, ThePlayerRowScrollsTheFourColumns) {
  struct Step {
    int vk;
    int times;
    int32_t selected, first;
  };
  const Step steps[] = {
      {'J', 3, 3, 0}, {'J', 1, 4, 1}, {'J', 3, 7, 4}, {'J', 1, 7, 4},
      {'G', 3, 4, 4}, {'G', 1, 3, 3}, {'G', 3, 0, 0}, {'G', 1, 0, 0},
  };
  for (const Step& s : steps) {
    for (int i = 0; i < s.times; ++i) Tap(s.vk);
    EXPECT_EQ(Selected(), s.selected);
    EXPECT_EQ(FirstShown(), s.first);
  }
}

TEST_F(KeyConfigScene, BGoesBackAStepAndFromThePlayersToTheOptions) {
  Tap('A');
  ASSERT_EQ(State(), KEY_CONFIG_CHOOSE_DEVICE);
  Tap('S');
  EXPECT_EQ(State(), KEY_CONFIG_CHOOSE_PLAYER);
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
  Tap('S');
  EXPECT_EQ(g_Game.nextScene, SCENE_OPTIONS);
  EXPECT_EQ(g_Game.wipe.state, WIPE_CLOSING);
}

}  // namespace
