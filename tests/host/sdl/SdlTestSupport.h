// The SDL host on SDL's dummy drivers, for the tests of tests/host/sdl/: no
// window shows and no sound plays, but SDL's own event queue, joysticks and
// renderer run as in the game.
#pragma once

#include <cstdlib>

#include "host/sdl/SdlHost.h"

namespace qvtest {

// Before the host starts; a test never opens a real window.
inline void UseSdlDummyDrivers() {
  ::setenv("SDL_VIDEODRIVER", "dummy", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
}

// Drains the host's events, as each pass of the frame loop does.
inline int PumpEvents(host::SdlHost& h) {
  int n = 0;
  host::Event e;
  while (h.PollEvent(e)) ++n;
  return n;
}

}  // namespace qvtest
