// Free spots of the view: where a drop-in lands and where a teleport goes.
// The search walks rings of growing distance around a start cell in a fixed
// order, so that the same situation always gives the same spot.
#include <cstdint>

#include "data/StageMap.h"
#include "fighter/Fighter.h"
#include "fighter/FighterWorld.h"
#include "platform/IntOps.h"

namespace {

constexpr int32_t SEARCH_FROM_FIGHTER = 1;
constexpr int32_t VIEW_MIDDLE_X = 160;
constexpr int32_t REACH_X = 128;          // pixels towards the x direction
constexpr int32_t FIGHTER_REACH_Y = 44;   // pixels towards the y direction, from the fighter
constexpr int32_t VIEW_COLUMNS = 40;
constexpr int32_t DROP_IN_HEIGHT = 4000;  // 40 pixels above the floor
constexpr int32_t DIRECTIONS_PER_ROW = 8;

}  // namespace

void Fighter::FindFreeSpot(int32_t dirX, int32_t dirY, int32_t mode, int32_t& x, int32_t& y) const {
  FighterGround& ground = GetFighterGround();
  const int32_t scroll = ground.GetScrollX();
  const int32_t rows = ground.GetMapRows();
  const int32_t width = ground.GetMapColumns();

  int32_t px, py;
  if (mode == SEARCH_FROM_FIGHTER) {
    px = x_ / 100 + REACH_X * Sign(dirX);
    py = y_ / 100 + FIGHTER_REACH_Y * Sign(dirY);
  } else {
    px = scroll + VIEW_MIDDLE_X + REACH_X * Sign(dirX);
    py = rows * 4 + rows * 3 * Sign(dirY);
  }
  int32_t cx = px / MAP_CELL_PIXELS, cy = py / MAP_CELL_PIXELS;
  if (cx < 1) cx = 1;
  if (cx >= width) cx = width - 2;
  if (cy > rows - 1) cy = rows - 1;
  if (cy < 0) cy = 0;

  const int32_t viewFirst = (scroll + 7) / MAP_CELL_PIXELS;
  const int32_t viewLast = viewFirst + VIEW_COLUMNS - 1;
  auto counts = [&](int32_t c, int32_t r) {
    return c >= viewFirst && c <= viewLast && c >= 1 && c <= width - 2 && r >= 0 && r <= rows - 1 &&
           ground.IsCellFree(c, r);
  };

  for (int32_t ring = 0; ring <= width || ring <= rows; ++ring) {
    // From the top of the ring clockwise: down-right to the start's row,
    // down-left to its column, up-left, then up-right back to the top.
    int32_t c = cx, r = cy - ring, stepX = 1, stepY = 1;
    const int32_t visits = ring == 0 ? 1 : 4 * ring;
    for (int32_t i = 0; i < visits; ++i) {
      if (counts(c, r)) {
        x = c * WORLD_CELL + WORLD_CELL / 2;
        y = r * WORLD_CELL + WORLD_CELL / 2;
        return;
      }
      c += stepX;
      r += stepY;
      if (r == cy) stepX = -stepX;
      if (c == cx) stepY = -stepY;
    }
  }
  x = cx * WORLD_CELL + WORLD_CELL / 2;
  y = cy * WORLD_CELL + WORLD_CELL / 2;
}

void Fighter::DropInFromAbove(int32_t mode) {
  const int32_t p = actionParam2_;
  int32_t x = 0, y = 0;
  FindFreeSpot(p % DIRECTIONS_PER_ROW - 1, p / DIRECTIONS_PER_ROW - 1, mode, x, y);
  x_ = x;
  y_ = y;
  z_ = -100 * GetFighterGround().GetGroundHeight(x / 100, y / 100) - DROP_IN_HEIGHT;
  airborne_ = 1;
}
