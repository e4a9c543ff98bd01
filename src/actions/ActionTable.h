// What each id of the special range is: a move written in the move format,
// or an id with no behaviour.
#pragma once

#include <cstdint>
#include <span>

#include "actions/MoveFormat.h"
#include "fighter/ActionIds.h"

enum class Course : uint8_t {
  Described,    // the runner steps its move
  Idle,         // no pose, no motion, no end
};

// The ids `first` to `last` and what they are.
struct ActionEntry {
  int16_t first, last;
  Course course;
  const Move* move = nullptr;
};

// The entries in id order, each id of 84 to 206 in one of them.
std::span<const ActionEntry> SpecialActionEntries();
// The entry of `id`, or null outside the range.
const ActionEntry* SpecialActionEntry(int32_t id);
