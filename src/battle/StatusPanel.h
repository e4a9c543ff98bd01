// The status panel under the playfield: life bars, places, gauges and calls.
#pragma once

class Game;

void DrawStatusPanel(Game& g);
