// One participant of a battle. The eight fighters exist for the whole run
// (g_Fighters) and are filled again for every battle; everything one fighter
// is and does lives in this record.
#pragma once

#include <cstdint>

#include "data/Skills.h"
#include "fighter/ActionIds.h"
#include "fighter/FighterServices.h"

class Game;
class GraphicFrame;
struct HitInfo;
struct TrapRecord;
struct ThrowDamageRow;
class TilePat;
class MapCell;
struct ScreenPoint;
class ItemSlot;
class TimingGauge;
class Weapon;

constexpr int FIGHTER_NAME_BYTES = 12;     // 11 copied, always terminated
constexpr int FIGHTER_SKILL_SLOTS = 3;
constexpr int FIGHTER_STAT_COUNT = 10;
constexpr uint8_t FIGHTER_DRAW_ORDER = 128;
constexpr int32_t SPECIAL_GAUGE_MAX = 300;
// Draws of a respawn spot before the view is searched cell by cell.
constexpr int RESPAWN_DRAW_LIMIT = 1000;

// The stats in their order.
enum FighterStat : int {
  STAT_MAX_HP = 0,
  STAT_PUNCH,
  STAT_KICK,
  STAT_THROW,
  STAT_WEAPON,
  STAT_WEAPON_THROW,
  STAT_DEFENCE,
  STAT_SPEED,
  STAT_JUMP,
  STAT_REVERSAL,
};

// Fighter kinds at run time.
enum FighterKind : uint8_t {
  KIND_NORMAL = 0,
  KIND_SPECIAL_CHARACTER = 1,
  KIND_SPECIAL_TEAM_A = 2,
  KIND_SPECIAL_TEAM_B = 3,
};

// The partner lock: per axis a flag (bit 0 on) and a pixel offset.
struct PartnerLock {
  uint8_t xFlag = 0;
  int8_t xOffset = 0;
  uint8_t yFlag = 0;
  int8_t yOffset = 0;
  uint8_t zFlag = 0;
  int8_t zOffset = 0;
};

class Fighter {
 public:
  Fighter();
  Fighter(const Fighter&) = delete;
  Fighter& operator=(const Fighter&) = delete;

  // ---- life cycle and position ----------------------------------------------------
  void ResetState();
  void SetPosition(int32_t x, int32_t y);  // 1/100 pixel; z from the ground
  // Back into play at a random free spot of the view. 0 when the view has no
  // free cell: the fighter then stays as it was (out of play).
  int RespawnRandom();
  // True once the victory pose is asked for or running; false while the
  // fighter cannot take it yet (the battle asks again next step).
  bool EnterVictoryPose();
  bool IsDefeated() const;
  int IsArmoured() const { return armourHits_ > 0 || armourPoints_ != 0; }
  void GetName(char* buffer) const;  // at least FIGHTER_NAME_BYTES bytes
  void SetName(const char* name);    // keeps 11 bytes

  // ---- action stepping ----------------------------------------------------------------
  void SetAction(int32_t id);
  void StepAction(Game& g, int secondPass);
  // One frame of the current action.
  void TickAction(Game& g);

  // ---- stats, skills and points --------------------------------------------------------
  int32_t HasSkill(int32_t id, int ownOnly = 0) const;
  void SetupStats(Game& g);
  void FillRandomSkills();
  uint16_t GetMaxHp() const;
  uint16_t GetSpeed(int boost);
  uint16_t GetPunchPower(int boost) const { return GetPowerStat(STAT_PUNCH, boost); }
  uint16_t GetKickPower(int boost) const { return GetPowerStat(STAT_KICK, boost); }
  uint16_t GetThrowPower(int boost) const { return GetPowerStat(STAT_THROW, boost); }
  uint16_t GetWeaponPower(int boost) const { return GetPowerStat(STAT_WEAPON, boost); }
  uint16_t GetWeaponThrowPower(int boost) const { return GetPowerStat(STAT_WEAPON_THROW, boost); }
  uint16_t GetJumpPower(int boost);
  uint16_t GetReversal(int ignored) const;
  uint16_t GetWalkSpeed();
  void AddPunch(int32_t n) { AddStat(STAT_PUNCH, n); }
  void AddKick(int32_t n) { AddStat(STAT_KICK, n); }
  void AddThrow(int32_t n) { AddStat(STAT_THROW, n); }
  void AddDefence(int32_t n) { AddStat(STAT_DEFENCE, n); }
  void AddSpeed(int32_t n) { AddStat(STAT_SPEED, n); }
  void AddWeapon(int32_t n) { AddStat(STAT_WEAPON, n); }
  void AddWeaponThrow(int32_t n) { AddStat(STAT_WEAPON_THROW, n); }
  void AddJump(int32_t n) { AddStat(STAT_JUMP, n); }
  void AddReversal(int32_t n) { AddStat(STAT_REVERSAL, n); }
  void AddMaxHp(int32_t n, int uncapped);
  void AddHp(int32_t n);
  void AddHpClamped(int32_t n);
  void RefillHp() { hp_ = GetMaxHp(); }
  void AddSpecialGauge(int32_t n);
  void AddDamagePoints(int32_t d);
  int IsOpenToCounter() const;

