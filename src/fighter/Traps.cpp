// What a trap record does to a fighter: the floor and wall traps of the map,
// the launches of stage objects and the element reactions of hits all come
// through here.
#include <cstdint>
#include <limits>

#include "data/BattleSetup.h"
#include "data/StageMap.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "fighter/FighterWorld.h"
#include "game/Game.h"
#include "platform/IntOps.h"

namespace {

constexpr int32_t SCREEN_MIDDLE_X = 160;
constexpr int32_t HALF_ROW_DEPTH = 400;  // y of the middle of the depth, per row
constexpr uint8_t TRAP_BREAKS_CELLS = TRAP_RUN_START | TRAP_RUN_CONTINUE;
constexpr uint8_t LAST_FORCED_REACTION = 10;
// Reaction kinds 1 to 10 and the action each forces.
constexpr int32_t FORCED_REACTION[LAST_FORCED_REACTION + 1] = {
    0,                       ACT_BLOWN_AWAY,          ACT_SPREADING_ELEMENT_A, ACT_ELEMENT_REACTION_D,
    ACT_SPREADING_ELEMENT_B, ACT_ELEMENT_REACTION_A,  ACT_SPREADING_ELEMENT_C, ACT_ELEMENT_REACTION_B,
    ACT_SPREADING_ELEMENT_D, ACT_ELEMENT_REACTION_C,  ACT_SPIN_REACTION,
};

enum SignRule : int32_t { SIGN_NONE = 0, SIGN_PLUS, SIGN_TO_MIDDLE, SIGN_FACING, SIGN_KEEP };
enum AxisOperation : int32_t { OP_SET = 1, OP_ADD, OP_SCALE };

// Trap values come from stage files: a product beyond 32 bits saturates.
int32_t Saturate(int64_t v) {
  if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

}  // namespace

void Fighter::ApplyTrap(Game& g, TrapRecord& trap) {
  FighterServices& s = GetFighterServices();
  FighterGround& ground = GetFighterGround();

  // A forced reaction leaves nothing in the hands and no one linked.
  if (trap.reactionKind != 0) {
    if (heldWeapon_) s.DropWeapon(*this);
    Fighter* p = partner_;
    if (carrying_) {
      if (p) p->EndRiding();
      DropRider();
    } else if (In(action_, {ACT_HOLD, ACT_HOLD_B, ACT_WALK_HOLDING})) {
      if (p) p->EndGrabbed();
      ReleaseGrab();
    } else if (In(action_, {ACT_HELD, ACT_HELD_BEHIND})) {
      if (p) p->ReleaseGrab();
      EndGrabbed();
    } else if (p) {
      p->ReleaseGrip();
    }
    partner_ = nullptr;
    partnerLock_ = PartnerLock{};
  }

  int32_t* const axes[TRAP_AXES] = {&vx_, &vy_, &vz_, &dax_, &day_, &gravity_};
  int32_t signs[TRAP_AXES] = {};
  for (int32_t i = 0; i < TRAP_AXES; ++i) {
    int32_t& axis = *axes[i];
    const int32_t rule = trap.axisModes[i] / 10;
    const int32_t operation = trap.axisModes[i] % 10;
    const bool across = i == TRAP_VX || i == TRAP_DAX;
    const bool depth = i == TRAP_VY || i == TRAP_DAY;
    int32_t sign = 0;
    switch (rule) {
      case SIGN_PLUS: sign = 1; break;
      case SIGN_TO_MIDDLE:
        if (across) sign = x_ / 100 - ground.GetScrollX() < SCREEN_MIDDLE_X ? 1 : -1;
        else if (depth) sign = y_ < ground.GetMapRows() * HALF_ROW_DEPTH ? 1 : -1;
        else sign = 1;
        break;
      case SIGN_FACING: sign = across ? FacingSign() : 1; break;
      case SIGN_KEEP: sign = Sign(axis); break;
      default: break;
    }
    signs[i] = sign;
    const int64_t value = int64_t{trap.axisValues[i]} * sign;
    switch (operation) {
      case OP_SET: axis = Saturate(value); break;
      case OP_ADD: axis = Saturate(axis + value); break;
      case OP_SCALE: axis = Saturate(axis * value / 100); break;
      default: break;
    }
  }

  // The caps hold the speed to at most the cap, in the direction of the sign.
  auto cap = [](int32_t& v, int64_t c) {
    if ((c > 0 && c < v) || (c < 0 && c > v)) v = static_cast<int32_t>(c);
  };
  if (trap.axisModes[TRAP_VX] != 0) cap(vx_, int64_t{trap.xCap} * signs[TRAP_VX]);
  if (trap.axisModes[TRAP_VY] != 0) cap(vy_, int64_t{trap.yCap} * signs[TRAP_VY]);

  if (trap.reactionKind >= 1 && trap.reactionKind <= LAST_FORCED_REACTION) {
    nextAction_ = FORCED_REACTION[trap.reactionKind];
    airborne_ = 1;
    ax_ = ay_ = 0;
    capX_ = capY_ = 0;
    frameCounter_ = 0;
    blink_ = 0;
    invulnerable_ = 0;
    controlOn_ = 1;
  } else if (trap.reactionKind == 0 && !airborne_ && trap.axisModes[TRAP_VZ] != 0 && vz_ < 0) {
    nextAction_ = ACT_FALL;  // launched off the floor
  }

  if (g_BattleSetup.GroundDamage) {
    if (trap.levelDivisor == 0) trap.levelDivisor = 1;
    const int64_t damage =
        int64_t{trap.baseDamage} + int64_t{trap.levelDamage} * g.GetMeanLevel() / trap.levelDivisor;
    if (damage > 0) TakeDamage(Saturate(damage), nullptr, 1);
  }

  s.PlayEffectSound(trap.soundBank, trap.soundIndex);

  if ((trap.flags & TRAP_BREAKS_CELLS) && x_ >= 0 && y_ >= 0) s.BreakMapCells(x_ / WORLD_CELL, y_ / WORLD_CELL);
}
