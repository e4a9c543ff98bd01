/*
 * Lets pad 0 pick a stage for each tournament bout and writes the picks to the tournament's
 * boutStages, where 0 stands for random. The bout cursor carries the control flow: below the bout
 * count it plans that bout, at the count it shows the confirmation, and one past it the plan is
 * finished and further keys are ignored. UpdateStagePlan feeds the keys to StepStagePlan,
 * recomposes the canvas when that reports a change, and shows the canvas every frame.
 */
#include "modes/StagePlan.h"

#include <cstdio>

#include "battle/Battle.h"
#include "data/StageInfo.h"
#include "data/SystemResources.h"
#include "data/TextFields.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "modes/SceneKit.h"
#include "modes/ModeScenes.h"
#include "platform/InputPad.h"
#include "platform/Random.h"
#include "platform/Screen.h"

namespace {

constexpr int32_t ROULETTE_PERIOD = 5;
const char RANDOM_NAME[] = "ランダム";
const char RANDOM_HELP[] = "ランダムで　ステージが　せんたくされます";

int32_t Bouts(const Game& g) { return g.tournament.GameNum <= MAX_BOUTS ? g.tournament.GameNum : MAX_BOUTS; }
int32_t Choices() { return g_Battle.stageCount + 1; }

const StageInfo* StageOf(int32_t stage) {
  if (stage < 1 || stage > g_Battle.stageCount || !g_Battle.stageList) return nullptr;
  return &g_Battle.stageList[stage - 1];
}

// Can also return 0, which leaves the bout random.
int32_t RandomStage() { return Random() % Choices(); }

void Leave(Game& g) {
  // One past the confirmation page, so StepStagePlan ignores keys from here on.
  PlanBoutCursor(g) = Bouts(g) + 1;
  g.RequestScene(SCENE_BOUT_ENTRY);
}

// A stage's name kept to `bytes`, never half a character.
void ShortName(const StageInfo& stage, char* out, size_t bytes) { CopyNameField(out, bytes, stage.GetName()); }

void DrawBoutLine(Game& g, int32_t bout) {
  const int32_t y = 40 + 16 * bout;
  if (bout == PlanBoutCursor(g)) CanvasText(16, y, ">>");
  else CanvasNumber(16, y, "%d", bout + 1);
  // The cursor's own bout and those after it are still to be planned, so their lines carry no
  // stage name.
  if (bout >= PlanBoutCursor(g)) return;
  const int32_t stage = g.tournament.boutStages[bout];
  if (stage == 0) {
    CanvasText(32, y, RANDOM_NAME);
  } else if (const StageInfo* info = StageOf(stage); info && info->GetName()) {
    char name[29];
    ShortName(*info, name, 28);
    CanvasText(32, y, name);
  } else {
    CanvasText(32, y, "ステージ");
    CanvasNumber(64, y, "%d", stage);
  }
}

void DrawPicture(int32_t pat, int32_t x, int32_t y) {
  if (pat <= 0 || !g_Screen.GetPattern(pat)) return;
  DrawPatInfo info;
  info.PatNum = pat;
  info.x = x;
  info.y = y;
  g_Screen.DrawPatToPat(g_MenuCanvas, info);
}

void DrawPreview(Game& g) {
  const int32_t stage = PlanStageCursor(g);
  const StageInfo* info = StageOf(stage);
  if (stage == 0) {
    CanvasText(236, 40, RANDOM_NAME, TEXT_CENTRED);
    // Tested before adding 1, since 0 + 1 would pass DrawPicture's own check on the number.
    if (g_StageSelectPat > 0) DrawPicture(g_StageSelectPat + 1, 220, 64);
    CanvasText(24, 208, RANDOM_HELP);
    return;
  }
  if (info && info->GetName()) {
    char name[35];
    ShortName(*info, name, 34);
    CanvasText(236, 40, name, TEXT_CENTRED);
  } else {
    // The two trailing blanks keep room for the number: six characters of 8 pixels centred on 236
    // start at 212, so the word's four end at 244.
    CanvasText(236, 40, "ステージ　　", TEXT_CENTRED);
    CanvasNumber(244, 40, "%02d", stage);
  }
  // A stage with no picture of any kind shows the empty frame.
  DrawPicture(info && info->GetPicture() > 0 ? info->GetPicture() : g_StageSelectPat, 220, 64);
  if (info) CanvasText(24, 208, info->GetHelp());
}

}  // namespace

