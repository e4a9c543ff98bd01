// Where a step's move may take a fighter over the stage: the map's end and
// the view's edges, steps and slopes in depth and then across, the walls and
// what meeting one does to each action, and the floor the move ends on.
#include <cstdlib>

#include "data/SystemResources.h"
#include "fighter/FighterWorld.h"
#include "fighter/MapMove.h"
#include "platform/IntOps.h"

using namespace mapcells;

namespace {

constexpr int32_t STEP_UP = 400;  // the highest step walked up, world units
constexpr int32_t SLOPE_ALLOWANCE = 800;
constexpr int32_t CORNER_TRIES = 100;

// Bodies sent flying that only a wall or the floor stops. The clamp holds
// everyone a cell inside the map, short of the wall that lies beyond it, so
// one of these flung at the map's end would press on against it for good:
// for them the clamp is that wall.
bool StoppedOnlyByWalls(int32_t action, bool partnered) {
  return In(action, {ACT_KIND1_THROWN_BODY, ACT_RIDER_TORPEDO, ACT_SELF_TORPEDO, ACT_SENT_STAGGERING, ACT_SENT_SPINNING}) ||
         (action == ACT_ROLLING_SLAM_THROWN && !partnered);
}

// Holds one axis of a move from `at` a cell inside the map's start and on
// `lastCell` at the most: true when it had to, `mapEnd` when the move itself
// ran out of the map.
bool ClampToCells(int32_t at, int32_t& move, int32_t lastCell, bool& mapEnd) {
  const int32_t to = at + move;
  if (to < WORLD_CELL) {
    mapEnd = move < 0;
    move = WORLD_CELL - at;
    return true;
  }
  if (to / WORLD_CELL > lastCell) {
    mapEnd = move > 0;
    move = (lastCell + 1) * WORLD_CELL - 1 - at;
    return true;
  }
  return false;
}

}  // namespace

struct Fighter::WallNote {
  bool noted = false;
  int32_t kind = 0;
  TrapRecord* trap = nullptr;
  void Note(Stage& stage, int32_t px, int32_t py) {
    noted = true;
    const MapCell* cell = CellAtWorld(stage, px * 100, py * 100);
    kind = KindOf(cell);
    trap = TrapOf(stage, cell);
  }
  // The wall beyond the map's end: no cell there, so no kind and no trap.
  void NoteBeyondMap() {
    noted = true;
    kind = KindOf(nullptr);
    trap = nullptr;
  }
};

bool Fighter::MoveOverMap(Game& g, StepMove& move) {
  // The clamp stopped a move out of the map, across or in depth.
  bool mapEndX = false, mapEndY = false;
  const bool skipBounds = ClampToMapEnd(g, move, mapEndX, mapEndY);
  const bool depthEdge = !skipBounds && KeepInView(g, move);

  move.startX = x_;
  move.startY = y_;
  move.startPx = x_ / 100;
  WallNote depthWall, widthWall;
  MoveInDepth(g, move, depthWall);
  MoveAcross(g, move, depthWall, widthWall);

  // A pit runs on beyond a map's end where the clamp skipped the bounds, and
  // a body falls into it there; but one that nothing pulls down and that
  // comes down more slowly than a plain fall goes through a pit would hang
  // over it at the clamp, for good when flying level: for that one the end
  // is a wall over a pit too. A contact with the view's edge has already
  // stopped the body this step.
  const bool hangsOverPit = airborne_ && gravity_ <= 0 && vz_ * PLAIN_FALL_STEPS <= PIT_DEPTH;
  if ((!skipBounds || hangsOverPit) && !move.edge && !depthEdge && StoppedOnlyByWalls(action_, partner_ != nullptr)) {
    if (mapEndX && !widthWall.noted) widthWall.NoteBeyondMap();
    if (mapEndY && !depthWall.noted) depthWall.NoteBeyondMap();
  }
  if (depthWall.noted || widthWall.noted) return MeetWall(g, move, depthWall, widthWall);
  return true;
}

