// The story records and the character generator: the record's own
// operations, the generator's tables with its worked examples, the skill
// draw over every birthday, and the copy of roster entries.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "data/Roster.h"
#include "data/Skills.h"
#include "data/SkinColor.h"
#include "game/StoryGenerator.h"
#include "game/StoryState.h"
#include "support/SkinText.h"

namespace {

std::vector<int> Stats(const StoryChar& c) {
  std::vector<int> v;
  for (int i = 0; i < STORY_STAT_COUNT; ++i) v.push_back(c.GetStat(i));
  return v;
}
std::vector<int> Rates(const StoryChar& c) {
  std::vector<int> v;
  for (int i = 0; i < STORY_STAT_COUNT; ++i) v.push_back(c.GetGrowthRate(i));
  return v;
}
std::vector<int> Skills(const StoryChar& c) { return {c.GetSkill(0), c.GetSkill(1), c.GetSkill(2)}; }

// Builds the state before generation. Clearing comes first because it resets the name, birthday
// and blood type, which are the fields filled in after it. No stats or skills are drawn here; a
// test calls GenerateStoryChar itself.
StoryChar Entered(const char* name, int month, int day, int blood) {
  StoryChar c;
  c.ClearStoryChar();
  c.SetName(name);
  c.SetBirthday(month, day);
  c.SetBloodType(static_cast<uint8_t>(blood));
  return c;
}

TEST(StoryStateTest, ANewRecordHoldsTheStoryDefaults) {
  const StoryState st;
  EXPECT_EQ(st.difficulty, 2);
  EXPECT_EQ(st.teamCount, 8);
  EXPECT_EQ(st.teamsPerFight, 4);
  EXPECT_EQ(st.rules.weaponCount, 4);
  EXPECT_EQ(st.rules.UseCombineMove, 1);
  EXPECT_EQ(st.rules.HitSameTeam, 0);
  EXPECT_EQ(st.rules.GroundDamage, 1);
  EXPECT_EQ(st.rules.BlackHoleType, 0);
  EXPECT_EQ(st.randomPairs, 0);
  EXPECT_EQ(st.clearCount, 0);
  EXPECT_EQ(st.levelBonus, 0);
  EXPECT_EQ(st.previewChars[0].GetStyle(), 0);
}

// The round and the difficulty get values unlike their neighbours so that a reset reaching too far
// would show.
TEST(StoryStateTest, ResetStoryProgressClearsTheProgressAndTheCarriedWeaponsOnly) {
  StoryState st;
  st.clearCount = 4, st.defeatCount = 6, st.levelBonus = 20, st.round = 9, st.difficulty = 3;
  st.carriedWeapon[0] = 2, st.carriedWeapon[1] = 7, st.carriedWeaponValue[0] = 50, st.carriedWeaponValue[1] = 60;
  st.ResetStoryProgress();
  EXPECT_EQ(st.clearCount, 0);
  EXPECT_EQ(st.defeatCount, 0);
  EXPECT_EQ(st.levelBonus, 0);
  for (int p = 0; p < 2; ++p) {
    EXPECT_EQ(st.carriedWeapon[p], 0);
    EXPECT_EQ(st.carriedWeaponValue[p], 0);
  }
  EXPECT_EQ(st.round, 9);
  EXPECT_EQ(st.difficulty, 3);
}

TEST(StoryCharRecordTest, BirthdaySkillsAndFeats) {
  StoryChar c;
  c.SetBirthday(7, 14);
  // A negative month leaves the stored 7, yet the day of the same call still changes from 14 to 1.
  // Month and day are therefore judged separately.
  c.SetBirthday(-1, 1);
  EXPECT_EQ(c.GetBirthday(0), 7);
  EXPECT_EQ(c.GetBirthday(1), 1);
  c.SetBirthday(3, 0);
  EXPECT_EQ(c.GetBirthday(0), 3);
  EXPECT_EQ(c.GetBirthday(1), 1);
  // Index 0 is the month and 1 the day; an index past them reads as 0.
  EXPECT_EQ(c.GetBirthday(2), 0);

  c.SetSkill(0, SKILL_LEAPING_DRAGON_KICK);
  // AddSkill returns 1 when it stores a skill. Skill 12 is already in slot 0, so it is refused; 30
  // and 131 take the two free slots, and 40 is refused because all three are full.
  EXPECT_EQ(c.AddSkill(12), 0);
  EXPECT_EQ(Skills(c), (std::vector<int>{12, 0, 0}));
  EXPECT_EQ(c.AddSkill(30), 1);
  EXPECT_EQ(c.AddSkill(131), 1);
  EXPECT_EQ(c.AddSkill(40), 0);
  EXPECT_EQ(Skills(c), (std::vector<int>{12, 30, 131}));
  EXPECT_EQ(c.CountSkills(), 3);

  struct Feat {
    int start, add, result;
  };
  // A sum outside 0 to 255 becomes 0; it neither sticks at the limit nor wraps. So 0 - 1 gives 0
  // and not 255, 200 + 55 still fits as 255, and 5 + INT_MAX gives 0 although the sum does not fit
  // an int.
  for (const Feat& f : {Feat{255, 1, 0}, Feat{0, -1, 0}, Feat{10, 5, 15}, Feat{200, 55, 255}, Feat{5, INT_MAX, 0}}) {
    c.SetFeatCount(2, static_cast<uint8_t>(f.start));
    c.AddFeatCount(2, f.add);
    EXPECT_EQ(c.GetFeatCount(2), f.result) << f.start << " + " << f.add;
  }
}

// With style 4, HasSkill answers from a fixed set and ignores the three skill bytes. The byte is
// still stored: once the style goes back to 1, the skill set earlier is found and the fixed set no
// longer counts.
TEST(StoryCharRecordTest, TheFixedStyleHoldsItsOwnSetWhateverItsBytesSay) {
  StoryChar c;
  c.SetStyle(4);
  c.SetSkill(0, SKILL_SUPER_ARMOUR);
  EXPECT_FALSE(c.HasSkill(SKILL_SUPER_ARMOUR));
  for (int id : {0, 1, 10, 16, 23}) EXPECT_TRUE(c.HasSkill(id)) << id;
  for (int id : {11, 15, 17, 24, 72}) EXPECT_FALSE(c.HasSkill(id)) << id;
  c.SetStyle(1);
  EXPECT_TRUE(c.HasSkill(SKILL_SUPER_ARMOUR));
  EXPECT_FALSE(c.HasSkill(SKILL_MACH_STOMP));
}

TEST(StoryCharRecordTest, ClearingKeepsWhatTheGeneratorWrote) {
  StoryChar c = Entered("かき", 5, 5, 2);
  c.GenerateStoryChar();
  c.SetRosterNo(9);
  c.SetExperience(40);
  c.SetGrowthAccumulator(STORY_SPEED, 3);
  c.SetFeatCount(4, 2);
  // Taken before the clear, so the stats and skills can be compared with what generation gave and
  // not with fixed numbers.
  const std::vector<int> stats = Stats(c), skills = Skills(c);
  c.ClearStoryChar();
  // The cleared name is five full-width blanks of two bytes each, so it fills ten bytes and the
  // terminator sits at index 10.
  EXPECT_EQ(std::string(c.GetName(), 10), "　　　　　");
  EXPECT_EQ(c.GetName()[10], 0);
  EXPECT_EQ(c.GetBirthday(0), 1);
  EXPECT_EQ(c.GetBirthday(1), 1);
  EXPECT_EQ(c.GetBloodType(), 0);
  EXPECT_EQ(c.GetExperience(), 0);
  EXPECT_EQ(c.GetGrowthAccumulator(STORY_SPEED), 0);
  EXPECT_EQ(c.GetFeatCount(4), 0);
  EXPECT_EQ(c.GetRosterNo(), 9);
  EXPECT_EQ(c.GetLevel(), 1);
  EXPECT_EQ(Stats(c), stats);
  EXPECT_EQ(Skills(c), skills);
}

// The accumulators lie in their own order in the record; by stat they read
// back as written, and each lands in its declared place.
TEST(StoryCharRecordTest, TheAccumulatorsAreMappedByStat) {
  // Byte offset of the first accumulator within the record. The test reads the raw bytes, so
  // moving or resizing a field in front of the accumulators makes it fail.
  constexpr size_t FIRST_ACCUMULATOR = 58;
  // The stat held by each slot, in record order. Weapon and weapon throw come before throw here,
  // while by stat number throw comes first: slot 3 must hold 100 + STORY_WEAPON. As each stat is
  // written with its own value, a swapped pair cannot go unnoticed.
  const int declared[STORY_STAT_COUNT] = {STORY_HP,     STORY_PUNCH,   STORY_KICK,  STORY_WEAPON, STORY_WEAPON_THROW,
                                          STORY_THROW, STORY_DEFENCE, STORY_SPEED, STORY_JUMP,   STORY_REVERSAL};
  StoryChar c;
  for (int stat = 0; stat < STORY_STAT_COUNT; ++stat) c.SetGrowthAccumulator(stat, static_cast<uint8_t>(100 + stat));
  const auto* bytes = reinterpret_cast<const uint8_t*>(&c);
  for (int slot = 0; slot < STORY_STAT_COUNT; ++slot) {
    EXPECT_EQ(bytes[FIRST_ACCUMULATOR + slot], 100 + declared[slot]) << slot;
    EXPECT_EQ(c.GetGrowthAccumulator(declared[slot]), 100 + declared[slot]);
  }
  EXPECT_EQ(c.GetGrowthRate(STORY_THROW), 0) << "the rates are apart from the accumulators";
}

// ---- the generator ------------------------------------------------------------------

struct Worked {
  const char* what;
  const char* name;
  int month, day, blood;
  int style, face, head;
  std::vector<int> skills;
  std::vector<int> stats;  // max HP, punch, kick, throw, weapon, weapon throw, defence, speed, jump, reversal
  std::vector<int> rates;
};

TEST(StoryGeneratorTest, TheWorkedExamples) {
  // The skills can be followed by hand with the digits-plus-blood-plus-one values A to D used in
  // the tests below. For 1/1 with blood 0 they are 1, 2, 1, 2: the sum 6 leaves 2 modulo 4, which
  // means one skill, and (1 + 2x2 + 3x1 + 4x2) mod 72 + 1 = 17. For 5/5 with blood 2 they are 3,
  // 8, 3, 8, which gives 60 + 1 = 61.
  const Worked cases[] = {
      {"one kana", "あ", 1, 1, 0, 0, 20, 0, {17, 0, 0},
       {188, 45, 50, 51, 41, 36, 57, 91, 55, 82}, {10, 15, 20, 16, 17, 19, 8, 11, 11, 8}},
      {"three kana", "たろう", 5, 5, 2, 1, 19, 0, {61, 0, 0},
       {210, 67, 41, 39, 39, 43, 48, 91, 55, 75}, {10, 20, 11, 11, 18, 18, 8, 9, 8, 13}},
      {"trailing blanks are trimmed", "たろう　　", 5, 5, 2, 1, 19, 0, {61, 0, 0},
       {210, 67, 41, 39, 39, 43, 48, 91, 55, 75}, {10, 20, 11, 11, 18, 18, 8, 9, 8, 13}},
  };
  for (const Worked& w : cases) {
    SCOPED_TRACE(w.what);
    StoryChar c = Entered(w.name, w.month, w.day, w.blood);
    // Roster number and head start out non-zero, so the zeros expected below prove that generation
    // overwrites them.
    c.SetRosterNo(5);
    c.SetHead(7);
    c.GenerateStoryChar();
    EXPECT_EQ(c.GetLevel(), 1);
    EXPECT_EQ(c.GetRosterNo(), 0);
    EXPECT_EQ(c.GetSkinId(), 0);
    EXPECT_EQ(c.GetStyle(), w.style);
    EXPECT_EQ(c.GetFace(), w.face);
    EXPECT_EQ(c.GetHead(), w.head);
    EXPECT_EQ(Skills(c), w.skills);
    EXPECT_EQ(Stats(c), w.stats);
    EXPECT_EQ(Rates(c), w.rates);
  }
}

TEST(StoryGeneratorTest, TheNameSumCountsEveryByteOfTheTrimmedName) {
  // あ: 0x82 + 0xA0 x 10 with blood type A.
  EXPECT_EQ(StoryNameSum("\x82\xa0", 2, 0), 0x82 + 0xA0 * 10);
  // The blood type comes in once per byte.
  EXPECT_EQ(StoryNameSum("\x82\xa0", 2, 3), 0x82 + 0xA0 * 10 + 6);
  // A blank inside the name counts as its two bytes; one at the end does not.
  StoryChar middle = Entered("た　ろ", 2, 2, 1), shorter = Entered("たろ", 2, 2, 1), trailing = Entered("たろ　　　", 2, 2, 1);
  middle.GenerateStoryChar(), shorter.GenerateStoryChar(), trailing.GenerateStoryChar();
  StoryChar fromSum;
  // The name is three characters of two bytes, hence length 6. FillFromNameSum knows no birthday,
  // and 2/2 with blood 1 draws two skills and so adds 5 to punch, for example; whole stat lists
  // would differ. Rates get nothing from the birthday and can be compared in full.
  FillFromNameSum(fromSum, StoryNameSum("た　ろ", 6, 1));
  EXPECT_EQ(Stats(middle)[STORY_WEAPON], Stats(fromSum)[STORY_WEAPON]);  // no birthday bonus on weapons
  EXPECT_EQ(Rates(middle), Rates(fromSum));
  EXPECT_EQ(Stats(trailing), Stats(shorter));
  EXPECT_EQ(Rates(trailing), Rates(shorter));
}

TEST(StoryGeneratorTest, ALongNameWrapsInThirtyTwoBitsAndIsNegatedWhenNegative) {
  const char name[] = "ぽぽぽぽぽ";
  // The same sum in 64 bits, where it cannot overflow: each byte times its power of ten, plus the
  // blood type 1 once per byte.
  int64_t sum = 0, power = 1;
  for (int i = 0; i < 10; ++i) {
    sum += static_cast<uint8_t>(name[i]) * power + 1;
    power *= 10;
  }
  // Going through uint32_t keeps the low 32 bits, which is the wrapped value the generator must
  // arrive at before it drops the sign.
  const int32_t wrapped = static_cast<int32_t>(static_cast<uint32_t>(sum));
  ASSERT_NE(static_cast<int64_t>(wrapped), sum) << "the name must overflow";
  EXPECT_EQ(StoryNameSum(name, 10, 1), wrapped < 0 ? -wrapped : wrapped);
  StoryChar c = Entered(name, 6, 6, 1);
  c.GenerateStoryChar();
  // A sum that is not negative has remainders that are not negative either, so the style stays
  // within 0 to 3 and the face within 19 to 22.
  EXPECT_LE(c.GetStyle(), 3);
  EXPECT_GE(c.GetFace(), 19);
  EXPECT_LE(c.GetFace(), 22);
}

// The lowest sum stays negative, so its remainders are negative or zero.
TEST(StoryGeneratorTest, TheLowestSumGivesNegativeRemainders) {
  StoryChar c;
  FillFromNameSum(c, INT_MIN);
  EXPECT_EQ(c.GetStyle(), 0);
  // Below the usual 19 to 22. The value agrees with 19 + (s / 17) % 4: INT_MIN / 17 is -126322567,
  // whose remainder by 4 is -3, and 19 - 3 = 16.
  EXPECT_EQ(c.GetFace(), 16);
  EXPECT_EQ(Stats(c), (std::vector<int>{160, 27, 31, 33, 28, 30, 33, 71, 35, 2}));
  EXPECT_EQ(Rates(c), (std::vector<int>{6, 11, 15, 15, 15, 15, 7, 4, 4, 7}));
}

TEST(StoryGeneratorTest, StylesFacesAndTheirBonusesFromTheNameSum) {
  // Expected values are written as sums: a base, a part from the name sum and, where it applies, a
  // style bonus. For s = 16 the style is 1 and punch is 25 + 6 + 30 = 61, while kick gets no bonus
  // and stays at 25 + 8 = 33. For s = 51, 51 / 16 and 51 / 17 both give 3, hence style 3 and face
  // 19 + 3 = 22.
  struct Case {
    int32_t s;
    int style, face, head;
    std::vector<int> stats, rates;
  };
  // s = 16 x style + 17 x 4 x k keeps the other formulas easy to follow:
  // s = 0 is style 0, face 19.
  const Case cases[] = {
      {0, 0, 19, 0, {168, 35, 35, 35, 35, 35, 35, 80, 50, 30}, {10, 15, 15, 15, 15, 15, 8, 8, 8, 8}},
      {16, 1, 19, 0, {168 + 16, 25 + 6 + 30, 25 + 8, 25 + 5, 35, 35, 35 + 4, 80 + 3, 50 + 2, 30 + 2},
       {10 + 2, 10 + 1 + 10, 10 + 1, 10 + 1, 15, 15, 8 + 1, 8 + 1, 8 + 1, 8 + 1 + 2}},
      {51, 3, 22, 1, {168 + 11, 25 + 1, 25 + 5, 25 + 7 + 30, 35 + 2, 35 + 2, 35 + 12, 80 + 0, 50 + 8, 30 + 7},
       {10 + 0, 10 + 5, 10 + 5, 10 + 4 + 10, 15 + 2, 15 + 2, 8 + 1 + 2, 8 + 3, 8 + 3, 8 + 3}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.s);
    StoryChar c;
    FillFromNameSum(c, k.s);
    EXPECT_EQ(c.GetStyle(), k.style);
    EXPECT_EQ(c.GetFace(), k.face);
    EXPECT_EQ(c.GetHead(), k.head);
    EXPECT_EQ(Stats(c), k.stats);
    EXPECT_EQ(Rates(c), k.rates);
  }
}

TEST(StoryGeneratorTest, TheSkillCountAndItsBonusFollowTheBirthday) {
  struct Case {
    int month, day, blood, count;
  };
  // A..D = digits + blood + 1; q = (A + B + C + D) mod 4 gives 2, 2, 1, 3.
  const Case cases[] = {
      {1, 1, 0, 1},    // 1 + 2 + 1 + 2 = 6, q 2
      {1, 2, 0, 3},    // 7, q 3
      {1, 3, 0, 2},    // 8, q 0
      {1, 4, 0, 2},    // 9, q 1
      {12, 31, 3, 3},  // 5 + 6 + 7 + 5 = 23, q 3
      {5, 5, 2, 1},    // 3 + 8 + 3 + 8 = 22, q 2
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.month) + "/" + std::to_string(k.day));
    EXPECT_EQ(DrawStorySkills(static_cast<uint8_t>(k.month), static_cast<uint8_t>(k.day), static_cast<uint8_t>(k.blood)).count,
              k.count);
    StoryChar c = Entered("あ", k.month, k.day, k.blood);
    c.GenerateStoryChar();
    // The same name sum without the birthday step; subtracting its stats leaves the birthday bonus
    // alone.
    StoryChar base;
    FillFromNameSum(base, StoryNameSum("\x82\xa0", 2, static_cast<uint8_t>(k.blood)));
    // Fewer skills are made up for by higher stats: one skill gives 10, two give 5, three give
    // nothing. Speed, jump and reversal get half in integer division, so 5 becomes 2, and the two
    // weapon stats get none.
    const int bonus = k.count == 1 ? 10 : k.count == 2 ? 5 : 0;
    const int expected[STORY_STAT_COUNT] = {bonus, bonus, bonus, bonus, 0, 0, bonus, bonus / 2, bonus / 2, bonus / 2};
    for (int i = 0; i < STORY_STAT_COUNT; ++i) EXPECT_EQ(c.GetStat(i) - base.GetStat(i), expected[i]) << i;
    EXPECT_EQ(c.CountSkills(), k.count);
  }
}

