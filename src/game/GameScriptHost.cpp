#include "game/GameScriptHost.h"

#include <cstdio>

#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/ScriptVars.h"
#include "data/StageScriptHost.h"
#include "game/Game.h"
#include "platform/SoundSystem.h"

namespace {

ScriptFighterQueries g_fighterQueries;

int32_t FighterStyle(int32_t i) { return g_fighterQueries.style ? g_fighterQueries.style(i) : 0; }

// The message window's own calls. The window is connected where it is built.
void ShowMessageText(const char* /*text*/, int32_t /*speed*/) {
  // The message window is connected here where it is built: SetText (text, speed).
}
void ClearMessagePicture() {
  // The message window is connected here where it is built: ClearSurface.
}
void ResetMessage() {
  // The message window is connected here where it is built: Reset.
}

class GameScriptHost final : public StageScriptHost {
 public:
  void SetMapCell(int32_t column, int32_t row, int32_t kind, int32_t height, int32_t slope) override {
    g_Game.SetMapCell(column, row, kind, height, slope);
  }
  void SetStageChanged() override { g_Game.mapChanged = 1; }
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
  void SetMessageText(const char* text, int32_t speed) override { ShowMessageText(text, speed); }
  void ClearMessageSurface() override { ClearMessagePicture(); }
  void ResetMessageWindow() override { ResetMessage(); }
  void SetMessageWindowShown(int32_t shown) override { g_Game.messageWindowShown = shown; }

  void GetStoryValue(int32_t v, int32_t which) override {
    if (v < 0 || v >= SCRIPT_VAR_COUNT) return;
    const StoryState& story = g_Game.story;
    switch (which) {
      case 0:
        // Round 0 has no share to give; the interludes start in later rounds.
        if (story.round != 0) ScriptVars[v] = story.points * 100 / (story.round * 4);
        break;
      case 1:
        ScriptVars[v] = g_Game.storyChars[1].GetRosterNo();
        break;
      case 2:
        ScriptVars[v] = g_Game.storyChars[0].GetStyle();
        break;
      case 3:
        ScriptVars[v] = g_Game.storyChars[1].GetStyle();
        break;
      case 4:
        ScriptVars[v] = g_Game.storyChars[0].GetRosterNo();
        break;
      case 5:
        ScriptVars[v] = story.defeatCount;
        break;
      case 6:
        ScriptVars[v] = g_fighterQueries.kind ? g_fighterQueries.kind(2) : 0;
        break;
      default:
        break;
    }
  }
  void SetNextDemoFileName(const char* name) override { g_Game.SetNextDemoFileName(name); }
  void RequestDemoEnd() override { g_Game.demoEndRequest = 1; }
  int32_t GetMeanLevel() override { return g_Game.GetMeanLevel(); }

  void AllocDrawList(uint8_t count) override { g_Game.AllocDrawList(count); }
  void SetDrawObject(uint8_t k, int32_t objectIndex) override { g_Game.SetDrawObject(k, objectIndex); }

  const GraphicFrame* GetScriptFrames(int32_t set, int32_t frame) override {
    if (set == 0) {
      if (!g_Game.anteroomFrames || frame < 0 || static_cast<uint32_t>(frame) >= g_Game.anteroomFrameCount)
        return nullptr;
      return &g_Game.anteroomFrames[frame];
    }
    if (set < 1 || set > 4) return nullptr;
    const int32_t frameSet = set <= 2 ? 0 : FighterStyle((set - 1) % 2) + 1;
    if (frameSet < 0 || frameSet >= FRAME_SET_COUNT || !g_FrameSets[frameSet]) return nullptr;
    if (frame < 0 || frame >= g_FrameSetCounts[frameSet]) return nullptr;
    return &g_FrameSets[frameSet][frame];
  }
  const TilePat* GetScriptTiles(int32_t set) override {
    if (set == 0) return g_Game.anteroomTiles;
    if (set < 0) return nullptr;
    const int32_t tileSet = (set - 1) / 2 == 0 ? 0 : FighterStyle((set - 1) % 2) + 1;
    if (tileSet < 0 || tileSet >= FRAME_SET_COUNT) return nullptr;
    return g_TileSets[tileSet].get();
  }
  int32_t GetScriptSurface(int32_t set) override {
    if (set == 0) return g_Game.anteroomPicture;
    if ((set == 1 || set == 2) && g_fighterQueries.bodyPattern) return g_fighterQueries.bodyPattern(set - 1);
    return 0;
  }
  uint16_t GetStoryFace(int32_t c) override {
    const StoryChar* story = g_Game.GetStoryChar(c);
    return story ? story->GetFace() : 0;
  }
};

GameScriptHost g_gameScriptHost;

}  // namespace

void SetScriptFighterQueries(const ScriptFighterQueries& queries) { g_fighterQueries = queries; }

void InstallGameScriptHost() { SetStageScriptHost(&g_gameScriptHost); }
