// The computer player's record, preferences, modes and requests.
#include "fighter/CpuBrain.h"

#include <cstdlib>
#include <initializer_list>

#include "data/BattleSetup.h"
#include "data/WeaponKinds.h"
#include "fighter/ControlWorld.h"
#include "fighter/CpuWorld.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "fighter/FighterWorld.h"
#include "platform/IntOps.h"
#include "platform/Random.h"

namespace {

constexpr int32_t ANSWER_FRAMES = 600;
constexpr int32_t GUARD_STEADY_FRAMES = 119;
constexpr int32_t SCREEN_PIXELS = 320;
constexpr int32_t SCREEN_MARGIN = 8;  // things closer to the screen's edge are given up
constexpr int32_t DANGER_REACH = 3200;
constexpr int32_t DANGER_REACH_WHOLE_STAGE = 320000;

// The one convention for every rule of chance (see CpuBrain.h).
bool Percent(int32_t x) { return Random() % 100 < x; }
bool Chance(int32_t a, int32_t b) { return Random() % b < a; }
int8_t RandomStick() { return static_cast<int8_t>(Random() % 3 - 1); }

bool InPlay(const Fighter* f) { return f && f->IsActive() && f->GetAction() != ACT_OUT; }

bool HasAny(const Fighter& f, std::initializer_list<int32_t> skills) {
  for (int32_t s : skills)
    if (f.HasSkill(s)) return true;
  return false;
}

uint8_t Share(int32_t a, int32_t b) { return static_cast<uint8_t>(a + b > 0 ? a * 100 / (a + b) : 50); }

int32_t ScreenX(int32_t x) { return x / 100 - GetFighterGround().GetScrollX(); }

}  // namespace

void CpuBrain::Reset() {
  mode_ = CPU_MODE_ATTACK;
  navigating_ = 1;
  specialRequest_ = 0;
  target_ = nullptr;
  targetWeapon_ = nullptr;
  targetItem_ = nullptr;
  goalX_ = goalY_ = goalZ_ = 0;
  wayColumn_ = wayRow_ = 0;
  heldViewEdge_ = 0;
  heldViewScroll_ = 0;
  floodColumn_ = floodRow_ = 0;
  timer_ = 0;
  guardCount_ = 0;
  stickX_ = stickY_ = 0;
  stickXRun_ = stickYRun_ = 0;
  punch_ = kick_ = guard_ = call_ = 0;
  jumpKind_ = CPU_JUMP_NONE;
  jumpFrames_ = 0;
  runRequest_ = tapRequest_ = 0;
  pressFrame_ = 0;
  for (uint8_t& d : danger_) d = 0;
  if (!owner_) return;
  Fighter& f = *owner_;
  if (f.IsActive()) {
    lastX_ = f.GetX() / 100;
    lastY_ = f.GetY() / 100;
  }

  stickWeaponSkill_ = HasAny(f, {SKILL_STAFF_WHIRL, SKILL_HURRICANE_CRUSH}) ? 1 : 0;
  throwSkills_ = static_cast<uint8_t>((HasAny(f, {SKILL_WARP_DROP_SHOT, SKILL_PIERCING_SHOT, SKILL_BOOMERANG_SHOT, SKILL_JERK_SHOT, SKILL_WOBBLE_SHOT, SKILL_UPPER_SHOT, SKILL_SCREW_SHOT, SKILL_SNAKE_SHOT, SKILL_RING_SHOT, SKILL_HAPHAZARD_SHOT}) ? 1 : 0) |
                                      (HasAny(f, {SKILL_SHRIKE_DROP_SHOT, SKILL_COMPRESSED_SHOT, SKILL_NUTS_SHOT, SKILL_ACCELERATING_SHOT, SKILL_LIGHTNING_SHOT, SKILL_SPLIT_SHOT, SKILL_DREAMY_SHOT, SKILL_SQUISHY_SHOT, SKILL_HAPHAZARD_SHOT}) ? 2 : 0));
  chargePunch_ = f.HasSkill(SKILL_AURA_PUNCH) ? 1 : f.HasSkill(SKILL_STOCK_PUNCH) ? 2 : 0;
  upUpSkill_ = f.HasSkill(SKILL_PISTOL_ART) ? 1 : 0;
  landingPunch_ = HasAny(f, {SKILL_SPIN_ATTACK, SKILL_BOMB_PUNCH}) ? 1 : 0;
  landingKick_ = HasAny(f, {SKILL_BURST_KICK, SKILL_LEAPING_DRAGON_KICK}) ? 1 : 0;
  teleportSkill_ = f.HasSkill(SKILL_TELEPORT) ? 1 : 0;

  const bool swingSkill = HasAny(f, {SKILL_MACH_BEAT, SKILL_STAFF_WHIRL, SKILL_HURRICANE_CRUSH});
  int32_t chance = 20 + (swingSkill || throwSkills_ ? 50 : 0);
  const int32_t m = (f.GetKickPower(1) + f.GetPunchPower(1)) / 2;
  const int32_t w = (f.GetWeaponPower(1) + f.GetWeaponThrowPower(1)) / 2;
  if (chance + (w - m) < 20) chance += w - m;
  // A weak weapon user fetches weapons less often, never always.
  if (chance < 0) chance = 0;
  if (f.GetKind() != KIND_NORMAL || f.GetStyle() == 4) chance = 0;
  weaponChance_ = static_cast<uint8_t>(chance);

  const int32_t p = f.GetPunchPower(1) * (HasAny(f, {SKILL_MACH_PUNCH, SKILL_MACH_CHOP}) ? 2 : 1);
  const int32_t k = f.GetKickPower(1) * (HasAny(f, {SKILL_MACH_KICK, SKILL_HEADBUTT}) ? 2 : 1);
  punchShare_ = f.GetKind() == KIND_SPECIAL_CHARACTER ? 100 : Share(p, k);
  kickShare_ = static_cast<uint8_t>(100 - punchShare_);

  itemChance_ = f.HasSkill(SKILL_DOUBLE_ITEMS) ? 100 : 50;

  int32_t s = f.GetWeaponPower(1), t = f.GetWeaponThrowPower(1);
  if (s < 1) s = 1;
  if (t < 1) t = 1;
  if (swingSkill) s *= 3;
  if (throwSkills_) t *= 3;
  swingShare_ = Share(s, t);
  throwShare_ = static_cast<uint8_t>(100 - swingShare_);
}

