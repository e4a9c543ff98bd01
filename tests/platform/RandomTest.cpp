#include <gtest/gtest.h>

#include "platform/Random.h"

// The generator is the one every replay depends on: its sequence from a known
// seed must never change.
TEST(Random, SequenceFromKnownSeed) {
  SeedRandom(0);
  const int32_t expected[] = {38, 7719, 21238, 2437, 8855, 11797, 8365, 32285};
  for (int32_t e : expected) EXPECT_EQ(Random(), e);
}

TEST(Random, StaysInRangeAndStateWrapsIn32Bits) {
  SeedRandom(0xFFFFFFFFu);
  EXPECT_EQ(Random(), static_cast<int32_t>(((0xFFFFFFFFu * 214013u + 2531011u) >> 16) & 0x7FFF));
  for (int i = 0; i < 1000; ++i) {
    int32_t r = Random();
    ASSERT_GE(r, 0);
    ASSERT_LE(r, 32767);
  }
}
