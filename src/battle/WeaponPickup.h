// Which weapon a fighter's pick-up input takes: a lying weapon close by, or
// a thrown or lifted one flying past at hand height. The rule reads each
// weapon through a small view, so that it stands apart from the weapon
// record; once the weapons give their views, the battle answers the
// control's ControlWorld::FindPickupWeapon with it.
#pragma once

#include <cstdint>

class Fighter;

struct WeaponPickupView {
  uint8_t active = 0;
  uint8_t kind = 0;
  uint8_t state = 0;     // a WeaponState
  uint8_t subState = 0;  // per kind
  uint8_t loose = 0;     // set once thrown, dropped or struck
  int32_t x = 0, y = 0, z = 0;  // 1/100 pixel
};

// The index of the weapon taken among the first `count`, or -1.
int32_t FindPickupWeaponIndex(const Fighter& f, const WeaponPickupView* weapons, int32_t count);
