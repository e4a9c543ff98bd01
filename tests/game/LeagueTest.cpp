// The story league: the groups of every round for every league size, the
// ranking with shared ranks, the list file of computer pairs and the draw
// of the pairs from the roster.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/Palette.h"
#include "data/Roster.h"
#include "game/League.h"
#include "platform/Random.h"
#include "platform/TextReader.h"
#include "support/TournamentFixture.h"

namespace {

StoryState League8(uint8_t teams, uint8_t perFight, uint8_t round) {
  StoryState st;
  st.teamCount = teams;
  st.teamsPerFight = perFight;
  st.round = round;
  std::fill(std::begin(st.points), std::end(st.points), 0);
  return st;
}

std::vector<std::vector<int>> Groups(const League& l) {
  std::vector<std::vector<int>> out;
  for (int g = 0; g < l.groupCount; ++g) out.emplace_back(l.groups[g], l.groups[g] + l.groupSizes[g]);
  return out;
}

TEST(LeagueBracket, EveryRoundOfEveryLeagueFieldsEachTeamOnceInGroupsOfTwoOrMore) {
  for (int s = 2; s <= 4; ++s)
    for (int n = 2; n <= 16; ++n)
      for (int round = 0; round <= 20; ++round) {
        StoryState st = League8(static_cast<uint8_t>(n), static_cast<uint8_t>(s), static_cast<uint8_t>(round));
        for (int t = 0; t < n; ++t) st.points[t] = static_cast<uint16_t>((t * 7 + round) % 5);
        League l;
        MakeBracket(st, l);
        std::multiset<int> seen;
        ASSERT_LE(l.groupCount, LEAGUE_MAX_GROUPS);
        for (int g = 0; g < l.groupCount; ++g) {
          EXPECT_GE(l.groupSizes[g], 2) << n << " teams, " << s << " a fight, round " << round;
          EXPECT_LE(l.groupSizes[g], 4);
          for (int k = 0; k < l.groupSizes[g]; ++k) seen.insert(l.groups[g][k]);
        }
        std::multiset<int> all;
        for (int t = 0; t < n; ++t) all.insert(t);
        EXPECT_EQ(seen, all) << n << " teams, " << s << " a fight, round " << round;
        const int mine = l.GroupOf(0);
        ASSERT_GE(mine, 0);
        EXPECT_EQ(l.groups[mine][0], 0);
      }
}

TEST(LeagueBracket, TheStrideVisitsTheRankOrderAsTheRoundAsks) {
  League l;
  StoryState st = League8(8, 4, 1);
  MakeBracket(st, l);
  EXPECT_EQ(Groups(l), (std::vector<std::vector<int>>{{0, 2, 4, 6}, {1, 3, 5, 7}}));
  for (int t = 0; t < 8; ++t) EXPECT_EQ(l.ranks[t], 1);
  st.round = 2;
  MakeBracket(st, l);
  EXPECT_EQ(Groups(l), (std::vector<std::vector<int>>{{0, 3, 6, 1}, {4, 7, 2, 5}}));
  st.round = 7;
  MakeBracket(st, l);
  EXPECT_EQ(Groups(l), (std::vector<std::vector<int>>{{0, 1, 2, 3}, {4, 5, 6, 7}}));
  st = League8(6, 2, 4);
  MakeBracket(st, l);
  EXPECT_EQ(Groups(l), (std::vector<std::vector<int>>{{0, 5}, {4, 3}, {2, 1}}));
}

TEST(LeagueBracket, ThePlayersTeamMovesIntoSlotZeroWhateverItsRank) {
  StoryState st = League8(8, 4, 1);
  for (int t = 0; t < 8; ++t) st.points[t] = static_cast<uint16_t>(10 * t);  // team 0 last
  League l;
  MakeBracket(st, l);
  // Rank order 7, 6, ... 0; positions 0, 2, 4, 6 | 1, 3, 5, 7 give 7, 5, 3, 1 | 6, 4, 2, 0.
  EXPECT_EQ(Groups(l), (std::vector<std::vector<int>>{{7, 5, 3, 1}, {0, 4, 2, 6}}));
}

TEST(LeagueBracket, GroupSizesForLeaguesThatAreNoMultipleOfTheFight) {
  struct Case {
    int n, s;
    std::vector<int> sizes;
  };
  const Case cases[] = {
      {6, 4, {3, 3}},       {5, 4, {3, 2}},          {9, 4, {3, 3, 3}},          {8, 4, {4, 4}},
      {2, 4, {2}},          {3, 4, {3}},             {16, 2, {2, 2, 2, 2, 2, 2, 2, 2}},
      {4, 3, {2, 2}},       {7, 3, {2, 2, 3}},       {10, 4, {4, 3, 3}},
      // Pairs cannot give a place up: the team left over joins the last pair.
      {5, 2, {2, 3}},       {9, 2, {2, 2, 2, 3}},
  };
  for (const Case& c : cases) {
    uint8_t sizes[LEAGUE_MAX_GROUPS];
    const int count = LeagueGroupSizes(c.n, c.s, sizes);
    EXPECT_EQ(std::vector<int>(sizes, sizes + count), c.sizes) << c.n << " teams, " << c.s << " a fight";
  }
}

TEST(LeagueRanking, EqualPointsShareARankAndTheOrderBreaksTiesByTeam) {
  StoryState st = League8(5, 4, 3);
  const uint16_t points[5] = {5, 9, 5, 0, 9};
  std::copy(points, points + 5, st.points);
  League l;
  SortRanking(st, l);
  EXPECT_EQ(std::vector<int>(l.ranks, l.ranks + 5), (std::vector<int>{3, 1, 3, 5, 1}));
  EXPECT_EQ(std::vector<int>(l.order, l.order + 5), (std::vector<int>{1, 4, 0, 2, 3}));
}

// ---- pair.txt ----------------------------------------------------------------------

// A roster of 30: みちこ, きょうこ, ゆき, ちょこ, Kenta, then c5 to c29.
class PairFile : public ::testing::Test {
 protected:
  PairFile() : world_(30) {
    st = League8(4, 2, 0);
    chars[0].SetRosterNo(0);
    chars[1].SetRosterNo(0);
    SeedRandom(7);
  }
  int Load(const std::string& text) {
    TextReader r;
    r.OpenMemory(text.data(), text.size());
    return LoadCpuPairs(r, st, chars);
  }
  // Team t's members by roster index.
  std::vector<int> Team(int t) const { return {st.pairs[t][0] - 2, st.pairs[t][1] - 2}; }