  // ---- the record's members ---------------------------------------------------------------
  void SetActive(int32_t v) { active_ = v; }
  int32_t IsActive() const { return active_; }
  void SetCpu(int32_t v) { cpu_ = v; }
  int32_t IsCpu() const { return cpu_; }
  void SetUsesStoryChar(int32_t v) { usesStoryChar_ = v; }
  int IsInvulnerable() const { return invulnerable_ > 0; }
  void SetInvulnerable(uint8_t v) { invulnerable_ = v; }
  int32_t IsFreeFlying() const { return freeFlight_; }
  uint8_t IsControlOn() const { return controlOn_; }
  void SetControlOn(uint8_t v) { controlOn_ = v; }
  void SetPlayerSlot(uint8_t v) { slot_ = v; }
  uint8_t GetPlayerSlot() const { return slot_; }
  void SetCharacterNo(uint16_t v) { characterNo_ = v; }
  uint16_t GetCharacterNo() const { return characterNo_; }
  void SetKind(uint8_t v) { kind_ = v; }
  uint8_t GetKind() const { return kind_; }
  void SetFace(uint16_t v) { face_ = v; }
  uint16_t GetFace() const { return delegate_ ? ownFace_ : face_; }
  uint8_t GetHead() const { return delegate_ ? ownHead_ : head_; }
  void SetTeam(uint8_t v) { team_ = v; }
  uint8_t GetTeam() const { return team_; }
  void SetStyle(uint8_t v) { style_ = v; }
  uint8_t GetStyle() const { return style_; }
  void SetBodyPattern(int32_t v) { bodyPattern_ = v; }
  int32_t GetBodyPattern() const { return bodyPattern_; }
  uint16_t GetPose() const { return pose_; }
  uint8_t GetStylePoseFlag() const { return stylePoseFlag_; }
  uint16_t GetHp() const { return hp_; }
  void SetHp(uint16_t v) { hp_ = v; }
  uint8_t GetComboTimer() const { return comboTimer_; }
  uint8_t GetDrawOrder() const { return drawOrder_; }
  uint8_t CanCatchWeapon() const { return catchWindow_; }
  int8_t GetHoldCounter(int i) const { return i >= 0 && i < 6 ? holdCounters_[i] : 0; }
  uint16_t GetAttackPower() const { return attackPower_; }
  int16_t GetStun() const { return stun_; }
  int16_t GetStunTaken() const { return stunTaken_; }
  void SetStunTaken(int16_t v) { stunTaken_ = v; }
  uint8_t GetReactionKind() const { return reactionKind_; }
  uint8_t GetDepthReach() const { return depthReach_; }
  uint8_t IsAttackLive() const { return attackLive_; }
  uint8_t IsHittable() const { return hittable_; }
  uint8_t GetFriendlyFireMode() const { return friendlyFireMode_; }
  uint8_t GetDamageMode() const { return damageMode_; }
  uint8_t IsGuardable() const { return guardable_; }
  uint8_t GetHitStop() const { return moveHitStop_; }
  uint8_t GetAttackPhase() const { return attackPhase_; }
  uint8_t GetHitLevel() const { return hitLevel_; }
  uint8_t GetDirectionMode() const { return directionMode_; }
  int32_t GetReactionAction() const { return reactionAction_; }
  uint8_t GetHitSound() const { return hitSound_; }
  uint8_t GetHitExtra() const { return reHitInterval_; }
  int32_t WasHitThisFrame() const { return hitThisFrame_; }
  uint8_t GetGrabRequest() const { return grabRequest_; }
  void SetGrabRequest(uint8_t v) { grabRequest_ = v; }
  int32_t GetThrowRequest() const { return throwRequest_; }
  int32_t GetHoldState() const { return holdState_; }
  void SetHoldState(int32_t v) { holdState_ = v; }
  int32_t IsCarrying() const { return carrying_; }
  int32_t IsRiding() const { return riding_; }
  void SetPartner(Fighter* f) { partner_ = f; }
  Fighter* GetPartner() const { return partner_; }
  void SetLinkedTeammate(Fighter* f) { linkedTeammate_ = f; }
  Fighter* GetLinkedTeammate() const { return linkedTeammate_; }
  int32_t IsJointLeader() const { return jointLeader_; }
  void AddTossCount() { ++tossCount_; }
  uint8_t GetTossCount() const { return tossCount_; }
  int32_t GetX() const { return x_; }
  void SetX(int32_t v) { x_ = v; }
  int32_t GetY() const { return y_; }
  void SetY(int32_t v) { y_ = v; }
  int32_t GetZ() const { return z_; }
  void SetZ(int32_t v) { z_ = v; }
  int32_t GetVx() const { return vx_; }
  void SetVx(int32_t v) { vx_ = v; }
  int32_t GetVy() const { return vy_; }
  void SetVy(int32_t v) { vy_ = v; }
  int32_t GetVz() const { return vz_; }
  void SetVz(int32_t v) { vz_ = v; }
  int32_t GetGravity() const { return gravity_; }
  int32_t GetStepDx() const { return stepDx_; }
  int32_t IsAirborne() const { return airborne_; }
  void SetAirborne(int32_t v) { airborne_ = v; }
  int IsRunning() const { return running_ > 0; }
  int32_t IsFree() const { return canMove_; }
  int32_t CanJump() const { return canJump_; }
  int32_t CanAttack() const { return canAttack_; }
  int32_t CanGrab() const { return canGrab_; }
  int32_t CanTurn() const { return canTurn_; }
  void SetMovePermission(int32_t v) { canMove_ = v; }
  int8_t GetSideTapState() const { return sideTapState_; }
  int8_t GetDownTapState() const { return downTapState_; }
  int8_t GetUpTapState() const { return upTapState_; }
  int32_t GetFacing() const { return facing_; }
  // +1 facing +x, -1 facing -x: the sign of "ahead".
  int32_t FacingSign() const { return facing_ == 1 ? 1 : -1; }
  void SetFacing(int32_t v) { facing_ = v; }
  int32_t GetAction() const { return action_; }
  int32_t GetNextAction() const { return nextAction_; }
  void SetNextAction(int32_t v) { nextAction_ = v; }
  int32_t GetActionParam() const { return actionParam_; }
  int32_t GetFrameCounter() const { return frameCounter_; }
  void SetFrameCounter(int32_t v) { frameCounter_ = v; }
  int32_t GetRunFrames() const { return runFrames_; }
  void SetRunFrames(int32_t v) { runFrames_ = v; }
  uint8_t HasHitFighter(int i) const { return i >= 0 && i < 8 ? fightersHit_[i] : 0; }
  uint8_t HasHitWeapon(int i) const { return i >= 0 && i < 8 ? weaponsHit_[i] : 0; }
  uint8_t GetCounterCredit() const { return counterCredit_; }
  void SetCounterCredit(uint8_t v) { counterCredit_ = v; }
  uint8_t GetDownTime() const { return downTime_; }
  void SetDownTime(uint8_t v) { downTime_ = v; }
  uint8_t IsDownArmed() const { return downArmed_; }
  void SetDownArmed(uint8_t v) { downArmed_ = v; }
  uint8_t GetDownTimeAdds() const { return downTimeAdds_; }
  uint8_t GetFrozenFrames() const { return hitStop_; }  // the fighter's own hit-stop
  void SetFrozenFrames(uint8_t v) { hitStop_ = v; }
  uint8_t GetChargeLevel() const { return chargeLevel_; }
  int HoldsWeapon() const { return heldWeapon_ != nullptr; }
  Weapon* GetHeldWeapon() const { return heldWeapon_; }
  void SetLevel(uint16_t v) { level_ = v; }
  uint16_t GetLevel() const { return level_; }
  void SetSkinIndex(uint16_t v) { skinIndex_ = v; }
  uint16_t GetSkinIndex() const { return skinIndex_; }
  void SetSkill(int i, uint8_t id) {
    if (i >= 0 && i < FIGHTER_SKILL_SLOTS) skills_[i] = id;
  }
  uint8_t GetSkill(int i) const { return i >= 0 && i < FIGHTER_SKILL_SLOTS ? skills_[i] : 0; }
  uint16_t GetStat(int stat) const { return stat >= 0 && stat < FIGHTER_STAT_COUNT ? stats_[stat] : 0; }
  void SetStat(int stat, uint16_t v) {
    if (stat >= 0 && stat < FIGHTER_STAT_COUNT) stats_[stat] = v;
  }
  uint16_t GetOwnStat(int stat) const {
    return stat >= 1 && stat < FIGHTER_STAT_COUNT ? ownStats_[stat - 1] : 0;
  }
  uint16_t GetOwnFace() const { return ownFace_; }
  uint16_t GetOwnSkinIndex() const { return ownSkinIndex_; }
  uint8_t GetOwnHead() const { return ownHead_; }
  Fighter* GetDelegate() const { return delegate_; }
  void SetDelegate(Fighter* f) { delegate_ = f; }
  uint8_t GetCombineCall() const { return combineCall_; }
  int32_t GetHitsDealt() const { return hitsDealt_; }
  int32_t GetHitsTaken() const { return hitsTaken_; }
  int32_t GetRunAttackBalance() const { return runAttackBalance_; }
  int32_t GetAirAttackBalance() const { return airAttackBalance_; }
  int32_t GetPoints() const { return points_; }
  int32_t GetPointsThisStep() const { return pointsThisStep_; }
  int32_t GetPointRemainder() const { return pointRemainder_; }
  uint8_t GetPointsDisplayTimer() const { return pointsDisplayTimer_; }
  int8_t GetChainCount() const { return chainCount_; }
  int16_t GetChainDamage() const { return chainDamage_; }
  uint16_t GetChainTimer() const { return chainTimer_; }
  uint8_t GetItemsTaken() const { return itemsTaken_; }
  int16_t GetSpecialGauge() const { return specialGauge_; }
  const PartnerLock& GetPartnerLock() const { return partnerLock_; }
  int HasPartnerLock() const {
    return ((partnerLock_.xFlag | partnerLock_.yFlag | partnerLock_.zFlag) & 1) != 0;
  }
  int8_t GetFeignPose() const { return feignPose_; }
  void SetFeignPose(int8_t v) { feignPose_ = v; }
  uint8_t GetTerrain() const { return terrain_; }
  void SetTerrain(uint8_t v) { terrain_ = v; }
  uint16_t GetPendingThrowDamage() const { return pendingThrowDamage_; }

