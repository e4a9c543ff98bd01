// What the story league's pages share: the pairs' names, the players' own
// pair blinking, the title window, a page step of player 1, and the frame of
// the two side-by-side pages of the round's results and the ranking.
#pragma once

#include <cstdint>

#include "game/StoryState.h"

class Game;
class StoryChar;

constexpr int PLAYER_1 = 0;

bool Blinking();
// The teams in the story, at most the story's largest number.
int32_t TeamCount(const Game& g);
// A story character's name, which fills its field without a zero when it is five characters long.
void StoryName(const StoryChar& c, char (&out)[STORY_NAME_BYTES + 1]);
// A team's two names with the ampersand between; the players' own pair is
// only noted, for the handler's blinking.
void DrawPair(Game& g, uint8_t team, int32_t x, int32_t y);
void DrawPlayersBlinking(Game& g);
void DrawTitle(Game& g, const char* title);
// A page step of player 1 between 0 and `last`, with the cursor sound; true
// when one was asked for.
bool StepPage(int32_t& page, int d, int32_t last);
// The round's results and the ranking, composed into the canvas.
void DrawMatchResults(Game& g);
void DrawRankingTable(Game& g);
// A frame of a page of two windows side by side (the round's results and
// the ranking) with `pages` windows' worth in all: the canvas, the blinking
// pair and the arrows, then player 1's keys.
void RunSidePage(Game& g, int32_t pages);
