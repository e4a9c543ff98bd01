// Starting and stepping actions.
#include <array>

#include "fighter/ActionPermissions.h"
#include "fighter/Fighter.h"
#include "fighter/FighterWorld.h"

namespace {

constexpr ActionPermissions NONE = {0, 0, 0, 0, 0, 0};
constexpr ActionPermissions GROUND_FREE = {1, 1, 1, 1, 1, 0};
constexpr ActionPermissions RUNNING = {0, 1, 1, 0, 0, 0};
constexpr ActionPermissions LANDING = {0, 0, 0, 0, 1, 0};
constexpr ActionPermissions IN_THE_AIR = {0, 0, 0, 0, 1, 1};
constexpr ActionPermissions JUMP_ONLY = {0, 1, 0, 0, 0, 0};
constexpr ActionPermissions HOLDING = {0, 0, 1, 0, 0, 0};
constexpr ActionPermissions WALK_HOLDING = {0, 0, 1, 0, 1, 0};
constexpr ActionPermissions FLYING = {0, 0, 0, 0, 0, 1};
constexpr ActionPermissions KEEPS_AIRBORNE = {0, 0, 0, 0, 0, AIRBORNE_KEPT};

struct IdRange {
  int16_t first, last;
  const ActionPermissions* permissions;
};

// Every id not named here gets NONE.
constexpr IdRange GROUPS[] = {
    {3, 6, &GROUND_FREE},
    {10, 11, &RUNNING}, {188, 188, &RUNNING},
    {12, 13, &LANDING},
    {7, 8, &IN_THE_AIR}, {51, 51, &IN_THE_AIR},
    {125, 126, &JUMP_ONLY}, {131, 131, &JUMP_ONLY},
    {52, 53, &HOLDING}, {69, 69, &HOLDING}, {82, 82, &HOLDING},
    {56, 56, &WALK_HOLDING},
    {16, 25, &FLYING}, {30, 30, &FLYING}, {33, 40, &FLYING}, {50, 50, &FLYING}, {61, 61, &FLYING},
    {66, 66, &FLYING}, {68, 68, &FLYING}, {73, 73, &FLYING}, {76, 76, &FLYING}, {90, 90, &FLYING},
    {110, 110, &FLYING}, {117, 118, &FLYING}, {127, 130, &FLYING}, {132, 133, &FLYING},
    {136, 140, &FLYING}, {146, 147, &FLYING}, {149, 152, &FLYING}, {154, 159, &FLYING},
    {161, 161, &FLYING}, {178, 179, &FLYING}, {187, 187, &FLYING},
    {74, 74, &KEEPS_AIRBORNE}, {77, 77, &KEEPS_AIRBORNE}, {80, 80, &KEEPS_AIRBORNE},
    {91, 92, &KEEPS_AIRBORNE}, {94, 95, &KEEPS_AIRBORNE}, {97, 98, &KEEPS_AIRBORNE},
    {142, 145, &KEEPS_AIRBORNE}, {160, 160, &KEEPS_AIRBORNE}, {162, 165, &KEEPS_AIRBORNE},
    {170, 177, &KEEPS_AIRBORNE}, {180, 186, &KEEPS_AIRBORNE}, {189, 198, &KEEPS_AIRBORNE},
};

constexpr int LISTED_IDS = 199;  // 199 and above are all NONE

struct PermissionIndex {
  std::array<const ActionPermissions*, LISTED_IDS> byId;
  PermissionIndex() {
    byId.fill(&NONE);
    for (const IdRange& r : GROUPS)
      for (int id = r.first; id <= r.last; ++id) byId[id] = r.permissions;
  }
};

const PermissionIndex& Index() {
  static const PermissionIndex index;
  return index;
}

constexpr int32_t DOWN_TIME_BASE = 150;
constexpr int32_t DOWN_TIME_MIN = 30;
constexpr int32_t DOWN_TIME_MAX = 255;

bool IsMountAction(int32_t id) { return id == ACT_MOUNT || id == ACT_MOUNT_STRIKE; }

}  // namespace

const ActionPermissions& GetActionPermissions(int32_t id) {
  if (id < 0 || id >= LISTED_IDS) return NONE;
  return *Index().byId[id];
}

void Fighter::SetAction(int32_t id) {
  action_ = id;
  if (downTime_ == 0 && downArmed_ == 1 && id >= ACT_DOWN_FIRST && id <= ACT_DOWN_LAST) {
    // Signed arithmetic: a large reversal must come out at the floor, not wrap.
    int32_t t = DOWN_TIME_BASE - static_cast<int32_t>(GetReversal(1)) + static_cast<int32_t>(stunTaken_);
    if (t < DOWN_TIME_MIN) t = DOWN_TIME_MIN;
    if (t > DOWN_TIME_MAX) t = DOWN_TIME_MAX;
    downTime_ = static_cast<uint8_t>(t);
    downArmed_ = 0;
    downTimeAdds_ = 0;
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

void Fighter::StepAction(int secondPass) {
  if (nextAction_ != action_) {
    // A request taken here runs its first frame only. Whatever that frame
    // asks for in turn waits for the next call: the physics' own when it
    // moves the fighter on, else the next battle step's.
    SetAction(nextAction_);
    if (secondPass == 1 && IsMountAction(action_)) return;
    frameCounter_ = 1;
    TickAction();
    if (action_ != ACT_STAND && feignPose_ > 0) feignPose_ = 0;
    return;
  }
  if (hitStop_ != 0) return;  // frozen: only the frame advance stops
  holdState_ = 0;
  ++frameCounter_;
  TickAction();
  // An action that ends on a later frame hands over at once, and so does
  // every action whose first frame already asks for another.
  while (nextAction_ != action_) {
    SetAction(nextAction_);
    if (secondPass == 1 && IsMountAction(action_)) return;
    frameCounter_ = 1;
    TickAction();
  }
}
