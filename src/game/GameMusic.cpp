// Music selection and screen fades.
#include <cstring>

#include "game/Game.h"
#include "platform/SoundSystem.h"

int Game::PlayBgm(const char* name, int loop, int force) {
  (void)loop;
  (void)force;
  if (!name) return 0;
  std::strncpy(musicName, name, sizeof musicName - 1);
  return 0;
}

void Game::SetFade(uint8_t kind, uint8_t colour, int32_t frames) {
  fadeKind = kind;
  fadeColour = colour;
  fadeFramesLeft = frames;
  fadeFramesTotal = frames;
}

void Game::DrawFade() {}
