// qv: the game in an SDL window, started in the directory that holds its data.
#include "host/sdl/SdlHost.h"
#include "app/ProgramMain.h"

int main(int, char**) {
  host::SdlHost sdl;
  if (!sdl.Start()) return 1;
  host::Install(&sdl);
  return ProgramMain();
}
