// The depth order in which the battle's actors and the depth-sorted stage
// objects are drawn: nearer the back (smaller depth y) first.
//
// Fighters go in first, each before the first entry that is empty, deeper,
// or of equal depth with a larger draw-order byte, within the first eight
// entries. Floor items, free weapons and objects follow, each before the
// first entry that is empty or strictly deeper, so at equal depth the order
// is fighter, item, weapon, object, each group in index order.
#pragma once

#include <cstdint>
#include <functional>

// Codes of the draw list's entries: 0 empty, then these plus the index.
constexpr uint16_t DRAW_EMPTY = 0;
constexpr uint16_t DRAW_FIGHTER = 1;  // 1 to 8
constexpr uint16_t DRAW_ITEM = 9;     // 9 to 16
constexpr uint16_t DRAW_WEAPON = 17;  // 17 to 24
constexpr uint16_t DRAW_OBJECT = 25;  // 25 on: entry k of the depth-object table
constexpr int32_t DRAW_LIST_ACTORS = 24;

// What the order needs to know of the fighters, floor items and weapons.
struct ActorDepths {
  struct FighterDepth {
    bool active = false;  // takes part in the match
    int32_t y = 0;        // depth, 1/100 pixel
    uint8_t drawOrder = 0;
  };
  struct ItemDepth {
    bool inUse = false;
    int32_t yPx = 0;  // whole pixels
  };
  struct WeaponDepth {
    bool active = false;
    uint8_t state = 0;  // 1: held, drawn by its holder
    int32_t y = 0;      // 1/100 pixel
  };
  FighterDepth fighters[8];
  ItemDepth items[8];
  WeaponDepth weapons[8];
};

// The depth y (1/100 pixel) of the stage's object `objectIndex`; false when
// the stage has no such object, which then is not listed.
using ObjectDepthFn = std::function<bool(int32_t objectIndex, int32_t& depthY)>;

// Fills the `length` entries of codes and keys (depth y in 1/100 pixel). No
// actors: only the objects are listed (the demo scene has no fighters).
// Objects are keyed by their depth in whole pixels, truncated toward zero.
void OrderDrawList(uint16_t* codes, int32_t* keys, int32_t length, const ActorDepths* actors,
                   const int32_t* objectTable, int32_t objectCount, const ObjectDepthFn& objectDepth);
