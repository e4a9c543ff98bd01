// The second half of the computer player's thinking: the stick toward the
// goal, braking, running, jumps over gaps and onto ledges, and the buttons
// of attacks, grabs, pick-ups and skills.
#include <cstdlib>
#include <initializer_list>

#include "data/StageMap.h"
#include "data/WeaponKinds.h"
#include "fighter/ControlWorld.h"
#include "fighter/CpuBrain.h"
#include "fighter/CpuWorld.h"
#include "fighter/Fighter.h"
#include "fighter/FighterQueries.h"
#include "fighter/FighterServices.h"
#include "fighter/FighterWorld.h"
#include "platform/FrameLoop.h"
#include "platform/IntOps.h"
#include "platform/Random.h"

namespace {

constexpr int32_t SCREEN_WIDTH = 320;
constexpr uint8_t SHORT_JUMP_HOLD = 3;
constexpr uint8_t LONG_JUMP_HOLD = 8;
constexpr int32_t RUN_FRAMES_TO_GIVE_UP = 60;
constexpr int32_t STICK_STEADY_FRAMES = 6;
// A weapon this close in x and in height is picked up. Short of it the
// fighter keeps walking toward it: a weapon one step (4 pixels) up, or 8
// pixels away, would otherwise be too high or too far to take and too near
// to walk to, and the fighter would stand beside it for good.
constexpr int32_t PICK_UP_REACH_X = 700;
constexpr int32_t PICK_UP_REACH_Z = 300;
// A target this close in depth can be attacked. The fighter closes in
// until it is: stopping a pixel short, it would stand out of its own reach
// for good against a target doing the same.
constexpr int32_t ATTACK_REACH_Y = 500;
// Nearer than this in x the fighter attacks no one: it steps back first.
constexpr int32_t ATTACK_MIN_X = 400;

bool Percent(int32_t x) { return Random() % 100 < x; }
bool Chance(int32_t a, int32_t b) { return Random() % b < a; }
int32_t Cut(int32_t v) { return v / 100 * 100; }
// Away from the goal; a random side when it is straight above or below.
int8_t Away(int32_t t) { return static_cast<int8_t>(t != 0 ? -Sign(t) : (Random() % 2 ? 1 : -1)); }
bool OddStep() { return (g_StepCount & 1) != 0; }
// The frames of one push of the stick, signed by its direction.
void CountPush(int16_t& run, int32_t input) {
  if (input == 0)
    run = 0;
  else if (run != 0 && Sign(run) != Sign(input))
    run = static_cast<int16_t>(Sign(input));
  else if (run > -32000 && run < 32000)
    run = static_cast<int16_t>(run + input);
}
bool OpponentClose(const Fighter& f, int32_t px, int32_t front) { return GetCpuWorld().IsOpponentClose(f, px, front); }

}  // namespace

void CpuBrain::Steer() {
  Fighter& f = *owner_;
  Course c = ReadCourse(f);
  if (TeleportTowardGoal(f, c)) return;
  // Far from the goal a teleporter hops, to teleport when it lands.
  if (teleportSkill_ && c.standing && f.CanJump() && (std::abs(c.dx) > 12800 || std::abs(c.dy) > 4400) && Percent(10))
    RequestJump(CPU_JUMP_SHORT);
  MeasureWay(f, c);
  StrikeHeldOpponent(f, c.action);
  if (!(mode_ == CPU_MODE_EVADE || c.combining)) DecideActions();
  if (mode_ != CPU_MODE_EVADE || navigating_) MoveTowardGoal(f, c);
  HoldJumpButtons(c.standing);
  JumpOntoLedge(f, c);
  CancelJumpOntoNothing(f, c);
  KeepOutOfChargedAura(f, c);
  TapToRun(f, c);
  TapUpOrDown(f);
  CorrectRun(c);
  GiveUpStuckFetch(c);
  SteadyStick();
  // A landing that is no teleport presses neither button of one.
  if (teleportSkill_ && c.action == ACT_LAND_B) punch_ = kick_ = 0;
}

