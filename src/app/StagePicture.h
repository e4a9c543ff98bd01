// A look at one battle stage before battles exist: its back picture at the
// start scroll with its scripted objects, the map's cells outlined by kind
// and the start places marked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Game;

struct StagePicture {
  int32_t width = 0, height = 0;
  std::vector<uint16_t> pixels;  // RGB565, rows top-down
};

// Loads stage n into the Game's stage (the screen must be initialised) and
// draws it; 0 with the reason in `error` when the stage does not load. With
// ticks above 0 the stage's objects first move that many frames and the
// picture shows them without the cell outlines.
int DrawStagePicture(Game& g, int32_t n, StagePicture& out, std::string& error, uint32_t ticks = 0);
