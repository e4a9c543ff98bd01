// The character select's panels and its taken-character test, for the
// scenes that show the same panels.
#pragma once

#include <cstdint>

class Game;

// Recomposes a part into the menu canvas: place p's panel (the parts are
// the places, 0 and up), or with REDRAW_ALL the whole screen.
void DrawCharSelPanel(const Game& g, int32_t place);
// Whether character c (-1: the place's own) is held by another decided place.
bool IsCharacterTaken(const Game& g, int32_t place, int32_t character);