void CpuBrain::RequestJump(uint8_t kind) {
  jumpKind_ = kind;
  jumpFrames_ = 0;
  punch_ = kick_ = 1;
}

void CpuBrain::Think() {
  stickX_ = stickY_ = 0;
  specialRequest_ = 0;
  for (uint8_t* b : {&punch_, &kick_, &guard_, &call_})
    if (*b > 0) --*b;
  if (!owner_) return;
  if (ThinkPartOne()) {
    FollowPath();
    Steer();
  }
  // The lift lasts until the brain presses for the hurl, and it presses
  // whatever else it is busy with: evading, combining with a teammate or
  // off the screen, where no other button is pressed, the fighter would
  // hold every weapon of the stage up for good.
  if (upUpSkill_ && owner_->GetAction() == ACT_WEAPON_LIFT && owner_->GetFrameCounter() >= pressFrame_) punch_ = 1;
}

// The decision of mode and target; false when the frame's thinking is done.
bool CpuBrain::ThinkPartOne() {
  Fighter& f = *owner_;
  const int32_t a = f.GetAction();
  const bool combine = g_BattleSetup.UseCombineMove != 0;

  if (StruggleWhileDown(a)) return false;
  if (f.IsRiding() && JumpOffForeignCarrier(f, combine)) return false;
  if (combine) {
    if (mode_ >= CPU_MODE_ASSIST && mode_ <= CPU_MODE_CARRY) EndLostCombination(f);
    if (ActInCombination(f, a)) return false;
  }
  if (ReachForItems(f, a)) return false;
  ReviewGoals(f);
  if (NeedsNewGoal(f) && !ChooseNewGoal(f, combine)) return false;
  // Two evaders would keep clear of each other for good.
  if (mode_ == CPU_MODE_EVADE && target_ && target_->IsCpu() && g_CpuBrains.Of(*target_).mode_ == CPU_MODE_EVADE)
    mode_ = CPU_MODE_ATTACK;
  if (timer_ > 0) --timer_;
  GuardAgainstDanger(f, a);
  if (mode_ == CPU_MODE_EVADE) PlanEvasion(f);
  return true;
}

// Lying or getting up, the fighter only shakes the stick; true when it does.
bool CpuBrain::StruggleWhileDown(int32_t a) {
  if (!(a == ACT_LYING_FACE_UP || a == ACT_LYING_FACE_DOWN || a == ACT_GET_UP)) return false;
  stickX_ = RandomStick();
  stickY_ = RandomStick();
  return true;
}

