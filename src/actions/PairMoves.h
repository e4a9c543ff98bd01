// What the throw pairs' files share: a move with one row for every style,
// the rule of a throw (it starts no attack of its own), and the test every
// side of a pair makes of its link.
#pragma once

#include "actions/MoveFormat.h"

constexpr Variants Every(const Variant& v) { return {.styles = {&v, &v, &v, &v, &v}}; }
// A thrower brought to a standstill as its throw starts, its parameter back to 0.
inline constexpr Start THROW_STANDSTILL{.still = true, .param = 0};
// Held still and weightless in the air: a victim held up, or the thrower vaulting over it.
inline constexpr Start HELD_ALOFT{.still = true, .gravity = 0, .airborne = 1};
