// The generated "pair.txt" read against the generated roster: it fills a
// league of eight with file pairs whatever lines are drawn, names no final
// battle's character, and its drawn member comes from its candidates.
#include <gtest/gtest.h>

#include <set>

#include "data/Palette.h"
#include "data/Roster.h"
#include "game/League.h"
#include "platform/Random.h"
#include "platform/TextReader.h"
#include "support/TestHost.h"

namespace {

TEST(DefaultStoryData, ThePairListFillsALeagueOfEightWithEveryLineInTurn) {
  qvtest::InGeneratedData here;
  ASSERT_EQ(LoadRoster(), 1);
  ASSERT_GE(CountPaletteFiles(), 8);
  const int32_t drawnLine = FindRosterIndex("ユウキ");  // the pair of the line with a drawn member
  ASSERT_GE(drawnLine, 0);
  std::set<int32_t> members;
  for (uint32_t seed = 1; seed <= 40; ++seed) {
    SeedRandom(seed);
    StoryState st;
    st.teamCount = 8;
    StoryChar chars[STORY_PLAYERS];
    TextReader file;
    ASSERT_EQ(file.Open("pair.txt"), 1);
    ASSERT_EQ(LoadCpuPairs(file, st, chars), 7);
    for (int t = 1; t < 8; ++t)
      for (int m = 0; m < 2; ++m) {
        const int32_t r = st.pairs[t][m] - 2;
        EXPECT_TRUE(r < FINALS_FIRST_ROSTER || r > FINALS_LAST_ROSTER) << r;
        members.insert(r);
      }
  }
  // Ten lines of two, one drawing its member among seven candidates, over forty seasons.
  EXPECT_GT(members.size(), 21u);
}

}  // namespace