int32_t& PlanBoutCursor(Game& g) { return g.stagePlan.bout; }
int32_t& PlanStageCursor(Game& g) { return g.stagePlan.stage; }
int32_t& PlanRoulette(Game& g) { return g.stagePlan.roulette; }

int32_t PlanRowStep(int32_t choices) { return choices >= 10 ? 10 : 10 - choices; }

int StepStagePlan(Game& g, const PadKeys& in) {
  const int32_t bouts = Bouts(g);
  int32_t& bout = PlanBoutCursor(g);
  int32_t& cursor = PlanStageCursor(g);
  int32_t& roulette = PlanRoulette(g);
  if (bout > bouts) return REDRAW_NOTHING;  // the plan is done
  bool changed = false;
  if (roulette && bout < bouts) {
    // Counts 1 to 5 and round again. Select starts it at 1, so the first draw comes five frames
    // later.
    roulette = roulette % ROULETTE_PERIOD + 1;
    if (roulette == 1) {
      cursor = RandomStage();
      PlaySystemSound(SND_CURSOUR);
      changed = true;
    }
  } else if (bout < bouts && (in.dx || in.dy)) {
    const int32_t step = in.dx ? in.dx : in.dy * PlanRowStep(Choices());
    // % keeps the sign in C++, hence the second wrap: with 21 choices, 3 - 10 gives -7, then 14.
    cursor = ((cursor + step) % Choices() + Choices()) % Choices();
    PlaySystemSound(SND_CURSOUR);
    changed = true;
  }
  if (in.a) {
    PlaySystemSound(SND_CLICK);
    if (bout < bouts) g.tournament.boutStages[bout] = static_cast<uint8_t>(cursor);
    // With 3 bouts, A on bout 2 leads to the confirmation at 3, and A there makes 4 and leaves.
    if (++bout == bouts + 1) g.RequestScene(SCENE_BOUT_ENTRY);
    changed = true;
  } else if (in.b) {
    if (bout > 0) --bout;
    changed = true;
  } else if (in.select) {
    // Does not set changed, as the canvas shows nothing of the roulette's state.
    roulette = roulette ? 0 : 1;
  } else if (in.start) {
    // Fills the current bout and those after it; earlier picks stay. On the confirmation page the
    // loop does nothing.
    for (int32_t b = bout; b < bouts; ++b) g.tournament.boutStages[b] = static_cast<uint8_t>(RandomStage());
    PlaySystemSound(SND_CLICK);
    Leave(g);
    changed = true;
  }
  return changed ? REDRAW_ALL : REDRAW_NOTHING;
}

void DrawStagePlan(Game& g) {
  const int32_t bouts = Bouts(g);
  g.DrawMenuBack(1, 1);
  g.DrawMenuWindow(14, 0, 12, 3);
  CanvasText(128, 8, "ステージセレクト");
  // Two 8-pixel cells a bout match the 16-pixel pitch of DrawBoutLine.
  g.DrawMenuWindow(1, 4, 18, 2 * bouts + 1);
  for (int32_t b = 0; b < bouts; ++b) DrawBoutLine(g, b);
  g.DrawMenuWindow(20, 4, 19, 10);
  if (PlanBoutCursor(g) < bouts) {
    DrawPreview(g);
  } else {
    CanvasText(188, 52, "いじょうで　よろしければ");
    CanvasText(168, 80, "けっていボタンを　おしてください$1");
  }
}

void EnterStagePlan(Game& g) {
  g.scene = SCENE_STAGE_PLAN;
  g.wipe.state = WIPE_OPENING;
  PlanRoulette(g) = 0;
  PlanBoutCursor(g) = 0;
  PlanStageCursor(g) = 0;
  // Runs before the composition, since DrawPicture skips a pattern that is not there.
  g_Battle.LoadStageSelectPictures();
  DrawStagePlan(g);
}

void UpdateStagePlan(Game& g) {
  if (g.wipe.state == WIPE_NONE) {
    UpdatePlayerInput(0);
    if (StepStagePlan(g, ReadPadKeys(0)) == REDRAW_ALL) DrawStagePlan(g);
  }
  ShowCanvas();
}
