/*
 * Checks a ring of 40 three-byte entries: pushes fill it in order and go round to the first entry,
 * overwriting the oldest, while a clear zeroes the bytes but leaves the write index where it
 * stood.
 */
#include "platform/TripleRing.h"

#include <gtest/gtest.h>

namespace {

TEST(TripleRing, PushWrapsAfterFortyAndClearKeepsTheIndex) {
  TripleRing ring;
  EXPECT_EQ(ring.Index(), 0);
  for (int i = 0; i < 40; ++i) ring.Push(static_cast<uint8_t>(i), static_cast<uint8_t>(i + 1), static_cast<uint8_t>(i + 2));
  EXPECT_EQ(ring.Index(), 0);  // the 40th push wraps to the first entry
  EXPECT_EQ(ring.Entry(39)[0], 39);
  EXPECT_EQ(ring.Entry(39)[2], 41);
  ring.Push(7, 8, 9);  // overwrites the oldest
  EXPECT_EQ(ring.Index(), 1);
  EXPECT_EQ(ring.Entry(0)[0], 7);
  EXPECT_EQ(ring.Entry(0)[1], 8);
  EXPECT_EQ(ring.Entry(0)[2], 9);
  EXPECT_EQ(ring.Entry(1)[0], 1);

  ring.Clear();
  EXPECT_EQ(ring.Index(), 1);
  for (uint8_t i = 0; i < TripleRing::ENTRIES; ++i)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(ring.Entry(i)[k], 0) << int(i);
  // Entry 39 is the last one; an index past it gives null.
  EXPECT_EQ(ring.Entry(40), nullptr);
}

}  // namespace
