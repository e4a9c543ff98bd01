// The story save files: a file of each version 1 to 7, laid out here by a
// writer of the test's own from the file tables, read field by field with the
// defaults of what the version lacks; damaged and foreign files refused with
// the record untouched; the game's own save read back as the same story; and
// a save that fails half-way keeping the old file.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

#include "data/SkinColor.h"
#include "game/Game.h"
#include "game/StorySave.h"
#include "host/Files.h"
#include "platform/StartDirectory.h"
#include "support/SkinText.h"
#include "support/StorySlots.h"

namespace {

// ---- the test's own writer, by the layout tables ----------------------------------------

struct CharData {
  // A name of the full 11 bytes goes out with no zero after it, which is how a test makes an
  // unterminated name; longer ones are cut by WriteChar.
  std::string name;  // Shift-JIS bytes, padded with zeros to 11
  uint8_t month, day, blood;
  uint16_t face;
  uint8_t head;
  uint16_t skin;
  uint8_t style;
  uint16_t roster, level;
  uint8_t experience;
  uint16_t stats[10];  // max HP, punch, kick, throw, weapon, weapon throw, defence, speed, jump, reversal
  uint8_t rates[10];
  uint8_t accumulators[10];
  uint8_t feats[5];
  uint8_t skills[3];
};

// Takes six bytes in the file up to version 2 and seven from version 3 on, where the colour joins.
struct TeamData {
  uint16_t first, second, points;
  uint8_t colour;
};

// Holds everything the newest version stores. WriteSave leaves out what an older version lacks, so
// one sample serves all seven versions. The team count is not a field here: it comes from the size
// of the team list.
struct SaveData {
  uint8_t players, place, round, defeats, clears, difficulty;
  uint16_t levelBonus;
  uint8_t friendlyFire, randomPairs, weapons, perFight, combine, terrainDamage, deadlyTerrain;
  uint8_t carried[4];  // kind + 1 and value of player 1, then of player 2
  std::vector<TeamData> teams;
  CharData chars[2];
};

struct Bytes {
  std::vector<uint8_t> b;
  void U8(unsigned v) { b.push_back(static_cast<uint8_t>(v)); }
  // Low byte first: 777 is 0x0309 and goes out as 09 03. The reader has to join the bytes in the
  // same order.
  void U16(unsigned v) {
    U8(v & 0xFF);
    U8(v >> 8);
  }
};

// One character takes 57 bytes in version 1, 65 in version 2, 67 from version 3 and 73 from
// version 6. The offsets in the damage test count on the 73, so a change of this order must be
// carried over there.
void WriteChar(Bytes& out, int v, const CharData& c) {
  for (size_t i = 0; i < 11; ++i) out.U8(i < c.name.size() ? static_cast<uint8_t>(c.name[i]) : 0);
  out.U8(c.month), out.U8(c.day), out.U8(c.blood);
  out.U16(c.face);
  if (v >= 6) out.U8(c.head);
  if (v >= 3) out.U16(c.skin);
  out.U8(c.style);
  out.U16(c.roster);
  out.U16(c.level);
  out.U8(c.experience);
  // Version 1 lacks the weapon pair (entries 4 and 5) in all three lists.
  auto kept = [v](int i) { return v >= 2 || (i != 4 && i != 5); };
  // The three lists follow one another whole, not stat by stat: all the stats as 16-bit values,
  // then all the rates, then all the accumulators as single bytes.
  for (int i = 0; i < 10; ++i)
    if (kept(i)) out.U16(c.stats[i]);
  for (int i = 0; i < 10; ++i)
    if (kept(i)) out.U8(c.rates[i]);
  for (int i = 0; i < 10; ++i)
    if (kept(i)) out.U8(c.accumulators[i]);
  if (v >= 6)
    for (uint8_t f : c.feats) out.U8(f);
  for (uint8_t s : c.skills) out.U8(s);
}

// Puts down the header, the teams and the two characters in file order, each condition being the
// first version that has the field. The magic can be replaced to make a foreign file, and the
// version byte always lands at offset 10, right behind it.
std::vector<uint8_t> WriteSave(int v, const SaveData& d, const char* magic = "QVSAVEDATA") {
  Bytes out;
  // Exactly ten characters go out, without the terminating zero, so a replacement magic must have
  // at least ten.
  for (int i = 0; i < 10; ++i) out.U8(static_cast<uint8_t>(magic[i]));
  out.U8(static_cast<unsigned>(v));
  out.U8(d.players), out.U8(d.place), out.U8(d.round);
  if (v >= 5) out.U8(d.defeats);
  out.U8(d.clears), out.U8(d.difficulty);
  if (v >= 5) out.U16(d.levelBonus);
  out.U8(d.friendlyFire), out.U8(d.randomPairs);
  if (v >= 2) out.U8(d.weapons);
  if (v >= 3) out.U8(d.perFight);
  if (v >= 4) out.U8(d.combine);
  if (v >= 7) out.U8(d.terrainDamage), out.U8(d.deadlyTerrain);
  // Version 1 has neither carried weapons nor a team count. Its teams still follow, but nothing in
  // the file says how many, and the reader takes eight.
  if (v >= 2) {
    for (uint8_t c : d.carried) out.U8(c);
    out.U8(static_cast<unsigned>(d.teams.size()));
  }
  for (const TeamData& t : d.teams) {
    out.U16(t.first), out.U16(t.second), out.U16(t.points);
    if (v >= 3) out.U8(t.colour);
  }
  for (const CharData& c : d.chars) WriteChar(out, v, c);
  return out.b;
}

// Every value its own, so that a field read from the wrong place shows.
SaveData Sample() {
  // The values also differ from the defaults the reader falls back on, such as 6 weapons against 4
  // or terrain damage 0 against 1. A default used in place of a stored value therefore shows as
  // well.
  SaveData d{};
  d.players = 2, d.place = 3, d.round = 9, d.defeats = 5, d.clears = 2, d.difficulty = 3, d.levelBonus = 777;
  d.friendlyFire = 1, d.randomPairs = 1, d.weapons = 6, d.perFight = 2, d.combine = 0;
  d.terrainDamage = 0, d.deadlyTerrain = 1;
  const uint8_t carried[4] = {12, 70, 3, 45};
  std::memcpy(d.carried, carried, 4);
  // Team 0 is the players' pair, members 0 and 1; team 1 gets 3 and 4, team 7 gets 15 and 16. The
  // points run from 1000 to 3100, so that both bytes matter, and the colours run down from 7
  // because the default for old files runs up from 0.
  for (int t = 0; t < 8; ++t)
    d.teams.push_back({static_cast<uint16_t>(t == 0 ? 0 : 2 * t + 1), static_cast<uint16_t>(t == 0 ? 1 : 2 * t + 2),
                       static_cast<uint16_t>(300 * t + 1000), static_cast<uint8_t>(7 - t)});
  // Just the last three accumulators go above 9. The reader refuses a 10 in the punch entry, as
  // the damage test shows, so raising the earlier ones would spoil every file made from this
  // sample.
  d.chars[0] = {"\x82\xa0\x82\xa9", 3, 31, 1, 22, 2, 0, 1, 0, 14, 42,
                {300, 40, 41, 42, 43, 44, 45, 46, 47, 48}, {10, 11, 12, 13, 14, 15, 16, 17, 18, 19},
                {1, 2, 3, 4, 5, 6, 7, 60, 70, 80}, {9, 8, 7, 6, 5}, {17, 61, 131}};
  d.chars[1] = {"\x83\x4b\x83\x93", 12, 25, 3, 7, 3, 5, 4, 8, 9, 99,
                {250, 50, 51, 52, 53, 54, 55, 56, 57, 58}, {20, 21, 22, 23, 24, 25, 26, 27, 28, 29},
                {9, 8, 7, 6, 5, 4, 3, 20, 30, 40}, {1, 2, 3, 4, 255}, {1, 0, 140}};
  return d;
}

// Wide enough for the sample: its faces stay below 25, its heads below 4 and its colours below 8.
// The damage test uses the first value past several of these, such as face 25, head 4 and colour
// 8.
SaveLimits Limits() {
  SaveLimits l;
  l.rosterCount = 30;
  l.teamLimit = 16;
  l.paletteCount = 8;
  l.faceCount = 25;
  l.headCount = 4;
  return l;
}

class StorySaveTest : public ::testing::Test {
 protected:
  // Each line between the marks starts with a skin number, so the table has skins 0, 5 and 9 at
  // indexes 0, 1 and 2. Reading a save looks its skins up here, so the table must be loaded before
  // any file is read.
  void SetUp() override { qvtest::LoadSkinText("#START\r\n0 1 10 1 2 3\r\n5 1 10 9 9 9\r\n9 1 10 8 8 8\r\n#END\r\n"); }
  // The skin tables are global, so they are released after each test and the next one loads its
  // own.
  void TearDown() override {
    FreeSkinTables();
    FreeSkinColors();
  }
  // Passes the exact byte count, so that a shortened vector is a shortened file to the reader. An
  // empty vector may even hand over a null pointer, with size 0.
  static bool Read(const std::vector<uint8_t>& bytes, StoryState& st, const SaveLimits& l = Limits()) {
    return ReadStorySave(bytes.data(), bytes.size(), l, st);
  }
};

// Compares a character with the data it was written from, or with the default where version v has
// no such field. The version passed must be the one the file was written in.
void ExpectChar(const StoryChar& c, const CharData& d, int v) {
  EXPECT_EQ(std::string(c.GetName()), d.name);
  EXPECT_EQ(c.GetBirthMonth(), d.month);
  EXPECT_EQ(c.GetBirthDay(), d.day);
  EXPECT_EQ(c.GetBloodType(), d.blood);
  EXPECT_EQ(c.GetFace(), d.face);
  // Files before version 6 have no head, and the face decides it: face 22 gives head 1, any other
  // face in the sample head 0. The sample's own heads are 2 and 3, so neither can pass for the
  // default.
  EXPECT_EQ(c.GetHead(), v >= 6 ? d.head : d.face == 22 ? 1 : 0);
  EXPECT_EQ(c.GetSkinId(), v >= 3 ? d.skin : 0);
  // Skin 5 is the second set of the test's table; 0 the first.
  EXPECT_EQ(c.GetSkinIndex(), v >= 3 && d.skin == 5 ? 1 : 0);
  EXPECT_EQ(c.GetStyle(), d.style);
  EXPECT_EQ(c.GetRosterNo(), d.roster);
  EXPECT_EQ(c.GetLevel(), d.level);
  EXPECT_EQ(c.GetExperience(), d.experience);
  for (int s = 0; s < STORY_STAT_COUNT; ++s) {
    SCOPED_TRACE("stat " + std::to_string(s));
    const bool weaponPair = s == STORY_WEAPON || s == STORY_WEAPON_THROW;
    if (v == 1 && weaponPair) {
      // Version 1 fills the missing weapon pair with the mean of punch, kick and throw. For the
      // first character that is (40 + 41 + 42) / 3 = 41 and a rate of (11 + 12 + 13) / 3 = 12,
      // while the values left out of the file were 43 and 44, 14 and 15.
      EXPECT_EQ(c.GetStat(s), (d.stats[1] + d.stats[2] + d.stats[3]) / 3);
      EXPECT_EQ(c.GetGrowthRate(s), (d.rates[1] + d.rates[2] + d.rates[3]) / 3);
      EXPECT_EQ(c.GetGrowthAccumulator(s), 0);
    } else {
      EXPECT_EQ(c.GetStat(s), d.stats[s]);
      EXPECT_EQ(c.GetGrowthRate(s), d.rates[s]);
      EXPECT_EQ(c.GetGrowthAccumulator(s), d.accumulators[s]);
    }
  }
  for (int i = 0; i < 5; ++i) EXPECT_EQ(c.GetFeatCount(i), v >= 6 ? d.feats[i] : 0) << "feat " << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(c.GetSkill(i), d.skills[i]) << "skill " << i;
}

TEST_F(StorySaveTest, EveryVersionReadsFieldByFieldWithTheDefaultsOfWhatItLacks) {
  // Entry 0 is unused, so that the version is the index. Version 1 has 18 header bytes, 8 teams of
  // 6 and two characters of 57, which makes 180; version 7 has 31 + 8 * 7 + 2 * 73 = 233.
  const size_t sizes[8] = {0, 180, 202, 215, 216, 219, 231, 233};  // with 8 teams
  for (int v = 1; v <= 7; ++v) {
    SCOPED_TRACE("version " + std::to_string(v));
    const SaveData d = Sample();
    const std::vector<uint8_t> file = WriteSave(v, d);
    // Checks the test's writer before the reader, so that a slip in the layout here is not taken
    // for a reading error.
    EXPECT_EQ(file.size(), sizes[v]);
    StoryState st;
    st.rules.UseItem = 1;  // not in the file: kept
    ASSERT_TRUE(Read(file, st));
    EXPECT_EQ(st.stagedPlayerCount, 2);
    EXPECT_EQ(st.stagedPlace, 3);
    EXPECT_EQ(st.round, 9);
    // Without a stored count the defeats are half the round, rounded down: round 9 gives 4, and
    // the sample's 5 tells the two apart.
    EXPECT_EQ(st.defeatCount, v >= 5 ? 5 : 9 / 2);
    EXPECT_EQ(st.clearCount, 2);
    EXPECT_EQ(st.difficulty, 3);
    // The old files' bonus is 30 for each clear, so 2 clears give 60.
    EXPECT_EQ(st.levelBonus, v >= 5 ? 777 : 2 * 30);
    EXPECT_EQ(st.rules.HitSameTeam, 1);
    EXPECT_EQ(st.randomPairs, 1);
    EXPECT_EQ(st.rules.weaponCount, v >= 2 ? 6 : 4);
    EXPECT_EQ(st.teamsPerFight, v >= 3 ? 2 : 4);
    EXPECT_EQ(st.rules.UseCombineMove, v >= 4 ? 0 : 1);
    EXPECT_EQ(st.rules.GroundDamage, v >= 7 ? 0 : 1);
    EXPECT_EQ(st.rules.BlackHoleType, v >= 7 ? 1 : 0);
    EXPECT_EQ(st.rules.UseItem, 1);
    EXPECT_EQ(st.carriedWeapon[0], v >= 2 ? 12 : 0);
    EXPECT_EQ(st.carriedWeaponValue[0], v >= 2 ? 70 : 0);
    EXPECT_EQ(st.carriedWeapon[1], v >= 2 ? 3 : 0);
    EXPECT_EQ(st.carriedWeaponValue[1], v >= 2 ? 45 : 0);
    EXPECT_EQ(st.teamCount, 8);
    for (int t = 0; t < 8; ++t) {
      EXPECT_EQ(st.pairs[t][0], d.teams[t].first) << t;
      EXPECT_EQ(st.pairs[t][1], d.teams[t].second) << t;
      EXPECT_EQ(st.points[t], d.teams[t].points) << t;
      // Before version 3 a team's colour is its own number; the modulo is by the eight palettes of
      // Limits.
      EXPECT_EQ(st.colours[t], v >= 3 ? d.teams[t].colour : t % 8) << t;
    }
    for (int i = 0; i < 2; ++i) {
      SCOPED_TRACE("character " + std::to_string(i));
      ExpectChar(st.previewChars[i], d.chars[i], v);
    }
  }
}

// Six teams cannot be split into fights of four, yet the version 2 file is taken. A version 7 file
// whose teams do not fill its fights is refused in the damage test.
TEST_F(StorySaveTest, AVersionTwoLeagueOfAnyCountAndALaterVersionReadAsTheNewest) {
  SaveData d = Sample();
  d.teams.resize(6);
  StoryState st;
  ASSERT_TRUE(Read(WriteSave(2, d), st));
  EXPECT_EQ(st.teamCount, 6);
  EXPECT_EQ(st.teamsPerFight, 4) << "before the fights were saved every league played four a fight";
  std::vector<uint8_t> later = WriteSave(7, Sample());
  // Offset 10 is the version byte. A 9 there is read by the version 7 layout, which the last feat
  // count, 255, confirms far into the file.
  later[10] = 9;
  ASSERT_TRUE(Read(later, st));
  EXPECT_EQ(st.rules.BlackHoleType, 1);
  EXPECT_EQ(st.previewChars[1].GetFeatCount(4), 255);
}

// Each case spoils one thing in a good version 7 file, or lowers a limit under it, and the reader
// must return false without having written into the record.
TEST_F(StorySaveTest, DamagedAndForeignFilesAreRefusedAndChangeNothing) {
  const std::vector<uint8_t> good = WriteSave(7, Sample());
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    SaveLimits limits;
  };
  std::vector<Case> cases;
  // Works on a copy of the good file, so the cases do not add up. The offsets hold for version 7
  // with eight teams only.
  auto changed = [&](const char* what, size_t at, uint8_t value, SaveLimits l = Limits()) {
    std::vector<uint8_t> b = good;
    b[at] = value;
    cases.push_back({what, b, l});
  };
  cases.push_back({"a wrong magic", WriteSave(7, Sample(), "QVREPLAYDA"), Limits()});
  cases.push_back({"an empty file", {}, Limits()});
  cases.push_back({"the magic alone", std::vector<uint8_t>(good.begin(), good.begin() + 10), Limits()});
  cases.push_back({"one byte short", std::vector<uint8_t>(good.begin(), good.end() - 1), Limits()});
  // The team list starts at offset 31 with seven bytes a team, so 40 bytes end inside the second
  // team.
  cases.push_back({"ended in the team list", std::vector<uint8_t>(good.begin(), good.begin() + 40), Limits()});
  {
    SaveData d = Sample();
    // The added teams are all members 2 and 3, and the count is one above the limit of 16.
    d.teams.resize(17, TeamData{2, 3, 0, 0});
    d.perFight = 4;
    cases.push_back({"a team count of 17", WriteSave(7, d), Limits()});
    // Sixteen teams make four full fights of four, so the division is in order and the lowered
    // limit of 12 is what must refuse the file.
    d.teams.resize(16, TeamData{2, 3, 0, 0});
    d.perFight = 4;
    SaveLimits small = Limits();
    small.teamLimit = 12;
    cases.push_back({"more teams than the roster fills", WriteSave(7, d), small});
  }
  changed("one team", 30, 1);
  changed("a league of broken fights", 22, 3);  // 8 teams at 3 a fight
  // The low byte of team 3's first member. The sample holds 7 there, so the member becomes 32,
  // with a roster of 30.
  changed("a member the roster lacks", 31 + 7 * 3, 32);
  // Team 2's colour is the last of its seven bytes, at 31 + 14 + 6 = 51.
  changed("a colour beyond the palettes", 31 + 7 * 2 + 6, 8);
  changed("three players", 11, 3);
  changed("no players", 11, 0);
  changed("round 21", 13, 21);
  changed("a place below every team", 12, 10);
  changed("difficulty 5", 16, 5);
  changed("teams per fight 5", 22, 5);
  changed("nine weapons", 21, 9);
  changed("a weapon kind past the last", 26, 15);
  // The characters start behind the eight teams, at offset 87, and the second one 73 bytes later,
  // at 160. Within a character the stats begin at 25, the rates at 45, the accumulators at 55, the
  // feats at 65 and the skills at 70.
  const size_t c0 = 31 + 7 * 8, c1 = c0 + 73;
  changed("style 5", c0 + 19, 5);
  changed("blood type 4", c0 + 13, 4);
  changed("month 13", c0 + 11, 13);
  changed("a face past the sheet", c1 + 14, 25);
  changed("a head past the picture", c1 + 16, 4);
  changed("a skin no set has", c1 + 17, 6);
  // Skills have a gap in their numbers: 73 is refused here, while the sample's 61 and 131 are
  // taken.
  changed("a skill with no move", c1 + 70, 73);
  changed("an ability past the last", c0 + 72, 141);
  changed("level 0", c1 + 22, 0);
  changed("experience 100", c0 + 24, 100);
  changed("a roster number past the roster", c1 + 20, 31);
  // The punch accumulator is entry 1 of its list. A 10 is refused there, although the last three
  // entries of the sample hold 60, 70 and 80.
  changed("an accumulator that made its point", c0 + 55 + 1, 10);