CpuBrain::Course CpuBrain::ReadCourse(const Fighter& f) const {
  Course c;
  c.action = f.GetAction();
  c.standing = !f.IsAirborne();
  c.combining = mode_ >= CPU_MODE_ASSIST && mode_ <= CPU_MODE_CARRY;
  c.x = f.GetX();
  c.y = f.GetY();
  c.dx = goalX_ - c.x;
  c.dy = goalY_ - c.y;
  c.scroll = GetFighterGround().GetScrollX();
  return c;
}

// A teleport on landing, when one of the two free spots is nearer the goal;
// true when it is made.
bool CpuBrain::TeleportTowardGoal(const Fighter& f, const Course& c) {
  if (!(teleportSkill_ && c.action == ACT_LAND_B &&
        !(mode_ == CPU_MODE_ATTACK && target_ && target_->IsCpu() && target_->GetAction() == ACT_TELEPORT)))
    return false;
  FighterGround& ground = GetFighterGround();
  const int32_t rows = ground.GetMapRows() > 0 ? ground.GetMapRows() : 1;
  const int32_t bandX = (goalX_ / 100 - c.scroll + 32) / 128 - 1;
  const int32_t bandY = (goalY_ / 100 + rows / 2) / (rows * 3) - 1;
  int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  f.FindFreeSpot(bandX, bandY, 0, x0, y0);
  f.FindFreeSpot(c.dx, c.dy, 1, x1, y1);
  const int32_t now = std::abs(c.dx) + std::abs(c.dy);
  const int32_t d0 = std::abs(goalX_ - x0) + std::abs(goalY_ - y0);
  const int32_t d1 = std::abs(goalX_ - x1) + std::abs(goalY_ - y1);
  if (d0 < now && d0 < d1) {
    stickX_ = static_cast<int8_t>(Sign(bandX));
    stickY_ = static_cast<int8_t>(Sign(bandY));
    punch_ = 1;
    kick_ = guard_ = 0;
    return true;
  }
  if (d1 < now && d1 < d0) {
    stickX_ = static_cast<int8_t>(Sign(c.dx));
    stickY_ = static_cast<int8_t>(Sign(c.dy));
    kick_ = 1;
    punch_ = guard_ = 0;
    return true;
  }
  return false;
}

// The steering offsets and the jump and braking figures.
void CpuBrain::MeasureWay(Fighter& f, Course& c) {
  if (!navigating_ || c.combining) {
    c.tx = Cut(c.dx);
    c.ty = Cut(c.dy);
  } else {
    c.tx = (wayColumn_ - c.x / WORLD_CELL) * WORLD_CELL;
    c.ty = (wayRow_ - c.y / WORLD_CELL) * WORLD_CELL;
  }
  c.dz = Cut(f.GetZ() - goalZ_);
  c.airTime = GetJumpFigures().airTime;
  const int32_t skidBase = GetCpuWorld().GetStageMaxSkid() * (f.GetSpeed(0) * 3 + 20);
  c.brake = skidBase * 18 / 50;
  c.brakeDepth = skidBase * 6 / 50;
  c.vx = f.GetVx();
  c.vy = f.GetVy();
}

// Carrying or holding an opponent: strike it.
void CpuBrain::StrikeHeldOpponent(const Fighter& f, int32_t action) {
  const Fighter* partner = f.GetPartner();
  if (f.IsCarrying() && !(partner && partner->GetTeam() == f.GetTeam())) {
    if (f.HasSkill(SKILL_HUMAN_TORPEDO) || Random() % 2)
      kick_ = 1;
    else
      punch_ = 1;
  }
  if (In(action, {ACT_HOLD, ACT_HOLD_B, ACT_MOUNT})) {
    if (f.GetKind() == KIND_SPECIAL_TEAM_A || f.GetKind() == KIND_SPECIAL_TEAM_B || Random() % 2)
      punch_ = 1;
    else
      kick_ = 1;
  }
}

void CpuBrain::MoveTowardGoal(const Fighter& f, const Course& c) {
  if (c.standing && c.combining)
    SteerToTeammate(f, c);
  else if (c.standing)
    SteerOnFoot(f, c);
  else
    SteerInAir(f, c);
}

