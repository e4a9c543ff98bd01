// A look at one battle stage before battles exist: its back picture at the
// start scroll with the map's cells outlined by kind and the start places
// marked.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct StagePicture {
  int32_t width = 0, height = 0;
  std::vector<uint16_t> pixels;  // RGB565, rows top-down
};

// Loads stage n into the Game's stage (the screen must be initialised) and
// draws it; 0 with the reason in `error` when the stage does not load.
int DrawStagePicture(int32_t n, StagePicture& out, std::string& error);
