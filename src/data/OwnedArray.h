// Arrays whose size a data file gives. Running out of memory for one is a
// file that does not load, not the end of the program.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

template <typename T>
std::unique_ptr<T[]> TryMakeArray(size_t n) {
  try {
    return std::make_unique<T[]>(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
