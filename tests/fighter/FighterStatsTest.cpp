// Stats, skills and points: the set-up from the roster, a story character and
// the special kinds, the getters with their boosts, the random skill fill,
// the adders, the special gauge with its sounds and the battle points.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "data/Roster.h"
#include "data/Skills.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/Random.h"
#include "platform/SoundSystem.h"
#include "support/TestHost.h"

namespace {

// Stats in the fighter's order.
using Stats = std::array<uint16_t, 10>;

// The index order is the one spelled out beside Case::expected below: max HP first, reversal last.
// Expected tables depend on it.
Stats StatsOf(const Fighter& f) {
  Stats s{};
  for (int i = 0; i < 10; ++i) s[i] = f.GetStat(i);
  return s;
}

// A roster of 20 entries; entry i has max HP 100 + i and every other stat 40
// + i, face i, head i % 4, skin i % 3, skills {i, 128, 0}, style i % 5.
class RosterFixture : public ::testing::Test {
 protected:
  // The roster and counts are globals that SetupStats reads, and they are rebuilt for each test
  // because the fixture is constructed anew each time.
  RosterFixture() {
    // Faces are checked against the face sheet when set; the tests use the
    // raw profile values, so they set g_FaceCount high enough.
    g_FaceCount = 64;
    g_Roster = std::make_unique<CharProfile[]>(20);
    g_RosterCount = 20;
    for (int i = 0; i < 20; ++i) {
      CharProfile& p = g_Roster[i];
      p.SetName(("Entry" + std::to_string(i)).c_str());
      p.SetFace(static_cast<uint16_t>(i));
      p.SetHead(static_cast<uint8_t>(i % 4));
      p.SetSkinIndex(static_cast<uint8_t>(i % 3));
      p.SetStyle(static_cast<uint8_t>(i % 5));
      p.SetMaxHp(static_cast<uint8_t>(100 + i));
      // Nine stats share one value, so any difference between them after set-up comes from the
      // style or kind and not from the profile.
      const uint8_t v = static_cast<uint8_t>(40 + i);
      p.SetPunch(v), p.SetKick(v), p.SetThrow(v), p.SetWeapon(v), p.SetWeaponThrow(v);
      p.SetDefence(v), p.SetSpeed(v), p.SetJump(v), p.SetReversal(v);
      // The first skill equals the entry number, which lets a test see from the skills which entry
      // was used.
      p.SetSkill(0, static_cast<uint8_t>(i)), p.SetSkill(1, SKILL_SUPER_ARMOUR), p.SetSkill(2, SKILL_NONE);
    }
    // Some tests switch to story or survival mode, and the global keeps that, so every test starts
    // by going back to battle mode.
    g_Game.playMode = PLAY_MODE_BATTLE;
  }

  Fighter f;
};

using SetupStats = RosterFixture;
using StatGetters = RosterFixture;

}  // namespace

TEST_F(SetupStats, RosterCharactersTakeTheirStatsWithTheStyleBonus) {
  struct Case {
    uint16_t entry;
    uint8_t style;
    Stats expected;  // max HP, punch, kick, throw, weapon, weapon throw, defence, speed, jump, reversal
  };
  // Entry 2 starts at 42 in all but max HP. Style 0 adds 5 to punch, kick and throw; styles 1, 2
  // and 3 add 15 to one of them; style 4 adds 20 to all three and 10 to defence, giving 62 and 52.
  const Case cases[] = {
      {2, 0, {102, 47, 47, 47, 42, 42, 42, 42, 42, 42}},
      {2, 1, {102, 57, 42, 42, 42, 42, 42, 42, 42, 42}},
      {2, 2, {102, 42, 57, 42, 42, 42, 42, 42, 42, 42}},
      {2, 3, {102, 42, 42, 57, 42, 42, 42, 42, 42, 42}},
      {2, 4, {102, 62, 62, 62, 42, 42, 52, 42, 42, 42}},
  };
  for (const Case& c : cases) {
    Fighter g;
    g.SetCharacterNo(c.entry);
    g.SetStyle(c.style);
    g.SetPlayerSlot(1);
    g.SetupStats(g_Game);
    EXPECT_EQ(StatsOf(g), c.expected) << "style " << int(c.style);
    char name[FIGHTER_NAME_BYTES];
    g.GetName(name);
    EXPECT_STREQ(name, "Entry2");
    EXPECT_EQ(g.GetSkinIndex(), 2);
    EXPECT_EQ(g.GetKind(), KIND_NORMAL);
    EXPECT_EQ(g.GetSkill(0), 2);
    EXPECT_EQ(g.GetSkill(1), 128);
    // Style 4 ignores the profile's face and head. The face depends on the slot's parity, 24 for
    // odd and 23 for even, while other styles keep the entry's own 2.
    if (c.style == 4) {
      EXPECT_EQ(g.GetFace(), 24) << "odd slot";
      EXPECT_EQ(g.GetHead(), 3);
    } else {
      EXPECT_EQ(g.GetFace(), 2);
      EXPECT_EQ(g.GetHead(), 2);
    }
  }
  Fighter even;
  even.SetCharacterNo(2), even.SetStyle(4), even.SetPlayerSlot(6);
  even.SetupStats(g_Game);
  EXPECT_EQ(even.GetFace(), 23);
}

