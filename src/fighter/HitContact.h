// The record a hit builds for the element reactions and the blow-away, so
// that they launch the victim through the same trap operation the stage's
// traps use.
#pragma once

#include <cstdint>

struct TrapRecord;

// Fills a cleared record for reaction id 17 to 25 or 38. The x velocity's
// value is set; its mode and sign are left to the caller.
void BuildReactionTrap(int32_t id, TrapRecord& record);

// The reaction a hit of reaction kind 1 to 17 asks for; 0 for a kind left
// to the combo rules.
int32_t ReactionOfKind(uint8_t kind);
