/*
 * Feeds small data texts to the cheer girl loader and checks the records it leaves in the globals
 * g_CheerGirls and g_CheerGirlCount. Most cases go through Load, which parses from memory a data
 * text together with a movement script whose labels supply the defaults for the place scenes. One
 * test instead writes files into a scratch directory and calls the start-up loader. The getters
 * then show which input is kept, cut, ignored or replaced by a default, and the last test covers
 * how a team's last place shifts a status.
 */
#include "data/CheerGirl.h"

#include <gtest/gtest.h>

#include <string>

#include "data/DataDir.h"
#include "data/TeamRecord.h"
#include "platform/TextReader.h"

namespace {

// Expected label values count the lines after #MOVE from 0, and a line holding only a label counts
// too: *start is 0, *1st is 2, *Biri is 5 and *mine is 6. Adding or moving a line here shifts the
// numbers the tests expect.
const char SCRIPT[] =
    "#MOVE\r\n"
    "*start\r\n"
    "1 0 10\r\n"
    "*1st 1 0 20\r\n"
    "*2nd 1 0 20\r\n"
    "*3rd 1 0 20\r\n"
    "*Biri 1 0 20\r\n"
    "*mine 254\r\n"
    "#MOVEEND\r\n";

class CheerGirlTest : public ::testing::Test {
 protected:
  // The girls live in globals, so they are released here to keep one test's records from reaching
  // the next.
  void TearDown() override { FreeCheerGirls(); }
  // Uses EXPECT rather than ASSERT because a fatal assertion returns without a value, which a
  // function returning int32_t cannot do. The readers get the bytes of strings that outlive the
  // call.
  static int32_t Load(const std::string& data, const std::string& script = SCRIPT) {
    TextReader d, s;
    EXPECT_EQ(d.OpenMemory(data.data(), data.size()), 1);
    EXPECT_EQ(s.OpenMemory(script.data(), script.size()), 1);
    return LoadCheerGirlsFrom(d, &s);
  }
};

TEST_F(CheerGirlTest, TwoBlocks) {
  ASSERT_EQ(Load("#START\r\n"
                 "#DEF\r\n"
                 "#BASIC ミカ 2\r\n"
                 "#STATUS 1 2 3 4 5 6 7 8 9 10 11 12\r\n"
                 "#MES 0 がんばれ\r\n"
                 "#MES 1 まけるな\r\n"
                 "#MES 1 ファイト\r\n"  // a second line for the same index replaces the text
                 "#MES 5 むし\r\n"       // no such message
                 "#MES 2\r\n"
                 "よみません\r\n"  // the line end closed the section
                 "#HELP 4 たすける\r\n"
                 "#HELP -1 むし\r\n"
                 "#2nd *mine\r\n"
                 "#3RD *nowhere\r\n"
                 "#SP_MOVE 3 12 40 41\r\n"
                 "#ETC_SKILL 2 1 5 3 7 7 9 9\r\n"
                 "#DEFEND\r\n"
                 "#def\r\n"
                 "#basic ABCDEFGHIJKL -1\r\n"
                 "#defend\r\n"
                 "#END\r\n"),
            1);
  ASSERT_EQ(g_CheerGirlCount, 2);
  const CheerGirl& a = g_CheerGirls[0];
  EXPECT_STREQ(a.GetName(), "ミカ");
  EXPECT_EQ(a.GetFaceRow(), 2);
  for (int i = 0; i < CHEER_STATUS_COUNT; ++i) EXPECT_EQ(a.GetStatus(i, nullptr), i + 1);
  EXPECT_STREQ(a.GetMessage(0), "がんばれ");
  EXPECT_STREQ(a.GetMessage(1), "ファイト");
  EXPECT_EQ(a.GetMessage(2), nullptr);
  EXPECT_EQ(a.GetMessage(3), nullptr);
  EXPECT_STREQ(a.GetHelp(4), "たすける");
  EXPECT_EQ(a.GetHelp(0), nullptr);
  // Labels: the defaults of the script, unless the block names its own.
  EXPECT_EQ(a.GetResultLabel(0), 2);
  EXPECT_EQ(a.GetResultLabel(1), 6);
  EXPECT_EQ(a.GetResultLabel(2), -1);
  EXPECT_EQ(a.GetResultLabel(3), 5);
  EXPECT_EQ(a.GetSpecialMove(0), 3);
  EXPECT_EQ(a.GetSpecialMove(1), 12);
  EXPECT_EQ(a.GetSpecialMove(2), 40);
  EXPECT_EQ(a.GetSkill(0).type, 2);
  EXPECT_EQ(a.GetSkill(0).level, 1);
  EXPECT_EQ(a.GetSkill(2).type, 7);
  EXPECT_EQ(a.GetSkill(2).level, 7);
  EXPECT_EQ(a.HasSkill(5, 3), 1);
  // The level has to match: type 5 is held at level 3, so asking for level 1 fails.
  EXPECT_EQ(a.HasSkill(5, 1), 0);
  // Only three type and level pairs are kept, so the fourth pair, 9 9, is dropped.
  EXPECT_EQ(a.FindSkill(9), nullptr);
  EXPECT_EQ(a.FindSkill(5)->level, 3);

  const CheerGirl& b = g_CheerGirls[1];
  // The twelve-letter name is cut to ten. This block also uses lower-case keywords, which are
  // accepted.
  EXPECT_STREQ(b.GetName(), "ABCDEFGHIJ");
  EXPECT_EQ(b.GetFaceRow(), -1);
  EXPECT_EQ(b.GetResultLabel(0), 2);
  EXPECT_EQ(b.GetResultLabel(3), 5);
  EXPECT_EQ(b.GetStatus(0, nullptr), 0);
}

// A block counts once #DEFEND closes it; here #END arrives while B is still open, so only A
// remains.
TEST_F(CheerGirlTest, ABlockWithoutItsEndIsNotCounted) {
  ASSERT_EQ(Load("#START\r\n#DEF\r\n#BASIC A 0\r\n#DEFEND\r\n#DEF\r\n#BASIC B 1\r\n#END\r\n"), 1);
  EXPECT_EQ(g_CheerGirlCount, 1);
  EXPECT_STREQ(g_CheerGirls[0].GetName(), "A");
}

TEST_F(CheerGirlTest, NumbersGoThroughTheTokenizersOwnReader) {
  // "1a" is 10 + 49: every byte counts.
  ASSERT_EQ(Load("#START\r\n#DEF\r\n#STATUS 1a -12 200\r\n#DEFEND\r\n#END\r\n"), 1);
  EXPECT_EQ(g_CheerGirls[0].GetStatus(0, nullptr), 59);
  EXPECT_EQ(g_CheerGirls[0].GetStatus(1, nullptr), -12);
  // A status is a signed byte, so 200 comes back as -56.
  EXPECT_EQ(g_CheerGirls[0].GetStatus(2, nullptr), static_cast<int8_t>(200));
}

TEST_F(CheerGirlTest, FilesThatFail) {
  EXPECT_EQ(Load("#START\r\n#END\r\n"), 0);  // no girl for the tournament to give
  TextReader d;
  const std::string data = "#START\r\n#DEF\r\n#DEFEND\r\n#END\r\n";
  ASSERT_EQ(d.OpenMemory(data.data(), data.size()), 1);
  // The same data loads below once a script is given, so the missing script alone causes this
  // failure.
  EXPECT_EQ(LoadCheerGirlsFrom(d, nullptr), 0);
  // Without place labels in the script the defaults are none.
  ASSERT_EQ(Load(data, "#MOVE\r\n1 0 0\r\n#MOVEEND\r\n"), 1);
  for (int p = 0; p < CHEER_PLACE_COUNT; ++p) EXPECT_EQ(g_CheerGirls[0].GetResultLabel(p), -1);
}

TEST_F(CheerGirlTest, StartUpNeedsTheBoutRankingScript) {
  qvtest::DataDir dir;
  dir.Write("Data\\CheerGirlData.txt", std::string("#START\r\n#DEF\r\n#BASIC A 0\r\n#DEFEND\r\n#END\r\n"));
  EXPECT_EQ(LoadCheerGirls(), 0);
  EXPECT_EQ(g_CheerGirlCount, 0);
  dir.Write("Demo\\ZW_Result1.txt", std::string(SCRIPT));
  ASSERT_EQ(LoadCheerGirls(), 1);
  EXPECT_EQ(g_CheerGirlCount, 1);
  EXPECT_EQ(g_CheerGirls[0].GetResultLabel(0), 2);
  dir.Remove("Data\\CheerGirlData.txt");
  EXPECT_EQ(LoadCheerGirls(), 0);
}

TEST_F(CheerGirlTest, StatusWithThePlaceBonus) {
  struct Case {
    const char* what;
    int status;
    const char* skills;
    int place;  // -1: no team given
    int index;
    int expected;
  };
  // Skill type 2 is the one that reacts to place. At level 2 a 4th place adds 45 to hit points (20
  // becomes 65), while level 1 after a 1st place takes 45 away (20 becomes -25). Sums are clamped
  // to a signed byte: 100 + 45 gives 127 and -100 - 45 gives -128. A status of 0 stays 0 even
  // where the bonus would apply.
  const Case cases[] = {
      {"level 2, 4th, hit points", 20, "2 2", 4, 0, 65},
      {"level 1, 1st, hit points", 20, "2 1", 1, 0, -25},
      {"level 1, 4th, punch", 20, "2 1", 4, 1, 20},
      {"level 2, 1st, kick", 20, "2 2", 1, 2, 20},
      {"level 2, 3rd, kick", 20, "2 2", 3, 2, 26},
      {"no place yet", 20, "2 2", 0, 0, 20},
      {"no team", 20, "2 2", -1, 0, 20},
      {"status 0", 0, "2 2", 4, 0, 0},
      {"no place skill", 20, "1 2 3 2", 4, 0, 20},
      {"place skill in the last pair", 20, "1 2 3 2 2 2", 4, 0, 65},
      {"saturates high", 100, "2 2", 4, 0, 127},
      {"saturates low", -100, "2 1", 1, 0, -128},
  };
  for (const Case& c : cases) {
    std::string status = "#STATUS";
    for (int i = 0; i < CHEER_STATUS_COUNT; ++i) status += " " + std::to_string(c.status);
    ASSERT_EQ(Load("#START\r\n#DEF\r\n" + status + "\r\n#ETC_SKILL " + c.skills + "\r\n#DEFEND\r\n#END\r\n"), 1);
    TeamRecord team;
    // lastPlace is unsigned, so -1 is never stored; it selects the null team pointer below, while
    // 0 passes a team without a place.
    team.lastPlace = static_cast<uint8_t>(c.place < 0 ? 0 : c.place);
    EXPECT_EQ(g_CheerGirls[0].GetStatus(c.index, c.place < 0 ? nullptr : &team), c.expected) << c.what;
  }
  // The last case loaded -100 into the statuses, so 0 here comes from the index being out of
  // range, not from a stored value.
  EXPECT_EQ(g_CheerGirls[0].GetStatus(10, nullptr), 0);
  EXPECT_EQ(g_CheerGirls[0].GetStatus(-1, nullptr), 0);
}

}  // namespace