// Riding anyone but a teammate it may combine with, the fighter jumps off;
// true when it does.
bool CpuBrain::JumpOffForeignCarrier(const Fighter& f, bool combine) {
  const Fighter* carrier = f.GetPartner();
  if (carrier && carrier->GetTeam() == f.GetTeam() && combine) return false;
  RequestJump(CPU_JUMP_LONG);
  stickX_ = RandomStick();
  stickY_ = RandomStick();
  return true;
}

// A combination whose fighters are down, out or no longer combining ends now.
void CpuBrain::EndLostCombination(const Fighter& f) {
  const auto lost = [](const Fighter* c) {
    return !InPlay(c) || In(c->GetAction(), {ACT_LYING_FACE_UP, ACT_LYING_FACE_DOWN, ACT_HIT_LYING_FACE_UP,
                                             ACT_HIT_LYING_FACE_DOWN, ACT_TOSSED_HOMING, ACT_JOINT_MOVE});
  };
  if (lost(&f) || lost(target_)) {
    timer_ = 0;
  } else if (target_->IsCpu()) {
    const int32_t other = g_CpuBrains.Of(*target_).mode_;
    if (other < CPU_MODE_ASSIST || other > CPU_MODE_CARRY) timer_ = 0;
  }
}

// Carrying a teammate or in a joint stance, the fighter only times the
// combination's press; true when it does.
bool CpuBrain::ActInCombination(const Fighter& f, int32_t a) {
  const Fighter* partner = f.GetPartner();
  if (f.IsCarrying() && partner && partner->GetTeam() == f.GetTeam()) {
    if (Percent(5) && f.IsTimingInWindow()) punch_ = 1;
    return true;
  }
  const Fighter* linked = f.GetLinkedTeammate();
  if (a == ACT_JOINT_STANCE && linked && linked->IsCpu()) {
    if (Percent(5) && f.IsJointLeader() && f.IsTimingInWindow()) punch_ = 1;
    return true;
  }
  return false;
}

// Empty-handed, the fighter takes an item in reach (true, the thinking is
// done) or now and then goes to fetch the nearest.
bool CpuBrain::ReachForItems(Fighter& f, int32_t a) {
  if (!(f.GetKind() != KIND_SPECIAL_CHARACTER && !f.GetPartner() && (f.IsFree() || a == ACT_RUN) && !f.HoldsWeapon()))
    return false;
  ControlWorld& control = GetControlWorld();
  if (control.FindNearestItemSlot(f, 1)) {
    if (a == ACT_RUN)
      guard_ = 1;
    else
      punch_ = 1;
    return true;
  }
  if (ItemSlot* item = control.FindNearestItemSlot(f, 0)) {
    targetItem_ = item;
    if (Percent(itemChance_)) {
      mode_ = CPU_MODE_FETCH_ITEM;
      target_ = nullptr;
      targetWeapon_ = nullptr;
      timer_ = -1;
    }
  }
  return false;
}

// Gives up a target out of play and a fetch whose weapon or item is gone,
// and evades an invulnerable target until it can be hit again.
void CpuBrain::ReviewGoals(const Fighter& f) {
  if (target_ && (!InPlay(target_) || target_->GetAction() == ACT_OUT)) {
    target_ = nullptr;
    timer_ = 0;
  }
  if (mode_ == CPU_MODE_ATTACK && target_ && target_->IsInvulnerable()) mode_ = CPU_MODE_EVADE;
  EndLostFetches();
  if (mode_ == CPU_MODE_EVADE &&
      (f.IsInvulnerable() ||
       (target_ && In(target_->GetAction(), {ACT_AURA_PUNCH, ACT_STOCK_PUNCH, ACT_WEAPON_LIFT, ACT_JOINT_STANCE}))))
    mode_ = CPU_MODE_ATTACK;
}

// A fetch ends when its weapon is taken or gone, or its item is used up, or
// either is off the screen (survival fetches weapons anywhere).
void CpuBrain::EndLostFetches() {
  CpuWorld& world = GetCpuWorld();
  const bool survival = world.GetPlayMode() == PLAY_MODE_SURVIVAL;
  const auto offScreen = [](int32_t sx) { return sx < SCREEN_MARGIN || sx > SCREEN_PIXELS - 1 - SCREEN_MARGIN; };
  if (mode_ == CPU_MODE_FETCH_WEAPON && targetWeapon_) {
    CpuWeaponView w;
    if (!world.GetWeaponView(targetWeapon_, w) || !w.active || w.state != WEAPON_LYING || (!survival && offScreen(ScreenX(w.x))))
      timer_ = 0;
  }
  if (mode_ == CPU_MODE_FETCH_ITEM && targetItem_) {
    CpuItemView it;
    if (!world.GetItemView(targetItem_, it) || !it.inUse || offScreen(it.x - GetFighterGround().GetScrollX())) {
      timer_ = 0;
      targetItem_ = nullptr;
    }
  }
}

