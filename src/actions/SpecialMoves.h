// The special-action step: one frame of an action from 84 to 206. Most moves
// are written in the move format (MoveFormat.h) and stepped by one runner;
// the step itself only looks the id up in the action table.
#pragma once

#include <cstdint>

#include "actions/MoveFormat.h"
#include "fighter/Fighter.h"

constexpr int32_t SKILL_AIR_JUMP = 134;
constexpr uint8_t JUMP_KIND_RUN = 3;  // a jump out of a run
constexpr uint8_t STOCK_MAX = 5;      // the stock punch's most

// A friend of the fighter: the runner and the hooks read and write the
// fighter's own fields directly, as its member functions do.
struct SpecialMoves {
  static void Tick(Fighter& f);
  static void Run(const Move& move, Fighter& f);
  static const Variant& Choose(const Move& move, const Fighter& f);

  // ---- the shared steps ------------------------------------------------------------
  static void StartAttack(Fighter& f, const AttackRule& rule);
  static void SetPower(Fighter& f, const AttackRule& rule);
  static void Begin(Fighter& f, const Start& start);
  static bool Holds(const Fighter& f, If when);
  static void Apply(Fighter& f, const Move& move, const FrameEvent& e);
  static void ShowPose(Fighter& f, std::span<const PoseWindow> windows);
  static void ShowPose(Fighter& f, uint16_t pose, PoseSet set = OWN);
  static bool MayAirJump(Fighter& f);
  static void End(Fighter& f, const MoveEnd& end);
  static void GiveThrowDamage(Fighter& f, int blow);

  // ---- the hooks of the basic attacks and the weapon moves -------------------------
  static void StyleThreeRunningKick(Fighter& f);  // a jump that bounces off what it hits
  static void NoteThrownKind(Fighter& f);
  static Fighter* BallTarget(Fighter& f);

  // ---- the hooks of the throw pairs ---------------------------------------------------
  static void ScrewThrowFrame(Fighter& f);   // the spin, and the thrower's side of the link
  static void ScrewThrownFrame(Fighter& f);  // the victim circling the thrower
  static void JumpingThrowFrame(Fighter& f);   // the jumping throws' side of the link
  static void JumpingThrownFrame(Fighter& f);  // their victims, sent flying on the thrower's word
  static int32_t PendingAsPower(Fighter& f);
  static void ThrownFlightFrame(Fighter& f);   // the body they send
  static void TriplePunchFrame(Fighter& f);    // the triple punch's side of the link
  static void TriplePunchedFrame(Fighter& f);  // its victim, held and then sent off

  // ---- the catch's throw, the special team's throw and the lift and beat --------------
  // The link of a pair holds while the fighter has a partner in the paired action.
  static bool Linked(const Fighter& f, int32_t partnerAction) {
    return f.partner_ && f.partner_->action_ == partnerAction;
  }
  static void Unlink(Fighter& f) {
    f.partner_ = nullptr;
    f.partnerLock_ = PartnerLock{};
  }
  static void MarkThrowerHit(Fighter& f, const Fighter* thrower) {
    if (thrower) MarkHit(f, thrower->slot_);
  }
  static void CatchThrowFrame(Fighter& f);     // 98: lets go of the caught body
  static void CaughtStart(Fighter& f);         // 112: the body sent off as a missile
  static void CaughtFrame(Fighter& f);
  static void VaultThrowFrame(Fighter& f);     // 99: over the victim and down on it
  static void VaultedStart(Fighter& f);        // 113: held up for the vault
  static void VaultedFrame(Fighter& f);
  static void VaultedOffFrame(Fighter& f);     // 114: knocked away as a missile
  static void MakeMissile(Fighter& f);
  static void LiftBeatFrame(Fighter& f);       // 102: the blows on the lifted body
  static void LiftedFrame(Fighter& f);         // 116: held up in front of the lifter

