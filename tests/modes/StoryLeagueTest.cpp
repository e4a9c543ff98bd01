// The league's scenes' decisions: the line-up a match table sends into the
// battle and the stage it plays on, the finishing orders and points of a
// round, the experience both players earn, growth and the skills that feats
// teach.
#include <gtest/gtest.h>

#include <numeric>
#include <set>
#include <vector>

#include "battle/Battle.h"
#include "data/BattleSetup.h"
#include "fighter/ActionIds.h"
#include "fighter/ControlFixture.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "game/League.h"
#include "modes/ModeScenes.h"
#include "modes/StoryScenes.h"
#include "platform/Random.h"
#include "support/TestHost.h"
#include "support/TournamentFixture.h"

namespace {

// Fills the league's global state by hand, runs one decision of a scene on it and checks what that
// leaves in g_Game. For a round, MakeLeague writes the teams and draws the bracket, Places stands
// in for the battle's outcome, OrderMatchResults then ranks the groups and AddRoundPoints pays by
// that ranking, so the calls need this order. The experience tests put two fighters on the field
// in place of a battle. The growth tests work on a StoryChar of their own and use no fixture.
class StoryLeague : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    g_Battle.stageCount = 9;
    g_Game.nextScene = SCENE_NONE;
    // The league's rules run in the story (not survival, which scales the
    // fighters' HP as a computer opponent's).
    g_Game.playMode = PLAY_MODE_STORY;
    SeedRandom(11);
  }

  // A league of `teams` at round `round`; team t's members are roster 2t and
  // 2t + 1 (codes + 2) and its colour t.
  static void MakeLeague(uint8_t teams, uint8_t perFight, uint8_t round) {
    StoryState& st = g_Game.story;
    st.teamCount = teams;
    st.teamsPerFight = perFight;
    st.round = round;
    // Fills the slots past `teams` as well, so nothing of a larger league stays behind.
    for (int t = 0; t < STORY_MAX_TEAMS; ++t) {
      st.points[t] = 0;
      // Codes 0 and 1 are the two players; from 2 on a code is a roster index plus 2.
      st.pairs[t][0] = static_cast<uint16_t>(t == 0 ? 0 : 2 * t + 2);
      st.pairs[t][1] = static_cast<uint16_t>(t == 0 ? 1 : 2 * t + 3);
      st.colours[t] = static_cast<uint8_t>(t);
    }
    // Comes last, since the bracket is built from the fields set above.
    MakeBracket(st, g_Game.league);
  }
  // Takes one place per battle team, counted from 1, in the order in which the group stands in the
  // battle, not by league team number.
  static void Places(std::vector<int> places) {
    std::fill(std::begin(g_Game.outcome.teamPlaces), std::end(g_Game.outcome.teamPlaces), 0);
    for (size_t t = 0; t < places.size(); ++t) g_Game.outcome.teamPlaces[t] = static_cast<uint8_t>(places[t]);
    g_BattleSetup.teamCount = static_cast<uint8_t>(places.size());
  }
  static std::vector<int> Points(std::vector<int> teams) {
    std::vector<int> out;
    for (int t : teams) out.push_back(g_Game.story.points[t]);
    return out;
  }

  qvtest::TournamentWorld world_{40};
};

TEST_F(StoryLeague, PointsByPlaceAndGroupSize) {
  EXPECT_EQ(LeaguePoints(0, 2), 4);
  EXPECT_EQ(LeaguePoints(1, 2), 2);
  // Groups of three and four share one scale that drops by one a place, while a group of two drops
  // by two.
  for (int n = 3; n <= 4; ++n)
    for (int p = 0; p < n; ++p) EXPECT_EQ(LeaguePoints(p, n), 4 - p);
}

