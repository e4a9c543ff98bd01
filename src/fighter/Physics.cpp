// One battle step of a fighter's movement: the cell under its feet (pits,
// floor traps, warps, slides and conveyors), the partner's lock, grip, skid
// and the speed caps, then standing on a head and the water line. Where the
// move may go over the map and what its walls and floor do is MapMove.cpp;
// the landing of every airborne action is Landing.cpp.
#include <cstdlib>

#include "data/SystemResources.h"
#include "fighter/MapMove.h"
#include "platform/IntOps.h"

using namespace mapcells;

namespace {

constexpr int32_t UNPLACED_Z = -GROUND_WALL * 100;  // set down on a wall: not placed yet
constexpr int32_t PLACEMENT_COLUMNS = 40;

// Never 0 for a non-zero value: the sign of the value instead.
int32_t AtLeastOne(int32_t scaled, int32_t original) { return scaled == 0 && original != 0 ? Sign(original) : scaled; }

// A fighter stepping from one conveyor onto another keeps what the new
// one does not already give it.
void CarryOverConveyor(int32_t oldPush, int32_t newPush, int32_t& v) {
  // The speed makes up the difference, so the total stays the same when both push the same way:
  // from 50 to 30 adds 20, from 30 to 50 takes 20 off. Against an opposite push the whole old one
  // is added. Stepping onto floor without a push adds nothing.
  if (oldPush == newPush || newPush == 0) return;
  if (Sign(oldPush) == Sign(newPush)) oldPush -= newPush;
  v += oldPush;
}

// A speed gaining a, held at its cap.
int32_t Capped(int32_t v, int32_t a, int32_t cap) {
  // The cap carries a sign, and 0 means none. With a cap of 100, a speed of 90 gaining 20 becomes
  // 100, while 120 gaining 10 stays 120.
  const int32_t next = v + a;
  if (cap > 0 && v < cap && next >= cap) return cap;
  if (cap < 0 && v > cap && next <= cap) return cap;
  if (cap == 0 || std::abs(next) <= std::abs(cap)) return next;
  return v;  // already beyond its cap: keeps its speed, gains none
}

}  // namespace

void Fighter::GetScreenPos(const Game& g, ScreenPoint* out) const {
  if (out) *out = g.stage.WorldToScreen(x_, y_, z_);
}

// Turns round dax_ together with vx_, so that a slowing that worked against the old speed works
// against the new one too. The speed in y is kept.
void Fighter::Rebound() {
  vx_ = -vx_;
  dax_ = -dax_;
  if (action_ == ACT_DOUBLE_SCREW) facing_ = facing_ ? 0 : 1;
}

// playHit governs the throw's damage as well as the sound. The launch is only requested through
// nextAction_; action_ still names the old action on return.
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

