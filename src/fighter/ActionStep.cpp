// Starting and stepping actions.
#include <array>

#include "fighter/ActionPermissions.h"
#include "fighter/Fighter.h"
#include "fighter/FighterWorld.h"

namespace {

// The values stand in the order of the struct's fields: move, jump, attack, grab, turn, airborne.
constexpr ActionPermissions NONE = {0, 0, 0, 0, 0, 0};
constexpr ActionPermissions GROUND_FREE = {1, 1, 1, 1, 1, 0};
constexpr ActionPermissions RUNNING = {0, 1, 1, 0, 0, 0};
constexpr ActionPermissions LANDING = {0, 0, 0, 0, 1, 0};
constexpr ActionPermissions IN_THE_AIR = {0, 0, 0, 0, 1, 1};
constexpr ActionPermissions JUMP_ONLY = {0, 1, 0, 0, 0, 0};
constexpr ActionPermissions HOLDING = {0, 0, 1, 0, 0, 0};
constexpr ActionPermissions WALK_HOLDING = {0, 0, 1, 0, 1, 0};
constexpr ActionPermissions FLYING = {0, 0, 0, 0, 0, 1};
// For actions that may start on the ground or in the air: SetAction leaves the airborne flag as
// the previous action had it.
constexpr ActionPermissions KEEPS_AIRBORNE = {0, 0, 0, 0, 0, AIRBORNE_KEPT};

// Both ends belong to the range. The ranges are entered in table order, so where two overlap the
// later one wins.
struct IdRange {
  int16_t first, last;
  const ActionPermissions* permissions;
};

// Every id not named here gets NONE.
constexpr IdRange GROUPS[] = {
    {ACT_STAND, ACT_WALK, &GROUND_FREE},
    {ACT_RUN, ACT_BRAKE, &RUNNING},
    {ACT_SCREW_DASH, ACT_SCREW_DASH, &RUNNING},
    {ACT_LAND, ACT_LAND_B, &LANDING},
    {ACT_JUMP, ACT_RUNNING_JUMP, &IN_THE_AIR},
    {ACT_AIRBORNE_FALL, ACT_AIRBORNE_FALL, &IN_THE_AIR},
    {ACT_RUNNING_KICK, ACT_RUNNING_PUNCH, &JUMP_ONLY},
    {ACT_SLOPE_SLIDE, ACT_SLOPE_SLIDE, &JUMP_ONLY},
    {ACT_HOLD, ACT_HOLD_B, &HOLDING},
    {ACT_MOUNT, ACT_MOUNT, &HOLDING},
    {ACT_JOINT_STANCE, ACT_JOINT_STANCE, &HOLDING},
    {ACT_WALK_HOLDING, ACT_WALK_HOLDING, &WALK_HOLDING},
    {ACT_POP_UP, ACT_SPREADING_ELEMENT_D, &FLYING},
    {ACT_LOW_LAUNCH, ACT_LOW_LAUNCH, &FLYING},
    {ACT_LAUNCH_A, ACT_SLAMMED_DOWN, &FLYING},
    {ACT_FALL, ACT_FALL, &FLYING},
    {ACT_THROWN_BODY, ACT_THROWN_BODY, &FLYING},
    {ACT_RIDER_SLAM_AIR, ACT_RIDER_SLAM_AIR, &FLYING},
    {ACT_RIDER_TOSS_AIR, ACT_RIDER_TOSS_AIR, &FLYING},
    {ACT_BREAK_FREE_RIDER, ACT_BREAK_FREE_RIDER, &FLYING},
    {ACT_BOUNCE, ACT_BOUNCE, &FLYING},
    {ACT_SCREW_THROW, ACT_SCREW_THROW, &FLYING},
    {ACT_SCREW_THROWN, ACT_SCREW_THROWN, &FLYING},
    {ACT_SONIC_THROWN, ACT_DOUBLE_SCREW_THROWN, &FLYING},
    {ACT_JUMP_KICK, ACT_RUNNING_JUMP_PUNCH, &FLYING},
    {ACT_STOMP, ACT_DOWN_PUNCH, &FLYING},
    {ACT_RIDER_SLAMMED_FACE_UP, ACT_WARP_SHOT_A, &FLYING},
    {ACT_BURST_KICK, ACT_SPIN_ATTACK, &FLYING},
    {ACT_TORNADO_ATTACK, ACT_JUMP_ELBOW, &FLYING},
    {ACT_DRAGON_STORM_KICK, ACT_DOUBLE_CHOP, &FLYING},
    {ACT_CROWN_CHOP, ACT_CROWN_CHOP, &FLYING},
    {ACT_RIDER_TORPEDO, ACT_SELF_TORPEDO, &FLYING},
    {ACT_SELF_SHURIKEN, ACT_SELF_SHURIKEN, &FLYING},
    {ACT_BREAK_FREE_CARRIER, ACT_BREAK_FREE_CARRIER, &KEEPS_AIRBORNE},
    {ACT_GUARD, ACT_GUARD, &KEEPS_AIRBORNE},
    {ACT_OUT, ACT_OUT, &KEEPS_AIRBORNE},
    {ACT_AURA_PUNCH, ACT_STOCK_PUNCH, &KEEPS_AIRBORNE},
    {ACT_WEAPON_LIFT, ACT_TRANSFORM, &KEEPS_AIRBORNE},
    {ACT_RUNNING_CATCH, ACT_RUNNING_CATCH_THROW, &KEEPS_AIRBORNE},
    {ACT_WEAPON_SWING, ACT_MACH_PUNCH, &KEEPS_AIRBORNE},
    {ACT_MACH_CHOP, ACT_MACH_CHOP, &KEEPS_AIRBORNE},
    {ACT_AURA_PUNCH_RELEASE, ACT_DOUBLE_LARIAT, &KEEPS_AIRBORNE},
    {ACT_MACH_BEAT, ACT_HUMAN_DRILL, &KEEPS_AIRBORNE},
    {ACT_BOOMERANG_SHOT, ACT_NUTS_SHOT, &KEEPS_AIRBORNE},
    {ACT_ACCELERATING_SHOT, ACT_HAPHAZARD_SHOT, &KEEPS_AIRBORNE},
};

// This must stay above the last id of every range in GROUPS, or the constructor below writes
// beyond its array.
constexpr int LISTED_IDS = ACT_HAPHAZARD_SHOT + 1;  // the ids above are all NONE

struct PermissionIndex {
  std::array<const ActionPermissions*, LISTED_IDS> byId;
  // Filling with NONE first leaves no null entry, so a lookup can follow the pointer unchecked.
  PermissionIndex() {
    byId.fill(&NONE);
    for (const IdRange& r : GROUPS)
      for (int id = r.first; id <= r.last; ++id) byId[id] = r.permissions;
  }
};

// Built once, at the first call, and then shared by all fighters.
const PermissionIndex& Index() {
  static const PermissionIndex index;
  return index;
}

constexpr int32_t DOWN_TIME_BASE = 150;
constexpr int32_t DOWN_TIME_MIN = 30;
// The most that the 8-bit downTime_ can hold.
constexpr int32_t DOWN_TIME_MAX = 255;

bool IsMountAction(int32_t id) { return id == ACT_MOUNT || id == ACT_MOUNT_STRIKE; }

}  // namespace

