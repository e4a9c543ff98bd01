/*
 * Keeps the joint angles and drawing details of each pose in one constant table and hands out a
 * row by its P value. Rows are put together at compile time: A turns a list of numbers into named
 * angles, Feet sets the two feet on the result where a pose needs it, and the arm macros fill in
 * four arguments shared by several rows. PoseOf uses the P value as the index with no search, so
 * the rows must stand in the order of P. InOrder checks this during compilation, and nothing in
 * the table changes at run time.
 */
#include "mkdata/FigurePoses.h"

namespace mkdata {

namespace {

// lean; front thigh, shin; back thigh, shin; front upper arm, forearm; back
// upper arm, forearm; the whole body's turn.
constexpr Angles A(double lean, double ft, double fs, double bt, double bs, double fu, double ff, double bu, double bf,
                   double turn = 0) {
  // The fields are filled by name, so the order of the arguments matters only here and in the
  // rows. All the arguments are plain doubles, and a row with front and back swapped still
  // compiles and simply draws another pose. Punch, for example, is A(12, 45, 0, -35, -40, 92, 91,
  // -28, 80): lean 12, front thigh 45, front shin 0, back thigh -35, back shin -40, front arm 92
  // and 91, back arm -28 and 80, turn 0. The two feet are not set here and keep the defaults of
  // Angles.
  return Angles{.lean = lean, .frontThigh = ft, .frontShin = fs, .backThigh = bt, .backShin = bs, .frontUpper = fu,
                .frontFore = ff, .backUpper = bu, .backFore = bf, .turn = turn};
}
// Adds foot angles to a pose already built by A, so that the many rows without special feet need
// not spell them out. It wraps the call, as in Feet(A(...), 135, FOOT_AUTO) for FrontKick, which
// sets the front foot to 135 and passes FOOT_AUTO for the back one. LieDown and DropKick give
// numbers for both feet, 60 and 60, 150 and 150. It has to stay constexpr, because the table it is
// used in is a constexpr array.
constexpr Angles Feet(Angles a, double front, double back) {
  // The parameter is a copy, so writing to it leaves the caller's angles alone; the result counts
  // only if the returned value is used.
  a.frontFoot = front;
  a.backFoot = back;
  return a;
}

using S = Strike;
// Short names that keep a row on one line. A row that stops after its angles gets HEAD_SIDE from
// the default in PoseRow, yet many rows write SIDE out: the braces fill the members by position,
// so a strike, weapon column or flow can be given only after a head. The four lying rows,
// LieUpHit, LieUp, LieDown and LieDownHit, use the full names of the half heads instead, as those
// have no short form here.
constexpr uint8_t SIDE = HEAD_SIDE, FRONT_ = HEAD_FRONT, BACK_ = HEAD_BACK, UP = HEAD_UP, HURT = HEAD_HURT;

// Arms of a few recurring kinds.
#define GUARD_ARMS 45, 145, 30, 130
// Each of these macros expands to four arguments of A: front upper arm, front forearm, back upper
// arm, back forearm. A constant could not stand for four arguments, which is why they are macros,
// and they are undefined again after the table. Here the values lie a little past 180, which takes
// both arms straight up and over the back of the head. HeavyWalkA and HeavyWalkB share them, so
// between these two frames only the legs trade places and the load stays still. WeaponLift uses
// them too, so a change here also moves the end of that lift.
#define HEAVY_ARMS 192, 186, 186, 182
// Both upper arms hang forward at 38 and 30 while the forearms are close to level at 95 and 92, so
// the hands meet in front of the body. The eight rows from BallStand to BallLand use this and
// differ only in lean and legs. Their legs are copied from the rows without a ball: BallRun0,
// BallRun1 and BallRun2 have those of Run0, Run2 and Run4, BallJump those of JumpUp and BallLand
// those of JumpSquat. A change to the legs there has to be repeated by hand to keep the two sets
// alike.
#define BALL_ARMS 38, 95, 30, 92
// Used by the seven rows whose names begin with Carry, so that the arms holding a body overhead do
// not jump when the fighter goes from standing to walking, running, jumping or falling. HoldHigh
// writes the same four numbers, 195, 184, 188 and 180, directly in its row, so it does not follow
// a change made here.
#define CARRY_ARMS 195, 184, 188, 180

// Each limb segment has its own angle, not one relative to its neighbour: a straight arm has two
// nearly equal numbers, as 92 and 91 in Punch, and a bent one has two that differ, as 25 and 172
// in Guard. Turn rotates the whole figure, so LieUp has -90, LieDown 90 and UpsideDown 180. Run3
// to Run5 are Run0 to Run2 with front and back limbs exchanged, as Walk2 is to Walk1; edit such
// pairs together or the two halves of the stride stop matching. Members left out of a row take the
// defaults in PoseRow.
constexpr PoseRow POSES[] = {
    // ---- standing, walking, running, jumping ----------------------------------------
    {P::Stand, A(3, 6, 1, -7, -4, 10, 30, -10, 15)},
    {P::Ready, A(8, 25, -5, -22, -30, GUARD_ARMS)},
    {P::Ready2, A(10, 30, -8, -24, -34, 55, 155, 40, 140)},
    {P::Idle, A(4, 16, 0, -16, -20, 20, 100, 5, 95)},
    {P::Walk1, A(5, 25, 10, -22, -40, -18, 0, 22, 50)},
    {P::Walk2, A(5, -22, -40, 25, 10, 22, 50, -18, 0)},
    {P::Run0, A(18, 45, 25, -30, -70, -45, 30, 55, 130), SIDE, S::None, 2, -70},
    {P::Run1, A(18, 25, 0, 10, -85, -20, 60, 30, 110), SIDE, S::None, 2, -70},
    {P::Run2, A(18, -15, -40, 60, 0, 25, 110, -20, 50), SIDE, S::None, 2, -70},
    {P::Run3, A(18, -30, -70, 45, 25, 55, 130, -45, 30), SIDE, S::None, 2, -70},
    {P::Run4, A(18, 10, -85, 25, 0, 30, 110, -20, 60), SIDE, S::None, 2, -70},
    {P::Run5, A(18, 60, 0, -15, -40, -20, 50, 25, 110), SIDE, S::None, 2, -70},
    {P::JumpSquat, A(25, 80, -15, 50, -50, 50, 70, -35, -10), SIDE, S::None, 2, -10},
    {P::JumpUp, A(2, 55, -25, 10, -60, 195, 185, 160, 170), UP, S::None, 2, -5},
    {P::Fall, A(-4, 20, -5, -15, -35, 130, 110, 105, 85), SIDE, S::None, 2, 10},
    {P::Crouch, A(30, 95, -10, 70, -60, 75, 45, 40, 20), SIDE, S::None, 1, -15},
    {P::Guard, A(5, 22, -8, -22, -26, 25, 172, 15, 168)},
    {P::GuardStone, A(18, 50, -10, -30, -40, 40, 168, 50, 175)},
    {P::AirGuard, A(5, 65, -25, 20, -60, 25, 172, 15, 168)},
    {P::Dodge1, A(25, 55, -20, -25, -55, -50, 0, -30, 20)},
    {P::Dodge2, A(15, 70, -30, 20, -70, -40, 20, -20, 30)},
    {P::Dodge3, A(10, 40, 10, -30, -45, 20, 60, -10, 40)},
    {P::Dodge4, A(20, 60, -10, -10, -40, 40, 90, 20, 70)},

    // ---- being hit, lying, getting up --------------------------------------------------
    {P::Flinch, A(-22, 8, 10, -16, -10, 35, -5, -35, -55), HURT, S::None, 5},
    {P::Dizzy1, A(-6, 10, 0, -8, -12, 8, 5, -6, -2), HURT},
    {P::Dizzy2, A(14, 20, 0, -5, -15, 18, 10, 10, 5), HURT},
    {P::KnockBack, A(0, 50, 35, 30, 15, 105, 85, 80, 60, -50), HURT, S::Body, 1, 30},
    {P::LieUpHit, A(0, 40, 15, 25, -5, 150, 165, 125, 150, -90), HEAD_UP_TOP},
    {P::LieUp, A(0, 6, 2, -3, 0, 165, 172, -15, -5, -90), HEAD_UP_TOP},
    {P::SpinFall, A(0, 30, 20, -30, -20, 92, 100, -92, -100, -20), HURT},
    {P::Stagger0, A(-15, -10, -20, 18, 8, 60, 25, -50, -30), HURT},
    {P::Stagger1, A(-6, 16, 2, -22, -28, 30, -10, -70, -40), HURT},
    {P::Stagger2, A(6, 6, 12, -6, -32, 85, 65, -30, 0), HURT},
    {P::Stagger3, A(-20, 28, 22, -10, -10, 115, 95, -60, -25), HURT},
    {P::KnockForward, A(0, -30, -60, -15, -45, 150, 160, 130, 150, 50), HURT, S::Body},
    {P::LieDown, Feet(A(0, 0, -8, 2, -4, 170, 175, -10, 0, 90), 60, 60), HEAD_BACK_TOP},
    {P::LieDownHit, A(0, -15, -55, -5, -35, 140, 130, 115, 100, 90), HEAD_BACK_TOP},
    {P::Dazed1, A(18, 22, 5, -4, -18, 10, 5, 5, 0), HURT},
    {P::Dazed2, A(-6, 10, 0, -12, -20, -5, -8, -10, -12), HURT},
    {P::Shock1, A(-10, 26, 26, -26, -26, 130, 135, -130, -135), HURT, S::Body},
    {P::Shock2, A(6, 18, 30, -30, -18, 110, 150, -110, -150), HURT, S::Body},
    {P::Burn1, A(-8, 45, 10, -10, -30, 196, 170, 150, 140), HURT, S::Body},
    {P::Burn2, A(4, 10, -10, 35, 5, 140, 170, 170, 150), HURT, S::Body},
    {P::Freeze1, A(0, 4, 4, -4, -4, 6, 6, -6, -6), HURT, S::Body},
    {P::Freeze2, A(-5, 6, 6, -6, -6, 30, 30, -30, -30), HURT, S::Body},
    {P::Zap1, A(-12, 30, 10, -30, -10, 120, 80, -120, -80), HURT, S::Body},
    {P::Zap2, A(10, 10, 30, -10, -30, 80, 130, -80, -130), HURT, S::Body},
    {P::Zap3, A(-4, 40, 40, -40, -40, 100, 100, -100, -100), HURT, S::Body},
    {P::Shiver1, A(20, 40, -10, -10, -25, 60, 150, 55, 145), HURT},
    {P::Shiver2, A(26, 45, -12, -12, -28, 55, 145, 60, 150), HURT},

    // ---- holds, throws, carries, mounts and their victims -----------------------------
    {P::Hold, A(8, 18, -6, -18, -22, 82, 92, 72, 88)},
    {P::ThrowPull, A(-14, 32, 12, -15, -22, 78, 60, 62, 48)},
    {P::ThrowGrab, A(22, 38, -10, -26, -32, 72, 78, 58, 70)},
    {P::UpsideDown, A(0, 4, 0, -6, -4, 168, 172, 160, 170, 180), HURT},
    {P::Dive, A(0, 40, -20, 25, -35, 160, 175, 150, 170, 165), HURT},
    {P::HeldBehind1, A(6, 14, 0, -12, -18, 18, 50, -22, 25), HURT},
    {P::HeldBehind2, A(-4, 40, 30, -8, -14, 30, 70, -18, 35), HURT},
    {P::SpinAway, A(0, 30, 25, -35, -30, 95, 100, -95, -100, -28), HURT},
    {P::SpinBody, A(0, 40, 30, -40, -35, 135, 140, -135, -140, 75), HURT, S::Body},
    {P::StaggerAway, A(-25, 30, 25, -12, -14, 125, 100, -70, -40), HURT},
    {P::KnockWind, A(-6, 22, 0, -25, -30, -35, 70, 72, 88)},
    {P::KnockStrike, A(16, 38, -8, -30, -36, 90, 90, 62, 82), SIDE, S::FrontHand},
    {P::KnockFollow, A(22, 40, -5, -32, -40, 112, 118, 40, 70)},
    {P::KnockWind2, A(-2, 20, -4, -22, -28, 198, 190, 72, 88)},
    {P::WalkHold, A(8, 24, 8, -22, -38, 80, 94, 70, 90)},
    {P::CarryStand, A(0, 8, 2, -8, -5, CARRY_ARMS)},
    {P::CarryStep, A(2, 20, -5, -16, -24, CARRY_ARMS)},
    {P::CarryWalkA, A(2, 25, 10, -22, -40, CARRY_ARMS)},
    {P::CarryWalkB, A(2, -22, -40, 25, 10, CARRY_ARMS)},
    {P::CarryRun, A(10, -18, -55, 45, 10, CARRY_ARMS), SIDE, S::None, 1, -60},
    {P::ThrownBody, A(0, -10, -20, 8, -10, 165, 170, 150, 165, 90), HURT, S::Body},
    {P::SlamUp, A(0, 50, 30, 30, 10, 130, 150, 110, 140, -80), HURT, S::Body},
    {P::SlamDown, A(0, -25, -50, -10, -35, 150, 160, 130, 140, 80), HURT, S::Body},
    {P::CarryJump, A(0, 55, -20, 12, -55, CARRY_ARMS)},
    {P::CarryFall, A(-2, 16, -4, -14, -28, CARRY_ARMS)},
    {P::Mount, A(8, 88, 5, 80, -5, 40, 65, 25, 50)},
    {P::MountWind, A(-5, 88, 5, 80, -5, 194, 184, 30, 55)},
    {P::MountPunch, A(18, 88, 5, 80, -5, 60, 15, 30, 55)},
    {P::MountFlurry1, A(16, 88, 5, 80, -5, 60, 10, 150, 170)},
    {P::MountFlurry2, A(10, 88, 5, 80, -5, 150, 170, 60, 10)},
    {P::MountFlurry3, A(0, 88, 5, 80, -5, 194, 184, 188, 180)},
    {P::Victim71, A(0, 50, 20, 20, -10, 120, 140, 80, 100, -115), HURT},
    {P::SpinThrow, A(0, 60, -15, 25, -40, 85, 95, 75, 90)},
    {P::JumpThrowLift, A(-12, 30, 5, -22, -30, 192, 186, 184, 180)},
    {P::JumpThrowToss, A(26, 45, 0, -30, -40, 112, 92, 100, 85)},
    {P::Tumble, A(0, 85, -40, 70, -50, 80, 120, 60, 110, 140), HURT, S::Body},
    {P::Vault1, A(45, 60, -20, -20, -50, 60, 50, 55, 45)},
    {P::Vault2, A(0, 10, 0, -10, -5, 178, 178, 175, 178, 180)},
    {P::Vault3, A(0, 30, -10, 0, -20, 150, 160, 140, 150, -120)},
    {P::HeldUp, A(-10, 10, -5, -5, -15, 30, 15, 10, 0), HURT},
    {P::HeldUpHit, A(-24, 25, 15, -12, -20, 50, 10, -30, -50), HURT},
    {P::ThrownAway, A(0, 40, 20, 20, 0, 120, 140, 90, 110, -70), HURT},
    {P::ThrownFlat, A(0, -20, -35, 20, 0, 150, 170, 110, 140, 110), HURT, S::Body},
    {P::LiftBeat1, A(48, 85, -10, 30, -60, 70, 20, 150, 200)},
    {P::LiftBeat2, A(46, 85, -10, 30, -60, 150, 200, 70, 20)},
    {P::ReverseGrab, A(30, 60, -10, -25, -40, 55, 45, 45, 40)},
    {P::ReverseLift, A(2, 30, -5, -25, -30, 100, 140, 90, 135)},
    {P::ReverseOver, A(-22, 25, 5, -30, -30, 170, -160, 165, -165)},
    {P::ReverseSlam, A(32, 50, -8, -35, -42, 120, 95, 110, 88)},
    {P::GiantSwing, A(-24, 35, 10, -30, -30, 45, 40, 50, 45)},
    {P::GiantSwingHigh, A(-20, 35, 10, -30, -30, 72, 68, 76, 72)},
    {P::RideLeap, A(5, 80, 40, 60, 20, 192, 186, 150, 160)},
    // Astride the victim's shoulders, its head between the knees: striking
    // down on it, then the fist raised.
    {P::Ride, A(14, 60, -5, 45, -15, 5, -40, 60, 15)},
    {P::RidePunch, A(0, 60, -5, 45, -15, 194, 184, 60, 20)},
    // The overhead kick: falling back in the air, the kicking leg swings up
    // and over the head into the body held behind.
    {P::OverheadKick, A(-10, 95, 90, -5, -25, 120, 150, 60, 90, -25)},
    {P::OverheadKick2, A(0, 95, 90, 20, -30, 60, 30, -40, -70, -55)},
    {P::OverheadKick3, A(0, 100, 95, 25, -35, -80, -110, -110, -140, -80)},
    {P::OverheadKick4, A(0, 95, 95, 20, -40, -95, -125, -120, -150, -125)},
    {P::OverheadKick5, Feet(A(0, 100, 100, 20, -45, -100, -130, -125, -155, -150), 190, FOOT_AUTO)},
    {P::HoldHigh, A(-4, 12, 2, -12, -8, 195, 184, 188, 180)},
    {P::Clinch, A(16, 30, -6, -24, -30, 75, 105, 68, 100)},
    {P::ClinchLift, A(-10, 26, -2, -24, -30, 192, 186, 184, 180)},
    {P::ClinchJump, A(-4, 60, -20, 15, -55, 192, 186, 184, 180)},
    {P::ClinchSlam, A(30, 60, -10, -10, -45, 100, 70, 95, 65)},
    {P::ClinchSlam2, A(38, 70, -12, -20, -50, 80, 50, 75, 45)},
    {P::SuplexLift, A(-20, 30, 5, -25, -30, 130, 150, 120, 145)},
    {P::SuplexArch, A(-50, 40, 15, 10, -10, 170, -170, 165, -172)},
    {P::SuplexBridge, A(0, 60, 20, 40, 0, 175, -175, 170, 178, -100)},
    // The spinning throw seen from the front or the back: the arms round a
    // body held upside down before the chest, the legs tucked for the jump.
    {P::SpinThrowFront, A(0, 40, -30, -40, 30, 45, 110, -45, -110), FRONT_},
    {P::SpinThrowTurn, A(0, 55, -20, -10, -40, 20, 95, -60, -100), FRONT_},
    // The vault's end: diving down and forward with the victim's neck pulled
    // down behind.
    {P::VaultDrop, A(32, 80, -10, 35, -45, -35, -70, -55, -85)},
    // Lifting a body that rises ahead: the arms up and forward under it.
    {P::LiftAhead, A(10, 30, 5, -22, -30, 120, 130, 112, 122), UP},
    {P::TripleSettle, A(4, 20, -4, -20, -24, 40, 125, 22, 105)},
    // Out of the overhead kick's flip: knees tucked under, arms out for
    // the landing.
    {P::FlipLand, A(18, 85, -20, 55, -45, 120, 80, 60, 20)},
    // A body spiked head first, down and ahead.
    {P::Spiked, A(0, 6, -4, -8, -16, 172, 176, 160, 170, 128), HURT, S::Body},

    // ---- strikes ----------------------------------------------------------------------
    {P::DivePunch, A(0, -10, -45, -25, -60, 60, 60, -40, -20, 35), SIDE, S::FrontHand},
    {P::Stomp, A(-5, 55, 35, -4, -4, 65, 85, -55, -25), SIDE, S::FrontFoot},
    {P::DropKick, Feet(A(0, 95, 95, 85, 85, -30, -20, -50, -40, -55), 150, 150), SIDE, S::FrontFoot},
    {P::TuckSpin, A(0, 85, -45, 70, -55, 60, 100, 40, 90), SIDE, S::Body},
    {P::Guillotine, A(-10, 65, 55, -20, -45, 140, 150, 120, 140), SIDE, S::FrontFoot},
    {P::KickStorm1, Feet(A(-25, 105, 100, 30, -70, 70, 130, -60, -30), 140, FOOT_AUTO), SIDE, S::FrontFoot},
    {P::KickStorm2, Feet(A(-15, 80, 75, 40, -50, 60, 120, -50, -20), 120, FOOT_AUTO), SIDE, S::FrontFoot},
    {P::KickStorm3, Feet(A(-30, 125, 122, 20, -75, 75, 140, -70, -40), 160, FOOT_AUTO), SIDE, S::FrontFoot},
    {P::KickStorm4, Feet(A(-20, 95, 90, 55, -30, 60, 110, -45, -10), 130, FOOT_AUTO), SIDE, S::FrontFoot},
    {P::LeapKickWind, A(10, 100, -25, -10, -30, -40, 30, -60, -20)},
    {P::LeapKick, Feet(A(0, 95, 95, 25, -65, 55, 125, -70, -40, -15), 130, FOOT_AUTO), SIDE, S::FrontFoot},
    {P::RiseWind, A(28, 75, -15, 40, -55, 25, -15, 50, 80)},
    {P::RisePunch, A(-8, 35, 10, -20, -45, 165, 172, 30, 80), UP, S::FrontHand},
    {P::RisePunchHigh, A(-4, 15, -5, -10, -30, 175, 178, 10, 40), UP, S::FrontHand},
    {P::WhirlKick1, Feet(A(-20, 100, 98, -5, -15, 40, 60, -70, -60), 130, FOOT_AUTO), BACK_, S::FrontFoot},
    {P::WhirlKick2, Feet(A(-28, 118, 118, 10, -40, 60, 120, -60, -30), 150, FOOT_AUTO), SIDE, S::FrontFoot},
    {P::LeapPunch, A(0, -8, -40, -30, -65, 90, 90, -40, 10, 22), SIDE, S::FrontHand},
    {P::DoubleChopUp, A(-5, 50, -15, 10, -50, 198, 160, 170, 150), SIDE, S::FrontHand},
    {P::DoubleChopDown, A(18, 55, -10, 15, -45, 85, 55, 78, 50), SIDE, S::FrontHand},
    {P::ChopUp, A(0, 22, -5, -22, -28, 150, 120, 20, 90), SIDE, S::FrontHand},
    {P::ChopDown, A(14, 30, -5, -26, -32, 88, 60, 10, 80), SIDE, S::FrontHand},
    {P::Charge, A(10, 42, -10, -30, -36, -35, 85, 65, 95)},
    {P::StockCharge, A(24, 50, -15, -30, -40, -15, 95, -25, 85)},
    {P::StockWind, A(-12, 30, 0, -25, -30, -60, 30, 70, 110)},
    {P::StockPunch, A(22, 55, 0, -40, -45, 92, 92, -30, 40), SIDE, S::FrontHand},
    {P::PunchRecover, A(8, 25, -4, -22, -28, 55, 110, 30, 100)},
    {P::HeadbuttWind, A(-22, 25, 0, -20, -25, -30, 10, -40, -10)},
    {P::HeadbuttLunge, A(15, 40, -5, -30, -38, -35, -10, -45, -20), SIDE, S::Head},
    {P::Headbutt, A(42, 50, 0, -35, -45, -40, -20, -55, -35), SIDE, S::Head},
    {P::Lariat, A(5, 20, -4, -20, -26, 92, 94, -92, -94), SIDE, S::Body},
    {P::Slap1, A(10, 28, -5, -24, -30, 100, 110, -20, 40), SIDE, S::FrontHand},
    {P::Slap2, A(10, 28, -5, -24, -30, -20, 40, 95, 100), SIDE, S::BackHand},
    {P::Slap3, A(10, 28, -5, -24, -30, 80, 80, 0, 60), SIDE, S::FrontHand},
    {P::Slap4, A(10, 28, -5, -24, -30, 10, 60, 85, 85), SIDE, S::BackHand},
    {P::Slap5, A(10, 28, -5, -24, -30, 110, 125, -25, 30), SIDE, S::FrontHand},
    {P::Slap6, A(10, 28, -5, -24, -30, -15, 50, 105, 115), SIDE, S::BackHand},
    {P::Slap7, A(10, 28, -5, -24, -30, 90, 95, 85, 90), SIDE, S::FrontHand},
    {P::Nitro, A(40, 55, 10, -45, -70, 95, 115, -40, -10), SIDE, S::Body, 1, -80},
    {P::NitroStart, A(35, 70, -15, -25, -60, -50, 0, -40, 10)},
    {P::Counter1, A(12, 30, -5, -26, -32, 90, 95, 20, 90), SIDE, S::FrontHand},
    {P::Counter2, A(6, 26, -5, -22, -28, 85, 170, 30, 100), SIDE, S::FrontElbow},
    {P::Counter3, A(-18, 95, 92, -6, -8, 40, 140, -40, 20), SIDE, S::FrontFoot},
    {P::Drill, A(0, 0, -2, 4, 0, 176, 178, 172, 178, 90), SIDE, S::Body},
    {P::Torpedo1, A(0, -6, -12, 6, -4, 172, 176, 165, 172, 88), HURT, S::Body},
    {P::Torpedo2, A(0, 6, -30, -6, -10, 172, 176, 165, 172, 88), HURT, S::Body},
    {P::AuraPunch1, A(18, 50, 0, -35, -42, 85, 88, 70, 85), SIDE, S::FrontHand},
    {P::AuraPunch2, A(24, 55, 0, -40, -45, 92, 92, 88, 90), SIDE, S::FrontHand},
    {P::Cannonball, A(0, 95, -50, 85, -55, 70, 110, 55, 105), SIDE, S::Body},
    {P::FlipKick, A(0, 110, 110, 60, -20, 60, 120, 40, 100), SIDE, S::Body},
    {P::SpinStar, A(0, 40, 40, -40, -40, 130, 130, -130, -130), SIDE, S::Body},
    {P::SpinDash, A(22, 40, 0, -30, -45, 95, 100, -85, -90), SIDE, S::Body},
    {P::TriplePunch1, A(14, 35, -5, -28, -34, 92, 92, 20, 100)},
    {P::TriplePunch2, A(12, 35, -5, -28, -34, 20, 110, 88, 90)},
    {P::TriplePunch3, A(16, 35, -5, -28, -34, 85, 85, 30, 110)},
    {P::TripleWind, A(-12, 30, 0, -25, -30, -55, 40, 70, 120)},
    {P::TripleUpper, A(8, 40, 5, -25, -40, 125, 145, 30, 90), UP},
    {P::TripleRise, A(-2, 30, -20, 0, -50, 194, 182, 20, 60), UP},
    {P::TriplePose, A(0, 14, 2, -14, -6, 196, 182, -20, 70), FRONT_},
    {P::KickChamber, A(-6, 100, -15, -6, -8, GUARD_ARMS)},
    {P::FrontKick, Feet(A(-14, 95, 93, -6, -8, 45, 135, 20, 120), 135, FOOT_AUTO), SIDE, S::FrontFoot},
    {P::LowKick, Feet(A(-6, 60, 70, -6, -8, 45, 140, 25, 125), 115, FOOT_AUTO), SIDE, S::FrontFoot},
    {P::HighKick, Feet(A(-26, 122, 120, -4, -8, 50, 130, -40, 0), 160, FOOT_AUTO), SIDE, S::FrontFoot},
    {P::HigherKick, Feet(A(-32, 140, 145, -2, -6, 60, 140, -45, -10), 175, FOOT_AUTO), SIDE, S::FrontFoot},
    {P::SpinKick, Feet(A(-20, 110, 108, -4, -8, 40, 100, -60, -40), 150, FOOT_AUTO), BACK_, S::FrontFoot},
    {P::SpinWind, A(-8, 60, -20, -10, -20, 60, 150, 40, 140), BACK_},
    {P::JumpKnee, A(0, 110, -20, -10, -30, 80, 160, 60, 150), SIDE, S::FrontKnee},
    {P::DiveKick, Feet(A(-20, 55, 50, 20, -60, 70, 130, -40, 0), 100, FOOT_AUTO), SIDE, S::FrontFoot},
    {P::FlyKick, Feet(A(-10, 95, 95, 35, -80, 60, 110, -60, -30, -10), 135, FOOT_AUTO), SIDE, S::FrontFoot},
    {P::FlyPunch, A(0, 50, -30, -10, -60, 95, 95, -40, 0, 15), SIDE, S::FrontHand},
    {P::SlideKick, Feet(A(-40, 84, 84, 55, -45, -70, -50, 60, 120), 150, FOOT_AUTO), SIDE, S::FrontFoot, 1, -80},
    {P::DashPunch, A(28, 55, 5, -40, -65, 92, 92, -40, 20), SIDE, S::FrontHand, 1, -70},
    {P::DashUpper, A(10, 50, 5, -40, -65, 150, 168, 30, 150), UP, S::FrontHand, 1, -60},
    {P::PunchChamber, A(4, 40, -5, -30, -36, -30, 85, 80, 88)},
    {P::PunchWind, A(-10, 35, -5, -28, -32, -60, 120, 60, 140)},
    {P::Punch, A(12, 45, 0, -35, -40, 92, 91, -28, 80), SIDE, S::FrontHand},
    {P::Hook, A(16, 38, -6, -30, -36, 85, 140, 30, 130), SIDE, S::FrontHand},
    {P::BigPunch, A(20, 55, 2, -42, -46, 93, 92, -35, 70), SIDE, S::FrontHand},
    {P::Uppercut, A(-4, 35, 10, -22, -40, 160, 172, 30, 120), UP, S::FrontHand},
    {P::DoublePalm, A(20, 52, 0, -40, -45, 92, 95, 86, 92), SIDE, S::FrontHand},
    {P::Jab, A(16, 30, -4, -24, -32, 92, 92, 28, 155), SIDE, S::FrontHand},
    {P::BodyBlow, A(30, 48, -8, -30, -40, 70, 80, 30, 150), SIDE, S::FrontHand},
    {P::BoxGuard, A(12, 26, -6, -22, -30, 38, 160, 28, 155)},
    {P::BoxWeave, A(28, 45, -10, -25, -38, 40, 160, 30, 155)},
    {P::Clothesline, A(16, 40, -5, -30, -36, 92, 100, 10, 60), SIDE, S::FrontHand},
    {P::Elbow, A(22, 42, -5, -30, -36, 100, 175, 20, 80), SIDE, S::FrontElbow},
    {P::WrestleStance, A(25, 45, -10, -25, -35, 70, 100, 60, 95)},
    {P::RunLariat0, A(20, 45, 25, -30, -70, 92, 95, -30, 20), SIDE, S::FrontHand, 1, -70},
    {P::RunLariat1, A(20, 25, 0, 10, -85, 92, 95, -30, 20), SIDE, S::FrontHand, 1, -70},
    {P::RunLariat2, A(20, -15, -40, 60, 0, 92, 95, -30, 20), SIDE, S::FrontHand, 1, -70},
    {P::RunLariat3, A(20, -30, -70, 45, 25, 92, 95, -30, 20), SIDE, S::FrontHand, 1, -70},
    {P::AirJab, A(0, 50, -20, 10, -50, 92, 92, 28, 150), SIDE, S::FrontHand},
    {P::AirHook, A(6, 50, -20, 10, -50, 85, 140, 28, 150), SIDE, S::FrontHand},
    {P::KickerCrouch, A(20, 60, -15, -25, -45, 45, 150, 35, 140)},
    {P::KickPose, A(0, 95, -20, -4, -6, 150, 170, -40, 30), FRONT_},

    // ---- weapons ----------------------------------------------------------------------
    {P::WeaponReady, A(6, 22, -4, -22, -28, 35, 120, 20, 95), SIDE, S::None, 2},
    {P::WeaponWind, A(-10, 20, 0, -25, -30, 160, -150, 30, 80), SIDE, S::None, 4},
    {P::WeaponSwing, A(15, 40, -5, -32, -38, 92, 90, -20, 30), SIDE, S::Weapon, 8},
    {P::WeaponFollow, A(20, 40, -5, -30, -36, 45, 30, -20, 20), SIDE, S::None, 11},
    {P::WeaponThrow, A(10, 35, -2, -28, -34, 120, 120, -10, 40), SIDE, S::None, 9},
    {P::WeaponThrowFollow, A(22, 40, 0, -30, -38, 80, 70, -20, 30), SIDE, S::None, 11},
    {P::HeavyStand, A(0, 10, 2, -10, -6, HEAVY_ARMS), SIDE, S::None, 1},
    {P::HeavyWalkA, A(0, 24, 8, -20, -38, HEAVY_ARMS), SIDE, S::None, 1},
    {P::HeavyWalkB, A(0, -20, -38, 24, 8, HEAVY_ARMS), SIDE, S::None, 1},
    {P::HeavyRun, A(8, 40, 10, -30, -60, HEAVY_ARMS), SIDE, S::None, 2},
    {P::HeavyJump, A(0, 55, -20, 12, -55, HEAVY_ARMS), SIDE, S::None, 2},
    {P::HeavyWind, A(-18, 25, 0, -25, -32, -170, -160, -172, -165), SIDE, S::None, 4},
    {P::HeavySmash, A(28, 45, -5, -32, -40, 115, 105, 110, 100), SIDE, S::Weapon, 3},
    {P::HeavyRecover, A(18, 35, -4, -28, -34, 70, 60, 65, 55), SIDE, S::None, 1},
    {P::HeavyThrow, A(10, 35, 0, -28, -34, 140, 145, 135, 140), SIDE, S::None, 2},
    {P::HeavyThrowFollow, A(20, 40, -4, -30, -36, 95, 95, 90, 92), SIDE, S::None, 3},
    {P::StaffHigh, A(4, 25, -4, -25, -30, 150, 120, 140, 110), SIDE, S::Weapon, 10},
    {P::StaffMid, A(10, 25, -4, -25, -30, 95, 80, 85, 75), SIDE, S::Weapon, 3},
    {P::StaffLow, A(14, 25, -4, -25, -30, 50, 40, 45, 35), SIDE, S::Weapon, 5},
    {P::WeaponLift, A(-4, 10, 2, -10, -6, HEAVY_ARMS), SIDE, S::None, 2},
    {P::WeaponLift2, A(-2, 12, 2, -12, -8, 150, 170, 145, 168), SIDE, S::None, 2},
    {P::WeaponStance, A(10, 30, -8, -24, -34, 40, 120, 35, 130), SIDE, S::None, 1},
    {P::HeavyStance, A(6, 25, -6, -22, -30, 75, 170, 70, 168), SIDE, S::None, 1},
    {P::WeaponFlinch, A(-22, 8, 10, -16, -10, 30, 10, -35, -55), HURT, S::None, 5},
    {P::KnifeReady, A(8, 26, -6, -22, -28, 40, 95, 30, 120), SIDE, S::None, 1},
    {P::KnifeWind, A(-6, 22, 0, -24, -30, -30, 55, 45, 130), SIDE, S::None, 4},
    {P::KnifeStab, A(18, 42, -4, -32, -38, 92, 90, 20, 100), SIDE, S::Weapon, 3},
    {P::RushReady, A(6, 40, -6, -32, -38, 150, 160, 40, 100), SIDE, S::None, 2},
    {P::RushSwing1, A(16, 40, -6, -32, -38, 95, 92, 20, 60), SIDE, S::Weapon, 3},
    {P::RushSwing2, A(22, 40, -6, -32, -38, 50, 30, 10, 40), SIDE, S::Weapon, 5},
    {P::RushSwing3, A(10, 40, -6, -32, -38, 135, 120, 30, 80), SIDE, S::Weapon, 8},
    {P::BallStand, A(2, 8, 2, -8, -5, BALL_ARMS)},
    {P::BallWalkA, A(4, 25, 10, -22, -40, BALL_ARMS)},
    {P::BallWalkB, A(4, -22, -40, 25, 10, BALL_ARMS)},
    {P::BallRun0, A(15, 45, 25, -30, -70, BALL_ARMS)},
    {P::BallRun1, A(15, -15, -40, 60, 0, BALL_ARMS)},
    {P::BallRun2, A(15, 10, -85, 25, 0, BALL_ARMS)},
    {P::BallJump, A(2, 55, -25, 10, -60, BALL_ARMS)},
    {P::BallLand, A(25, 80, -15, 50, -50, BALL_ARMS)},
    {P::BallHold, A(-8, 30, 0, -25, -30, -40, 40, 60, 110)},
    {P::BallWind, A(-14, 32, 2, -25, -32, -120, 175, 85, 100)},
    {P::BallThrow, A(8, 38, -4, -30, -36, 135, 110, 30, 60)},
    {P::BallRelease, A(16, 42, -4, -32, -38, 95, 92, 10, 30)},
    {P::BallFollow, A(24, 45, -2, -32, -40, 60, 45, -10, 20)},
    {P::BallUpRelease, A(-4, 38, -4, -30, -36, 160, 155, 20, 40), UP},
    {P::BallUpFollow, A(4, 40, -4, -30, -38, 140, 130, 0, 30), UP},
    {P::BallDownRelease, A(26, 42, -4, -32, -38, 55, 35, 10, 30)},
    {P::BallDownFollow, A(34, 45, -2, -32, -40, 30, 15, -10, 20)},

    // ---- poses of show ---------------------------------------------------------------
    {P::Victory, A(0, 12, 2, -12, -5, 196, 182, -25, 60), FRONT_},
    {P::Dance, Feet(A(-4, 45, 70, -6, -4, 196, 182, -60, 20), 150, FOOT_AUTO), FRONT_},
    {P::Teleport1, A(5, 14, 0, -14, -6, 30, 150, 25, 148), FRONT_},
    {P::Teleport2, A(0, 6, 2, -6, -3, 194, 182, 188, 180), FRONT_},
    {P::ArmsCrossed, A(-2, 12, 2, -12, -6, 50, 150, 45, 148), FRONT_},
    {P::CoatPose, A(-5, 14, 2, -14, -6, 120, 130, -100, -80), FRONT_},
    {P::BoxPose, A(0, 12, 2, -12, -5, 196, 178, 160, 172), FRONT_},
    {P::NinjaStand, A(6, 20, -6, -18, -24, 20, 60, -20, 20)},
    {P::NinjaDash, A(35, 60, 0, -40, -70, -60, -40, -70, -50), SIDE, S::None, 1, -85},
    {P::NinjaSign1, A(14, 40, -10, -30, -40, 80, 160, -40, 10)},
    {P::NinjaSign2, A(10, 34, -8, -28, -36, 60, 170, 50, 165), FRONT_},
    {P::HandRaised, A(2, 14, 2, -14, -6, 196, 182, 20, 70), FRONT_},
};

#undef GUARD_ARMS
#undef HEAVY_ARMS
#undef BALL_ARMS
#undef CARRY_ARMS

// Walks the table once and compares the id of each row with its position, then compares the number
// of rows with P::Count. Both checks are needed: the first finds rows that are swapped, repeated
// or left out in the middle, the second finds rows missing at the end. Together they prove that
// each pose has exactly one row and that it sits at the index equal to its value.
constexpr bool InOrder() {
  // Counts the rows passed so far, which is also the P value the next row must have, since P
  // starts at 0 and goes up by one.
  int i = 0;
  // The increment comes after the comparison, so the first row is checked against 0. If the row
  // for Ready were left out, Ready2, with value 2, would be met while i is 1, and the check would
  // fail there. A repeated row fails as well, because i has already moved on when the second copy
  // comes.
  for (const PoseRow& r : POSES)
    if (static_cast<int>(r.id) != i++) return false;
  // Rows missing from the end leave no mismatch in the loop, so only the count shows them: without
  // the row for HandRaised, i would stop one short of P::Count. This relies on Count staying the
  // last name in P, with no name in P given a value of its own.
  return i == static_cast<int>(P::Count);
}
// Makes the order a condition for compiling. To add a pose, put its name in P and its row at the
// same place in the table; doing only one of the two stops the build here, before a figure could
// be drawn in the pose of its neighbour.
static_assert(InOrder(), "the pose table follows the order of P");

}  // namespace

// A plain index, with no check at run time: the id has to be one of the real poses, below
// P::Count, because Count is the number of rows and not a row. The reference points into a
// constant table that lives as long as the program, so a caller may keep it and need not copy the
// row.
const PoseRow& PoseOf(P id) { return POSES[static_cast<int>(id)]; }

}  // namespace mkdata
