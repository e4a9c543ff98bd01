// The fixed-step frame loop: its program-wide counters and the scheduler that
// decides, from clock readings alone, what each pass of the loop does.
#pragma once

#include <cstdint>

constexpr uint32_t FRAME_MS = 17;
constexpr uint32_t IDLE_SLEEP_MS = 16;
// At most this many catch-up updates run in one pass; lateness beyond them is
// dropped, so a machine that cannot keep up slows down instead of seizing up.
constexpr int MAX_CATCH_UP = 10;

extern int32_t g_ResyncTiming;
extern uint32_t g_FrameCount;
extern uint32_t g_StepCount;
extern int32_t g_Fps;
extern int32_t g_AppActive;
extern uint8_t g_VsyncFlag;
extern int32_t g_ShowHitBoxes;

// Settings that "QV.ini" overrides.
extern int32_t g_ShowFPS;
extern int32_t g_PutDamage;
extern uint8_t g_FullScreen;
extern uint8_t g_VsyncWait;
extern uint8_t g_BackGroundRun;
extern uint8_t g_Zoom;

// What one pass of the loop does when no message waits.
struct LoopStep {
  enum Kind : uint8_t {
    Poll,      // nothing due: poll again at once
    Sleep,     // sleep sleepMs, then poll again
    Inactive,  // present the last picture again and sleep 16 ms
    Frame,     // catchUps updates without drawing, then one drawn update
  };
  Kind kind = Poll;
  uint32_t sleepMs = 0;
  int catchUps = 0;
  bool fpsPeriodEnded = false;  // g_Fps takes `fps`
  int32_t fps = 0;
};

struct LoopFlags {
  bool active = true;
  bool backgroundRun = false;
  bool vsync = false;
};

class FrameScheduler {
 public:
  void Start(uint32_t now);
  // Decides the pass at clock reading `now`. Clears `resync` when it used it.
  LoopStep Next(uint32_t now, const LoopFlags& flags, int32_t& resync);

  uint32_t Accumulator() const { return accumulator_; }
  uint32_t LastFrame() const { return last_; }

 private:
  uint32_t last_ = 0;
  uint32_t periodStart_ = 0;
  uint32_t accumulator_ = 0;
  int32_t periodFrames_ = 0;
};
