// Puts the eight pads and the players' counters back as the program starts
// them, before any device is attached.
#pragma once

#include <cstring>

#include "platform/InputPad.h"

namespace qvtest {

inline void ResetPads() {
  for (InputPad& pad : g_Pads) pad = InputPad();
  std::memset(g_DirCounters, 0, sizeof g_DirCounters);
  std::memset(g_ButtonCounters, 0, sizeof g_ButtonCounters);
}

}  // namespace qvtest
