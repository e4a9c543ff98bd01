// What the partner-link actions (carries, mounts and the joint stance)
// share: the pose windows, each showing its pose from its first frame on
// until the next window begins, and the downs a fighter can be lifted or
// mounted in.
#pragma once

#include <cstdint>
#include <span>

#include "fighter/Fighter.h"
#include "fighter/PoseWindow.h"

// The link actions show the common set; frames before the first window
// show the first pose.
inline void ShowLinkPose(Fighter& f, std::span<const PoseWindow> windows, int32_t frame) {
  const PoseWindow* w = PoseAt(windows, frame);
  if (!w) w = &windows.front();
  f.SetPose(OwnSetFlag(*w), PoseOf(*w, frame));
}

// Lying face up (44) or face down (45).
inline bool IsLying(int32_t action) { return action == ACT_LYING_FACE_UP || action == ACT_LYING_FACE_DOWN; }
