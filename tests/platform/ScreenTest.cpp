#include <gtest/gtest.h>

#include <memory>

#include "host/HeadlessHost.h"
#include "host/TextCodec.h"
#include "platform/PixelFormat.h"
#include "platform/Screen.h"

TEST(PixelFormat, ChannelsOf565And555) {
  PixelFormat f;
  f.SetMasks(0xF800, 0x07E0, 0x001F);
  EXPECT_EQ(f.red.shift, 11);
  EXPECT_EQ(f.red.bits, 5);
  EXPECT_EQ(f.green.shift, 5);
  EXPECT_EQ(f.green.bits, 6);
  EXPECT_EQ(f.blue.shift, 0);
  EXPECT_EQ(f.blue.bits, 5);
  EXPECT_EQ(f.halfMask, 0xF7DE);
  f.SetMasks(0x7C00, 0x03E0, 0x001F);
  EXPECT_EQ(f.red.shift, 10);
  EXPECT_EQ(f.green.bits, 5);
  EXPECT_EQ(f.halfMask, 0xFBDE);
}

TEST(PixelFormat, BlendTableIsIntegerDivision) {
  BuildBlendTable();
  EXPECT_EQ(BlendTable[63][31], 30);
  EXPECT_EQ(BlendTable[32][63], 31);
  EXPECT_EQ(BlendTable[0][63], 0);
  EXPECT_EQ(BlendTable[63][63], 62);
}

namespace {

// A Screen of its own on a headless host that can refuse the presenter.
class ScreenInitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.SetEchoMessages(false);
    host::Install(&host_);
  }
  host::HeadlessHost host_;
};

}  // namespace

TEST_F(ScreenInitTest, StartsWithDrawingOffAndPresentsTheBuffer) {
  auto screen = std::make_unique<Screen>();
  EXPECT_EQ(screen->IsDrawEnabled(), 0);
  ScreenInitParam param;
  param.hasWindow = true;
  param.zoom = 2 * 256;
  ASSERT_EQ(screen->Init(param), 1);
  EXPECT_EQ(screen->DrawBuffer().Width(), 320);
  EXPECT_EQ(screen->DrawBuffer().Height(), 240);
  screen->DrawBuffer().At(5, 7) = 0x1234;
  screen->Flip();
  ASSERT_EQ(host_.PresentedFrames(), 1u);
  EXPECT_EQ(host_.LastFrame()[7 * 320 + 5], 0x1234);
  EXPECT_TRUE(host_.Messages().empty());
}

TEST_F(ScreenInitTest, FailuresShowTheirTextAndCaption) {
  struct Case {
    host::PresenterResult result;
    const char8_t* message;  // as the host shows it, in UTF-8
  } cases[] = {
      {host::PresenterResult::NoRenderer, u8"DDrawError: DirectDraw object が作れませんでした。"},
      {host::PresenterResult::NoTexture, u8"ERROR04: プライマリーサーフェイスを作成出来ませんでした。"},
  };
  for (const Case& c : cases) {
    auto screen = std::make_unique<Screen>();
    host_.SetPresenterResult(c.result);
    ScreenInitParam param;
    param.hasWindow = true;
    EXPECT_EQ(screen->Init(param), 0);
    ASSERT_FALSE(host_.Messages().empty());
    EXPECT_EQ(host_.Messages().back(), reinterpret_cast<const char*>(c.message));
    // Nothing is presented from a screen that did not start.
    uint32_t before = host_.PresentedFrames();
    screen->Flip();
    EXPECT_EQ(host_.PresentedFrames(), before);
  }
}

TEST(TextCodec, ShiftJisMessagesBecomeUtf8) {
  // "ガ" is 0x83 0x4B in Shift-JIS; "～" is 0x81 0x60 in code page 932.
  EXPECT_EQ(host::SjisToUtf8("\x83\x4B"), reinterpret_cast<const char*>(u8"ガ"));
  EXPECT_EQ(host::SjisToUtf8("\x81\x60"), reinterpret_cast<const char*>(u8"～"));
  EXPECT_EQ(host::SjisToUtf8("Error"), "Error");
  // A cut-off double-byte character does not swallow the text around it.
  EXPECT_EQ(host::SjisToUtf8("ab\x83"), "ab?");
}
