#include "data/WeaponKinds.h"

#include "data/BattleSetup.h"
#include "platform/Random.h"

uint8_t PickWeaponKind() {
  int32_t r = Random() % 140;
  for (int i = 0; i < WEAPON_KIND_COUNT; ++i) {
    const int32_t rate = g_BattleSetup.weaponRates[i];
    if (r < rate) return static_cast<uint8_t>(i + 1);
    r -= rate;
  }
  return 0;
}

uint8_t WeaponKindHasProperty(int32_t test, int32_t kind) {
  switch (static_cast<uint8_t>(kind)) {
    case 3: case 8: case 9: case 10: case 13: return test == 0 ? 1 : 0;
    case 0: case 6: return test == 1 || test == 3 ? 1 : 0;
    case 1: case 2: case 7: case 11: return test == 2 || test == 3 ? 1 : 0;
    case 12: return 0;
    default: return test == 3 ? 1 : 0;  // kinds 4 and 5, and kinds beyond the table
  }
}
