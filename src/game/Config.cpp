// The configuration file "QV.ini".
#include "game/Game.h"

void Game::ReadConfig(const char*) {}
void Game::WriteConfig(const char*) {}