  // Round 4 and level 33 differ from the sample's 9 and 14, so a reader that stores fields before
  // it has checked the whole file is caught.
  StoryState before;
  before.round = 4;
  before.previewChars[0].SetLevel(33);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh copy for each case keeps one failure from showing up again in the next.
    StoryState st = before;
    EXPECT_FALSE(Read(c.bytes, st, c.limits));
    EXPECT_EQ(st.round, 4);
    EXPECT_EQ(st.teamCount, 8);
    EXPECT_EQ(st.previewChars[0].GetLevel(), 33);
  }
}

TEST_F(StorySaveTest, AnyLetterCaseOfTheMagicAndAnUnterminatedNameAreTaken) {
  StoryState st;
  EXPECT_TRUE(Read(WriteSave(4, Sample(), "qvsavedata"), st));
  EXPECT_TRUE(Read(WriteSave(7, Sample(), "QvSaveData"), st));
  SaveData d = Sample();
  // Eleven letters leave no room for a zero in the name field. The reader keeps the first ten, so
  // the name in the record still ends.
  d.chars[0].name = std::string(11, 'A');
  ASSERT_TRUE(Read(WriteSave(7, d), st));
  EXPECT_EQ(std::string(st.previewChars[0].GetName()), std::string(10, 'A'));
}

