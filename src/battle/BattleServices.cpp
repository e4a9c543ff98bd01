#include "battle/BattleServices.h"

#include "battle/Battle.h"
#include "battle/CpuWorldBattle.h"
#include "battle/FloorItem.h"
#include "battle/TimingGauge.h"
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
  void StartBlackout(int32_t frames, Fighter&) override { g_Battle.StartBlackout(g_Game, frames); }
  void NoteFighterBackInPlay(Fighter& f) override { g_Battle.NoteFighterBackInPlay(g_Game, f); }
  void NoteFighterKnockedOut(Fighter& f) override { g_Battle.NoteFighterKnockedOut(g_Game, f); }
  // Into a pit: out of play, or with the setup's "BlackHoleType" on, back
  // at a random free spot of the view (out when it has none). A fall never
  // heals: fighters knocked into a pit coming back full kept battles on the
  // stages with pits going for ever.
  void RespawnOrRetire(Fighter& f) override {
    const uint16_t hp = f.GetHp();
    if (g_BattleSetup.BlackHoleType != 0 && hp > 0 && f.RespawnRandom()) {
      f.SetHp(hp);
      return;
    }
    // Out as a knock-out goes out, so that the battle counts the team down.
    f.SetNextAction(ACT_OUT);
    f.SetAction(ACT_OUT);
    f.SetFrameCounter(1);
    f.SetAirborne(1);  // no item is dropped over a pit
    f.SetControlOn(0);
    f.TickAction();
  }
  Fighter* FindFighterUnderFeet(Fighter& f) override { return g_Battle.FindFighterUnderFeet(f); }
  // Every weapon in use takes the command; only those the fighter lifted act on it.
  void CommandWeapons(int32_t command, Fighter& f) override {
    const int32_t power = f.GetWeaponThrowPower(1);
    for (int32_t i = 0; i < g_Battle.GetWeaponCount(); ++i)
      if (g_Battle.weapons[i].IsActive()) g_Battle.weapons[i].Command(static_cast<uint8_t>(command), &f, power);
  }
  Fighter* PickRandomOpponentExcept(Fighter& f, const uint8_t* exclude) override {
    return g_Battle.PickRandomOpponentExcept(f, exclude);
  }
  // A computer victim's brain may turn on whoever struck it.
  void ConsiderAttacker(Fighter& victim, Fighter* attacker) override {
    CpuControlSource* brains = GetCpuControlSource();
    if (brains && attacker) brains->ConsiderAttacker(victim, *attacker);
  }
};

class BattleControlWorld final : public ControlWorld {
 public:
  ItemSlot* FindNearestItemSlot(Fighter& fighter, int32_t reach) override {
    return ::FindNearestItemSlot(&fighter, reach);
  }
  bool IsGaugeInWindow(const Fighter& fighter) override { return IsTimingInWindow(fighter); }
  Weapon* FindPickupWeapon(Fighter& fighter) override { return FindPickupWeaponFor(fighter); }
  uint8_t GetWeaponKind(const Weapon& weapon) override { return GetWeaponKindOf(weapon); }
  uint8_t GetWeaponState(const Weapon& weapon) override { return GetWeaponStateOf(weapon); }
};

BattleFighterServices g_fighterServices;
BattleControlWorld g_controlWorld;

}  // namespace

ControlWorld& GetBattleControlWorld() { return g_controlWorld; }

void InstallBattleServices() {
  SetFighterServices(&g_fighterServices);
  SetCpuControlSource(&g_CpuBrains);
  InstallCpuWorldBattle();
  WeaponQueries weaponQueries;
  weaponQueries.pickRandomTarget = [](Fighter* f, Fighter* except, int32_t teamsAllowed) -> Fighter* {
    return f ? g_Battle.PickRandomTarget(*f, except, teamsAllowed ? 0 : 1) : nullptr;
  };
  weaponQueries.findNearestOpponentAhead = [](Fighter* f, int32_t aim) -> Fighter* {
    return f ? g_Battle.FindNearestOpponentAhead(*f, aim) : nullptr;
  };
  weaponQueries.findRandomFloorSpot = [](int32_t* x, int32_t* y) {
    if (x && y) g_Battle.FindRandomFloorSpot(g_Game, *x, *y);
  };
  SetWeaponQueries(weaponQueries);
  // Broken cells reach the brains' grids.
  SetNavRebuildHook([](Fighter& f, const CellRect& r) { g_CpuBrains.RebuildRect(f, r.left, r.top, r.right, r.bottom); });
  SetControlWorld(&g_controlWorld);
  SetLeadingEdgeLookup(Battle::LeadingEdge);
}