// Over every birthday and blood type: one to three skills of ids 1 to 72,
// never two equal and never a pair that may not be held together.
TEST(StoryGeneratorTest, NoBirthdayGivesEqualOrConflictingSkills) {
  // Counts the characters with three skills, so that the test fails if the loops hardly ever reach
  // the case with the most pairs to compare.
  int threes = 0;
  for (int blood = 0; blood < 4; ++blood)
    for (int month = 1; month <= 12; ++month)
      for (int day = 1; day <= 31; ++day) {
        StoryChar c = Entered("か", month, day, blood);
        c.GenerateStoryChar();
        const int n = c.CountSkills();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 3);
        if (n == 3) ++threes;
        for (int j = 0; j < 3; ++j) {
          const int s = c.GetSkill(j);
          // Skills fill the slots from 0 without gaps: a slot is empty exactly when its index is
          // at or past the count.
          ASSERT_EQ(s == 0, j >= n) << month << "/" << day << " blood " << blood << " slot " << j;
          if (j >= n) continue;
          ASSERT_GE(s, 1);
          ASSERT_LE(s, 72);
          // Each skill is held against all earlier ones, since a skill moved away from one clash
          // could run into another.
          for (int k = 0; k < j; ++k) {
            ASSERT_NE(s, c.GetSkill(k)) << month << "/" << day << " blood " << blood;
            ASSERT_EQ(SkillsConflict(s, c.GetSkill(k)), 0) << month << "/" << day << " blood " << blood << ": " << s
                                                           << " with " << int(c.GetSkill(k));
          }
        }
      }
  EXPECT_GT(threes, 100) << "the property must be tried on many three-skill characters";
}

