// qv-headless's choice of how two speed-ups run, to compare them with the
// plain way or check them as the program goes: the computer players'
// distance fill (--nav-fill) and the status panel (--status-panel).
#pragma once

#include <string>

// True for the options above.
bool IsCheckModeOption(const std::string& option);
// Sets the mode an option names; false for a mode it does not know.
bool SetCheckMode(const std::string& option, const std::string& mode);
// Prints the counts of each speed-up whose option was given; false when a
// check found a difference.
bool ReportCheckModes();
