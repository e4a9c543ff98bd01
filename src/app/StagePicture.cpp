#include "app/StagePicture.h"

#include <algorithm>

#include "battle/Battle.h"
#include "game/Game.h"
#include "platform/FrameLoop.h"
#include "platform/PixelFormat.h"
#include "platform/Screen.h"

namespace {

// Outline colours by what the cell is, so the map can be checked against the
// picture drawn for it.
uint16_t KindColour(const MapCell& cell) {
  if (cell.GetKind() == 7 && cell.GetHeight() == 255) return RGB16(255, 0, 255);  // pit
  if (cell.GetHeight() == 255) return RGB16(255, 255, 255);                      // wall
  if (cell.GetTrapNo()) return RGB16(255, 40, 40);
  switch (cell.GetKind()) {
    case 1: return RGB16(255, 160, 0);
    case 10: return RGB16(160, 80, 255);
    case 11: return RGB16(0, 120, 255);
    case 13: return RGB16(0, 255, 255);
    default: break;
  }
  if (cell.GetPushX() || cell.GetPushY()) return RGB16(255, 255, 0);
  if (cell.GetSlope()) return RGB16(0, 255, 0);
  return 0;  // plain floor: not outlined
}

}  // namespace

int DrawStagePicture(Game& g, int32_t n, StagePicture& out, std::string& error, uint32_t ticks) {
  Stage& stage = g.stage;
  if (!stage.LoadBattleStage(n, nullptr)) {
    error = "stage " + std::to_string(n) + " does not load";
    return 0;
  }
  // The objects take their places on their first tick, as on a battle's first
  // frame; the outlined picture shows them there.
  for (uint32_t t = 0; t < std::max<uint32_t>(ticks, 1); ++t) {
    ++g_FrameCount;
    stage.UpdateObjects();
  }
  Surface& screen = g_Screen.DrawBuffer();
  for (int y = 0; y < screen.Height(); ++y)
    for (int x = 0; x < screen.Width(); ++x) screen.Row(y)[x] = 0;
  g_Screen.SetDrawFrame(1);
  stage.Draw();
  // The actors as the battle sorts them among the fighters.
  g_Battle.DrawActors(g);
  if (ticks > 0) {
    out.width = screen.Width();
    out.height = screen.Height();
    out.pixels.assign(screen.Pixels(), screen.Pixels() + static_cast<size_t>(out.width) * out.height);
    return 1;
  }
  auto plot = [&](int x, int y, uint16_t c) {
    if (x >= 0 && y >= 0 && x < screen.Width() && y < screen.Height()) screen.Row(y)[x] = c;
  };
  const StageMap& map = stage.GetMap();
  for (int r = 0; r < map.GetRowCount(); ++r)
    for (int c = 0; c < map.GetWidth(); ++c) {
      const MapCell& cell = *map.GetCell(c, r);
      const uint16_t colour = KindColour(cell);
      if (!colour) continue;
      // The cell's top as a fighter standing on it is drawn: depth plus its
      // height, at both of its ends for a slope.
      const int x0 = c * 8 - stage.GetScrollX(), y0 = r * 8 + stage.GetScrollY();
      const int hl = cell.GetHeight() == 255 ? 0 : stage.GetGroundHeight(c * 8, r * 8);
      const int hr = cell.GetHeight() == 255 ? 0 : stage.GetGroundHeight(c * 8 + 7, r * 8);
      for (int i = 0; i < 8; ++i) {
        const int h = hl + (hr - hl) * i / 7;
        if (hl == GROUND_PIT) {
          plot(x0 + i, y0, colour);
          plot(x0 + i, y0 + 7, colour);
        } else {
          plot(x0 + i, y0 - h, colour);
          plot(x0 + i, y0 + 7 - h, colour);
        }
      }
      for (int j = 0; j < 8; ++j) {
        const int dl = hl == GROUND_PIT ? 0 : hl, dr = hr == GROUND_PIT ? 0 : hr;
        plot(x0, y0 + j - dl, colour);
        plot(x0 + 7, y0 + j - dr, colour);
      }
    }
  // The start places: a cross at the start x on each start line.
  for (int i = 0; i < 3; ++i) {
    const int x = stage.GetStartX() - stage.GetScrollX(), y = stage.GetStartLine(i) + stage.GetScrollY();
    const int h = stage.GetGroundHeight(stage.GetStartX(), stage.GetStartLine(i));
    for (int d = -4; d <= 4; ++d) {
      plot(x + d, y - h, RGB16(255, 255, 255));
      plot(x, y - h + d, RGB16(255, 255, 255));
    }
    plot(x - 5, y - h, RGB16(0, 0, 0));
    plot(x + 5, y - h, RGB16(0, 0, 0));
  }
  out.width = screen.Width();
  out.height = screen.Height();
  out.pixels.assign(screen.Pixels(), screen.Pixels() + static_cast<size_t>(out.width) * out.height);
  return 1;
}
