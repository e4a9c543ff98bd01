// One battle step of a fighter's movement over the stage: grip, skid and
// conveyors, the bounds of the map and the view, steps, slopes and walls,
// traps, warps and pits, standing on a head, and the water line; the
// landing of every airborne action is in Landing.cpp.
#include <cstdlib>

#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/IntOps.h"

namespace {

constexpr int32_t UNPLACED_Z = -102000;
constexpr int32_t PLACEMENT_COLUMNS = 40;
constexpr int32_t WALL = GROUND_WALL;
constexpr int32_t CELL = MAP_CELL_PIXELS * 100;  // a cell in world units
constexpr int32_t PIT_DEPTH = 3200;  // below level 0 over a pit: gone
constexpr int32_t STEP_UP = 400;     // the highest step walked up, world units
constexpr int32_t FALL_GRAVITY = 30;
constexpr int32_t EDGE_DROP = 800;   // the drop that makes a fighter fall
constexpr int32_t SLOPE_ALLOWANCE = 800;
constexpr int32_t VIEW_LEFT = 8;
constexpr int32_t VIEW_RIGHT = 311;
constexpr int32_t CORNER_TRIES = 100;
constexpr int32_t PLAY_MODE_SURVIVAL = 3;
constexpr int32_t SPLASH_EFFECT = 20;

// Never 0 for a non-zero value: the sign of the value instead.
int32_t AtLeastOne(int32_t scaled, int32_t original) { return scaled == 0 && original != 0 ? Sign(original) : scaled; }

Stage& TheStage() { return g_Game.stage; }
int32_t Ground(int32_t px, int32_t py) { return TheStage().GetGroundHeight(px, py); }
// Cells by world position; a negative coordinate is outside the map.
const MapCell* CellAtWorld(int32_t x, int32_t y) {
  if (x < 0 || y < 0) return nullptr;
  return TheStage().GetCell(x / CELL, y / CELL);
}
// A trap as the map holds it: applying one may store its level divisor back.
TrapRecord* TrapOf(const MapCell* cell) {
  if (!cell || cell->GetTrapNo() == 0) return nullptr;
  return TheStage().GetMap().GetTrap(cell->GetTrapNo() - 1);
}
int32_t KindOf(const MapCell* cell) { return cell ? cell->GetKind() : 255; }

// A wall met by the depth or the width move.
struct WallNote {
  bool noted = false;
  int32_t kind = 0;
  TrapRecord* trap = nullptr;
  void Note(int32_t px, int32_t py) {
    noted = true;
    const MapCell* cell = CellAtWorld(px * 100, py * 100);
    kind = KindOf(cell);
    trap = TrapOf(cell);
  }
  // The wall beyond the map's end: no cell there, so no kind and no trap.
  void NoteBeyondMap() {
    noted = true;
    kind = KindOf(nullptr);
    trap = nullptr;
  }
};

// Bodies sent flying that only a wall or the floor stops. The clamp holds
// everyone a cell inside the map, short of the wall that lies beyond it, so
// one of these flung at the map's end would press on against it for good:
// for them the clamp is that wall.
bool StoppedOnlyByWalls(int32_t action, bool partnered) {
  return In(action, {ACT_KIND1_THROWN_BODY, ACT_RIDER_TORPEDO, ACT_SKILL37_MOVE, ACT_SENT_STAGGERING, ACT_SENT_SPINNING}) ||
         (action == ACT_SKILL58_THROWN && !partnered);
}

}  // namespace

void Fighter::GetScreenPos(ScreenPoint* out) const {
  if (out) *out = TheStage().WorldToScreen(x_, y_, z_);
}

void Fighter::Rebound() {
  vx_ = -vx_;
  dax_ = -dax_;
  if (action_ == ACT_DOUBLE_SCREW) facing_ = facing_ ? 0 : 1;
}

void Fighter::Crash(int32_t parameter, bool playHit) {
  if (playHit) {
    GetFighterServices().PlaySound(SND_DOWN02);
    GetFighterServices().TakeDamage(*this, pendingThrowDamage_, thrower_, 1);
  }
  nextAction_ = ACT_LAUNCH_B;
  actionParam_ = parameter;
  frameCounter_ = 0;
  dax_ = 0;
}

