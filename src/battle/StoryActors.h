// What demo scripts read of the players' story: the story characters as the
// demo's actors (fighters 0 and 1) and the story values put into the script
// variables.
#pragma once

#include <cstdint>

class Game;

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

// Makes the stage's demo load set up the story actors through the Game.
void InstallStoryActorHooks();