  // ---- the skill throws of skills 55 to 59 ---------------------------------------------
  static void FaceByStick(Fighter& f);         // also in the air
  static void SwingThrowFrame(Fighter& f);     // 103: the victim placed round the thrower
  static void SwungFrame(Fighter& f);          // 117
  static void GiantSwingStart(Fighter& f);     // 104: the victim's body made a weapon
  static void GiantSwingFrame(Fighter& f);
  static void GiantSwungFrame(Fighter& f);     // 118
  static void LaunchFrame(Fighter& f);         // 105
  static void LaunchedFrame(Fighter& f);       // 119: up, hit, and off with a cheer
  static void RollingChargeStart(Fighter& f);  // 106
  static void RollingChargeFrame(Fighter& f);
  static void RolledFrame(Fighter& f);         // 120: pushed ahead, then flung
  static void RideFrame(Fighter& f);           // 107: sitting on the victim, pummelling
  static void RiddenFrame(Fighter& f);         // 121
  // ---- the hooks of the second table of skill moves -------------------------------------
  static void NoteFlurryWeapon(Fighter& f);     // the weapon flurry keeps its weapon's kind
  static void MountFlurryFrame(Fighter& f);     // the strikes on the mounted enemy
  static void NoteFlurryForm(Fighter& f);       // the punch flurry keeps the form it began in
  static void ShurikenStart(Fighter& f);        // the spinning body's leap from the run
  static void SpinningDashFrame(Fighter& f);
  static void TeleportFrame(Fighter& f);
  // ---- the hooks of the skill moves -------------------------------------------------
  static int32_t KnifeFlurryPower(Fighter& f);
  static int32_t TornadoPower(Fighter& f);
  static int32_t BombPunchPower(Fighter& f);
  static int32_t StockReleasePower(Fighter& f);
  static int32_t HeadbuttPower(Fighter& f);
  static int32_t NitroPower(Fighter& f);
  static void PunchFlurryFrame(Fighter& f);
  static void HighSpinFrame(Fighter& f);
  static void ChargePunchFrame(Fighter& f);   // the levels, the aura and the release
  static void SpawnAura(Fighter& f, int32_t x, int32_t y);
  static void StockPunchFrame(Fighter& f);    // the stock, the aura, the release and the guard
  static void NitroFrame(Fighter& f);         // the dash onto the target

  // ---- the transformation, the burst and the special team's gauge moves ---------------
  static void Transform(Fighter& f);            // takes on another fighter, or turns back
  static void CopyLook(Fighter& f, Fighter& delegate);
  static void CopyStats(Fighter& f, Fighter& delegate);
  static void RestoreOwn(Fighter& f);
  static int32_t GetLookExtra(const Fighter& f) { return f.lookExtra_; }
  static void SetLookExtra(Fighter& f, int32_t v) { f.lookExtra_ = v; }
  static uint16_t GetShownFace(const Fighter& f) { return f.face_; }  // the delegate's while transformed
  static uint8_t GetShownHead(const Fighter& f) { return f.head_; }

  // ---- the partner and joint moves and the special character's throw -----------------
  static void HomeOn(Fighter& f, const Fighter& t, int32_t capX, int32_t capY, bool climbs);
  static void TossedHomingFrame(Fighter& f);    // 84: launched off a teammate's head
  static void JointMoveFrame(Fighter& f);       // 85: both teammates, leader and follower
  static void JointStrikeStart(Fighter& f, const Fighter& mate);
  static void Kind1ThrowFrame(Fighter& f);      // 86: the body carried round and flung
  static void Kind1Launch(Fighter& f, Fighter& body);
  static void SetHitMark(Fighter& f, const Fighter* other, int32_t value);  // other's entry in f's hit list

  // ---- the end of the throw nobody knows --------------
  static void TickUnknownThrowVictim(Fighter& f);

  // Test access to what the moves read and write.
  static void ResetDescription(Fighter& f) { f.ResetAttackDescription(); }
  static uint8_t GetHitAll(const Fighter& f) { return f.hitAll_; }
  static void SetReactionKind(Fighter& f, uint8_t v) { f.reactionKind_ = v; }
  static void SetPendingDamage(Fighter& f, uint16_t v) { f.pendingThrowDamage_ = v; }
  static uint8_t GetGrabKind(const Fighter& f) { return f.grabKind_; }
  static void SetGrabKind(Fighter& f, uint8_t v) { f.grabKind_ = v; }
  static void SetStickX(Fighter& f, int8_t v) { f.stickXRepeat_ = v; }
  static void SetChargeLevel(Fighter& f, uint8_t v) { f.chargeLevel_ = v; }
  static uint8_t GetDepthReach(const Fighter& f) { return f.depthReach_; }
  static uint8_t GetRehitDelay(const Fighter& f) { return f.reHitInterval_; }
  static void SetRushTarget(Fighter& f, Fighter* t) { f.rushTarget_ = t; }
  static void SetWeaponHit(Fighter& f, int slot, uint8_t v) {
    if (slot >= 0 && slot < 8) f.weaponsHit_[slot] = v;
  }
  static void MarkHit(Fighter& f, int slot) {
    if (slot >= 0 && slot < 8) f.fightersHit_[slot] = 255;
  }
};

// The step as the fighter engine calls it.
void TickSpecialAction(Fighter& fighter);
// Puts the step in place; the program entry does it once at start-up.
void InstallSpecialActions();
