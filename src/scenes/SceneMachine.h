// The front end of the Game: the scene table with every scene's entry,
// handler and exit, the curtain wipe between scenes, and the scenes of the
// front end itself (title, demo, menus). It sits on top of all the
// subsystems whose scenes it runs.
#pragma once

#include <cstdint>

class Game;

// One update: the current scene's handler, the wipe, the fade, the notice line.
void RunFrame(Game& g, uint8_t drawFlag);
// Draws the running curtain wipe and, at its end, changes the scene.
void UpdateTransition(Game& g);

// Scenes 1 and 2.
void UpdateDemo(Game& g);
void EnterTitle(Game& g);
void UpdateTitle(Game& g);
