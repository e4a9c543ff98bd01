// The battle's scenes and the services the front end calls. The battle itself
// is not written yet; until then a battle request opens the fight-start
// scene as a stand-in that A leaves for the title.
#include "game/Game.h"
#include "platform/FrameLoop.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"

void Game::ShowSystemMessage(const char* text, int32_t frames) { noticeLine.Show(text, frames); }

void Game::ToggleReplayRecording() {
  if (scene >= SCENE_FIGHT_START && scene <= SCENE_RESULTS) {
    ShowSystemMessage("げんざいは　へんこうできません$1", 120);
    return;
  }
  g_ReplayRecording = !g_ReplayRecording;
  ShowSystemMessage(g_ReplayRecording ? "リプレイデータの　ほぞんを　かいしします$1"
                                      : "リプレイデータの　ほぞんを　やめました$1",
                    120);
}

void Game::StartReplayPlayback() {
  if (scene != SCENE_TITLE) {
    ShowSystemMessage("タイトルがめんいがいでは　さいせいできません$1", 120);
    return;
  }
  g_ReplayPlayback = 1;
  nextScene = SCENE_FIGHT;
  wipeState = WIPE_CLOSING;
}

void Game::EnterBattle() {
  g_ResyncTiming = 1;
  if (g_ReplayPlayback) {
    // No replay can be read yet: as for a file that cannot be loaded.
    scene = SCENE_NONE;
    ReturnToTitle();
    return;
  }
  EnterStandInScene(SCENE_FIGHT_START);
}

void Game::EnterRematch() { EnterStandInScene(SCENE_FIGHT_START); }
void Game::FreeBattle() {}
void Game::UpdateRoundStart() { UpdateStandInScene(); }
void Game::UpdateBattle() { UpdateStandInScene(); }
void Game::UpdateResults() { UpdateStandInScene(); }
void Game::ReleaseBodyGraphicsAndTeams() { FreePresetTeams(); }
void Game::ReleaseBodyGraphics() {}
void Game::ReleaseStageSelectBitmap() {}

// The stage list arrives with the stages; until then there is none.
int32_t Game::BuildStageList() {
  FreeStageList();
  return 0;
}

void Game::FreeStageList() {
  stageList = nullptr;
  stageCount = 0;
}