  // ---- control: inputs become the next action ------------------------------------------------
  // Reads this step's steering, keeps the hold counters, the stick repeat and
  // the second-tap detectors, counts the short timers down and writes the
  // action asked for; StepAction starts it.
  void UpdateControl(Game& g);
  int8_t GetStickXRepeat() const { return stickXRepeat_; }
  int8_t GetStickYRepeat() const { return stickYRepeat_; }
  // A, B, C and Select (0 to 3) down this step, as the replay recorder stores them.
  uint8_t IsInputHeld(int i) const { return i >= 0 && i < 4 ? downFlags_[i] : 0; }
  TimingGauge* GetTimingGauge() const { return timingGauge_; }
  Fighter* GetRushTarget() const { return rushTarget_; }
  // Shows a call or a reply to one (codes 1 to 3, 128 to 133) over the
  // fighter for 60 steps, with the call sound.
  void SetCombineCall(uint8_t code);

  void Draw(Game& g);

  // ---- basic actions, drawing and physics ---------------------------------------------
  uint16_t GetDefence(int32_t attackerAction, int withModifiers) const;
  // The frame of the pose, null when the tables do not hold it.
  const GraphicFrame* GetCurrentFrame() const;
  void GetCurrentFrameInto(const GraphicFrame** out) const {
    if (out) *out = GetCurrentFrame();
  }
  // The grid of part i of `frame`, null for a null frame or a part or grid
  // the tables do not hold.
  const TilePat* GetFramePart(const GraphicFrame* frame, int32_t i) const;
  void GetScreenPos(const Game& g, ScreenPoint* out) const;
  void DrawHead(const Game& g);
  void DrawDebugCoords() const;
  // The palette file and sheet of a normal fighter (other kinds: the special
  // sheet); 0 when the sheet cannot be loaded.
  int LoadGraphics(Game& g, int32_t palette);
  int LoadSpecialGraphic();
  void UpdatePhysics(Game& g);
  // After physics: a rider sits on its carrier, a mounting fighter on the one
  // under it, a back-holder keeps its partner's depth.
  void FollowPartner();
  // Flags and pixel offsets of the three axes; all 0 releases the lock.
  void SetPartnerLock(uint8_t xFlag, int8_t xOffset, uint8_t yFlag, int8_t yOffset, uint8_t zFlag, int8_t zOffset) {
    partnerLock_ = PartnerLock{xFlag, xOffset, yFlag, yOffset, zFlag, zOffset};
  }
  uint8_t GetPaletteFile() const { return paletteFile_; }
  void SetPaletteFile(uint8_t v) { paletteFile_ = v; }
  void SetPose(uint8_t styleFlag, uint16_t pose) {
    stylePoseFlag_ = styleFlag;
    pose_ = pose;
  }
  void SetActionParam(int32_t v) { actionParam_ = v; }
  int32_t GetActionParam2() const { return actionParam2_; }
  void SetActionParam2(int32_t v) { actionParam2_ = v; }
  int32_t GetAx() const { return ax_; }
  void SetAx(int32_t v) { ax_ = v; }
  int32_t GetAy() const { return ay_; }
  void SetAy(int32_t v) { ay_ = v; }
  int32_t GetDax() const { return dax_; }
  void SetDax(int32_t v) { dax_ = v; }
  int32_t GetDay() const { return day_; }
  void SetDay(int32_t v) { day_ = v; }
  void SetGravity(int32_t v) { gravity_ = v; }
  int32_t GetCapX() const { return capX_; }
  int32_t GetCapY() const { return capY_; }
  void SetCaps(int32_t x, int32_t y) {
    capX_ = x;
    capY_ = y;
  }
  int32_t GetPushX() const { return pushX_; }
  int32_t GetPushY() const { return pushY_; }
  void SetRunning(uint8_t v) { running_ = v; }
  uint8_t GetJumpsMade() const { return jumpsMade_; }
  void SetJumpsMade(uint8_t v) { jumpsMade_ = v; }
  uint8_t GetJumpKind() const { return jumpKind_; }
  void SetJumpKind(uint8_t v) { jumpKind_ = v; }
  void SetHoldCounter(int i, int8_t v) {
    if (i >= 0 && i < 6) holdCounters_[i] = v;
  }
  void SetCarrying(int32_t v) { carrying_ = v; }
  void SetRiding(int32_t v) { riding_ = v; }
  void SetMounted(int32_t v) { mounted_ = v; }
  void SetFreeFlying(int32_t v) { freeFlight_ = v; }
  void SetHeldWeapon(Weapon* w) { heldWeapon_ = w; }
  uint8_t GetBlink() const { return blink_; }
  void SetBlink(uint8_t v) { blink_ = v; }
  void SetShake(uint8_t v) { shake_ = v; }
  int32_t GetWaterDepth() const { return waterDepth_; }
  void SetWaterDepth(int32_t v) { waterDepth_ = v; }
  Fighter* GetThrower() const { return thrower_; }
  void SetThrower(Fighter* f) { thrower_ = f; }
  void SetHead(uint8_t v) { head_ = v; }
  void SetPendingThrowDamage(uint16_t v) { pendingThrowDamage_ = v; }
  void SetPartnerLockValue(const PartnerLock& lock) { partnerLock_ = lock; }
  void ClearHitLists();

