// The round's results: every group's finishing order with the points each
// place earns; A adds the points and goes on to the ranking, after every
// fifth round by way of the first story demo.
#include <algorithm>

#include "data/MusicTitles.h"
#include "game/Game.h"
#include "game/League.h"
#include "game/TextDraw.h"
#include "modes/Anteroom.h"
#include "modes/LeaguePages.h"
#include "modes/ModeScenes.h"
#include "modes/SceneKit.h"
#include "modes/StoryScenes.h"
#include "platform/SoundSystem.h"

namespace {

constexpr int32_t LAST_LEAGUE_ROUND = 17;
constexpr int32_t STORY_DEMO_1 = 2;

}  // namespace

void DrawMatchResults(Game& g) {
  League& l = g.league;
  l.playersX = l.playersY = -1;
  DrawTitle(g, "$1けっか　はっぴょう$1");
  const int32_t shown = l.groupCount > 1 ? 2 : 1;
  for (int32_t i = 0; i < shown; ++i) {
    g.DrawMenuWindow(3 + 18 * i, 5, 16, 18);
    const int32_t group = l.page + i;
    if (group >= l.groupCount || group >= LEAGUE_MAX_GROUPS) continue;
    const int32_t n = std::max<int32_t>(l.groupSizes[group], 1);
    const int32_t x = 32 + 144 * i;
    for (int32_t j = 0; j < n && j < LEAGUE_GROUP_SLOTS; ++j) {
      const uint8_t team = l.groupResults[group][j];
      if (team >= STORY_MAX_TEAMS) continue;
      const int place = group == l.playersGroup ? l.places[j] : j;
      const int32_t y = 56 + j * (128 / n);
      CanvasAscii(x, y, "%d", place + 1);
      CanvasText(x + 8, y, "位");
      CanvasAscii(x + 24, y + 12, "+%d POINT", LeaguePoints(place, n));
      DrawPair(g, team, x + 24, y);
    }
  }
  CanvasText(16, 208, "しあいの　けっかは　こうなりました");
  CanvasText(16, 224, "おつかれさまでした");
}

void EnterMatchResult(Game& g) {
  g.scene = SCENE_MATCH_RESULT;
  g.wipe.state = WIPE_OPENING;
  if (g.story.round > LAST_LEAGUE_ROUND) {
    // A final battle has no results page: an ending, a demo or the anteroom.
    DecideFinalBattle(g);
    return;
  }
  OrderMatchResults(g);
  g.league.page = 0;
  DrawMatchResults(g);
  g.PlayBgm(music::MENU, 1, 0);
}

void UpdateMatchResult(Game& g) {
  RunSidePage(g, g.league.groupCount);
}

void DecideMatchResult(Game& g) {
  AddRoundPoints(g);
  PlaySystemSound(SND_CLICK);
  g.rankingOpener = RANKING_AFTER_MATCH;
  if (g.story.round % 5 == 0) {
    g.demo.selector = STORY_DEMO_1;  // its end leads on to the ranking
    g.RequestScene(SCENE_DEMO);
  } else {
    g.RequestScene(SCENE_RANKING);
  }
}
