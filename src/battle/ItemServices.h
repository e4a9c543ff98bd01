// The battle's side of what the fighter engine asks about floor items,
// damage numbers and the joint gauge. The battle's services derive from this
// (or forward to the functions) so that the fighters reach the battle's pools.
#pragma once

#include <cstdint>

#include "fighter/FighterServices.h"

// Floor item 21: one of f's knocked-out teammates, picked at random, comes
// back into play. Without one nothing happens and no number is drawn.
void ReviveRandomTeammate(Fighter* f);

class BattleItemServices : public FighterServices {
 public:
  void ShowDamagePopup(uint16_t value, Fighter& owner) override;
  bool HasMultiMemberTeam(Fighter& f) override;
  void SpawnItemSlot(int32_t x, int32_t y, int32_t h, int32_t kind) override;
  uint8_t GetItemKind(const ItemSlot& item) override;
  int32_t GetItemAge(const ItemSlot& item) override;
  void ConsumeItem(ItemSlot& item) override;
  void ReviveRandomTeammate(Fighter& f) override;
  TimingGauge* AcquireTimingGauge(Fighter& owner, int8_t step) override;
  bool IsTimingInWindow(const Fighter& f) override;
};
