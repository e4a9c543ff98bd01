// qv: the game in an SDL window, started in the directory that holds its data.
#include "app/ProgramMain.h"
#include "host/sdl/SdlProgram.h"

int main(int, char**) { return host::RunOnSdlHost(&ProgramMain); }
