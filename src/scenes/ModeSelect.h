// The mode select: the mode list and the chain of setup pages behind it.
#pragma once

#include "modes/SceneKit.h"

class Game;

// Sub-pages: which page has the input.
enum ModeSubPage : unsigned char {
  MODE_LIST = 0,
  MODE_PLAYER_COUNT = 1,
  MODE_DIFFICULTY = 2,
  MODE_BATTLE_LIST = 3,
  MODE_TEAM_COUNT = 4,
  MODE_TEAM_ASSIGN = 5,
  MODE_BATTLE_OPTIONS = 6,
  MODE_NEW_OR_CONTINUE = 7,
  MODE_STORY_PLAYERS = 8,
  MODE_TOURNAMENT_BATTLE = 10,
  MODE_TOURNAMENT_TEAM = 11,
  MODE_TOURNAMENT_ASSIGN = 12,
};

// The mode select's parts besides REDRAW_ALL (the two together): the
// windows of the pages, and the help lines of the active page's entry.
constexpr int MODE_SELECT_WINDOWS = 0;
constexpr int MODE_SELECT_HELP = 1;

// What a page's result asks of the frame.
struct ModeSelectOutcome {
  int part = REDRAW_NOTHING;  // what to recompose
  bool leaving = false;       // a scene was requested: nothing more this frame
  bool keepCanvas = false;    // ... except the canvas
};

// Acts on the active page's result; cHeld is player 1's C at this moment.
ModeSelectOutcome ActOnModeSelect(Game& g, int result, bool cHeld);
// Recomposes a part (or REDRAW_ALL) into the menu canvas.
void DrawModeMenu(Game& g, int part);
// The help lines of a sub-page and entry (second may be null); false when it shows none.
bool GetModeSelectHelp(int page, int entry, const char** first, const char** second);