TEST(StoryGeneratorTest, ASkillThatClashesMovesOnAndIsCheckedAgainstAllEarlierOnes) {
  // The first seed's skill stands; the second seed's stands unless it clashes
  // with the first.
  for (int month = 1; month <= 12; ++month)
    for (int day = 1; day <= 31; ++day) {
      const StorySkillDraw d = DrawStorySkills(static_cast<uint8_t>(month), static_cast<uint8_t>(day), 0);
      // The four digits plus one, with blood type 0 adding nothing; e stands for the D of the
      // earlier test.
      const int a = month / 10 + 1, b = month % 10 + 1, c = day / 10 + 1, e = day % 10 + 1;
      ASSERT_EQ(d.skills[0], (a + 2 * b + 3 * c + 4 * e) % 72 + 1) << "the first skill is never moved";
      if (d.count < 2) continue;
      // The second seed reads the four values as decimal places. For 1/2 they are 1, 2, 1, 3, so
      // 1213 mod 72 = 61 and the seed is 62, while the first skill is 1 + 4 + 3 + 12 + 1 = 21.
      const int seed = (1000 * a + 100 * b + 10 * c + e) % 72 + 1;
      if (seed != d.skills[0] && !SkillsConflict(seed, d.skills[0])) EXPECT_EQ(d.skills[1], seed);
      else EXPECT_NE(d.skills[1], seed);
    }
}