TEST_F(StoryLeague, TheStageRuleNeverPlaysTheFinalsStage) {
  EXPECT_EQ(LeagueStage(1, 8), 1);
  EXPECT_EQ(LeagueStage(6, 8), 6);
  EXPECT_EQ(LeagueStage(7, 8), 1);
  EXPECT_EQ(LeagueStage(16, 8), 4);
  EXPECT_EQ(LeagueStage(17, 8), 7);
  EXPECT_EQ(LeagueStage(6, 5), 1) << "a short list cycles through what it has";
  std::set<int> drawn;
  // Rounds 1 to 17 in turn, about 176 times each, so that a random pick has the chance to show
  // every stage it can give; 8 must stay out.
  for (int i = 0; i < 3000; ++i) drawn.insert(LeagueStage(1 + i % 17, 12));
  EXPECT_EQ(drawn, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12}));
}

TEST_F(StoryLeague, TheMatchSendsThePlayersGroupIntoTheBattle) {
  g_Game.cast.chars[0].SetStyle(3);
  g_Game.cast.chars[1].SetStyle(1);
  MakeLeague(8, 4, 2);  // groups 0 3 6 1 | 4 7 2 5
  g_Game.story.colours[0] = 5;
  SetupStoryMatch(g_Game);
  EXPECT_EQ(g_Game.nextScene, SCENE_FIGHT);
  EXPECT_EQ(g_BattleSetup.fighterCount, 8);
  EXPECT_EQ(g_BattleSetup.humanCount, 1);
  EXPECT_EQ(g_BattleSetup.cpuCount, 7);
  EXPECT_EQ(g_BattleSetup.teamCount, 4);
  // Team 3 has codes 8 and 9, team 6 codes 14 and 15, team 1 codes 4 and 5; less 2 they are roster
  // entries 6, 7, 12, 13, 2 and 3. Slots 0 and 1 are the players' team and keep their codes.
  const uint16_t characters[8] = {0, 1, 6, 7, 12, 13, 2, 3};  // teams 3, 6 and 1 as roster indices
  const uint8_t colours[8] = {5, 5, 3, 3, 6, 6, 1, 1};
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(g_BattleSetup.participantOrder[k], k);
    EXPECT_EQ(g_Game.lineUp.characters[k], characters[k]) << k;
    EXPECT_EQ(g_Game.lineUp.colours[k], colours[k]) << k;
    EXPECT_EQ(g_Game.lineUp.kinds[k], 0);
    EXPECT_EQ(g_Game.lineUp.teamSizes[k], k < 4 ? 2 : 0);
  }
  EXPECT_EQ(g_Game.lineUp.styles[0], 3);
  EXPECT_EQ(g_Game.lineUp.styles[1], 1);
  EXPECT_EQ(g_Game.lineUp.styles[2], 6 % 5) << "a roster character fights in its entry's style";
  EXPECT_NE(g_Game.defaultSetup.stage, 8);
  EXPECT_GE(g_Game.defaultSetup.stage, 1);

  // Two players, groups of two: the partner is the second human.
  g_Game.cast.playerCount = 2;
  MakeLeague(4, 2, 1);
  SetupStoryMatch(g_Game);
  EXPECT_EQ(g_BattleSetup.fighterCount, 4);
  EXPECT_EQ(g_BattleSetup.humanCount, 2);
  EXPECT_EQ(g_BattleSetup.cpuCount, 2);
  EXPECT_EQ(g_BattleSetup.teamCount, 2);
}

TEST_F(StoryLeague, SharedPlacesShareTheirPointsAndOtherGroupsHandOutTheWholeColumn) {
  MakeLeague(8, 4, 1);  // 0 2 4 6 | 1 3 5 7
  // Two third places: both take the 2 points of place 3, and the single point of place 4 goes to
  // nobody.
  Places({1, 2, 3, 3});
  OrderMatchResults(g_Game);
  AddRoundPoints(g_Game);
  EXPECT_EQ(Points({0, 2, 4, 6}), (std::vector<int>{4, 3, 2, 2}));
  // Their order is random, but four distinct places pay 4, 3, 2 and 1, so the sorted points are
  // fixed.
  std::vector<int> others = Points({1, 3, 5, 7});
  std::sort(others.begin(), others.end());
  EXPECT_EQ(others, (std::vector<int>{1, 2, 3, 4}));

  // The players' group stands in place order, ties in battle-team order.
  MakeLeague(8, 4, 1);
  // Read against the group 0 2 4 6: team 2 is first, team 4 second, and 0 and 6 share third place,
  // with 0 ahead as the earlier battle team. The places kept by the league count from 0.
  Places({3, 1, 2, 3});
  OrderMatchResults(g_Game);
  const League& l = g_Game.league;
  EXPECT_EQ(std::vector<int>(l.groupResults[0], l.groupResults[0] + 4), (std::vector<int>{2, 4, 0, 6}));
  EXPECT_EQ(std::vector<int>(l.places, l.places + 4), (std::vector<int>{0, 1, 2, 2}));

  // A group of two whose teams fell in the same step.
  MakeLeague(4, 2, 1);
  Places({1, 1});
  OrderMatchResults(g_Game);
  AddRoundPoints(g_Game);
  const int mine = g_Game.league.GroupOf(0);
  EXPECT_EQ(Points({g_Game.league.groups[mine][0], g_Game.league.groups[mine][1]}), (std::vector<int>{4, 4}));
}