bool Fighter::ClampToMapEnd(Game& g, StepMove& move, bool& mapEndX, bool& mapEndY) {
  Stage& stage = g.stage;
  const int32_t rows = stage.GetRowCount();
  const int32_t columns = stage.GetMap().GetWidth();
  if (columns <= 0 || rows <= 0) return false;
  const bool clampedX = ClampToCells(x_, move.mx, columns - 2, mapEndX);
  const bool clampedY = ClampToCells(y_, move.my, rows - 1, mapEndY);
  return (clampedX || clampedY) && KindOf(CellAtWorld(stage, x_ + move.mx, y_ + move.my)) == 7;
}

bool Fighter::KeepInView(Game& g, StepMove& move) {
  Stage& stage = g.stage;
  const int32_t rows = stage.GetRowCount();
  bool& edge = move.edge;
  bool depthEdge = false;
  const int32_t scroll = stage.GetScrollX();
  const int32_t targetPx = (x_ + move.mx) / 100;
  const int32_t stageWidth = stage.GetWidth();
  const bool survivalCpu = cpu_ && g.GetPlayMode() == PLAY_MODE_SURVIVAL;
  const bool viewBound =
      !survivalCpu || targetPx < VIEW_LEFT || targetPx > stageWidth - 1 - VIEW_LEFT;
  const int32_t sx = targetPx - scroll;
  int32_t screenX = sx;
  if (viewBound && sx < VIEW_LEFT) {
    move.mx = (scroll + VIEW_LEFT) * 100 - x_;
    if (vx_ < 0 && ax_ > 0) vx_ = 0;
    edge = true;
  } else if (viewBound && sx > VIEW_RIGHT) {
    move.mx = (scroll + VIEW_RIGHT) * 100 - x_;
    if (vx_ > 0 && ax_ < 0) vx_ = 0;
    edge = true;
  }
  const int32_t sideParameter = screenX < 160 ? 1 : 0;
  // The view scrolls after the fighters pressing on one edge and may pass
  // one heading in more slowly: that one starts its step beyond the edge it
  // meets, and the edge's move brings it back in.
  const bool fromBeyond = sx < VIEW_LEFT ? move.mx > 0 : move.mx < 0;
  if (edge) MeetViewEdge(move, sideParameter, fromBeyond);
  if (y_ + move.my < 0) {
    move.my = -y_;
    depthEdge = true;
  } else if (y_ + move.my >= rows * WORLD_CELL) {
    move.my = rows * WORLD_CELL - 1 - y_;
    depthEdge = true;
  }
  if ((edge || depthEdge) && action_ == ACT_KIND1_THROWN_BODY) SlamIntoWall(sideParameter);
  return depthEdge;
}

void Fighter::MeetViewEdge(StepMove& move, int32_t side, bool fromBeyond) {
  if ((action_ == ACT_SPIN_ATTACK && actionParam_ == 0) || action_ == ACT_SELF_SHURIKEN ||
      (action_ == ACT_DOUBLE_SCREW && partner_)) {
    Rebound();
    // Turned back, the rest of the move goes back into the view; a body
    // brought back from beyond the edge stops on it instead, as turning
    // that move round would carry it further out every step, past the map.
    if (!fromBeyond) move.mx = -move.mx;
  } else if (action_ == ACT_RIDER_TORPEDO || action_ == ACT_SELF_TORPEDO ||
             (action_ == ACT_ROLLING_SLAM_THROWN && !partner_)) {
    Crash(side, action_ == ACT_RIDER_TORPEDO || action_ == ACT_ROLLING_SLAM_THROWN);
  } else if (action_ == ACT_THROWN_BODY) {
    BounceOffWall();
  }
}

void Fighter::SlamIntoWall(int32_t side) {
  FighterServices& services = GetFighterServices();
  services.TakeDamage(*this, pendingThrowDamage_, nullptr, 1);
  services.PlaySound(SND_HIT02);
  nextAction_ = ACT_LAUNCH_B;
  actionParam_ = side;
  frameCounter_ = 0;
  dax_ = 0;
}

void Fighter::BounceOffWall() {
  actionParam_ = 1;
  vx_ = -vx_ / 2;
  vz_ = -300;
  gravity_ = FALL_GRAVITY;
}

