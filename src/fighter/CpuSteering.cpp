// The second half of the computer player's thinking: the stick toward the
// goal, braking, running, jumps over gaps and onto ledges, and the buttons
// of attacks, grabs, pick-ups and skills.
#include <cstdlib>
#include <initializer_list>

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

constexpr int32_t WALL = 1020;
constexpr int32_t CELL = 800;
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

}  // namespace

void CpuBrain::Steer() {
  Fighter& f = *owner_;
  CpuWorld& world = GetCpuWorld();
  FighterGround& ground = GetFighterGround();
  const int32_t a = f.GetAction();
  const bool standing = !f.IsAirborne();
  const bool combining = mode_ >= CPU_MODE_ASSIST && mode_ <= CPU_MODE_CARRY;
  const int32_t x = f.GetX(), y = f.GetY();
  const int32_t dx = goalX_ - x, dy = goalY_ - y;
  const int32_t scroll = ground.GetScrollX();

  // 1. A teleport on landing, when one of the two free spots is nearer the goal.
  if (teleportSkill_ && a == ACT_LAND_B &&
      !(mode_ == CPU_MODE_ATTACK && target_ && target_->IsCpu() && target_->GetAction() == ACT_TELEPORT)) {
    const int32_t rows = ground.GetMapRows() > 0 ? ground.GetMapRows() : 1;
    const int32_t bandX = (goalX_ / 100 - scroll + 32) / 128 - 1;
    const int32_t bandY = (goalY_ / 100 + rows / 2) / (rows * 3) - 1;
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    f.FindFreeSpot(bandX, bandY, 0, x0, y0);
    f.FindFreeSpot(dx, dy, 1, x1, y1);
    const int32_t now = std::abs(dx) + std::abs(dy);
    const int32_t d0 = std::abs(goalX_ - x0) + std::abs(goalY_ - y0);
    const int32_t d1 = std::abs(goalX_ - x1) + std::abs(goalY_ - y1);
    if (d0 < now && d0 < d1) {
      stickX_ = static_cast<int8_t>(Sign(bandX));
      stickY_ = static_cast<int8_t>(Sign(bandY));
      punch_ = 1;
      kick_ = guard_ = 0;
      return;
    }
    if (d1 < now && d1 < d0) {
      stickX_ = static_cast<int8_t>(Sign(dx));
      stickY_ = static_cast<int8_t>(Sign(dy));
      kick_ = 1;
      punch_ = guard_ = 0;
      return;
    }
  }
  // 2.
  if (teleportSkill_ && standing && f.CanJump() && (std::abs(dx) > 12800 || std::abs(dy) > 4400) && Percent(10))
    RequestJump(CPU_JUMP_SHORT);

  // 3. The steering offsets and the jump and braking figures.
  int32_t tx, ty;
  if (!navigating_ || combining) {
    tx = Cut(dx);
    ty = Cut(dy);
  } else {
    tx = (wayColumn_ - x / CELL) * CELL;
    ty = (wayRow_ - y / CELL) * CELL;
  }
  const int32_t dz = Cut(f.GetZ() - goalZ_);
  const int32_t airTime = GetJumpFigures().airTime;
  const int32_t skidBase = world.GetStageMaxSkid() * (f.GetSpeed(0) * 3 + 20);
  const int32_t brake = skidBase * 18 / 50;
  const int32_t brakeDepth = skidBase * 6 / 50;
  const int32_t vx = f.GetVx(), vy = f.GetVy();

  // 4., 5. Carrying or holding an opponent: strike it.
  const Fighter* partner = f.GetPartner();
  if (f.IsCarrying() && !(partner && partner->GetTeam() == f.GetTeam())) {
    if (f.HasSkill(SKILL_HUMAN_TORPEDO) || Random() % 2)
      kick_ = 1;
    else
      punch_ = 1;
  }
  if (In(a, {ACT_HOLD, ACT_HOLD_B, ACT_MOUNT})) {
    if (f.GetKind() == KIND_SPECIAL_TEAM_A || f.GetKind() == KIND_SPECIAL_TEAM_B || Random() % 2)
      punch_ = 1;
    else
      kick_ = 1;
  }
  // 6.
  if (!(mode_ == CPU_MODE_EVADE || combining)) DecideActions();

  // 7. Movement.
  if (mode_ != CPU_MODE_EVADE || navigating_) {
    if (standing && combining) {
      if (std::abs(tx) <= 8000 || mode_ == CPU_MODE_CARRY) {
        if (a == ACT_RUN && std::abs(tx) < 4000)
          stickX_ = static_cast<int8_t>(f.GetFacing() == 1 ? -1 : 1);
        else if (mode_ == CPU_MODE_TEAM_UP && std::abs(tx) <= 1200)
          stickX_ = Away(tx);
        else
          stickX_ = static_cast<int8_t>(Sign(tx));
      } else {
        runRequest_ = 1;
      }
      // The teammate links up, or is jumped onto, only within 5 pixels of
      // depth. Steering by the whole pixels alone, a fighter 5 pixels and a
      // fraction off would take the depth for near enough and never step in:
      // the two would walk to and fro beside each other until they gave up.
      if (std::abs(dy) > 500) stickY_ = static_cast<int8_t>(Sign(dy));
      if (mode_ == CPU_MODE_ASSIST && !f.IsRiding() && f.CanJump()) {
        const int32_t ahead = airTime - 7 < 0 ? airTime : airTime - 7;
        if (std::abs(x + vx * ahead - goalX_) <= 399 && std::abs(y + vy * ahead - goalY_) <= 500) {
          if (std::abs(tx) < 400) stickX_ = 0;
          if (std::abs(ty) < 500) stickY_ = 0;
          RequestJump(CPU_JUMP_LONG);
        }
      }
    } else if (standing) {
      if (!navigating_) {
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
      } else {
        const int32_t column = x / CELL, row = y / CELL;
        if (std::abs(wayColumn_ - column) > 1 && grid_.IsAtDistance(wayColumn_, wayRow_, grid_.Distance(column, row) + 1))
          RequestJump(CPU_JUMP_LONG);
      }
      if (stickX_ == 0 && stickY_ == 0) {
        bool xRule = true;
        const bool steady = mode_ == CPU_MODE_FETCH_WEAPON || mode_ == CPU_MODE_FETCH_ITEM || navigating_;
        if (a != ACT_RUN) {
          if (steady || Percent(90) || std::abs(ty) >= 500) {
            if (std::abs(tx) > 8000) {
              runRequest_ = 1;
              xRule = false;
            }
          } else {
            runRequest_ = 1;
            xRule = false;
          }
        }
        if (xRule) {
          if (a == ACT_RUN && (mode_ == CPU_MODE_FETCH_WEAPON || navigating_) && std::abs(tx) < brake)
            stickX_ = static_cast<int8_t>(-Sign(tx));
          else if (mode_ == CPU_MODE_FETCH_WEAPON && (std::abs(tx) > PICK_UP_REACH_X || std::abs(dz) > PICK_UP_REACH_Z))
            stickX_ = static_cast<int8_t>(Sign(tx));
          else if (!navigating_ && std::abs(tx) <= 2400 && dz >= -800)
            stickX_ = 0;
          else
            stickX_ = static_cast<int8_t>(Sign(tx));
        }
        if (mode_ == CPU_MODE_FETCH_WEAPON && (std::abs(ty) > 400 || std::abs(dz) > 400))
          stickY_ = static_cast<int8_t>(Sign(ty));
        else if (!navigating_ && std::abs(ty) < ATTACK_REACH_Y)
          stickY_ = 0;
        else
          stickY_ = static_cast<int8_t>(Sign(ty));

        if (!navigating_ && f.GetKind() == KIND_NORMAL && f.CanJump() && mode_ == CPU_MODE_ATTACK &&
            std::abs(ty) < 3200 && std::abs(tx) < 8000) {
          const int32_t jx = airTime * vx * 12 / 10, jy = airTime * vy * 12 / 10;
          if (HasLineOfSight(jx + Sign(jx) * 800, jy + Sign(jy) * 800) &&
              (Percent(3) || dz >= 3200 || f.IsRiding()))
            RequestJump(dz >= 3200 ? CPU_JUMP_LONG : (Random() % 2 ? CPU_JUMP_LONG : CPU_JUMP_SHORT));
        }
      }
    }
    if (!standing) {
      if (!navigating_) {
        if ((mode_ == CPU_MODE_ATTACK || mode_ == CPU_MODE_FETCH_ITEM) && std::abs(ty) < 500 &&
            std::abs(tx) < 6400 && std::abs(dz) < 3200) {
          if (f.GetFacing() == 1 && tx < 0) stickX_ = -1;
          if (f.GetFacing() != 1 && tx > 0) stickX_ = 1;
        }
      } else {
        stickX_ = static_cast<int8_t>(f.GetFacing() == 1 ? 1 : -1);
      }
    }
  }
  // The jump hold: punch and kick stay down for the first airborne frames.
  if (!standing) {
    if (jumpFrames_ < 255) ++jumpFrames_;
    const uint8_t hold = jumpKind_ == CPU_JUMP_SHORT ? SHORT_JUMP_HOLD : jumpKind_ == CPU_JUMP_LONG ? LONG_JUMP_HOLD : 0;
    if (jumpFrames_ < hold) punch_ = kick_ = 1;
  } else if (jumpFrames_ > 0) {
    jumpKind_ = CPU_JUMP_NONE;
    jumpFrames_ = 0;
  }

  // 8. A ledge jump onto higher ground along the stick.
  if (f.CanJump()) {
    const int32_t px = x + vx + stickX_ * 400, py = y + vy + stickY_ * 400;
    const int32_t h = ground.GetGroundHeight(px / 100, py / 100);
    if (h != WALL) {
      const int32_t rise = f.GetZ() + h * 100;
      if ((navigating_ && rise > 800) || (rise >= 800 && rise <= 3200) ||
          In(world.GetCellKind(px / CELL, py / CELL), {9, 14, 15}))
        RequestJump(CPU_JUMP_LONG);
    }
  }
  // 9. No jump onto a cell that cannot be stood on.
  if (punch_ == 1 && kick_ == 1 && f.CanJump() && !IsWalkableAt(airTime * vx * 12 / 10, airTime * vy * 12 / 10))
    punch_ = kick_ = 0;

  // 10. A charged aura of the target: keep out of its way.
  if (f.GetKind() == KIND_NORMAL && tapRequest_ == 0 && target_ && target_->GetTeam() != f.GetTeam() &&
      target_->GetAction() == ACT_AURA_PUNCH) {
    if (runRequest_) {
      stickX_ = static_cast<int8_t>(Sign(tx));
      runRequest_ = 0;
    }
    if (a == ACT_RUN) stickX_ = static_cast<int8_t>(-Sign(vx));
    if (std::abs(tx) > 3200) stickY_ = 0;
  }
  // 11. A run starts with a second tap.
  if (runRequest_) {
    const int32_t s = mode_ == CPU_MODE_ATTACK ? Sign(ty) : 0;
    const bool blocked = !HasLineOfSight(Sign(tx) * (brake + 800), s * (brakeDepth + 800)) ||
                         ground.GetGroundHeight(x / 100 + Sign(tx) * 4, y / 100) == WALL;
    if (blocked) {
      runRequest_ = 0;
      // A weapon far off the screen (survival fetches any) with a pit or a
      // wall on the straight way: no run starts and, that far, no walk; the
      // fighter would stand there until its weapon is gone. It gives it up.
      if (mode_ == CPU_MODE_FETCH_WEAPON && !navigating_ && standing && a != ACT_RUN && stickX_ == 0 && stickY_ == 0)
        mode_ = CPU_MODE_ATTACK;
      // The probe leaves out the fighter's own cell, so a run braked at the
      // edge of a gap finds it blocked even where a jump from here crosses
      // it. Beyond the view, where no path is followed to make that jump,
      // the fighter would stand at the edge for good: it jumps as a path
      // over the gap would.
      const int32_t side = tx < 0 ? NAV_LINK_LEFT : NAV_LINK_RIGHT;
      const int32_t sx = x / 100 - scroll;
      const bool beyondView = sx < 0 || sx >= SCREEN_WIDTH;
      if (beyondView && !navigating_ && standing && a != ACT_RUN && tx != 0 && stickX_ == 0 && stickY_ == 0 &&
          f.CanJump() && grid_.Link(x / CELL, y / CELL, side) != 0) {
        stickX_ = static_cast<int8_t>(Sign(tx));
        RequestJump(CPU_JUMP_LONG);
      }
    } else {
      stickX_ = static_cast<int8_t>(OddStep() ? Sign(tx) : 0);
      if (tx == 0 || f.GetSideTapState() == 2) runRequest_ = 0;
    }
  }
  // 12.
  if (tapRequest_ == 1) {
    stickY_ = static_cast<int8_t>(OddStep() ? -1 : 0);
    if (f.GetUpTapState() == 2) tapRequest_ = 0;
  } else if (tapRequest_ == 2) {
    stickY_ = static_cast<int8_t>(OddStep() ? 1 : 0);
    if (f.GetDownTapState() == 2) tapRequest_ = 0;
  }
  // 13. Corrections while running.
  if (a == ACT_RUN) {
    const int32_t sx = Sign(vx), sy = Sign(vy);
    if (sy != 0 && sx != 0 && stickX_ == -sx && !HasLineOfSight(0, brakeDepth * sy)) stickX_ = static_cast<int8_t>(sx);
    const bool xBlocked = !HasLineOfSight(sx * (brake + 800), 0);
    if (xBlocked) runRequest_ = 0;
    if (!HasLineOfSight(0, 800 * sy)) stickY_ = 0;
    if (punch_ && kick_ && !HasLineOfSight(0, brakeDepth * sy)) punch_ = kick_ = 0;
    if (xBlocked || ground.GetGroundHeight((x + vx) / 100, y / 100) == WALL) stickX_ = static_cast<int8_t>(-sx);
  }
  // 14. Stuck on the way to a weapon: give it up.
  const int32_t px = x / 100, py = y / 100;
  if (mode_ == CPU_MODE_FETCH_WEAPON && px == lastX_ && py == lastY_ &&
      (std::abs(stickXRun_) > RUN_FRAMES_TO_GIVE_UP || std::abs(stickYRun_) > RUN_FRAMES_TO_GIVE_UP))
    mode_ = CPU_MODE_ATTACK;
  lastX_ = px;
  lastY_ = py;
  // 15. A stick reversal only after a steady push.
  if (stickX_ != 0 && stickXRun_ != 0 && Sign(stickX_) != Sign(stickXRun_) && std::abs(stickXRun_) < STICK_STEADY_FRAMES)
    stickX_ = static_cast<int8_t>(Sign(stickXRun_));
  const auto count = [](int16_t& run, int32_t input) {
    if (input == 0)
      run = 0;
    else if (run != 0 && Sign(run) != Sign(input))
      run = static_cast<int16_t>(Sign(input));
    else if (run > -32000 && run < 32000)
      run = static_cast<int16_t>(run + input);
  };
  count(stickXRun_, stickX_);
  count(stickYRun_, stickY_);
  // 16.
  if (teleportSkill_ && a == ACT_LAND_B) punch_ = kick_ = 0;
}