TEST_F(StoryLeague, TheComputerGroupsOrdersChangeFromRoundToRound) {
  std::set<std::vector<int>> orders;
  // No new seed inside the loop: each pass goes on in the random sequence, which is what lets the
  // orders differ. Four teams have 24 possible orders.
  for (int i = 0; i < 20; ++i) {
    MakeLeague(8, 4, 1);
    Places({1, 2, 3, 4});
    OrderMatchResults(g_Game);
    const uint8_t* r = g_Game.league.groupResults[1];
    std::vector<int> order(r, r + 4);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{1, 3, 5, 7}));
    orders.insert(order);
  }
  EXPECT_GT(orders.size(), 5u);
}

TEST_F(StoryLeague, TheFirstStoryDemoComesBeforeTheRankingAfterEveryFifthRound) {
  for (uint8_t round : {1, 4, 5, 6, 10, 15, 17}) {
    MakeLeague(8, 4, round);
    Places({1, 2, 3, 4});
    OrderMatchResults(g_Game);
    g_Game.nextScene = SCENE_NONE;
    // Set to the other value first, so the check sees that the decision writes it.
    g_Game.rankingOpener = RANKING_FROM_ANTEROOM;
    DecideMatchResult(g_Game);
    EXPECT_EQ(g_Game.story.points[0], 4) << "round " << int{round};
    // Set on the demo's rounds too, because the ranking comes after it.
    EXPECT_EQ(g_Game.rankingOpener, RANKING_AFTER_MATCH);
    if (round % 5 == 0) {
      EXPECT_EQ(g_Game.nextScene, SCENE_DEMO) << "round " << int{round};
      EXPECT_EQ(g_Game.demo.selector, 2);
    } else {
      EXPECT_EQ(g_Game.nextScene, SCENE_RANKING) << "round " << int{round};
    }
  }
}

TEST_F(StoryLeague, TheRankingAfterAMatchAwardsAndGoesToTheLevelUpOnlyWhenSomeoneGainedALevel) {
  for (Fighter& f : g_Fighters) f.ResetState();
  Places({1, 2});
  g_Game.rankingOpener = RANKING_AFTER_MATCH;
  g_Game.cast.chars[0].SetExperience(0);
  g_Game.cast.chars[1].SetExperience(0);
  DecideRanking(g_Game);
  EXPECT_EQ(g_Game.nextScene, SCENE_LEVEL_UP) << "any award is 100 points or more";
  // From the anteroom the ranking only shows.
  g_Game.nextScene = SCENE_NONE;
  g_Game.rankingOpener = RANKING_FROM_ANTEROOM;
  g_Game.cast.chars[0].SetExperience(50);
  DecideRanking(g_Game);
  EXPECT_EQ(g_Game.nextScene, SCENE_ANTEROOM);
  EXPECT_EQ(g_Game.cast.chars[0].GetExperience(), 50);
  g_Game.nextScene = SCENE_NONE;
  // Neither of the two openers: the ranking then leads nowhere.
  g_Game.rankingOpener = 2;
  DecideRanking(g_Game);
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
}

