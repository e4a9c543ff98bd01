// The demo scene's per-frame handler.
//
// Demo scripts arrive with the stage script language. Until then a demo plays
// an empty stage; the opening stands in for its script by ending itself after
// OPENING_STAND_IN_STEPS steps, as the real opening script does when it is
// over, so that the game still boots through to the title.
#include "battle/Battle.h"
#include "game/Game.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "scenes/SceneMachine.h"

namespace {
constexpr int32_t OPENING_STAND_IN_STEPS = 90;
}  // namespace

void UpdateDemo(Game& g) {
  if (g.speedPercent > 100) g_ResyncTiming = 1;
  g.speedAccumulator += g.speedPercent;
  while (g.speedAccumulator >= 100) {
    g.speedAccumulator -= 100;
    for (Effect& e : g.effects) e.Update();
    for (ItemSlot& item : g_Battle.floorItems) item.Tick();
    if (g.messageWindowShown) g.messageWindow.Update();
    ++g_StepCount;
    ++g.sceneCounters[0];
  }
  if (g.depthObjectCount > 0) g_Battle.DrawActors(g);
  for (Effect& e : g.effects) e.Draw();
  if (g.messageWindowShown) g.messageWindow.Draw();

  if (g.demoFollowUp == 1 && g.sceneCounters[0] >= OPENING_STAND_IN_STEPS) g.demoEndRequest = 1;

  UpdatePlayerInput(0);
  if (IsButtonTriggered(0, 0)) g.demoEndRequest = 1;
  if (g.demoEndRequest && g.wipeState != WIPE_CLOSING) g.EndDemo();
}
