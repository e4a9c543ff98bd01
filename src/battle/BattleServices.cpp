#include "battle/BattleServices.h"

#include "battle/Battle.h"
#include "battle/WeaponPickup.h"
#include "fighter/ControlWorld.h"
#include "fighter/FighterQueries.h"
#include "fighter/FighterServices.h"
#include "game/Game.h"

namespace {

class BattleFighterServices final : public FighterServices {
 public:
  void StartBlackout(int32_t frames, Fighter&) override { g_Battle.StartBlackout(g_Game, frames); }
  void NoteFighterBackInPlay(Fighter& f) override { g_Battle.NoteFighterBackInPlay(g_Game, f); }
  void NoteFighterKnockedOut(Fighter& f) override { g_Battle.NoteFighterKnockedOut(g_Game, f); }
  // Out of the view's floor: back at a random free spot, or out of play
  // when the view has none.
  void RespawnOrRetire(Fighter& f) override {
    if (!f.RespawnRandom()) FighterServices::RespawnOrRetire(f);
  }
  Fighter* FindFighterUnderFeet(Fighter& f) override { return g_Battle.FindFighterUnderFeet(f); }
};

class BattleControlWorld final : public ControlWorld {
 public:
  Weapon* FindPickupWeapon(Fighter& fighter) override {
    WeaponPickupView views[8];
    const int32_t count = g_Battle.GetWeaponCount();
    for (int32_t i = 0; i < count; ++i) {
      const Weapon& w = g_Battle.weapons[i];
      WeaponPickupView& v = views[i];
      v.active = w.IsActive();
      v.kind = w.GetKind();
      v.state = w.GetState();
      v.loose = static_cast<uint8_t>(w.IsLoose() != 0);
      v.x = w.GetX();
      v.y = w.GetY();
      v.z = w.GetZ();
    }
    const int32_t i = FindPickupWeaponIndex(fighter, views, count);
    return i >= 0 ? &g_Battle.weapons[i] : nullptr;
  }
  uint8_t GetWeaponKind(const Weapon& weapon) override { return weapon.GetKind(); }
  uint8_t GetWeaponState(const Weapon& weapon) override { return weapon.GetState(); }
};

BattleFighterServices g_fighterServices;
BattleControlWorld g_controlWorld;

}  // namespace

void InstallBattleServices() {
  SetFighterServices(&g_fighterServices);
  SetControlWorld(&g_controlWorld);
  SetLeadingEdgeLookup(Battle::LeadingEdge);
}