TEST_F(SetupStats, TheSpecialKinds) {
  struct Case {
    uint8_t setupKind;
    uint8_t kind, style;
    uint16_t characterNo;
    Stats expected;
    std::array<uint8_t, 3> skills;
  };
  // The kind set before the call is a set-up code, and the call replaces it: 1 and 2 both become
  // 1, 3 becomes 2, 4 becomes 3. Set it afresh before any further set-up instead of relying on the
  // value left behind.
  const Case cases[] = {
      // The special character in two strengths: fixed stats by k.
      {1, 1, 0, 5, {300, 100, 100, 20, 100, 100, 100, 50, 50, 50}, {128, 0, 0}},
      {2, 1, 0, 5, {400, 120, 120, 30, 100, 100, 110, 60, 50, 60}, {129, 0, 0}},
      // The special team: entries 18 and 19 in styles 2 and 1, their style's
      // bonus and the team's.
      {3, 2, 2, 18, {118, 78, 93, 78, 58, 58, 68, 58, 58, 58}, {18, 128, 0}},
      {4, 3, 1, 19, {119, 94, 79, 79, 59, 59, 69, 59, 59, 59}, {19, 128, 0}},
  };
  for (const Case& c : cases) {
    Fighter g;
    // All cases start from entry 5 in style 0. The special character keeps both, while the team
    // overwrites them. For entry 18 in style 2, kick is 58 + 15 for the style + 20 for the team =
    // 93, and defence 58 + 10 = 68.
    g.SetCharacterNo(5);
    g.SetStyle(0);
    g.SetKind(c.setupKind);
    g.SetupStats(g_Game);
    EXPECT_EQ(StatsOf(g), c.expected) << "set-up kind " << int(c.setupKind);
    EXPECT_EQ(g.GetKind(), c.kind);
    EXPECT_EQ(g.GetStyle(), c.style);
    EXPECT_EQ(g.GetCharacterNo(), c.characterNo);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(g.GetSkill(i), c.skills[i]) << int(c.setupKind) << " skill " << i;
  }
  Fighter special;
  special.SetCharacterNo(5), special.SetKind(1);
  special.SetupStats(g_Game);
  char name[FIGHTER_NAME_BYTES];
  special.GetName(name);
  // Neither name nor skin comes from the roster: entry 5 is called Entry5 and has skin 5 % 3 = 2.
  EXPECT_STREQ(name, "のるべ");
  EXPECT_EQ(special.GetSkinIndex(), 0);
}

// Max HP and reversal are cut to four fifths before the level is added: 100 becomes 80 and 40
// becomes 32; for the special character 300 becomes 240 and 50 becomes 40. The other stats keep
// their full base.
TEST_F(SetupStats, StoryModeScalesTheRosterStatsByTheLevel) {
  g_Game.playMode = PLAY_MODE_STORY;
  struct Case {
    uint8_t style;
    uint8_t setupKind;
    Stats expected;
  };
  // Entry 0: max HP 100, other stats 40; level 50. Max HP 80 + 180 = 260;
  // punch to weapon throw 40 + 60; defence 40 + 45 = 85; speed and jump 40 +
  // 5; reversal 32 + 5; then the style's share.
  const Case cases[] = {
      {0, 0, {260, 130, 130, 130, 100, 100, 85, 45, 45, 37}},  // bonus 5, then + 25
      {1, 0, {260, 165, 100, 100, 100, 100, 85, 45, 45, 39}},  // bonus 15, then + 50 and reversal + 2
      {2, 0, {260, 100, 165, 100, 100, 100, 85, 47, 45, 37}},
      {3, 0, {260, 100, 100, 165, 100, 100, 95, 45, 45, 37}},  // defence + trunc(50 x 0.2)
      {4, 0, {260, 170, 170, 170, 150, 150, 120, 45, 45, 37}},  // + 20 and defence + 10 first
      // The weak special character (max HP 300, punch and kick 100, throw 20,
      // defence 100, speed and reversal 50): scaled, but no style share.
      {0, 1, {420, 160, 160, 80, 160, 160, 145, 55, 55, 45}},
  };
  for (const Case& c : cases) {
    Fighter g;
    // The roster bonus comes before scaling and the style share after it. In style 4, punch is 40
    // + 20 + 60 = 120, then + 50 = 170; weapon is 100 + 50 = 150; defence is 40 + 10 + 45 = 95,
    // then + 25 = 120.
    g.SetCharacterNo(0), g.SetStyle(c.style), g.SetKind(c.setupKind), g.SetLevel(50);
    g.SetupStats(g_Game);
    EXPECT_EQ(StatsOf(g), c.expected) << "style " << int(c.style) << " kind " << int(c.setupKind);
  }
}

