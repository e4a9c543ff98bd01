// The headless host's clock and the work that runs on it: the music's
// refill and fade run as the virtual clock passes their times, on the thread
// that moves the clock, after the sound device has played up to that moment.
#include <gtest/gtest.h>

#include <cstdint>
#include <thread>
#include <vector>

#include "host/HeadlessHost.h"

namespace {

struct Seen {
  uint32_t millis;
  uint64_t mixedFrames;
  bool onTheClocksThread;
};

struct Device {
  uint64_t frames = 0;
  static void Pull(void* user, int16_t* out, int frames) {
    static_cast<Device*>(user)->frames += static_cast<uint64_t>(frames);
    for (int i = 0; i < 2 * frames; ++i) out[i] = 0;
  }
};

TEST(HeadlessClock, TickersRunAsTheClockPassesTheirTimes) {
  host::HeadlessHost headless;
  headless.SetEchoMessages(false);
  Device device;
  ASSERT_TRUE(headless.OpenAudio(44100, &Device::Pull, &device));
  const std::thread::id clockThread = std::this_thread::get_id();
  std::vector<Seen> seen;
  auto ticker = headless.CreateClockTicker(16, [&] {
    seen.push_back({headless.Millis(), device.frames, std::this_thread::get_id() == clockThread});
  });
  ASSERT_NE(ticker, nullptr);
  headless.Sleep(50);  // past 16, 32 and 48
  for (int i = 0; i < 13; ++i) headless.Idle();  // up to 63
  headless.Sleep(1);  // 64
  ticker.reset();
  headless.Sleep(100);  // nothing runs any more
  ASSERT_EQ(seen.size(), 4u);
  const uint32_t times[] = {16, 32, 48, 64};
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(seen[i].millis, times[i]);
    EXPECT_EQ(seen[i].mixedFrames, uint64_t{times[i]} * 44100 / 1000) << "the sound up to then is played first";
    EXPECT_TRUE(seen[i].onTheClocksThread);
  }
  EXPECT_EQ(headless.Millis(), 164u);
}

}  // namespace