// With three palettes the default colour wraps a second time: team 2 keeps 2, team 3 gets 0 and
// team 7 gets 1.
TEST_F(StorySaveTest, AnOldFilesTeamColourFollowsThePalettesThereAre) {
  SaveLimits few = Limits();
  few.paletteCount = 3;
  StoryState st;
  ASSERT_TRUE(Read(WriteSave(2, Sample()), st, few));
  for (int t = 0; t < 8; ++t) EXPECT_EQ(st.colours[t], t % 8 % 3) << t;
}

// ---- the game's own files -----------------------------------------------------------------

StoryChar Character(const char* name, uint16_t level, uint8_t skill, uint16_t skin) {
  StoryChar c;
  c.ClearStoryChar();
  c.SetName(name);
  c.SetBirthday(7, 7);
  c.SetBloodType(2);
  // The settings below come after the generating, so they stand whatever it put into those fields.
  c.GenerateStoryChar();
  c.SetLevel(level);
  c.SetSkinId(skin);
  // The skin must be in the table that SetUp loads, and its index has to agree with the number,
  // since the comparison after loading covers both.
  c.SetSkinIndex(static_cast<uint8_t>(FindSkinIndex(skin)));
  c.SetRosterNo(3);
  c.SetSkill(2, skill);
  c.SetExperience(57);
  c.SetGrowthAccumulator(STORY_THROW, 9);
  c.SetGrowthAccumulator(STORY_WEAPON, 1);
  c.SetGrowthAccumulator(STORY_JUMP, 99);
  c.SetFeatCount(3, 16);
  return c;
}

