// The scene table, one update and the curtain wipe between scenes.
#include "scenes/SceneMachine.h"

#include <strings.h>

#include <cstring>
#include <string>

#include "battle/Battle.h"
#include "game/Game.h"
#include "host/Host.h"
#include "modes/ModeScenes.h"
#include "modes/TournamentResults.h"
#include "platform/FrameLoop.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"
#include "scenes/FrontEndScenes.h"

namespace {

using SceneFn = void (*)(Game&);

// One scene's three steps. The RunScene functions skip a null one, so a row needs to fill in just
// what its scene has.
struct SceneRow {
  SceneFn handler;
  SceneFn entry;  // null: the scene cannot be asked for
  SceneFn exit;   // null: nothing to free
};

void EnterDemoBySelector(Game& g) {
  switch (g.demo.selector) {
    case 1: g.StartOpeningDemo(); break;
    case 2: g.StartStoryDemo1(); break;
    case 3: g.StartStoryDemo2(); break;
    case 4: g.StartStoryDemo3(); break;
    case 5: g.StartStoryEnding(); break;
    case 7: g.StartPelgrathEnding(); break;
    default: break;  // 6 and others have no starter here
  }
}

void EnterTitleScene(Game& g) {
  // EnterFight and ExitBattleScenes both test this flag. Cleared here, a fight started from the
  // title's menus is treated as an ordinary one.
  g_ReplayPlayback = 0;
  EnterTitle(g);
}

// The entry runs while g.scene still names the scene being left, which is how a rematch from the
// results is told from a new battle. During a replay the battle is built anew even then, since
// ExitBattleScenes has freed it.
void EnterFight(Game& g) {
  if (g.scene == SCENE_RESULTS && g_ReplayPlayback == 0) g_Battle.EnterRematch(g);
  else g_Battle.EnterBattle(g);
}

// The other half of the rematch rule in EnterFight: what is kept here is what EnterRematch goes on
// with. The two conditions have to be changed together.
void ExitBattleScenes(Game& g) {
  if (g.nextScene == SCENE_FIGHT && g_ReplayPlayback == 0) return;  // the rematch keeps it
  g_Battle.FreeBattle(g);
}

void ReleaseBodiesAndTeams(Game& g) { g_Battle.ReleaseBodyGraphicsAndTeams(g); }
void ReleaseBodies(Game&) { g_Battle.ReleaseBodyGraphics(); }
void ReleaseStageSelect(Game&) { g_Battle.ReleaseStageSelectBitmap(); }
void EndDemoScene(Game& g) { g.EndDemoScene(); }

// The status, ranking and save scenes leave the anteroom's art loaded; any other destination frees
// it.
void ExitAnteroom(Game& g) {
  if (g.nextScene == SCENE_STORY_STATUS || g.nextScene == SCENE_RANKING || g.nextScene == SCENE_SAVE_MENU)
    return;
  g.FreeAnteroomCG();
  g.FreeAnteroomTiles();
  if (g.anteroomArt.bodyPattern >= 0) g_Screen.ReleasePat(g.anteroomArt.bodyPattern);
  // -1 marks the pattern as gone, so a later exit does not release the same number again. Pattern
  // 0 counts as a real one.
  g.anteroomArt.bodyPattern = -1;
}

void ExitAwards(Game& g) {
  if (Awards().cheerSample >= 0) g_Sound.FreeSamplesFrom(Awards().cheerSample);
  g_Screen.ReleasePat(g.messageWindow.GetSurface());
}

// Indexed by scene number; row 0 stands for "no scene".
const SceneRow SCENES[SCENE_COUNT + 1] = {
    /* 0 */ {nullptr, nullptr, nullptr},
    /* 1 */ {UpdateDemo, EnterDemoBySelector, EndDemoScene},
    /* 2 */ {UpdateTitle, EnterTitleScene, nullptr},
    /* 3 */ {UpdateModeSelect, EnterModeSelect, nullptr},
    /* 4 */ {UpdateStoryConfig, EnterStoryConfig, nullptr},
    /* 5 */ {UpdateOptions, EnterOptions, nullptr},
    /* 6 */ {UpdateWeaponRate, EnterWeaponRate, nullptr},
    /* 7 */ {UpdateKeyConfig, EnterKeyConfig, nullptr},
    /* 8 */ {UpdateCharacterSelect, EnterCharacterSelect, ReleaseBodiesAndTeams},
    /* 9 */ {UpdateStageSelect, EnterStageSelect, ReleaseStageSelect},
    /* 10 */ {[](Game& g) { g_Battle.UpdateRoundStart(g); }, nullptr, ExitBattleScenes},
    /* 11 */ {[](Game& g) { g_Battle.UpdateBattle(g); }, EnterFight, ExitBattleScenes},
    /* 12 */ {[](Game& g) { g_Battle.UpdateResults(g); }, nullptr, ExitBattleScenes},
    /* 13 */ {UpdateProfileEntry, EnterProfileEntry, nullptr},
    /* 14 */ {UpdateStoryStatus, EnterStoryStatus, ReleaseBodies},
    /* 15 */ {UpdateMatchTable, EnterMatchTable, nullptr},
    /* 16 */ {UpdateMatchResult, EnterMatchResult, nullptr},
    /* 17 */ {UpdateRanking, EnterRanking, nullptr},
    /* 18 */ {UpdateLevelUp, EnterLevelUp, nullptr},
    /* 19 */ {UpdateAnteroom, EnterAnteroom, ExitAnteroom},
    /* 20 */ {UpdateSaveMenu, EnterSaveMenu, nullptr},
    /* 21 */ {UpdateStagePlan, EnterStagePlan, ReleaseStageSelect},
    /* 22 */ {UpdateTeamEdit, EnterTeamEdit, ReleaseBodiesAndTeams},
    /* 23 */ {UpdateBoutEntry, EnterBoutEntry, ReleaseBodiesAndTeams},
    /* 24 */ {UpdateBoutRanking, EnterBoutRanking, EndDemoScene},
    /* 25 */ {UpdateAwards, EnterAwards, ExitAwards},
    /* 26 */ {UpdateFinalRanking, EnterFinalRanking, EndDemoScene},
    /* 27 */ {UpdateTournamentEnding, EnterTournamentEnding, EndDemoScene},
};

// Number 0 and anything outside the table give null, which the three RunScene functions treat as
// nothing to do.
const SceneRow* RowOf(int32_t scene) {
  return scene >= 1 && scene <= SCENE_COUNT ? &SCENES[scene] : nullptr;
}

// Curtain width in 20-pixel steps for wipe counter c: 0, 2, 4, 5, 6, 6, 7, 7, 8, 8.
int32_t CurtainSteps(int32_t c) { return c < 3 ? 2 * c : c / 2 + 4; }

void RunSceneHandler(Game& g) {
  if (const SceneRow* row = RowOf(g.scene); row && row->handler) row->handler(g);
}

void RunSceneEntry(Game& g, int32_t next) {
  if (const SceneRow* row = RowOf(next); row && row->entry) row->entry(g);
}

void RunSceneExit(Game& g) {
  if (const SceneRow* row = RowOf(g.scene); row && row->exit) row->exit(g);
}

}  // namespace