void Fighter::MoveInDepth(Game& g, const StepMove& move, WallNote& depthWall) {
  if (move.my == 0) return;
  const int32_t typ = (y_ + move.my) / 100;
  const int32_t h = Ground(g.stage, move.startPx, typ);
  const int32_t above = h * 100 + z_;  // how far the floor there lies above the feet
  if (h != GROUND_WALL && (move.grounded ? above < EDGE_DROP : above <= 0))
    y_ += move.my;
  else
    depthWall.Note(g.stage, move.startPx, typ);
}

void Fighter::MoveAcross(Game& g, const StepMove& move, const WallNote& depthWall, WallNote& widthWall) {
  Stage& stage = g.stage;
  const int32_t startX = move.startX, startY = move.startY;
  const int32_t startPx = move.startPx, startPy = startY / 100;
  const int32_t targetCellX = (startX + move.mx) / WORLD_CELL;
  const bool slopes = move.grounded && (move.slope != 0 || stage.GetSlope(targetCellX, startY / WORLD_CELL) != 0);
  const int32_t allowance = slopes ? SLOPE_ALLOWANCE : 0;
  const int32_t hUnder = move.ground * 100;

  // Tests points from (tpx, tpy) back towards the fighter; true when x was
  // placed. The search never passes the fighter's own column.
  const auto widthMove = [&](int32_t tpx, int32_t tpy, int32_t movement, WallNote& note, int32_t tries) {
    const int32_t dir = Sign(movement);
    for (int32_t n = 0; n < tries; ++n) {
      // Cell by cell the fighter's own cell is the last tried; pixel by
      // pixel its own column.
      const int32_t from = slopes ? tpx : tpx / MAP_CELL_PIXELS;
      const int32_t own = slopes ? startPx : startPx / MAP_CELL_PIXELS;
      if ((dir > 0 && from < own) || (dir < 0 && from > own)) return false;
      const int32_t h = Ground(stage, tpx, tpy);
      const int32_t above = h * 100 - allowance + z_;
      if (h != GROUND_WALL && (move.grounded ? above <= STEP_UP : h * 100 + z_ <= 0)) {
        if (!note.noted)
          x_ = startX + movement;
        else if (!slopes)
          x_ = dir < 0 ? tpx * 100 : tpx * 100 + 700;
        else
          x_ = tpx * 100;
        return true;
      }
      if (slopes && h != GROUND_WALL && std::abs(h * 100 + z_ - allowance) <= WORLD_CELL && h * 100 - hUnder <= 400) {
        z_ = -h * 100;
        continue;
      }
      note.Note(stage, tpx, tpy);
      if (!slopes)
        tpx = (tpx / MAP_CELL_PIXELS) * MAP_CELL_PIXELS - MAP_CELL_PIXELS * dir;
      else
        tpx -= dir;
    }
    return false;
  };
  // Within the cells between the fighter and its target: pixels when
  // slopes are in play, else one test per cell; a few more for the snaps.
  const int32_t widthTries = std::abs(move.mx) / 100 + 2 * MAP_CELL_PIXELS + 4;
  if (move.mx != 0) widthMove((startX + move.mx) / 100, startPy, move.mx, widthWall, widthTries);
  if (!depthWall.noted && !widthWall.noted && move.mx != 0 && move.my != 0) {
    WallNote corner;
    if (!widthMove((startX + move.mx) / 100, y_ / 100, move.mx, corner, CORNER_TRIES)) x_ = startX;
    if (corner.noted) widthWall = corner;
  }
}