TEST_F(SetupStats, AStoryCharacterIsCopiedUnchanged) {
  g_Game.playMode = PLAY_MODE_STORY;
  StoryChar& sc = g_Game.cast.chars[1];
  // Thirteen characters go in, and the fighter's name keeps the first eleven.
  sc.SetName("Story Hero!!X");
  sc.SetFace(7), sc.SetHead(2), sc.SetSkinIndex(1), sc.SetLevel(90);
  for (int i = 0; i < 10; ++i) sc.SetStat(i, static_cast<uint16_t>(300 + i));
  sc.SetSkill(0, SKILL_MACH_STOMP), sc.SetSkill(1, SKILL_RANDOM_IN_BATTLE), sc.SetSkill(2, SKILL_DODGEBALL_TECH);
  // With this flag the character number indexes the story cast instead of the roster, so 1 means
  // chars[1].
  f.SetUsesStoryChar(1);
  f.SetCharacterNo(1);
  // Style 1 and level 90 would change a roster character's stats in story mode. Here they must
  // not, as the story character's stats are taken as they stand.
  f.SetStyle(1);
  f.SetupStats(g_Game);
  EXPECT_EQ(StatsOf(f), (Stats{300, 301, 302, 303, 304, 305, 306, 307, 308, 309}));
  char name[FIGHTER_NAME_BYTES];
  f.GetName(name);
  EXPECT_STREQ(name, "Story Hero!");
  EXPECT_EQ(f.GetFace(), 7);
  EXPECT_EQ(f.GetHead(), 2);
  EXPECT_EQ(f.GetSkinIndex(), 1);
  // The random marker passes through set-up unresolved; FillRandomSkills is what turns it into a
  // move.
  EXPECT_EQ(f.GetSkill(1), 255);
  EXPECT_EQ(f.GetSkill(2), 133);
}

TEST_F(SetupStats, ACharacterNumberBeyondTheRosterChangesNothing) {
  // Valid entries are 0 to 19, so 20 is the first number out of range. The odd stat values serve
  // as markers that must survive the call.
  f.SetCharacterNo(20);
  f.SetStat(STAT_PUNCH, 77);
  f.SetupStats(g_Game);
  EXPECT_EQ(f.GetStat(STAT_PUNCH), 77);
  Fighter story;
  story.SetUsesStoryChar(1);
  story.SetCharacterNo(2);  // only two story characters
  story.SetStat(STAT_KICK, 55);
  story.SetupStats(g_Game);
  EXPECT_EQ(story.GetStat(STAT_KICK), 55);
}

TEST(FighterSkills, StyleFourHasItsFixedSetAndADelegateAnswersForTheOthers) {
  Fighter f;
  f.SetStyle(4);
  f.SetSkill(0, SKILL_RUNNING_CATCH);
  std::set<int> has;
  // All 256 ids are asked, so an id answered in excess fails the test just like a missing one.
  for (int id = 0; id < 256; ++id)
    if (f.HasSkill(id)) has.insert(id);
  EXPECT_EQ(has, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 16, 23}));

  // Both fighters hold the transformation, but only the model has the sonic throw and only g has
  // the dragon kick, so each answer shows whose skills were consulted.
  Fighter model, g;
  model.SetStyle(0), model.SetSkill(0, SKILL_TRANSFORMATION), model.SetSkill(1, SKILL_SONIC_THROW);
  g.SetStyle(0), g.SetSkill(0, SKILL_TRANSFORMATION), g.SetSkill(1, SKILL_LEAPING_DRAGON_KICK);
  g.SetDelegate(&model);
  EXPECT_TRUE(g.HasSkill(SKILL_SONIC_THROW));
  EXPECT_FALSE(g.HasSkill(SKILL_LEAPING_DRAGON_KICK));
  EXPECT_FALSE(g.HasSkill(SKILL_TRANSFORMATION)) << "the transformation itself is never lent";
  // A second argument of 1 asks for the fighter's own skills and bypasses the delegate, so both of
  // g's skills are found again.
  EXPECT_TRUE(g.HasSkill(38, 1));
  EXPECT_TRUE(g.HasSkill(12, 1));
  EXPECT_TRUE(g.HasSkill(55 + 256)) << "only the low 8 bits count";
}

