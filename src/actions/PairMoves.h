// What the throw pairs' files share: a move with one row for every style,
// the rule of a throw (it starts no attack of its own), and the test every
// side of a pair makes of its link.
#pragma once

#include "actions/MoveFormat.h"

constexpr Variants Every(const Variant& v) { return {.styles = {&v, &v, &v, &v, &v}}; }
