// Transient: replaced by the real contact code at merge
#include "data/HitInfo.h"
#include "fighter/Fighter.h"

void Fighter::ApplyHit(int32_t victimSide, HitInfo& hit, int32_t weaponContact) {
  if (victimSide) {
    const int32_t hp = hp_ - hit.damage;
    hp_ = static_cast<uint16_t>(hp < 0 ? 0 : hp);
    hitThisFrame_ = 1;
    return;
  }
  if (hit.victimIndex < 8) (weaponContact ? weaponsHit_ : fightersHit_)[hit.victimIndex] = hit.reHitInterval;
}
