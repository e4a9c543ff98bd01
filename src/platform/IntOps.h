// Small integer helpers that every layer's rules are written with.
#pragma once

#include <cstdint>
#include <initializer_list>

// -1, 0 or +1: the sign of v.
constexpr int32_t Sign(int64_t v) { return (v > 0) - (v < 0); }

// Whether v is one of the listed values (action ids, mostly).
constexpr bool In(int32_t v, std::initializer_list<int32_t> values) {
  for (int32_t x : values)
    if (x == v) return true;
  return false;
}

// a x b cut to 32 bits, as the machine's multiply cuts it: values read from
// data files may be anything, and an overflow must give a number, not
// undefined behaviour.
constexpr int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