  qvtest::TournamentWorld world_;
  StoryState st;
  StoryChar chars[STORY_PLAYERS];
};

TEST_F(PairFile, FilesWithoutAUsableBlockGiveNoPairs) {
  const char* const files[] = {
      "",
      "1 c5 c6\r\n",                                // no block at all
      "#END\r\n#START\r\n1 c5 c6\r\n#END\r\n",      // the end before the start
      "#START\r\n/ only a comment\r\n\r\n#END\r\n",  // an empty block
      "#START\r\n1 c5 c6\r\n2 c7 c8\r\n",           // the data ends inside the block
  };
  for (const char* f : files) EXPECT_EQ(Load(f), 0) << f;
}

TEST_F(PairFile, LinesBecomePairsWithTheirColours) {
  ASSERT_EQ(Load("/ pairs\r\n#start\r\n3 c5 c6\r\n0,c7,c8\r\n9 c9 c10\r\n#end\r\n4 c11 c12\r\n"), 3);
  std::set<std::vector<int>> teams{Team(1), Team(2), Team(3)};
  EXPECT_EQ(teams, (std::set<std::vector<int>>{{5, 6}, {7, 8}, {9, 10}}));
  for (int t = 1; t <= 3; ++t) {
    if (Team(t) == std::vector<int>{5, 6}) {
      EXPECT_EQ(st.colours[t], 2) << "colour 3 is palette 2";
    } else {
      // 0 draws a colour; 9 names a palette file that is not there (8 of them), so it is drawn too.
      EXPECT_LT(st.colours[t], 8);
    }
  }
}

TEST_F(PairFile, NamesMatchWithoutRegardToCaseAndATokenStartingWithNEndsTheLine) {
  st.teamCount = 2;
  ASSERT_EQ(Load("#START\r\n1 kENTA C5 c6\r\n#END\r\n"), 1);
  EXPECT_EQ(Team(1), (std::vector<int>{4, 5}));
  // "nope" ends the line: no second member and no substitute.
  st = League8(2, 2, 0);
  EXPECT_EQ(Load("#START\r\n1 c5 nope c6 c7\r\n#END\r\n"), 0);
}

TEST_F(PairFile, ThePlayersCharacterGivesWayToTheSubstitute) {
  chars[0].SetRosterNo(6);  // c5
  st.teamCount = 2;
  ASSERT_EQ(Load("#START\r\n1 c5 c6 c7\r\n#END\r\n"), 1);
  EXPECT_EQ(Team(1), (std::vector<int>{6, 7}));
  // Name 2 taken: names 1 and 3.
  st = League8(2, 2, 0);
  ASSERT_EQ(Load("#START\r\n1 c8 c5 c9\r\n#END\r\n"), 1);
  EXPECT_EQ(Team(1), (std::vector<int>{8, 9}));
  // The substitute taken as well: the line gives nothing and the next one is tried for the team.
  chars[1].SetRosterNo(8);  // c7
  st = League8(2, 2, 0);
  ASSERT_EQ(Load("#START\r\n1 c5 c6 c7\r\n2 c10 c11\r\n#END\r\n"), 1);
  EXPECT_EQ(Team(1), (std::vector<int>{10, 11}));
  EXPECT_EQ(st.colours[1], 1);
}

TEST_F(PairFile, TheRandomMarkDrawsAFreeCandidate) {
  std::set<int> drawn;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SeedRandom(seed);
    st = League8(2, 2, 0);
    ASSERT_EQ(Load("#START\r\n1 ？？？？？ c6 c7 c8 c6 absent c9\r\n#END\r\n"), 1);
    const int first = st.pairs[1][0] - 2;
    drawn.insert(first);
    // Drawing c6 before name 2 is placed takes it from name 2: the substitute stands in.
    EXPECT_EQ(st.pairs[1][1] - 2, first == 6 ? 7 : 6);
  }
  EXPECT_EQ(drawn, (std::set<int>{6, 8, 9})) << "\"absent\" names nobody";
  // Every candidate taken or absent: the mark is bad, the substitute stands in.
  chars[0].SetRosterNo(9);  // c8
  st = League8(2, 2, 0);
  ASSERT_EQ(Load("#START\r\n1 ？？？？？ c6 c7 c8 nobody\r\n#END\r\n"), 1);
  EXPECT_EQ(Team(1), (std::vector<int>{6, 7}));
  // As the substitute the mark is a name like any other, which nobody has.
  st = League8(2, 2, 0);
  EXPECT_EQ(Load("#START\r\n1 c8 c6 ？？？？？ c10\r\n#END\r\n"), 0);
}

