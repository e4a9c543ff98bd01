// Which team a fighter or a place of the line-up belongs to. The members of
// a team stand in consecutive places of the participant order, team 0 first.
#include "battle/Battle.h"
#include "data/BattleSetup.h"
#include "game/Game.h"

uint8_t Battle::GetTeamOfSlot(int32_t index, int32_t flag) const {
  if (index < 0 || index > 7) return 0;
  const int32_t place = flag ? index : GetParticipantIndex(index);
  const uint8_t* sizes = g_Game.teamSizes;
  const int32_t teams = g_BattleSetup.teamCount < 8 ? g_BattleSetup.teamCount : 8;
  int32_t sum = 0;
  for (int32_t t = 0; t < teams; ++t) {
    sum += sizes[t];
    if (sum > place) return static_cast<uint8_t>(t);
  }
  return 0;
}

uint8_t Battle::GetIndexInTeam(int32_t index, int32_t flag) const {
  if (index < 0 || index > 7) return 0;
  const uint8_t team = GetTeamOfSlot(index, flag);
  const int32_t slot = flag ? g_BattleSetup.participantOrder[index] : index;
  uint8_t rank = 0;
  for (int32_t s = 0; s < slot && s < 8; ++s)
    if (GetTeamOfSlot(s, 0) == team) ++rank;
  return rank;
}

int32_t Battle::GetParticipantIndex(int32_t slot) const {
  for (int32_t p = 0; p < 8; ++p)
    if (g_BattleSetup.participantOrder[p] == slot) return p;
  return -1;
}