TEST(FighterSkills, RandomFillWithAFixedSeedGivesNonConflictingMovesAndCopiesTheOwnValues) {
  for (uint32_t seed : {1u, 2u, 77u, 12345u, 999999u}) {
    Fighter f;
    f.SetSkill(0, SKILL_RANDOM_IN_BATTLE), f.SetSkill(1, SKILL_RANDOM_IN_BATTLE), f.SetSkill(2, SKILL_RANDOM_IN_BATTLE);
    SeedRandom(seed);
    // Moves are drawn from ids 0 to 72. The test takes the first draw itself and then seeds again,
    // so the fill starts from the same number.
    const int32_t first = Random() % 73;
    SeedRandom(seed);
    f.FillRandomSkills();
    EXPECT_EQ(f.GetSkill(0), first) << "nothing to conflict with yet";
    for (int i = 0; i < 3; ++i) {
      EXPECT_LT(f.GetSkill(i), 73);
      for (int j = 0; j < i; ++j) EXPECT_EQ(SkillsConflict(f.GetSkill(i), f.GetSkill(j)), 0) << seed;
    }
  }
  Fighter g, other;
  // Only the slot with the random marker may change. The move before it and the skill after it
  // stay, and the drawn move must not conflict with the kept one.
  g.SetSkill(0, SKILL_WHIRLWIND_KICK), g.SetSkill(1, SKILL_RANDOM_IN_BATTLE), g.SetSkill(2, SKILL_DODGEBALL_TECH);
  g.SetFace(9), g.SetSkinIndex(2), g.SetStat(STAT_PUNCH, 61), g.SetStat(STAT_REVERSAL, 62);
  g.SetDelegate(&other);
  SeedRandom(3);
  g.FillRandomSkills();
  EXPECT_EQ(g.GetSkill(0), 14);
  EXPECT_EQ(g.GetSkill(2), 133);
  EXPECT_EQ(SkillsConflict(g.GetSkill(1), 14), 0);
  // The fill also drops the delegate and copies the present face, skin and stats into the own
  // values, so it belongs after those have been set up.
  EXPECT_EQ(g.GetDelegate(), nullptr);
  EXPECT_EQ(g.GetOwnFace(), 9);
  EXPECT_EQ(g.GetOwnSkinIndex(), 2);
  EXPECT_EQ(g.GetOwnStat(STAT_PUNCH), 61);
  EXPECT_EQ(g.GetOwnStat(STAT_REVERSAL), 62);
}

TEST(FighterSkills, ADrawnMoveThatConflictsStepsOnToTheNextFreeOne) {
  // Find a seed whose first draw conflicts with a kept skill.
  for (uint32_t seed = 1; seed < 5000; ++seed) {
    SeedRandom(seed);
    const int32_t c = Random() % 73;
    Fighter f;
    // Slot 0 already holds c, the very move that slot 1 will draw first, so the draw is sure to
    // need replacing.
    f.SetSkill(0, static_cast<uint8_t>(c)), f.SetSkill(1, SKILL_RANDOM_IN_BATTLE), f.SetSkill(2, SKILL_NONE);
    // A draw of 0 is no use here, since 0 is also SKILL_NONE and slot 0 would count as empty.
    if (c == 0) continue;
    // The search goes upwards without drawing again and wraps after 72: for c = 72 the first
    // candidate is 73 % 73 = 0.
    int32_t expected = (c + 1) % 73;
    while (SkillsConflict(expected, c) || SkillsConflict(expected, 0)) expected = (expected + 1) % 73;
    SeedRandom(seed);
    f.FillRandomSkills();
    EXPECT_EQ(f.GetSkill(1), expected) << seed;
    return;
  }
  FAIL() << "no seed found";
}