// Builds a league of twelve teams at three a fight, four full fights. The round and the players'
// points are left to the caller, because together they decide which round gets saved.
StoryState League(uint8_t round, uint16_t playersPoints) {
  StoryState st;
  st.teamCount = 12;
  st.teamsPerFight = 3;
  st.round = round;
  st.defeatCount = 6;
  st.clearCount = 1;
  st.levelBonus = 21;
  st.difficulty = 4;
  st.rules.weaponCount = 7;
  st.rules.GroundDamage = 0;
  st.rules.BlackHoleType = 1;
  st.carriedWeapon[1] = 14;
  st.carriedWeaponValue[1] = 99;
  // Team 0 is the players' pair; team 1 holds members 3 and 15, team 11 holds 13 and 25, so no
  // member appears twice. Computer teams have 100 points times their number, at most 1100.
  for (int t = 0; t < st.teamCount; ++t) {
    st.pairs[t][0] = static_cast<uint16_t>(t == 0 ? 0 : t + 2);
    st.pairs[t][1] = static_cast<uint16_t>(t == 0 ? 1 : t + 14);
    st.points[t] = static_cast<uint16_t>(t == 0 ? playersPoints : 100 * t);
    st.colours[t] = static_cast<uint8_t>(t % 5);
  }
  return st;
}