// Up to the teammate to link up with, to jump onto or to be jumped onto by.
void CpuBrain::SteerToTeammate(const Fighter& f, const Course& c) {
  if (std::abs(c.tx) <= 8000 || mode_ == CPU_MODE_CARRY) {
    if (c.action == ACT_RUN && std::abs(c.tx) < 4000)
      stickX_ = static_cast<int8_t>(f.GetFacing() == 1 ? -1 : 1);
    else if (mode_ == CPU_MODE_TEAM_UP && std::abs(c.tx) <= 1200)
      stickX_ = Away(c.tx);
    else
      stickX_ = static_cast<int8_t>(Sign(c.tx));
  } else {
    runRequest_ = 1;
  }
  // The teammate links up, or is jumped onto, only within 5 pixels of
  // depth. Steering by the whole pixels alone, a fighter 5 pixels and a
  // fraction off would take the depth for near enough and never step in:
  // the two would walk to and fro beside each other until they gave up.
  if (std::abs(c.dy) > 500) stickY_ = static_cast<int8_t>(Sign(c.dy));
  if (mode_ == CPU_MODE_ASSIST && !f.IsRiding() && f.CanJump()) {
    const int32_t ahead = c.airTime - 7 < 0 ? c.airTime : c.airTime - 7;
    if (std::abs(c.x + c.vx * ahead - goalX_) <= 399 && std::abs(c.y + c.vy * ahead - goalY_) <= 500) {
      if (std::abs(c.tx) < 400) stickX_ = 0;
      if (std::abs(c.ty) < 500) stickY_ = 0;
      RequestJump(CPU_JUMP_LONG);
    }
  }
}

void CpuBrain::SteerOnFoot(const Fighter& f, const Course& c) {
  if (!navigating_)
    CloseInWithoutPath(f, c);
  else
    JumpGapOnPath(c);
  if (stickX_ == 0 && stickY_ == 0) WalkOrRunToGoal(f, c);
}

// Near the goal, with no path to follow: pick the weapon up, step back from
// a target too close, or lunge at it guarding.
void CpuBrain::CloseInWithoutPath(const Fighter& f, const Course& c) {
  const int32_t tx = c.tx, ty = c.ty, dz = c.dz;
  if (mode_ == CPU_MODE_FETCH_WEAPON) {
    if (std::abs(tx) <= PICK_UP_REACH_X && std::abs(ty) <= 500 && std::abs(dz) <= PICK_UP_REACH_Z && f.IsFree())
      punch_ = 1;
  } else if (std::abs(ty) < 500 && std::abs(tx) < ATTACK_MIN_X) {
    stickX_ = Away(tx);
    // With the map's end, a wall or a pit at its back it makes its
    // room on the goal's far side: stepping back there it would walk
    // on the spot for good beside a target that stands still.
    if (!CanStandAt(stickX_ * ATTACK_MIN_X, 0)) stickX_ = static_cast<int8_t>(-stickX_);
  } else if (f.IsFree() && Chance(50, 99) && std::abs(ty) < 500 && std::abs(tx) < 1600 && dz == 0) {
    stickX_ = static_cast<int8_t>(Sign(tx));
    punch_ = guard_ = 1;
  } else if (std::abs(ty) < 500 && std::abs(tx) < 2400 && std::abs(dz) < 1600) {
    stickX_ = static_cast<int8_t>(Sign(tx));
  }
}

// A way-point more than a column off yet one step on along the path lies
// across a gap: it is jumped to.
void CpuBrain::JumpGapOnPath(const Course& c) {
  if (WayPointAcrossGap(c)) RequestJump(CPU_JUMP_LONG);
}

bool CpuBrain::WayPointAcrossGap(const Course& c) {
  const int32_t column = c.x / WORLD_CELL, row = c.y / WORLD_CELL;
  return std::abs(wayColumn_ - column) > 1 && grid_.IsAtDistance(wayColumn_, wayRow_, grid_.Distance(column, row) + 1);
}

// The stick toward the goal, a run when it is far, and now and then a jump
// at the target.
void CpuBrain::WalkOrRunToGoal(const Fighter& f, const Course& c) {
  if (!RequestRunToGoal(c)) AimStickX(c);
  AimStickY(c);
  HopAtTarget(f, c);
}