  // ---- floor items taken (item effects) ----------------------------------------------------
  // Takes a floor item: its change, the banner over the fighter, the click,
  // and the item used up. Nothing for a null item.
  void ApplyItemEffect(Game& g, ItemSlot* item);
  // The change of an item of `kind` taken at `age` steps; returns the banner's
  // effect kind, 0 for none.
  int32_t ApplyItemKind(int32_t kind, int32_t age);
  int32_t GetInvincibilityTimer() const { return invincibilityTimer_; }
  void SetTimingGauge(TimingGauge* gauge) { timingGauge_ = gauge; }

  // ---- contact, damage, hit reactions, downs and knock-out -----------------------------
  // One contact, given first to the attacker (victimSide 0) and then to the
  // fighter it struck (victimSide 1); weaponContact 1 when the attacker's
  // move struck a weapon.
  void ApplyHit(Game& g, int32_t victimSide, HitInfo& hit, int32_t weaponContact = 0);
  void SetAttackPower(int32_t power);  // kept to 0..65535
  // Raises the down time; each addition since the last down counts 5 % less.
  void AddDownTime(int32_t n);
  // The damage a thrown fighter takes on landing, with diminishing returns
  // above 32.
  void SetPendingDamage(int32_t d);
  // HP, damage points and special gauges of both sides; `show` starts a
  // damage number.
  void TakeDamage(int32_t amount, Fighter* attacker, int show);
  void FallIntoWarp();
  // Reactions forced without a contact, kept for the special actions to
  // call; no move calls them yet.
  void ForceFall(Game& g);
  void ForceBlowAway(Game& g, int32_t variant);  // 9, 14 or 15
  uint8_t GetShake() const { return shake_; }
  int32_t GetComboDamage() const { return comboDamage_; }
  void SetComboDamage(int32_t v) { comboDamage_ = v; }
  void SetComboTimer(uint8_t v) { comboTimer_ = v; }
  uint8_t GetGuardCount() const { return guardCount_; }
  void SetGuardCount(uint8_t v) { guardCount_ = v; }
  void SetArmour(uint8_t hits, int32_t points) {
    armourHits_ = hits;
    armourPoints_ = points;
  }
  int32_t GetArmourPoints() const { return armourPoints_; }
  uint8_t GetArmourHits() const { return armourHits_; }
  void SetStickRepeat(int8_t x, int8_t y) {
    stickXRepeat_ = x;
    stickYRepeat_ = y;
  }
  int32_t GetMounted() const { return mounted_; }
  void SetHitSlot(int i, uint8_t v) {
    if (i >= 0 && i < 8) fightersHit_[i] = v;
  }

