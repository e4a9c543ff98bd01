// Which weapon frame a weapon shows: by its kind and the held-weapon pose
// (1 to 11) of its holder's current frame. Pose 7 is also the frame of a
// weapon lying on the ground or lifted.
#pragma once

#include <cstdint>

#include "data/WeaponKinds.h"

constexpr int WEAPON_POSES = 11;
constexpr int WEAPON_POSE_LYING = 7;

extern const int32_t WeaponFrameTable[WEAPON_KIND_COUNT][WEAPON_POSES];

// The weapon frame of `kind` (0 to 13) in held-weapon pose `pose` (1 to 11),
// or -1 outside the table. The caller still checks it against the loaded
// weapon frames: kinds and poses may come from save and replay files.
inline int32_t WeaponFrameOf(int32_t kind, int32_t pose) {
  if (kind < 0 || kind >= WEAPON_KIND_COUNT || pose < 1 || pose > WEAPON_POSES) return -1;
  return WeaponFrameTable[kind][pose - 1];
}