TEST_F(StatGetters, LowHpPowerByThePercentage) {
  struct Case {
    uint16_t hp;
    uint16_t power;
  };
  // Punch 50 at max HP 100.
  const Case cases[] = {{9, 75}, {10, 70}, {19, 70}, {20, 65}, {30, 60}, {40, 55}, {49, 55}, {50, 50}, {100, 50}};
  for (const Case& c : cases) {
    Fighter g;
    g.SetStat(STAT_MAX_HP, 100), g.SetStat(STAT_PUNCH, 50), g.SetStat(STAT_KICK, 50), g.SetSkill(0, SKILL_RALLY);
    g.SetHp(c.hp);
    EXPECT_EQ(g.GetPunchPower(1), c.power) << c.hp;
    EXPECT_EQ(g.GetKickPower(1), c.power) << c.hp;
    EXPECT_EQ(g.GetPunchPower(0), 50) << "no boost";
  }
}

// At 5 of 100 HP each skill multiplies by 1.5, one after the other: 100, 150, 225. Unlike punch
// and kick, reversal gets these boosts even with argument 0, and a result of 0 is raised to 1.
TEST_F(StatGetters, ReversalIsScaledTwiceWithBothLowHpSkills) {
  Fighter g;
  g.SetStat(STAT_MAX_HP, 100), g.SetStat(STAT_REVERSAL, 100), g.SetHp(5);
  EXPECT_EQ(g.GetReversal(0), 100);
  g.SetSkill(0, SKILL_LOW_HP_REVERSAL);
  EXPECT_EQ(g.GetReversal(0), 150);
  g.SetSkill(1, SKILL_RALLY);
  EXPECT_EQ(g.GetReversal(0), 225);
  g.SetStat(STAT_REVERSAL, 0);
  EXPECT_EQ(g.GetReversal(0), 1);
}

TEST_F(StatGetters, SurvivalScalesComputerFightersOnly) {
  g_Game.playMode = PLAY_MODE_SURVIVAL;
  g_Game.survival.level = 300;
  Fighter cpu, human;
  for (Fighter* g : {&cpu, &human}) g->SetStat(STAT_PUNCH, 100), g->SetStat(STAT_MAX_HP, 120);
  cpu.SetCpu(1);
  // Punch stops at 255, and max HP follows a milder rule, 120 becoming 180. The human fighter has
  // the same stats and keeps them.
  EXPECT_EQ(cpu.GetPunchPower(0), 255) << "capped";
  EXPECT_EQ(cpu.GetMaxHp(), 180);
  EXPECT_EQ(human.GetPunchPower(0), 100);
  EXPECT_EQ(human.GetMaxHp(), 120);
  g_Game.survival.level = 50;
  cpu.SetStat(STAT_PUNCH, 1);
  EXPECT_EQ(cpu.GetPunchPower(0), 1) << "at least 1";
  cpu.SetStat(STAT_MAX_HP, 1);
  EXPECT_EQ(cpu.GetMaxHp(), 1);
  // Scaling depends on the mode at the moment of the call. Nothing was stored in the fighter, so
  // leaving survival brings back the plain stat.
  g_Game.playMode = PLAY_MODE_BATTLE;
  EXPECT_EQ(cpu.GetPunchPower(0), 1);
}

TEST_F(StatGetters, JumpSpeedAndWater) {
  Fighter g;
  g.SetStat(STAT_JUMP, 60), g.SetSkill(0, SKILL_AIR_JUMP);
  // The air jump skill multiplies by 1.5 only when the argument asks for the boost. A stat of 0
  // still gives a jump of 1.
  EXPECT_EQ(g.GetJumpPower(1), 90);
  EXPECT_EQ(g.GetJumpPower(0), 60);
  g.SetStat(STAT_JUMP, 0);
  EXPECT_EQ(g.GetJumpPower(1), 1);

  Fighter s;
  s.SetStat(STAT_SPEED, 0);
  // This getter writes: a speed of 0 is raised to 1 in the record itself, so the call is not free
  // of side effects. The walk speed below is read after that change.
  EXPECT_EQ(s.GetSpeed(1), 1);
  EXPECT_EQ(s.GetStat(STAT_SPEED), 1) << "stored back";
  EXPECT_EQ(s.GetWalkSpeed(), 50);
  s.SetStat(STAT_SPEED, 100), s.SetSkill(0, SKILL_FAST), s.SetRunFrames(90);
  // The fast skill turns 100 into 125, and the 90 run frames add 62. With argument 0 both are left
  // out.
  EXPECT_EQ(s.GetSpeed(1), 125 + 62);
  EXPECT_EQ(s.GetSpeed(0), 100);
  EXPECT_EQ(s.GetWalkSpeed(), 105);

  Fighter w;
  w.SetStat(STAT_SPEED, 40), w.SetStat(STAT_PUNCH, 40), w.SetStat(STAT_JUMP, 40), w.SetStat(STAT_REVERSAL, 40);
  w.SetSkill(0, SKILL_WATER), w.SetLevel(20);
  EXPECT_EQ(w.GetPunchPower(1), 40);
  // The water skill works on terrain 11 only in these checks; before this line the same punch call
  // gives 40. At level 20 punch gains 35, and speed, jump and reversal gain 30. Punch needs
  // argument 1, but speed gains without it.
  w.SetTerrain(11);
  EXPECT_EQ(w.GetPunchPower(1), 75);
  EXPECT_EQ(w.GetPunchPower(0), 40);
  EXPECT_EQ(w.GetSpeed(0), 70) << "with or without the boost";
  EXPECT_EQ(w.GetJumpPower(1), 70);
  EXPECT_EQ(w.GetReversal(0), 70);
}

