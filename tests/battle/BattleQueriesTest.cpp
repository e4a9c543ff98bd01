// The searches over the participants and the geometric and stage queries:
// their windows, filters and tie-breaks, the counts kept when fighters go out
// and come back, box overlap, the bounded floor-spot search and the changed
// cells handed to the computer players.
#include <set>

#include "battle/BattleFixture.h"
#include "data/Stage.h"
#include "platform/Random.h"
#include "platform/Surface.h"

namespace {

using battletest::BattleFixture;

// Checks the battle's searches and bookkeeping by arranging fighters on the flat map, asking one
// question and comparing the slot, pointer or count that comes back. LineUp resets the fighters
// and starts the battle anew, so it has to run before Place and before any change to an action,
// style or skill. Table-driven tests call it again for each case, which keeps one case from
// leaking into the next. Tests that change the play mode do so after LineUp, which leaves the mode
// alone.
class BattleQueriesTest : public BattleFixture {};

// Overrides position, facing and team and keeps the rest from LineUp, height included. The team
// sizes in the line-up are not touched, so a fighter moved to another team here is still counted
// where LineUp put it.
void Place(int slot, int xPx, int yPx, int facing, int team) {
  Fighter& f = g_Fighters[slot];
  f.SetX(xPx * 100);
  f.SetY(yPx * 100);
  f.SetFacing(facing);
  f.SetTeam(static_cast<uint8_t>(team));
}

// The slot is the pointer's distance from the start of g_Fighters, so f must point into that
// array; null becomes -1, which no slot has.
int SlotOf(const Fighter* f) { return f ? static_cast<int>(f - g_Fighters) : -1; }

TEST_F(BattleQueriesTest, OpponentInFrontIsTheNearestWithTheLowerSlotOnATie) {
  LineUp({1, 4});
  Place(0, 100, 100, 1, 0);
  Place(1, 130, 100, 0, 1);
  // Slots 1 and 2 are both 30 px ahead along x; the 3 px of depth do not make slot 2 farther.
  Place(2, 130, 103, 0, 1);  // as near: the lower slot wins
  Place(3, 100, 100, 0, 1);  // at the same x: never in front
  Place(4, 110, 106, 0, 1);  // nearer, but 6 px deep
  EXPECT_EQ(SlotOf(g_Battle.FindOpponentInFront(&g_Fighters[0])), 1);
  // An invulnerable opponent is passed over, which leaves slot 2 as the nearest.
  g_Fighters[1].SetInvulnerable(1);
  EXPECT_EQ(SlotOf(g_Battle.FindOpponentInFront(&g_Fighters[0])), 2);
  // Turned round, the fighter has nobody ahead: the opponents stand at its own x or to the right.
  g_Fighters[0].SetFacing(0);
  EXPECT_EQ(g_Battle.FindOpponentInFront(&g_Fighters[0]), nullptr);
  EXPECT_EQ(g_Battle.FindOpponentInFront(nullptr), nullptr);
}

TEST_F(BattleQueriesTest, LyingFightersAreFoundOnlyAtTheSameHeight) {
  struct Case {
    int kind, dxPx, dz, mode, action, victimFacing;
    bool found;
  };
  // Mode 0 finds a target 10 px ahead but not 17. In mode 1 the facing must suit the action: with
  // the searcher facing +x, action 44 is found at facing 0 and action 45 at facing 1.
  const Case cases[] = {
      {0, 10, 0, 0, 44, 0, true},   {0, 10, 1, 0, 44, 0, false},  // one unit higher is not lying there
      {0, 17, 0, 0, 44, 0, false},  {0, 10, 0, 0, 47, 0, true},
      {0, 10, 0, 1, 47, 0, false},  // mode 1 takes only 44 and 45
      {0, 8, 0, 1, 44, 0, true},    {0, 7, 0, 1, 44, 0, false},  // 8 px in front needed
      {1, 0, 0, 1, 44, 0, true},    // the special character from distance 0
      {0, 8, 0, 1, 44, 1, false},   // lying on its front it must face away
      {0, 8, 0, 1, 45, 1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 10000 + c.dxPx * 100 + c.dz * 10 + c.mode);
    LineUp({1, 1});
    Place(0, 100, 100, 1, 0);
    Place(1, 100 + c.dxPx, 100, c.victimFacing, 1);
    g_Fighters[1].SetZ(g_Fighters[0].GetZ() + c.dz);
    g_Fighters[1].SetKind(static_cast<uint8_t>(c.kind));
    g_Fighters[1].SetAction(c.action);
    EXPECT_EQ(g_Battle.FindDownedTarget(g_Fighters[0], c.mode) != nullptr, c.found);
  }
}

TEST_F(BattleQueriesTest, DownedFighterNeedsTheSameHeightAndBothActionsLying) {
  LineUp({1, 1});
  Place(0, 100, 100, 1, 0);
  Place(1, 105, 100, 0, 0);  // a teammate counts
  g_Fighters[1].SetAction(ACT_LYING_FACE_UP);
  g_Fighters[1].SetNextAction(ACT_LYING_FACE_UP);
  EXPECT_EQ(SlotOf(g_Battle.FindDownedFighter(g_Fighters[0])), 1);
  // Lower is refused as well as higher: a single unit of height is enough.
  g_Fighters[1].SetZ(g_Fighters[0].GetZ() - 1);
  EXPECT_EQ(g_Battle.FindDownedFighter(g_Fighters[0]), nullptr);
  g_Fighters[1].SetZ(g_Fighters[0].GetZ());
  // Two lying actions are not enough; a face-up pose about to turn face down is refused, though
  // position and height still fit.
  g_Fighters[1].SetNextAction(ACT_LYING_FACE_DOWN);
  EXPECT_EQ(g_Battle.FindDownedFighter(g_Fighters[0]), nullptr);
}

TEST_F(BattleQueriesTest, GrabReachByKindAndStyle) {
  struct Case {
    int kind, style, dxPx;
    bool found;
  };
  // The reach includes its last pixel: style 0 grabs at 16 and misses at 17, style 2 at 12 and 13.
  // Kind 1 reaches 32 whatever the style, so even style 4 grabs there.
  const Case cases[] = {
      {0, 0, 16, true}, {0, 0, 17, false}, {0, 2, 12, true}, {0, 2, 13, false}, {0, 3, 24, true},
      {0, 4, 1, false},  // style 4 grabs nobody
      {1, 4, 32, true},  {1, 0, 33, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000 + c.style * 100 + c.dxPx);
    LineUp({1, 1});
    Place(0, 100, 100, 1, 0);
    Place(1, 100 + c.dxPx, 100, 0, 1);
    g_Fighters[0].SetKind(static_cast<uint8_t>(c.kind));
    g_Fighters[0].SetStyle(static_cast<uint8_t>(c.style));
    g_Fighters[1].SetKind(0);
    EXPECT_EQ(g_Battle.FindGrabTarget(g_Fighters[0]) != nullptr, c.found);
  }
  // A new line-up gives the searcher kind 0 and style 0 again, with a reach of 16. At 10 px the
  // lying action alone rules the target out.
  LineUp({1, 1});
  Place(1, 110, 100, 0, 1);
  g_Fighters[1].SetAction(ACT_LYING_FACE_UP);  // lying: no grab
  EXPECT_EQ(g_Battle.FindGrabTarget(g_Fighters[0]), nullptr);
}

TEST_F(BattleQueriesTest, ADashTargetIsMeasuredFromItsLeadingBox) {
  // Runners' attack boxes reach 30 px ahead; the dash range of style 0 is 24.
  for (const auto& [dxPx, found] : {std::pair{54, true}, std::pair{55, false}, std::pair{31, true}, std::pair{30, false}}) {
    SCOPED_TRACE(dxPx);
    LineUp({1, 1});
    Place(0, 100, 100, 1, 0);
    // The target faces the searcher, so its box reaches back towards it. At 54 px the edge is 54 -
    // 30 = 24 away and in range, at 55 it is 25 and out; at 31 it is 1 away and found, at 30 it is
    // 0 and refused.
    Place(1, 100 + dxPx, 100, 0, 1);
    g_Fighters[0].SetStyle(0);
    g_Fighters[1].SetAction(ACT_RUN);
    EXPECT_EQ(g_Battle.FindDashTarget(g_Fighters[0]) != nullptr, found);
  }
  LineUp({1, 1});
  Place(1, 120, 100, 0, 1);
  g_Fighters[1].SetAction(ACT_RUN);
  g_Fighters[0].SetAction(ACT_JUMP);
  EXPECT_EQ(g_Battle.FindDashTarget(g_Fighters[0]), nullptr) << "only from standing, walking or running";
}

TEST_F(BattleQueriesTest, FightersInAnActionByTeamMode) {
  struct Case {
    int teamMode, hitSameTeam;
    int found;
  };
  // Slot 1 a dizzy teammate 10 px ahead, slot 2 a dizzy opponent 14 px ahead.
  const Case cases[] = {{0, 0, 1}, {1, 0, 2}, {1, 1, 1}, {2, 1, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.teamMode * 10 + c.hitSameTeam);
    LineUp({2, 1});
    g_BattleSetup.HitSameTeam = static_cast<uint8_t>(c.hitSameTeam);
    Place(0, 100, 100, 1, 0);
    Place(1, 110, 100, 0, 0);
    Place(2, 114, 100, 0, 1);
    g_Fighters[1].SetAction(ACT_DIZZY);
    g_Fighters[2].SetAction(ACT_DIZZY);
    EXPECT_EQ(g_Battle.FindFighterInAction(0, ACT_DIZZY, 1, 16, c.teamMode), c.found);
  }
  // The fighters still stand as the last case left them: the opponent is exactly 14 px away, so a
  // range of 14 misses it, and mode 2 rules out the nearer teammate.
  EXPECT_EQ(g_Battle.FindFighterInAction(0, ACT_DIZZY, 1, 14, 2), -1) << "the range is strict";
  // Slot 9 lies outside the eight fighters and gives -1 instead of being used as an index.
  EXPECT_EQ(g_Battle.FindFighterInAction(9, ACT_DIZZY, 1, 14, 2), -1);
}

TEST_F(BattleQueriesTest, TeamMembersAndStandingCounts) {
  LineUp({2, 3});
  // Team 0 takes slots 0 and 1, so member 2 of team 1 is slot 2 + 2 = 4.
  EXPECT_EQ(SlotOf(g_Battle.GetTeamMember(g_Game, 1, 2)), 4);
  EXPECT_EQ(g_Battle.GetTeamMember(g_Game, 1, 3), nullptr) << "an index equal to the team's size";
  EXPECT_EQ(g_Battle.GetTeamMember(g_Game, 2, 0), nullptr);
  EXPECT_EQ(g_Battle.GetTeamMember(g_Game, -1, 0), nullptr);
  EXPECT_TRUE(g_Battle.HasMultiMemberTeam(g_Game));
  EXPECT_EQ(g_Battle.GetTeamStanding(g_Game, 1), 3);
  // Out changes the actions alone. IsTeamMemberStanding sees that at once, while the standing
  // count drops from 3 to 2 only after NoteFighterKnockedOut.
  Out(3);
  EXPECT_FALSE(g_Battle.IsTeamMemberStanding(g_Game, 1, 1));
  EXPECT_TRUE(g_Battle.IsTeamMemberStanding(g_Game, 1, 0));
  g_Battle.NoteFighterKnockedOut(g_Game, g_Fighters[3]);
  EXPECT_EQ(g_Battle.GetTeamStanding(g_Game, 1), 2);
  // 255 marks a fighter that is out but not yet placed; the next battle step replaces it with a
  // real place.
  EXPECT_EQ(g_Game.outcome.fighterPlaces[3], 255);
}

TEST_F(BattleQueriesTest, AKnockOutStrengthensOnlyTeammatesWithTheTeamBonusSkill) {
  LineUp({3, 1});
  g_Game.playMode = PLAY_MODE_BATTLE;
  // Cleared skills and round stats of 100 let any gain be read straight off the result.
  for (int slot = 0; slot < 4; ++slot) {
    for (int i = 0; i < FIGHTER_SKILL_SLOTS; ++i) g_Fighters[slot].SetSkill(i, SKILL_NONE);
    g_Fighters[slot].SetStat(STAT_PUNCH, 100);
    g_Fighters[slot].SetStat(STAT_SPEED, 100);
  }
  g_Fighters[1].SetSkill(0, SKILL_RALLY);
  g_Fighters[3].SetSkill(0, SKILL_RALLY);  // an opponent
  Out(0);
  g_Battle.NoteFighterKnockedOut(g_Game, g_Fighters[0]);
  EXPECT_EQ(g_Fighters[1].GetStat(STAT_PUNCH), 100 + 25 + 5) << "the share of a team of three";
  // The punch bonus is 30 and speed gains a quarter of it; integer division makes that 7, so 107.
  EXPECT_EQ(g_Fighters[1].GetStat(STAT_SPEED), 100 + 30 / 4);
  EXPECT_EQ(g_Fighters[2].GetStat(STAT_PUNCH), 100) << "no skill";
  EXPECT_EQ(g_Fighters[3].GetStat(STAT_PUNCH), 100) << "another team";
  EXPECT_EQ(g_Fighters[0].GetStat(STAT_PUNCH), 100) << "not the one who went out";
}

TEST_F(BattleQueriesTest, OneOfTwoFightersOutTogetherComingBackMovesTheOtherDown) {
  LineUp({1, 1, 1, 1});
  Out(1);
  Out(2);
  g_Battle.NoteFighterKnockedOut(g_Game, g_Fighters[1]);
  g_Battle.NoteFighterKnockedOut(g_Game, g_Fighters[2]);
  // Both went out before this step, so they share a place: the counter falls from 5 by two to 3,
  // and both get 3.
  g_Battle.RunBattleStep(g_Game);
  ASSERT_EQ(g_Game.outcome.fighterPlaces[1], 3);
  ASSERT_EQ(g_Game.outcome.fighterPlaces[2], 3);
  ASSERT_EQ(g_Game.outcome.fighterPlaceCounter, 3);
  // With slot 1 back, slot 2 is the only one of four still out, so its place moves from 3 to 4 and
  // the counter rises to 4. Place 0 means none yet.
  g_Battle.NoteFighterBackInPlay(g_Game, g_Fighters[1]);
  EXPECT_EQ(g_Game.outcome.fighterPlaces[1], 0);
  EXPECT_EQ(g_Game.outcome.fighterPlaces[2], 4);
  EXPECT_EQ(g_Game.outcome.fighterPlaceCounter, 4);
  EXPECT_EQ(g_Game.outcome.standingCounts[1], 1);
  // One that never went out has nothing to give back.
  g_Battle.NoteFighterBackInPlay(g_Game, g_Fighters[0]);
  EXPECT_EQ(g_Game.outcome.fighterPlaceCounter, 4);
  EXPECT_EQ(g_Game.outcome.standingCounts[0], 1);
}

TEST_F(BattleQueriesTest, SurvivalCountsAKillOnlyForTheOpponents) {
  LineUp({1, 2});
  // The mode is switched after the line-up, so the battle was started as an ordinary one and the
  // knock-outs are counted as survival.
  g_Game.playMode = PLAY_MODE_SURVIVAL;
  g_Game.survival.kills = 0;
  g_Battle.NoteFighterKnockedOut(g_Game, g_Fighters[1]);
  EXPECT_EQ(g_Game.survival.kills, 1);
  EXPECT_GT(g_Game.survival.respawnDelays[1], 0);
  // The player's own side going out adds no kill and sets no respawn delay.
  g_Battle.NoteFighterKnockedOut(g_Game, g_Fighters[0]);
  EXPECT_EQ(g_Game.survival.kills, 1);
  EXPECT_EQ(g_Game.survival.respawnDelays[0], 0);
  // The fixture does not reset the survival counters, so they are cleared here for the tests that
  // follow.
  g_Game.survival.kills = 0;
  g_Game.survival.respawnDelays[1] = 0;
}

TEST_F(BattleQueriesTest, RandomTargetsKeepToTheTeamsTheCallerAsksFor) {
  LineUp({2, 1});
  g_BattleSetup.HitSameTeam = 1;
  std::set<int> special, weapons;
  // Draws from 199 fixed seeds are collected in sets, so the test repeats exactly and shows which
  // slots can come up, not how often. The searcher's own slot 0 must not appear in either set.
  for (uint32_t seed = 1; seed < 200; ++seed) {
    SeedRandom(seed);
    special.insert(SlotOf(g_Battle.PickRandomTarget(g_Fighters[0], nullptr, 0)));
    weapons.insert(SlotOf(g_Battle.PickRandomTarget(g_Fighters[0], nullptr, 1)));
  }
  // With HitSameTeam on, a last argument of 0 lets the teammate in slot 1 be drawn; 1 keeps to
  // opponents all the same.
  EXPECT_EQ(special, (std::set<int>{1, 2}));
  EXPECT_EQ(weapons, (std::set<int>{2}));
  // The second argument is a fighter to leave out; without slot 2 no opponent remains, and the
  // result is null.
  EXPECT_EQ(g_Battle.PickRandomTarget(g_Fighters[0], &g_Fighters[2], 1), nullptr);
  // The array is indexed by slot, and the entries not listed are zero, so just slot 2 is barred.
  const uint8_t excluded[8] = {0, 0, 1};
  EXPECT_EQ(g_Battle.PickRandomOpponentExcept(g_Fighters[0], excluded), nullptr);
  // LineUp puts both members of the team under computer control, yet the count is 1: the asking
  // fighter is not included.
  EXPECT_EQ(g_Battle.CountCpuTeammates(g_Fighters[0]), 1);
}

TEST_F(BattleQueriesTest, CombinationPartnerFacesBackEightToSixteenAhead) {
  struct Case {
    int on, dxPx, facing;
    bool found;
  };
  // Both ends of the range count: 8 and 16 are found, 7 and 17 are not. Facing 0 turns the partner
  // towards the searcher, and the switch must be on.
  const Case cases[] = {{1, 8, 0, true}, {1, 16, 0, true}, {1, 7, 0, false}, {1, 17, 0, false},
                        {1, 10, 1, false}, {0, 10, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.on * 1000 + c.dxPx * 10 + c.facing);
    LineUp({2});
    g_BattleSetup.UseCombineMove = static_cast<uint8_t>(c.on);
    Place(0, 100, 100, 1, 0);
    Place(1, 100 + c.dxPx, 100, c.facing, 0);
    EXPECT_EQ(g_Battle.FindCombineMovePartner(&g_Fighters[0]) != nullptr, c.found);
  }
}

TEST_F(BattleQueriesTest, BoxesOverlapWithTouchingEdges) {
  struct Case {
    Rect a, b;
    bool overlap;
  };
  // Edges belong to the box: right 10 against left 10 overlaps, against 11 it does not. Corners
  // that meet and a box inside the other count too.
  const Case cases[] = {
      {{0, 0, 10, 10}, {10, 0, 20, 10}, true},   {{0, 0, 10, 10}, {11, 0, 20, 10}, false},
      {{0, 0, 10, 10}, {0, 10, 10, 20}, true},   {{0, 0, 10, 10}, {0, 11, 10, 20}, false},
      {{0, 0, 10, 10}, {-5, -5, 0, 0}, true},    {{0, 0, 10, 10}, {2, 2, 3, 3}, true},
      {{0, 0, 10, 10}, {-20, 2, -11, 3}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BoxesOverlap(c.a, c.b), c.overlap) << c.b.left << "," << c.b.top;
    EXPECT_EQ(BoxesOverlap(c.b, c.a), c.overlap) << "either way round";
  }
}

TEST_F(BattleQueriesTest, AThreatFacingAwayCountsOnlyClose) {
  struct Case {
    int dxPx, attackerFacing, friendlyFire, team;
    bool threat;
  };
  // The fighter stands at 100; the attacker at 100 - dx.
  const Case cases[] = {
      {32, 1, 0, 1, true},  {33, 1, 0, 1, false}, {8, 0, 0, 1, true}, {9, 0, 0, 1, false},
      {10, 1, 1, 0, true},  {10, 1, 2, 0, false}, {10, 1, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dxPx * 100 + c.attackerFacing * 10 + c.friendlyFire);
    LineUp({1, 1});
    Place(0, 100, 100, 0, 0);
    Place(1, 100 - c.dxPx, 100, c.attackerFacing, c.team);
    ControlTestAccess::SetAttackPhase(g_Fighters[1], 1);
    // At 10 px and facing the fighter, an attacker on the same team is in reach, so this mode
    // alone decides: 1 threatens, 0 and 2 do not.
    ControlTestAccess::SetFriendlyFireMode(g_Fighters[1], static_cast<uint8_t>(c.friendlyFire));
    EXPECT_EQ(g_Battle.IsThreatenedByAttacker(g_Fighters[0]), c.threat);
  }
}

TEST_F(BattleQueriesTest, AFloorSpotSearchEndsOnAMapWithoutFreeGround) {
  LineUp({1, 1});
  int32_t x = -1, y = -1;
  ASSERT_TRUE(g_Battle.FindRandomFloorSpot(g_Game, x, y));
  // A cell is 8 px wide, or 800 position units, so dividing by 800 gives the cell.
  EXPECT_TRUE(IsCellFreeOn(g_Game, x / 800, y / 800));
  for (int cy = 0; cy < g_Game.GetMapRows(); ++cy)
    for (int cx = 0; cx < g_Game.GetMapColumns(); ++cx)
      if (cx != 40 || cy != 7) g_Game.SetMapCell(cx, cy, 0, 255, 0);  // walls
  ASSERT_TRUE(g_Battle.FindRandomFloorSpot(g_Game, x, y)) << "one free cell is still found";
  EXPECT_EQ(x / 800, 40);
  EXPECT_EQ(y / 800, 7);
  // With the last free cell walled up the search has to give up and return false, not go on
  // drawing spots.
  g_Game.SetMapCell(40, 7, 0, 255, 0);
  EXPECT_FALSE(g_Battle.FindRandomFloorSpot(g_Game, x, y));
}

// At file scope, so that the hook's lambda can record into it without capturing anything.
std::vector<std::pair<int, CellRect>> g_rebuilds;

TEST_F(BattleQueriesTest, ChangedCellsReachEachComputerPlayerOnceAndAreCleared) {
  LineUp({1, 2});
  // Slot 0 becomes a human player, so the changes should reach slots 1 and 2 alone.
  g_Fighters[0].SetCpu(0);
  g_rebuilds.clear();
  SetNavRebuildHook([](Fighter& f, const CellRect& r) { g_rebuilds.push_back({static_cast<int>(&f - g_Fighters), r}); });
  StageMap& map = g_Game.stage.GetMap();
  for (int y = 4; y < 6; ++y)
    for (int x = 10; x < 13; ++x) map.MarkChanged(x, y, 1);
  // The cells were marked directly on the map, so the flag that goes with them is raised by hand.
  g_Game.mapChanged = 1;
  g_Battle.ApplyStageChanges(g_Game);
  // The hook is removed before the first ASSERT, which would leave the test early and keep it
  // installed.
  SetNavRebuildHook(nullptr);
  ASSERT_EQ(g_rebuilds.size(), 2u);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(g_rebuilds[i].first, i + 1);
    // The marked cells span x 10 to 12 and y 4 to 5. The low edges move out by one, to 9 and 3,
    // and the high edges by two, to 14 and 7.
    const CellRect& r = g_rebuilds[i].second;
    EXPECT_EQ(r.left, 9);
    EXPECT_EQ(r.top, 3);
    EXPECT_EQ(r.right, 14);
    EXPECT_EQ(r.bottom, 7);
  }
  for (int y = 4; y < 6; ++y)
    for (int x = 10; x < 13; ++x) EXPECT_EQ(map.IsChanged(x, y), 0);
  EXPECT_EQ(g_Game.mapChanged, 0);
}

