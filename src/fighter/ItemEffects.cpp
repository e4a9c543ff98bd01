// What a floor item does to the fighter who takes it. With skill 136 every
// amount counts double, the losses and the invincibility time included.
#include "data/BattleSetup.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "game/Game.h"
#include "platform/Random.h"

namespace {

// Once this old, the perishable item heals nothing; its healing shrinks evenly with age until
// then.
constexpr int32_t ITEM_LIFE_STEPS = 480;
constexpr int32_t FRESH_AGE = 300;  // the perishable item raises max HP only before this age
constexpr int32_t INVINCIBLE_STEPS = 600;

// One chance in two, on an odd draw.
bool CoinWins() { return Random() % 2 != 0; }

}  // namespace

// Applies the effect at once and returns the banner for ApplyItemEffect to show. A kind outside
// the cases changes nothing and returns EFFECT_NONE.
int32_t Fighter::ApplyItemKind(int32_t kind, int32_t age) {
  const int32_t m = HasSkill(SKILL_DOUBLE_ITEMS) ? 2 : 1;
  switch (kind) {
    case 1: AddDefence(15 * m); return EFFECT_BANNER_DEFENCE_UP;
    case 2: AddSpeed(5 * m); return EFFECT_BANNER_SPEED_UP;
    case 3:
      AddKick(20 * m);
      AddSpeed(-5 * m);
      return EFFECT_BANNER_SPEED_DOWN_KICK_UP;
    case 4: AddKick(15 * m); return EFFECT_BANNER_KICK_UP;
    case 5: AddPunch(15 * m); return EFFECT_BANNER_PUNCH_UP;
    case 6: AddThrow(15 * m); return EFFECT_BANNER_THROW_UP;
    case 7:
      if (CoinWins()) {
        AddHp(64 * m);
        return EFFECT_BANNER_HP_UP;
      }
      AddHp(-64 * m);
      return EFFECT_BANNER_HP_DOWN;
    case 8: case 9: case 10: case 11: case 12: case 13:
      // Integer steps: kind 8 gives 100 / 7 = 14, then 14 * 255 / 100 = 35 HP; kind 13 gives 85,
      // then 216. The factor m comes after the rounding, so the skill gives exactly twice that, 70
      // and 432.
      AddHp(m * ((kind - 7) * 100 / 7 * 255 / 100));
      return EFFECT_BANNER_HP_UP;
    case 14: {
      // The raise of 32 is the same with or without the skill; only the healing below takes m.
      if (age < FRESH_AGE) AddMaxHp(32, 0);
      const int32_t left = age < ITEM_LIFE_STEPS ? ITEM_LIFE_STEPS - age : 0;
      // A fresh item gives 480 * 10 / 48 = 100, then 255 HP. At age 240 it gives 50, then 127, and
      // from age 480 on left is 0 and so is the healing.
      AddHp(m * (left * 10 / 48 * 255 / 100));
      return EFFECT_BANNER_HP_UP;
    }
    // The timer is set, not added to, so a second item restarts the count instead of stacking on
    // what is left.
    case 15: invincibilityTimer_ = INVINCIBLE_STEPS * m; return EFFECT_BANNER_INVINCIBLE;
    case 16: AddWeapon(15 * m); return EFFECT_BANNER_WEAPON_UP;
    case 17: AddWeaponThrow(15 * m); return EFFECT_BANNER_WEAPON_THROW_UP;
    case 18:
      AddPunch(10 * m);
      AddKick(10 * m);
      AddThrow(10 * m);
      AddWeapon(10 * m);
      AddWeaponThrow(10 * m);
      return EFFECT_BANNER_ATTACKS_UP;
    case 19: {
      // A battle without weapons never raises a weapon stat.
      const int32_t choice = Random() % (g_BattleSetup.weaponCount != 0 ? 5 : 3);
      switch (choice) {
        case 0: AddPunch(15 * m); return EFFECT_BANNER_PUNCH_UP;
        case 1: AddKick(15 * m); return EFFECT_BANNER_KICK_UP;
        case 2: AddThrow(15 * m); return EFFECT_BANNER_THROW_UP;
        case 3: AddWeapon(15 * m); return EFFECT_BANNER_WEAPON_UP;
        default: AddWeaponThrow(15 * m); return EFFECT_BANNER_WEAPON_THROW_UP;
      }
    }
    case 20: AddJump(10 * m); return EFFECT_BANNER_JUMP_UP;
    case 21: GetFighterServices().ReviveRandomTeammate(*this); return EFFECT_NONE;
    case 22: {
      // One draw sets the sign for all nine stats, so they rise or fall together: by 15 and 10, or
      // 30 and 20 with the skill.
      const int32_t sign = CoinWins() ? 1 : -1;
      const int32_t big = 15 * m * sign, small = 10 * m * sign;
      AddPunch(big);
      AddKick(big);
      AddThrow(big);
      AddWeapon(big);
      AddWeaponThrow(big);
      AddDefence(big);
      AddSpeed(small);
      AddJump(small);
      AddReversal(small);
      return sign > 0 ? EFFECT_BANNER_ALL_UP : EFFECT_BANNER_ALL_DOWN;
    }
    default: return EFFECT_NONE;
  }
}

void Fighter::ApplyItemEffect(Game& g, ItemSlot* item) {
  if (!item) return;
  FighterServices& services = GetFighterServices();
  // The count stops at 255. Items with no banner count too.
  if (itemsTaken_ < 255) ++itemsTaken_;
  EffectDesc banner;
  banner.y = EFFECT_BANNER_OFFSET_Y;
  // The item's kind and age must be read here, before ConsumeItem at the end uses the item up.
  banner.kind = ApplyItemKind(services.GetItemKind(*item), services.GetItemAge(*item));
  banner.owner = this;
  g.SpawnEffect(&banner);
  services.PlaySound(SND_CLICK);
  services.ConsumeItem(*item);
}
