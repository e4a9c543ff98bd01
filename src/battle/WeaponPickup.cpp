// Which weapon a fighter's pick-up input takes.
#include "battle/WeaponPickup.h"

#include <cstdlib>

#include "data/WeaponKinds.h"
#include "fighter/Fighter.h"

namespace {

struct Reach {
  int32_t dx, dy, dz;
};
// Each reach is half a box around the fighter in 1/100 pixel, edges included: a lying weapon may
// be 8 pixels off in x, a moving one 16.
constexpr Reach LYING_REACH = {800, 500, 600};
constexpr Reach MOVING_REACH = {1600, 500, 2400};

}  // namespace

int32_t FindPickupWeaponIndex(const Fighter& f, const WeaponPickupView* weapons, int32_t count) {
  if (!weapons) return -1;
  int32_t choice = -1;
  int32_t bestDx = 0, bestDy = 0, bestDz = 0;
  for (int32_t i = 0; i < count; ++i) {
    const WeaponPickupView& w = weapons[i];
    if (!w.active) continue;
    uint8_t s = w.state;
    if (w.kind == WEAPON_KIND_BALL) {  // rolling (sub-state 1), it lies whatever its state says
      if (w.subState == 1)
        s = WEAPON_LYING;
      else if (s == WEAPON_FALLING)
        s = WEAPON_FLYING;
    }
    if (s != WEAPON_LYING && s != WEAPON_FLYING && s != WEAPON_LIFTED) continue;
    const bool moving = s != WEAPON_LYING;
    // From the air a lying weapon cannot be taken, while a moving one still can.
    if (!moving && f.IsAirborne()) continue;
    if (moving && !w.loose) continue;
    const int32_t dx = std::abs(w.x - f.GetX());
    const int32_t dy = std::abs(w.y - f.GetY());
    const int32_t dz = w.z - f.GetZ();
    if (moving && dz > 0) continue;  // below the fighter's feet
    const Reach& r = moving ? MOVING_REACH : LYING_REACH;
    const int32_t adz = std::abs(dz);
    if (dx > r.dx || dy > r.dy || adz > r.dz) continue;
    // A later weapon replaces the choice only when it is strictly nearer on all three axes. After
    // one at distances 700, 100, 0, another at 100, 100, 0 is passed over, because its dy only
    // ties.
    if (choice < 0 || (dx < bestDx && dy < bestDy && adz < bestDz)) {
      choice = i;
      bestDx = dx, bestDy = dy, bestDz = adz;
    }
  }
  return choice;
}
