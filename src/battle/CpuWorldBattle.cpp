// What the computer players see of the battle's weapons. The weapon record
// does not carry its height, owner or thickness yet: a lying weapon is taken
// to rest on the ground under it, and only a flying weapon counts as a
// danger, owned by nobody, as thick as a fighter's usual depth reach. The
// floor items do not carry their x yet, so the brains see none of them.
#include "battle/CpuWorldBattle.h"

#include "battle/Battle.h"
#include "data/BattleSetup.h"
#include "data/WeaponKinds.h"
#include "fighter/CpuWorld.h"
#include "fighter/FighterWorld.h"

namespace {

constexpr uint8_t WEAPON_FLYING = 2;
constexpr int32_t FLYING_WEAPON_THICKNESS = 8;  // pixels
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
    out.z = -GetFighterGround().GetGroundHeight(out.x / 100, out.y / 100) * 100;
    out.dangerous = out.active && out.state == WEAPON_FLYING;
    out.stickLike = WeaponKindHasProperty(1, out.kind) != 0;
    out.depthThickness = FLYING_WEAPON_THICKNESS;
    return true;
  }
};

BattleCpuWorld g_BattleCpuWorld;

}  // namespace

void InstallCpuWorldBattle() { SetCpuWorld(&g_BattleCpuWorld); }
