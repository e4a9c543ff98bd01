// The grids of a composed frame. Heads and held weapons join when their
// drawing is built; until then a frame shows its body parts only.
#include "data/CharFrameDraw.h"

#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/TilePat.h"
#include "platform/Screen.h"

void DrawCharFrameRequest(const DrawPatInfo& info, const CharDrawRequest& request) {
  if (!request.frame || !request.grids) return;
  const int32_t m = info.mirrorX ? 1 : 0;
  DrawPatInfo p;
  p.PatNum = request.sheetPattern;
  p.colorTable = info.colorTable;
  const FramePartList& parts = request.frame->GetParts();
  for (uint8_t i = 0; i < parts.GetCount(); ++i) {
    const FramePart& part = parts.GetParts()[i];
    p.x = info.x + part.x[m];
    p.y = info.y + part.y;
    p.mirrorX = part.mirror ? !m : m;
    p.mirrorY = part.flip ? 1 : 0;
    request.grids[part.tile].Draw(&g_Screen, &p, 0);
  }
}