// Boosted values wrap instead of stopping at the top, unlike the adders below. 40000 * 1.5 = 60000
// still fits, but 60000 * 1.25 = 75000 becomes 75000 - 65536 = 9464.
TEST(StatGettersWidth, ProductsAreCutTo16Bits) {
  Fighter g;
  g.SetStat(STAT_JUMP, 40000), g.SetSkill(0, SKILL_AIR_JUMP);
  EXPECT_EQ(g.GetJumpPower(1), static_cast<uint16_t>(60000));
  g.SetStat(STAT_SPEED, 60000), g.SetSkill(0, SKILL_FAST);
  EXPECT_EQ(g.GetSpeed(1), static_cast<uint16_t>(75000));
}

TEST(FighterAdders, StatsStayWithin1And65535) {
  Fighter f;
  f.SetStat(STAT_PUNCH, 10);
  // 10 - 50 would be -40 and is held at 1; 65000 + 1000 is held at 65535 and does not wrap to a
  // small number.
  f.AddPunch(-50);
  EXPECT_EQ(f.GetStat(STAT_PUNCH), 1);
  f.SetStat(STAT_DEFENCE, 65000);
  f.AddDefence(1000);
  EXPECT_EQ(f.GetStat(STAT_DEFENCE), 65535);
  f.SetStat(STAT_JUMP, 100);
  f.AddJump(5);
  EXPECT_EQ(f.GetStat(STAT_JUMP), 105);

  struct Case {
    uint16_t before;
    int32_t n;
    int uncapped;
    uint16_t after;
  };
  // Without the flag the limit of 255 binds only a stat that starts below it: 240 + 50 stops at
  // 255, yet 255 + 50 gives 305. With the flag the limit is 65535. The floor is 1 in either case.
  const Case cases[] = {{240, 50, 0, 255}, {255, 50, 0, 305}, {300, -500, 0, 1}, {240, 50, 1, 290},
                        {100, 20, 0, 120}, {254, 1, 0, 255}, {65500, 100, 1, 65535}};
  for (const Case& c : cases) {
    Fighter g;
    g.SetStat(STAT_MAX_HP, c.before);
    g.AddMaxHp(c.n, c.uncapped);
    EXPECT_EQ(g.GetStat(STAT_MAX_HP), c.after) << c.before << " + " << c.n;
  }
}

TEST(FighterAdders, HpStaysWithinZeroAndTheMaximum) {
  Fighter f;
  f.SetStat(STAT_MAX_HP, 120);
  f.SetHp(100);
  // 100 + 50 would pass the fighter's own maximum, so it stops at 120; the fall of 500 stops at 0.
  f.AddHp(50);
  EXPECT_EQ(f.GetHp(), 120);
  f.AddHp(-500);
  EXPECT_EQ(f.GetHp(), 0);
  f.SetStat(STAT_MAX_HP, 400);
  // AddHpClamped uses a fixed limit of 255 and not the maximum, which is 400 here. RefillHp has no
  // such limit and sets the full 400.
  f.AddHpClamped(300);
  EXPECT_EQ(f.GetHp(), 255);
  f.AddHpClamped(-300);
  EXPECT_EQ(f.GetHp(), 0);
  f.RefillHp();
  EXPECT_EQ(f.GetHp(), 400);
}

