// Two teammates linked for a joint move: the link's start and end, the
// timing gauge of the carries and the joint stance, and the stance itself.
#include "data/SystemResources.h"
#include "fighter/CpuBrain.h"
#include "fighter/Fighter.h"

namespace {

constexpr int32_t FOLLOW_DISTANCE = 1400;  // the follower stands 14 pixels off its leader

}  // namespace

void Fighter::AttachTimingGauge() {
  timingGauge_ = GetFighterServices().AcquireTimingGauge(*this, static_cast<int8_t>(tossCount_ / 3 * 5 + 15));
}

bool Fighter::IsTimingInWindow() const {
  return timingGauge_ != nullptr && GetFighterServices().IsTimingInWindow(*this);
}

void Fighter::StartJointMove(int32_t asLeader) {
  nextAction_ = ACT_JOINT_STANCE;
  grabRequest_ = 0;
  if (asLeader) {
    jointLeader_ = 1;
    if (linkedTeammate_) linkedTeammate_->StartJointMove(0);
  } else {
    jointLeader_ = 0;
  }
}

void Fighter::StartJointFollow() {
  nextAction_ = ACT_JOINT_MOVE;
  jointLeader_ = 0;
  partner_ = linkedTeammate_;
}

void Fighter::Unlink() {
  linkedTeammate_ = nullptr;
  partner_ = nullptr;
  if (nextAction_ == ACT_JOINT_STANCE) nextAction_ = ACT_STAND;
  // A computer fighter waiting for its teammate thinks again.
  if (cpu_) g_CpuBrains.Of(*this).timer_ = 0;
}

void Fighter::StartFlightTo(int32_t x, int32_t y, int32_t z, int32_t facing, uint16_t pose, uint8_t drawOrder) {
  airborne_ = 1;
  vx_ = x - x_;
  vy_ = y - y_;
  vz_ = z - z_;
  facing_ = facing;
  SetPose(0, pose);
  drawOrder_ = drawOrder;
}

void Fighter::TickJointStance() {
  Fighter* mate = linkedTeammate_;
  if (frameCounter_ == 1) {
    vx_ = vy_ = vz_ = ax_ = ay_ = dax_ = day_ = gravity_ = 0;
    if (mate) facing_ = mate->x_ > x_ ? 1 : 0;
    if (jointLeader_) {
      AttachTimingGauge();
      if (mate) mate->timingGauge_ = timingGauge_;
      GetFighterServices().PlaySound(SND_TSUKAMI);
    }
  }
  if (!jointLeader_ && mate) {
    vx_ = mate->x_ + (facing_ == 1 ? -FOLLOW_DISTANCE : FOLLOW_DISTANCE) - x_;
    vy_ = mate->y_ - y_;
  }
  SetPose(0, 29);
  if (frameCounter_ >= 2 && !(mate && mate->action_ == ACT_JOINT_STANCE)) Unlink();
}