// Every field of a character, the accumulators by stat.
std::vector<int> Fields(const StoryChar& c) {
  std::vector<int> f(c.GetName(), c.GetName() + STORY_NAME_BYTES);
  for (int v : std::initializer_list<int>{c.GetLevel(), c.GetBirthMonth(), c.GetBirthDay(), c.GetBloodType(), c.GetStyle(), c.GetRosterNo(),
                c.GetFace(), c.GetHead(), c.GetSkinId(), c.GetSkinIndex(), c.GetExperience()})
    f.push_back(v);
  for (int s = 0; s < STORY_STAT_COUNT; ++s) {
    f.push_back(c.GetStat(s));
    f.push_back(c.GetGrowthRate(s));
    f.push_back(c.GetGrowthAccumulator(s));
  }
  for (int i = 0; i < STORY_SKILL_SLOTS; ++i) f.push_back(c.GetSkill(i));
  for (int i = 0; i < STORY_FEAT_KINDS; ++i) f.push_back(c.GetFeatCount(i));
  return f;
}

// The round trip goes through memory, without a slot: MakeStorySave gives the bytes and the reader
// takes them back. The characters are passed in beside the story and return in its previewChars.
TEST_F(StorySaveTest, TheGamesSaveReadsBackAsTheSameStory) {
  const StoryChar chars[2] = {Character("\x82\xa0", 12, 133, 5), Character("\x82\xa2", 30, 0, 9)};
  const StoryState st = League(9, 5000);
  const std::vector<uint8_t> file = MakeStorySave(st, chars, 2, 4);
  // The header and two characters of the newest version come to 31 + 2 * 73 = 177 bytes, and each
  // team adds 7.
  EXPECT_EQ(file.size(), 177u + 7 * 12);
  StoryState back;
  ASSERT_TRUE(Read(file, back));
  EXPECT_EQ(back.stagedPlayerCount, 2);
  EXPECT_EQ(back.stagedPlace, 4);
  EXPECT_EQ(back.round, 9);
  EXPECT_EQ(back.teamCount, 12);
  EXPECT_EQ(back.teamsPerFight, 3);
  EXPECT_EQ(back.defeatCount, 6);
  EXPECT_EQ(back.clearCount, 1);
  EXPECT_EQ(back.levelBonus, 21);
  EXPECT_EQ(back.difficulty, 4);
  EXPECT_EQ(back.rules.weaponCount, 7);
  EXPECT_EQ(back.rules.GroundDamage, 0);
  EXPECT_EQ(back.rules.BlackHoleType, 1);
  EXPECT_EQ(back.carriedWeapon[1], 14);
  EXPECT_EQ(back.carriedWeaponValue[1], 99);
  // Whole arrays are compared, entries past the twelfth team included, so the reader must leave
  // the unused ones as a new StoryState has them.
  EXPECT_EQ(std::memcmp(back.pairs, st.pairs, sizeof st.pairs), 0);
  EXPECT_EQ(std::memcmp(back.points, st.points, sizeof st.points), 0);
  EXPECT_EQ(std::memcmp(back.colours, st.colours, sizeof st.colours), 0);
  // The characters come back byte for byte, the accumulators in their own order included.
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Fields(back.previewChars[i]), Fields(chars[i])) << i;
  EXPECT_EQ(back.previewChars[0].GetGrowthAccumulator(STORY_THROW), 9);
  EXPECT_EQ(back.previewChars[0].GetGrowthAccumulator(STORY_WEAPON), 1);
}

