/*
 * Draws a random weapon kind by the set-up's rates and sorts the kinds into classes.
 */
#include "data/WeaponKinds.h"

#include "data/BattleSetup.h"
#include "platform/Random.h"

uint8_t PickWeaponKind() {
  // The rates are shares of 140; what they leave over is the chance of no weapon. With first rates
  // 10 and 20, a draw of 25 leaves 15 after the first, falls under the second and returns 2.
  int32_t r = Random() % 140;
  for (int i = 0; i < WEAPON_KIND_COUNT; ++i) {
    const int32_t rate = g_BattleSetup.weaponRates[i];
    if (r < rate) return static_cast<uint8_t>(i + 1);
    r -= rate;
  }
  return 0;
}

uint8_t WeaponKindHasProperty(int32_t test, int32_t kind) {
  // Cut to 8 bits first, so -1 becomes 255 and takes the default.
  switch (static_cast<uint8_t>(kind)) {
    case WEAPON_KIND_CRATE: case WEAPON_KIND_BARREL: case WEAPON_KIND_ROCK: case WEAPON_KIND_DRUM:
    case WEAPON_KIND_BIG_BOMB:
      return test == WEAPON_CLASS_HEAVY ? 1 : 0;
    case WEAPON_KIND_STICK: case WEAPON_KIND_SPEAR:
      return test == WEAPON_CLASS_STAFF || test == WEAPON_CLASS_GUARD ? 1 : 0;
    case WEAPON_KIND_KNIFE: case WEAPON_KIND_SWORD: case WEAPON_KIND_CHAIN: case WEAPON_KIND_BOMB:
      return test == WEAPON_CLASS_BOMB_PUNCH || test == WEAPON_CLASS_GUARD ? 1 : 0;
    case WEAPON_KIND_BALL: return 0;
    default: return test == WEAPON_CLASS_GUARD ? 1 : 0;  // the bat and the club, and kinds beyond the table
  }
}
