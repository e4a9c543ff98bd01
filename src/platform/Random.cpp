/*
 * Steps one shared 32-bit seed with wrapping unsigned arithmetic and returns bits 16 to 30.
 */
#include "platform/Random.h"

namespace {
uint32_t g_seed = 1;
}

void SeedRandom(uint32_t seed) { g_seed = seed; }
uint32_t GetRandomState() { return g_seed; }

int32_t Random() {
  g_seed = g_seed * 214013u + 2531011u;
  return static_cast<int32_t>((g_seed >> 16) & 0x7FFF);
}