void Fighter::WalkOff() {
  if (action_ == ACT_WALK_HOLDING && partner_) {
    partner_->ReleaseGrab();
    partner_ = nullptr;
  }
  if (In(action_, {ACT_ENTRY_BLINK, ACT_LYING_FACE_UP, ACT_LYING_FACE_DOWN, ACT_HIT_LYING_FACE_UP, ACT_HIT_LYING_FACE_DOWN, ACT_KNOCKED_OUT_A, ACT_KNOCKED_OUT_B, ACT_MOUNT_FLURRY, ACT_DOUBLE_SCREW, ACT_SKILL56_THROWN})) {
    gravity_ = FALL_GRAVITY;
    airborne_ = 1;
  } else if (action_ == ACT_SKILL58_THROWN) {
    if (actionParam_ == 0) {
      ReleaseHeld();
    } else {
      gravity_ = FALL_GRAVITY;
      airborne_ = 1;
    }
  } else if (In(action_, {ACT_HELD_BEHIND, ACT_TOSSED_HOMING, ACT_JOINT_MOVE}) || (action_ == ACT_TEAM_THROW && partner_)) {
    airborne_ = 1;
  } else if (In(action_, {ACT_FRONT_THROWN, ACT_BACK_THROWN, ACT_SKILL45_THROWN})) {
    vx_ = vz_ = 0;
    gravity_ = FALL_GRAVITY;
  } else if (action_ == ACT_RIDER_TORPEDO || action_ == ACT_SKILL37_MOVE) {
    airborne_ = 1;
    gravity_ = FALL_GRAVITY;
  } else {
    if ((action_ == ACT_MOUNT || action_ == ACT_MOUNT_STRIKE) && partner_) {
      partner_->EndMounted();
      EndMount();
    }
    if ((action_ == ACT_FRONT_THROW || action_ == ACT_BACK_THROW) && partner_) {
      partner_->ReleaseHeld();
      partner_ = nullptr;
    }
    if (!carrying_) partner_ = nullptr;
    nextAction_ = ACT_FALL;
    z_ += 1;
    dax_ = day_ = 0;
    frameCounter_ = 0;
  }
}

