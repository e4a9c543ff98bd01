// The team of a fighter or of a place, its rank in the team and the place
// of a fighter, over a line-up whose order is not the fighters' own.
#include <gtest/gtest.h>

#include <algorithm>

#include "battle/Battle.h"
#include "data/BattleSetup.h"
#include "game/Game.h"

namespace {

class TeamQueries : public ::testing::Test {
 protected:
  void SetUp() override {
    // Three teams of 2, 1 and 3 over six places; slots 6 and 7 stand after them.
    g_BattleSetup = BattleSetup{};
    g_BattleSetup.fighterCount = 6;
    g_BattleSetup.teamCount = 3;
    const uint8_t order[8] = {3, 0, 5, 1, 2, 4, 6, 7};
    std::copy_n(order, 8, g_BattleSetup.participantOrder);
    const uint8_t sizes[8] = {2, 1, 3, 0, 0, 0, 0, 0};
    std::copy_n(sizes, 8, g_Game.lineUp.teamSizes);
  }
};

TEST_F(TeamQueries, TeamsOfPlacesAndOfSlots) {
  const int byPlace[8] = {0, 0, 1, 2, 2, 2, 0, 0};  // places past every team count as team 0
  for (int p = 0; p < 8; ++p) EXPECT_EQ(g_Battle.GetTeamOfSlot(g_Game, p, 1), byPlace[p]) << p;
  const int bySlot[8] = {0, 2, 2, 0, 2, 1, 0, 0};
  for (int s = 0; s < 8; ++s) EXPECT_EQ(g_Battle.GetTeamOfSlot(g_Game, s, 0), bySlot[s]) << s;
  EXPECT_EQ(g_Battle.GetTeamOfSlot(g_Game, -1, 1), 0);
  EXPECT_EQ(g_Battle.GetTeamOfSlot(g_Game, 8, 0), 0);
}

TEST_F(TeamQueries, ASlotMissingFromTheOrderIsOnTeamZero) {
  g_BattleSetup.participantOrder[2] = 7;  // slot 5 no longer stands anywhere
  EXPECT_EQ(g_Battle.GetParticipantIndex(5), -1);
  EXPECT_EQ(g_Battle.GetTeamOfSlot(g_Game, 5, 0), 0);
}

TEST_F(TeamQueries, RankInTeamCountsLowerSlotsOfTheSameTeam) {
  // Team 2 holds slots 1, 2 and 4; team 0 slots 0 and 3.
  EXPECT_EQ(g_Battle.GetIndexInTeam(g_Game, 1, 0), 0);
  EXPECT_EQ(g_Battle.GetIndexInTeam(g_Game, 2, 0), 1);
  EXPECT_EQ(g_Battle.GetIndexInTeam(g_Game, 4, 0), 2);
  EXPECT_EQ(g_Battle.GetIndexInTeam(g_Game, 3, 0), 1);
  EXPECT_EQ(g_Battle.GetIndexInTeam(g_Game, 0, 1), 1);  // place 0 holds slot 3
  EXPECT_EQ(g_Battle.GetIndexInTeam(g_Game, 5, 1), 2);  // place 5 holds slot 4
  EXPECT_EQ(g_Battle.GetIndexInTeam(g_Game, 9, 0), 0);
}

TEST_F(TeamQueries, PlacesOfSlots) {
  const int places[8] = {1, 3, 4, 0, 5, 2, 6, 7};
  for (int s = 0; s < 8; ++s) EXPECT_EQ(g_Battle.GetParticipantIndex(s), places[s]) << s;
  EXPECT_EQ(g_Battle.GetParticipantIndex(8), -1);
}

}  // namespace
