// The program-wide random generator. Battles seed it and draw from it in a
// fixed order, which is what lets a replay repeat its battle exactly.
#pragma once

#include <cstdint>

void SeedRandom(uint32_t seed);
uint32_t GetRandomState();
// The next number, 0 to 32767.
int32_t Random();