TEST_F(PairFile, LongTokensAndLongLinesKeepTheLinesInStep) {
  const std::string longName(300, 'x');
  st.teamCount = 3;
  const std::string text = "#START\r\n1 " + longName + " c6 c9\r\n" +
                           "2 c10 c11 c12 c13 c14 c15 c16 c17 c18 c19 c20 c21 c22 c23\r\n#END\r\n";
  ASSERT_EQ(Load(text), 2);
  std::set<std::vector<int>> teams{Team(1), Team(2)};
  EXPECT_EQ(teams, (std::set<std::vector<int>>{{6, 9}, {10, 11}}));
}

TEST_F(PairFile, MoreLinesThanTeamsUseEachLineAtMostOnce) {
  std::string text = "#START\r\n";
  for (int i = 0; i < 6; ++i) text += "1 c" + std::to_string(5 + 2 * i) + " c" + std::to_string(6 + 2 * i) + "\r\n";
  text += "#END\r\n";
  std::set<int> lines;
  for (uint32_t seed = 1; seed <= 30; ++seed) {
    SeedRandom(seed);
    st = League8(4, 2, 0);
    ASSERT_EQ(Load(text), 3);
    std::set<int> used;
    for (int t = 1; t <= 3; ++t) {
      EXPECT_EQ(st.pairs[t][1], st.pairs[t][0] + 1);
      used.insert(st.pairs[t][0]);
      lines.insert(st.pairs[t][0]);
    }
    EXPECT_EQ(used.size(), 3u);
  }
  EXPECT_EQ(lines.size(), 6u) << "every line comes up in some season";
}

// ---- the season's draw ----------------------------------------------------------------