TEST(FighterPoints, AFreshChainScoresItsFirstHit) {
  Fighter f;
  // On a fresh chain damage counts tenfold, so 30 gives 300. At 50 for each point that is 6 with
  // nothing left over, and the opening hit is raised to 9.
  f.AddDamagePoints(30);
  EXPECT_EQ(f.GetPoints(), 9);
  EXPECT_EQ(f.GetPointsThisStep(), 9);
  EXPECT_EQ(f.GetChainCount(), 1);
  EXPECT_EQ(f.GetChainDamage(), 30);
  EXPECT_EQ(f.GetPointRemainder(), 0);
  EXPECT_EQ(f.GetChainTimer(), 60);
  EXPECT_EQ(f.GetPointsDisplayTimer(), 60);
  // The second hit: f = 1000 - (50 + 60) = 890; v = 267; p = 5, remainder 17.
  f.AddDamagePoints(30);
  // 267 is 5 * 50 + 17, so five points join the first nine and 17 is carried. The chain reduces
  // the value of the hit, and the opening raise is not given again.
  EXPECT_EQ(f.GetPoints(), 14);
  EXPECT_EQ(f.GetPointRemainder(), 17);
  EXPECT_EQ(f.GetChainCount(), 2);
  EXPECT_EQ(f.GetChainTimer(), 150);
}

TEST(FighterPoints, SmallDamageKeepsItsRemainderAndTakenDamageCountsDown) {
  Fighter f;
  // Twenty is less than the 50 needed for a point, so it is kept as the remainder. The hit does
  // not count in the chain, but it does start the timer.
  f.AddDamagePoints(2);  // v = 20: no point yet
  EXPECT_EQ(f.GetPoints(), 0);
  EXPECT_EQ(f.GetPointRemainder(), 20);
  EXPECT_EQ(f.GetChainCount(), 0);
  EXPECT_EQ(f.GetChainTimer(), 30);
  Fighter v;
  // Damage taken is passed as a negative number and mirrors points, count and chain damage. The
  // timer stays positive.
  v.AddDamagePoints(-30);  // the victim's side
  EXPECT_EQ(v.GetPoints(), -9);
  EXPECT_EQ(v.GetChainCount(), -1);
  EXPECT_EQ(v.GetChainDamage(), -30);
  EXPECT_EQ(v.GetChainTimer(), 60);
}

TEST(FighterPoints, ALongChainHoldsAtTheEndsOfItsCounters) {
  Fighter f;
  // Chain damage would pass 32767 at the 17th hit, as 17 * 2000 = 34000, and the count would pass
  // 127 later. Both must hold there and not wrap to the other sign.
  for (int i = 0; i < 2000; ++i) f.AddDamagePoints(2000);
  EXPECT_EQ(f.GetChainCount(), 127);
  EXPECT_EQ(f.GetChainDamage(), 32767);
  EXPECT_EQ(f.GetChainTimer(), 65535);
  EXPECT_GT(f.GetPoints(), 0);
  Fighter g;
  for (int i = 0; i < 2000; ++i) g.AddDamagePoints(-2000);
  // The lower ends are -127 and -32767, one short of what the widths allow, so both directions
  // have the same range.
  EXPECT_EQ(g.GetChainCount(), -127);
  EXPECT_EQ(g.GetChainDamage(), -32767);
  EXPECT_LT(g.GetPoints(), 0);
}

TEST(FighterCounter, TheSpecialCharacterDrawsBeforeTheCreditIsRead) {
  Fighter normal;
  normal.SetCounterCredit(1);
  SeedRandom(10);
  EXPECT_EQ(normal.IsOpenToCounter(), 1);
  // A draw here would shift every later random number, so ordinary fighters must leave the state
  // alone.
  EXPECT_EQ(GetRandomState(), 10u) << "no draw for other kinds";
  normal.SetCounterCredit(0);
  EXPECT_EQ(normal.IsOpenToCounter(), 0);

  Fighter special;
  special.SetKind(KIND_SPECIAL_CHARACTER);
  special.SetCounterCredit(0);
  int opens = 0;
  for (uint32_t seed = 1; seed <= 300; ++seed) {
    SeedRandom(seed);
    // Two of three draws close the opening even with credit. The result is predicted from the same
    // seed, then the seed is set again for the real call.
    const bool draw = Random() % 3 < 2;
    SeedRandom(seed);
    special.SetCounterCredit(1);
    const int open = special.IsOpenToCounter();
    EXPECT_EQ(open, draw ? 0 : 1) << seed;
    opens += open;
    SeedRandom(seed);
    special.SetCounterCredit(0);
    special.IsOpenToCounter();
    SeedRandom(seed);
    // One draw from the same seed gives the state to compare with. The credit must not decide
    // whether a number is drawn, or the random sequence would depend on it.
    Random();
    const uint32_t afterOne = GetRandomState();
    SeedRandom(seed);
    special.IsOpenToCounter();
    EXPECT_EQ(GetRandomState(), afterOne) << "drawn even when the credit is 0";
  }
  // With one chance in three, about 100 of 300 seeds should open; the bounds leave wide room on
  // both sides.
  EXPECT_GT(opens, 60);
  EXPECT_LT(opens, 140);
}