  // ---- battle core ------------------------------------------------------------------------
  uint8_t IsHitAll() const { return hitAll_; }

  // ---- weapon handling (WeaponHandling.cpp) -------------------------------------------
  // Takes the weapon into the hand, with its momentum unless in action 8.
  void TakeWeapon(Weapon* weapon);
  // Lets go of the held weapon, if any.
  void DropWeapon();
  // A flying weapon caught out of the air: the catch move, then TakeWeapon.
  void CatchWeapon(Weapon* weapon);
  // On the fighter being grabbed; the grabber is not kept.
  void SetHoldState(Fighter* grabber, int32_t value);

  // ---- holds and throws (Holds.cpp, Throws.cpp) -------------------------------------------
  // The battle step's answer to a walk into a dizzy enemy (grab request 1,
  // the enemy already the partner): the hold begins, or the partner is let go.
  void TryGrab(Game& g);
  void BeGrabbed(Game& g, Fighter& grabber);
  // Each side's way of letting go; each clears only its own side.
  void ReleaseHeld();
  void ReleaseGrip();
  void ReleaseGrab();
  void EndGrabbed();
  // On the holder, whose next action holds the throw asked for: the throw
  // the request and the skills choose, and the victim's side of it.
  void StartThrow();
  void BeThrown(Fighter& thrower, int32_t action);
  // The damage this fighter's throw of `row` does, by its stat, style and grip.
  int32_t ReckonThrowDamage(const ThrowDamageRow& row) const;
  uint8_t GetThrowerStyle() const { return throwerStyle_; }
  // 1 for a stronger grip (x 12/10 throw damage), 2 a weaker one (x 7/10).
  void SetGrabKind(uint8_t v) { grabKind_ = v; }

  // ---- traps, pit falls, team bonus and drop-in (Traps.cpp, PitFall.cpp, TeamBonus.cpp, FreeSpot.cpp) ----
  // A floor or wall trap, a stage object's launch or an element reaction:
  // the links it breaks, the six axes, the caps, the forced reaction, the
  // terrain damage, the sound and the cells it breaks. A level divisor of 0
  // is stored back into the record as 1.
  void ApplyTrap(Game& g, TrapRecord& trap);
  // Fallen into a pit: out of play, or back into the view from above, by
  // the battle's "BlackHoleType".
  void RespawnOrRetire(Game& g);
  // Back in at a spot of the view: a move that drives itself on ends, and a
  // fighter still at the speed of the dash's first step goes on at its slide.
  void ComeBackFromAbove();
  // A teammate went out: the nine stats after max HP grow by the share for
  // a team of `teamSize` (2 to 7; other sizes give nothing).
  void AddTeamBonus(int32_t teamSize);
  // Into the air 40 pixels above a free spot; the second action parameter
  // holds the search direction as (x + 1) + 8 * (y + 1).
  void DropInFromAbove(int32_t mode);
  // The centre of the first free cell of the view around a start point, in
  // 1/100 pixel; mode 1 starts from the fighter, any other from the view.
  // Only the signs of the directions count. Without a free cell, the centre
  // of the start cell.
  void FindFreeSpot(int32_t dirX, int32_t dirY, int32_t mode, int32_t& x, int32_t& y) const;

  // ---- carries, mounts and the joint link (Carries.cpp, Mounts.cpp, JointLink.cpp) ----
  void RideOn(Fighter& carrier);
  // The rider is thrown off by the fighter in `tosserSlot` (a lying enemy
  // flies, a standing teammate is launched when the timing is right).
  void BeTossed(int32_t tosserSlot);
  void BeSlammed(int32_t slammerSlot);
  // Takes a rider that landed on this fighter's head.
  void CarryRider(Fighter& rider);
  void DropRider();
  void EndRiding();
  bool CanBeMounted() const;
  void BeMounted(Fighter& mounter);
  // Damage from the partner that pins this fighter; 0 counts as 1.
  void TakeHoldDamage(uint8_t amount);
  void EndMount();
  void EndMounted();
  // The gauge runs faster the more often the fighter was tossed; none when
  // the battle's gauges are all in use.
  void AttachTimingGauge();
  // The marker of the fighter's own gauge is in its window; a gauge handed
  // on to another fighter answers only for its new owner.
  bool IsTimingInWindow() const;
  void StartJointMove(int32_t asLeader);
  void StartJointFollow();
  void Unlink();
  // Sets off towards a point (1/100 pixel) in one go: the whole distance
  // becomes the velocity.
  void StartFlightTo(int32_t x, int32_t y, int32_t z, int32_t facing, uint16_t pose, uint8_t drawOrder);
  uint8_t IsMountBonusGiven() const { return static_cast<uint8_t>(mountBonusGiven_); }

