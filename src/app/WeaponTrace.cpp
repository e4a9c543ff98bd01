/*
 * Puts a battle file's due throws into the running battle and writes its weapons out as trace
 * text, both over the same first WeaponsInUse() pool entries.
 */
#include "app/WeaponTrace.h"

#include <cstdio>

#include "battle/Battle.h"
#include "battle/Weapon.h"
#include "battle/WeaponServices.h"
#include "data/BattleSetup.h"
#include "data/WeaponKinds.h"
#include "fighter/ControlWorld.h"
#include "fighter/Fighter.h"
#include "game/Game.h"

namespace {

// A count of zero or below passes through, and both callers then do nothing.
int32_t WeaponsInUse() { return g_BattleSetup.weaponCount < WEAPON_POOL_SIZE ? g_BattleSetup.weaponCount : WEAPON_POOL_SIZE; }

}  // namespace

void ThrowScriptedWeapons(Game& g, const std::vector<BattleThrowLine>& throws, int32_t step) {
  const int32_t inUse = WeaponsInUse();
  for (size_t i = 0; i < throws.size() && inUse > 0; ++i) {
    const BattleThrowLine& t = throws[i];
    if (t.step != step) continue;
    Fighter& f = g_Fighters[t.slot & 7];
    if (!f.IsActive()) continue;
    Weapon& w = g_Battle.weapons[i % static_cast<size_t>(inUse)];
    // Whoever still holds the picked weapon lets go before it is spawned anew for the thrower.
    for (Fighter& holder : g_Fighters)
      if (holder.GetHeldWeapon() == &w) holder.DropWeapon();
    f.DropWeapon();
    WeaponSpawnDesc d;
    d.kindPlusOne = static_cast<uint8_t>(t.kind + 1);
    d.x = f.GetX(), d.y = f.GetY(), d.onGround = 1, d.rollPower = 1;
    w.Spawn(g, &d);
    f.TakeWeapon(&w);
    DebugThrowHeldWeapon(f, t.technique, nullptr);
  }
}

std::string WeaponTraceGroups() {
  std::string out;
  const int32_t n = WeaponsInUse();
  for (int32_t i = 0; i < n; ++i) {
    const Weapon& w = g_Battle.weapons[i];
    // Skipped weapons keep their number, so w2 may follow w0.
    if (!w.IsActive()) continue;
    int32_t holder = -1;
    if (w.GetState() == WEAPON_HELD && w.GetOwner()) holder = w.GetOwner()->GetPlayerSlot();
    char group[96];
    std::snprintf(group, sizeof group, " w%d=%d,%d,%d,%d,%d", i, w.GetX(), w.GetY(), w.GetZ(), w.GetState(), holder);
    out += group;
  }
  return out;
}