TEST_F(StorySaveTest, TheLastLeagueRoundIsSavedAsANewLeagueUnlessThePlayersLead) {
  const StoryChar chars[2] = {Character("\x82\xa0", 1, 0, 0), Character("\x82\xa2", 1, 0, 0)};
  struct Case {
    uint8_t round;
    uint16_t points;  // the best computer team has 1100
    uint8_t saved;
  };
  // In round 17 a tie at 1100 still counts as leading, and one point less saves round 0. Rounds 16
  // and 18 keep their number even with no points at all.
  const Case cases[] = {{17, 1200, 17}, {17, 1100, 17}, {17, 1099, 0}, {16, 0, 16}, {18, 0, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.round) + " at " + std::to_string(c.points));
    const StoryState st = League(c.round, c.points);
    const std::vector<uint8_t> file = MakeStorySave(st, chars, 1, 1);
    // Offset 13 is the round byte. Only the saved number changes; the story itself stays in its
    // round.
    EXPECT_EQ(file[13], c.saved);
    EXPECT_EQ(st.round, c.round);
  }
}

// Slots in a directory of their own, through the Game.
class SaveSlotTest : public StorySaveTest {
 protected:
  std::filesystem::path Slot(int i) const { return slots_.Slot(i); }
  static std::vector<uint8_t> FileBytes(const std::filesystem::path& p) { return qvtest::StorySlots::FileBytes(p); }
  // Fills the parts of the game that a save draws on: the story, both characters, the player count
  // and the place of team 0.
  void PutStory(uint8_t round, const char* name) {
    g_Game.story = League(round, 700);
    g_Game.cast.chars[0] = Character(name, 5, 0, 0);
    g_Game.cast.chars[1] = Character("\x82\xa4", 6, 0, 5);
    g_Game.cast.playerCount = 2;
    g_Game.outcome.teamPlaces[0] = 2;
  }

