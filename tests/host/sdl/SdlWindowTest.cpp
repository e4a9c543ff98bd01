// The SDL host's window on the dummy video driver: its icon from the data and
// the sign that frames are being presented.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/DataDir.h"
#include "host/sdl/SdlTestSupport.h"

namespace {

namespace fs = std::filesystem;

// Reads the bitmap in binary so that no byte is changed. A file that can't be opened gives an
// empty string, not an error, so callers check the result before using it.
std::string GeneratedIcon() {
  std::ifstream in(std::string(QV_TEST_DATA_DIR) + "/Graphic/Icon.bmp", std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Each test gets a started host but no window, so it can put its icon file in place before calling
// Open().
class SdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::UseSdlDummyDrivers();
    ASSERT_TRUE(host_.Start());
  }
  bool Open() {
    host::WindowConfig config;
    config.zoom = 2;
    return host_.OpenWindow(config);
  }

  // Declared before host_, so it is built first and outlives the host.
  qvtest::DataDir dir_;  // the start directory
  host::SdlHost host_;
};

TEST_F(SdlWindow, TakesTheIconFromTheData) {
  const std::string icon = GeneratedIcon();
  ASSERT_FALSE(icon.empty()) << "no generated icon";
  // The case differs from the Graphic\Icon.bmp that the host names in its messages, so an
  // exact-case lookup would miss this file.
  dir_.Write("GRAPHIC\\icon.BMP", icon);  // found as the game finds its files
  testing::internal::CaptureStderr();
  ASSERT_TRUE(Open());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(host_.WindowIconSize().x, 32);
  EXPECT_EQ(host_.WindowIconSize().y, 32);
  host_.CloseWindow();
  EXPECT_EQ(host_.WindowIconSize().x, 0);
}

TEST_F(SdlWindow, WithoutAnIconFileTheDefaultIconStaysAndNothingIsSaid) {
  testing::internal::CaptureStderr();
  ASSERT_TRUE(Open());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(host_.WindowIconSize().x, 0);
  EXPECT_EQ(host_.WindowIconSize().y, 0);
}

TEST_F(SdlWindow, AnUnusableIconIsNamedAndTheWindowStillOpens) {
  const std::string icon = GeneratedIcon();
  // The "cut short" case needs more than 200 bytes, or substr(0, 200) would return the whole icon.
  ASSERT_GT(icon.size(), 200u);
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"not a picture", "this is no bitmap at all, only text"},
      {"cut short", icon.substr(0, 200)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    dir_.Write("Graphic\\Icon.bmp", c.bytes);
    testing::internal::CaptureStderr();
    // Kept and checked only after the capture has ended: a failed ASSERT returns at once and would
    // leave stderr captured.
    const bool opened = Open();
    const std::string said = testing::internal::GetCapturedStderr();
    ASSERT_TRUE(opened);
    EXPECT_NE(said.find("Graphic\\Icon.bmp"), std::string::npos) << said;
    EXPECT_EQ(host_.WindowIconSize().x, 0);
    host_.CloseWindow();
  }
  // The file must go first, as a directory can't be created under a name already taken by a file.
  dir_.Remove("Graphic\\Icon.bmp");
  fs::create_directories(fs::current_path() / "Graphic" / "Icon.bmp");
  testing::internal::CaptureStderr();
  ASSERT_TRUE(Open());
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("not a file"), std::string::npos) << said;
  EXPECT_EQ(host_.WindowIconSize().x, 0);
}

TEST_F(SdlWindow, SignalsReadinessOnceFramesArePresented) {
  const fs::path ready = fs::current_path() / "ready";
  ::setenv("QV_READY_FILE", ready.c_str(), 1);
  // The fixture's host_ started in SetUp, before the variable was set, so a second host is needed.
  host::SdlHost host;  // reads the variable as it starts
  const bool started = host.Start();
  ::unsetenv("QV_READY_FILE");
  ASSERT_TRUE(started);
  host::WindowConfig config;
  ASSERT_TRUE(host.OpenWindow(config));
  ASSERT_EQ(host.OpenPresenter(320, 240, false), host::PresenterResult::Ok) << SDL_GetError();
  const std::vector<uint16_t> frame(320 * 240, 0xF800);
  // Stops one frame short of the limit: with the 5 expected below, frames 1 to 4 must leave no
  // file and the next call writes it.
  for (uint32_t i = 1; i < host::SdlHost::READY_AFTER_FRAMES; ++i) {
    host.Present(frame.data(), 320, 240, 320);
    EXPECT_FALSE(fs::exists(ready)) << "after frame " << i;
  }
  host.Present(frame.data(), 320, 240, 320);
  ASSERT_TRUE(fs::exists(ready));
  std::ifstream in(ready);
  std::string line;
  std::getline(in, line);
  EXPECT_EQ(line, "presented 5 frames");
  // Removed so that a second write by the following frame would show.
  fs::remove(ready);
  host.Present(frame.data(), 320, 240, 320);
  EXPECT_FALSE(fs::exists(ready));  // written once
}

}  // namespace
