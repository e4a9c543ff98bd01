/*
 * Decides each pass from the clock alone; sleeping, updating and drawing are left to the caller.
 * Start sets the baseline that Next measures from, and time beyond one frame gathers in the
 * accumulator until it pays for catch-up updates.
 */
#include "platform/FrameLoop.h"

void FrameScheduler::Start(uint32_t now) {
  last_ = now;
  periodStart_ = now;
  accumulator_ = 0;
  periodFrames_ = 0;
}

LoopStep FrameScheduler::Next(uint32_t now, const LoopFlags& flags, int32_t& resync) {
  LoopStep step;
  if (!flags.active && !flags.backgroundRun) {
    step.kind = LoopStep::Inactive;
    step.sleepMs = IDLE_SLEEP_MS;
    return step;
  }
  // Unsigned differences make the clock's wrap at 2^32 harmless.
  const uint32_t elapsed = now - last_;
  if (flags.vsync || elapsed >= FRAME_MS) {
    step.kind = LoopStep::Frame;
    if (!flags.vsync) {
      if (resync) {
        accumulator_ = 0;
        resync = 0;
      } else {
        accumulator_ += elapsed - FRAME_MS;
      }
      // After 60 ms, 43 are added to an empty accumulator: two catch-ups are owed and 9 ms carry
      // over.
      uint32_t owed = accumulator_ / FRAME_MS;
      if (owed > static_cast<uint32_t>(MAX_CATCH_UP)) {
        step.catchUps = MAX_CATCH_UP;
        accumulator_ = 0;
      } else {
        step.catchUps = static_cast<int>(owed);
        accumulator_ -= owed * FRAME_MS;
      }
    }
    last_ = now;
    ++periodFrames_;
    if (now - periodStart_ > 1000) {
      step.fpsPeriodEnded = true;
      step.fps = periodFrames_;
      periodStart_ = now;
      periodFrames_ = 0;
    }
    return step;
  }
  // At exactly 16 ms the step stays Poll, spinning through the last millisecond.
  if (elapsed < IDLE_SLEEP_MS) {
    step.kind = LoopStep::Sleep;
    step.sleepMs = IDLE_SLEEP_MS - elapsed;
  }
  return step;
}
