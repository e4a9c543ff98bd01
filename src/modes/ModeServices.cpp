// Story and tournament services the other subsystems call.
#include "game/Game.h"

void Game::FreeAnteroomCG() {
  anteroomFrames = nullptr;
  anteroomFrameCount = 0;
}

void Game::FreeAnteroomTiles() {
  anteroomTiles = nullptr;
  anteroomTileCount = 0;
}

void Game::FreePresetTeams() {
  presetTeams = nullptr;
  presetTeamUsed = nullptr;
  presetTeamCount = 0;
}