TEST(StoryGeneratorTest, TheSpecialNameGivesTheHighestValues) {
  // The blank at the end is trimmed before the comparison, so both spellings must match.
  for (const char* name : {"ぽわぽわ", "ぽわぽわ　"}) {
    SCOPED_TRACE(name);
    StoryChar c = Entered(name, 3, 3, 2);
    c.GenerateStoryChar();
    EXPECT_EQ(c.GetLevel(), 19);
    EXPECT_EQ(Stats(c), (std::vector<int>{255, 99, 99, 99, 99, 99, 99, 99, 99, 99}));
    EXPECT_EQ(Rates(c), (std::vector<int>{15, 15, 15, 15, 15, 15, 15, 13, 13, 13}));
    EXPECT_EQ(c.GetStyle(), 0);
    EXPECT_EQ(c.GetFace(), 19);
    EXPECT_EQ(c.GetHead(), 0);
    // Fixed skills, not drawn ones: 3/3 with blood 2 would give the single skill 49.
    EXPECT_EQ(Skills(c), (std::vector<int>{1, 3, 0}));
  }
  // A name that is just the beginning of the special one is generated in the normal way.
  StoryChar near = Entered("ぽわぽ", 3, 3, 2);
  near.GenerateStoryChar();
  EXPECT_EQ(near.GetLevel(), 1);
}