void Fighter::UpdatePhysics() {
  FighterServices& services = GetFighterServices();
  Stage& stage = TheStage();
  if (hitStop_ > 0) return;
  if (riding_) vx_ = vy_ = vz_ = ax_ = ay_ = dax_ = day_ = gravity_ = 0;
  int32_t oldPushX = pushX_, oldPushY = pushY_;
  pushX_ = pushY_ = 0;

  if (freeFlight_) {
    ax_ += dax_;
    ay_ += day_;
    vz_ += gravity_;
    vx_ += ax_;
    vy_ += ay_;
    x_ += vx_;
    y_ += vy_;
    z_ += vz_;
    return;
  }

  const int32_t rows = stage.GetRowCount();
  const int32_t columns = stage.GetMap().GetWidth();
  if (!airborne_ && z_ == UNPLACED_Z) {
    const int32_t firstColumn = stage.GetScrollX() / MAP_CELL_PIXELS;
    for (int32_t r = 0; r < rows; ++r)
      for (int32_t c = firstColumn; c < firstColumn + PLACEMENT_COLUMNS && c < columns; ++c) {
        const int32_t g = Ground(c * MAP_CELL_PIXELS, r * MAP_CELL_PIXELS);
        if (g != WALL) {
          x_ = c * CELL;
          y_ = r * CELL;
          z_ = -g * 100;
          return;
        }
      }
  }

  int32_t px = x_ / 100, py = y_ / 100;
  int32_t ground = Ground(px, py);
  if (z_ >= 1 && ground >= 0) z_ = 0;
  if (ground < 0 && z_ > PIT_DEPTH && action_ != ACT_FIGHT_START) {
    RespawnOrRetire();
    return;
  }
  if (ground != WALL && z_ > -ground * 100) z_ = -ground * 100;

  const int32_t oldWaterDepth = waterDepth_;
  waterDepth_ = 0;
  const MapCell* cell = CellAtWorld(x_, y_);
  TrapRecord* trap = TrapOf(cell);
  const int32_t kind = KindOf(cell);
  const int32_t slope = cell ? cell->GetSlope() : 0;
  if (!airborne_ && cell) {
    pushX_ = cell->GetPushX();
    pushY_ = cell->GetPushY();
  }
  const bool onFloor = z_ >= -ground * 100;
  if (action_ != ACT_FIGHT_START && kind == 7 && onFloor) {
    RespawnOrRetire();
    return;
  } else if (trap && (trap->flags & TRAP_FLOOR) && onFloor) {
    ApplyTrap(*trap);
  } else if (kind == 10 && onFloor) {
    services.FallIntoWarp(*this);
    oldPushX = oldPushY = 0;
    px = x_ / 100;
    py = y_ / 100;
  } else if (kind == 13 && slope != 0 && !airborne_) {
    static constexpr int32_t SLIDE_PUSH[3] = {30, 60, 120};
    const int32_t step = (slope + 1) / 2;
    const int32_t push = step >= 1 && step <= 3 ? SLIDE_PUSH[step - 1] : 0;
    pushX_ = (slope & 1) ? -push : push;
  }

  // A fighter stepping from one conveyor onto another keeps what the new
  // one does not already give it.
  const auto carryOver = [](int32_t oldPush, int32_t newPush, int32_t& v) {
    if (oldPush == newPush || newPush == 0) return;
    if (Sign(oldPush) == Sign(newPush)) oldPush -= newPush;
    v += oldPush;
  };
  carryOver(oldPushX, pushX_, vx_);
  carryOver(oldPushY, pushY_, vy_);

  if (partner_) {
    if (partnerLock_.xFlag & 1) {
      const int32_t d = partner_->FacingSign();
      vx_ = partner_->x_ - partnerLock_.xOffset * 100 * d - x_;
      ax_ = dax_ = pushX_ = 0;
    }
    if (partnerLock_.yFlag & 1) {
      vy_ = partner_->y_ + partnerLock_.yOffset * 100 - y_;
      ay_ = day_ = pushY_ = 0;
    }
    if (partnerLock_.zFlag & 1) vz_ = partner_->z_ + partnerLock_.zOffset * 100 - z_;
  }

  const bool grounded = !airborne_;
  const int32_t grip = grounded && cell ? cell->GetGrip() : 100;
  const int32_t skid = cell ? cell->GetSkid() : 50;
  const int32_t driveAx = ax_, driveAy = ay_;
  int32_t stepAx = grounded ? AtLeastOne(ax_ * grip / 100, ax_) : ax_;
  int32_t stepAy = grounded ? AtLeastOne(ay_ * grip / 100, ay_) : ay_;
  if (ax_ == 0) {
    const int32_t d = grounded && cell ? AtLeastOne(dax_ * (150 - skid) / 100, dax_) : dax_;
    ax_ = d;
    stepAx += d;
  }
  if (ay_ == 0) {
    const int32_t d = grounded && cell ? AtLeastOne(day_ * (150 - skid) / 100, day_) : day_;
    ay_ = d;
    stepAy += d;
  }
  const auto capped = [](int32_t v, int32_t a, int32_t cap) {
    const int32_t next = v + a;
    if (cap > 0 && v < cap && next >= cap) return cap;
    if (cap < 0 && v > cap && next <= cap) return cap;
    if (cap == 0 || std::abs(next) <= std::abs(cap)) return next;
    return v;  // already beyond its cap: keeps its speed, gains none
  };
  vx_ = capped(vx_, stepAx, capX_);
  vy_ = capped(vy_, stepAy, capY_);

  int32_t mx = vx_, my = vy_;
  if (controlOn_) {
    mx += pushX_;
    my += pushY_;
  }

  // ---- the map and the view -----------------------------------------------------------
  bool skipBounds = false;
  // The clamp stopped a move out of the map, across or in depth.
  bool mapEndX = false, mapEndY = false;
  if (columns > 0 && rows > 0) {
    bool clamped = false;
    const int32_t tx = x_ + mx, ty = y_ + my;
    if (tx < CELL) {
      mapEndX = mx < 0;
      mx = CELL - x_;
      clamped = true;
    } else if (tx / CELL > columns - 2) {
      mapEndX = mx > 0;
      mx = (columns - 1) * CELL - 1 - x_;
      clamped = true;
    }
    if (ty < CELL) {
      mapEndY = my < 0;
      my = CELL - y_;
      clamped = true;
    } else if (ty / CELL > rows - 1) {
      mapEndY = my > 0;
      my = rows * CELL - 1 - y_;
      clamped = true;
    }
    if (clamped && KindOf(CellAtWorld(x_ + mx, y_ + my)) == 7) skipBounds = true;
  }
  bool edge = false, depthEdge = false;
  if (!skipBounds) {
    const int32_t scroll = stage.GetScrollX();
    const int32_t targetPx = (x_ + mx) / 100;
    const int32_t stageWidth = stage.GetWidth();
    const bool survivalCpu = cpu_ && g_Game.GetPlayMode() == PLAY_MODE_SURVIVAL;
    const bool viewBound =
        !survivalCpu || targetPx < VIEW_LEFT || targetPx > stageWidth - 1 - VIEW_LEFT;
    const int32_t sx = targetPx - scroll;
    int32_t screenX = sx;
    if (viewBound && sx < VIEW_LEFT) {
      mx = (scroll + VIEW_LEFT) * 100 - x_;
      if (vx_ < 0 && ax_ > 0) vx_ = 0;
      edge = true;
    } else if (viewBound && sx > VIEW_RIGHT) {
      mx = (scroll + VIEW_RIGHT) * 100 - x_;
      if (vx_ > 0 && ax_ < 0) vx_ = 0;
      edge = true;
    }
    const int32_t sideParameter = screenX < 160 ? 1 : 0;
    if (edge) {
      if ((action_ == ACT_SPIN_ATTACK && actionParam_ == 0) || action_ == ACT_SELF_SHURIKEN ||
          (action_ == ACT_DOUBLE_SCREW && partner_)) {
        Rebound();
        mx = -mx;
      } else if (action_ == ACT_RIDER_TORPEDO || action_ == ACT_SKILL37_MOVE ||
                 (action_ == ACT_SKILL58_THROWN && !partner_)) {
        Crash(sideParameter, action_ == ACT_RIDER_TORPEDO || action_ == ACT_SKILL58_THROWN);
      } else if (action_ == ACT_THROWN_BODY) {
        actionParam_ = 1;
        vx_ = -vx_ / 2;
        vz_ = -300;
        gravity_ = FALL_GRAVITY;
      }
    }
    if (y_ + my < 0) {
      my = -y_;
      depthEdge = true;
    } else if (y_ + my >= rows * CELL) {
      my = rows * CELL - 1 - y_;
      depthEdge = true;
    }
    if ((edge || depthEdge) && action_ == ACT_KIND1_THROWN_BODY) {
      services.TakeDamage(*this, pendingThrowDamage_, nullptr, 1);
      services.PlaySound(SND_HIT02);
      nextAction_ = ACT_LAUNCH_B;
      actionParam_ = sideParameter;
      frameCounter_ = 0;
      dax_ = 0;
    }
  }

  // ---- depth, then width --------------------------------------------------------------
  const int32_t startX = x_, startY = y_;
  const int32_t startPx = startX / 100, startPy = startY / 100;
  WallNote depthWall, widthWall;
  if (my != 0) {
    const int32_t typ = (y_ + my) / 100;
    const int32_t g = Ground(startPx, typ);
    const int32_t above = g * 100 + z_;  // how far the floor there lies above the feet
    if (g != WALL && (grounded ? above < EDGE_DROP : above <= 0))
      y_ += my;
    else
      depthWall.Note(startPx, typ);
  }
  const int32_t targetCellX = (startX + mx) / CELL;
  const bool slopes = grounded && (slope != 0 || stage.GetSlope(targetCellX, startY / CELL) != 0);
  const int32_t allowance = slopes ? SLOPE_ALLOWANCE : 0;
  const int32_t hUnder = ground * 100;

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
      const int32_t g = Ground(tpx, tpy);
      const int32_t above = g * 100 - allowance + z_;
      if (g != WALL && (grounded ? above <= STEP_UP : g * 100 + z_ <= 0)) {
        if (!note.noted)
          x_ = startX + movement;
        else if (!slopes)
          x_ = dir < 0 ? tpx * 100 : tpx * 100 + 700;
        else
          x_ = tpx * 100;
        return true;
      }
      if (slopes && g != WALL && std::abs(g * 100 + z_ - allowance) <= CELL && g * 100 - hUnder <= 400) {
        z_ = -g * 100;
        continue;
      }
      note.Note(tpx, tpy);
      if (!slopes)
        tpx = (tpx / MAP_CELL_PIXELS) * MAP_CELL_PIXELS - MAP_CELL_PIXELS * dir;
      else
        tpx -= dir;
    }
    return false;
  };
  // Within the cells between the fighter and its target: pixels when
  // slopes are in play, else one test per cell; a few more for the snaps.
  const int32_t widthTries = std::abs(mx) / 100 + 2 * MAP_CELL_PIXELS + 4;
  if (mx != 0) widthMove((startX + mx) / 100, startPy, mx, widthWall, widthTries);
  if (!depthWall.noted && !widthWall.noted && mx != 0 && my != 0) {
    WallNote corner;
    if (!widthMove((startX + mx) / 100, y_ / 100, mx, corner, CORNER_TRIES)) x_ = startX;
    if (corner.noted) widthWall = corner;
  }

  // ---- walls ----------------------------------------------------------------------------
  // A pit runs on beyond a map's end where the clamp skipped the bounds; a
  // contact with the view's edge has already stopped the body this step.
  if (!skipBounds && !edge && !depthEdge && StoppedOnlyByWalls(action_, partner_ != nullptr)) {
    if (mapEndX && !widthWall.noted) widthWall.NoteBeyondMap();
    if (mapEndY && !depthWall.noted) depthWall.NoteBeyondMap();
  }
  if (depthWall.noted || widthWall.noted) {
    const int32_t wallParameter = vx_ < 0 ? 1 : 0;
    if (widthWall.noted && widthWall.trap && (widthWall.trap->flags & TRAP_WALL)) {
      ApplyTrap(*widthWall.trap);
    } else if (depthWall.noted && depthWall.trap && (depthWall.trap->flags & TRAP_WALL)) {
      ApplyTrap(*depthWall.trap);
    } else if (widthWall.noted && widthWall.kind == 1 && grounded &&
               In(action_, {ACT_RUN, ACT_RUNNING_KICK, ACT_RUNNING_PUNCH, ACT_SENT_SPINNING, ACT_SENT_STAGGERING})) {
      facing_ = facing_ ? 0 : 1;
      vx_ = -vx_;
      dax_ = -dax_;
    } else if (action_ != ACT_FIGHT_START &&
               ((widthWall.noted && widthWall.kind == 7) || (depthWall.noted && depthWall.kind == 7))) {
      RespawnOrRetire();
      return;
    } else if (widthWall.noted && (action_ == ACT_RIDER_TORPEDO || action_ == ACT_SKILL37_MOVE ||
                                   (grounded && In(action_, {ACT_RUN, ACT_SENT_SPINNING, ACT_SENT_STAGGERING})) ||
                                   (action_ == ACT_SKILL58_THROWN && !partner_))) {
      Crash(wallParameter, action_ == ACT_RIDER_TORPEDO || action_ == ACT_SKILL58_THROWN);
      if (heldWeapon_) services.DropWeapon(*this);
      if (carrying_ && partner_) {
        partner_->EndRiding();
        DropRider();
      }
    } else if (action_ == ACT_KIND1_THROWN_BODY) {
      services.TakeDamage(*this, pendingThrowDamage_, nullptr, 1);
      services.PlaySound(SND_HIT02);
      nextAction_ = ACT_LAUNCH_B;
      actionParam_ = wallParameter;
      frameCounter_ = 0;
      dax_ = 0;
    } else if (widthWall.noted && ((action_ == ACT_SPIN_ATTACK && actionParam_ == 0) ||
                                   In(action_, {ACT_LEAPING_DRAGON_KICK, ACT_BOMB_PUNCH, ACT_SELF_SHURIKEN}) ||
                                   (action_ == ACT_DOUBLE_SCREW && partner_))) {
      Rebound();
    } else if (widthWall.noted && action_ == ACT_THROWN_BODY) {
      actionParam_ = 1;
      vx_ = -vx_ / 2;
      vz_ = -300;
      gravity_ = FALL_GRAVITY;
    }
  }

  z_ += vz_;
  const int32_t movedPixels = x_ / 100 - startPx;
  stepDx_ = stepDx_ % 100 + movedPixels * 100;
  if (edge && vx_ + pushX_ != 0) stepDx_ += vx_ + pushX_;

  const MapCell* now = CellAtWorld(x_, y_);
  terrain_ = static_cast<uint8_t>(KindOf(now));

  // ---- the floor ------------------------------------------------------------------------
  if (action_ != ACT_HELD && action_ != ACT_WARP_SHOT_B && !riding_) {
    const int32_t h = Ground(x_ / 100, y_ / 100) * 100;
    if (action_ == ACT_HELD_BEHIND && partner_) {
      if (-partner_->z_ - h <= EDGE_DROP)
        z_ = -h;
      else
        z_ = partner_->z_;
    }
    int32_t t = 0;
    const int32_t nowSlope = now ? now->GetSlope() : 0;
    const int32_t slopeCode = nowSlope != 0 ? nowSlope : slope;
    if (slopeCode != 0) {
      t = (h + z_) * Sign(x_ - startX);
      if ((slopeCode & 1) == 0) t = -t;
    }
    if (h != WALL * 100 && z_ > -h && airborne_) {
      TrapRecord* landTrap = TrapOf(now);
      const int32_t landKind = KindOf(now);
      const bool trapHits = landTrap && (landTrap->flags & TRAP_FLOOR) && landTrap->reactionKind >= 2;
      if (action_ == ACT_FIGHT_START || (landKind != 7 && !trapHits)) {
        jumpKind_ = 0;
        Land(h);
      } else if (landKind == 7) {
        RespawnOrRetire();
        return;
      } else {
        ApplyTrap(*landTrap);
      }
    } else if (!airborne_ && h != WALL * 100) {
      // (A wall under the feet is no floor: the fighter stands where it is.)
      const int32_t below = -z_ - h;  // how far the floor lies below the feet
      if (below < EDGE_DROP && (t == 0 || -h <= z_ + t)) {
        z_ = -h;
        if (driveAx == 0 || (capX_ != 0 && std::abs(vx_) > std::abs(capX_))) vx_ = vx_ * skid / 100;
        if (driveAy == 0 || (capY_ != 0 && std::abs(vy_) > std::abs(capY_))) vy_ = vy_ * skid / 100;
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

  if ((action_ == ACT_JUMP || action_ == ACT_RUNNING_JUMP || action_ == ACT_FALL || action_ == ACT_AIRBORNE_FALL) &&
      vz_ > 0 && airborne_ && !carrying_ && !riding_) {
    if (Fighter* under = services.FindFighterUnderFeet(*this)) {
      partner_ = under;
      riding_ = 1;
      nextAction_ = ACT_STAND;
      under->CarryRider(*this);
    }
  }

  if (nextAction_ != action_) StepAction(0);

  if (const MapCell* water = CellAtWorld(x_, y_)) {
    const int32_t line = water->HasFlatShadow() ? water->GetHeight() * 400 : Ground(x_ / 100, y_ / 100) * 100;
    const int32_t depth = water->GetSinkPixels() - (-line - z_) / 100;
    waterDepth_ = depth > 0 ? depth : 0;
    if (airborne_ && oldWaterDepth < 1 && waterDepth_ > 0 && water->GetKind() == 11) {
      services.PlaySound(SND_SPLASHDOWN);
      const ScreenPoint at = stage.WorldToScreen(x_, y_, -line);
      EffectDesc effect;
      effect.x = at.x + stage.GetScrollX();
      effect.y = at.y - water->GetSinkPixels();
      effect.kind = SPLASH_EFFECT;
      g_Game.SpawnEffect(&effect);
    }
  }
}
