// The floor items: what a knocked-out fighter may leave where it fell. An
// item lies 480 battle steps, blinks through its last 180 and is gone; a
// fighter pressing an attack button close by takes it.
#pragma once

#include <cstdint>

class Fighter;
class Game;

constexpr int32_t ITEM_SLOT_COUNT = 8;
constexpr int32_t ITEM_KIND_COUNT = 22;
constexpr int32_t ITEM_LIFE = 480;
constexpr int32_t ITEM_BLINK_AGE = 300;

struct ItemSlotDesc {
  int32_t x = 0, y = 0;  // pixels
  int32_t z = 0;         // ground height, pixels, up
  int32_t kind = 0;      // 1 to 22; low byte used
};

class ItemSlot {
 public:
  ItemSlot() = default;

  void Spawn(const ItemSlotDesc* desc);
  void Tick();
  void Draw(Game& g);
  void Clear() { kind_ = 0; }
  void Consume() { kind_ = 0; }

  uint8_t GetKind() const { return kind_; }
  int IsInUse() const { return kind_ != 0; }
  int32_t GetX() const { return x_; }
  int32_t GetY() const { return y_; }
  int32_t GetZ() const { return z_; }
  int32_t GetAge() const { return age_; }
  int32_t IsBlinking() const { return blink_; }

 private:
  int32_t x_ = 0, y_ = 0, z_ = 0;
  uint8_t kind_ = 0;
  int32_t age_ = 0;
  int32_t blink_ = 0;
};

void SpawnItemSlot(const ItemSlotDesc* desc);
void ClearItemSlots();
// With `withinReach` the first item in the take window (16 across, 5 deep,
// 4 high) in slot order; otherwise the nearest by the sum of the three
// distances, the lower slot on a tie. Null when none.
ItemSlot* FindNearestItemSlot(const Fighter* f, int32_t withinReach);
