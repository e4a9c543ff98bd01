/*
 * Checks how the message line counts down and stores its text. Show sets the text and the number
 * of updates, and each Update takes one off until zero, where the count stays. The fixture turns
 * drawing off in the global g_Screen before each test and on again afterwards, so the tests that
 * follow find it enabled.
 */
#include "game/MessageLine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/Screen.h"

namespace {

// The counting alone, with the screen off as in catch-up updates; what the
// line draws is tested with the text routines.
class MessageLineTest : public ::testing::Test {
 protected:
  void SetUp() override { g_Screen.SetDrawFrame(0); }
  void TearDown() override { g_Screen.SetDrawFrame(1); }
};

TEST_F(MessageLineTest, StartsHidden) {
  MessageLine line;
  EXPECT_EQ(line.GetFramesLeft(), 0);
  EXPECT_STREQ(line.GetText(), "");
}

TEST_F(MessageLineTest, ShownFor120Updates) {
  MessageLine line;
  line.Show("リプレイデータの　ほぞんを　やめました$1", 120);
  // After 119 updates one frame is left. The 120th brings zero, and a further one must not go
  // below it.
  for (int i = 0; i < 119; ++i) line.Update();
  EXPECT_EQ(line.GetFramesLeft(), 1);
  line.Update();
  EXPECT_EQ(line.GetFramesLeft(), 0);
  line.Update();
  EXPECT_EQ(line.GetFramesLeft(), 0);
}

TEST_F(MessageLineTest, ANewNoticeReplacesTheOldOne) {
  MessageLine line;
  line.Show("げんざいは　へんこうできません$1", 120);
  for (int i = 0; i < 50; ++i) line.Update();
  line.Show("タイトルがめんいがいでは　さいせいできません$1", 120);
  EXPECT_STREQ(line.GetText(), "タイトルがめんいがいでは　さいせいできません$1");
  EXPECT_EQ(line.GetFramesLeft(), 120);
}

TEST_F(MessageLineTest, KeepsAtMost80Bytes) {
  MessageLine line;
  const std::string longText(100, 'A');
  line.Show(longText.c_str(), 120);
  EXPECT_EQ(std::strlen(line.GetText()), 80u);
  EXPECT_EQ(std::string(line.GetText()), longText.substr(0, 80));
  // Exactly 80 bytes is the limit itself, so nothing may be lost here.
  const std::string exact(80, 'B');
  line.Show(exact.c_str(), 120);
  EXPECT_EQ(std::string(line.GetText()), exact);
}

TEST_F(MessageLineTest, BadArgumentsHideTheLine) {
  MessageLine line;
  line.Show(nullptr, 120);
  EXPECT_STREQ(line.GetText(), "");
  line.Show("ＯＫ", -5);  // would otherwise stay up for good
  EXPECT_EQ(line.GetFramesLeft(), 0);
}

}  // namespace
