/*
 * Keeps the last 40 byte triples; once all are filled, each push overwrites the oldest one.
 */
#include "platform/TripleRing.h"

#include <cstring>

void TripleRing::Push(uint8_t a, uint8_t b, uint8_t c) {
  if (index_ >= ENTRIES) index_ = 0;
  entries_[index_][0] = a;
  entries_[index_][1] = b;
  entries_[index_][2] = c;
  if (++index_ >= ENTRIES) index_ = 0;
}

void TripleRing::Clear() { std::memset(entries_, 0, sizeof entries_); }