// True when a run is asked for: far from the goal, or now and then when
// attacking a target in line.
bool CpuBrain::RequestRunToGoal(const Course& c) {
  const bool steady = mode_ == CPU_MODE_FETCH_WEAPON || mode_ == CPU_MODE_FETCH_ITEM || navigating_;
  if (c.action == ACT_RUN) return false;
  if ((steady || Percent(90) || std::abs(c.ty) >= 500) && std::abs(c.tx) <= 8000) return false;
  runRequest_ = 1;
  return true;
}

// Across: braking a run near the goal, on to a weapon out of reach, still
// beside a target.
void CpuBrain::AimStickX(const Course& c) {
  const int32_t tx = c.tx, dz = c.dz;
  if (c.action == ACT_RUN && (mode_ == CPU_MODE_FETCH_WEAPON || navigating_) && std::abs(tx) < c.brake)
    stickX_ = static_cast<int8_t>(-Sign(tx));
  else if (mode_ == CPU_MODE_FETCH_WEAPON && (std::abs(tx) > PICK_UP_REACH_X || std::abs(dz) > PICK_UP_REACH_Z))
    stickX_ = static_cast<int8_t>(Sign(tx));
  else if (!navigating_ && std::abs(tx) <= 2400 && dz >= -800)
    stickX_ = 0;
  else
    stickX_ = static_cast<int8_t>(Sign(tx));
}

// In depth, still once a target is within attacking depth; on to a weapon
// too high to take, as across: one a step up a few pixels off in depth and
// all but straight across would be near enough not to step to either way,
// and the fighter would stand below it for good.
void CpuBrain::AimStickY(const Course& c) {
  const int32_t ty = c.ty, dz = c.dz;
  if (mode_ == CPU_MODE_FETCH_WEAPON && (std::abs(ty) > 400 || std::abs(dz) > PICK_UP_REACH_Z))
    stickY_ = static_cast<int8_t>(Sign(ty));
  else if (!navigating_ && std::abs(ty) < ATTACK_REACH_Y)
    stickY_ = 0;
  else
    stickY_ = static_cast<int8_t>(Sign(ty));
}

// Attacking near a target with no path to follow: where the landing is in
// sight, a jump now and then, and always at a target above or when riding.
void CpuBrain::HopAtTarget(const Fighter& f, const Course& c) {
  if (!navigating_ && f.GetKind() == KIND_NORMAL && f.CanJump() && mode_ == CPU_MODE_ATTACK &&
      std::abs(c.ty) < 3200 && std::abs(c.tx) < 8000) {
    const int32_t jx = c.airTime * c.vx * 12 / 10, jy = c.airTime * c.vy * 12 / 10;
    if (HasLineOfSight(jx + Sign(jx) * 800, jy + Sign(jy) * 800) && (Percent(3) || c.dz >= 3200 || f.IsRiding()))
      RequestJump(c.dz >= 3200 ? CPU_JUMP_LONG : (Random() % 2 ? CPU_JUMP_LONG : CPU_JUMP_SHORT));
  }
}

// In the air: turn to face a target in reach, or keep on along the path.
void CpuBrain::SteerInAir(const Fighter& f, const Course& c) {
  if (!navigating_) {
    if ((mode_ == CPU_MODE_ATTACK || mode_ == CPU_MODE_FETCH_ITEM) && std::abs(c.ty) < 500 && std::abs(c.tx) < 6400 &&
        std::abs(c.dz) < 3200) {
      if (f.GetFacing() == 1 && c.tx < 0) stickX_ = -1;
      if (f.GetFacing() != 1 && c.tx > 0) stickX_ = 1;
    }
  } else {
    stickX_ = static_cast<int8_t>(f.GetFacing() == 1 ? 1 : -1);
  }
}

// The jump hold: punch and kick stay down for the first airborne frames.
void CpuBrain::HoldJumpButtons(bool standing) {
  if (!standing) {
    if (jumpFrames_ < 255) ++jumpFrames_;
    const uint8_t hold = jumpKind_ == CPU_JUMP_SHORT ? SHORT_JUMP_HOLD : jumpKind_ == CPU_JUMP_LONG ? LONG_JUMP_HOLD : 0;
    if (jumpFrames_ < hold) punch_ = kick_ = 1;
  } else if (jumpFrames_ > 0) {
    jumpKind_ = CPU_JUMP_NONE;
    jumpFrames_ = 0;
  }
}

