// The fight-start scene, where the fighters stand in their start stance
// under the blinking banner, and the passage to the results.
#include "battle/Battle.h"
#include "battle/StatusPanel.h"
#include "battle/WeaponServices.h"
#include "data/BattleSetup.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "platform/Screen.h"

namespace {

constexpr int32_t FIGHT_START_FRAMES = 120;
constexpr int32_t BANNER_SWITCH_FRAME = 60;
constexpr int32_t BANNER_X = 124, BANNER_Y = 68;

bool InPlay(const Fighter& f) { return f.IsActive() && f.GetAction() != ACT_OUT; }

}  // namespace

// Each pass finishes for all fighters in play before the next one starts, so no fighter moves
// before every control step has run.
void Battle::UpdateRoundStart(Game& g) {
  const bool drawing = g_Screen.IsDrawEnabled() != 0;
  g.stage.UpdateObjects();
  if (drawing) g.stage.Draw();
  for (Fighter& f : g_Fighters)
    if (InPlay(f)) f.UpdateControl(g);
  for (Fighter& f : g_Fighters)
    if (InPlay(f)) f.StepAction(g, 0);
  for (Fighter& f : g_Fighters)
    if (InPlay(f)) f.UpdatePhysics(g);
  for (Fighter& f : g_Fighters)
    if (InPlay(f)) f.FollowPartner();
  PlaceHeldWeapons(g);
  if (drawing) DrawActors(g);
  // The count rises even when drawing is off, so skipped pictures do not lengthen the scene. The
  // 120th call changes the scene and draws no banner.
  if (++g.battleScenes.frames >= FIGHT_START_FRAMES) {
    g.scene = SCENE_FIGHT;
  } else if (drawing && (g.battleScenes.frames / 10) % 2 == 0 && g_RoundCallPat > 0) {
    DrawPatInfo banner;
    // The banner shows in alternate tens of frames: 1 to 9, hidden 10 to 19, back at 20. Pattern
    // g_RoundCallPat serves up to frame 59, the following one from 60.
    banner.PatNum = g_RoundCallPat + (g.battleScenes.frames < BANNER_SWITCH_FRAME ? 0 : 1);
    banner.x = BANNER_X;
    banner.y = BANNER_Y;
    g_Screen.DrawPat(banner);
  }
  if (drawing) DrawStatusPanel(g);
}

void Battle::EnterResults(Game& g, int32_t team) {
  g.scene = SCENE_RESULTS;
  g.battleScenes.frames = 0;
  g.outcome.winnerTeam = team;
  if (g_ReplayRecording && !g_ReplayPlayback) replay.StopRecord(g);
}
