// The share of strength a fighter with the team-bonus skill gains when a
// teammate goes out: the smaller the team, the larger the share.
#include <cstdint>

#include "fighter/Fighter.h"

namespace {

constexpr int32_t SMALLEST_TEAM = 2;
constexpr int32_t LARGEST_TEAM = 7;
// By team size 2 to 7: the percent of each stat and the amount added to it.
constexpr int32_t BONUS_PERCENT[LARGEST_TEAM + 1] = {0, 0, 50, 25, 12, 6, 3, 2};
constexpr int32_t BONUS_ADDEND[LARGEST_TEAM + 1] = {0, 0, 10, 5, 2, 1, 1, 1};
// Defence, speed, jump and reversal grow by a quarter of the share.
constexpr int32_t SLOW_STAT_DIVISOR = 4;
constexpr int32_t STAT_LIMIT = 65535;

}  // namespace

void Fighter::AddTeamBonus(int32_t teamSize) {
  if (teamSize < SMALLEST_TEAM || teamSize > LARGEST_TEAM) return;
  const int32_t percent = BONUS_PERCENT[teamSize];
  const int32_t addend = BONUS_ADDEND[teamSize];
  for (int stat = STAT_PUNCH; stat <= STAT_REVERSAL; ++stat) {
    const int32_t divisor = stat >= STAT_DEFENCE ? SLOW_STAT_DIVISOR : 1;
    const int32_t v = stats_[stat];
    const int32_t grown = v + (v * percent / 100 + addend) / divisor;
    stats_[stat] = static_cast<uint16_t>(grown > STAT_LIMIT ? STAT_LIMIT : grown);
  }
}