// The action decides how a fighter leaves its floor: some actions go on in the air, a held fighter
// may be let go, and everything else ends in ACT_FALL. An action absent from the lists therefore
// turns into a plain fall.
void Fighter::WalkOff() {
  if (action_ == ACT_WALK_HOLDING && partner_) {
    partner_->ReleaseGrab();
    partner_ = nullptr;
  }
  if (In(action_, {ACT_ENTRY_BLINK, ACT_LYING_FACE_UP, ACT_LYING_FACE_DOWN, ACT_HIT_LYING_FACE_UP, ACT_HIT_LYING_FACE_DOWN, ACT_KNOCKED_OUT_A, ACT_KNOCKED_OUT_B, ACT_MOUNT_FLURRY, ACT_DOUBLE_SCREW, ACT_DOUBLE_SCREW_THROWN})) {
    gravity_ = FALL_GRAVITY;
    airborne_ = 1;
  } else if (action_ == ACT_ROLLING_SLAM_THROWN) {
    if (actionParam_ == 0) {
      ReleaseHeld();
    } else {
      gravity_ = FALL_GRAVITY;
      airborne_ = 1;
    }
  } else if (In(action_, {ACT_HELD_BEHIND, ACT_TOSSED_HOMING, ACT_JOINT_MOVE}) || (action_ == ACT_TEAM_THROW && partner_)) {
    // gravity_ is left as it was, unlike in the branches that set FALL_GRAVITY. A team throw
    // without a partner does not come here but falls like any other action.
    airborne_ = 1;
  } else if (In(action_, {ACT_FRONT_THROWN, ACT_BACK_THROWN, ACT_TRIPLE_PUNCH_THROWN})) {
    vx_ = vz_ = 0;
    gravity_ = FALL_GRAVITY;
  } else if (action_ == ACT_RIDER_TORPEDO || action_ == ACT_SELF_TORPEDO) {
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
    // The dash onto a target whose point lies off its floor leaves it on the
    // step that took it there, before it slows to its slide, and falls on at
    // the whole way it came in that step: noted for a drop-in from a pit,
    // which must not carry it on at that speed (ComeBackFromAbove).
    const bool dashStep = action_ == ACT_NITRO_ATTACK && frameCounter_ == 1 && rushTarget_;
    // Written on every plain fall, with 0 when it is no dash step, so that an earlier dash's speed
    // cannot be mistaken for this one's.
    dashStepVx_ = dashStep ? vx_ : 0;
    dashStepVy_ = dashStep ? vy_ : 0;
    nextAction_ = ACT_FALL;
    z_ += 1;
    dax_ = day_ = 0;
    frameCounter_ = 0;
  }
}

// The order matters: the cell under the feet sets the pushes, the partner's lock may then override
// them, and only after that are speeds worked out and the move made. A helper that returns false
// has ended the step, and nothing after it may run.
void Fighter::UpdatePhysics(Game& g) {
  if (hitStop_ > 0) return;
  if (riding_) vx_ = vy_ = vz_ = ax_ = ay_ = dax_ = day_ = gravity_ = 0;
  // Last step's pushes are kept before clearing, because CarryOverConveyor compares them with
  // those of the new cell.
  int32_t oldPushX = pushX_, oldPushY = pushY_;
  pushX_ = pushY_ = 0;

  if (freeFlight_) {
    FlyFree();
    return;
  }
  if (!airborne_ && z_ == UNPLACED_Z && PlaceOnFirstFloor(g)) return;

  const int32_t ground = Ground(g.stage, x_ / 100, y_ / 100);
  // z_ grows downwards and a negative ground height is a pit, so only over a pit may a fighter be
  // below level 0.
  if (z_ >= 1 && ground >= 0) z_ = 0;
  if (ground < 0 && z_ > PIT_DEPTH && action_ != ACT_FIGHT_START) {
    RespawnOrRetire(g);
    return;
  }
  // Lifts a fighter that is below its floor: at height 20, z_ may be at most -2000. A wall is left
  // out, as its value would raise the fighter to the wall's top.
  if (ground != GROUND_WALL && z_ > -ground * 100) z_ = -ground * 100;

  const int32_t oldWaterDepth = waterDepth_;
  waterDepth_ = 0;
  const MapCell* cell = CellAtWorld(g.stage, x_, y_);
  const int32_t slope = cell ? cell->GetSlope() : 0;
  if (!MeetCellUnderFeet(g, cell, ground, slope, oldPushX, oldPushY)) return;
  CarryOverConveyor(oldPushX, pushX_, vx_);
  CarryOverConveyor(oldPushY, pushY_, vy_);
  if (partner_) FollowPartnerLock();

  StepMove move = AccelerateOnFloor(cell, ground, slope);
  if (!MoveOverMap(g, move)) return;

  z_ += vz_;
  const int32_t movedPixels = x_ / 100 - move.startPx;
  // Keeps the part below 100 and adds the whole pixels really moved: 250 and a move of 3 pixels
  // give 50 + 300 = 350.
  stepDx_ = stepDx_ % 100 + movedPixels * 100;
  if (move.edge && vx_ + pushX_ != 0) stepDx_ += vx_ + pushX_;

  const MapCell* now = CellAtWorld(g.stage, x_, y_);
  terrain_ = static_cast<uint8_t>(KindOf(now));

  if (!SettleOnFloor(g, move, now)) return;
  LandOnHeadBelow();
  // A change of action requested during this step, such as standing on a head, takes effect now
  // rather than a step later.
  if (nextAction_ != action_) StepAction(g, 0);
  SinkInWater(g, oldWaterDepth);
}

