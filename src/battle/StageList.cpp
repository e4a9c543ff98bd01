// The list of battle stages the stage select and the random stage choice
// read, and the release of the stage select's pictures.
#include <algorithm>
#include <cstdio>

#include "battle/Battle.h"
#include "data/StageInfo.h"
#include "data/SystemResources.h"
#include "host/Files.h"
#include "platform/BitMap.h"
#include "platform/Screen.h"

namespace {

// The stage select keeps its entry in a byte, 0 standing for the random stage.
constexpr int32_t MAX_STAGES = 255;
// The top middle square of a stage picture that the reduction shows.
constexpr int32_t REDUCED_SQUARE = 176;

void DrawFrameCell(int32_t cell, int32_t target) {
  DrawPatInfo info;
  info.PatNum = g_StageSelectPat + cell;
  g_Screen.DrawPatToPat(target, info);
}

}  // namespace

int32_t Battle::CountStages() {
  int32_t count = 0;
  while (count < MAX_STAGES) {
    char path[32];
    std::snprintf(path, sizeof path, "Stage\\Stage%02d.dat", count + 1);
    host::File file;
    if (!file.Open(path)) break;
    ++count;
  }
  return count;
}

void Battle::FreeStageList() {
  delete[] stageList;
  stageList = nullptr;
  stageCount = 0;
}

int32_t Battle::BuildStageList() {
  FreeStageList();
  const int32_t count = CountStages();
  if (count == 0) return 0;
  stageList = new StageInfo[static_cast<size_t>(count)];
  stageCount = count;
  for (int32_t n = 1; n <= count; ++n) stageList[n - 1].Load(n);
  return 1;
}

// Everything the stage select made on entry goes, from its first slot on;
// the stages forget their select pictures and the frame picture is the one
// loaded at start again.
void Battle::ReleaseStageSelectBitmap() {
  if (stageSelectFirstPat <= 0) return;
  g_Screen.ReleasePat(stageSelectFirstPat);
  stageSelectFirstPat = 0;
  g_StageSelectPat = stageSelectSavedPat;
  for (int32_t i = 0; i < stageCount; ++i) stageList[i].SetPicture(-1);
}

int32_t MakeReducedStagePicture(int32_t stage) {
  char path[32];
  std::snprintf(path, sizeof path, "Stage\\Stage%02d.bmp", stage);
  const int32_t slot = g_Screen.CreatePat(-1, STAGE_SELECT_PICTURE, STAGE_SELECT_PICTURE, 0, 0);
  if (slot < 0) return -1;
  if (!g_Screen.LoadBmp(path)) {
    g_Screen.ReleasePat(slot);
    return -1;
  }
  // A stage picture smaller than the square gives the largest square it holds.
  const BitMap* bitmap = g_Screen.GetCurrentBitMap();
  const int32_t side = std::min({REDUCED_SQUARE, bitmap->GetWidth(), bitmap->GetHeight()});
  EntryPatParam cut;
  cut.x = bitmap->GetWidth() / 2 - side / 2;
  cut.y = 0;
  cut.cellWidth = cut.cellHeight = side;
  cut.count = 1;
  cut.keyIndex = -1;
  const int32_t temporary = g_Screen.GetPatternCount();
  if (side > 0 && g_Screen.EntryPat(cut) > 0) {
    DrawPatInfo info;
    info.PatNum = cut.first;
    info.scaleX = info.scaleY = STAGE_SELECT_PICTURE * 256 / side;  // 46 for the full square
    g_Screen.DrawPatToPat(slot, info);
  }
  g_Screen.ReleasePat(temporary);
  g_Screen.FreeBitMap();
  if (g_StageSelectPat > 0) DrawFrameCell(0, slot);
  return slot;
}

void Battle::LoadStageSelectPictures() {
  // Everything made from here on is released on leaving, whatever loads.
  ReleaseStageSelectBitmap();
  stageSelectFirstPat = g_Screen.GetPatternCount();
  stageSelectSavedPat = g_StageSelectPat;
  EntryPatParam frames;
  frames.cellWidth = frames.cellHeight = STAGE_SELECT_PICTURE;
  frames.count = 2;
  frames.keyIndex = 0;
  // Without a fresh copy the one loaded at start serves.
  if (g_Screen.LoadBmpEntryPat("Graphic\\StageSelect.bmp", frames) > 0) g_StageSelectPat = frames.first;

  for (int32_t n = 1; n <= stageCount; ++n) {
    char path[40];
    std::snprintf(path, sizeof path, "Stage\\Stage%02d_Select.bmp", n);
    EntryPatParam whole;
    whole.keyIndex = -1;
    int32_t picture = g_Screen.LoadBmpEntryPat(path, whole) > 0 ? whole.first : -1;
    if (picture < 0) picture = MakeReducedStagePicture(n);
    stageList[n - 1].SetPicture(static_cast<int16_t>(picture));
  }
}