  // Constructed anew with each test's fixture, so no slot file passes from one test to the next.
  qvtest::StorySlots slots_;
};

TEST_F(SaveSlotTest, ASavedStoryLoadsBackIntoTheGame) {
  PutStory(9, "\x82\xa0");
  ASSERT_EQ(g_Game.SaveGame(3), 1);
  EXPECT_EQ(FileBytes(Slot(3)).size(), 177u + 7 * 12);
  const StoryState saved = g_Game.story;
  const StoryChar savedChars[2] = {g_Game.cast.chars[0], g_Game.cast.chars[1]};
  // Everything the save holds is wiped first, so that the checks below can pass only with what
  // came from the file.
  g_Game.story = StoryState();
  g_Game.cast.chars[0] = g_Game.cast.chars[1] = StoryChar();
  g_Game.cast.playerCount = 1;
  g_Game.outcome.teamPlaces[0] = 0;
  ASSERT_EQ(g_Game.LoadGame(3, nullptr), 1);
  EXPECT_EQ(g_Game.story.round, 9);
  EXPECT_EQ(std::memcmp(g_Game.story.points, saved.points, sizeof saved.points), 0);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(Fields(g_Game.cast.chars[i]), Fields(savedChars[i]));
  EXPECT_EQ(g_Game.cast.playerCount, 2);
  EXPECT_EQ(g_Game.outcome.teamPlaces[0], 2);
}

// Round 0 stands for the time between leagues. Loading then leaves the running player count and
// place alone and keeps the saved ones in the staged fields, while a load in round 9 puts them
// straight into the game.
TEST_F(SaveSlotTest, AStoryBetweenLeaguesWaitsWithItsPlayersAndPlace) {
  PutStory(0, "\x82\xa0");
  ASSERT_EQ(g_Game.SaveGame(0), 1);
  g_Game.cast.playerCount = 1;
  g_Game.outcome.teamPlaces[0] = 0;
  ASSERT_EQ(g_Game.LoadGame(0, nullptr), 1);
  EXPECT_EQ(g_Game.cast.playerCount, 1);
  EXPECT_EQ(g_Game.outcome.teamPlaces[0], 0);
  EXPECT_EQ(g_Game.story.stagedPlayerCount, 2);
  EXPECT_EQ(g_Game.story.stagedPlace, 2);
}