// No target, nothing left to fetch, or the time for the goal is up.
bool CpuBrain::NeedsNewGoal(const Fighter& f) const {
  const bool fetching = mode_ == CPU_MODE_FETCH_WEAPON || mode_ == CPU_MODE_FETCH_ITEM;
  return (!fetching && !target_) || (mode_ == CPU_MODE_FETCH_WEAPON && (f.HoldsWeapon() || !targetWeapon_)) ||
         (mode_ == CPU_MODE_FETCH_ITEM && !targetItem_) || timer_ == 0;
}

// A call to a teammate now and then, a weapon to fetch, a target and the
// time to spend on it, and whether to attack or evade it; false when no
// target is left.
bool CpuBrain::ChooseNewGoal(const Fighter& f, bool combine) {
  const uint8_t kind = f.GetKind();
  if (kind != KIND_SPECIAL_TEAM_A && kind != KIND_SPECIAL_TEAM_B && combine) CallTeammate(f);
  targetWeapon_ = nullptr;
  if (kind == KIND_NORMAL && !f.HoldsWeapon() && Percent(weaponChance_)) {
    mode_ = CPU_MODE_FETCH_WEAPON;
    targetWeapon_ = FindNearestWeapon();
  }
  target_ = PickTarget();
  if (!target_) return false;
  timer_ = 150 + Random() % 300;
  if (!targetWeapon_) {
    // Whatever the brain did before: while the target cannot be hurt the
    // fighter keeps to its safe spot decision after decision, for as long
    // as that lasts.
    if (kind == KIND_NORMAL && !f.IsInvulnerable() && (target_->IsInvulnerable() || Percent(20)))
      mode_ = CPU_MODE_EVADE;
    else
      mode_ = CPU_MODE_ATTACK;
  }
  return true;
}

// Now and then, free-handed and alone, the fighter calls a computer
// teammate to combine with: call 2 with a kick, call 1 with a punch.
void CpuBrain::CallTeammate(const Fighter& f) {
  if (!(Percent(10) && GetCpuWorld().CountCpuTeammates(f) > 0 && !f.HoldsWeapon() && !f.IsCarrying() &&
        !f.IsRiding() && !f.GetPartner()))
    return;
  call_ = 1;
  if (Random() % 2)
    kick_ = 1;
  else
    punch_ = 1;
}

// Guard while in danger; after a long guard the stick shakes.
void CpuBrain::GuardAgainstDanger(const Fighter& f, int32_t a) {
  if (!f.IsInvulnerable() && !f.HoldsWeapon() && (a == ACT_GUARD || Percent(50)) && IsInDanger()) {
    ++guardCount_;
    guard_ = 1;
  } else {
    guardCount_ = 0;
  }
  if (guardCount_ > GUARD_STEADY_FRAMES) stickX_ = RandomStick();
}

void CpuBrain::PlanEvasion(const Fighter& f) {
  BuildDangerMap();
  PickSafeSpot();
  // An evader moves only along its path, and a path is followed only
  // while the fighter is on the screen. Beyond it (survival's opponents
  // roam there) the fighter would stand until it chose again, and it
  // chooses to evade again whenever its target is down: it comes back at
  // the target instead.
  const int32_t sx = f.GetX() - GetFighterGround().GetScrollX() * 100;
  if (sx < 0 || sx >= SCREEN_PIXELS * 100) mode_ = CPU_MODE_ATTACK;
}

Fighter* CpuBrain::PickTarget() {
  if (!owner_) return nullptr;
  CpuWorld& world = GetCpuWorld();
  const int32_t teams = world.GetTeamsLeft();
  if (teams - 1 < 1) return nullptr;
  int32_t r = Random() % (teams - 1);
  const int32_t teamCount = world.GetTeamCount();
  for (int32_t t = 0; t < teamCount && t < 8; ++t) {
    if (t == owner_->GetTeam()) continue;
    int32_t standing = 0;
    for (int32_t i = 0; i < 8; ++i)
      if (world.IsTeamMemberStanding(t, i)) ++standing;
    if (standing == 0) continue;
    if (r-- > 0) continue;
    int32_t s = Random() % standing;
    for (int32_t i = 0; i < 8; ++i) {
      if (!world.IsTeamMemberStanding(t, i)) continue;
      if (s-- == 0) return world.GetTeamMember(t, i);
    }
    return nullptr;
  }
  return nullptr;
}