// The reference stays valid for the whole run, as it points into constant tables.
const ActionPermissions& GetActionPermissions(int32_t id) {
  if (id < 0 || id >= LISTED_IDS) return NONE;
  return *Index().byId[id];
}

// Makes the action current and loads its permissions, but runs no frame and leaves nextAction_ and
// frameCounter_ to the caller.
void Fighter::SetAction(int32_t id) {
  action_ = id;
  // A down time is only worked out when none is running and one is armed. Disarming it here means
  // that passing from one down action to another does not start the time anew.
  if (downTime_ == 0 && downArmed_ == 1 && id >= ACT_DOWN_FIRST && id <= ACT_DOWN_LAST) {
    // Signed arithmetic: a large reversal must come out at the floor, not wrap.
    int32_t t = DOWN_TIME_BASE - static_cast<int32_t>(GetReversal(1)) + static_cast<int32_t>(stunTaken_);
    // A reversal of 40 and a stun of 20 give 150 - 40 + 20 = 130; a reversal of 200 with a stun of
    // 10 gives -40, raised to 30.
    if (t < DOWN_TIME_MIN) t = DOWN_TIME_MIN;
    if (t > DOWN_TIME_MAX) t = DOWN_TIME_MAX;
    downTime_ = static_cast<uint8_t>(t);
    downArmed_ = 0;
    downTimeAdds_ = 0;
    // The stun has been spent on this down and must not lengthen the next one too.
    stunTaken_ = 0;
  }
  const ActionPermissions& p = GetActionPermissions(id);
  canMove_ = p.move;
  canJump_ = p.jump;
  canAttack_ = p.attack;
  canGrab_ = p.grab;
  canTurn_ = p.turn;
  if (p.airborne != AIRBORNE_KEPT) airborne_ = p.airborne;
}

// A waiting request is served first, even during hit stop; otherwise the current action moves on
// by one frame, unless it is frozen.
void Fighter::StepAction(Game& g, int secondPass) {
  if (nextAction_ != action_) {
    // A request taken here runs its first frame only. Whatever that frame
    // asks for in turn waits for the next call: the physics' own when it
    // moves the fighter on, else the next battle step's.
    SetAction(nextAction_);
    // In the second pass a mount action is only made current: its first frame is not run and
    // frameCounter_ keeps its value.
    if (secondPass == 1 && IsMountAction(action_)) return;
    frameCounter_ = 1;
    TickAction(g);
    // The feigned pose survives only while the fighter stands.
    if (action_ != ACT_STAND && feignPose_ > 0) feignPose_ = 0;
    return;
  }
  if (hitStop_ != 0) return;  // frozen: only the frame advance stops
  // Cleared before the frame runs, so that the frame can set it afresh; a frozen fighter, which
  // returned above, keeps it.
  holdState_ = 0;
  ++frameCounter_;
  TickAction(g);
  // An action that ends on a later frame hands over at once, and so does
  // every action whose first frame already asks for another.
  while (nextAction_ != action_) {
    // If a running action asks for another on its fifth frame, the new one is set and runs its
    // frame 1 within this same call. The loop ends once a first frame asks for nothing else, so
    // actions must not request each other in a circle on their first frames.
    SetAction(nextAction_);
    if (secondPass == 1 && IsMountAction(action_)) return;
    frameCounter_ = 1;
    TickAction(g);
  }
}
