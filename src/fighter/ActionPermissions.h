// What an action lets the fighter do, set whenever an action starts: the
// control reads it in the following step.
#pragma once

#include <cstdint>

constexpr uint8_t AIRBORNE_KEPT = 2;

struct ActionPermissions {
  uint8_t move, jump, attack, grab, turn;
  uint8_t airborne;  // 0, 1, or AIRBORNE_KEPT
};

// The permissions of an action id; every id outside the listed groups gets
// none and is on the ground.
const ActionPermissions& GetActionPermissions(int32_t id);
