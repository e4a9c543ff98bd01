// The scene table, the request protocol and the curtain wipe between scenes.
#include <cstring>
#include <strings.h>

#include "game/FrontEndScenes.h"
#include "game/Game.h"
#include "modes/ModeScenes.h"
#include "platform/FrameLoop.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"

namespace {

using SceneFn = void (*)(Game&);

// One scene's hooks. The handler runs for the current scene; exit and then entry run once in
// UpdateTransition, at the moment the closing curtain has covered the screen.
struct SceneRow {
  SceneFn handler;
  SceneFn entry;  // null: the scene cannot be asked for
  SceneFn exit;   // null: nothing to free
};

// The selector has to be set before the curtain has closed, because it is read only here, when the
// demo scene is entered.
void EnterDemoBySelector(Game& g) {
  switch (g.demoSelector) {
    case 1: g.StartOpeningDemo(); break;
    case 2: g.StartStoryDemo1(); break;
    case 3: g.StartStoryDemo2(); break;
    case 4: g.StartStoryDemo3(); break;
    case 5: g.StartStoryEnding(); break;
    case 7: g.StartPelgrathEnding(); break;
    default: break;  // 6 and others have no starter here
  }
}

// Playback is switched off here because EnterFight and ExitBattleScenes both test the flag; left
// set, it would make a later fight asked for from the results a new battle instead of a rematch.
void EnterTitleScene(Game& g) {
  g_ReplayPlayback = 0;
  g.EnterTitle();
}

// At this point scene still names the scene being left, so a fight asked for from the results is a
// rematch. It relies on ExitBattleScenes having kept the battle under the same playback test;
// change the two conditions together.
void EnterFight(Game& g) {
  if (g.scene == SCENE_RESULTS && g_ReplayPlayback == 0) g.EnterRematch();
  else g.EnterBattle();
}

// Runs before the entry hook, while nextScene already holds the target, which is how it can tell a
// rematch from leaving the battle.
void ExitBattleScenes(Game& g) {
  if (g.nextScene == SCENE_FIGHT && g_ReplayPlayback == 0) return;  // the rematch keeps it
  g.FreeBattle();
}

// The three scenes named here are visits from which the anteroom's pictures are still wanted, so
// they stay loaded; any other target frees them.
void ExitAnteroom(Game& g) {
  if (g.nextScene == SCENE_STORY_STATUS || g.nextScene == SCENE_RANKING || g.nextScene == SCENE_SAVE_MENU)
    return;
  g.FreeAnteroomCG();
  g.FreeAnteroomTiles();
  if (g.anteroomPicture >= 0) g_Screen.ReleasePat(g.anteroomPicture);
  // With -1 stored, another exit without a newly loaded picture releases nothing, instead of a
  // slot that may have a new owner.
  g.anteroomPicture = -1;
}

void ExitAwards(Game& g) {
  if (g.sceneCounters[0] >= 0) g_Sound.FreeSamplesFrom(g.sceneCounters[0]);
  g_Screen.ReleasePat(g.messageWindow.GetPattern());
}

// Indexed by scene number; row 0 stands for "no scene".
const SceneRow kScenes[SCENE_COUNT + 1] = {
    /* 0 */ {nullptr, nullptr, nullptr},
    /* 1 */ {[](Game& g) { g.UpdateDemo(); }, EnterDemoBySelector, [](Game& g) { g.EndDemoScene(); }},
    /* 2 */ {[](Game& g) { g.UpdateTitle(); }, EnterTitleScene, nullptr},
    /* 3 */ {UpdateModeSelect, EnterModeSelect, nullptr},
    /* 4 */ {UpdateStoryConfig, EnterStoryConfig, nullptr},
    /* 5 */ {UpdateOptions, EnterOptions, nullptr},
    /* 6 */ {UpdateWeaponRate, EnterWeaponRate, nullptr},
    /* 7 */ {UpdateKeyConfig, EnterKeyConfig, nullptr},
    /* 8 */ {UpdateCharacterSelect, EnterCharacterSelect, [](Game& g) { g.ReleaseBodyGraphicsAndTeams(); }},
    /* 9 */ {UpdateStageSelect, EnterStageSelect, [](Game& g) { g.ReleaseStageSelectBitmap(); }},
    /* 10 */ {[](Game& g) { g.UpdateRoundStart(); }, nullptr, ExitBattleScenes},
    /* 11 */ {[](Game& g) { g.UpdateBattle(); }, EnterFight, ExitBattleScenes},
    /* 12 */ {[](Game& g) { g.UpdateResults(); }, nullptr, ExitBattleScenes},
    /* 13 */ {UpdateProfileEntry, EnterProfileEntry, nullptr},
    /* 14 */ {UpdateStoryStatus, EnterStoryStatus, [](Game& g) { g.ReleaseBodyGraphics(); }},
    /* 15 */ {UpdateMatchTable, EnterMatchTable, nullptr},
    /* 16 */ {UpdateMatchResult, EnterMatchResult, nullptr},
    /* 17 */ {UpdateRanking, EnterRanking, nullptr},
    /* 18 */ {UpdateLevelUp, EnterLevelUp, nullptr},
    /* 19 */ {UpdateAnteroom, EnterAnteroom, ExitAnteroom},
    /* 20 */ {UpdateSaveMenu, EnterSaveMenu, nullptr},
    /* 21 */ {UpdateStagePlan, EnterStagePlan, [](Game& g) { g.ReleaseStageSelectBitmap(); }},
    /* 22 */ {UpdateTeamEdit, EnterTeamEdit, [](Game& g) { g.ReleaseBodyGraphicsAndTeams(); }},
    /* 23 */ {UpdateBoutEntry, EnterBoutEntry, [](Game& g) { g.ReleaseBodyGraphicsAndTeams(); }},
    /* 24 */ {UpdateBoutRanking, EnterBoutRanking, [](Game& g) { g.EndDemoScene(); }},
    /* 25 */ {UpdateAwards, EnterAwards, ExitAwards},
    /* 26 */ {UpdateFinalRanking, EnterFinalRanking, [](Game& g) { g.EndDemoScene(); }},
    /* 27 */ {UpdateTournamentEnding, EnterTournamentEnding, [](Game& g) { g.EndDemoScene(); }},
};

// The table has SCENE_COUNT + 1 rows, so SCENE_COUNT itself is a valid index. Scene 0 and numbers
// outside the table give null, and the three Run methods then do nothing.
const SceneRow* RowOf(int32_t scene) {
  return scene >= 1 && scene <= SCENE_COUNT ? &kScenes[scene] : nullptr;
}

// Curtain width in 20-pixel steps for wipe counter c: 0, 2, 4, 5, 6, 6, 7, 7, 8, 8.
int32_t CurtainSteps(int32_t c) { return c < 3 ? 2 * c : c / 2 + 4; }

}  // namespace

