#include "battle/TimingGauge.h"

#include "battle/Battle.h"
#include "data/Stage.h"
#include "data/SystemResources.h"
#include "fighter/ActionIds.h"
#include "fighter/Fighter.h"
#include "platform/Screen.h"

namespace {

constexpr int32_t BAR_WIDTH = 40, BAR_HEIGHT = 8;
constexpr int32_t PLAYFIELD_WIDTH = 320, PLAYFIELD_HEIGHT = 176;

}  // namespace

void TimingGauge::Start(Fighter* owner, int8_t step) {
  owner_ = owner;
  step_ = step;
  position_ = 0;
}

void TimingGauge::Update(const Game& g) {
  if (!owner_) return;
  if (!owner_->IsCarrying() && owner_->GetAction() != ACT_JOINT_STANCE) {
    owner_ = nullptr;
    return;
  }
  position_ += step_;
  if (position_ <= 0 || position_ >= GAUGE_POSITION_MAX) {
    position_ = position_ < 0 ? 0 : position_ > GAUGE_POSITION_MAX ? GAUGE_POSITION_MAX : position_;
    step_ = static_cast<int8_t>(-step_);
  }
  ScreenPoint s;
  owner_->GetScreenPos(g, &s);
  x_ = s.x - BAR_WIDTH / 2;
  y_ = s.y + 2;
  if (x_ < 0) x_ = 0;
  if (x_ + BAR_WIDTH > PLAYFIELD_WIDTH) x_ = PLAYFIELD_WIDTH - BAR_WIDTH;
  if (y_ < 0) y_ = 0;
  if (y_ + BAR_HEIGHT > PLAYFIELD_HEIGHT) y_ = PLAYFIELD_HEIGHT - BAR_HEIGHT;
}

void TimingGauge::Draw() {
  if (!owner_) return;
  DrawPatInfo bar;
  bar.PatNum = g_ComboGaugePat;
  bar.x = x_;
  bar.y = y_;
  g_Screen.DrawPat(bar);
  DrawPatInfo marker;
  marker.PatNum = g_ComboGaugePat + 1;
  marker.x = x_ + position_ / 10 - 4;
  marker.y = y_;
  g_Screen.DrawPat(marker);
}

bool TimingGauge::IsGaugeInWindow() const {
  return position_ >= GAUGE_WINDOW_FIRST && position_ <= GAUGE_WINDOW_LAST;
}

TimingGauge* AcquireTimingGauge(Fighter* owner, int8_t step) {
  for (TimingGauge& g : g_Battle.timingGauges) {
    if (!g.GetOwner()) {
      g.Start(owner, step);
      return &g;
    }
  }
  return nullptr;
}

bool IsTimingInWindow(const Fighter& f) {
  const TimingGauge* g = f.GetTimingGauge();
  if (!g || !g->IsGaugeInWindow()) return false;
  const Fighter* owner = g->GetOwner();
  if (owner == &f) return true;
  // The joint stance's leader shares its gauge with the teammate it is
  // linked to, who times the joint move by it as well. A gauge that was let
  // go and taken up by anyone else answers only for its new owner.
  return owner && owner->GetAction() == ACT_JOINT_STANCE && owner->GetTimingGauge() == g &&
         owner->GetLinkedTeammate() == &f && f.GetLinkedTeammate() == owner;
}
