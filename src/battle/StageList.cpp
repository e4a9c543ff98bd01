// The list of battle stages the stage select and the random stage choice
// read, and the release of the stage select's pictures.
#include <cstdio>

#include "battle/Battle.h"
#include "data/StageInfo.h"
#include "data/SystemResources.h"
#include "host/Files.h"
#include "platform/Screen.h"

namespace {

// The stage select keeps its entry in a byte, 0 standing for the random stage.
constexpr int32_t MAX_STAGES = 255;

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
