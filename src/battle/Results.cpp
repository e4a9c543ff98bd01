/*
 * Runs the results scene from one frame counter that Battle::UpdateResults raises by one per call
 * and stops at 241. Frame 25 starts the music, the frames before 240 blink the banner, and frame
 * 240 resets the cursor and writes the outcome back, except after a replay. From then on RunMenu
 * serves the modes that have a menu, while story and tournament leave through the scene WriteBack
 * requested. The stage and the winners keep moving throughout.
 */
#include "battle/Results.h"

#include <cstdio>
#include <cstring>

#include "battle/Battle.h"
#include "battle/StatusPanel.h"
#include "battle/Survival.h"
#include "battle/TournamentBout.h"
#include "battle/WeaponServices.h"
#include "data/BattleSetup.h"
#include "data/MusicTitles.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"

namespace {

constexpr uint8_t KIND_SPECIAL = 1;
// One past the show frame, so the test for frame 240 holds in a single call and the write-back
// does not repeat.
constexpr int32_t LAST_FRAME = RESULT_SHOW_FRAMES + 1;  // the counter stops here
constexpr int PLAYER_1 = 0;
constexpr int BUTTON_DECIDE = 0;

const char* const MENU_AFTER_BATTLE[] = {"コンティニュー", "ステージセレクト", "キャラクターセレクト", "タイトルへもどる"};
const char* const MENU_AFTER_REPLAY[] = {"タイトルへもどる", "さいしょからさいせい"};

int32_t& SceneFrames(Game& g) { return g.battleScenes.frames; }
int32_t& MenuCursor(Game& g) { return g.battleScenes.menuCursor; }

int32_t FighterCount() { return g_BattleSetup.fighterCount < 8 ? g_BattleSetup.fighterCount : 8; }

// The write-back of a finished battle, once, never for a replay.
void WriteBack(Game& g) {
  switch (g.playMode) {
    case PLAY_MODE_STORY:
      for (int slot = 0; slot < 2; ++slot) {
        const Fighter& f = g_Fighters[slot];
        const Weapon* w = f.HoldsWeapon() ? f.GetHeldWeapon() : nullptr;
        // The kind is stored plus one so that 0 can mean empty hands: a weapon of kind 0 is stored
        // as 1.
        g.story.carriedWeapon[slot] = w ? static_cast<uint8_t>(w->GetKind() + 1) : 0;
        g.story.carriedWeaponValue[slot] = w ? static_cast<uint8_t>(w->GetBasePower()) : 0;
      }
      g.RequestScene(SCENE_MATCH_RESULT);
      break;
    case PLAY_MODE_TOURNAMENT:
      g.RequestScene(SCENE_BOUT_RANKING);
      // The index moves on first, so WriteBackTournamentBout runs with it already raised.
      ++g.tournament.boutIndex;
      WriteBackTournamentBout(g);
      break;
    case PLAY_MODE_SURVIVAL: KeepSurvivalRecord(g); break;
    default: break;
  }
}

// The winners finish their victory pose; nobody else moves.
void StepWinners(Game& g) {
  if (g.outcome.winnerTeam < 0) return;
  for (int32_t s = 0; s < FighterCount(); ++s) {
    Fighter& f = g_Fighters[s];
    if (f.GetTeam() != g.outcome.winnerTeam || f.GetAction() == ACT_OUT || !f.IsActive()) continue;
    f.EnterVictoryPose();
    f.UpdateControl(g);
    f.StepAction(g, 0);
    f.UpdatePhysics(g);
    f.FollowPartner();
  }
}

// The entry is an index into the menu text on show, so the cases here must keep the order of
// MENU_AFTER_BATTLE and MENU_AFTER_REPLAY.
void Choose(Game& g, int32_t entry) {
  if (g_ReplayPlayback) {
    if (entry == 0) g.ReturnToTitle();
    else g.RequestScene(SCENE_FIGHT);
    return;
  }
  switch (entry) {
    case 0: g.RequestScene(SCENE_FIGHT); break;
    case 1: g.RequestScene(SCENE_STAGE_SELECT); break;
    case 2:
      if (g.playMode == PLAY_MODE_SURVIVAL) {
        g_BattleSetup.fighterCount = 1;
        g_BattleSetup.cpuCount = 0;
      }
      g.RequestScene(SCENE_CHARACTER_SELECT);
      break;
    default: g.ReturnToTitle(); break;
  }
}

void RunMenu(Game& g) {
  const int32_t entries = ResultMenuEntries();
  // Once a choice has started the wipe, the menu only shows.
  if (g.wipe.state != WIPE_CLOSING) {
    UpdatePlayerInput(PLAYER_1);
    // Up and down triggered together cancel out. The cursor wraps at both ends: up from entry 0 of
    // 4 gives -1, which becomes 3.
    const int32_t move = IsDownTriggered(PLAYER_1) - IsUpTriggered(PLAYER_1);
    if (move != 0) {
      int32_t& cursor = MenuCursor(g);
      cursor += move;
      if (cursor < 0) cursor = entries - 1;
      if (cursor >= entries) cursor = 0;
      PlaySystemSound(SND_CURSOUR);
    }
  }
  // The box ends where one more line would begin: 68 + 16 * 4 is 132 for the four entries, 68 + 16
  // * 2 is 100 for the two.
  const Rect box{100, 60, 208, g_ReplayPlayback ? 100 : 132};
  g_Screen.FillRect(&box, 0);
  const char* const* texts = g_ReplayPlayback ? MENU_AFTER_REPLAY : MENU_AFTER_BATTLE;
  for (int32_t i = 0; i < entries; ++i) DrawText(120, 68 + 16 * i, texts[i], 0, -1);
  DrawText(108, 68 + 16 * MenuCursor(g), ">>", 0, -1);
  if (g.wipe.state != WIPE_CLOSING && IsButtonTriggered(PLAYER_1, BUTTON_DECIDE)) {
    PlaySystemSound(SND_CLICK);
    Choose(g, MenuCursor(g));
  }
}

}  // namespace

