// Scene 4, the story's rules: a title window over the rule page, whose
// values live in the story record so that they carry from story to story.
#include <cstddef>

#include "battle/BattlePictures.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "modes/ModeScenes.h"
#include "modes/SceneKit.h"
#include "modes/StoryScenes.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"

namespace {

const char TITLE_LIST[] = "ストーリーモードコンフィグ\0";

const StoryRuleHelp RULE_HELP[] = {
    {"なんいどを　へんこうできます", nullptr},
    {"おなじチームの　キャラに　こうげきが　あたるかどうかを　せっていします",
     "ＯＮにすると　こうげきが　あたるように　なります"},
    {"ＣＰＵチームの　くみあわせをけっていするとき　ファイルをもとにするか", "ランダムで　えらぶかを　せっていします"},
    {"しようする　ぶきのかずを　せっていします", nullptr},
    {"たいかいに　さんかする　チームの　かずを　せっていします", "プレイヤーの　チームも　ふくんだ　かずなので　ちゅうい"},
    {"いちどの　たたかいに　さんかする　チームのかずを　せっていします", nullptr},
    {"がったいわざを　しようするか　しないかを　せっていします", nullptr},
    {"ちけいからの　ダメージを　うけるかどうかを　せっていします", nullptr},
    {"そくしするちけいを　ゆうこうにするかどうかを　せっていします", nullptr},
};
constexpr int32_t RULE_ROWS = static_cast<int32_t>(sizeof RULE_HELP / sizeof RULE_HELP[0]);

MenuPage& TitlePage(Game& g) { return g.menus.pages[0]; }

// A loaded story at round 0 begins a new season in the anteroom with what
// the save file staged: the anteroom's next match starts its round 1.
void ResumeLoadedStory(Game& g) {
  StartSeason(g);
  g.story.round = 0;
  if (g.story.stagedPlayerCount == 1 || g.story.stagedPlayerCount == 2) g.cast.playerCount = g.story.stagedPlayerCount;
  g.outcome.teamPlaces[0] = g.story.stagedPlace;
  g.anteroom.coachScene = 0;
  SortRanking(g.story, g.league);
  MarkUsedFaces(g);
  g.RequestScene(SCENE_ANTEROOM);
}

}  // namespace

StoryRuleHelp GetStoryRuleHelp(int32_t row) {
  return row >= 0 && row < RULE_ROWS ? RULE_HELP[row] : StoryRuleHelp{nullptr, nullptr};
}

void DrawStoryConfig(Game& g, int part) {
  if (part == REDRAW_ALL || part == STORY_CONFIG_WINDOWS) {
    g.DrawMenuBack(1, 0);
    TitlePage(g).Draw(g);
    if (g.menus.activePage) g.menus.activePage->Draw(g);
  }
  if (part == REDRAW_ALL) {
    g.DrawMenuBack(0, 1);
    if (g.menus.activePage) g.storyConfig.helpRow = g.menus.activePage->GetCursor();
    const StoryRuleHelp h = GetStoryRuleHelp(g.storyConfig.helpRow);
    if (h.first) DrawText(16, 208, h.first, 0, g_MenuCanvas);
    if (h.second) DrawText(16, 224, h.second, 0, g_MenuCanvas);
  }
}

int ActOnStoryConfig(Game& g, int result) {
  switch (result) {
    case 1:
      // The rules are set: a new story goes on to the profile entry.
      if (g.previousScene == SCENE_SAVE_MENU) ResumeLoadedStory(g);
      else g.RequestScene(SCENE_PROFILE_ENTRY);
      return REDRAW_NOTHING;
    case 3: return REDRAW_ALL;
    case 4: return STORY_CONFIG_WINDOWS;
    default: return REDRAW_NOTHING;  // B: the rules have no way back
  }
}

void EnterStoryConfig(Game& g) {
  g.scene = SCENE_STORY_CONFIG;
  MenuPage& title = TitlePage(g);
  title.BuildFromList(TITLE_LIST);
  title.SetRect(12, 2, 17, 4);
  title.SetLabelColumn(2);
  title.SetState(0);
  title.SetActiveFlag(0);
  for (int i = 1; i < 4; ++i) g.menus.pages[i].Open(g, 0);
  g.menus.storyRuleMenu.Open(g, 1);
  g.menus.storyRuleMenu.SetPos(8, 7);
  g.menus.storyRuleMenu.SetCursor(0);
  g.menus.activePage = &g.menus.storyRuleMenu;
  g.storyConfig.helpRow = 0;
  g.wipe.state = WIPE_OPENING;
  DrawStoryConfig(g, REDRAW_ALL);
}

void UpdateStoryConfig(Game& g) {
  UpdatePlayerInput(0);
  int result = 0;
  if (g.menus.activePage && g.wipe.state == WIPE_NONE) {
    result = g.menus.activePage->HandleInput(g);
    g.storyConfig.helpRow = g.menus.activePage->GetCursor();
  }
  const int part = ActOnStoryConfig(g, result);
  if (result == 1) return;  // leaving
  if (part != REDRAW_NOTHING) DrawStoryConfig(g, part);
  ShowCanvas();
  if (g.wipe.state == WIPE_NONE && g.menus.activePage) g.menus.activePage->DrawCursor();
}
