#include "data/Roster.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/SkinColor.h"
#include "data/Skills.h"
#include "data/SystemResources.h"
#include "platform/Random.h"
#include "platform/TextReader.h"

namespace {

// A roster file around the given entry lines, as the game's files are laid out.
std::string RosterFile(const std::vector<std::string>& lines) {
  std::string text = "/ roster\r\n#START\r\n";
  for (const std::string& l : lines) text += l + "\r\n";
  return text + "#END\r\n";
}

// An entry line: name face head skin style, ten stats, three skills.
std::string Entry(const std::string& name, const std::string& skills = "0 0 0", const std::string& look = "1 2 0 0",
                  const std::string& stats = "100 11 12 13 14 15 16 17 18 19") {
  return name + " " + look + " " + stats + " " + skills;
}

class RosterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedFaces_ = g_FaceCount;
    g_FaceCount = 30;
    LoadSkins("#START\r\n0 0\r\n7 0\r\n9 0\r\n#END\r\n");
  }
  void TearDown() override {
    FreeRoster();
    FreeSkinTables();
    FreeSkinColors();
    g_FaceCount = savedFaces_;
  }
  static void LoadSkins(const std::string& text) {
    TextReader r;
    ASSERT_EQ(r.OpenMemory(text.data(), text.size()), 1);
    ASSERT_EQ(LoadSkinColorsFrom(r), 1);
  }
  static int32_t Load(const std::string& text) {
    TextReader r;
    EXPECT_EQ(r.OpenMemory(text.data(), text.size()), 1);
    return LoadRosterFrom(r);
  }
  static std::vector<int> Skills(const CharProfile& p) { return {p.GetSkill(0), p.GetSkill(1), p.GetSkill(2)}; }

  int32_t savedFaces_ = 0;
};

TEST(RosterTeamLimit, ByEntryCount) {
  const int counts[] = {4, 5, 9, 10, 16, 22, 24, 38, 40, 44};
  const int limits[] = {0, 0, 0, 2, 4, 8, 8, 16, 16, 16};
  for (size_t i = 0; i < std::size(counts); ++i) EXPECT_EQ(RosterTeamLimit(counts[i]), limits[i]) << counts[i];
  EXPECT_EQ(RosterTeamLimit(0), 0);
  EXPECT_EQ(RosterTeamLimit(1000), 16);
}

TEST_F(RosterTest, ReadsTheEntriesWithTheirFields) {
  ASSERT_EQ(Load(RosterFile({Entry("あいうえお", "1 130 255", "3 2 9 1", "200 21 22 23 24 25 26 27 28 29"),
                             Entry("ABC")})),
            1);
  ASSERT_EQ(g_RosterCount, 2);
  const CharProfile& p = g_Roster[0];
  EXPECT_STREQ(p.GetName(), "あいうえお");
  EXPECT_EQ(p.GetFace(), 3);
  EXPECT_EQ(p.GetHead(), 2);
  EXPECT_EQ(p.GetSkinIndex(), 2);  // the set with id 9
  EXPECT_EQ(p.GetStyle(), 1);
  EXPECT_EQ(p.GetMaxHp(), 200);
  EXPECT_EQ(p.GetPunch(), 21);
  EXPECT_EQ(p.GetKick(), 22);
  EXPECT_EQ(p.GetThrow(), 23);
  EXPECT_EQ(p.GetWeapon(), 24);
  EXPECT_EQ(p.GetWeaponThrow(), 25);
  EXPECT_EQ(p.GetSpeed(), 26);
  EXPECT_EQ(p.GetJump(), 27);
  // The file gives reversal before defence.
  EXPECT_EQ(p.GetReversal(), 28);
  EXPECT_EQ(p.GetDefence(), 29);
  EXPECT_EQ(Skills(p), (std::vector<int>{1, 130, 255}));
  EXPECT_EQ(p.CountSkills(), 3);
  EXPECT_EQ(g_Roster[1].CountSkills(), 0);
  for (int i = 0; i < g_RosterCount; ++i) EXPECT_EQ(g_RosterTaken[i], 0);
  EXPECT_EQ(g_RosterTeamLimit, 0);
  // The sets named by the roster are marked used; the others are not (set 0 is marked later).
  EXPECT_EQ(g_Skins[2].IsUsed(), 1);
  EXPECT_EQ(g_Skins[1].IsUsed(), 0);
}