// Meets no floor, wall or cap. The accelerations themselves build up, and each sum is used at
// once: from rest, a dax_ of 10 moves x_ by 10, then 30, then 60.
void Fighter::FlyFree() {
  ax_ += dax_;
  ay_ += day_;
  vz_ += gravity_;
  vx_ += ax_;
  vy_ += ay_;
  x_ += vx_;
  y_ += vy_;
  z_ += vz_;
}

// Searches the view row by row, left to right, and takes the first cell that is not a wall, pits
// included. When there is none it returns false and the step goes on from the old position.
bool Fighter::PlaceOnFirstFloor(const Game& g) {
  const Stage& stage = g.stage;
  const int32_t rows = stage.GetRowCount();
  const int32_t columns = stage.GetMap().GetWidth();
  const int32_t firstColumn = stage.GetScrollX() / MAP_CELL_PIXELS;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = firstColumn; c < firstColumn + PLACEMENT_COLUMNS && c < columns; ++c) {
      const int32_t h = Ground(stage, c * MAP_CELL_PIXELS, r * MAP_CELL_PIXELS);
      if (h != GROUND_WALL) {
        x_ = c * WORLD_CELL;
        y_ = r * WORLD_CELL;
        z_ = -h * 100;
        return true;
      }
    }
  return false;
}

// At most one of the special cells acts, the pit first. False means the fighter has been respawned
// or retired, so the caller must not go on with the cell it looked up before.
bool Fighter::MeetCellUnderFeet(Game& g, const MapCell* cell, int32_t ground, int32_t slope, int32_t& oldPushX,
                                int32_t& oldPushY) {
  TrapRecord* trap = TrapOf(g.stage, cell);
  const int32_t kind = KindOf(cell);
  if (!airborne_ && cell) {
    pushX_ = cell->GetPushX();
    pushY_ = cell->GetPushY();
  }
  // At or below the floor's level: with height 20, a z_ of -2000 counts and -2500, 5 pixels
  // higher, does not.
  const bool onFloor = z_ >= -ground * 100;
  if (action_ != ACT_FIGHT_START && kind == 7 && onFloor) {
    RespawnOrRetire(g);
    return false;
  } else if (trap && (trap->flags & TRAP_FLOOR) && onFloor) {
    ApplyTrap(g, *trap);
  } else if (kind == 10 && onFloor) {
    GetFighterServices().FallIntoWarp(*this);
    // The old pushes are the caller's variables; clearing them keeps a conveyor's push from being
    // carried through the warp.
    oldPushX = oldPushY = 0;
  } else if (kind == 13 && slope != 0 && !airborne_) {
    static constexpr int32_t SLIDE_PUSH[3] = {30, 60, 120};
    // Slopes pair up by strength, the odd one of each pair pushing towards smaller x: 3 gives step
    // 2 and a push of -60, 4 gives 60. Above 6 there is no push. The result replaces the cell's
    // own push in x.
    const int32_t step = (slope + 1) / 2;
    const int32_t push = step >= 1 && step <= 3 ? SLIDE_PUSH[step - 1] : 0;
    pushX_ = (slope & 1) ? -push : push;
  }
  return true;
}