namespace {

// The gauge's sounds through the real sound system on the headless host.
class SpecialGauge : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    ASSERT_EQ(g_Sound.Init(true), 1);
    // Entries are cleared first because TearDown frees the samples but leaves their old numbers in
    // this table. Only the two sounds loaded below can then be played.
    for (int32_t& s : g_SystemSounds) s = -1;
    const std::string dir = QV_TEST_DATA_DIR;
    command_ = g_Sound.LoadSample((dir + "/Sound/Command01.wav").c_str());
    click_ = g_Sound.LoadSample((dir + "/Sound/Click.wav").c_str());
    ASSERT_GE(command_, 0);
    ASSERT_GE(click_, 0);
    g_SystemSounds[SND_COMMAND01] = command_;
    g_SystemSounds[SND_CLICK] = click_;
  }
  void TearDown() override {
    g_Sound.FreeSamplesFrom(0);
    g_Sound.Shutdown();
  }
  // The samples started by `add`, in channel order.
  std::vector<int32_t> Played(Fighter& f, int32_t add) {
    for (int i = 0; i < 4; ++i) g_Sound.Update();
    // Channels already playing are noted before the gauge changes, so a sound still running from
    // an earlier call is not reported as new.
    std::vector<int> before(SOUND_CHANNEL_COUNT);
    for (int c = 0; c < SOUND_CHANNEL_COUNT; ++c) before[c] = g_Sound.IsChannelPlaying(c);
    f.AddSpecialGauge(add);
    std::vector<int32_t> started;
    for (int c = 0; c < SOUND_CHANNEL_COUNT; ++c)
      if (g_Sound.IsChannelPlaying(c) && !before[c]) started.push_back(g_Sound.GetChannelSample(c));
    return started;
  }
  int32_t command_ = -1, click_ = -1;
};

}  // namespace

TEST_F(SpecialGauge, OnlyTheSpecialTeamKeepsAGaugeWithASoundAtEachHundred) {
  Fighter f;
  f.SetKind(KIND_SPECIAL_TEAM_A);
  // The sound belongs to reaching a hundred: 95 is silent, and 5 more makes 100 and plays the
  // command sound. The same happens from 199 to 200.
  EXPECT_TRUE(Played(f, 95).empty());
  EXPECT_EQ(f.GetSpecialGauge(), 95);
  EXPECT_EQ(Played(f, 5), std::vector<int32_t>{command_});
  EXPECT_EQ(f.GetSpecialGauge(), 100);
  EXPECT_TRUE(Played(f, 99).empty());
  EXPECT_EQ(Played(f, 1), std::vector<int32_t>{command_});
  // 200 + 150 would be 350. The gauge stops at 300, and reaching the top plays the click in place
  // of the command sound.
  EXPECT_EQ(Played(f, 150), std::vector<int32_t>{click_});
  EXPECT_EQ(f.GetSpecialGauge(), 300) << "held at 300";
  // A gauge that is already full gains nothing, so it stays silent.
  EXPECT_TRUE(Played(f, 5).empty());
  EXPECT_TRUE(Played(f, -100).empty()) << "a fall plays nothing";
  EXPECT_EQ(f.GetSpecialGauge(), 200);
  // 200 - 1000 is held at 0, so the gauge never goes negative.
  f.AddSpecialGauge(-1000);
  EXPECT_EQ(f.GetSpecialGauge(), 0);

  Fighter b;
  b.SetKind(KIND_SPECIAL_TEAM_B);
  b.AddSpecialGauge(42);
  EXPECT_EQ(b.GetSpecialGauge(), 42);
  // For other kinds an addition of 150, which would pass a hundred, neither changes the gauge nor
  // plays a sound.
  for (uint8_t kind : {KIND_NORMAL, KIND_SPECIAL_CHARACTER}) {
    Fighter g;
    g.SetKind(kind);
    EXPECT_TRUE(Played(g, 150).empty());
    EXPECT_EQ(g.GetSpecialGauge(), 0) << int(kind);
  }
}
