// The tournament's team records: what a new team holds, the maximum hit
// points a cheer girl gives, and the recovery of hit points between bouts.
#include "data/TeamRecord.h"

#include <gtest/gtest.h>

#include "data/CheerGirl.h"
#include "data/Roster.h"
#include "game/TournamentState.h"
#include "support/TournamentFixture.h"

namespace {

// Sets fields of teams and members by hand, calls one operation and compares the fields it leaves.
// Maximum, recovery and the clearing of the fought flag depend on the team's cheer girl, rank and
// last place as well as on the member, so a member's owner has to be the team that holds it. The
// maximum from GetMemberMaxHp also bounds AddMemberHp and RestoreTeamHp, and WriteBackBout sets
// the hit points that a later rest starts from. The TeamHp tests change entries of the global
// roster, so each sets the maximum it relies on when it differs from 100.
TEST(TeamRecord, ANewTeamIsEmptyAndItsMembersBelongToIt) {
  TournamentState z;
  // Dirty values go in first, so the zeros and -1 below show that Init resets a used block and not
  // just that a new one starts clean.
  z.boutIndex = 3;
  z.boutStages[0] = z.boutStages[8] = 5;
  z.teams[1].points = 40;
  z.teams[1].members[2].roster = 7;
  z.teams[1].name[0] = 'x';
  z.GameNum = 7;
  z.IsTag = 1;
  z.Init();
  EXPECT_EQ(z.boutIndex, 0);
  EXPECT_EQ(z.boutStages[0], 0);
  EXPECT_EQ(z.boutStages[8], 0);
  EXPECT_EQ(z.GameNum, 7) << "the settings stay";
  EXPECT_EQ(z.IsTag, 1);
  for (const TeamRecord& t : z.teams) {
    EXPECT_EQ(t.points, 0);
    EXPECT_EQ(t.cheerGirl, -1);
    EXPECT_EQ(t.colour, -1);
    EXPECT_EQ(t.boutSlots[0], 255);
    EXPECT_EQ(t.boutSlots[1], 255);
    EXPECT_EQ(t.rank, 0);
    EXPECT_EQ(t.lastPlace, 0);
    for (char c : t.name) EXPECT_EQ(c, 0);
    for (const TeamMember& m : t.members) {
      EXPECT_EQ(m.roster, -1);
      EXPECT_EQ(m.style, 0);
      EXPECT_EQ(m.runningScore, 0);
      EXPECT_EQ(m.hp, 0);
      EXPECT_EQ(m.carriedWeapon, 0);
      EXPECT_EQ(m.carriedWeaponPower, 0);
      EXPECT_EQ(m.owner, &t);
      EXPECT_EQ(m.fought, 0);
      EXPECT_EQ(m.bouts, 0);
      EXPECT_EQ(m.bestScore, 0);
      EXPECT_EQ(m.worstScore, 0);
      EXPECT_EQ(m.items, 0);
    }
  }
  // A copied block (a saved tournament, a preset row taken) is a block of its own.
  TournamentState copy = z;
  // A plain field-by-field copy would leave these members pointing at z.teams[0]; the assignment
  // has to give them copy.teams[2] as owner.
  copy.teams[2] = z.teams[0];
  for (const TeamRecord& t : copy.teams)
    for (const TeamMember& m : t.members) EXPECT_EQ(m.owner, &t);
}

// A value v from 0 up is stored as -2 - v, so 13 becomes -15. That keeps encoded values below -1,
// which passes through both ways unchanged, and lets decoding tell them from plain values such as
// 4.
TEST(TeamRecord, PreviewValuesEncodeAndDecode) {
  EXPECT_EQ(EncodePreview(0), -2);
  EXPECT_EQ(EncodePreview(13), -15);
  EXPECT_EQ(EncodePreview(-1), -1);
  EXPECT_EQ(DecodePreview(-15), 13);
  EXPECT_EQ(DecodePreview(-2), 0);
  EXPECT_EQ(DecodePreview(-1), -1);
  EXPECT_EQ(DecodePreview(4), 4);
}

class TeamHp : public ::testing::Test {
 protected:
  qvtest::TournamentWorld world;
  TeamRecord team;
  // Each call overwrites the same member 0, so the returned reference shows the latest values
  // only.
  TeamMember& Member(int32_t roster, int16_t hp, int32_t fought) {
    TeamMember& m = team.members[0];
    m.roster = roster;
    m.hp = hp;
    m.fought = fought;
    return m;
  }
};

TEST_F(TeamHp, TheMaximumIsTheCharactersPlusTheGirlsHpStatus) {
  team.cheerGirl = 0;  // HP status 10
  EXPECT_EQ(Member(1, 0, 0).GetMemberMaxHp(), 110);
  team.cheerGirl = 1;  // 20, less 45 for a first place under her place skill of level 1
  team.lastPlace = 1;
  // 100 + 20 - 45 = 75.
  EXPECT_EQ(Member(1, 0, 0).GetMemberMaxHp(), 75);
  team.lastPlace = 4;  // fourth: no change
  EXPECT_EQ(Member(1, 0, 0).GetMemberMaxHp(), 120);
  g_Roster[1].SetMaxHp(1);
  team.cheerGirl = 2;  // -5: never below 1
  // 1 - 5 = -4, which is raised to 1.
  EXPECT_EQ(Member(1, 0, 0).GetMemberMaxHp(), 1);
}

// With a maximum of 100, 50 + 70 = 120 is cut to 100, and 100 - 130 = -30 is raised to 0.
TEST_F(TeamHp, AddingIsKeptBetweenNoneAndTheMaximum) {
  team.cheerGirl = 3;
  TeamMember& m = Member(0, 50, 0);
  m.AddMemberHp(70);
  EXPECT_EQ(m.hp, 100);
  m.AddMemberHp(-130);
  EXPECT_EQ(m.hp, 0);
}

// A rest adds a base of 32, or 64 in tag bouts, plus shares for few skills, a low rank and the
// girl. The base is also the least a rest gives, however much the girl takes away.
TEST_F(TeamHp, RestBeforeABout) {
  struct Case {
    const char* what;
    int32_t roster;  // entry i holds i % 4 skills
    int16_t rosterHp;
    int16_t girl;
    uint8_t rank, lastPlace;
    int32_t first, tag;
    int16_t hp;
    int32_t fought;
    int16_t hpAfter;
    int32_t foughtAfter;
  };
  // The second row gains 152, so 10 becomes 162, under its maximum of 260. In the last two rows
  // the maximum is 100 + 20 - 45 = 75: hit points of 90 are neither raised nor cut, and this case
  // comes before both the first-bout fill and the clearing of the flag.
  const Case cases[] = {
      {"the first bout fills up whatever the flag", 1, 100, 0, 3, 0, 1, 0, 0, 1, 110, 0},
      {"two skills, rank 4 and the rest girl: 32 + 24 + 64 + 32", 2, 250, 0, 4, 0, 0, 0, 10, 0, 162, 0},
      {"no skill, rank 2, tag: 64 + 96 + 16", 0, 250, 3, 2, 0, 0, 1, 0, 0, 176, 0},
      {"three skills, rank 1 and the tiring girl: raised to 32", 3, 250, 2, 1, 0, 0, 0, 5, 0, 37, 0},
      {"the same in tag bouts: raised to 64", 3, 250, 2, 1, 0, 0, 1, 5, 0, 69, 0},
      {"recovery stops at the maximum", 0, 100, 3, 4, 0, 0, 0, 90, 0, 100, 0},
      {"a member that fought gets nothing and is free again", 0, 100, 3, 4, 0, 0, 0, 30, 1, 30, 0},
      {"above a maximum that fell: nothing, and the flag stays", 1, 100, 1, 1, 1, 0, 0, 90, 1, 90, 1},
      {"above it at the first bout too", 1, 100, 1, 1, 1, 1, 0, 90, 0, 90, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_Roster[c.roster].SetMaxHp(static_cast<uint8_t>(c.rosterHp));
    team.cheerGirl = c.girl;
    team.rank = c.rank;
    team.lastPlace = c.lastPlace;
    // Hit points and flag are set anew for each row, since RestoreTeamHp changes both in place.
    TeamMember& m = Member(c.roster, c.hp, c.fought);
    team.RestoreTeamHp(c.first, c.tag);
    EXPECT_EQ(m.hp, c.hpAfter);
    EXPECT_EQ(m.fought, c.foughtAfter);
  }
}

// A knockout halves the hit points left, rounding down, and takes the weapon with its power. With
// none left the member gets 16, more than the 15 that 31 left would give.
TEST(TeamMemberBout, TheBoutIsAddedUpAndTheHitPointsCarried) {
  struct Case {
    const char* what;
    int32_t score, items, hp;
    bool out;
    uint8_t weapon, power;
    int16_t hpAfter;
    uint8_t weaponAfter, powerAfter;
  };
  const Case cases[] = {
      {"standing at the end keeps its hit points and weapon", 120, 2, 77, false, 4, 30, 77, 4, 30},
      {"knocked out with 30 left keeps half", -40, 0, 30, true, 4, 30, 15, 0, 0},
      {"knocked out with 31 left drops the half point", 0, 0, 31, true, 0, 0, 15, 0, 0},
      {"knocked out with none left gets 16", 10, 1, 0, true, 0, 0, 16, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TeamMember m;
    // Totals that are not zero tell adding from overwriting: a score of 120 gives 170 and a new
    // best, -40 gives 10 and a new worst, and 0 and 10 move neither limit.
    m.runningScore = 50;
    m.bestScore = 60;
    m.worstScore = -20;
    m.items = 3;
    m.bouts = 1;
    m.WriteBackBout(c.score, c.items, c.hp, c.out, c.weapon, c.power);
    EXPECT_EQ(m.runningScore, 50 + c.score);
    EXPECT_EQ(m.bestScore, c.score > 60 ? c.score : 60);
    EXPECT_EQ(m.worstScore, c.score < -20 ? c.score : -20);
    EXPECT_EQ(m.items, 3 + c.items);
    EXPECT_EQ(m.bouts, 2);
    EXPECT_EQ(m.hp, c.hpAfter);
    EXPECT_EQ(m.carriedWeapon, c.weaponAfter);
    EXPECT_EQ(m.carriedWeaponPower, c.powerAfter);
  }
  // The best and worst start at 0: a member who only loses has no best above 0.
  TeamMember m;
  m.WriteBackBout(-5, 0, 10, false, 0, 0);
  EXPECT_EQ(m.bestScore, 0);
  EXPECT_EQ(m.worstScore, -5);
}

}  // namespace
