// The Game's side of the stage programs: it answers the requests of the
// stage objects' commands with the Game's services. Installed when the Game
// is built.
#pragma once

#include <cstdint>

class GraphicFrame;
class TilePat;

// What the programs read of the story and of the two demo actors, which are
// fighters and so live above the Game; filled in at start-up by the layer
// that holds them. Without it a story value leaves its variable and the
// actors have no figures.
struct ScriptStoryQueries {
  void (*getStoryValue)(int32_t variable, int32_t which) = nullptr;
  const GraphicFrame* (*getFrames)(int32_t set, int32_t frame) = nullptr;
  const TilePat* (*getTiles)(int32_t set) = nullptr;
  int32_t (*getSurface)(int32_t set) = nullptr;
};
void SetScriptStoryQueries(const ScriptStoryQueries& queries);

void InstallGameScriptHost();
