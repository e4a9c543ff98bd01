#include "battle/Battle.h"

#include "data/BattleSetup.h"
#include "data/Palette.h"
#include "data/StageObject.h"
#include "game/Game.h"
#include "platform/FrameLoop.h"
#include "platform/Screen.h"

Battle::~Battle() { FreeStageList(); }

void Battle::ToggleReplayRecording(Game& g) {
  if (g.scene >= SCENE_FIGHT_START && g.scene <= SCENE_RESULTS) {
    g.ShowSystemMessage("げんざいは　へんこうできません$1", 120);
    return;
  }
  g_ReplayRecording = !g_ReplayRecording;
  g.ShowSystemMessage(g_ReplayRecording ? "リプレイデータの　ほぞんを　かいしします$1"
                                        : "リプレイデータの　ほぞんを　やめました$1",
                      120);
}

void Battle::StartReplayPlayback(Game& g) {
  if (g.scene != SCENE_TITLE) {
    g.ShowSystemMessage("タイトルがめんいがいでは　さいせいできません$1", 120);
    return;
  }
  BeginReplay(g);
  g.nextScene = SCENE_FIGHT;
  g.wipe.state = WIPE_CLOSING;
}

// A replay brings the terrain rules its battle was fought under; a file
// written before they were kept plays under those of "QV.ini", as a battle
// set up in the mode select takes them, so that a recording made there
// plays back the same.
void Battle::BeginReplay(Game& g) {
  g_ReplayPlayback = 1;
  g_BattleSetup.GroundDamage = g.defaultSetup.GroundDamage;
  g_BattleSetup.BlackHoleType = g.defaultSetup.BlackHoleType;
}

void Battle::ReleaseBodyGraphicsAndTeams(Game& g) {
  ReleaseBodyGraphics();
  g.FreePresetTeams();
}

// The body pictures are the last slots the selection scenes load; without
// them (0) there is nothing of theirs to release.
void Battle::ReleaseBodyGraphics() {
  if (g_CharSelBodyPat <= 0) return;
  g_Screen.ReleasePat(g_CharSelBodyPat);
  g_CharSelBodyPat = 0;
}

ActorDepths Battle::GetActorDepths() const {
  ActorDepths d;
  for (int i = 0; i < 8; ++i) {
    const Fighter& f = g_Fighters[i];
    d.fighters[i] = {f.IsActive() != 0, f.GetY(), f.GetDrawOrder()};
    d.items[i] = {floorItems[i].IsInUse() != 0, floorItems[i].GetY()};
    d.weapons[i] = {weapons[i].IsActive() != 0, static_cast<uint8_t>(weapons[i].GetState()), weapons[i].GetY()};
  }
  return d;
}

void Battle::DrawActors(Game& g) {
  const ActorDepths actors = GetActorDepths();
  // The stage keys its objects by whole pixels of depth.
  const ObjectDepthFn objectDepth = [&g](int32_t objectIndex, int32_t& depthY) {
    const StageObject* o = g.stage.GetObject(objectIndex);
    if (!o) return false;
    depthY = o->GetDepthPx() * 100;
    return true;
  };
  g.OrderDrawList(g.scene != SCENE_DEMO ? &actors : nullptr, objectDepth);
  for (int32_t j = 0; j < g.drawList.length; ++j) {
    const uint16_t code = g.drawList.codes[j];
    if (code >= DRAW_FIGHTER && code < DRAW_ITEM) g_Fighters[code - DRAW_FIGHTER].Draw(g);
    else if (code >= DRAW_ITEM && code < DRAW_WEAPON) floorItems[code - DRAW_ITEM].Draw(g);
    else if (code >= DRAW_WEAPON && code < DRAW_OBJECT) weapons[code - DRAW_WEAPON].Draw(g);
    else if (code >= DRAW_OBJECT && code - DRAW_OBJECT < g.drawList.depthObjectCount) {
      // Actors' patterns count from the first the script loaded, just after
      // the back picture.
      if (StageObject* o = g.stage.GetObject(g.drawList.depthObjectTable[code - DRAW_OBJECT])) o->Draw(g.stage.GetStageSurface() + 1);
    }
  }
}