class SeasonDraw : public ::testing::Test {
 protected:
  explicit SeasonDraw(int rosterSize = 40) : world_(rosterSize), limit_(g_RosterTeamLimit) {
    g_RosterTeamLimit = RosterTeamLimit(rosterSize);
  }
  ~SeasonDraw() override { g_RosterTeamLimit = limit_; }

  // No roster character twice, none of the finals' characters, none of the players'.
  void ExpectSound(const StoryState& st, const std::set<int>& players) {
    std::set<int> seen;
    for (int t = 1; t < st.teamCount; ++t)
      for (int m = 0; m < 2; ++m) {
        const int r = st.pairs[t][m] - 2;
        EXPECT_GE(r, 0);
        EXPECT_LT(r, g_RosterCount);
        EXPECT_TRUE(r < FINALS_FIRST_ROSTER || r > FINALS_LAST_ROSTER) << "team " << t << " fields " << r;
        EXPECT_FALSE(players.count(r)) << "team " << t;
        EXPECT_TRUE(seen.insert(r).second) << r << " twice";
      }
    EXPECT_EQ(st.pairs[0][0], 0);
    EXPECT_EQ(st.pairs[0][1], 1);
  }

  qvtest::TournamentWorld world_;
  int32_t limit_;
  StoryChar chars[STORY_PLAYERS];
};

TEST_F(SeasonDraw, RandomPairsNeverRepeatOrFieldTheFinalsOrThePlayersCharacters) {
  chars[0].SetRosterNo(3);
  chars[1].SetRosterNo(24);
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    StoryState st = League8(seed % 2 ? 16 : 8, 4, 9);
    st.randomPairs = 1;
    st.defeatCount = 5;
    st.points[3] = 40;
    League l;
    MakeSeasonPairs(st, chars, l, nullptr, seed);
    ExpectSound(st, {2, 23});
    EXPECT_EQ(st.round, 1);
    EXPECT_EQ(st.defeatCount, 0);
    for (int t = 0; t < st.teamCount; ++t) {
      EXPECT_EQ(st.points[t], 0);
      EXPECT_EQ(l.ranks[t], 1);
      if (t > 0) {
        EXPECT_LT(st.colours[t], 8);
      }
    }
    EXPECT_EQ(l.groups[l.GroupOf(0)][0], 0);
  }
}

TEST_F(SeasonDraw, TheFilesPairsComeFirstAndTheDrawFillsTheRest) {
  const std::string text = "#START\r\n2 c5 c6\r\n1 c5\r\n#END\r\n";  // the second line is no pair
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SeedRandom(seed);
    StoryState st = League8(8, 4, 0);
    TextReader r;
    r.OpenMemory(text.data(), text.size());
    League l;
    MakeSeasonPairs(st, chars, l, &r, seed);
    EXPECT_EQ(st.pairs[1][0] - 2, 5);
    EXPECT_EQ(st.pairs[1][1] - 2, 6);
    EXPECT_EQ(st.colours[1], 1);
    ExpectSound(st, {});
  }
  // The switch on: the file is not read.
  StoryState st = League8(8, 4, 0);
  st.randomPairs = 1;
  TextReader r;
  r.OpenMemory(text.data(), text.size());
  League l;
  MakeSeasonPairs(st, chars, l, &r, 99);
  EXPECT_EQ(r.Position(), 0u);
}

class SmallRosterDraw : public SeasonDraw {
 protected:
  SmallRosterDraw() : SeasonDraw(24) {}
};

TEST_F(SmallRosterDraw, TheTeamCountIsHeldToWhatTheRosterFillsAndTheDrawEnds) {
  StoryState st = League8(16, 4, 0);  // from an older save: more than 24 characters can fill
  st.randomPairs = 1;
  League l;
  MakeSeasonPairs(st, chars, l, nullptr, 3);
  EXPECT_EQ(st.teamCount, RosterTeamLimit(24));
  ExpectSound(st, {});
  // A limit the roster cannot meet (no such data ships) still ends the draw.
  g_RosterTeamLimit = 16;
  st = League8(16, 4, 0);
  st.randomPairs = 1;
  MakeSeasonPairs(st, chars, l, nullptr, 3);
  EXPECT_EQ(st.teamCount, 16);
  EXPECT_EQ(st.round, 1);
}

}  // namespace
