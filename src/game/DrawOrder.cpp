/*
 * Builds the list of what to draw, sorted by depth with the smallest key first. Codes and keys are
 * parallel arrays, so each shift moves both together. Fighters go in first, then items, weapons
 * and stage objects, each by insertion into the list so far. On equal depth the earlier group
 * therefore stays in front, while fighters settle ties among themselves by drawOrder.
 */
#include "game/DrawOrder.h"

#include <algorithm>
#include <limits>

namespace {

// Before the first entry that is empty or strictly deeper; shifted off the
// end when every entry is taken and none is deeper.
void InsertAfterEqual(uint16_t* codes, int32_t* keys, int32_t length, int32_t key, uint16_t code) {
  for (int32_t j = 0; j < length; ++j) {
    if (codes[j] == DRAW_EMPTY || key < keys[j]) {
      for (int32_t m = length - 1; m > j; --m) {
        codes[m] = codes[m - 1];
        keys[m] = keys[m - 1];
      }
      codes[j] = code;
      keys[j] = key;
      return;
    }
  }
}

// Brings pixels to the hundredths that fighter and weapon depths use. The product is made in 64
// bits and held to the 32-bit range, so a huge position sorts at the end instead of wrapping.
int32_t WholePixelKey(int64_t px) {
  const int64_t key = px * 100;
  return static_cast<int32_t>(std::clamp<int64_t>(key, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

void OrderDrawList(uint16_t* codes, int32_t* keys, int32_t length, const ActorDepths* actors,
                   const int32_t* objectTable, int32_t objectCount, const ObjectDepthFn& objectDepth) {
  if (!codes || !keys || length <= 0) return;
  std::fill(codes, codes + length, DRAW_EMPTY);
  std::fill(keys, keys + length, 0);

  if (actors) {
    // Only fighters are in the list at this point and there are at most eight, so the shifts need
    // not go beyond the first eight entries.
    const int32_t fighterEntries = std::min<int32_t>(8, length);
    for (int i = 0; i < 8; ++i) {
      const ActorDepths::FighterDepth& f = actors->fighters[i];
      if (!f.active) continue;
      for (int32_t j = 0; j < fighterEntries; ++j) {
        const uint16_t code = codes[j];
        // At equal y the lower drawOrder goes first; if that is equal too, the fighter with the
        // lower index stays ahead.
        const bool before = code == DRAW_EMPTY || f.y < keys[j] ||
                            (f.y == keys[j] && code >= DRAW_FIGHTER && code < DRAW_ITEM &&
                             f.drawOrder < actors->fighters[code - DRAW_FIGHTER].drawOrder);
        if (!before) continue;
        for (int32_t m = fighterEntries - 1; m > j; --m) {
          codes[m] = codes[m - 1];
          keys[m] = keys[m - 1];
        }
        codes[j] = static_cast<uint16_t>(DRAW_FIGHTER + i);
        keys[j] = f.y;
        break;
      }
    }
    for (int i = 0; i < 8; ++i) {
      const ActorDepths::ItemDepth& item = actors->items[i];
      if (item.inUse) InsertAfterEqual(codes, keys, length, WholePixelKey(item.yPx), static_cast<uint16_t>(DRAW_ITEM + i));
    }
    for (int i = 0; i < 8; ++i) {
      const ActorDepths::WeaponDepth& w = actors->weapons[i];
      if (w.active && w.state != 1) InsertAfterEqual(codes, keys, length, w.y, static_cast<uint16_t>(DRAW_WEAPON + i));
    }
  }

  if (!objectTable || !objectDepth) return;
  for (int32_t k = 0; k < objectCount; ++k) {
    int32_t depthY = 0;
    if (!objectDepth(objectTable[k], depthY)) continue;
    // Dividing first drops the part below a pixel: 12345 becomes 123 and then the key 12300, so
    // the object comes before a fighter at 12345 but after one at 12300.
    InsertAfterEqual(codes, keys, length, WholePixelKey(depthY / 100), static_cast<uint16_t>(DRAW_OBJECT + k));
  }
}
