#include "mkdata/FrameCatalog.h"

#include "mkdata/FrameList.h"

namespace mkdata {

namespace {

// The sides a figure spinning on the spot shows in turn.
constexpr std::initializer_list<uint8_t> AROUND = {HEAD_SIDE, HEAD_BACK, HEAD_OTHER_SIDE, HEAD_FRONT};
// The special character's frames that style 0's rows read.
constexpr int STYLE_ROWS_END = 40;

}  // namespace

std::vector<FrameArt> CommonFrameArt() {
  Frames f(COMMON_FRAMES, P::Idle);
  f.Run(0, {P::Stand, P::Walk1, P::Walk2, P::Ready, P::Idle, P::JumpUp, P::JumpSquat});
  f.Run(7, {P::Run0, P::Run1, P::Run2, P::Run3, P::Run4, P::Run5});
  f.Run(13, {P::Flinch, P::Dizzy1, P::Dizzy2, P::KnockBack, P::LieUpHit, P::LieUp, P::SpinFall});
  f.Run(20, {P::Stagger0, P::Stagger1, P::Stagger2, P::Stagger3, P::Crouch, P::Fall});
  f.Run(26, {P::KnockForward, P::LieDown, P::LieDownHit});
  f.Run(29, {P::Hold, P::ThrowPull, P::ThrowGrab, P::UpsideDown, P::Dive, P::HeldBehind1, P::HeldBehind2});
  f.Run(36, {P::SpinAway, P::SpinBody, P::StaggerAway});
  f.Run(39, {P::KnockWind, P::KnockStrike, P::KnockFollow, P::KnockWind2, P::WalkHold});
  f.Run(44, {P::CarryStand, P::CarryStep, P::CarryWalkA, P::CarryWalkB, P::CarryRun});
  f.Run(49, {P::ThrownBody, P::SlamUp, P::SlamDown, P::CarryJump, P::CarryFall, P::DivePunch, P::Stomp});
  f.Run(56, {P::Mount, P::MountWind, P::MountPunch, P::Dazed1, P::Dazed2, P::Guard, P::DropKick});
  f.Turning(63, 4, P::TuckSpin, 90);
  f.Run(67, {P::Guillotine, P::GuardStone, P::Victory, P::Ready2, P::Victim71, P::Shock1, P::Shock2});
  f.Run(74, {P::Dodge1, P::Dodge2, P::Dodge3, P::Dodge4});
  f.Run(78, {P::KickStorm1, P::KickStorm2, P::KickStorm3, P::KickStorm4, P::LeapKickWind, P::LeapKick});
  f.Run(84, {P::RiseWind, P::RisePunch, P::RisePunchHigh, P::WhirlKick1, P::WhirlKick2, P::LeapPunch});
  // The spinning throw turns once in five frames, the victim held upside
  // down before it: ahead, towards the viewer, round to its back, behind it,
  // away from the viewer.
  f.Set(90, P::SpinThrow).Set(91, P::SpinThrowFront).Set(92, P::SpinThrowTurn).Mirrored(93, P::SpinThrow);
  f.Set(94, P::SpinThrowFront, HEAD_BACK);
  f.Run(95, {P::DoubleChopUp, P::DoubleChopDown, P::ChopUp, P::ChopDown});
  f.Run(99, {P::Charge, P::StockCharge, P::StockWind, P::StockPunch, P::PunchRecover});
  f.Run(104, {P::HeadbuttWind, P::HeadbuttLunge, P::Headbutt});
  f.Around(107, P::Lariat, {HEAD_SIDE, HEAD_BACK, HEAD_FRONT});
  f.Run(110, {P::Slap1, P::Slap2, P::Slap3, P::Slap4, P::Slap5, P::Slap6, P::Slap7});
  f.Run(117, {P::Nitro, P::Counter1, P::Counter2, P::Counter3, P::LiftAhead, P::JumpThrowToss, P::Spiked});
  f.Run(124, {P::Ready, P::Idle, P::Ready2, P::Stand, P::Idle});
  f.Run(129, {P::WeaponReady, P::WeaponWind, P::WeaponSwing, P::WeaponFollow, P::WeaponThrow, P::WeaponThrowFollow});
  f.Run(135, {P::HeavyStand, P::HeavyWalkA, P::HeavyWalkB, P::HeavyRun, P::HeavyJump, P::HeavyWind, P::HeavySmash,
              P::HeavyRecover, P::HeavyThrow, P::HeavyThrowFollow});
  f.Run(145, {P::StaffHigh, P::StaffMid, P::StaffLow});
  f.Set(148, P::StaffMid, HEAD_SIDE).Set(149, P::StaffHigh, HEAD_BACK).Set(150, P::StaffLow, HEAD_OTHER_SIDE);
  f.Set(151, P::StaffMid, HEAD_FRONT).Set(152, P::StaffHigh, HEAD_SIDE).Set(153, P::StaffLow, HEAD_BACK);
  f.Run(154, {P::WeaponLift, P::WeaponLift2, P::WeaponStance, P::HeavyStance, P::WeaponFlinch});
  f.Around(159, P::Drill, {HEAD_SIDE, HEAD_BACK, HEAD_FRONT});
  f.Run(162, {P::Torpedo1, P::Torpedo2});
  f.Set(164, P::Torpedo1, HEAD_SIDE).Set(165, P::Torpedo2, HEAD_SIDE);
  f.Run(166, {P::AuraPunch1, P::AuraPunch2, P::NitroStart});
  f.Turning(169, 4, P::Cannonball, 90);
  f.Run(173, {P::Dance, P::Burn1, P::Burn2, P::Freeze1, P::Freeze2, P::Zap1, P::Zap2, P::Zap3});
  f.Run(181, {P::Vault1, P::Vault2, P::Vault3, P::VaultDrop, P::Shiver1, P::Shiver2});
  f.Run(187, {P::MountFlurry1, P::MountFlurry2, P::MountFlurry3});
  f.Turning(190, 4, P::FlipKick, 90);
  f.Run(194, {P::KnifeReady, P::KnifeWind, P::KnifeStab, P::HeldUp, P::HeldUpHit, P::ThrownAway});
  f.Run(200, {P::TriplePunch1, P::TriplePunch2, P::TriplePunch3, P::TripleWind, P::TripleUpper, P::TripleRise,
              P::TriplePose, P::TripleSettle});
  f.Run(208, {P::RushReady, P::RushSwing1, P::RushSwing2, P::RushSwing3, P::LiftBeat1, P::LiftBeat2, P::ThrownFlat});
  f.Run(215, {P::BallStand, P::BallWalkA, P::BallWalkB, P::BallRun0, P::BallRun1, P::BallRun2, P::BallJump,
              P::BallLand});
  f.Run(223, {P::BallHold, P::BallWind, P::BallThrow, P::BallRelease, P::BallFollow});
  f.Run(228, {P::BallHold, P::BallWind, P::BallUpRelease, P::BallUpFollow, P::BallDownRelease, P::BallDownFollow});
  f.Turning(234, 4, P::Tumble, 90);
  f.Set(238, P::AirGuard);
  f.Turning(239, 6, P::SpinStar, 60);
  f.Around(245, P::SpinDash, AROUND);
  f.Run(249, {P::ReverseGrab, P::ReverseLift, P::ReverseOver, P::ReverseSlam});
  // The giant swing: the victim swung low past the front and the back, then
  // high past the other side and the front again.
  f.Set(253, P::GiantSwing).Set(254, P::GiantSwing, HEAD_BACK).Mirrored(255, P::GiantSwingHigh);
  f.Set(256, P::GiantSwingHigh, HEAD_FRONT);
  f.Run(257, {P::RideLeap, P::Ride, P::RidePunch});
  f.Run(260, {P::Ready, P::Idle, P::Ready2, P::Stand, P::Idle, P::Ready, P::Stand});
  f.Run(267, {P::OverheadKick, P::OverheadKick2, P::OverheadKick3, P::OverheadKick4, P::OverheadKick5});
  f.Run(272, {P::FlipLand, P::Teleport1, P::Teleport2});
  f.Weapons({{0, 6}, {25, 25}, {129, 158}, {194, 196}, {208, 211}, {215, 233}});
  // The frames a move hits with. Every other frame also shows in harmless
  // moments (standing, walking, guarding, throws, reactions) and hits nothing.
  f.Attacks({{37, 37},   {49, 51},   {54, 55},   {62, 67},   {72, 73},   {78, 81},   {83, 83},   {85, 89},
             {95, 98},   {102, 102}, {106, 120}, {123, 123}, {131, 131}, {141, 141}, {145, 153}, {159, 167},
             {169, 172}, {174, 180}, {190, 193}, {196, 196}, {209, 211}, {214, 214}, {234, 237}, {239, 248}});
  return f.Done();
}

std::vector<FrameArt> SpecialCharacterFrameArt() {
  Frames f(SPECIAL_CHARACTER_FRAMES, P::Ready);
  f.Run(0, {P::Stand, P::Walk1, P::Walk2, P::PunchChamber, P::PunchWind, P::BigPunch, P::Ready2, P::Hook,
            P::StockPunch, P::Uppercut});
  for (int n = STYLE_ROWS_END; n < 52; ++n) f.Set(n, n % 3 == 0 ? P::Idle : n % 3 == 1 ? P::Ready : P::Stand);
  f.Run(52, {P::Hold, P::KnockWind, P::KnockStrike, P::KnockFollow, P::JumpThrowLift, P::JumpThrowToss, P::Ready,
             P::Idle, P::ArmsCrossed, P::Nitro, P::JumpThrowLift, P::HoldHigh, P::JumpThrowToss, P::PunchRecover});
  // The walk's frames 0 to 2 stay harmless: the special character's kick
  // reads its style's rows there, but a walk that hits would be worse.
  std::vector<FrameArt> art = f.Attacks({5, 7, 8, 9, 61}).Done();
  // Where it has no row of its own it fights by style 0's rows, which read
  // its own set at style 0's numbers: from frame 10 on those frames are
  // style 0's strikes, drawn in its look.
  const std::vector<FrameArt> style0 = StyleFrameArt(0);
  for (int n = 10; n < STYLE_ROWS_END; ++n) art[static_cast<size_t>(n)] = style0[static_cast<size_t>(n)];
  return art;
}

std::vector<FrameArt> SpecialTeamFrameArt() {
  Frames f(SPECIAL_TEAM_FRAMES, P::NinjaStand);
  f.Run(0, {P::NinjaStand, P::Ready, P::Idle, P::NinjaDash, P::Fall, P::Ready2, P::Ready, P::PunchChamber, P::Punch,
            P::Ready2, P::KickChamber, P::FrontKick, P::Ready2, P::Hook, P::BigPunch, P::KnockFollow, P::Ready,
            P::LowKick, P::HighKick, P::HigherKick, P::FlyKick});
  f.Set(28, P::JumpSquat).Set(31, P::ThrowGrab);
  for (int n = 32; n < 68; ++n) f.Set(n, n % 2 ? P::Ready : P::NinjaStand);
  f.Around(68, P::KickStorm1, AROUND);
  // The neck throw: the vault over the victim's head, the dive and the toss.
  f.Run(72, {P::LeapKickWind, P::LeapKick, P::Vault1, P::Vault2, P::Vault3, P::VaultDrop});
  f.Set(79, P::JumpThrowToss);
  f.Run(87, {P::RiseWind, P::RisePunch, P::RisePunchHigh, P::FlyKick, P::LeapKick, P::KickStorm3});
  f.Turning(93, 4, P::FlipKick, 90);
  f.Run(99, {P::Fall, P::JumpUp, P::Fall, P::RisePunchHigh, P::Fall, P::AirGuard, P::Fall, P::RiseWind, P::Crouch,
             P::RisePunch, P::RisePunchHigh, P::Fall, P::JumpSquat, P::NitroStart, P::DashPunch, P::RisePunch,
             P::Victory, P::NinjaSign1, P::NinjaSign2, P::ArmsCrossed, P::HandRaised});
  // Over the top of an uppercut the body tucks and turns once round (103,
  // 104, 99, 100, 101 in the rush; 109, 110 in its follow-up) and comes down
  // open (105, 111).
  const int flip[] = {103, 104, 99, 100, 101};
  for (int i = 0; i < 5; ++i) f.Set(flip[i], P::TuckSpin, 0, i * 72.0);
  f.Set(109, P::TuckSpin, 0, 120).Set(110, P::TuckSpin, 0, 240).Set(111, P::Fall);
  return f
      .Attacks({8, 11, 13, 14, 17, 18, 19, 20, 68, 69, 70, 71, 73, 88, 89, 90, 91, 92, 93, 94, 95, 96, 102, 108, 113, 114})
      .Done();
}

}  // namespace mkdata
