// The program on the SDL host, for the entry that knows nothing of SDL.
#pragma once

namespace host {

// Starts SDL, installs its host for the run of `program` and returns what
// the program returns, or 1 when SDL did not start.
int RunOnSdlHost(int (*program)());

}  // namespace host
