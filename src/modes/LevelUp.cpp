// The level-up after a match: both players' characters grow by the levels
// they gained, each gain drawn beside its stat, and learn the skills their
// feats have earned; A goes on to the anteroom.
#include "game/Game.h"
#include "game/League.h"
#include "game/TextDraw.h"
#include "modes/LeaguePages.h"
#include "modes/ModeScenes.h"
#include "modes/SceneKit.h"
#include "modes/StoryScenes.h"
#include "platform/InputPad.h"
#include "platform/SoundSystem.h"

namespace {

// The level-up page's order: level, then HP, punch, kick, throw, jump,
// weapon, weapon throw, defence, speed and reversal.
const char* const GAIN_LABELS[10] = {"ＨＰ",  "てわざ",   "あしわざ", "なげわざ", "ばね",
                                     "ぶき", "ぶきなげ", "ぼうぎょ", "すばやさ", "りばーす"};
constexpr int GAIN_STATS[10] = {STORY_HP,     STORY_PUNCH,        STORY_KICK,    STORY_THROW, STORY_JUMP,
                                STORY_WEAPON, STORY_WEAPON_THROW, STORY_DEFENCE, STORY_SPEED, STORY_REVERSAL};

void Gain(int32_t x, int32_t y, int gain) {
  if (gain == 0) {
    DrawAsciiText(x, y, "---", 0, g_MenuCanvas);
    return;
  }
  CanvasAscii(x, y, "+%2d", gain);
}

void GrowAndDraw(Game& g, int i) {
  StoryChar& c = g.cast.chars[i];
  const int32_t x0 = 160 * i + 8, y0 = 48;
  g.DrawMenuWindow(20 * i, 5, 20, 15);
  int before[11], after[11];
  before[0] = c.GetLevel();
  for (int k = 0; k < 10; ++k) before[k + 1] = c.GetStat(GAIN_STATS[k]);
  c.GrowStats(g.league.levelsGained[i]);
  after[0] = c.GetLevel();
  for (int k = 0; k < 10; ++k) after[k + 1] = c.GetStat(GAIN_STATS[k]);
  char name[STORY_NAME_BYTES + 1];
  StoryName(c, name);
  CanvasText(x0 + 8, y0, name);
  CanvasText(x0, y0 + 16, "ＬＶ");
  Gain(x0 + 40, y0 + 16, after[0] - before[0]);
  for (int k = 1; k <= 10; ++k) {
    const int32_t x = x0 + 80 * ((k - 1) / 5), y = y0 + 32 + 16 * ((k - 1) % 5);
    CanvasText(x, y, GAIN_LABELS[k - 1]);
    Gain(x + 40, y, after[k] - before[k]);
  }
  LearnFeatSkills(c, g.league.inPlay[i]);
}

}  // namespace

void EnterLevelUp(Game& g) {
  g.scene = SCENE_LEVEL_UP;
  g.wipe.state = WIPE_OPENING;
  DrawTitle(g, "$1れべるあっぷ　はっぴょう$1");
  for (int i = 0; i < STORY_PLAYERS; ++i) GrowAndDraw(g, i);
  CanvasText(16, 208, "レベルアップ　おめでとうございます$1");
}

void UpdateLevelUp(Game& g) {
  ShowCanvas();
  UpdatePlayerInput(PLAYER_1);
  // The decision is taken while the opening wipe still runs, but once only.
  if (g.wipe.state == WIPE_CLOSING || !ReadPadKeys(PLAYER_1).a) return;
  PlaySystemSound(SND_CLICK);
  g.anteroom.coachScene = 0;
  g.RequestScene(SCENE_ANTEROOM);
}