TEST_F(RosterTest, FieldsOutOfRange) {
  ASSERT_EQ(Load(RosterFile({
                Entry("A", "0 0 0", "30 0 0 0"),     // face beyond the face sheet
                Entry("B", "0 0 0", "29 0 5 0"),     // no skin set with id 5
                Entry("C", "0 0 0", "0 0 0 5"),      // style past the last one
                Entry("D", "0 0 0", "65565 300 7 4"),  // stored in the field's width
                Entry("E", "0 0 0", "0 0 0 0", "300 -1 12x 0 0 0 0 0 0 0"),
            })),
            1);
  EXPECT_EQ(g_Roster[0].GetFace(), 0);
  EXPECT_EQ(g_Roster[1].GetFace(), 29);
  EXPECT_EQ(g_Roster[1].GetSkinIndex(), 0);
  EXPECT_EQ(g_Roster[2].GetStyle(), 0);
  EXPECT_EQ(g_Roster[3].GetFace(), 29);  // 65565 keeps its low 16 bits
  EXPECT_EQ(g_Roster[3].GetHead(), 44);
  EXPECT_EQ(g_Roster[3].GetSkinIndex(), 1);
  EXPECT_EQ(g_Roster[3].GetStyle(), 4);
  EXPECT_EQ(g_Roster[4].GetMaxHp(), 300 & 0xFF);
  EXPECT_EQ(g_Roster[4].GetPunch(), 255);
  EXPECT_EQ(g_Roster[4].GetKick(), 12);
}

TEST_F(RosterTest, SkillFixUp) {
  ASSERT_EQ(Load(RosterFile({Entry("A", "-3 73 128"), Entry("B", "129 130 141"), Entry("C", "255 -140 72")})), 1);
  EXPECT_EQ(Skills(g_Roster[0]), (std::vector<int>{3, 0, 0}));
  EXPECT_EQ(Skills(g_Roster[1]), (std::vector<int>{0, 130, 0}));
  EXPECT_EQ(Skills(g_Roster[2]), (std::vector<int>{255, 140, 72}));
}

TEST_F(RosterTest, RandomSkillsAreDrawnInSlotOrderWithoutConflicts) {
  struct Case {
    uint32_t seed;
    std::vector<int> expected;
  };
  // Seed 4 draws 70 for the last slot first, which clashes with 52; seed 528
  // draws ability 137 twice; seed 12345 draws one of the empty results 72-74.
  const Case cases[] = {{4, {52, 58, 43}}, {528, {43, 137, 131}}, {12345, {17, 136, 24}}};
  for (const Case& c : cases) {
    SeedRandom(c.seed);
    ASSERT_EQ(Load(RosterFile({Entry("A", "254 254 254")})), 1);
    EXPECT_EQ(Skills(g_Roster[0]), c.expected) << "seed " << c.seed;
  }
  for (uint32_t seed = 1; seed <= 2000; ++seed) {
    SeedRandom(seed);
    ASSERT_EQ(Load(RosterFile({Entry("A", "254 254 254"), Entry("B", "254 3 254")})), 1);
    for (int e = 0; e < 2; ++e) {
      const std::vector<int> s = Skills(g_Roster[e]);
      for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE((s[i] >= 1 && s[i] <= 72) || (s[i] >= 130 && s[i] <= 140)) << s[i];
        for (int j = i + 1; j < 3; ++j) EXPECT_EQ(SkillsConflict(s[i], s[j]), 0) << seed << ": " << s[i] << ", " << s[j];
      }
    }
    EXPECT_EQ(g_Roster[1].GetSkill(1), 3);
  }
}