void Game::RunSceneHandler() {
  if (const SceneRow* row = RowOf(scene); row && row->handler) row->handler(*this);
}

// The number is passed in because scene still holds the old one; the entry function is what
// changes it.
void Game::RunSceneEntry(int32_t next) {
  if (const SceneRow* row = RowOf(next); row && row->entry) row->entry(*this);
}

// Looks up the scene being left, so it must run before an entry function overwrites scene.
void Game::RunSceneExit() {
  if (const SceneRow* row = RowOf(scene); row && row->exit) row->exit(*this);
}

// Nothing switches yet: the current scene stays until UpdateTransition has closed the curtain. A
// second request before then replaces the target and starts the curtain again from open.
void Game::RequestScene(int32_t next) {
  nextScene = next;
  wipeState = WIPE_CLOSING;
  wipeCounter = 0;
}

// The counter is not restarted here. UpdateTransition leaves it at 0 after each wipe, so a call
// between wipes starts from an open curtain, and one during a wipe goes on from the present count.
void Game::ReturnToTitle() {
  wipeState = WIPE_CLOSING;
  nextScene = SCENE_TITLE;
}

void Game::UpdateTransition() {
  if (wipeState == WIPE_NONE) return;
  // Counts from 9 on hold the full width: 20 * 8 = 160, half of the 320-pixel screen. Count 4
  // gives 20 * 6 = 120.
  const int32_t width = 20 * CurtainSteps(wipeCounter < 10 ? wipeCounter : 9);
  if (wipeState == WIPE_OPENING) {
    // While opening, the width is the gap on each side of the middle: 0 covers the whole screen,
    // and 160 leaves both rectangles empty.
    Rect left{0, 0, 160 - width, 240};
    Rect right{160 + width, 0, 320, 240};
    g_Screen.FillRect(&left, 0);
    g_Screen.FillRect(&right, 0);
  } else {
    Rect left{0, 0, width, 240};
    Rect right{320 - width, 0, 320, 240};
    g_Screen.FillRect(&left, 0);
    g_Screen.FillRect(&right, 0);
  }
  ++wipeCounter;
  if (wipeCounter < WIPE_FRAMES) return;

  if (wipeState == WIPE_CLOSING) {
    // The old scene frees its things first, while scene and nextScene still name both ends of the
    // change; the exit hooks choose by them.
    RunSceneExit();
    g_ResyncTiming = 1;
    // Cleared before the new scene starts, because an entry function may set WIPE_OPENING itself
    // and clearing it afterwards would cancel that.
    wipeState = WIPE_NONE;
    wipeCounter = 0;
    previousScene = scene;
    // A pending demo file goes before nextScene. The name is copied because starting the demo may
    // write a new name into the same buffer; a different name stays there and is started at the
    // next closing.
    if (pendingDemoFile[0] != 0) {
      char copy[sizeof pendingDemoFile];
      std::memcpy(copy, pendingDemoFile, sizeof copy);
      copy[sizeof copy - 1] = 0;
      StartDemoFile(copy);
      // A demo that names itself again must not chain for ever.
      if (strncasecmp(pendingDemoFile, copy, sizeof pendingDemoFile) == 0)
        std::memset(pendingDemoFile, 0, sizeof pendingDemoFile);
      wipeState = WIPE_OPENING;
    } else {
      RunSceneEntry(nextScene);
    }
  } else {
    wipeState = WIPE_NONE;
    wipeCounter = 0;
    fadeKind = 0;
    fadeLevel = 0;
  }
}
