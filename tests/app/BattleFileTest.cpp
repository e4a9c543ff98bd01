// Battle files of qv-headless --battle: what reads and what is refused with
// its line.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "app/BattleFile.h"

namespace {

// The first text mixes in a # line, a blank line and one CRLF ending, all of which have to be
// passed over without spoiling the values around them. The three fighter lines use one control
// each, because the word after the team decides what may follow: pad and cpu take a number, idle
// takes none, and kind= or skills= come last.
TEST(BattleFileTest, ReadsStageSeedAndFighters) {
  BattleFile b;
  std::string error;
  ASSERT_TRUE(ParseBattleFile("# a test\r\nstage 7\nseed 4294967295\n\nfighter 3 1 pad 2\n"
                              "fighter 12 0 cpu 40 kind=1\nfighter 0 7 idle skills=43,134\n",
                              b, error))
      << error;
  EXPECT_EQ(b.stage, 7);
  EXPECT_TRUE(b.hasSeed);
  // The largest value 32 bits can hold; one more, 4294967296, is among the refused seeds below.
  EXPECT_EQ(b.seed, 4294967295u);
  ASSERT_EQ(b.fighters.size(), 3u);
  EXPECT_EQ(b.fighters[0].character, 3);
  EXPECT_EQ(b.fighters[0].team, 1);
  EXPECT_EQ(b.fighters[0].control, BattleControl::Pad);
  EXPECT_EQ(b.fighters[0].pad, 1) << "player 2 is pad 1 counted from 0";
  EXPECT_EQ(b.fighters[1].control, BattleControl::Cpu);
  EXPECT_EQ(b.fighters[1].level, 40);
  EXPECT_EQ(b.fighters[1].kind, 1);
  EXPECT_EQ(b.fighters[2].control, BattleControl::Idle);
  EXPECT_TRUE(b.fighters[2].hasSkills);
  EXPECT_EQ(b.fighters[2].skills[0], 43);
  EXPECT_EQ(b.fighters[2].skills[1], 134);
  // Only two skills were listed, so the third place reads 0. Three is the most a line can give: a
  // list of four is refused below.
  EXPECT_EQ(b.fighters[2].skills[2], 0);
  EXPECT_FALSE(b.fighters[0].hasSkills);
  EXPECT_FALSE(b.survival) << "a battle unless the file says survival";
  EXPECT_EQ(b.weapons, 0) << "no weapons unless asked for";
  // The throw stands before both fighter lines and names slot 1, the second of them, so whether a
  // slot exists can only be settled once the whole text has been read. The weapons line is needed
  // too, since a throw without one, or with weapons 0, is refused. Here 8 is the highest weapons
  // value taken; 9 is refused.
  ASSERT_TRUE(ParseBattleFile("weapons 8\nthrow 130 1 191 12\nfighter 0 0 idle\nfighter 1 1 idle\n", b, error)) << error;
  EXPECT_EQ(b.weapons, 8);
  ASSERT_EQ(b.throws.size(), 1u);
  EXPECT_EQ(b.throws[0].step, 130);
  EXPECT_EQ(b.throws[0].slot, 1);
  EXPECT_EQ(b.throws[0].technique, 191);
  EXPECT_EQ(b.throws[0].kind, 12);
}

// Both texts use a lone pad fighter because survival accepts exactly one pad; the same line is
// also enough for a battle, so only the mode word differs between the two passes.
TEST(BattleFileTest, ReadsTheMode) {
  for (const auto& [text, survival] : {std::pair{"mode battle\nfighter 0 0 pad 1\n", false},
                                       std::pair{"mode survival\nfighter 0 0 pad 1\n", true}}) {
    BattleFile b;
    std::string error;
    ASSERT_TRUE(ParseBattleFile(text, b, error)) << error;
    EXPECT_EQ(b.survival, survival) << text;
  }
}

// The fighters are pad and cpu because a recorded battle refuses idle ones. The second text also
// shows that record goes together with the items and weapons lines, although it refuses single
// item, hit and throw lines.
TEST(BattleFileTest, ReadsTheRecordAndItemsLines) {
  BattleFile b;
  std::string error;
  ASSERT_TRUE(ParseBattleFile("fighter 0 0 pad 1\nfighter 1 1 cpu 1\n", b, error)) << error;
  EXPECT_FALSE(b.record) << "nothing is recorded unless asked for";
  EXPECT_FALSE(b.itemDrops) << "no floor items unless asked for";
  ASSERT_TRUE(ParseBattleFile("record\nitems\nweapons 3\nfighter 0 0 pad 1\nfighter 1 1 cpu 1\n", b, error))
      << error;
  EXPECT_TRUE(b.record);
  EXPECT_TRUE(b.itemDrops);
}

// The first number goes to groundDamage and the second to blackHoleType, both 0 when the line is
// absent. The values 1 and 2 are the highest each accepts: "terrain 2 0" and "terrain 1 3" are
// refused below.
TEST(BattleFileTest, ReadsTheTerrainRules) {
  BattleFile b;
  std::string error;
  ASSERT_TRUE(ParseBattleFile("fighter 0 0 idle\n", b, error)) << error;
  EXPECT_EQ(b.groundDamage, 0);
  EXPECT_EQ(b.blackHoleType, 0);
  ASSERT_TRUE(ParseBattleFile("terrain 1 2\nfighter 0 0 idle\n", b, error)) << error;
  EXPECT_EQ(b.groundDamage, 1);
  EXPECT_EQ(b.blackHoleType, 2);
}

// A hit line gives frame, attacker, victim and damage, then optionally reaction kind, level and
// stun in that order. The first hit comes before the fighter lines it refers to and the second
// after them, so hits may stand anywhere in the file, and they are kept in the order written.
TEST(BattleFileTest, ReadsScriptedHitsWithTheirOptionalFields) {
  BattleFile b;
  std::string error;
  ASSERT_TRUE(ParseBattleFile("hit 130 1 0 12\nfighter 0 0 idle\nfighter 1 1 idle\nhit 200 0 1 40 2 3 25\n", b,
                              error))
      << error;
  ASSERT_EQ(b.hits.size(), 2u);
  EXPECT_EQ(b.hits[0].frame, 130u);
  EXPECT_EQ(b.hits[0].attacker, 1);
  EXPECT_EQ(b.hits[0].victim, 0);
  EXPECT_EQ(b.hits[0].damage, 12);
  EXPECT_EQ(b.hits[0].reactionKind, 0) << "by the rules unless given";
  EXPECT_EQ(b.hits[0].level, 0);
  EXPECT_EQ(b.hits[0].stun, 0);
  EXPECT_EQ(b.hits[1].frame, 200u);
  EXPECT_EQ(b.hits[1].reactionKind, 2);
  EXPECT_EQ(b.hits[1].level, 3);
  EXPECT_EQ(b.hits[1].stun, 25);
}

// An item line gives step, x, y and kind. The second item sits on the limits: the step needs all
// 32 unsigned bits, x is 0, y is 65535 and the kind is 1, the lowest allowed. Reading any of these
// through a narrower or signed type would change or refuse them.
TEST(BattleFileTest, ReadsFloorItems) {
  BattleFile b;
  std::string error;
  ASSERT_TRUE(ParseBattleFile("fighter 0 0 idle\nitem 30 160 95 13\nitem 4294967295 0 65535 1\n", b, error))
      << error;
  ASSERT_EQ(b.items.size(), 2u);
  EXPECT_EQ(b.items[0].step, 30u);
  EXPECT_EQ(b.items[0].x, 160);
  EXPECT_EQ(b.items[0].y, 95);
  EXPECT_EQ(b.items[0].kind, 13);
  EXPECT_EQ(b.items[1].step, 4294967295u);
  EXPECT_EQ(b.items[1].y, 65535);
  EXPECT_EQ(b.items[1].kind, 1);
}

TEST(BattleFileTest, RefusesBadLinesNamingThem) {
  struct Case {
    const char* text;
    // Only the beginning of the expected message, so the wording after it can change freely.
    const char* error;
  };
  const Case cases[] = {
      {"stage 0\nfighter 0 0 idle\n", "line 1: stage"},
      {"stage 100\nfighter 0 0 idle\n", "line 1: stage"},
      {"stage 1\nstage 2\nfighter 0 0 idle\n", "line 2: a second stage"},
      {"seed -1\nfighter 0 0 idle\n", "line 1: seed"},
      {"seed 4294967296\nfighter 0 0 idle\n", "line 1: seed"},
      {"fighter 0 8 idle\n", "line 1: team"},
      {"fighter x 0 idle\n", "line 1: bad character"},
      {"fighter 0 0\n", "line 1: fighter needs"},
      {"fighter 0 0 pad 0\n", "line 1: pad"},
      {"fighter 0 0 pad 9\n", "line 1: pad"},
      {"fighter 0 0 cpu\n", "line 1: cpu"},
      {"fighter 0 0 robot\n", "line 1: control"},
      {"fighter 0 0 idle kind=4\n", "line 1: kind"},
      {"fighter 0 0 idle skills=1,2,3,4\n", "line 1: skills"},
      {"fighter 0 0 idle skills=256\n", "line 1: skills"},
      {"fighter 0 0 idle skills=1,\n", "line 1: skills"},
      {"fighter 0 0 idle skills=\n", "line 1: skills"},
      {"fighter 0 0 idle fast\n", "line 1: unknown word"},
      {"terrain 2 0\nfighter 0 0 idle\n", "line 1: terrain"},
      {"terrain 1 3\nfighter 0 0 idle\n", "line 1: terrain"},
      {"terrain 1\nfighter 0 0 idle\n", "line 1: terrain"},
      {"weapons 9\nfighter 0 0 idle\n", "line 1: weapons"},
      {"weapons\nfighter 0 0 idle\n", "line 1: weapons"},
      {"throw 1 8 143 0\nfighter 0 0 idle\n", "line 1: throw"},
      {"throw 1 0 143 14\nfighter 0 0 idle\n", "line 1: throw"},
      {"throw 1 0 143\nfighter 0 0 idle\n", "line 1: throw"},
      {"\nwalk 3\n", "line 2: unknown line"},
      {"fighter 0 0 idle\nitem 0 10 10 1\n", "line 2: item"},
      {"fighter 0 0 idle\nitem 5 10 10 0\n", "line 2: item"},
      {"fighter 0 0 idle\nitem 5 10 10 23\n", "line 2: item"},
      {"fighter 0 0 idle\nitem 5 65536 10 1\n", "line 2: item"},
      {"fighter 0 0 idle\nitem 5 10 -1 1\n", "line 2: item"},
      {"fighter 0 0 idle\nitem 5 10 10\n", "line 2: item"},
      {"fighter 0 0 idle\nitem 5 10 10 1 2\n", "line 2: item"},
      {"fighter 0 0 idle\nfighter 0 1 idle\nhit 0 0 1 5\n", "line 3: hit frame"},
      {"fighter 0 0 idle\nhit 5 0 8 5\n", "line 2: hit victim"},
      {"fighter 0 0 idle\nhit 5 -1 0 5\n", "line 2: hit attacker"},
      {"fighter 0 0 idle\nhit 5 0 0 5\n", "line 2: a fighter cannot hit itself"},
      {"fighter 0 0 idle\nhit 5 0 1\n", "line 2: hit needs"},
      {"fighter 0 0 idle\nhit 5 0 1 5 2 0 9 9\n", "line 2: hit needs"},
      {"fighter 0 0 idle\nhit 5 0 1 65536\n", "line 2: hit damage"},
      {"fighter 0 0 idle\nhit 5 0 1 5 256\n", "line 2: hit reaction kind"},
      {"fighter 0 0 idle\nhit 5 0 1 5 2 x\n", "line 2: hit level"},
      {"fighter 0 0 idle\nhit 5 0 1 5 2 1 70000\n", "line 2: hit stun"},
      {"hit 5 0 1 5\nfighter 0 0 idle\n", "line 1: a hit at frame 5 names a slot without a fighter line"},
      {"weapons 1\nthrow 0 0 143 2\nfighter 0 0 idle\n", "line 2: throw needs a step from 1"},
      {"weapons 1\nfighter 0 0 idle\nthrow 9 1 143 2\n", "line 3: a throw at step 9 names a slot without a fighter"},
      {"throw 9 0 143 2\nfighter 0 0 idle\n", "line 1: a throw needs a weapons line"},
      {"weapons 0\nthrow 9 0 143 2\nfighter 0 0 idle\n", "line 2: a throw needs a weapons line"},

      {"mode story\nfighter 0 0 idle\n", "line 1: mode"},
      {"mode\nfighter 0 0 idle\n", "line 1: mode"},
      {"fighter 0 0 idle\nfighter 1 1 pad 1\n", "line 2: pad fighters come before"},
      {"mode survival\nfighter 0 0 idle\n", "survival needs exactly one pad"},
      {"mode survival\nfighter 0 0 pad 1\nfighter 1 0 pad 2\n", "survival needs exactly one pad"},
      {"record now\nfighter 0 0 pad 1\n", "line 1: record takes nothing"},
      {"items 3\nfighter 0 0 pad 1\n", "line 1: items takes nothing"},
      {"record\nfighter 0 0 pad 1\nfighter 1 1 idle\n", "line 3: a recorded battle has no idle fighters"},
      {"record\nfighter 0 0 pad 1\nfighter 1 1 cpu 1\nhit 5 0 1 5\n", "line 4: a recorded battle has no idle fighters"},
      {"record\nweapons 1\nthrow 9 0 143 2\nfighter 0 0 pad 1\n", "line 3: a recorded battle has no idle fighters"},
      // The replay lays no items, so it would part from the recording at the item's step.
      {"fighter 0 0 pad 1\nfighter 1 1 cpu 1\nitem 40 160 95 3\nrecord\n", "line 3: a recorded battle has no idle fighters"},
      {"stage 2\n", "no fighter"},
      {"", "no fighter"},
  };
  for (const Case& c : cases) {
    // Fresh for every row, so a message or value left from the row before cannot make this one
    // pass.
    BattleFile b;
    std::string error;
    EXPECT_FALSE(ParseBattleFile(c.text, b, error)) << c.text;
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " gave: " << error;
  }
  // Nine identical lines, each valid alone. The limit has to trip on the ninth, which also shows
  // that repeating a character and team is no fault in itself. Here the whole message is compared,
  // not just its beginning.
  std::string nine;
  for (int i = 0; i < 9; ++i) nine += "fighter 0 0 idle\n";
  BattleFile b;
  std::string error;
  EXPECT_FALSE(ParseBattleFile(nine, b, error));
  EXPECT_EQ(error, "line 9: more than 8 fighters");
}

}  // namespace
