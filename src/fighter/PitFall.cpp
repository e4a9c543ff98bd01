// After a fall into a pit: out of the battle, or back from above at a random
// free spot of the view, with or without a penalty, as the battle's rule says.
#include <cstdint>

#include "data/BattleSetup.h"
#include "data/StageMap.h"
#include "fighter/ActionIds.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "fighter/FighterWorld.h"
#include "platform/IntOps.h"
#include "platform/Random.h"

namespace {

constexpr uint8_t PIT_BACK = 1;
constexpr uint8_t PIT_BACK_WITH_PENALTY = 2;
constexpr int32_t PIT_PENALTY = 5;
// The spots lie 8 pixels inside the view's left edge and 303 pixels across.
constexpr int32_t SPOT_MARGIN = 8;
constexpr int32_t SPOT_SPAN = 303;
constexpr int32_t DROP_HEIGHT = 17600;  // 176 pixels above the floor

SelfDriveQuery g_DrivesItselfOn = nullptr;

}  // namespace

void SetSelfDriveQuery(SelfDriveQuery query) { g_DrivesItselfOn = query; }

void Fighter::RespawnOrRetire(Game& g) {
  const uint8_t rule = g_BattleSetup.BlackHoleType;
  if (rule == PIT_BACK || rule == PIT_BACK_WITH_PENALTY) {
    if (rule == PIT_BACK_WITH_PENALTY) {
      points_ -= PIT_PENALTY;
      pointsThisStep_ -= PIT_PENALTY;
    }
    FighterGround& ground = GetFighterGround();
    const int32_t rows = ground.GetMapRows();
    const int32_t scrollX = ground.GetScrollX();
    // A view without free floor would draw for ever: after a bounded number
    // of pairs of draws the fighter goes out instead.
    for (int i = 0; rows > 0 && i < RESPAWN_DRAW_LIMIT; ++i) {
      const int32_t px = Random() % SPOT_SPAN + SPOT_MARGIN + scrollX;
      const int32_t py = Random() % (rows * 8);
      if (!ground.IsCellFree(px / 8, py / 8)) continue;
      const int32_t h = ground.GetGroundHeight(px, py);
      if (h >= GROUND_WALL) continue;
      x_ = px * 100;
      y_ = py * 100;
      z_ = -100 * h - DROP_HEIGHT;
      ComeBackFromAbove();
      return;
    }
  }

  // Out of the battle. Counted as airborne, so that it leaves no item behind.
  // Whoever it carried or held is let go: a rider would otherwise go on
  // lying on the head of a fighter that has left, below the floor for good.
  // Its weapon falls where it fell: held by nobody in play, it would follow
  // the slot's next fighter about and never be free again.
  if (heldWeapon_) GetFighterServices().DropWeapon(*this);
  BreakLinks(nullptr);
  nextAction_ = ACT_OUT;
  SetAction(ACT_OUT);
  frameCounter_ = 1;
  airborne_ = 1;
  TickAction(g);
}

// The fighter falls back in from above with its action and its speeds going
// on. But whatever way it was going took it into the pit, and a move that
// drives itself on, such as the self torpedo, would take it that way again
// from the spot it came back at, round and round, nobody steering it once
// the fight has ended. Such a move alone ends: the fighter comes in from
// rest across, in a plain fall, and lets go of whoever it held.
// So would a fighter that the dash onto a target took off its floor on its
// first step and that still goes at that step's speed (in the fall, or an
// air attack out of it): the whole way to the aim point in a step takes it
// across the view and into the pit again in a few. It comes back at the pace
// the dash slides on at from its second frame, its action going on.
void Fighter::ComeBackFromAbove() {
  const bool atDashStep = (dashStepVx_ != 0 || dashStepVy_ != 0) && vx_ == dashStepVx_ && vy_ == dashStepVy_;
  dashStepVx_ = dashStepVy_ = 0;
  if (g_DrivesItselfOn && g_DrivesItselfOn(*this)) {
    vx_ = vy_ = ax_ = ay_ = dax_ = day_ = 0;
    pushX_ = pushY_ = 0;
    airborne_ = 1;
    BreakLinks(nullptr);
    nextAction_ = ACT_FALL;
    frameCounter_ = 0;
    gravity_ = FALL_GRAVITY;
  } else if (atDashStep) {
    vx_ = Sign(vx_) * NITRO_SLIDE_SPEED;
    vy_ = 0;
  }
}
