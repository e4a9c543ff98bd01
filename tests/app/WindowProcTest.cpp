/*
 * Queues key, focus and close events on the headless host, lets PumpWindowMessages handle them,
 * and checks the globals they change. A true result from the pump means the program's loop should
 * end. Those globals outlive each test, so a test sets the ones it depends on before queuing
 * anything. The last test stands apart: it checks the parser of scripted key input and needs no
 * pump.
 */
#include <gtest/gtest.h>

#include "support/TestHost.h"
#include "game/Game.h"
#include "host/VirtualKeys.h"
#include "platform/FrameLoop.h"
#include "app/ProgramMain.h"

namespace {

// Queues a key-down with no key-up; nothing reacts until the next pump.
void Key(host::HeadlessHost& h, int vk) {
  host::Event e;
  e.type = host::EventType::KeyDown;
  e.vk = vk;
  h.PushEvent(e);
}

void Focus(host::HeadlessHost& h, bool gained) {
  host::Event e;
  e.type = gained ? host::EventType::Activate : host::EventType::Deactivate;
  h.PushEvent(e);
}

}  // namespace

TEST(WindowProc, EveryKeyDownCountsAutoRepeatsToo) {
  host::HeadlessHost& h = qvtest::HeadlessScreen();
  g_ShowHitBoxes = 0;
  // One pump handles all three, and each flips the flag: 0, 1, 0, 1. The fourth press below brings
  // it back to 0.
  for (int i = 0; i < 3; ++i) Key(h, host::VK_F2);  // a held key repeats
  EXPECT_FALSE(PumpWindowMessages());
  EXPECT_EQ(g_ShowHitBoxes, 1);
  Key(h, host::VK_F2);
  PumpWindowMessages();
  EXPECT_EQ(g_ShowHitBoxes, 0);
}

TEST(WindowProc, F1ReturnsToTheTitleFromAnyScene) {
  host::HeadlessHost& h = qvtest::HeadlessScreen();
  g_Game.scene = SCENE_OPTIONS;
  g_Game.wipe.state = WIPE_NONE;
  // An arbitrary non-zero value, so that a reset of the counter would show.
  g_Game.wipe.counter = 3;
  Key(h, host::VK_F1);
  PumpWindowMessages();
  EXPECT_EQ(g_Game.nextScene, SCENE_TITLE);
  EXPECT_EQ(g_Game.wipe.state, WIPE_CLOSING);
  EXPECT_EQ(g_Game.wipe.counter, 3);  // left as it was
  // Stops the wipe that F1 began, so later tests don't inherit it.
  g_Game.wipe.state = WIPE_NONE;
}

TEST(WindowProc, EscapeAndF12CloseTheWindowAndEndTheLoop) {
  host::HeadlessHost& h = qvtest::HeadlessScreen();
  for (int vk : {host::VK_ESCAPE, host::VK_F12}) {
    // Pumped one key at a time, so each has to end the loop by itself.
    Key(h, vk);
    EXPECT_TRUE(PumpWindowMessages()) << vk;
  }
  host::Event close;
  close.type = host::EventType::Close;
  h.PushEvent(close);
  EXPECT_TRUE(PumpWindowMessages());
}

TEST(WindowProc, ActivationAndDeactivation) {
  host::HeadlessHost& h = qvtest::HeadlessScreen();
  g_BackGroundRun = 0;
  // Starts at 1 so that the clearing on deactivation can be seen.
  g_ResyncTiming = 1;
  Focus(h, false);
  PumpWindowMessages();
  EXPECT_EQ(g_AppActive, 0);
  EXPECT_EQ(g_ResyncTiming, 0);
  Focus(h, true);
  PumpWindowMessages();
  EXPECT_EQ(g_AppActive, 1);
  EXPECT_EQ(g_ResyncTiming, 1);  // no burst of catch-up updates after a pause

  // Running in the background, activation changes nothing but the flag.
  g_BackGroundRun = 1;
  // Starts at 0 this time, so an activation that asked for a resync would be noticed.
  g_ResyncTiming = 0;
  Focus(h, false);
  PumpWindowMessages();
  Focus(h, true);
  PumpWindowMessages();
  EXPECT_EQ(g_AppActive, 1);
  EXPECT_EQ(g_ResyncTiming, 0);
  g_BackGroundRun = 0;
}

// Key names may contain spaces, as in "Left Shift", so the name is the whole rest of the line. The
// bad scripts cover a frame that is no number, a negative one, an unknown action, an unknown key
// and a missing key.
TEST(HeadlessInput, ScriptsParseAndRefuseBadLines) {
  std::vector<host::ScriptedKey> keys;
  std::string error;
  ASSERT_TRUE(host::ParseInputScript("# comment\n10 down A\r\n\n12 down Left Shift\n30 up A\n", keys, error))
      << error;
  ASSERT_EQ(keys.size(), 3u);
  EXPECT_EQ(keys[0].frame, 10u);
  EXPECT_TRUE(keys[0].down);
  EXPECT_EQ(keys[0].vk, 'A');
  EXPECT_EQ(keys[1].vk, host::VK_LSHIFT);
  EXPECT_FALSE(keys[2].down);
  for (const char* bad : {"x down A\n", "-1 down A\n", "5 press A\n", "5 down NoSuchKey\n", "5 down\n"}) {
    keys.clear();
    EXPECT_FALSE(host::ParseInputScript(bad, keys, error)) << bad;
    EXPECT_FALSE(error.empty());
  }
}