// A ledge jump onto higher ground along the stick.
void CpuBrain::JumpOntoLedge(const Fighter& f, const Course& c) {
  if (!f.CanJump()) return;
  FighterGround& ground = GetFighterGround();
  const int32_t px = c.x + c.vx + stickX_ * 400, py = c.y + c.vy + stickY_ * 400;
  const int32_t h = ground.GetGroundHeight(px / 100, py / 100);
  if (h == GROUND_WALL) return;
  const int32_t rise = f.GetZ() + h * 100;
  if ((navigating_ && rise > 800) || (rise >= 800 && rise <= 3200) ||
      In(GetCpuWorld().GetCellKind(px / WORLD_CELL, py / WORLD_CELL), {9, 14, 15}))
    RequestJump(CPU_JUMP_LONG);
}

// No jump onto a cell that cannot be stood on. A jump the path takes over a
// gap is let be: its link lands on a free cell, while the landing told from
// the speed of the walk up to it falls short, into the gap, a jump gaining
// speed in the air. Refused, that jump was never made and the fighter
// walked on into the gap: a pit, or crates that threw it back, again and
// again.
void CpuBrain::CancelJumpOntoNothing(const Fighter& f, const Course& c) {
  if (punch_ == 1 && kick_ == 1 && f.CanJump() &&
      !IsWalkableAt(c.airTime * c.vx * 12 / 10, c.airTime * c.vy * 12 / 10) &&
      !(navigating_ && c.standing && !c.combining && WayPointAcrossGap(c)))
    punch_ = kick_ = 0;
}

// A charged aura of the target: keep out of its way.
void CpuBrain::KeepOutOfChargedAura(const Fighter& f, const Course& c) {
  if (!(f.GetKind() == KIND_NORMAL && tapRequest_ == 0 && target_ && target_->GetTeam() != f.GetTeam() &&
        target_->GetAction() == ACT_AURA_PUNCH))
    return;
  if (runRequest_) {
    stickX_ = static_cast<int8_t>(Sign(c.tx));
    runRequest_ = 0;
  }
  if (c.action == ACT_RUN) stickX_ = static_cast<int8_t>(-Sign(c.vx));
  if (std::abs(c.tx) > 3200) stickY_ = 0;
}

// A run starts with a second tap, where the way ahead is open.
void CpuBrain::TapToRun(const Fighter& f, const Course& c) {
  if (!runRequest_) return;
  const int32_t s = mode_ == CPU_MODE_ATTACK ? Sign(c.ty) : 0;
  const bool blocked = !HasLineOfSight(Sign(c.tx) * (c.brake + 800), s * (c.brakeDepth + 800)) ||
                       GetFighterGround().GetGroundHeight(c.x / 100 + Sign(c.tx) * 4, c.y / 100) == GROUND_WALL;
  if (blocked) {
    GiveUpBlockedRun(f, c);
  } else {
    stickX_ = static_cast<int8_t>(OddStep() ? Sign(c.tx) : 0);
    if (c.tx == 0 || f.GetSideTapState() == 2) runRequest_ = 0;
  }
}

void CpuBrain::GiveUpBlockedRun(const Fighter& f, const Course& c) {
  runRequest_ = 0;
  const bool still = !navigating_ && c.standing && c.action != ACT_RUN;
  // A weapon far off the screen (survival fetches any) with a pit or a
  // wall on the straight way: no run starts and, that far, no walk; the
  // fighter would stand there until its weapon is gone. It gives it up.
  if (mode_ == CPU_MODE_FETCH_WEAPON && still && stickX_ == 0 && stickY_ == 0) mode_ = CPU_MODE_ATTACK;
  // The probe leaves out the fighter's own cell, so a run braked at the
  // edge of a gap finds it blocked even where a jump from here crosses
  // it. Beyond the view, where no path is followed to make that jump,
  // the fighter would stand at the edge for good: it jumps as a path
  // over the gap would.
  const int32_t side = c.tx < 0 ? NAV_LINK_LEFT : NAV_LINK_RIGHT;
  const int32_t sx = c.x / 100 - c.scroll;
  const bool beyondView = sx < 0 || sx >= SCREEN_WIDTH;
  if (beyondView && still && c.tx != 0 && stickX_ == 0 && stickY_ == 0 && f.CanJump() &&
      grid_.Link(c.x / WORLD_CELL, c.y / WORLD_CELL, side) != 0) {
    stickX_ = static_cast<int8_t>(Sign(c.tx));
    RequestJump(CPU_JUMP_LONG);
  }
  // Nor does a path lead round a wall or a pit in the straight way there:
  // far from its target, a fighter asks for a run every step, the run is
  // refused every step and the stick stays at rest; it would stand until
  // the view came to it, whatever the time its target spends elsewhere.
  if (beyondView && still && mode_ == CPU_MODE_ATTACK && c.tx != 0 && stickX_ == 0) WalkRoundBlock(c);
}

