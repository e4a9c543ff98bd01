// A fighter's hands on a weapon: taking one (with the weapon's momentum),
// catching one out of the air, letting go, and the hold state of a fighter
// being grabbed. The weapon record itself is the battle's; it is reached
// through the fighter services.
#include "data/StageMap.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"

namespace {

constexpr int8_t SPENT_PRESS = 5;
// A, B, the A+B key and the A+C key: the presses a catch must not start.
constexpr int CATCH_SPENT_COUNTERS[4] = {0, 1, 3, 4};

}  // namespace

void Fighter::TakeWeapon(Weapon* weapon) {
  if (!weapon) return;
  FighterServices& services = GetFighterServices();
  catchWindow_ = 0;
  heldWeapon_ = weapon;
  int32_t wvx = 0, wvy = 0;
  services.TakeWeaponMomentum(*weapon, wvx, wvy);
  if (action_ != ACT_RUNNING_JUMP) {
    if (wvx != 0) {
      if (!airborne_) {
        vx_ = wvx;
        dax_ = -wvx / 10;
      } else {
        ax_ += wvx;
        vz_ = 0;
        gravity_ = FALL_GRAVITY;
      }
    }
    if (wvy != 0) {
      if (!airborne_) {
        vy_ = wvy;
        day_ = -wvy / 10;
      } else {
        ay_ += wvy;
        vz_ = 0;
        gravity_ = FALL_GRAVITY;
      }
    }
  }
  services.HoldWeapon(*weapon, *this);
}

void Fighter::DropWeapon() {
  if (!heldWeapon_) return;
  Weapon* w = heldWeapon_;
  heldWeapon_ = nullptr;
  GetFighterServices().LetGoOfWeapon(*w);
}

void Fighter::CatchWeapon(Weapon* weapon) {
  if (!weapon) return;
  nextAction_ = airborne_ ? ACT_FALL : ACT_STAND;
  GetFighterServices().PlaySound(SND_TSUKAMI);
  TakeWeapon(weapon);
  for (int i : CATCH_SPENT_COUNTERS)
    if (holdCounters_[i] >= 1 && holdCounters_[i] <= 4) holdCounters_[i] = SPENT_PRESS;
}

void Fighter::SetHoldState(Fighter*, int32_t value) {
  throwRequest_ = 0;
  holdState_ = value;
}