void CpuBrain::DecideActions() {
  Fighter& f = *owner_;
  CpuWorld& world = GetCpuWorld();
  const int32_t sx = f.GetX() / 100 - GetFighterGround().GetScrollX();
  if (sx < 1 || sx > 319) return;
  const bool armed = f.HoldsWeapon() != 0;
  const bool standing = !f.IsAirborne();
  const int32_t a = f.GetAction();
  const auto close = [&](int32_t px, int32_t front) { return world.IsOpponentClose(f, px, front); };

  if (!armed) {
    if (Percent(5) && f.HasSkill(SKILL_HUMAN_DRILL) && close(32, 0)) tapRequest_ = 2;
  } else {
    const int32_t kind = GetFighterServices().GetHeldWeaponKind(f);
    if (stickWeaponSkill_ && kind >= 0 && WeaponKindHasProperty(1, kind) && close(32, 0)) {
      punch_ = 1;
      return;
    }
    if (!throwSkills_ && Chance(throwShare_ + 1, 1000) && close(128, 1)) {
      kick_ = 1;
      return;
    }
    if (standing) {
      if (Percent(50)) {
        if ((throwSkills_ & 1) && f.IsRunning()) {
          kick_ = 1;
          return;
        }
        if ((throwSkills_ & 2) && f.IsRunning() && f.CanJump()) {
          RequestJump(CPU_JUMP_LONG);
          return;
        }
      }
    } else if ((throwSkills_ & 2) && f.IsRunning()) {
      kick_ = 1;
      return;
    }
  }

  if (!armed && standing) {
    const int32_t c = a == ACT_SCREW_DASH ? ACT_RUN : a;
    if (c == ACT_LAND_B && (landingPunch_ || landingKick_) && Percent(20) && close(128, 1)) {
      const bool usePunch = landingPunch_ && landingKick_ ? Percent(punchShare_) : landingPunch_ != 0;
      if (usePunch)
        punch_ = 1;
      else
        kick_ = 1;
    }
    if (a == ACT_RUN && f.HasSkill(SKILL_SCREW_DASH) && Percent(10) && close(128, 1)) runRequest_ = 1;
    if (c == ACT_RUN && f.HasSkill(SKILL_NITRO_ATTACK) && Percent(10) && FindOpponentInFront(&f)) runRequest_ = 1;
    if (chargePunch_ == 1 && a != ACT_AURA_PUNCH_RELEASE && punch_ == 0 && Percent(5)) punch_ = 20;
    if (chargePunch_ == 2 && f.GetChargeLevel() < 3 && a != ACT_STOCK_PUNCH_RELEASE && punch_ == 0 && Percent(5))
      punch_ = 20;
    if (a == ACT_AURA_PUNCH) punch_ = f.GetFrameCounter() < 37 || !close(320, 1) ? 1 : 0;
    if (a == ACT_STOCK_PUNCH) {
      const uint8_t level = f.GetChargeLevel();
      if (level == 3 || (level > 0 && close(32, 0))) {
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
  if (!armed && !standing) {
    if (a == ACT_RUNNING_JUMP && f.HasSkill(SKILL_HIGH_SPIN_KICK) && close(f.GetVz() < 0 ? 128 : 64, 1)) stickY_ = 1;
    if (f.HasSkill(SKILL_SELF_TORPEDO) && Percent(5) && close(80, 1)) {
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

  if (!target_) return;
  const int32_t adx = std::abs(f.GetX() - target_->GetX());
  const int32_t ady = std::abs(f.GetY() - target_->GetY());
  const int32_t adz = std::abs(f.GetZ() - target_->GetZ());
  const bool targetInFront = f.GetFacing() == 1 ? target_->GetX() > f.GetX() : target_->GetX() < f.GetX();
  if (Percent(10)) {
    const uint8_t slope = GetControlWorld().GetSlope(f.GetX() / CELL, f.GetY() / CELL);
    const bool downhill = slope != 0 && ((slope % 2 == 1) ? f.GetFacing() != 1 : f.GetFacing() == 1);
    if (downhill && f.GetSideTapState() == 0 && !armed && standing && adx < 4800 && ady < 500 && targetInFront)
      tapRequest_ = 2;
  }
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
  if (f.GetKind() == KIND_SPECIAL_TEAM_A || f.GetKind() == KIND_SPECIAL_TEAM_B) {
    const int32_t reach = f.GetKind() == KIND_SPECIAL_TEAM_A ? 6400 : 3200;
    if (standing) {
      if (Percent(10) && adx < reach && ady < 500) specialRequest_ = Chance(1, 3) ? 2 : 1;
    } else if (Percent(10) && adx < 3200 && ady < 800) {
      specialRequest_ = 3;
    }
  }
}
