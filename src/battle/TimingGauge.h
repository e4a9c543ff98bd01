// The joint-move timing gauges: a 40-pixel bar under a fighter who carries a
// rider or stands linked for a joint move, with a marker bouncing from end to
// end. The follow-ups succeed while the marker is inside the middle window.
#pragma once

#include <cstdint>

class Fighter;
class Game;

constexpr int32_t GAUGE_COUNT = 4;
constexpr int32_t GAUGE_POSITION_MAX = 400;
constexpr int32_t GAUGE_WINDOW_FIRST = 130, GAUGE_WINDOW_LAST = 270;

class TimingGauge {
 public:
  TimingGauge() = default;

  void Start(Fighter* owner, int8_t step);
  // Frees itself once the owner neither carries a rider nor stands linked.
  void Update(const Game& g);
  void Draw();
  bool IsGaugeInWindow() const;

  int IsActive() const { return owner_ != nullptr; }
  Fighter* GetOwner() const { return owner_; }
  int32_t GetX() const { return x_; }
  int32_t GetY() const { return y_; }
  int32_t GetPosition() const { return position_; }
  int8_t GetStep() const { return step_; }

 private:
  Fighter* owner_ = nullptr;
  int32_t x_ = 0, y_ = 0;
  int32_t position_ = 0;
  int8_t step_ = 0;
};

// The first free gauge of the battle's four, started for `owner`; null when
// all four are in use.
TimingGauge* AcquireTimingGauge(Fighter* owner, int8_t step);
// The fighter's own gauge shows its marker in the window. A gauge that freed
// itself may have been taken by another fighter since: its marker is not
// this fighter's to read.
bool IsTimingInWindow(const Fighter& f);
