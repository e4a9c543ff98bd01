// The demo scene's per-frame handler: the demo's script steps at the demo's
// speed and ends the demo itself, or the player ends it with A.
#include "battle/Battle.h"
#include "game/Game.h"
#include "modes/SceneKit.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "scenes/SceneMachine.h"

void UpdateDemo(Game& g) {
  if (g.pace.speedPercent > 100) g_ResyncTiming = 1;
  g.pace.speedAccumulator += g.pace.speedPercent;
  while (g.pace.speedAccumulator >= 100) {
    g.pace.speedAccumulator -= 100;
    g.stage.UpdateObjects();
    for (Effect& e : g.effects) e.Update();
    for (ItemSlot& item : g_Battle.floorItems) item.Tick();
    if (g.messageWindowShown) g.messageWindow.Update(g);
    ++g_StepCount;
  }
  g.stage.Draw();
  if (g.drawList.depthObjectCount > 0) g_Battle.DrawActors(g);
  for (Effect& e : g.effects) e.Draw(g);
  if (g.messageWindowShown) g.messageWindow.Draw();

  UpdatePlayerInput(0);
  if (ReadPadKeys(0).a) g.demo.endRequest = 1;
  if (g.demo.endRequest && g.wipe.state != WIPE_CLOSING) g.EndDemo();
}
