// The league's ranking: every team's place and points, two columns a page;
// A awards the match's experience after a match and goes on to the
// level-up or the anteroom.
#include "data/MusicTitles.h"
#include "game/Game.h"
#include "game/League.h"
#include "game/TextDraw.h"
#include "modes/LeaguePages.h"
#include "modes/ModeScenes.h"
#include "modes/SceneKit.h"
#include "modes/StoryScenes.h"
#include "platform/SoundSystem.h"

namespace {

// Four teams fill a column and a part column counts as one: 9 teams give (9 + 3) / 4 = 3.
int32_t RankingColumns(const Game& g) { return (TeamCount(g) + 3) / 4; }

}  // namespace

void DrawRankingTable(Game& g) {
  League& l = g.league;
  // Forgets the old position, so nothing blinks when the players' pair is not on the page now
  // drawn.
  l.playersX = l.playersY = -1;
  DrawTitle(g, "$1らんきんぐ　はっぴょう$1");
  g.DrawMenuWindow(3, 5, 16, 18);
  g.DrawMenuWindow(21, 5, 16, 18);
  const int32_t n = TeamCount(g);
  // The page counts columns, not screens: page 1 starts at order[4], so the former right column
  // moves to the left.
  for (int32_t k = 0; k < 8 && 4 * l.page + k < n; ++k) {
    const uint8_t team = l.order[4 * l.page + k];
    // Entry k = 5 is the second row of the right column, at x = 176, y = 88.
    const int32_t x = 32 + 144 * (k / 4), y = 56 + 32 * (k % 4);
    CanvasAscii(x - 4, y, "%2d", l.ranks[team]);
    CanvasText(x + 12, y, "位");
    CanvasAscii(x + 24, y + 12, "%3d POINT", g.story.points[team]);
    DrawPair(g, team, x + 24, y);
  }
  CanvasText(16, 208, "げんざいの　ランキングです");
  CanvasText(16, 224, "ゆうしょうめざして　がんばってください");
}

void EnterRanking(Game& g) {
  g.scene = SCENE_RANKING;
  g.wipe.state = WIPE_OPENING;
  League& l = g.league;
  // Sorted before drawing, which reads the order and the ranks.
  SortRanking(g.story, l);
  l.page = 0;
  l.pageLimit = RankingColumns(g);
  DrawRankingTable(g);
  g.PlayBgm(music::MENU, 1, 0);
}

void UpdateRanking(Game& g) {
  RunSidePage(g, g.league.pageLimit);
}

void DecideRanking(Game& g) {
  const League& l = g.league;
  PlaySystemSound(SND_CLICK);
  if (g.rankingOpener == RANKING_AFTER_MATCH) {
    // Must come before the test below, since it fills levelsGained.
    AwardMatchExperience(g);
    if (l.levelsGained[0] > 0 || l.levelsGained[1] > 0) {
      g.RequestScene(SCENE_LEVEL_UP);
    } else {
      g.anteroom.coachScene = 0;
      g.RequestScene(SCENE_ANTEROOM);
    }
  } else if (g.rankingOpener == RANKING_FROM_ANTEROOM) {
    g.RequestScene(SCENE_ANTEROOM);
  }
}