// ---- skins and the roster copy -------------------------------------------------------

class StorySkinTest : public ::testing::Test {
 protected:
  // The skin tables are global and outlive the fixture, so each test frees what it loaded;
  // otherwise later tests would generate characters against these sets.
  void TearDown() override {
    FreeSkinTables();
    FreeSkinColors();
  }
  static void LoadSkins(const std::string& text) { qvtest::LoadSkinText(text); }
};

TEST_F(StorySkinTest, AGeneratedCharacterWearsTheSetOfIdZeroOrElseTheFirst) {
  // The first number of a line is the set's id, and the index is its place in the text. Id 0
  // stands second here, so the index must be 1.
  LoadSkins("#START\r\n5 1 10 255 0 0\r\n0 1 10 0 255 0\r\n#END\r\n");
  StoryChar c = Entered("あ", 1, 1, 0);
  c.GenerateStoryChar();
  EXPECT_EQ(c.GetSkinIndex(), 1);
  FreeSkinColors();
  LoadSkins("#START\r\n5 1 10 255 0 0\r\n6 1 10 0 255 0\r\n#END\r\n");
  // An index beyond the two loaded sets, so that a value left over from before would be seen.
  c.SetSkinIndex(9);
  c.GenerateStoryChar();
  EXPECT_EQ(c.GetSkinIndex(), 0) << "no set has the id: the first set, not an index past the table";
  EXPECT_EQ(c.GetSkinId(), 0);
}

