// The match table of a league round: the round's groups page by page, the
// players' pair blinking; A sends the players' group into the battle.
#include <algorithm>

#include "data/MusicTitles.h"
#include "game/Game.h"
#include "game/League.h"
#include "game/TextDraw.h"
#include "modes/LeaguePages.h"
#include "modes/ModeScenes.h"
#include "modes/SceneKit.h"
#include "modes/StoryScenes.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"

namespace {

// Groups of two need one row of pairs, so three fit a page; larger groups need two rows and leave
// room for two.
int32_t GroupsPerPage(const Game& g) { return g.story.teamsPerFight == 2 ? 3 : 2; }

void DrawMatchTable(Game& g) {
  League& l = g.league;
  l.playersX = l.playersY = -1;
  g.DrawMenuBack(1, 1);
  g.DrawMenuWindow(5, 1, 30, 3);
  CanvasText(80, 16, "$1だい　　かいせん$1　くみあわせ　ひょう");
  // Fills the gap left in the title just drawn.
  CanvasAscii(104, 16, "%2d", g.story.round);
  const int32_t perPage = GroupsPerPage(g);
  const int32_t rows = perPage == 3 ? 5 : 8;
  for (int32_t i = 0; i < perPage; ++i) {
    g.DrawMenuWindow(5, 6 + (rows + 1) * i, 30, rows);
    // The window's top edge in pixels, at 8 a row: with 5 rows, window 1 starts at row 12 and y0
    // is 96.
    const int32_t y0 = 48 + 8 * (rows + 1) * i;
    CanvasText(148, y0 + 4 * rows - 4, "ＶＳ");
    const int32_t group = l.page + i;
    if (group >= l.groupCount || group >= LEAGUE_MAX_GROUPS) continue;
    for (int32_t s = 0; s < l.groupSizes[group] && s < LEAGUE_GROUP_SLOTS; ++s) {
      const uint8_t team = l.groups[group][s];
      // Two teams a row: slot 3 lands at x = 168, y = y0 + 40.
      const int32_t x = 56 + 112 * (s % 2), y = y0 + 12 + 28 * (s / 2);
      if (team < STORY_MAX_TEAMS) CanvasAscii(x + 16, y + 10, "%3d POINT", g.story.points[team]);
      DrawPair(g, team, x, y);
    }
  }
  CanvasText(16, 208, "たいせん　あいては　こうなりました");
  CanvasText(16, 224, "それでは　がんばってください");
}

}  // namespace

void EnterMatchTable(Game& g) {
  // Coming from the anteroom, its art is given back here; the pattern number becomes -1 so that it
  // is not released a second time.
  if (g.scene == SCENE_ANTEROOM) {
    if (g.anteroomArt.bodyPattern >= 0) g_Screen.ReleasePat(g.anteroomArt.bodyPattern);
    g.anteroomArt.bodyPattern = -1;
    g.FreeAnteroomCG();
    g.FreeAnteroomTiles();
  }
  g.scene = SCENE_MATCH_TABLE;
  g.wipe.state = WIPE_OPENING;
  League& l = g.league;
  l.page = 0;
  // The limit counts groups, and the page is the first group shown.
  l.pageLimit = l.groupCount;
  DrawMatchTable(g);
  g.PlayBgm(music::MENU, 1, 0);
}

void UpdateMatchTable(Game& g) {
  League& l = g.league;
  ShowCanvas();
  const int32_t perPage = GroupsPerPage(g);
  if (Blinking()) {
    DrawPlayersBlinking(g);
    if (l.page > 0) DrawText(156, 48, "↑", 0, -1);
    if (l.page + perPage < l.pageLimit) DrawText(156, 172, "↓", 0, -1);
  }
  UpdatePlayerInput(PLAYER_1);
  if (g.wipe.state == WIPE_NONE && RespondToMatchTable(g, ReadPadKeys(PLAYER_1)) == REDRAW_ALL) DrawMatchTable(g);
}

// Steps the page by up and down, then lets A set up the battle. The step's redraw is returned even
// when A was pressed in the same frame.
int RespondToMatchTable(Game& g, const PadKeys& keys) {
  League& l = g.league;
  // With fewer groups than a page holds the limit is negative, and StepPage then stays on 0.
  const int part = StepPage(l.page, keys.dy, l.pageLimit - GroupsPerPage(g)) ? REDRAW_ALL : REDRAW_NOTHING;
  if (keys.a) {
    // The match's line-up and request change nothing the table shows.
    PlaySystemSound(SND_CLICK);
    SetupStoryMatch(g);
  }
  return part;
}