TEST_F(StoryLeague, PagesRunAsFarAsTheGroupsAndColumnsGo) {
  PadKeys down, up, right, left;
  down.dy = 1, up.dy = -1, right.dx = 1, left.dx = -1;
  const auto press = [](const PadKeys& k, int n, int (*respond)(Game&, const PadKeys&)) {
    for (int i = 0; i < n; ++i) respond(g_Game, k);
    return g_Game.league.page;
  };
  MakeLeague(16, 2, 1);  // eight groups, three a page
  EnterMatchTable(g_Game);
  g_Game.wipe.state = WIPE_NONE;
  // The page is the first group shown and moves by one: 8 groups less 3 on view leave 5 as the
  // last start.
  EXPECT_EQ(press(down, 9, RespondToMatchTable), 5);
  EXPECT_EQ(press(up, 2, RespondToMatchTable), 3);
  EXPECT_EQ(press(up, 9, RespondToMatchTable), 0);
  MakeLeague(8, 4, 1);  // two groups: one page
  EnterMatchTable(g_Game);
  EXPECT_EQ(press(down, 3, RespondToMatchTable), 0);
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);

  MakeLeague(16, 2, 1);
  Places({1, 2});
  EnterMatchResult(g_Game);
  EXPECT_EQ(press(right, 9, RespondToLeaguePage), 6) << "two groups a page";
  EnterRanking(g_Game);
  EXPECT_EQ(press(right, 5, RespondToLeaguePage), 2) << "four columns of four, two a page";
  EXPECT_EQ(press(left, 1, RespondToLeaguePage), 1);
  MakeLeague(8, 4, 1);
  EnterRanking(g_Game);
  EXPECT_EQ(press(right, 2, RespondToLeaguePage), 0);
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
}

// ---- experience ---------------------------------------------------------------------

void Fighter2(int slot, bool inPlay, int hp, int maxHp) {
  Fighter& f = g_Fighters[slot];
  f.ResetState();
  f.SetStat(STAT_MAX_HP, static_cast<uint16_t>(maxHp));
  f.SetHp(static_cast<uint16_t>(hp));
  f.SetAction(inPlay ? ACT_STAND : ACT_OUT);
  ControlTestAccess::SetBattleCounts(f, 0, 0, 0, 0);
}

TEST_F(StoryLeague, AwardsAddUpFromWhatTheBattleLeft) {
  StoryChar& a = g_Game.cast.chars[0];
  StoryChar& b = g_Game.cast.chars[1];
  // 95 + 190 = 285 makes two levels and leaves 85; the partner starts from 0 and gets one level
  // and 90.
  a.SetExperience(95);
  b.SetExperience(0);
  g_Game.story.defeatCount = 0;
  Fighter2(0, true, 100, 100);
  Fighter2(1, true, 100, 100);
  Places({1, 2});
  AwardMatchExperience(g_Game);
  EXPECT_EQ(g_Game.league.levelsGained[0], 2) << "190 points on 95";
  EXPECT_EQ(a.GetExperience(), 85);
  EXPECT_EQ(g_Game.league.levelsGained[1], 1);
  EXPECT_EQ(b.GetExperience(), 90);

  // Both knocked out short of full HP, placed fourth: 100 points each.
  a.SetExperience(40);
  b.SetExperience(0);
  Fighter2(0, false, 0, 100);
  // Out with HP left over: it counts as a defeat all the same, which makes defeatCount 2 below.
  Fighter2(1, false, 3, 100);
  Places({4, 1, 2, 3});
  AwardMatchExperience(g_Game);
  EXPECT_EQ(g_Game.league.levelsGained[0], 1);
  EXPECT_EQ(a.GetExperience(), 40);
  EXPECT_EQ(g_Game.league.levelsGained[1], 1);
  EXPECT_EQ(g_Game.story.defeatCount, 2);

  // Standing short of full HP next to a fallen partner, second: 100 + 25 + 20.
  a.SetExperience(0);
  Fighter2(0, true, 50, 100);
  Fighter2(1, false, 0, 100);
  Places({2, 1});
  AwardMatchExperience(g_Game);
  EXPECT_EQ(a.GetExperience(), 45);
}