bool CpuBrain::IsInDanger() {
  if (!owner_) return false;
  const Fighter& me = *owner_;
  for (const Fighter& c : g_Fighters) {
    if (&c == &me || !InPlay(&c) || c.GetTeam() == me.GetTeam()) continue;
    const int32_t a = c.GetAction();
    if (c.GetAttackPhase() == 2 || !(a >= ACT_ATTACKS_FIRST || a == ACT_AURA_PUNCH || a == ACT_AURA_PUNCH_RELEASE)) continue;
    if (a == ACT_AURA_PUNCH && c.GetFrameCounter() < 37) continue;
    const bool whole = a == ACT_AURA_PUNCH || a == ACT_AURA_PUNCH_RELEASE;
    const int32_t reach = whole ? DANGER_REACH_WHOLE_STAGE : DANGER_REACH;
    const bool inFront = c.GetFacing() == 1 ? me.GetX() >= c.GetX() : me.GetX() <= c.GetX();
    const bool always = a == ACT_AURA_PUNCH && c.GetFrameCounter() > 100;
    if (always || (std::abs(me.GetY() - c.GetY()) < c.GetDepthReach() * 100 &&
                   std::abs(me.GetX() - c.GetX()) < reach && (whole || inFront)))
      return true;
  }
  CpuWorld& world = GetCpuWorld();
  const int32_t count = world.GetWeaponCount();
  for (int32_t i = 0; i < count; ++i) {
    CpuWeaponView w;
    if (!world.GetWeaponView(world.GetWeapon(i), w) || !w.active || !w.dangerous || w.owner == &me) continue;
    if (std::abs(me.GetY() - w.y) <= w.depthThickness * 100 && std::abs(me.GetX() - w.x) <= DANGER_REACH &&
        std::abs(me.GetZ() - w.z) <= DANGER_REACH)
      return true;
  }
  return false;
}

void CpuBrain::ConsiderAttacker(Fighter& attacker) {
  if (!owner_ || attacker.GetTeam() == owner_->GetTeam()) return;
  if (mode_ == CPU_MODE_EVADE) {
    target_ = &attacker;
    mode_ = CPU_MODE_ATTACK;
    timer_ = ANSWER_FRAMES;
  } else if (mode_ == CPU_MODE_ATTACK && Chance(10, 99)) {
    target_ = &attacker;
    timer_ = ANSWER_FRAMES;
  }
}

void CpuBrain::SetTarget(Fighter& caller, int32_t call) {
  if (call == 3) {
    target_ = nullptr;
    targetWeapon_ = nullptr;
    timer_ = 0;
    return;
  }
  target_ = &caller;
  targetWeapon_ = nullptr;
  if (call == 1) mode_ = CPU_MODE_ASSIST;
  if (call == 2) mode_ = CPU_MODE_TEAM_UP;
  timer_ = ANSWER_FRAMES;
}

void CpuBrain::SetGoal(int32_t mode, int32_t timer, Fighter* target) {
  mode_ = mode;
  timer_ = timer;
  target_ = target;
  targetWeapon_ = nullptr;
}

Weapon* CpuBrain::FindNearestWeapon() {
  if (!owner_) return nullptr;
  CpuWorld& world = GetCpuWorld();
  FighterGround& ground = GetFighterGround();
  const int32_t count = world.GetWeaponCount();
  const bool survival = world.GetPlayMode() == PLAY_MODE_SURVIVAL;
  const int32_t left = ground.GetScrollX() * 100;
  for (int pass = 1; pass <= 3; ++pass) {
    if (pass == 1 && !stickWeaponSkill_) continue;
    if (pass == 2 && !owner_->HasSkill(SKILL_DODGEBALL_TECH)) continue;
    Weapon* best = nullptr;
    int32_t bestDistance = 0;
    for (int32_t i = 0; i < count; ++i) {
      Weapon* weapon = world.GetWeapon(i);
      CpuWeaponView w;
      if (!world.GetWeaponView(weapon, w) || !w.active || w.state != WEAPON_LYING) continue;
      if (pass == 1 && !w.stickLike) continue;
      if (pass == 2 && w.kind != WEAPON_KIND_BALL) continue;
      if (w.x < 0 || w.y < 0) continue;
      if (!survival && (w.x < left || w.x > left + SCREEN_PIXELS * 100)) continue;
      if (w.z > -ground.GetGroundHeight(w.x / 100, w.y / 100) * 100) continue;
      if (!ground.IsCellFree(w.x / WORLD_CELL, w.y / WORLD_CELL)) continue;
      const int32_t d = std::abs(w.x - owner_->GetX()) + std::abs(w.y - owner_->GetY());
      if (!best || d < bestDistance) {
        best = weapon;
        bestDistance = d;
      }
    }
    if (best) return best;
  }
  return nullptr;
}