TEST_F(SaveSlotTest, APreviewTakesOnlyItsOwnSlot) {
  PutStory(4, "\x82\xa0");
  ASSERT_EQ(g_Game.SaveGame(1), 1);
  PutStory(11, "\x82\xa9");
  ASSERT_EQ(g_Game.SaveGame(2), 1);
  // Slot 4 holds a file cut short.
  std::vector<uint8_t> cut = FileBytes(Slot(2));
  // Ten bytes off the end reach into the last character, so the header and the teams are still
  // whole.
  cut.resize(cut.size() - 10);
  ASSERT_TRUE(host::WriteFileAtomic(Slot(4).string(), cut.data(), cut.size()));
  const StoryState live = g_Game.story;
  StoryState preview;
  ASSERT_EQ(g_Game.LoadGame(1, &preview), 1);
  EXPECT_EQ(preview.round, 4);
  EXPECT_EQ(std::string(preview.previewChars[0].GetName()), "\x82\xa0");
  ASSERT_EQ(g_Game.LoadGame(2, &preview), 1);
  EXPECT_EQ(preview.round, 11);
  EXPECT_EQ(std::string(preview.previewChars[0].GetName()), "\x82\xa9");
  EXPECT_EQ(g_Game.LoadGame(4, &preview), 0);
  EXPECT_EQ(preview.round, 11) << "a damaged slot leaves the record as it was";
  EXPECT_EQ(g_Game.LoadGame(5, &preview), 0) << "no file";
  EXPECT_EQ(g_Game.story.round, live.round) << "a preview leaves the story alone";
  // Without a preview record the load is meant for the game itself, and a damaged file must leave
  // that alone too.
  EXPECT_EQ(g_Game.LoadGame(4, nullptr), 0);
  EXPECT_EQ(g_Game.story.round, live.round);
}

TEST_F(SaveSlotTest, ASaveThatFailsHalfWayKeepsTheOldFile) {
  PutStory(4, "\x82\xa0");
  g_Game.story.teamCount = 8;
  ASSERT_EQ(g_Game.SaveGame(2), 1);
  const std::vector<uint8_t> old = FileBytes(Slot(2));
  ASSERT_FALSE(old.empty());
  // The second save has to differ from the first, or an overwritten file would compare equal to
  // the old one.
  g_Game.story.round = 12;
  // The disk fills after 100 bytes: the write stops in the team list.
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  const rlimit before = limit;
  // By default SIGXFSZ ends the process. Ignored, it lets the write past the limit fail with an
  // error, which SaveGame can report.
  void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
  // Eight teams make a save of 233 bytes, well over the limit. Only the soft limit is lowered,
  // because a process without privileges could not raise the hard one again.
  limit.rlim_cur = 100;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const int result = g_Game.SaveGame(2);
  // Limit and handler are put back before anything is checked, so that a failed check cannot leave
  // the rest of the run unable to write files.
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(FileBytes(Slot(2)), old);
  // A directory that cannot be written in: the path leads nowhere.
  g_StartDir = (slots_.Dir() / "gone").string();
  // The directory "gone" was never made, so the save fails at the path and not in the middle of
  // writing.
  EXPECT_EQ(g_Game.SaveGame(2), 0);
  g_StartDir = slots_.Dir().string();
  EXPECT_EQ(FileBytes(Slot(2)), old);
  // No temporary file stays behind.
  int files = 0;
  // Each regular file adds one, and the slot saved at the start is the one that may remain.
  for (const auto& e : std::filesystem::directory_iterator(slots_.Dir())) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

}  // namespace

namespace {

// The fuzz target's seeds are whole files of every version, so that the
// fuzzer starts from saves that load.
TEST_F(StorySaveTest, TheFuzzSeedsAreGoodFilesOfEveryVersion) {
  // Tighter limits than the other tests use; every seed has to load under them.
  SaveLimits l = Limits();
  l.rosterCount = 26;
  l.teamLimit = 12;
  const std::filesystem::path corpus = std::filesystem::path(QV_SOURCE_DIR) / "fuzz/corpus/StorySaveFuzz";
  std::vector<int> versions;
  for (const auto& e : std::filesystem::directory_iterator(corpus)) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(host::ReadWholeFile(e.path().string(), bytes)) << e.path();
    StoryState st;
    EXPECT_TRUE(Read(bytes, st, l)) << e.path();
    // The version byte is at offset 10, so a file needs at least 11 bytes before it can be looked
    // at.
    if (bytes.size() > 10) versions.push_back(bytes[10]);
  }
  for (int v = 1; v <= 7; ++v) EXPECT_NE(std::find(versions.begin(), versions.end(), v), versions.end()) << v;
}

}  // namespace
