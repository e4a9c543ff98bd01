/*
 * Connects the fighter, weapon and computer-player code to the one running battle. Two stateless
 * adapters and a few captureless lambdas pass requests on to g_Battle, adding g_Game where the
 * battle needs it. InstallBattleServices registers them, so calls made through those hooks reach
 * the battle only after it has run.
 */
#include "battle/BattleServices.h"

#include "battle/Battle.h"
#include "battle/CpuWorldBattle.h"
#include "battle/FloorItem.h"
#include "battle/WeaponServices.h"
#include "data/Stage.h"
#include "fighter/ControlSources.h"
#include "fighter/CpuBrain.h"
#include "fighter/ControlWorld.h"
#include "fighter/FighterQueries.h"
#include "fighter/FighterServices.h"
#include "game/Game.h"

namespace {

class BattleFighterServices final : public WeaponFighterServices {
 public:
  // The fighter that asks is ignored: the blackout belongs to the whole battle, not to one
  // participant.
  void StartBlackout(int32_t frames, Fighter&) override { g_Battle.StartBlackout(g_Game, frames); }
  void NoteFighterBackInPlay(Fighter& f) override { g_Battle.NoteFighterBackInPlay(g_Game, f); }
  void NoteFighterKnockedOut(Fighter& f) override { g_Battle.NoteFighterKnockedOut(g_Game, f); }
  // The brains' grids follow the broken run, and the screen flashes. A
  // cell beyond what the battle's cell numbers hold is off the map: nothing
  // wraps back into it.
  void BreakMapCells(int32_t column, int32_t row) override {
    // The casts below keep 8 bits, so without this test column 256 would become 0 and -1 would
    // become 255.
    if (column < 0 || row < 0 || column > 255 || row > 255) return;
    g_Battle.BreakMapCells(g_Game, static_cast<uint8_t>(column), static_cast<uint8_t>(row));
  }
  Fighter* FindFighterUnderFeet(Fighter& f) override { return g_Battle.FindFighterUnderFeet(f); }
  // Every weapon in use takes the command; only those the fighter lifted act on it.
  void CommandWeapons(int32_t command, Fighter& f) override {
    // Read once before the loop, so that one command reaches the weapons with the same power.
    const int32_t power = f.GetWeaponThrowPower(1);
    for (int32_t i = 0; i < g_Battle.GetWeaponCount(); ++i)
      if (g_Battle.weapons[i].IsActive()) g_Battle.weapons[i].Command(static_cast<uint8_t>(command), &f, power);
  }
  Fighter* PickRandomOpponentExcept(Fighter& f, const uint8_t* exclude) override {
    return g_Battle.PickRandomOpponentExcept(f, exclude);
  }
  // A computer victim's brain may turn on whoever struck it.
  void ConsiderAttacker(Fighter& victim, Fighter* attacker) override {
    // The brains are looked up through the registered source; with none registered, or a null
    // attacker, the victim's target is left alone.
    CpuControlSource* brains = GetCpuControlSource();
    if (brains && attacker) brains->ConsiderAttacker(victim, *attacker);
  }
};

class BattleControlWorld final : public ControlWorld {
 public:
  ItemSlot* FindNearestItemSlot(Fighter& fighter, int32_t reach) override {
    // The leading :: is needed: without it the name finds this member, which takes a reference,
    // and the call does not compile.
    return ::FindNearestItemSlot(&fighter, reach);
  }
  Weapon* FindPickupWeapon(Fighter& fighter) override { return FindPickupWeaponFor(fighter); }
  uint8_t GetWeaponKind(const Weapon& weapon) override { return GetWeaponKindOf(weapon); }
  uint8_t GetWeaponState(const Weapon& weapon) override { return GetWeaponStateOf(weapon); }
};

// Both adapters have static lifetime, so the addresses registered below stay valid while the
// program runs.
BattleFighterServices g_fighterServices;
BattleControlWorld g_controlWorld;

}  // namespace

void InstallBattleServices() {
  SetFighterServices(&g_fighterServices);
  SetCpuControlSource(&g_CpuBrains);
  InstallCpuWorldBattle();
  WeaponQueries weaponQueries;
  // The battle takes a reference, so a null fighter is answered here with no target.
  weaponQueries.pickRandomTarget = [](Fighter* f, Fighter* except, int32_t strictTeams) -> Fighter* {
    return f ? g_Battle.PickRandomTarget(*f, except, strictTeams) : nullptr;
  };
  weaponQueries.findNearestOpponentAhead = [](Fighter* f, int32_t aim) -> Fighter* {
    return f ? g_Battle.FindNearestOpponentAhead(*f, aim) : nullptr;
  };
  // The search's result is dropped: when no cell is free, x and y still receive the map's centre,
  // in hundredths of a pixel, and the caller cannot tell. The search also draws from Random(), so
  // an extra call shifts the later draws a replay depends on.
  weaponQueries.findRandomFloorSpot = [](int32_t* x, int32_t* y) {
    if (x && y) g_Battle.FindRandomFloorSpot(g_Game, *x, *y);
  };
  SetWeaponQueries(weaponQueries);
  // Broken cells reach the brains' grids.
  SetNavRebuildHook([](Fighter& f, const CellRect& r) { g_CpuBrains.RebuildRect(f, r.left, r.top, r.right, r.bottom); });
  SetControlWorld(&g_controlWorld);
  SetLeadingEdgeLookup(Battle::LeadingEdge);
}
