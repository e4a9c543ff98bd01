#include "battle/StoryActors.h"

#include "battle/BattlePictures.h"

#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/HeadTable.h"
#include "data/ScriptVars.h"
#include "data/SkinColor.h"
#include "data/Stage.h"
#include "data/TilePat.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "game/GameScriptHost.h"

void GetStoryValue(Game& g, int32_t variable, int32_t which) {
  if (variable < 0 || variable >= SCRIPT_VAR_COUNT) return;
  int32_t& out = ScriptVars[variable];
  switch (which) {
    case 0:
      // Before the first round there is no share to give.
      out = g.story.round == 0 ? 0 : g.story.points[0] * 100 / (g.story.round * 4);
      break;
    case 1: out = g.cast.chars[1].GetRosterNo(); break;
    case 2: out = g.cast.chars[0].GetStyle(); break;
    case 3: out = g.cast.chars[1].GetStyle(); break;
    case 4: out = g.cast.chars[0].GetRosterNo(); break;
    case 5: out = g.story.defeatCount; break;
    case 6: out = g_Fighters[2].GetKind(); break;
    default: break;
  }
}

namespace {

bool SkinExists(int32_t skin) { return skin >= 0 && skin < g_SkinCount; }

}  // namespace

int32_t SetupStoryActors(Game& g) {
  if (g_HeadSkinPat) {
    for (int32_t h = 0; h < g_HeadCount; ++h)
      for (int32_t s = 0; s < g_SkinCount; ++s) g_HeadSkinPat[h][s] = 0;
  }
  for (int i = 0; i < 2; ++i) {
    Fighter& f = g_Fighters[i];
    const StoryChar& c = g.cast.chars[i];
    const uint8_t style = c.GetStyle();
    const uint8_t skin = c.GetSkinIndex();
    f.SetTeam(0);
    f.SetStyle(style);
    // Each fighter's body sheet is the first of its style's: the loading of
    // its graphics reads the table as it stands for that fighter.
    for (auto& table : g_StyleBodySkin) {
      if (!table) continue;
      for (int32_t s = 0; s < g_SkinCount; ++s) table[s] = -1;
    }
    if (style < 4 && g_StyleBodySkin[style] && SkinExists(skin)) g_StyleBodySkin[style][skin] = 0;
    f.SetSkinIndex(skin);
    // The demo's actors in draw modes 2 to 5 are drawn from this sheet; its
    // patterns come after the demo's and go with them when the demo ends.
    f.LoadGraphics(g, -1);
    if (g_HeadSkinPat && c.GetHead() < g_HeadCount && SkinExists(skin)) g_HeadSkinPat[c.GetHead()][skin] = 1;
  }
  // A demo's figures of the common set may show any roster character, whose
  // head is drawn from its icon as the story characters' are: every head the
  // roster wears is cut, after the demo's pictures, so that the demo's end
  // lets go of them too.
  MarkRosterHeads();
  BuildHeadIcons();
  return 1;
}

namespace {

// The graphic set of a demo's story actor: the common set for sets 1 and 2,
// the style's set for the others; -1 for a style without a set.
int32_t ActorGraphicSet(int32_t set) {
  if ((set - 1) / 2 == 0) return 0;
  const int32_t s = g_Fighters[(set - 1) % 2].GetStyle() + 1;
  return s < FRAME_SET_COUNT ? s : -1;
}

}  // namespace

GraphicFrame* GetScriptFrames(Game& g, int32_t set, int32_t frame) {
  if (frame < 0) return nullptr;
  if (set == 0) {
    if (!g.anteroomArt.frames || static_cast<uint32_t>(frame) >= g.anteroomArt.frameCount) return nullptr;
    return &g.anteroomArt.frames[frame];
  }
  if (set < 1 || set > 4) return nullptr;
  const int32_t gs = ActorGraphicSet(set);
  if (gs < 0 || !g_FrameSets[gs] || frame >= g_FrameSetCounts[gs]) return nullptr;
  return &g_FrameSets[gs][frame];
}

TilePat* GetScriptTiles(Game& g, int32_t set) {
  if (set == 0) return g.anteroomArt.tiles;
  if (set < 0) return nullptr;
  const int32_t gs = ActorGraphicSet(set);
  return gs < 0 ? nullptr : g_TileSets[gs].get();
}

int32_t GetScriptSurface(Game& g, int32_t set) {
  if (set == 0) return g.anteroomArt.bodyPattern;
  if (set == 1 || set == 2) return g_Fighters[set - 1].GetBodyPattern();
  return 0;
}

void InstallStoryActorHooks() {
  StageHooks hooks = GetStageHooks();
  hooks.setupStoryActors = [] { SetupStoryActors(g_Game); };
  SetStageHooks(hooks);
  ScriptStoryQueries queries;
  queries.getStoryValue = [](int32_t variable, int32_t which) { GetStoryValue(g_Game, variable, which); };
  queries.getFrames = [](int32_t set, int32_t frame) -> const GraphicFrame* {
    return GetScriptFrames(g_Game, set, frame);
  };
  queries.getTiles = [](int32_t set) -> const TilePat* { return GetScriptTiles(g_Game, set); };
  queries.getSurface = [](int32_t set) { return GetScriptSurface(g_Game, set); };
  SetScriptStoryQueries(queries);
}
