#include "battle/ItemServices.h"

#include "battle/Battle.h"
#include "battle/DamagePopup.h"
#include "battle/FloorItem.h"
#include "battle/ReplayFile.h"
#include "battle/TimingGauge.h"
#include "data/BattleSetup.h"
#include "fighter/ActionIds.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/Random.h"

void ReviveRandomTeammate(Fighter* f) {
  if (!f) return;
  const int32_t self = static_cast<int32_t>(f - g_Fighters);
  if (self < 0 || self >= 8) return;
  const uint8_t team = g_Battle.GetTeamOfSlot(self, 0);
  const int32_t count = g_BattleSetup.fighterCount < 8 ? g_BattleSetup.fighterCount : 8;
  Fighter* candidates[8];
  int32_t n = 0;
  for (int32_t i = 0; i < count; ++i) {
    Fighter& mate = g_Fighters[i];
    if (i != self && g_Battle.GetTeamOfSlot(i, 0) == team && mate.GetAction() == ACT_OUT) candidates[n++] = &mate;
  }
  if (n == 0) return;
  Fighter& back = *candidates[Random() % n];
  back.RespawnRandom();
  if (!back.IsCpu() && !g_ReplayPlayback) {
    g_Game.speedPercent = 100;
    g_Game.speedAccumulator = 0;
  }
}

void BattleItemServices::ShowDamagePopup(uint16_t value, Fighter& owner) { ::ShowDamagePopup(value, &owner); }

void BattleItemServices::DropItemOnKnockOut(Fighter& f) { ::DropItemOnKnockOut(f); }

uint8_t BattleItemServices::GetItemKind(const ItemSlot& item) { return item.GetKind(); }

int32_t BattleItemServices::GetItemAge(const ItemSlot& item) { return item.GetAge(); }

void BattleItemServices::ConsumeItem(ItemSlot& item) { item.Consume(); }

void BattleItemServices::ReviveRandomTeammate(Fighter& f) { ::ReviveRandomTeammate(&f); }

TimingGauge* BattleItemServices::AcquireTimingGauge(Fighter& owner, int8_t step) {
  return ::AcquireTimingGauge(&owner, step);
}

bool BattleItemServices::IsTimingInWindow(const Fighter& f) { return ::IsTimingInWindow(f); }
