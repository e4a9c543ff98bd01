// The stage select's pictures and name line, for the scene and its tests.
#pragma once

#include <cstdint>

#include "battle/Battle.h"  // MakeReducedStagePicture

// The name line of entry e: the text centred on 160, and for a stage
// without a name its number, drawn after the text.
struct StageNameLine {
  const char* text = nullptr;
  int32_t x = 0;
  char number[4] = {};
};
StageNameLine GetStageNameLine(int32_t entry);