int32_t CpuBrain::CountFreeWeapons() {
  CpuWorld& world = GetCpuWorld();
  int32_t n = 0;
  const int32_t count = world.GetWeaponCount();
  for (int32_t i = 0; i < count; ++i) {
    CpuWeaponView w;
    if (world.GetWeaponView(world.GetWeapon(i), w) && w.active && w.state == WEAPON_LYING) ++n;
  }
  return n;
}

void CpuBrain::FillReading(ControlReading& reading) const {
  reading.stickX = stickX_;
  reading.stickY = stickY_;
  reading.down[INPUT_A] = punch_;
  reading.down[INPUT_B] = kick_;
  reading.down[INPUT_C] = guard_;
  reading.down[INPUT_SELECT] = call_;
  reading.specialRequest = static_cast<uint8_t>(specialRequest_ < 0 || specialRequest_ > 3 ? 0 : specialRequest_);
}

// ---- the brains of the eight slots --------------------------------------------------------

CpuBrains::CpuBrains() {
  for (int i = 0; i < 8; ++i) brains_[i].owner_ = &g_Fighters[i];
}

CpuBrain& CpuBrains::Of(const Fighter& fighter) {
  const std::ptrdiff_t i = &fighter - g_Fighters;
  return brains_[i >= 0 && i < 8 ? i : 0];
}

void CpuBrains::StartBattle() {
  FighterGround& ground = GetFighterGround();
  const int32_t columns = GetCpuWorld().GetMapColumns();
  const int32_t rows = ground.GetMapRows();
  for (int i = 0; i < 8; ++i) {
    Fighter& f = g_Fighters[i];
    if (!f.IsActive() || !f.IsCpu()) continue;
    brains_[i].owner_ = &f;
    brains_[i].Reset();
    brains_[i].InitNavGrid(columns, rows);
  }
}

void CpuBrains::UpdateMapRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  for (CpuBrain& b : brains_) {
    if (!b.grid_.HasArrays()) continue;
    b.BuildWalkBits(left - 1, top - 1, right + 1, bottom + 1);
    b.BuildJumpLinks(left - 1, top - 1, right + 1, bottom + 1);
  }
}

void CpuBrains::RebuildRect(const Fighter& fighter, int32_t left, int32_t top, int32_t right, int32_t bottom) {
  CpuBrain& b = Of(fighter);
  if (!b.grid_.HasArrays()) return;
  b.BuildWalkBits(left, top, right, bottom);
  b.BuildJumpLinks(left, top, right, bottom);
}

void CpuBrains::Read(Fighter& fighter, ControlReading& reading) {
  CpuBrain& b = Of(fighter);
  b.owner_ = &fighter;
  b.Think();
  b.FillReading(reading);
}

void CpuBrains::SetGoal(Fighter& fighter, int32_t goal, int32_t frames, Fighter* target) {
  Of(fighter).SetGoal(goal, frames, target);
}
int32_t CpuBrains::PickOpenDirectionFar(Fighter& fighter) { return Of(fighter).PickOpenDirectionFar(); }
uint8_t CpuBrains::GetMode(const Fighter& fighter) { return static_cast<uint8_t>(Of(fighter).mode_); }
Fighter* CpuBrains::GetTarget(const Fighter& fighter) { return Of(fighter).target_; }
void CpuBrains::SetTarget(Fighter& fighter, Fighter& caller, int32_t call) { Of(fighter).SetTarget(caller, call); }
void CpuBrains::ConsiderAttacker(Fighter& fighter, Fighter& attacker) { Of(fighter).ConsiderAttacker(attacker); }
void CpuBrains::ResetBrain(Fighter& fighter) { Of(fighter).Reset(); }
