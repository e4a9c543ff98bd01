// What the computer players see of the battle's weapons: where each one
// really is, height included, who threw it, and whether it can still hurt.
// A weapon flying out of reach overhead, or one that has spent its blow,
// is no reason to guard; a brain that took every flying weapon near it in
// x for a danger could guard beside a slow one for good. The floor items do
// not carry their x yet, so the brains see none of them.
#include "battle/CpuWorldBattle.h"

#include "battle/Battle.h"
#include "data/BattleSetup.h"
#include "data/WeaponKinds.h"
#include "fighter/CpuWorld.h"

namespace {

constexpr int32_t WEAPON_SLOTS = 8;

class BattleCpuWorld final : public CpuWorld {
 public:
  int32_t GetWeaponCount() override {
    return g_BattleSetup.weaponCount < WEAPON_SLOTS ? g_BattleSetup.weaponCount : WEAPON_SLOTS;
  }
  Weapon* GetWeapon(int32_t index) override {
    return index >= 0 && index < WEAPON_SLOTS ? &g_Battle.weapons[index] : nullptr;
  }
  bool GetWeaponView(const Weapon* weapon, CpuWeaponView& out) override {
    if (!weapon || weapon < g_Battle.weapons || weapon >= g_Battle.weapons + WEAPON_SLOTS) return false;
    out = CpuWeaponView{};
    out.active = weapon->IsActive();
    out.kind = weapon->GetKind();
    out.state = weapon->GetState();
    out.x = weapon->GetX();
    out.y = weapon->GetY();
    out.z = weapon->GetZ();
    out.dangerous = weapon->IsDangerous() != 0;
    out.owner = weapon->GetOwner();
    out.stickLike = WeaponKindHasProperty(WEAPON_CLASS_STAFF, out.kind) != 0;
    out.depthThickness = weapon->GetDepthReach();
    return true;
  }
};

BattleCpuWorld g_BattleCpuWorld;

}  // namespace

void InstallCpuWorldBattle() { SetCpuWorld(&g_BattleCpuWorld); }