// The order is the layering: the scene draws first, the curtain goes over it, then the fade, then
// the notice line. A scene change happens inside UpdateTransition, after the old handler has run,
// so the new scene's handler gets its first turn in the next frame.
void RunFrame(Game& g, uint8_t drawFlag) {
  g_Screen.SetDrawFrame(drawFlag);
  RunSceneHandler(g);
  UpdateTransition(g);
  g.DrawFade();
  g.noticeLine.Update();
}

void UpdateTransition(Game& g) {
  if (g.wipe.state == WIPE_NONE) return;
  // The counter is held at 9, where 8 steps of 20 pixels make 160, half the screen, so the width
  // cannot grow past the middle. Counter 3 gives 5 steps, or 100 pixels.
  const int32_t width = 20 * CurtainSteps(g.wipe.counter < 10 ? g.wipe.counter : 9);
  if (g.wipe.state == WIPE_OPENING) {
    // Opening uncovers from the middle outwards: width 0 leaves both halves black, and width 160
    // leaves two empty rectangles. Closing below grows the halves inwards from the edges.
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
  ++g.wipe.counter;
  if (g.wipe.counter < WIPE_FRAMES) return;

  if (g.wipe.state == WIPE_CLOSING) {
    // The exit has to run before the scene number changes: RunSceneExit looks up g.scene, and some
    // exits compare g.nextScene to decide what to keep.
    RunSceneExit(g);
    // A tap made on the screen that closed, which no reading saw, is not
    // carried over to the next one.
    host::Current().DropKeptTaps();
    g_ResyncTiming = 1;
    // Reset before the entry runs, because entries set WIPE_OPENING themselves; clearing it
    // afterwards would lose the opening.
    g.wipe.state = WIPE_NONE;
    g.wipe.counter = 0;
    // Saved now, as the entry below overwrites g.scene.
    g.previousScene = g.scene;
    // A pending demo file takes precedence over the requested scene, whose entry is then not run.
    if (g.demo.pendingFile[0] != 0) {
      char copy[sizeof g.demo.pendingFile];
      // Starting the demo may put a new name into pendingFile, so the old one is kept apart for
      // the comparison below. An unchanged name, in whatever case, is cleared; a different one
      // stays for the next closing.
      std::memcpy(copy, g.demo.pendingFile, sizeof copy);
      copy[sizeof copy - 1] = 0;
      g.StartDemoFile(copy, g.demo.pendingAsker.empty() ? "a demo" : g.demo.pendingAsker.c_str());
      // A demo that names itself again must not chain for ever.
      if (strncasecmp(g.demo.pendingFile, copy, sizeof g.demo.pendingFile) == 0)
        std::memset(g.demo.pendingFile, 0, sizeof g.demo.pendingFile);
      g.wipe.state = WIPE_OPENING;
    } else {
      RunSceneEntry(g, g.nextScene);
    }
  } else {
    g.wipe.state = WIPE_NONE;
    g.wipe.counter = 0;
    // The fade is dropped along with the finished wipe, before RunFrame reaches DrawFade in this
    // same update.
    g.fade.kind = 0;
    g.fade.level = 0;
  }
}