bool Fighter::MeetWall(Game& g, const StepMove& move, const WallNote& depthWall, const WallNote& widthWall) {
  const int32_t wallParameter = vx_ < 0 ? 1 : 0;
  if (widthWall.noted && widthWall.trap && (widthWall.trap->flags & TRAP_WALL)) {
    ApplyTrap(g, *widthWall.trap);
  } else if (depthWall.noted && depthWall.trap && (depthWall.trap->flags & TRAP_WALL)) {
    ApplyTrap(g, *depthWall.trap);
  } else if (widthWall.noted && widthWall.kind == 1 && move.grounded &&
             In(action_, {ACT_RUN, ACT_RUNNING_KICK, ACT_RUNNING_PUNCH, ACT_SENT_SPINNING, ACT_SENT_STAGGERING})) {
    facing_ = facing_ ? 0 : 1;
    vx_ = -vx_;
    dax_ = -dax_;
  } else if (action_ != ACT_FIGHT_START &&
             ((widthWall.noted && widthWall.kind == 7) || (depthWall.noted && depthWall.kind == 7))) {
    RespawnOrRetire(g);
    return false;
  } else if (widthWall.noted && (action_ == ACT_RIDER_TORPEDO || action_ == ACT_SELF_TORPEDO ||
                                 (move.grounded && In(action_, {ACT_RUN, ACT_SENT_SPINNING, ACT_SENT_STAGGERING})) ||
                                 (action_ == ACT_ROLLING_SLAM_THROWN && !partner_))) {
    Crash(wallParameter, action_ == ACT_RIDER_TORPEDO || action_ == ACT_ROLLING_SLAM_THROWN);
    if (heldWeapon_) GetFighterServices().DropWeapon(*this);
    if (carrying_ && partner_) {
      partner_->EndRiding();
      DropRider();
    }
  } else if (action_ == ACT_KIND1_THROWN_BODY) {
    SlamIntoWall(wallParameter);
  } else if (widthWall.noted && ((action_ == ACT_SPIN_ATTACK && actionParam_ == 0) ||
                                 In(action_, {ACT_LEAPING_DRAGON_KICK, ACT_BOMB_PUNCH, ACT_SELF_SHURIKEN}) ||
                                 (action_ == ACT_DOUBLE_SCREW && partner_))) {
    Rebound();
  } else if (widthWall.noted && action_ == ACT_THROWN_BODY) {
    BounceOffWall();
  }
  return true;
}

bool Fighter::SettleOnFloor(Game& g, const StepMove& move, const MapCell* now) {
  if (action_ != ACT_HELD && action_ != ACT_WARP_SHOT_B && !riding_) {
    const int32_t h = Ground(g.stage, x_ / 100, y_ / 100) * 100;
    if (action_ == ACT_HELD_BEHIND && partner_) {
      if (-partner_->z_ - h <= EDGE_DROP)
        z_ = -h;
      else
        z_ = partner_->z_;
    }
    // How far the feet lie off the slope, signed by the way the fighter
    // moved along it.
    const int32_t nowSlope = now ? now->GetSlope() : 0;
    const int32_t slopeCode = nowSlope != 0 ? nowSlope : move.slope;
    const auto slopeTolerance = [&] {
      if (slopeCode == 0) return 0;
      const int32_t t = (h + z_) * Sign(x_ - move.startX);
      return (slopeCode & 1) == 0 ? -t : t;
    };
    if (h != GROUND_WALL * 100 && z_ > -h && airborne_) {
      TrapRecord* landTrap = TrapOf(g.stage, now);
      const int32_t landKind = KindOf(now);
      const bool trapHits = landTrap && (landTrap->flags & TRAP_FLOOR) && landTrap->reactionKind >= 2;
      if (action_ == ACT_FIGHT_START || (landKind != 7 && !trapHits)) {
        jumpKind_ = 0;
        Land(h);
      } else if (landKind == 7) {
        RespawnOrRetire(g);
        return false;
      } else {
        ApplyTrap(g, *landTrap);
      }
    }
    // A landing that put the fighter on its feet stays on the floor in the
    // same step: its friction starts with the landing. (Its feet are on the
    // floor then, on a slope too.)
    if (!airborne_ && h != GROUND_WALL * 100) {
      // (A wall under the feet is no floor: the fighter stands where it is.)
      const int32_t below = -z_ - h;  // how far the floor lies below the feet
      const int32_t t = slopeTolerance();
      if (below < EDGE_DROP && (t == 0 || -h <= z_ + t)) {
        z_ = -h;
        if (move.driveAx == 0 || (capX_ != 0 && std::abs(vx_) > std::abs(capX_))) vx_ = vx_ * move.skid / 100;
        if (move.driveAy == 0 || (capY_ != 0 && std::abs(vy_) > std::abs(capY_))) vy_ = vy_ * move.skid / 100;
        if (action_ != ACT_RUN) {
          if (dax_ != 0 && Sign(vx_ + dax_) == Sign(dax_)) dax_ = vx_ = 0;
          if (day_ != 0 && Sign(vy_ + day_) == Sign(day_)) day_ = vy_ = 0;
        }
      } else {
        WalkOff();
      }
    }
    vz_ += gravity_;
  }
  return true;
}
