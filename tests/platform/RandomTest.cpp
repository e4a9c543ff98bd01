#include <gtest/gtest.h>

#include "platform/Random.h"

// The generator is the one every replay depends on: its sequence from a known
// seed must never change.
TEST(Random, SequenceFromKnownSeed) {
  SeedRandom(0);
  const int32_t expected[] = {38, 7719, 21238, 2437, 8855, 11797, 8365, 32285};
  for (int32_t e : expected) EXPECT_EQ(Random(), e);
}

// seed x 214013 + 2531011 overflows at once from this seed, and the third and
// the last state have bit 31 set, which the result leaves out.
TEST(Random, SequenceFromASeedThatWrapsTheState) {
  SeedRandom(0xFFFFFFFFu);
  const int32_t expected[] = {35, 29739, 3374, 11141, 31308, 7870, 5253, 2445};
  for (int32_t e : expected) EXPECT_EQ(Random(), e);
  EXPECT_EQ(GetRandomState(), 0x898D0527u);
}