TEST_F(StoryLeague, FeatsCountOnlyForAFighterStillInPlay) {
  StoryChar& a = g_Game.cast.chars[0];
  StoryChar& b = g_Game.cast.chars[1];
  for (int k = 0; k < STORY_FEAT_KINDS; ++k) a.SetFeatCount(k, 3), b.SetFeatCount(k, 3);
  a.SetFeatCount(2, 255);
  // 10 of 100 HP is just low enough for its feat; the second part tries 11.
  Fighter2(0, true, 10, 100);
  ControlTestAccess::SetBattleCounts(g_Fighters[0], 1, 3, 10, 12);
  Fighter2(1, false, 0, 100);
  // High counts on a fighter that is out, with the same weapon as its partner, so that being out
  // is what withholds the feats.
  ControlTestAccess::SetBattleCounts(g_Fighters[1], 0, 9, 20, 20);
  g_Game.story.carriedWeapon[0] = 12;
  g_Game.story.carriedWeapon[1] = 12;
  Places({1});
  AwardMatchExperience(g_Game);
  EXPECT_EQ(a.GetFeatCount(0), 4);
  EXPECT_EQ(a.GetFeatCount(1), 4);
  EXPECT_EQ(a.GetFeatCount(2), 0) << "past 255 the count starts again";
  EXPECT_EQ(a.GetFeatCount(3), 4);
  EXPECT_EQ(a.GetFeatCount(4), 4);
  for (int k = 0; k < STORY_FEAT_KINDS; ++k) EXPECT_EQ(b.GetFeatCount(k), 3) << k;
  // 11% of max HP, nine run attacks, a weapon of another kind: none of those feats.
  Fighter2(0, true, 11, 100);
  ControlTestAccess::SetBattleCounts(g_Fighters[0], 3, 3, 9, 9);
  g_Game.story.carriedWeapon[0] = 11;
  AwardMatchExperience(g_Game);
  for (int k = 0; k < STORY_FEAT_KINDS; ++k) EXPECT_EQ(a.GetFeatCount(k), k == 2 ? 0 : 4) << k;
}

TEST(StoryGrowth, AddExperienceMakesALevelOfEveryHundred) {
  StoryChar c;
  c.SetExperience(95);
  EXPECT_EQ(c.AddExperience(190), 2);
  EXPECT_EQ(c.GetExperience(), 85);
  EXPECT_EQ(c.AddExperience(14), 0);
  EXPECT_EQ(c.GetExperience(), 99);
}

TEST(StoryGrowth, GrowthRatesGatherInTheirAccumulators) {
  StoryChar c;
  c.SetLevel(1);
  for (int k = 0; k < STORY_STAT_COUNT; ++k) {
    c.SetStat(k, 50);
    c.SetGrowthRate(k, 12);
  }
  c.SetGrowthRate(STORY_THROW, 10);
  c.SetGrowthRate(STORY_WEAPON, 20);
  // Punch turns every ten gathered into a point: 12 gives 1 and leaves 2. Speed needs a hundred,
  // so its 12 stay in the accumulator.
  c.GrowStats(1);
  EXPECT_EQ(c.GetLevel(), 2);
  EXPECT_EQ(c.GetStat(STORY_HP), 53);
  EXPECT_EQ(c.GetGrowthAccumulator(STORY_HP), 2);
  EXPECT_EQ(c.GetStat(STORY_PUNCH), 51);
  EXPECT_EQ(c.GetGrowthAccumulator(STORY_PUNCH), 2);
  EXPECT_EQ(c.GetStat(STORY_THROW), 51);
  EXPECT_EQ(c.GetStat(STORY_WEAPON), 52);
  EXPECT_EQ(c.GetGrowthAccumulator(STORY_WEAPON), 0);
  EXPECT_EQ(c.GetStat(STORY_SPEED), 50);
  EXPECT_EQ(c.GetGrowthAccumulator(STORY_SPEED), 12);
  c.GrowStats(7);  // speed has gathered 96
  EXPECT_EQ(c.GetStat(STORY_SPEED), 50);
  EXPECT_EQ(c.GetStat(STORY_PUNCH), 51 + 8);  // 2 + 84 tenths
  EXPECT_EQ(c.GetGrowthAccumulator(STORY_PUNCH), 6);
  c.GrowStats(1);
  EXPECT_EQ(c.GetStat(STORY_SPEED), 51);
  EXPECT_EQ(c.GetGrowthAccumulator(STORY_SPEED), 8);
  // No levels, no growth: the level stays at 1 + 1 + 7 + 1 = 10.
  c.GrowStats(0);
  EXPECT_EQ(c.GetLevel(), 10);

  // The stats stop at 65535, where a 16-bit wrap would drop them to almost nothing.
  c.SetStat(STORY_HP, 65534);
  c.SetStat(STORY_KICK, 65535);
  c.GrowStats(3);
  EXPECT_EQ(c.GetStat(STORY_HP), 65535);
  EXPECT_EQ(c.GetStat(STORY_KICK), 65535);
}

