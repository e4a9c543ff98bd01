/*
 * Checks frame pacing by feeding made-up clock readings to a FrameScheduler and looking at the
 * step it returns, so no real time passes. Start sets the time of the last frame, and Next
 * compares its reading with that time. Milliseconds beyond the 17 of a frame collect in an
 * accumulator, which later pays for catch-ups. The resync flag is passed by reference, so the
 * tests look at it after the call as well.
 */
#include <gtest/gtest.h>

#include "platform/FrameLoop.h"

namespace {

struct Pass {
  uint32_t now;
  LoopFlags flags;
  int32_t resync;
};

LoopFlags Active() { return LoopFlags{true, false, false}; }

}  // namespace

// One row per situation the loop meets; each starts from a scheduler whose last
// frame was at `last` with an empty accumulator.
TEST(FrameScheduler, DecidesEachPassFromTheClock) {
  // The 60 ms row worked through: 17 go to the frame, 43 are owed, two catch-ups take 34 and 9
  // stay. A 400 ms stall owes 383, which would be 22 catch-ups, so the bound applies.
  struct Case {
    const char* name;
    // In the wrap row, unsigned subtraction from 0xFFFFFFF8 to 9 gives 17, an ordinary frame.
    uint32_t last;
    Pass pass;
    LoopStep::Kind kind;
    uint32_t sleepMs;
    int catchUps;
    uint32_t accumulatorAfter;
    int32_t resyncAfter;
  };
  const Case cases[] = {
      {"just after a frame: sleep the rest", 1000, {1000, Active(), 0}, LoopStep::Sleep, 16, 0, 0, 0},
      {"5 ms on: sleep 11", 1000, {1005, Active(), 0}, LoopStep::Sleep, 11, 0, 0, 0},
      {"16 ms on: neither sleep nor frame", 1000, {1016, Active(), 0}, LoopStep::Poll, 0, 0, 0, 0},
      {"17 ms on: a frame, nothing owed", 1000, {1017, Active(), 0}, LoopStep::Frame, 0, 0, 0, 0},
      {"20 ms on: 3 ms kept", 1000, {1020, Active(), 0}, LoopStep::Frame, 0, 0, 3, 0},
      {"60 ms stall: two catch-ups, 9 ms left", 1000, {1060, Active(), 0}, LoopStep::Frame, 0, 2, 9, 0},
      {"60 ms stall with resync: dropped", 1000, {1060, Active(), 1}, LoopStep::Frame, 0, 0, 0, 0},
      {"clock wraps at 2^32", 0xFFFFFFF8u, {9, Active(), 0}, LoopStep::Frame, 0, 0, 0, 0},
      {"vsync: a frame every pass, lateness untouched", 1000, {1001, {true, false, true}, 1}, LoopStep::Frame, 0, 0,
       0, 1},
      {"inactive: present and sleep 16", 1000, {1100, {false, false, false}, 1}, LoopStep::Inactive, 16, 0, 0, 1},
      {"inactive but running in the background", 1000, {1017, {false, true, false}, 0}, LoopStep::Frame, 0, 0, 0,
       0},
      {"a stall of 400 ms: catch-up bounded at 10, the rest dropped", 1000, {1400, Active(), 0}, LoopStep::Frame, 0,
       MAX_CATCH_UP, 0, 0},
      {"exactly 10 owed: all run", 1000, {1000 + 17 + 170, Active(), 0}, LoopStep::Frame, 0, 10, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FrameScheduler s;
    s.Start(c.last);
    int32_t resync = c.pass.resync;
    LoopStep step = s.Next(c.pass.now, c.pass.flags, resync);
    EXPECT_EQ(step.kind, c.kind);
    EXPECT_EQ(step.sleepMs, c.sleepMs);
    EXPECT_EQ(step.catchUps, c.catchUps);
    EXPECT_EQ(s.Accumulator(), c.accumulatorAfter);
    EXPECT_EQ(resync, c.resyncAfter);
    // A frame alone moves the last frame time; after a sleep, a poll or an inactive pass it stays,
    // so the wait is still measured from the same point.
    if (c.kind == LoopStep::Frame) EXPECT_EQ(s.LastFrame(), c.pass.now);
    else EXPECT_EQ(s.LastFrame(), c.last);
  }
}

TEST(FrameScheduler, LatenessAccumulatesAcrossFrames) {
  FrameScheduler s;
  s.Start(0);
  int32_t resync = 0;
  // Frames 20 ms apart owe 3 ms each: the sixth one makes 18 and runs a catch-up.
  uint32_t now = 0;
  int catchUps = 0;
  for (int i = 0; i < 6; ++i) {
    now += 20;
    catchUps += s.Next(now, Active(), resync).catchUps;
  }
  EXPECT_EQ(catchUps, 1);
  EXPECT_EQ(s.Accumulator(), 1u);
  // The accumulator never exceeds 16 after a pass.
  for (int i = 0; i < 200; ++i) {
    // Steps run from 17 to 39 ms, so a frame owes 0 to 22; with at most 16 carried over, two
    // catch-ups are enough and the bound is not reached.
    now += 17 + static_cast<uint32_t>(i % 23);
    s.Next(now, Active(), resync);
    ASSERT_LE(s.Accumulator(), 16u);
  }
}

TEST(FrameScheduler, FramesPerSecondAfterStrictlyMoreThanOneSecond) {
  FrameScheduler s;
  s.Start(0);
  int32_t resync = 0;
  int reports = 0;
  int32_t fps = -1;
  uint32_t reportedAt = 0;
  // The 120 frames end at 2040 ms, late enough for a second report at 2006 and too early for a
  // third.
  for (uint32_t now = 17; now <= 17 * 120; now += 17) {
    LoopStep step = s.Next(now, Active(), resync);
    if (step.fpsPeriodEnded) {
      if (++reports == 1) {
        fps = step.fps;
        reportedAt = now;
      }
    }
  }
  // 1003 ms is the first reading past 1000: 59 frames were counted by then.
  EXPECT_EQ(reportedAt, 17u * 59);
  EXPECT_EQ(fps, 59);
  EXPECT_EQ(reports, 2);

  // At exactly 1000 ms the period has not ended yet.
  FrameScheduler t;
  t.Start(0);
  EXPECT_FALSE(t.Next(1000, Active(), resync).fpsPeriodEnded);
  EXPECT_TRUE(t.Next(1017, Active(), resync).fpsPeriodEnded);
}
