// The SDL host's keys from SDL's own event queue: a tap whose press and
// release arrive in one pass of events still reads as held at the next
// reading, as GetAsyncKeyState would have seen it on the original.
#include <gtest/gtest.h>

#include <SDL.h>

#include "host/VirtualKeys.h"
#include "host/sdl/SdlTestSupport.h"

namespace {

void PushKey(Uint32 type, SDL_Scancode code) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.scancode = code;
  e.key.keysym.sym = SDL_GetKeyFromScancode(code);
  ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

class SdlKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::UseSdlDummyDrivers();
    ASSERT_TRUE(host_.Start());
    host::WindowConfig config;
    ASSERT_TRUE(host_.OpenWindow(config));
    qvtest::PumpEvents(host_);
  }
  host::SdlHost host_;
};

TEST_F(SdlKeys, ATapWithinOnePassReadsAsHeldOnceThenUp) {
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_A);
  PushKey(SDL_KEYUP, SDL_SCANCODE_A);
  // The game hears of the press (F-keys and Esc act on it) ...
  int keyDowns = 0;
  host::Event e;
  while (host_.PollEvent(e))
    if (e.type == host::EventType::KeyDown && e.vk == 'A') ++keyDowns;
  EXPECT_EQ(keyDowns, 1);
  // ... and the first reading after the pass sees it held and pressed, the
  // next one held without a new press, and after the next pass nothing.
  EXPECT_EQ(static_cast<uint16_t>(host_.AsyncKeyState('A')), 0x8001u);
  EXPECT_EQ(static_cast<uint16_t>(host_.AsyncKeyState('A')), 0x8000u);
  qvtest::PumpEvents(host_);
  EXPECT_EQ(host_.AsyncKeyState('A'), 0);
}

TEST_F(SdlKeys, AHeldKeyStaysHeldUntilItsReleaseArrives) {
  PushKey(SDL_KEYDOWN, SDL_SCANCODE_LEFT);
  qvtest::PumpEvents(host_);
  EXPECT_EQ(static_cast<uint16_t>(host_.AsyncKeyState(host::VK_LEFT)), 0x8001u);
  qvtest::PumpEvents(host_);
  EXPECT_EQ(static_cast<uint16_t>(host_.AsyncKeyState(host::VK_LEFT)), 0x8000u);
  PushKey(SDL_KEYUP, SDL_SCANCODE_LEFT);
  qvtest::PumpEvents(host_);
  EXPECT_EQ(host_.AsyncKeyState(host::VK_LEFT), 0);
}

}  // namespace
