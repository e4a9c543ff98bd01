// The eight program-wide script variables. Scripts write them (#MOVE commands
// and the story values the game computes for them) and read them back through
// variable arguments, message-window escapes and demo follow-ups. Loading a
// stage leaves them alone, so a value set by one demo reaches the next.
#pragma once

#include <cstdint>

inline constexpr int32_t SCRIPT_VAR_COUNT = 8;

extern int32_t ScriptVars[SCRIPT_VAR_COUNT];