TEST_F(StorySkinTest, ARosterCopyIsALevelOneStoryCharacterWithTheStoryRates) {
  LoadSkins("#START\r\n5 1 10 255 0 0\r\n8 1 10 0 255 0\r\n#END\r\n");
  CharProfile p;
  p.SetName("ガンテツ");
  p.SetHead(3);
  p.SetSkinIndex(1);
  p.SetMaxHp(200);
  p.SetPunch(40), p.SetKick(41), p.SetThrow(42), p.SetWeapon(43), p.SetWeaponThrow(44);
  p.SetDefence(45), p.SetSpeed(46), p.SetJump(47), p.SetReversal(50);
  // The empty middle slot must survive the copy: the skills arrive as 7, 0, 133 and do not move
  // up.
  p.SetSkill(0, SKILL_HIGH_SPIN_KICK), p.SetSkill(1, SKILL_NONE), p.SetSkill(2, SKILL_DODGEBALL_TECH);
  struct Case {
    int style;
    std::vector<int> stats, rates;
  };
  // Some values change for every style: max HP 200 becomes 165 and reversal 50 becomes 40. The
  // style then adds to the stats: 5 each to punch, kick and throw for style 0, 15 to one of them
  // for styles 1 to 3, nothing for style 4. So style 2 turns kick 41 into 56. The rates start from
  // 12, or 9 for defence, and style 2 adds 10 to kick and 5 to speed.
  const Case cases[] = {
      {0, {165, 45, 46, 47, 43, 44, 45, 46, 47, 40}, {12, 17, 17, 17, 12, 12, 9, 12, 12, 12}},
      {1, {165, 55, 41, 42, 43, 44, 45, 46, 47, 40}, {12, 22, 12, 12, 12, 12, 9, 12, 12, 17}},
      {2, {165, 40, 56, 42, 43, 44, 45, 46, 47, 40}, {12, 12, 22, 12, 12, 12, 9, 17, 12, 12}},
      {3, {165, 40, 41, 57, 43, 44, 45, 46, 47, 40}, {12, 12, 12, 22, 12, 12, 11, 12, 12, 12}},
      {4, {165, 40, 41, 42, 43, 44, 45, 46, 47, 40}, {12, 12, 12, 12, 12, 12, 9, 12, 12, 12}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.style);
    p.SetStyle(static_cast<uint8_t>(k.style));
    StoryChar c = Entered("あ", 4, 9, 3);
    // These values differ from what a fresh copy would hold, so the checks below can tell the
    // level, which is reset to 1, from the fields that are kept.
    c.SetRosterNo(12);
    c.SetLevel(30);
    c.SetExperience(50);
    c.SetFeatCount(1, 3);
    c.CopyRosterToStoryChar(&p);
    EXPECT_EQ(std::string(c.GetName()), "ガンテツ");
    EXPECT_EQ(c.GetLevel(), 1);
    EXPECT_EQ(c.GetStyle(), k.style);
    EXPECT_EQ(c.GetHead(), 3);
    EXPECT_EQ(c.GetSkinIndex(), 1);
    // The profile was given index 1 alone; the id 8 belongs to the second loaded set.
    EXPECT_EQ(c.GetSkinId(), 8);
    EXPECT_EQ(Stats(c), k.stats);
    EXPECT_EQ(Rates(c), k.rates);
    EXPECT_EQ(Skills(c), (std::vector<int>{7, 0, 133}));
    // What the copy leaves alone.
    EXPECT_EQ(c.GetRosterNo(), 12);
    EXPECT_EQ(c.GetBirthday(0), 4);
    EXPECT_EQ(c.GetBirthday(1), 9);
    EXPECT_EQ(c.GetBloodType(), 3);
    EXPECT_EQ(c.GetExperience(), 50);
    EXPECT_EQ(c.GetFeatCount(1), 3);
  }
  StoryChar untouched = Entered("あ", 4, 9, 3);
  // Without a profile the call must return and leave the name as entered.
  untouched.CopyRosterToStoryChar(nullptr);
  EXPECT_EQ(std::string(untouched.GetName()), "あ");
}

}  // namespace
