// What the partner-link actions (carries, mounts and the joint stance)
// share: the pose windows, each showing its pose from its first frame on
// until the next window begins, and the downs a fighter can be lifted or
// mounted in.
#pragma once

#include <cstdint>

struct LinkPoseWindow {
  int16_t first;
  uint16_t pose;
};

// The pose of `frame` in `windows` (sorted by first frame, the first one
// starting at 1); frames before the first window show the first pose.
template <int N>
uint16_t LinkPoseAt(const LinkPoseWindow (&windows)[N], int32_t frame) {
  uint16_t pose = windows[0].pose;
  for (const LinkPoseWindow& w : windows)
    if (frame >= w.first) pose = w.pose;
  return pose;
}

// Lying face up (44) or face down (45).
inline bool IsLying(int32_t action) { return action == 44 || action == 45; }
