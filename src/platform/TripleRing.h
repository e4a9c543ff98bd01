// A ring of 40 three-byte entries; the platform library offers it, the game
// itself keeps no such history.
#pragma once

#include <cstdint>

class TripleRing {
 public:
  static constexpr uint8_t ENTRIES = 40;

  TripleRing() = default;

  // Stores the three bytes at the write index and moves it on, from the last
  // entry back to the first.
  void Push(uint8_t a, uint8_t b, uint8_t c);
  // Zeroes every entry; the write index stays where it is.
  void Clear();

  uint8_t Index() const { return index_; }
  const uint8_t* Entry(uint8_t i) const { return i < ENTRIES ? entries_[i] : nullptr; }

 private:
  uint8_t entries_[ENTRIES][3] = {};
  uint8_t index_ = 0;
};
