// A linked fighter put in place once everybody has moved: the carrier's
// position is final only after its own physics step.
#include "fighter/ActionIds.h"
#include "fighter/Fighter.h"

namespace {

constexpr int32_t RIDE_HEIGHT = 2400;  // a rider sits 24 pixels above its carrier

}  // namespace

void Fighter::FollowPartner() {
  if (!partner_) return;
  const Fighter& p = *partner_;
  if (riding_) {
    stepDx_ = p.stepDx_;
    x_ = p.x_;
    y_ = p.y_;
    z_ = p.z_ - RIDE_HEIGHT;
  } else if (action_ == ACT_MOUNT) {
    x_ = p.x_;
    y_ = p.y_;
    z_ = p.z_;
    drawOrder_ = static_cast<uint8_t>(p.drawOrder_ + 1);
  } else if (action_ == ACT_WALK_HOLDING) {
    y_ = p.y_;
  }
}
