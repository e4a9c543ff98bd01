// What demo scripts read of the players' story: the story characters as the
// demo's actors (fighters 0 and 1) and the story values put into the script
// variables.
#pragma once

#include <cstdint>

class Game;
class GraphicFrame;
class TilePat;

// Script variable `variable` (0 to 7; others are left alone) = story value
// `which`: 0 the players' points in percent of the four a round can give
// (0 before the first round), 1 and 4 the roster numbers of story characters
// 1 and 0 as stored (0 an own character), 2 and 3 the styles of story
// characters 0 and 1, 5 the story's defeats, 6 the kind of fighter 2. Other
// values leave the variable.
void GetStoryValue(Game& g, int32_t variable, int32_t which);

// Fighters 0 and 1 as the two story characters, in team 0 with their styles
// and skins, and their heads marked for the head icons; 1.
int32_t SetupStoryActors(Game& g);

// The pictures a demo's actors draw the players' characters with. Set 0 is
// the anteroom's; sets 1 and 2 the common set of fighters 0 and 1, sets 3
// and 4 their styles' sets. Null (0 for the surface) for a set or frame
// outside them.
GraphicFrame* GetScriptFrames(Game& g, int32_t set, int32_t frame);
TilePat* GetScriptTiles(Game& g, int32_t set);
// 0: the anteroom picture; 1 and 2: the body pattern of fighter set - 1.
int32_t GetScriptSurface(Game& g, int32_t set);

// Makes the stage's demo load set up the story actors through the Game, and
// the stage programs read story values and actor figures from here.
void InstallStoryActorHooks();
