/*
 * Holds a heap array of 16-bit pixel values, converted by RGB16 as each colour is stored. Entries
 * therefore keep the channel layout in force at that moment.
 */
#include "platform/ColorTable.h"

#include <algorithm>
#include <new>

#include "platform/PixelFormat.h"

void ColorTable::Free() {
  delete[] entries_;
  entries_ = nullptr;
  count_ = 0;
}

int ColorTable::Create(int32_t n) {
  Free();
  // The count is cut to 16 bits: 65537 allocates one entry.
  const uint16_t count = static_cast<uint16_t>(n);
  entries_ = new (std::nothrow) uint16_t[count]();
  if (!entries_) return 0;
  count_ = count;
  return 1;
}

int ColorTable::CreateFromRGBQuad(const RgbQuad* quads, int32_t n) {
  if (!Create(n)) return 0;
  if (quads)
    for (int32_t i = 0; i < count_ && i < n; ++i) SetColor(i, quads[i].red, quads[i].green, quads[i].blue);
  return 1;
}

void ColorTable::SetColor(int32_t i, uint8_t red, uint8_t green, uint8_t blue) {
  const uint8_t index = static_cast<uint8_t>(i);
  if (index >= count_) return;
  entries_[index] = RGB16(red, green, blue);
}

void ColorTable::CopyFrom(const ColorTable* other) {
  if (!other || other == this) return;
  // Create frees the old entries first, so a failed allocation leaves this table empty.
  if (other->count_ != count_ && !Create(other->count_)) return;
  std::copy(other->entries_, other->entries_ + count_, entries_);
}