 private:
  // ---- control -------------------------------------------------------------------------------
  friend struct ControlStep;        // the steps of UpdateControl, ControlStep.h
  friend struct ControlTestAccess;  // the tests set up states through it
  friend struct SpecialMoves;       // the special-action step, one layer up, steps the record directly

  friend struct BattleContacts;     // the battle step hands each contact to both sides

  friend struct FighterRecordAccess;  // the replay's participant record, ParticipantRecord.cpp
  // ---- basic actions, drawing and physics: helpers ---------------------------------------
  // Steps of the basic actions; each returns once its action's frame is done.
  void TickBasicAction(Game& g);
  void TickStanding();
  void TickIdle();
  void TickWalking();
  void TickRunning();
  void TickBraking();
  void TickJumping();
  void TickFalling();
  void TickDodge();
  void TickGuard();
  void TickStance();
  void TickEntryBlink();
  void TickVictory();
  void ResetAttackDescription();
  // The reactions, downs, get-up, knock-out and the out state; false for an
  // id that is none of them.
  bool TickHitReaction(Game& g);
  void TickFlinch();
  void TickDizzy();
  void TickPopUp();
  void TickSpinReaction();
  void TickHitInAir();
  // A launch's first frame pushes the victim away by speed (1/100 pixel per
  // step, the way the direction parameter says) and up by lift; traits are
  // the LAUNCH_ flags of HurtActions.cpp.
  void TickLaunch(int32_t speed, int32_t lift, int32_t gravity, int32_t traits);
  void TickBouncingLaunch();
  void TickBlownAway();
  void TickSlammedDown();
  void TickStagger();  // staggers back four poses, then falls as pushed
  void TickDazed();
  void TickBounce();
  void TickElementReaction(int32_t spreadKind, uint16_t poseBase, int32_t period, int32_t poses);
  void TickBlownOffScreen(const Game& g);
  void TickDown();
  void TickGetUp();
  void TickRoll();
  void TickKnockedOut();
  void TickOut(const Game& g);
  void DropItemOnLeaving(const Game& g);
  // ApplyHit's halves.
  void TakeHitAsVictim(Game& g, HitInfo& hit);
  // TakeHitAsVictim's steps. Whether the guard holds: a parry turns it into
  // the hyper guard, and too many guards in a row break it.
  int32_t GuardAgainst(HitInfo& hit);
  void TakeGuardedHit(const HitInfo& hit);  // pushed back, and chipped unless skilled
  void TakeCleanHit(Game& g, HitInfo& hit, bool armoured);
  // The reaction the rules ask for, with the sound a plain hit falls back on.
  int32_t ReactionByRules(HitInfo& hit, int32_t& sound);
  // Whether the reaction replaces the action; the hit's own reaction, when
  // it names one, always does (and a throw's catch takes its thrower).
  bool ReactionTakesOver(const HitInfo& hit, bool armoured, int32_t& r);
  // Starts the reaction; true when an element reaction's trap gave the sound.
  bool StartReaction(Game& g, const HitInfo& hit, int32_t r);
  void FollowUpAsAttacker(HitInfo& hit, int32_t weaponContact);
  void ApplyHitStop(int32_t victimSide, HitInfo& hit);
  // Lets go of every partner. A holder struck by the fighter it holds
  // (`attacker`, null for none) leaves that fighter's side to the blow.
  void BreakLinks(const Fighter* attacker);
  // The grips of the forced falls.
  void BreakGripsForFall();
  void PlayHitSound(const HitInfo& hit, int32_t fallback);
  int32_t IsPushedForward() const { return vx_ == 0 || (vx_ > 0) == (facing_ == 1); }
  void SetPushRulePose() { SetPose(0, IsPushedForward() ? 26 : 16); }
  HeldWeaponClass GetHeldWeaponClass() const;
  uint16_t HeldStillPose(uint16_t bare) const;
  // Physics helpers: UpdatePhysics's steps, in the order it takes them.
  struct StepMove;  // one battle step's move, as the map is to take it
  void FlyFree();  // a free flight moves by its speeds alone, through everything
  // A fighter not yet on the map takes the first floor in view: true when
  // one was found.
  bool PlaceOnFirstFloor(const Game& g);
  // Pits, floor traps, warps and slides under the feet, and the conveyor's
  // push: false when a pit took the fighter. A warp forgets the old push.
  bool MeetCellUnderFeet(Game& g, const MapCell* cell, int32_t ground, int32_t slope, int32_t& oldPushX,
                         int32_t& oldPushY);
  void FollowPartnerLock();  // a partner's lock drives the locked axes
  // Grip, skid and the speed caps: the step's move as the map is to take it.
  StepMove AccelerateOnFloor(const MapCell* cell, int32_t ground, int32_t slope);
  void LandOnHeadBelow();  // a jump or a fall coming down on a head rides it
  void SinkInWater(Game& g, int32_t oldWaterDepth);  // the water line, and a splash on falling in
  // A step's move over the map and the floor it ends on: false when the
  // fighter has left the battle (a pit, a respawn).
  bool MoveOverMap(Game& g, StepMove& move);
  // MoveOverMap's steps, in the order it takes them. Holds the move a cell
  // inside the map: true when a pit beyond the map's end lets it skip the view.
  struct WallNote;  // a wall met by the depth or the width move
  bool ClampToMapEnd(Game& g, StepMove& move, bool& mapEndX, bool& mapEndY);
  bool KeepInView(Game& g, StepMove& move);  // true when the move was held in depth
  void MeetViewEdge(StepMove& move, int32_t side, bool fromBeyond);
  void MoveInDepth(Game& g, const StepMove& move, WallNote& depthWall);
  // Steps and slopes across, and round the corner a depth move turned.
  void MoveAcross(Game& g, const StepMove& move, const WallNote& depthWall, WallNote& widthWall);
  // What meeting a wall does to each action: false when a pit took the fighter.
  bool MeetWall(Game& g, const StepMove& move, const WallNote& depthWall, const WallNote& widthWall);
  void SlamIntoWall(int32_t side);  // a kind-1 throw's body is hurt and launched off
  void BounceOffWall();             // a thrown body springs back, half as fast
  bool SettleOnFloor(Game& g, const StepMove& move, const MapCell* now);
  void Rebound();
  void Crash(int32_t parameter, bool playHit);
  void WalkOff();
  void Land(int32_t h);
  // Land's ways of coming down, h the floor's height. A throw's pair, by its
  // style, and any action without a way of its own land by LandOrStayLocked.
  void LandBouncing(int32_t h);       // thrown bodies bounce once, hurt, then lie
  void LandFromReaction(int32_t h);   // a reaction's flight lies down as pushed
  void LandSlammedDown(int32_t h);
  void LandStaggering(int32_t h);     // the low and far launches stagger on
  void LandRiderThrown(int32_t h);    // a thrown rider bounces, hurt, then lies
  void LandMountKick(int32_t h);      // onto a partner still down, else on its feet
  void LandJumpStrike(int32_t h);     // the guillotine and the elbow hop once
  void LandFrontThrow(int32_t h);
  void LandFrontThrown(int32_t h);
  void LandBackThrow(int32_t h);
  void LandBackThrown(int32_t h);
  void LandLetGoFaceUp(int32_t h);    // a throw's victim let go lies face up
  void LandThrownBody(int32_t h);
  void LandScrewThrow(int32_t h);     // the thrower hops back, then lands
  void LandScrewThrown(int32_t h);    // the victim bounces, hurt, then lies
  void LandOnFeet(int32_t h);
  void LandMidMove(int32_t h);        // the move goes on on the floor, its slide steady
  void LandInPlace(int32_t h);        // the action goes on on the floor
  void LandDoubleScrew(int32_t h);    // ends once the partner is gone
  void LandTripleHopKick(int32_t h);  // hops again twice, then lands
  void LandOrStayLocked(int32_t h);   // a partner's lock keeps the fighter where it is
  void PlaceOnFloor(int32_t h) { z_ = -h; }
  void StopFalling() { vz_ = gravity_ = 0; }
  void StopFallingAndSlideEasing() { dax_ = day_ = vz_ = gravity_ = 0; }
  void LieDownAsPushed();
  void TakeThrowFallDamage(Fighter* from, int sound);