// Toward the goal where the cell ahead can be stood on; else a step in depth
// toward the nearest row of its own column where it can, as a path round
// the block would take. With no such row (a pit across every row) the stick
// stays as it was.
void CpuBrain::WalkRoundBlock(const Course& c) {
  const int8_t sx = static_cast<int8_t>(Sign(c.tx));
  if (CanStandAt(sx * WORLD_CELL, 0)) {
    stickX_ = sx;
    // Not into the block's side on the way past it.
    if (stickY_ != 0 && !(CanStandAt(0, stickY_ * WORLD_CELL) && CanStandAt(sx * WORLD_CELL, stickY_ * WORLD_CELL))) stickY_ = 0;
    return;
  }
  // Toward the goal's depth first; up when it is level.
  const int8_t sides[2] = {static_cast<int8_t>(c.ty > 0 ? 1 : -1), static_cast<int8_t>(c.ty > 0 ? -1 : 1)};
  bool open[2] = {true, true};
  for (int32_t rows = 1; rows < grid_.height && (open[0] || open[1]); ++rows)
    for (int i = 0; i < 2; ++i) {
      if (!open[i]) continue;
      const int32_t dy = sides[i] * rows * WORLD_CELL;
      if (!CanStandAt(0, dy)) {
        open[i] = false;
      } else if (CanStandAt(sx * WORLD_CELL, dy)) {
        stickY_ = sides[i];
        return;
      }
    }
}

// The second tap up or down that a skill asked for.
void CpuBrain::TapUpOrDown(const Fighter& f) {
  if (tapRequest_ == 1) {
    stickY_ = static_cast<int8_t>(OddStep() ? -1 : 0);
    if (f.GetUpTapState() == 2) tapRequest_ = 0;
  } else if (tapRequest_ == 2) {
    stickY_ = static_cast<int8_t>(OddStep() ? 1 : 0);
    if (f.GetDownTapState() == 2) tapRequest_ = 0;
  }
}

// Corrections while running: no turn, depth step or jump into what blocks
// the way, and a brake before it.
void CpuBrain::CorrectRun(const Course& c) {
  if (c.action != ACT_RUN) return;
  const int32_t sx = Sign(c.vx), sy = Sign(c.vy);
  if (sy != 0 && sx != 0 && stickX_ == -sx && !HasLineOfSight(0, c.brakeDepth * sy)) stickX_ = static_cast<int8_t>(sx);
  const bool xBlocked = !HasLineOfSight(sx * (c.brake + 800), 0);
  if (xBlocked) runRequest_ = 0;
  if (!HasLineOfSight(0, 800 * sy)) stickY_ = 0;
  if (punch_ && kick_ && !HasLineOfSight(0, c.brakeDepth * sy)) punch_ = kick_ = 0;
  if (xBlocked || GetFighterGround().GetGroundHeight((c.x + c.vx) / 100, c.y / 100) == GROUND_WALL)
    stickX_ = static_cast<int8_t>(-sx);
}

// Stuck on the way to a weapon: give it up.
void CpuBrain::GiveUpStuckFetch(const Course& c) {
  const int32_t px = c.x / 100, py = c.y / 100;
  if (mode_ == CPU_MODE_FETCH_WEAPON && px == lastX_ && py == lastY_ &&
      (std::abs(stickXRun_) > RUN_FRAMES_TO_GIVE_UP || std::abs(stickYRun_) > RUN_FRAMES_TO_GIVE_UP))
    mode_ = CPU_MODE_ATTACK;
  lastX_ = px;
  lastY_ = py;
}