TEST_F(RosterTest, NamesAreCutToTenBytes) {
  ASSERT_EQ(Load(RosterFile({Entry("ABCDEFGHIJKL"), Entry("あいうえおか"), Entry("Xあいうえお")})), 1);
  EXPECT_STREQ(g_Roster[0].GetName(), "ABCDEFGHIJ");
  EXPECT_STREQ(g_Roster[1].GetName(), "あいうえお");
  // Half a double-byte character is left out whole.
  EXPECT_STREQ(g_Roster[2].GetName(), "Xあいうえ");
}

TEST_F(RosterTest, ShortOrBrokenEntriesFailTheLoad) {
  const std::string cases[] = {
      RosterFile({Entry("A"), "B 1 2 0 0 100 11 12 13 14 15 16 17 18 19 0 0"}),  // 17 tokens
      RosterFile({Entry("A"), Entry("nana")}),  // a name read as the line end
      RosterFile({Entry("A", "0 0 n0")}),
      "#START\r\nA 1 2 0 0 100 11 12 13 14 15 16 17 18 19 0 0",  // the data ends inside the entry
      RosterFile({}),                                          // no entry at all
      "A 1 2 0 0 100 11 12 13 14 15 16 17 18 19 0 0 0\r\n",   // no #START
  };
  for (const std::string& text : cases) EXPECT_EQ(Load(text), 0) << text;
  EXPECT_EQ(Load(RosterFile({Entry("A"), Entry("Nana")})), 1);  // only a lower-case "n" ends a line
}

TEST_F(RosterTest, LayoutOfTheFile) {
  // Tags in any case, comments, blank lines and tokens beyond the 18th.
  const std::string text =
      "header line\r\n#start / the entries\r\n\r\n" + Entry("A") + " 99 98\r\n/ comment only\r\n" + Entry("B") +
      "\r\n#end\r\n" + Entry("C") + "\r\n";
  ASSERT_EQ(Load(text), 1);
  ASSERT_EQ(g_RosterCount, 2);
  EXPECT_STREQ(g_Roster[1].GetName(), "B");
  // A last line without its line end still counts once.
  ASSERT_EQ(Load("#START\r\n" + Entry("A") + "\r\n" + Entry("B")), 1);
  EXPECT_EQ(g_RosterCount, 2);
}

TEST_F(RosterTest, FindRosterIndexIgnoresLetterCaseOnly) {
  ASSERT_EQ(Load(RosterFile({Entry("Kenta"), Entry("\x83\x41"), Entry("kenta"), Entry("\x83\x61")})), 1);
  EXPECT_EQ(FindRosterIndex("KENTA"), 0);
  EXPECT_EQ(FindRosterIndex("kenta"), 0);
  // 0x83 0x41 and 0x83 0x61 are two different katakana, not two cases of one letter.
  EXPECT_EQ(FindRosterIndex("\x83\x61"), 3);
  EXPECT_EQ(FindRosterIndex("\x83\x41"), 1);
  EXPECT_EQ(FindRosterIndex("Kent"), -1);
  EXPECT_EQ(FindRosterIndex(nullptr), -1);
}

TEST(CharProfile, SkillsOfTheFixedStyle) {
  CharProfile p;
  p.SetSkill(0, SKILL_DRAGON_STORM_KICK);
  p.SetSkill(1, SKILL_RUNNING_CATCH);
  p.SetStyle(ROSTER_FIXED_STYLE);
  for (int id : {0, 1, 10, 16, 23}) EXPECT_EQ(p.HasSkill(id), 1) << id;
  for (int id : {11, 40, 22, 24, 255}) EXPECT_EQ(p.HasSkill(id), 0) << id;
  p.SetStyle(0);
  EXPECT_EQ(p.HasSkill(SKILL_DRAGON_STORM_KICK), 1);
  EXPECT_EQ(p.HasSkill(SKILL_RUNNING_CATCH), 1);
  EXPECT_EQ(p.HasSkill(SKILL_STONE_GUARD), 0);
  EXPECT_EQ(p.HasSkill(SKILL_NONE), 1);  // the empty third slot
  EXPECT_EQ(p.CountSkills(), 2);
}

}  // namespace
