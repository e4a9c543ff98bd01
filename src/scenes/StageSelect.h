// The stage select's pictures and name line, for the scene and its tests.
#pragma once

#include <cstdint>

// A 32 x 32 picture for a stage without a select picture of its own: the
// middle of the top of its stage picture, reduced, inside the frame cell.
// The slot, or -1 when the stage picture cannot be loaded.
int32_t MakeReducedStagePicture(int32_t stage);

// The name line of entry e: the text centred on 160, and for a stage
// without a name its number, drawn after the text.
struct StageNameLine {
  const char* text = nullptr;
  int32_t x = 0;
  char number[4] = {};
};
StageNameLine GetStageNameLine(int32_t entry);
