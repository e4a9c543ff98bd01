// The five style sets: each style's strikes as the basic attacks and the
// style's skill moves show them, frame by frame. Frames no move of the style
// names yet hold the in-between moments of its strikes (wind-ups, the
// strikes themselves, recoveries), so that no frame is a copy of the stance.
#include "mkdata/FrameCatalog.h"
#include "mkdata/FrameList.h"

namespace mkdata {

namespace {

// Builds the pose list of one fighting style as a fixed table of frames. A style number picks a
// branch, which lays runs of poses from given start indices into a local builder, then marks by
// index the frames that count as attacks and returns the finished list. Position is the only link
// between a pose and its attack mark, so the two must be edited together. The branches share
// nothing but the frame count.
constexpr int STYLE_FRAMES = 40;

}  // namespace

// Styles 0 to 3 have their own branch; any other number, negative ones included, gets the default
// set rather than an error.
std::vector<FrameArt> StyleFrameArt(int style) {
  switch (style) {
    case 0: {
      Frames f(STYLE_FRAMES, P::Ready);
      f.Run(0, {P::KickChamber, P::FrontKick, P::PunchChamber, P::Punch, P::Ready2, P::Hook, P::BigPunch,
                P::FlyKick, P::FlyPunch, P::SlideKick, P::DashPunch, P::JumpThrowLift, P::JumpThrowToss,
                P::ReverseSlam, P::LeapKick, P::FlyPunch, P::SpinWind, P::HighKick, P::HigherKick, P::Ready,
                P::PunchWind, P::Uppercut, P::DoublePalm, P::Idle});
      // The first run has 24 poses, frames 0 to 23, so this one starts at 24 and its 16 poses end
      // at 39, the last frame.
      f.Run(24, {P::PunchWind, P::Jab, P::Hook, P::PunchRecover, P::KickChamber, P::LowKick, P::HighKick,
                 P::SpinWind, P::SpinKick, P::JumpKnee, P::DiveKick, P::Crouch, P::DashUpper, P::Uppercut, P::Elbow,
                 P::Ready2});
      // Indices count from the start of the table, not of a run: 25 is the second pose of the run
      // at 24, the Jab. Inserting a pose shifts the later ones and leaves these numbers on the
      // wrong frames.
      return f.Attacks({1, 3, 5, 6, 7, 8, 9, 10, 14, 15, 17, 18, 21, 22})
          .Attacks({25, 26, 29, 30, 32, 33, 34, 36, 37, 38})
          .Done();
    }
    case 1: {
      Frames f(STYLE_FRAMES, P::BoxGuard);
      f.Run(0, {P::BoxGuard, P::Jab, P::KickChamber, P::FrontKick, P::BoxWeave, P::Hook, P::BodyBlow, P::BoxPose,
                P::DashPunch, P::DashUpper, P::Clinch, P::ClinchLift, P::ClinchJump, P::ClinchSlam, P::ClinchSlam2,
                P::JumpThrowLift, P::HoldHigh, P::JumpThrowToss, P::AirJab, P::AirHook, P::SpinWind, P::HighKick,
                P::HigherKick, P::BoxGuard, P::PunchWind, P::Jab, P::Uppercut, P::BoxGuard, P::FlyPunch,
                P::BoxWeave});
      f.Run(30, {P::PunchWind, P::Jab, P::Hook, P::BodyBlow, P::Uppercut, P::BoxWeave, P::KickChamber, P::LowKick,
                 P::DashPunch, P::PunchRecover});
      // The holds and throws at 10 to 17 are left out, as are wind-ups such as 24 and 30.
      return f.Attacks({1, 3, 5, 6, 8, 9, 18, 19, 21, 22, 25, 26, 28}).Attacks({31, 32, 33, 34, 37, 38}).Done();
    }
    case 2: {
      Frames f(STYLE_FRAMES, P::Ready);
      f.Run(0, {P::Ready, P::PunchChamber, P::Punch, P::KickChamber, P::HighKick, P::KickerCrouch, P::LowKick,
                P::FrontKick, P::HighKick, P::SpinKick, P::Ready2, P::KickPose, P::NitroStart, P::DashPunch,
                P::KickChamber, P::JumpKnee, P::DiveKick, P::ClinchJump, P::LeapKick, P::FlyKick, P::SpinWind,
                P::HighKick, P::HigherKick, P::Ready, P::PunchWind, P::Punch, P::Uppercut, P::Ready});
      // Frames 0 to 27 are taken above; these twelve fill 28 to 39.
      f.Run(28, {P::KickChamber, P::LowKick, P::FrontKick, P::HighKick, P::HigherKick, P::SpinWind, P::SpinKick,
                 P::JumpKnee, P::DiveKick, P::FlyKick, P::KickerCrouch, P::KickPose});
      return f.Attacks({2, 4, 6, 7, 8, 9, 13, 15, 16, 18, 19, 21, 22, 25, 26})
          .Attacks({29, 30, 31, 32, 34, 35, 36, 37})
          .Done();
    }
    case 3: {
      Frames f(STYLE_FRAMES, P::WrestleStance);
      f.Run(0, {P::WrestleStance, P::PunchChamber, P::Clothesline, P::KickChamber, P::FrontKick, P::Ready,
                P::WrestleStance, P::ChopDown, P::Elbow, P::BigPunch, P::RunLariat0, P::RunLariat1, P::RunLariat2,
                P::RunLariat3, P::Clinch, P::SuplexLift, P::SuplexArch, P::SuplexBridge, P::ClinchLift,
                P::HoldHigh, P::FlyKick, P::FlyPunch, P::Ready, P::SpinWind, P::HighKick, P::HigherKick, P::Ready,
                P::PunchWind, P::Clothesline, P::Uppercut, P::WrestleStance, P::DropKick, P::JumpKnee, P::FlyKick,
                P::LeapKick, P::Fall});
      // Frame 34 already holds LeapKick from the run above; this sets it again with extra values,
      // so it has to follow that run.
      f.Set(34, P::LeapKick, 0, -30);
      f.Run(36, {P::Clinch, P::Clothesline, P::Elbow, P::DropKick});
      // All four RunLariat frames, 10 to 13, are marked, but the clinch and suplex frames 14 to 17
      // are not.
      return f.Attacks({2, 4, 7, 8, 9, 10, 11, 12, 13, 20, 21, 24, 25, 28, 29, 31, 32, 33}).Attacks({37, 38, 39}).Done();
    }
    default: {
      Frames f(STYLE_FRAMES, P::Ready);
      f.Run(0, {P::Ready, P::Punch, P::PunchRecover, P::Idle, P::KickChamber, P::FrontKick, P::Ready2, P::Punch,
                P::Hook, P::HighKick, P::CoatPose, P::ArmsCrossed, P::FlyKick, P::DashPunch, P::LeapKick,
                P::FlyPunch, P::HighKick});
      // One Lariat pose with three head directions gives frames 17, 18 and 19, closing the gap
      // between the run ending at 16 and the one starting at 20.
      f.Around(17, P::Lariat, {HEAD_SIDE, HEAD_BACK, HEAD_FRONT});
      f.Run(20, {P::PunchWind, P::Punch, P::Hook, P::PunchRecover, P::KickChamber, P::FrontKick, P::HighKick,
                 P::SpinWind, P::SpinKick, P::FlyKick, P::FlyPunch, P::DashPunch, P::LeapKick, P::Uppercut,
                 P::CoatPose, P::ArmsCrossed, P::Crouch, P::JumpKnee, P::DiveKick, P::Ready2});
      return f.Attacks({1, 5, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19})
          .Attacks({21, 22, 25, 26, 28, 29, 30, 31, 32, 33, 37, 38})
          .Done();
    }
  }
}


}  // namespace mkdata
