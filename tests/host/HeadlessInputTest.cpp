/*
 * Follows input scripts from their text to the counters of a player's pad. ParseInputScript turns
 * the lines into ScriptedKey entries, and the first tests look at those or at the error. The
 * fixture's tests hand the entries to a headless host, attach a pad with Init and run whole
 * frames, noting at which ones a trigger fires. The script goes in before Init, because a pad can
 * only attach to a joystick that is already plugged in.
 */
#include <gtest/gtest.h>

#include <vector>

#include "host/HeadlessHost.h"
#include "platform/InputPad.h"
#include "support/PadReset.h"
#include "support/TestHost.h"

namespace {

using host::ScriptedKey;

TEST(InputScript, KeyAndJoystickLines) {
  std::vector<ScriptedKey> out;
  std::string error;
  ASSERT_TRUE(host::ParseInputScript(
      "# comment\r\n"
      "0 joy 3 plug\n"
      "1 up a\n"
      "2 joy 3 axes 0 65535\n"
      "2 joy 3 down 15\n"
      "4 joy 3 unplug\n"
      "5 down Left Shift\n"
      "9 joy 3 up 0\n",
      out, error))
      << error;
  // Eight lines give seven entries, since the comment line adds none.
  ASSERT_EQ(out.size(), 7u);
  // One frame's lines in their own order.
  EXPECT_EQ(out[0].kind, ScriptedKey::Kind::JoyPlug);
  EXPECT_EQ(out[0].joystick, 3);
  EXPECT_EQ(out[1].kind, ScriptedKey::Kind::Key);
  EXPECT_FALSE(out[1].down);
  EXPECT_EQ(out[1].vk, 'A');
  EXPECT_EQ(out[2].kind, ScriptedKey::Kind::JoyAxes);
  EXPECT_EQ(out[2].x, 0u);
  EXPECT_EQ(out[2].y, 65535u);
  EXPECT_EQ(out[3].kind, ScriptedKey::Kind::JoyButton);
  EXPECT_TRUE(out[3].down);
  EXPECT_EQ(out[3].button, 15);
  EXPECT_EQ(out[4].kind, ScriptedKey::Kind::JoyUnplug);
  EXPECT_EQ(out[5].vk, 0xA0);
  EXPECT_EQ(out[6].frame, 9u);
  EXPECT_FALSE(out[6].down);
}

TEST(InputScript, BadLinesAreRefusedWithTheirNumber) {
  const char* bad[] = {
      "x down A",         "-1 down A",        "3 press A",        "3 down NoSuchKey", "3 joy 16 plug",
      "3 joy -1 plug",    "3 joy 0",          "3 joy 0 wiggle",   "3 joy 0 axes 1",   "3 joy 0 axes 0 65536",
      "3 joy 0 down 16",  "3 joy 0 down",     "3 joy 0 plug now", "4294967296 down A",
      "0 up A",  // before the frame of the line above it
  };
  for (const char* line : bad) {
    std::vector<ScriptedKey> out;
    std::string error;
    EXPECT_FALSE(host::ParseInputScript(std::string("1 down A\n") + line + "\n", out, error)) << line;
    EXPECT_EQ(error.rfind("line 2: ", 0), 0u) << error;
  }
}

class ScriptedPlayer : public ::testing::Test {
 protected:
  void SetUp() override { qvtest::ResetPads(); }

  void Script(const char* text) {
    std::vector<ScriptedKey> keys;
    std::string error;
    // A failed ASSERT leaves only this helper; the calling test would run on without its script.
    ASSERT_TRUE(host::ParseInputScript(text, keys, error)) << error;
    installed.host.SetInput(std::move(keys));
  }

  // One pass of the frame loop as the program makes it: events, the
  // update, the picture.
  void Frame() {
    host::Event e;
    while (installed.host.PollEvent(e)) {
    }
    UpdatePlayerInput(0);
    const uint16_t pixel = 0;
    installed.host.Present(&pixel, 1, 1, 1);
  }

  qvtest::InstalledHeadlessHost installed;
};

TEST_F(ScriptedPlayer, ScriptedKeysMoveTheCounters) {
  Script("3 down A\n5 down Y\n8 up A\n30 up Y\n");
  g_Pads[0].Init(-1);
  std::vector<int> trigger, up;
  for (int f = 1; f <= 30; ++f) {
    Frame();
    if (IsButtonTriggered(0, 0)) trigger.push_back(f);
    if (IsUpTriggered(0)) up.push_back(f);
  }
  EXPECT_EQ(trigger, (std::vector<int>{3}));
  // Y is down from frame 5: the direction fires at once, again 9 frames later, then every 4. The
  // next would be 30, where the key goes up.
  EXPECT_EQ(up, (std::vector<int>{5, 14, 18, 22, 26}));
}

// A key-sending tool's tap: down and up before the same frame. The frame
// after it sees the key held once, the frame after that released.
TEST_F(ScriptedPlayer, AKeyTappedWithinOneFrameIsSeen) {
  Script("3 down A\n3 up A\n6 down A\n7 up A\n7 down A\n7 up A\n");
  g_Pads[0].Init(-1);
  std::vector<int> trigger, held;
  for (int f = 1; f <= 9; ++f) {
    Frame();
    if (IsButtonTriggered(0, 0)) trigger.push_back(f);
    if (g_ButtonCounters[0][0] != 0) held.push_back(f);
  }
  EXPECT_EQ(trigger, (std::vector<int>{3, 6}));
  // At frame 7 the key goes up, down and up again: it counts as held, but gives no new trigger
  // because it was also held at 6.
  EXPECT_EQ(held, (std::vector<int>{3, 6, 7}));
}

TEST_F(ScriptedPlayer, AJoystickPluggedAtFrameZeroIsThereAtStart) {
  Script("0 joy 0 plug\n4 joy 0 axes 32767 0\n6 joy 0 down 0\n7 joy 0 unplug\n");
  g_Pads[0].Init(0);
  ASSERT_EQ(g_Pads[0].IsJoystick(), 1);
  std::vector<int> up, trigger;
  for (int f = 1; f <= 9; ++f) {
    Frame();
    if (IsUpTriggered(0)) up.push_back(f);
    if (IsButtonTriggered(0, 0)) trigger.push_back(f);
  }
  EXPECT_EQ(up, (std::vector<int>{4}));
  EXPECT_EQ(trigger, (std::vector<int>{6}));
  // Unplugged at 7: the pad reads what it last read; attached again, it is a keyboard.
  EXPECT_FALSE(installed.host.JoystickPresent(0));
  // The script never releases the button, so it counts on after the unplug: frames 6, 7, 8 and 9
  // make 4.
  EXPECT_EQ(g_ButtonCounters[0][0], 4);
  g_Pads[0].Init(0);
  EXPECT_EQ(g_Pads[0].IsJoystick(), 0);
}

}  // namespace
