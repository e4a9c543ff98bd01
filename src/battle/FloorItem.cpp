/*
 * Keeps the battle's floor items in a fixed pool of slots, where a kind of 0 marks a free one.
 * Spawning fills the first free slot, ticking ages it until its kind is cleared, and drawing and
 * searching pass over free slots.
 */
#include "battle/FloorItem.h"

#include <cstdlib>

#include "battle/Battle.h"
#include "data/BattleSetup.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/Random.h"
#include "platform/Screen.h"

namespace {

constexpr int32_t BLINK_PERIOD = 5;
constexpr int32_t REACH_X = 16, REACH_Y = 5, REACH_Z = 4;

}  // namespace

void ItemSlot::Spawn(const ItemSlotDesc* desc) {
  if (!desc) return;
  x_ = desc->x;
  y_ = desc->y;
  z_ = desc->z;
  kind_ = static_cast<uint8_t>(desc->kind & 0xFF);
  age_ = 0;
  blink_ = 0;
}

void ItemSlot::Tick() {
  if (!kind_) return;
  ++age_;
  // At age 300, 300 / 5 = 60 is even and the item shows; at 305 the quotient is 61 and it is
  // hidden.
  if (age_ >= ITEM_BLINK_AGE) blink_ = (age_ / BLINK_PERIOD) % 2;
  if (age_ >= ITEM_LIFE) kind_ = 0;
}

void ItemSlot::Draw(Game& g) {
  if (!kind_ || blink_) return;
  DrawPatInfo info;
  info.PatNum = g_ItemPat + kind_ - 1;
  info.x = x_ - g.GetScrollX() - 8;
  info.y = y_ - z_ - 16 + g.GetScrollY();
  g_Screen.DrawPat(info);
}

// With every slot taken the new item is dropped; none lying there is replaced.
void SpawnItemSlot(const ItemSlotDesc* desc) {
  if (!desc) return;
  for (ItemSlot& s : g_Battle.floorItems) {
    if (!s.IsInUse()) {
      s.Spawn(desc);
      return;
    }
  }
}

void ClearItemSlots() {
  for (ItemSlot& s : g_Battle.floorItems) s.Clear();
}

ItemSlot* FindNearestItemSlot(const Fighter* f, int32_t withinReach) {
  if (!f) return nullptr;
  // Fighters count in hundredths of a pixel with z negative upwards, items in pixels with height
  // positive: z -1600 becomes 16.
  const int32_t fx = f->GetX() / 100, fy = f->GetY() / 100, h = -(f->GetZ() / 100);
  ItemSlot* best = nullptr;
  int32_t bestSum = 0;
  for (ItemSlot& s : g_Battle.floorItems) {
    if (!s.IsInUse()) continue;
    const int32_t dx = std::abs(s.GetX() - fx), dy = std::abs(s.GetY() - fy), dz = std::abs(s.GetZ() - h);
    if (withinReach) {
      if (dx <= REACH_X && dy <= REACH_Y && dz <= REACH_Z) return &s;
      continue;
    }
    if (!best || dx + dy + dz < bestSum) {
      best = &s;
      bestSum = dx + dy + dz;
    }
  }
  return best;
}
