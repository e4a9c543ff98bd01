/*
 * Draws the pieces the league's canvas pages share and runs a frame of the two side-by-side ones.
 * A page sets league.playersX and playersY to -1 before composing; DrawPair stores team 0's
 * position there instead of drawing it, and DrawPlayersBlinking later puts that pair on the screen
 * over the canvas. RunSidePage shows the canvas, reads player 1's pad, steps the page and passes A
 * on to the scene's own decision.
 */
#include "modes/LeaguePages.h"

#include <algorithm>
#include <cstring>

#include "data/Roster.h"
#include "game/Game.h"
#include "game/League.h"
#include "game/TextDraw.h"
#include "modes/LeaguePages.h"
#include "modes/ModeScenes.h"
#include "modes/SceneKit.h"
#include "modes/StoryScenes.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"

namespace {

// Codes count from 2, so code 2 is roster entry 0; lower codes, codes past the end and a missing
// roster give null.
const char* MemberName(uint16_t code) {
  const int32_t r = code - 2;
  return g_Roster && r >= 0 && r < g_RosterCount ? g_Roster[r].GetName() : nullptr;
}

}  // namespace

bool Blinking() { return (g_FrameCount / 5) % 2 == 0; }

int32_t TeamCount(const Game& g) { return std::clamp<int32_t>(g.story.teamCount, 0, STORY_MAX_TEAMS); }

void StoryName(const StoryChar& c, char (&out)[STORY_NAME_BYTES + 1]) {
  std::memcpy(out, c.GetName(), STORY_NAME_BYTES);
  out[STORY_NAME_BYTES] = 0;
}

void DrawPair(Game& g, uint8_t team, int32_t x, int32_t y) {
  if (team == 0) {
    g.league.playersX = x;
    g.league.playersY = y;
    return;
  }
  if (team >= STORY_MAX_TEAMS) return;
  CanvasText(x, y, MemberName(g.story.pairs[team][0]));
  CanvasText(x + 40, y, "＆");
  CanvasText(x + 48, y, MemberName(g.story.pairs[team][1]));
}

void DrawPlayersBlinking(Game& g) {
  const League& l = g.league;
  if (!Blinking() || l.playersX < 0) return;
  char name[STORY_NAME_BYTES + 1];
  StoryName(g.cast.chars[0], name);
  DrawText(l.playersX, l.playersY, name, 0, -1);
  DrawText(l.playersX + 40, l.playersY, "＆", 0, -1);
  StoryName(g.cast.chars[1], name);
  DrawText(l.playersX + 48, l.playersY, name, 0, -1);
}

void DrawTitle(Game& g, const char* title) {
  g.DrawMenuBack(1, 1);
  g.DrawMenuWindow(5, 1, 30, 3);
  // Centred on x = 160 at four pixels a byte: a 20-byte title starts at 120.
  CanvasText(160 - 2 * static_cast<int32_t>(std::strlen(title)), 16, title);
}

// A page step of player 1 between 0 and `last`, with the cursor sound; true
// when one was asked for.
bool StepPage(int32_t& page, int d, int32_t last) {
  if (d == 0) return false;
  PlaySystemSound(SND_CURSOUR);
  // The lower bound is applied last because `last` can be negative: one group gives -1, and the
  // page stays 0.
  page = std::max<int32_t>(std::min<int32_t>(page + d, last), 0);
  return true;
}

void RunSidePage(Game& g, int32_t pages) {
  League& l = g.league;
  ShowCanvas();
  if (Blinking()) {
    DrawPlayersBlinking(g);
    if (l.page > 0) DrawText(24, 108, "<-", 0, -1);
    if (l.page + 2 < pages) DrawText(288, 108, "->", 0, -1);
  }
  UpdatePlayerInput(PLAYER_1);
  // The pad is updated during a wipe, but its keys count only afterwards.
  if (g.wipe.state != WIPE_NONE) return;
  const bool ranking = g.scene == SCENE_RANKING;
  const PadKeys keys = ReadPadKeys(PLAYER_1);
  if (RespondToLeaguePage(g, keys) == REDRAW_ALL) ranking ? DrawRankingTable(g) : DrawMatchResults(g);
  if (!keys.a) return;
  if (ranking) DecideRanking(g);
  else DecideMatchResult(g);
}

int RespondToLeaguePage(Game& g, const PadKeys& keys) {
  League& l = g.league;
  const bool ranking = g.scene == SCENE_RANKING;
  return StepPage(l.page, keys.dx, (ranking ? l.pageLimit : l.groupCount) - 2) ? REDRAW_ALL : REDRAW_NOTHING;
}