// Sets the speed that closes the gap in one step, not the position, so the move still goes through
// MoveOverMap. With the partner at 10000 facing +1, an offset of 20 and x_ at 7500, vx_ becomes
// 500. Acceleration and push are cleared so that nothing is added to it, and Capped leaves a speed
// that gains nothing alone.
void Fighter::FollowPartnerLock() {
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

Fighter::StepMove Fighter::AccelerateOnFloor(const MapCell* cell, int32_t ground, int32_t slope) {
  const bool grounded = !airborne_;
  const int32_t grip = grounded && cell ? cell->GetGrip() : 100;
  const int32_t skid = cell ? cell->GetSkid() : 50;
  // Taken before a zero ax_ or ay_ is replaced by dax_ or day_ below, so the move still knows what
  // the fighter's own drive was.
  const int32_t driveAx = ax_, driveAy = ay_;
  // Grip is a percentage, and rounding must not swallow a small drive: 3 at a grip of 20 would
  // give 0 and becomes 1.
  int32_t stepAx = grounded ? AtLeastOne(ax_ * grip / 100, ax_) : ax_;
  int32_t stepAy = grounded ? AtLeastOne(ay_ * grip / 100, ay_) : ay_;
  if (ax_ == 0) {
    // Without drive dax_ takes over, weaker the higher the skid: a dax_ of -20 stays -20 at skid
    // 50 and becomes -10 at skid 100.
    const int32_t d = grounded && cell ? AtLeastOne(dax_ * (150 - skid) / 100, dax_) : dax_;
    ax_ = d;
    stepAx += d;
  }
  if (ay_ == 0) {
    const int32_t d = grounded && cell ? AtLeastOne(day_ * (150 - skid) / 100, day_) : day_;
    ay_ = d;
    stepAy += d;
  }
  vx_ = Capped(vx_, stepAx, capX_);
  vy_ = Capped(vy_, stepAy, capY_);

  int32_t mx = vx_, my = vy_;
  // The push goes into this step's move only, not into vx_ or vy_, so it neither builds up from
  // step to step nor counts against the caps.
  if (controlOn_) {
    mx += pushX_;
    my += pushY_;
  }
  return StepMove{.mx = mx, .my = my, .grounded = grounded, .ground = ground, .slope = slope,
                  .skid = skid, .driveAx = driveAx, .driveAy = driveAy};
}

// Only a fighter on its way down can land on a head, and not one already carrying or riding. From
// the next step on, riding_ keeps its speeds at zero.
void Fighter::LandOnHeadBelow() {
  if ((action_ == ACT_JUMP || action_ == ACT_RUNNING_JUMP || action_ == ACT_FALL || action_ == ACT_AIRBORNE_FALL) &&
      vz_ > 0 && airborne_ && !carrying_ && !riding_) {
    if (Fighter* under = GetFighterServices().FindFighterUnderFeet(*this)) {
      partner_ = under;
      riding_ = 1;
      nextAction_ = ACT_STAND;
      under->CarryRider(*this);
    }
  }
}

void Fighter::SinkInWater(Game& g, int32_t oldWaterDepth) {
  Stage& stage = g.stage;
  if (const MapCell* water = CellAtWorld(stage, x_, y_)) {
    const int32_t line = water->HasFlatShadow() ? water->GetHeight() * 400 : Ground(stage, x_ / 100, y_ / 100) * 100;
    const int32_t depth = water->GetSinkPixels() - (-line - z_) / 100;
    waterDepth_ = depth > 0 ? depth : 0;
    // The old depth limits the splash to the step in which an airborne fighter enters the water.
    if (airborne_ && oldWaterDepth < 1 && waterDepth_ > 0 && water->GetKind() == 11) {
      GetFighterServices().PlaySound(SND_SPLASHDOWN);
      const ScreenPoint at = stage.WorldToScreen(x_, y_, -line);
      EffectDesc effect;
      effect.x = at.x + stage.GetScrollX();
      effect.y = at.y - water->GetSinkPixels();
      effect.kind = EFFECT_SPLASH;
      g.SpawnEffect(&effect);
    }
  }
}
