// The replay recorder and player ("Replay.bin").
#pragma once

#include <cstdint>

extern int32_t g_ReplayRecording;
extern int32_t g_ReplayPlayback;

class ReplayFile {
 public:
  int32_t GetPlayMode() const { return playMode_; }

 private:
  int32_t playMode_ = 0;
};