// A stick reversal only after a steady push; the runs count the frames of
// one push.
void CpuBrain::SteadyStick() {
  if (stickX_ != 0 && stickXRun_ != 0 && Sign(stickX_) != Sign(stickXRun_) && std::abs(stickXRun_) < STICK_STEADY_FRAMES)
    stickX_ = static_cast<int8_t>(Sign(stickXRun_));
  CountPush(stickXRun_, stickX_);
  CountPush(stickYRun_, stickY_);
}

void CpuBrain::DecideActions() {
  Fighter& f = *owner_;
  const int32_t sx = f.GetX() / 100 - GetFighterGround().GetScrollX();
  if (sx < 1 || sx > 319) return;
  const bool armed = f.HoldsWeapon() != 0;
  const bool standing = !f.IsAirborne();
  const int32_t a = f.GetAction();

  if (!armed) {
    if (Percent(5) && f.HasSkill(SKILL_HUMAN_DRILL) && OpponentClose(f, 32, 0)) tapRequest_ = 2;
  } else if (UseHeldWeapon(f, standing)) {
    return;
  }
  if (!armed && standing) UseSkillsOnFoot(f, a);
  if (!armed && !standing) UseSkillsInAir(f, a);

  if (!target_) return;
  const int32_t adx = std::abs(f.GetX() - target_->GetX());
  const int32_t ady = std::abs(f.GetY() - target_->GetY());
  const int32_t adz = std::abs(f.GetZ() - target_->GetZ());
  SlideDownhillAtTarget(f, adx, ady, armed, standing);
  StrikeTargetInReach(f, adx, ady, adz, armed, a);
  UseTeamSpecial(f, adx, ady, standing);
}

// A swing, a throw or a throwing skill of the weapon held; true when one is
// chosen, which ends the decisions.
bool CpuBrain::UseHeldWeapon(const Fighter& f, bool standing) {
  const int32_t kind = GetFighterServices().GetHeldWeaponKind(f);
  if (stickWeaponSkill_ && kind >= 0 && WeaponKindHasProperty(WEAPON_CLASS_STAFF, kind) && OpponentClose(f, 32, 0)) {
    punch_ = 1;
    return true;
  }
  if (!throwSkills_ && Chance(throwShare_ + 1, 1000) && OpponentClose(f, 128, 1)) {
    kick_ = 1;
    return true;
  }
  if (standing) {
    if (Percent(50)) {
      if ((throwSkills_ & 1) && f.IsRunning()) {
        kick_ = 1;
        return true;
      }
      if ((throwSkills_ & 2) && f.IsRunning() && f.CanJump()) {
        RequestJump(CPU_JUMP_LONG);
        return true;
      }
    }
  } else if ((throwSkills_ & 2) && f.IsRunning()) {
    kick_ = 1;
    return true;
  }
  return false;
}

// The unarmed skills on the ground: landing attacks, dashes, charged
// punches, the weapon lift and the dizzy blast.
void CpuBrain::UseSkillsOnFoot(const Fighter& f, int32_t a) {
  const int32_t c = a == ACT_SCREW_DASH ? ACT_RUN : a;
  if (c == ACT_LAND_B && (landingPunch_ || landingKick_) && Percent(20) && OpponentClose(f, 128, 1)) {
    const bool usePunch = landingPunch_ && landingKick_ ? Percent(punchShare_) : landingPunch_ != 0;
    if (usePunch)
      punch_ = 1;
    else
      kick_ = 1;
  }
  if (a == ACT_RUN && f.HasSkill(SKILL_SCREW_DASH) && Percent(10) && OpponentClose(f, 128, 1)) runRequest_ = 1;
  if (c == ACT_RUN && f.HasSkill(SKILL_NITRO_ATTACK) && Percent(10) && FindOpponentInFront(&f)) runRequest_ = 1;
  if (chargePunch_ == 1 && a != ACT_AURA_PUNCH_RELEASE && punch_ == 0 && Percent(5)) punch_ = 20;
  if (chargePunch_ == 2 && f.GetChargeLevel() < 3 && a != ACT_STOCK_PUNCH_RELEASE && punch_ == 0 && Percent(5))
    punch_ = 20;
  if (a == ACT_AURA_PUNCH) punch_ = f.GetFrameCounter() < 37 || !OpponentClose(f, 320, 1) ? 1 : 0;
  if (a == ACT_STOCK_PUNCH) {
    const uint8_t level = f.GetChargeLevel();
    if (level == 3 || (level > 0 && OpponentClose(f, 32, 0))) {
      punch_ = 0;
      if (level == 3) guard_ = 1;
    } else {
      punch_ = 1;
    }
  }
  // The lift's own press is Think's, which makes it in every mode.
  if (upUpSkill_ && a != ACT_WEAPON_LIFT && a != ACT_WEAPON_HURL && Percent(3) && CountFreeWeapons() > 0) {
    tapRequest_ = 1;
    pressFrame_ = 60 + 30 * (Random() % 9);
  }
  if (a == ACT_DIZZY && f.HasSkill(SKILL_BIG_BANG)) tapRequest_ = 1;
}