TEST_F(BattleQueriesTest, StageTrapsCountFromOne) {
  StageMap& map = g_Game.stage.GetMap();
  // Two traps make 1 and 2 the valid numbers; number n is the map's trap n - 1, and 0 gives null.
  ASSERT_EQ(map.AllocTraps(2), 1);
  EXPECT_EQ(g_Battle.GetStageTrap(g_Game, 0), nullptr);
  EXPECT_EQ(g_Battle.GetStageTrap(g_Game, 1), map.GetTrap(0));
  EXPECT_EQ(g_Battle.GetStageTrap(g_Game, 2), map.GetTrap(1));
  EXPECT_EQ(g_Battle.GetStageTrap(g_Game, 3), nullptr) << "a number past the map's list";
  EXPECT_EQ(g_Battle.GetStageTrap(g_Game, 65535), nullptr);
}

TEST_F(BattleQueriesTest, ReviveBringsBackAKnockedOutTeammateAndDrawsNothingWithoutOne) {
  LineUp({3, 1});
  SeedRandom(5);
  // An unchanged random state proves that no number was drawn, so a call without a candidate does
  // not shift later random results.
  const uint32_t before = GetRandomState();
  g_Battle.ReviveRandomTeammate(g_Game, &g_Fighters[0]);
  EXPECT_EQ(GetRandomState(), before) << "nobody out: no random number drawn";
  // Slot 2 is now the only teammate out, so the random choice has one possible result.
  Out(2);
  Out(3);  // an opponent is never brought back
  g_Battle.ReviveRandomTeammate(g_Game, &g_Fighters[0]);
  EXPECT_NE(g_Fighters[2].GetAction(), ACT_OUT);
  EXPECT_EQ(g_Fighters[3].GetAction(), ACT_OUT);
  g_Battle.ReviveRandomTeammate(g_Game, nullptr);
}

}  // namespace
