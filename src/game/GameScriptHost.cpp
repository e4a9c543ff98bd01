/*
 * Answers the stage programs' requests by passing them on to g_Game and g_Sound. What the Game
 * cannot supply itself, the story values and the actors' figures, goes through function pointers
 * held in g_storyQueries. InstallGameScriptHost registers the single host object, and
 * SetScriptStoryQueries fills in the pointers. They are read anew at every request, so the two
 * calls may come in either order.
 */
#include "game/GameScriptHost.h"

#include "data/HeadTable.h"
#include "data/SkinColor.h"
#include "data/StageScriptHost.h"
#include "game/Game.h"
#include "platform/SoundSystem.h"

namespace {

// Each pointer starts null and is tested by itself before its call, so a partly filled set still
// works.
ScriptStoryQueries g_storyQueries;

class GameScriptHost final : public StageScriptHost {
 public:
  void SetMapCell(int32_t column, int32_t row, int32_t kind, int32_t height, int32_t slope) override {
    g_Game.SetMapCell(column, row, kind, height, slope);
  }
  void SetStageChanged() override { g_Game.mapChanged = 1; }
  // With force 0, a track that is already playing runs on instead of restarting. The result is
  // dropped, so a script does not learn that a track failed to start.
  void PlayBgm(const char* name, int loop) override { g_Game.PlayBgm(name, loop, 0); }
  void PauseBgm() override { g_Sound.PauseBgm(); }
  void StartBgmFade(uint8_t kind, int32_t length) override { g_Sound.StartBgmFade(kind, length); }
  void SetFade(uint8_t kind, int32_t frames, uint8_t colour) override { g_Game.SetFade(kind, frames, colour); }
  void SpawnEffect(uint8_t kind, int32_t x, int32_t y) override {
    EffectDesc desc;
    desc.kind = kind;
    desc.x = x;
    desc.y = y;
    g_Game.SpawnEffect(&desc);
  }
  void SetMessageText(const char* text, int32_t speed) override { g_Game.messageWindow.SetText(text, speed); }
  void ClearMessageSurface() override { g_Game.messageWindow.ClearSurface(); }
  void ResetMessageWindow() override { g_Game.messageWindow.Reset(); }
  void SetMessageWindowShown(int32_t shown) override { g_Game.messageWindowShown = shown; }

  void GetStoryValue(int32_t v, int32_t which) override {
    if (g_storyQueries.getStoryValue) g_storyQueries.getStoryValue(v, which);
  }
  void SetNextDemoFileName(const char* name) override { g_Game.SetNextDemoFileName(name); }
  void RequestDemoEnd() override { g_Game.demo.endRequest = 1; }
  int32_t GetMeanLevel() override { return g_Game.GetMeanLevel(); }

  void AllocDrawList(uint8_t count) override { g_Game.AllocDrawList(count); }
  void SetDrawObject(uint8_t k, int32_t objectIndex) override { g_Game.SetDrawObject(k, objectIndex); }

  const GraphicFrame* GetScriptFrames(int32_t set, int32_t frame) override {
    return g_storyQueries.getFrames ? g_storyQueries.getFrames(set, frame) : nullptr;
  }
  const TilePat* GetScriptTiles(int32_t set) override {
    return g_storyQueries.getTiles ? g_storyQueries.getTiles(set) : nullptr;
  }
  int32_t GetScriptSurface(int32_t set) override {
    return g_storyQueries.getSurface ? g_storyQueries.getSurface(set) : 0;
  }
  uint16_t GetStoryFace(int32_t c) override {
    const StoryChar* story = g_Game.GetStoryChar(c);
    return story ? story->GetFace() : 0;
  }
  // The order of the tests matters: head is checked against g_HeadCount before it picks a row, and
  // the row against null before skin indexes it.
  int32_t GetStoryHeadIcon(int32_t c) override {
    const StoryChar* story = g_Game.GetStoryChar(c);
    if (!story || !g_HeadSkinPat) return -1;
    const uint8_t head = story->GetHead();
    const uint16_t skin = story->GetSkinIndex();
    if (head >= g_HeadCount || skin >= g_SkinCount || !g_HeadSkinPat[head]) return -1;
    return g_HeadSkinPat[head][skin];
  }
};

GameScriptHost g_gameScriptHost;

}  // namespace

// Replaces the whole set by copy: a pointer left null here also clears one given earlier.
void SetScriptStoryQueries(const ScriptStoryQueries& queries) { g_storyQueries = queries; }

void InstallGameScriptHost() { SetStageScriptHost(&g_gameScriptHost); }