// The unarmed skills in the air: the spin kick, the torpedo and the
// transformation.
void CpuBrain::UseSkillsInAir(const Fighter& f, int32_t a) {
  if (a == ACT_RUNNING_JUMP && f.HasSkill(SKILL_HIGH_SPIN_KICK) && OpponentClose(f, f.GetVz() < 0 ? 128 : 64, 1))
    stickY_ = 1;
  if (f.HasSkill(SKILL_SELF_TORPEDO) && Percent(5) && OpponentClose(f, 80, 1)) {
    stickY_ = 1;
    punch_ = 1;
  }
  // The fighter's own skill: taken over by a delegate, the skills asked
  // are the delegate's, which never include the transformation, and the
  // transformed fighter would never change back.
  if (f.HasSkill(38, 1) && (!f.GetDelegate() || Percent(2))) {
    stickY_ = 1;
    punch_ = kick_ = 1;
  }
}

// Facing downhill at a target ahead on the slope, the fighter now and then
// slides down at it.
void CpuBrain::SlideDownhillAtTarget(const Fighter& f, int32_t adx, int32_t ady, bool armed, bool standing) {
  const bool targetInFront = f.GetFacing() == 1 ? target_->GetX() > f.GetX() : target_->GetX() < f.GetX();
  if (!Percent(10)) return;
  const uint8_t slope = GetControlWorld().GetSlope(f.GetX() / WORLD_CELL, f.GetY() / WORLD_CELL);
  const bool downhill = slope != 0 && ((slope % 2 == 1) ? f.GetFacing() != 1 : f.GetFacing() == 1);
  if (downhill && f.GetSideTapState() == 0 && !armed && standing && adx < 4800 && ady < 500 && targetInFront)
    tapRequest_ = 2;
}

// A punch or a kick (a swing or a throw when armed) at a target in reach,
// by the fighter's shares.
void CpuBrain::StrikeTargetInReach(const Fighter& f, int32_t adx, int32_t ady, int32_t adz, bool armed, int32_t a) {
  const bool special = f.GetKind() == KIND_SPECIAL_CHARACTER;
  int32_t rx = special ? 4000 : 3200;
  const int32_t rz = special ? 4000 : 800;
  if (a == ACT_RUN) rx += 10 * std::abs(f.GetVx());
  if (adx >= ATTACK_MIN_X && adx < rx && ady < ATTACK_REACH_Y && adz < rz) {
    if (Percent(armed ? swingShare_ : punchShare_))
      punch_ = 1;
    else
      kick_ = 1;
  }
}

// The special teams' own attacks, asked for when the target is near.
void CpuBrain::UseTeamSpecial(const Fighter& f, int32_t adx, int32_t ady, bool standing) {
  if (f.GetKind() != KIND_SPECIAL_TEAM_A && f.GetKind() != KIND_SPECIAL_TEAM_B) return;
  const int32_t reach = f.GetKind() == KIND_SPECIAL_TEAM_A ? 6400 : 3200;
  if (standing) {
    if (Percent(10) && adx < reach && ady < 500) specialRequest_ = Chance(1, 3) ? 2 : 1;
  } else if (Percent(10) && adx < 3200 && ady < 800 && f.GetZ() <= 0) {
    // Not from below the floor, which only a pit lets a fighter sink under:
    // the rise lifts 16 pixels with no speed across, so it never climbs out,
    // and it would hold the fighter hanging in the pit for its 80 steps.
    specialRequest_ = 3;
  }
}
