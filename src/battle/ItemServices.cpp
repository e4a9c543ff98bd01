/*
 * Passes the fighter engine's requests on to the item slots and to the battle's functions, keeping
 * no state of its own.
 */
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

void ReviveRandomTeammate(Fighter* f) { g_Battle.ReviveRandomTeammate(g_Game, f); }

// The leading :: is needed: inside the class the bare name finds this member, which hides the free
// function.
void BattleItemServices::ShowDamagePopup(uint16_t value, Fighter& owner) { ::ShowDamagePopup(value, &owner); }

uint8_t BattleItemServices::GetItemKind(const ItemSlot& item) { return item.GetKind(); }

int32_t BattleItemServices::GetItemAge(const ItemSlot& item) { return item.GetAge(); }

void BattleItemServices::ConsumeItem(ItemSlot& item) { item.Consume(); }

void BattleItemServices::ReviveRandomTeammate(Fighter& f) { ::ReviveRandomTeammate(&f); }

TimingGauge* BattleItemServices::AcquireTimingGauge(Fighter& owner, int8_t step) {
  return ::AcquireTimingGauge(&owner, step);
}

bool BattleItemServices::IsTimingInWindow(const Fighter& f) { return ::IsTimingInWindow(f); }

// The fighter is ignored: the question is put to the battle as a whole.
bool BattleItemServices::HasMultiMemberTeam(Fighter&) { return g_Battle.HasMultiMemberTeam(g_Game); }

// The descriptor may live on the stack because the slot copies its fields; h is the height in
// pixels, positive upwards.
void BattleItemServices::SpawnItemSlot(int32_t x, int32_t y, int32_t h, int32_t kind) {
  ItemSlotDesc desc;
  desc.x = x;
  desc.y = y;
  desc.z = h;
  desc.kind = kind;
  ::SpawnItemSlot(&desc);
}
