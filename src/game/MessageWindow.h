// The typewriter text window of demo and tournament scripts.
#pragma once

#include <cstdint>

class MessageWindow {
 public:
  int32_t GetPattern() const { return pattern_; }

 private:
  int32_t pattern_ = -1;
};