  // Holds and throws: the actions 52 to 63; false for any other id.
  bool TickHoldOrThrow(const Game& g);
  void TickHold();
  void TickWalkHolding();
  void TickHeldFront();
  void TickHeldBehind();
  void TickHoldBlow();
  void TickThrow(int back);
  void TickKind1FrontThrow();
  void TickFrontThrown(const Game& g);
  void TickKind1FrontThrown();
  void TickBackThrown(const Game& g);
  void TickThrownBody();
  void SetThrowDamage(int back);
  void TakeThrowDamage(int32_t amount);
  void TakeScriptEvent(const struct ThrowScript& script, int32_t frame);
  // The victim's first frame takes its thrower (and, from behind, the
  // thrower's facing); false once the thrower is gone and the victim let go.
  bool FollowThrower(bool takeFacing);
  void SnapToFloor(const Game& g);

  // One frame of the lift, the rider throws, the breaking free, the mount
  // and its moves and the joint stance; false for any other action.
  bool TickPartnerLinkAction();
  void TickLift();
  void TickRiderThrow();
  void TickBreakFreeRider();
  void TickBreakFreeCarrier();
  void TickMount();
  void TickMountStrike();
  void TickReversal();
  void TickThrownOff();
  void TickJointStance();
  // The mount's own check of the fighter under it (69, and 70 after its
  // strike).
  void CheckMountPartner();

  uint16_t GetPowerStat(int stat, int boost) const;
  void AddStat(int stat, int32_t n);
  // Skill 130's table by the HP percentage.
  int32_t LowHpScale(int32_t value) const;
  int IsSurvivalCpu() const;
  int IsInWater() const { return terrain_ == 11; }