// Also null when no participant belongs to the winning team, which the music and the banner treat
// like a draw.
Fighter* GetResultWinner(const Game& g) {
  if (g.outcome.winnerTeam < 0) return nullptr;
  for (int32_t place = 0; place < FighterCount(); ++place)
    if (g_Battle.GetTeamOfSlot(g, place, 1) == g.outcome.winnerTeam) return &g_Fighters[g_BattleSetup.participantOrder[place] & 7];
  return nullptr;
}

const char* GetResultMusic(const Game& g) {
  if (g.playMode == PLAY_MODE_SURVIVAL) return IsNewSurvivalRecord(g) ? music::RESULT_WIN : music::RESULT_LOSE;
  const Fighter* w = GetResultWinner(g);
  // A draw has no winner and falls through to the losing music together with a CPU win.
  if (w && !w->IsCpu()) return music::RESULT_WIN;
  return g_Fighters[2].GetKind() == KIND_SPECIAL ? music::RESULT_LOSE_SPECIAL : music::RESULT_LOSE;
}

void GetResultBanner(const Game& g, char* out, size_t size) {
  if (!out || size == 0) return;
  // Emptied first, so survival without a new record returns an empty text, which UpdateResults
  // takes as nothing to draw.
  out[0] = 0;
  if (g.playMode == PLAY_MODE_SURVIVAL) {
    if (!g_ReplayPlayback && IsNewSurvivalRecord(g)) std::snprintf(out, size, "%s", "きろくこうしん！！");
    return;
  }
  const Fighter* w = GetResultWinner(g);
  if (!w) {
    std::snprintf(out, size, "DRAW GAME");
    return;
  }
  const bool alone = g.lineUp.teamSizes[g.outcome.winnerTeam & 7] == 1;
  // The special kind is tested before the mode, so its banner comes first in story mode too.
  if (w->GetKind() == KIND_SPECIAL) std::snprintf(out, size, "NORUBE WIN!!");
  else if (g.playMode == PLAY_MODE_STORY)
    std::snprintf(out, size, w->IsCpu() ? "YOUR TEAM LOSE..." : "YOUR TEAM WIN!!");
  else if (w->IsCpu()) std::snprintf(out, size, alone ? "CPU WIN!!" : "CPU TEAM WIN!!");
  else std::snprintf(out, size, alone ? "%dP WIN!!" : "%dP TEAM WIN!!", w->GetPlayerSlot() + 1);
}

bool ResultsHaveMenu(const Game& g) {
  return g_ReplayPlayback || g.playMode == PLAY_MODE_BATTLE || g.playMode == PLAY_MODE_BATTLE_VS_CPU ||
         g.playMode == PLAY_MODE_SURVIVAL;
}

int32_t ResultMenuEntries() { return g_ReplayPlayback ? 2 : 4; }

void Battle::UpdateResults(Game& g) {
  int32_t& frames = SceneFrames(g);
  if (frames < LAST_FRAME) ++frames;
  if (frames == RESULT_MUSIC_FRAME) g.PlayBgm(GetResultMusic(g), 0, 0);
  if (frames == RESULT_SHOW_FRAMES) {
    MenuCursor(g) = 0;
    // The survival record is kept here, after the music at frame 25 and the last banner at 239
    // have asked IsNewSurvivalRecord.
    if (!g_ReplayPlayback) WriteBack(g);
  }

  // Movement goes on while drawing is off; the stage, actor and panel drawing is what gets left
  // out.
  const bool drawing = g_Screen.IsDrawEnabled() != 0;
  g.stage.UpdateObjects();
  if (drawing) g.stage.Draw();
  StepWinners(g);
  PlaceHeldWeapons(g);
  if (drawing) {
    DrawActors(g);
    DrawStatusPanel(g);
  }

  if (frames < RESULT_SHOW_FRAMES) {
    if (!drawing) return;
    if (g.playMode != PLAY_MODE_SURVIVAL) g_Screen.FillRectAlpha(Rect{0, 168, 320, 176}, 0, 0, 0, 32);
    // Ten frames off, ten on: the banner shows in frames 10 to 19, 30 to 39 and so on up to 230 to
    // 239.
    if ((frames / 10) % 2 == 1) {
      char banner[32];
      GetResultBanner(g, banner, sizeof banner);
      if (g.playMode != PLAY_MODE_SURVIVAL) DrawAsciiText(160, 168, banner, TEXT_CENTRED, -1);
      else if (banner[0]) DrawText(140, 224, banner, 0, -1);
    }
    return;
  }
  if (ResultsHaveMenu(g)) RunMenu(g);
}
