// The one table of poses the fighters' frames are drawn from: joint angles,
// the head that shows, the limb that strikes when the pose hits, the held
// weapon's column and the way a cape trails.
#pragma once

#include <cstdint>

#include "mkdata/FigureSkeleton.h"

namespace mkdata {

// The head layouts of the head picture the frames use.
constexpr uint8_t HEAD_FRONT = 0x80, HEAD_DOWN_TOP = 0x81, HEAD_BACK_TOP = 0x82, HEAD_SIDE = 0x83, HEAD_BACK = 0x84,
                  HEAD_UP = 0x85, HEAD_FRONT_TOP = 0x86, HEAD_HURT = 0x87, HEAD_UP_TOP = 0x88, HEAD_OTHER_SIDE = 0x89;
// Layouts that show only the top row of cells: a head lying on its side.
constexpr bool IsHalfHead(uint8_t kind) {
  return kind == HEAD_DOWN_TOP || kind == HEAD_BACK_TOP || kind == HEAD_FRONT_TOP || kind == HEAD_UP_TOP;
}

// What hits when a pose carries an attack box.
enum class Strike : uint8_t { None, FrontHand, BackHand, FrontFoot, FrontElbow, FrontKnee, Head, Body, Weapon };

enum class P : uint16_t {
  // standing, walking, running, jumping
  Stand, Ready, Ready2, Idle, Walk1, Walk2, Run0, Run1, Run2, Run3, Run4, Run5, JumpSquat, JumpUp, Fall, Crouch,
  Guard, GuardStone, AirGuard, Dodge1, Dodge2, Dodge3, Dodge4,
  // being hit, lying, getting up
  Flinch, Dizzy1, Dizzy2, KnockBack, LieUpHit, LieUp, SpinFall, Stagger0, Stagger1, Stagger2, Stagger3, KnockForward,
  LieDown, LieDownHit, Dazed1, Dazed2, Shock1, Shock2, Burn1, Burn2, Freeze1, Freeze2, Zap1, Zap2, Zap3, Shiver1,
  Shiver2,
  // holds, throws, carries, mounts and their victims
  Hold, ThrowPull, ThrowGrab, UpsideDown, Dive, HeldBehind1, HeldBehind2, SpinAway, SpinBody, StaggerAway, KnockWind,
  KnockStrike, KnockFollow, KnockWind2, WalkHold, CarryStand, CarryStep, CarryWalkA, CarryWalkB, CarryRun, ThrownBody,
  SlamUp, SlamDown, CarryJump, CarryFall, Mount, MountWind, MountPunch, MountFlurry1, MountFlurry2, MountFlurry3,
  Victim71, SpinThrow, JumpThrowLift, JumpThrowToss, Tumble, Vault1, Vault2, Vault3, HeldUp, HeldUpHit, ThrownAway,
  ThrownFlat, LiftBeat1, LiftBeat2, ReverseGrab, ReverseLift, ReverseOver, ReverseSlam, GiantSwing, GiantSwingHigh, RideLeap, Ride,
  RidePunch, OverheadKick, OverheadKick2, OverheadKick3, OverheadKick4, OverheadKick5, HoldHigh, Clinch, ClinchLift, ClinchJump, ClinchSlam, ClinchSlam2, SuplexLift,
  SuplexArch, SuplexBridge, SpinThrowFront, SpinThrowTurn, VaultDrop, LiftAhead, TripleSettle, FlipLand, Spiked,
  // strikes
  DivePunch, Stomp, DropKick, TuckSpin, Guillotine, KickStorm1, KickStorm2, KickStorm3, KickStorm4, LeapKickWind,
  LeapKick, RiseWind, RisePunch, RisePunchHigh, WhirlKick1, WhirlKick2, LeapPunch, DoubleChopUp, DoubleChopDown,
  ChopUp, ChopDown, Charge, StockCharge, StockWind, StockPunch, PunchRecover, HeadbuttWind, HeadbuttLunge, Headbutt,
  Lariat, Slap1, Slap2, Slap3, Slap4, Slap5, Slap6, Slap7, Nitro, NitroStart, Counter1, Counter2, Counter3, Drill,
  Torpedo1, Torpedo2, AuraPunch1, AuraPunch2, Cannonball, FlipKick, SpinStar, SpinDash, TriplePunch1, TriplePunch2,
  TriplePunch3, TripleWind, TripleUpper, TripleRise, TriplePose,
  KickChamber, FrontKick, LowKick, HighKick, HigherKick, SpinKick, SpinWind, JumpKnee, DiveKick, FlyKick, FlyPunch,
  SlideKick, DashPunch, DashUpper, PunchChamber, PunchWind, Punch, Hook, BigPunch, Uppercut, DoublePalm, Jab,
  BodyBlow, BoxGuard, BoxWeave, Clothesline, Elbow, WrestleStance, RunLariat0, RunLariat1, RunLariat2, RunLariat3,
  AirJab, AirHook, KickerCrouch, KickPose,
  // weapons
  WeaponReady, WeaponWind, WeaponSwing, WeaponFollow, WeaponThrow, WeaponThrowFollow, HeavyStand, HeavyWalkA,
  HeavyWalkB, HeavyRun, HeavyJump, HeavyWind, HeavySmash, HeavyRecover, HeavyThrow, HeavyThrowFollow, StaffHigh,
  StaffMid, StaffLow, WeaponLift, WeaponLift2, WeaponStance, HeavyStance, WeaponFlinch, KnifeReady, KnifeWind,
  KnifeStab, RushReady, RushSwing1, RushSwing2, RushSwing3, BallStand, BallWalkA, BallWalkB, BallRun0, BallRun1,
  BallRun2, BallJump, BallLand, BallHold, BallWind, BallThrow, BallRelease, BallFollow, BallUpRelease, BallUpFollow,
  BallDownRelease, BallDownFollow,
  // poses of show
  Victory, Dance, Teleport1, Teleport2, ArmsCrossed, CoatPose, BoxPose, NinjaStand, NinjaDash, NinjaSign1,
  NinjaSign2, HandRaised,
  Count
};

struct PoseRow {
  P id;
  Angles angles;
  uint8_t head = HEAD_SIDE;
  Strike strike = Strike::None;
  uint8_t weapon = 1;  // the held-weapon column when the frame shows a weapon
  double flow = -25;   // a cape's trail from the body's downward direction
};

const PoseRow& PoseOf(P id);

}  // namespace mkdata