  TimingGauge* timingGauge_ = nullptr;
  int32_t active_ = 0;
  int32_t cpu_ = 0;
  int32_t usesStoryChar_ = 0;
  int32_t invincibilityTimer_ = 0;
  uint8_t blink_ = 0;
  uint8_t invulnerable_ = 0;
  uint8_t controlOn_ = 0;
  int32_t freeFlight_ = 0;
  uint8_t slot_ = 0;
  uint16_t characterNo_ = 0;
  uint8_t kind_ = 0;
  uint16_t face_ = 0;
  uint8_t head_ = 0;
  uint8_t team_ = 0;
  uint8_t paletteFile_ = 0;
  uint8_t style_ = 0;
  int32_t bodyPattern_ = 0;
  int32_t lookExtra_ = 0;
  uint16_t pose_ = 0;
  int32_t waterDepth_ = 0;
  uint8_t stylePoseFlag_ = 0;
  uint8_t hitSound_ = 0;
  uint16_t hp_ = 0;
  int32_t comboDamage_ = 0;
  uint8_t comboTimer_ = 0;
  uint8_t guardCount_ = 0;
  uint8_t catchWindow_ = 0;
  uint8_t drawOrder_ = 0;
  int8_t stickXRepeat_ = 0;
  int8_t stickYRepeat_ = 0;
  uint8_t downFlags_[4] = {};  // A, B, C, Select
  int8_t holdCounters_[6] = {};  // A, B, C, A+B key, A+C key, Select
  uint8_t jumpKind_ = 0;
  uint8_t running_ = 0;
  uint8_t jumpsMade_ = 0;
  uint16_t attackPower_ = 0;
  uint16_t pendingThrowDamage_ = 0;
  int16_t stun_ = 0;
  int16_t stunTaken_ = 0;
  uint8_t reactionKind_ = 0;
  uint8_t hitAll_ = 0;
  uint8_t depthReach_ = 0;
  uint8_t attackLive_ = 0;
  uint8_t hittable_ = 0;
  uint8_t friendlyFireMode_ = 0;
  uint8_t damageMode_ = 0;
  uint8_t guardable_ = 0;
  uint8_t moveHitStop_ = 0;
  uint8_t attackPhase_ = 0;
  uint8_t grabKind_ = 0;
  uint8_t hitLevel_ = 0;
  uint8_t directionMode_ = 0;
  int32_t reactionAction_ = 0;
  int32_t hitThisFrame_ = 0;
  uint8_t grabRequest_ = 0;
  int32_t secondRequest_ = 0;
  int32_t throwRequest_ = 0;
  int32_t holdState_ = 0;
  int32_t carrying_ = 0;
  int32_t riding_ = 0;
  int32_t mounted_ = 0;
  int32_t mountBonusGiven_ = 0;
  Fighter* partner_ = nullptr;
  Fighter* rushTarget_ = nullptr;
  Fighter* linkedTeammate_ = nullptr;
  Fighter* thrower_ = nullptr;
  int32_t jointLeader_ = 0;
  uint8_t throwerStyle_ = 0;
  uint8_t tossCount_ = 0;
  int32_t x_ = 0, y_ = 0, z_ = 0;
  int32_t ax_ = 0, ay_ = 0;
  int32_t vz_ = 0;
  int32_t dax_ = 0, day_ = 0;
  int32_t gravity_ = 0;
  int32_t pushX_ = 0, pushY_ = 0;
  int32_t vx_ = 0, vy_ = 0;
  int32_t capX_ = 0, capY_ = 0;
  int32_t stepDx_ = 0;
  int32_t airborne_ = 0;
  int32_t canMove_ = 0, canJump_ = 0, canAttack_ = 0, canGrab_ = 0, canTurn_ = 0;
  int8_t sideTapState_ = 0, sidePressRun_ = 0, sideIdleCount_ = 0;
  int8_t downTapState_ = 0, upTapState_ = 0, yPressRun_ = 0, yIdleCount_ = 0;
  int32_t facing_ = 0;
  int32_t action_ = ACT_FIGHT_START;
  int32_t nextAction_ = ACT_FIGHT_START;
  int32_t actionParam_ = 0, actionParam2_ = 0;
  int32_t frameCounter_ = 0;
  int32_t runFrames_ = 0;
  // The speed across and in depth the dash onto a target walked off its
  // floor with on its first frame, its one step's whole way to the aim point
  // (0, 0: none). Kept until the next walk-off or drop-in; a fighter still
  // going at it is still carried by that step.
  int32_t dashStepVx_ = 0, dashStepVy_ = 0;
  uint8_t reHitInterval_ = 0;
  uint8_t fightersHit_[8] = {};
  uint8_t weaponsHit_[8] = {};
  // Struck from one spreading reaction into another: the new one goes on
  // with the hit lists of the flight it interrupts.
  uint8_t keepHitLists_ = 0;
  uint8_t counterCredit_ = 0;
  uint8_t downTime_ = 0;
  uint8_t downArmed_ = 0;
  uint8_t downTimeAdds_ = 0;
  uint8_t weaponAttackDelay_ = 0;
  uint8_t hitStop_ = 0;
  uint8_t shake_ = 0;
  uint8_t chargeLevel_ = 0;
  Weapon* heldWeapon_ = nullptr;
  char name_[FIGHTER_NAME_BYTES] = {};
  uint16_t level_ = 0;
  uint16_t skinIndex_ = 0;
  uint16_t stats_[FIGHTER_STAT_COUNT] = {};
  uint8_t skills_[FIGHTER_SKILL_SLOTS] = {};
  Fighter* delegate_ = nullptr;
  uint16_t ownFace_ = 0, ownSkinIndex_ = 0;
  int32_t ownLookExtra_ = 0;
  uint8_t ownHead_ = 0;
  uint16_t ownStats_[FIGHTER_STAT_COUNT - 1] = {};  // all but max HP
  uint8_t combineCall_ = 0;
  uint8_t callTimer_ = 0;
  uint8_t armourHits_ = 0;
  int32_t armourPoints_ = 0;
  int32_t hitsDealt_ = 0, hitsTaken_ = 0;
  int32_t runAttackBalance_ = 0, airAttackBalance_ = 0;
  int32_t points_ = 0;
  int32_t pointRemainder_ = 0;
  int32_t pointsThisStep_ = 0;
  uint8_t pointsDisplayTimer_ = 0;
  int8_t chainCount_ = 0;
  int16_t chainDamage_ = 0;
  uint16_t chainTimer_ = 0;
  uint8_t itemsTaken_ = 0;
  int16_t specialGauge_ = 0;
  PartnerLock partnerLock_;
  int8_t feignPose_ = 0;
  uint8_t terrain_ = 0;
};

// The eight fighter slots, for the whole run.
extern Fighter g_Fighters[8];