// There are three skill bytes, two of them taken here. Whether one is free is settled at the start
// of the call, not per feat: feat 1 takes the last byte, and feat 2 still resets its count and
// adds to the result, though its skill finds no place.
TEST(StoryGrowth, FeatsTeachTheirSkillsWhileASkillByteIsFree) {
  StoryChar c;
  c.SetStyle(0);
  c.SetSkill(0, SKILL_MACH_STOMP);
  c.SetSkill(1, SKILL_TORNADO_ATTACK);
  c.SetFeatCount(1, 17);
  c.SetFeatCount(2, 17);
  // One short of what feat 0 needs: 33 stays put here, while 34 teaches the skill further down.
  c.SetFeatCount(0, 33);
  EXPECT_EQ(LearnFeatSkills(c, true), 2) << "the second feat finds the bytes full but sounds all the same";
  EXPECT_TRUE(c.HasSkill(SKILL_LOW_HP_REVERSAL));
  EXPECT_FALSE(c.HasSkill(SKILL_FAST));
  EXPECT_EQ(c.GetFeatCount(1), 0);
  EXPECT_EQ(c.GetFeatCount(2), 0);
  EXPECT_EQ(c.GetFeatCount(0), 33);
  // Three skills: nothing more is learned or reset.
  c.SetFeatCount(4, 20);
  EXPECT_EQ(LearnFeatSkills(c, true), 0);
  EXPECT_EQ(c.GetFeatCount(4), 20);

  StoryChar d;
  d.SetStyle(0);
  d.SetSkill(0, SKILL_FAST);
  d.SetFeatCount(2, 40);
  d.SetFeatCount(0, 34);
  // The second argument says whether the fighter is still in play; when it is false, a count that
  // is high enough isn't used up either.
  EXPECT_EQ(LearnFeatSkills(d, false), 0) << "a knocked-out fighter learns nothing";
  EXPECT_EQ(d.GetFeatCount(0), 34);
  EXPECT_EQ(LearnFeatSkills(d, true), 1);
  EXPECT_TRUE(d.HasSkill(SKILL_SUPER_ARMOUR));
  EXPECT_EQ(d.GetFeatCount(2), 40) << "a skill held already keeps its feat counting";
}

TEST_F(StoryLeague, TheLevelUpGrowsEachPlayerByTheLevelsGainedOnce) {
  StoryChar& a = g_Game.cast.chars[0];
  StoryChar& b = g_Game.cast.chars[1];
  a.SetLevel(3);
  b.SetLevel(5);
  a.SetGrowthRate(STORY_PUNCH, 10);
  a.SetStat(STORY_PUNCH, 40);
  // Rate 10 over two levels gathers 20, which is two punch points: 40 becomes 42.
  g_Game.league.levelsGained[0] = 2;
  g_Game.league.levelsGained[1] = 0;
  g_Game.league.inPlay[0] = g_Game.league.inPlay[1] = true;
  EnterLevelUp(g_Game);
  EXPECT_EQ(g_Game.scene, SCENE_LEVEL_UP);
  EXPECT_EQ(a.GetLevel(), 5);
  EXPECT_EQ(a.GetStat(STORY_PUNCH), 42);
  EXPECT_EQ(b.GetLevel(), 5);
}

}  // namespace
