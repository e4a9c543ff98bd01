// The start directory: "QV.ini", saves and the replay live there, and the
// game's data paths are read relative to it.
#pragma once

#include <string>

extern std::string g_StartDir;
