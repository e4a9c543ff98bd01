// The replay's participant record: a round trip of every field, the older
// layout without current HP, the skin id, and the fields that are refused.
#include "fighter/ParticipantRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "data/ByteStream.h"
#include "data/SkinColor.h"
#include "platform/TextReader.h"

namespace {

// The counts that a record is checked against: 20 faces, 6 heads and 10 characters. An index equal
// to its count is already out of range, but only the head and the character get a record refused;
// a face that is too high is left for ApplyFighterRecord to replace.
const FighterRecordLimits LIMITS{20, 6, 10};

class ParticipantRecordTest : public ::testing::Test {
 protected:
  // Records carry a skin set's id while fighters hold its index, so the table must be loaded
  // before a record is applied or made. Here id 7 is index 0 and id 42 is index 1, so a mix-up of
  // the two shows.
  void SetUp() override {
    // Two skin sets whose ids are not their indices.
    const std::string text = "#START\r\n7 1 10 1 2 3\r\n42 1 11 4 5 6\r\n#END\r\n";
    TextReader r;
    ASSERT_EQ(r.OpenMemory(text.data(), text.size()), 1);
    ASSERT_EQ(LoadSkinColorsFrom(r), 1);
  }
  void TearDown() override { FreeSkinColors(); }

  // A valid record with many fields at the highest value accepted under LIMITS: head 5, style 4,
  // team 7, character 9, kind 3. The current HP of 321 lies well below the maximum of 900, so a
  // fighter wrongly filled up would be noticed.
  static FighterRecord Sample() {
    FighterRecord r;
    std::memcpy(r.name, "ABCDEFGHIJK", 11);
    r.face = 12, r.head = 5, r.skinId = 42, r.style = 4, r.level = 77, r.maxHp = 900, r.hp = 321, r.hasHp = true;
    // Stat i holds 100 + i, so two stats exchanged on the way give a wrong number.
    for (int i = 0; i < FIGHTER_RECORD_STATS; ++i) r.stats[i] = static_cast<uint16_t>(100 + i);
    r.skills[0] = 72, r.skills[1] = 140, r.skills[2] = 255;
    r.team = 7, r.paletteFile = 9, r.characterNo = 9, r.kind = 3, r.usesStoryChar = 0;
    return r;
  }
};

// The path is record, fighter, record, bytes, record, second fighter, so both conversions and both
// stream directions are covered.
TEST_F(ParticipantRecordTest, AFighterWrittenAndReadBackIsTheSameFighter) {
  Fighter a;
  ApplyFighterRecord(Sample(), a);
  ByteWriter w;
  WriteFighterRecord(w, MakeFighterRecord(a));
  ASSERT_EQ(w.Data().size(), FIGHTER_RECORD_BYTES);
  EXPECT_EQ(w.Data()[14], 42);  // the skin goes out as its set's id

  ByteReader in(w.Data());
  FighterRecord r;
  ASSERT_TRUE(ReadFighterRecord(in, 3, r, LIMITS));
  EXPECT_EQ(in.Remaining(), 0u);
  Fighter b;
  Fighter other;
  // The target starts with a delegate to show that applying a record removes it, as the null check
  // below expects.
  b.SetDelegate(&other);
  ApplyFighterRecord(r, b);
  char name[FIGHTER_NAME_BYTES];
  b.GetName(name);
  EXPECT_STREQ(name, "ABCDEFGHIJK");
  EXPECT_EQ(b.GetFace(), 12);
  EXPECT_EQ(b.GetHead(), 5);
  EXPECT_EQ(b.GetSkinIndex(), 1);
  EXPECT_EQ(b.GetStyle(), 4);
  EXPECT_EQ(b.GetLevel(), 77);
  EXPECT_EQ(b.GetStat(STAT_MAX_HP), 900);
  EXPECT_EQ(b.GetHp(), 321);
  for (int i = 0; i < FIGHTER_RECORD_STATS; ++i) {
    EXPECT_EQ(b.GetStat(FIGHTER_RECORD_STAT_ORDER[i]), 100 + i) << i;
    // The stat must arrive both in the value in use and in the fighter's own one; the looks are
    // checked in the same two ways at the end.
    EXPECT_EQ(b.GetOwnStat(FIGHTER_RECORD_STAT_ORDER[i]), 100 + i) << i;
  }
  EXPECT_EQ(b.GetSkill(0), 72);
  EXPECT_EQ(b.GetSkill(1), 140);
  EXPECT_EQ(b.GetSkill(2), 255);
  EXPECT_EQ(b.GetTeam(), 7);
  EXPECT_EQ(b.GetPaletteFile(), 9);
  EXPECT_EQ(b.GetCharacterNo(), 9);
  EXPECT_EQ(b.GetKind(), 3);
  EXPECT_EQ(b.IsActive(), 1);
  EXPECT_EQ(b.GetDelegate(), nullptr);
  EXPECT_EQ(b.GetOwnFace(), 12);
  EXPECT_EQ(b.GetOwnHead(), 5);
  EXPECT_EQ(b.GetOwnSkinIndex(), 1);
}

TEST_F(ParticipantRecordTest, TheStatsSitInTheRecordsOwnOrder) {
  Fighter f;
  f.SetStat(STAT_DEFENCE, 0x0A0B);
  f.SetStat(STAT_SPEED, 0x0C0D);
  ByteWriter w;
  WriteFighterRecord(w, MakeFighterRecord(f));
  // Stats take two bytes, low byte first: 0x0C0D puts 0x0D at byte 33. Defence comes three stats
  // later, at 33 + 6 = 39.
  EXPECT_EQ(w.Data()[33], 0x0D);  // speed right after weapon throw
  EXPECT_EQ(w.Data()[39], 0x0B);  // defence last, after reversal
}

// An older record is 48 bytes: no current HP, everything after 2 bytes earlier.
TEST_F(ParticipantRecordTest, AnOlderRecordHasNoCurrentHpAndStartsFull) {
  ByteWriter w;
  WriteFighterRecord(w, Sample());
  std::vector<uint8_t> old = w.Data();
  // Bytes 21 and 22 are the current HP. Cutting them out turns the 50-byte record into the 48-byte
  // layout.
  old.erase(old.begin() + 21, old.begin() + 23);
  ByteReader in(old);
  FighterRecord r;
  ASSERT_TRUE(ReadFighterRecord(in, 2, r, LIMITS));
  EXPECT_EQ(in.Remaining(), 0u);
  EXPECT_EQ(r.stats[0], 100);
  EXPECT_EQ(r.usesStoryChar, 0);
  Fighter f;
  // With 0 set beforehand, the 900 below can only come from the record's maximum HP.
  f.SetHp(0);  // what the last battle left
  ApplyFighterRecord(r, f);
  EXPECT_EQ(f.GetHp(), 900);
  EXPECT_EQ(f.GetTeam(), 7);
}

struct RecordCase {
  const char* what;
  // A plain function pointer is enough, as the lambdas in the table capture nothing.
  void (*change)(FighterRecord&);
  bool loads;
};

TEST_F(ParticipantRecordTest, FieldsThatIndexTablesAreChecked) {
  // Each row changes the sample just enough to cross or touch one limit. A story character is held
  // to 0 and 1 instead of the roster count. The skill numbers have a gap: 72 loads and 73 does
  // not, 128 and 140 load and 141 does not.
  const RecordCase cases[] = {
      {"the sample", [](FighterRecord&) {}, true},
      {"style 5", [](FighterRecord& r) { r.style = 5; }, false},
      {"kind 4", [](FighterRecord& r) { r.kind = 4; }, false},
      {"head at the head count", [](FighterRecord& r) { r.head = 6; }, false},
      {"team 8", [](FighterRecord& r) { r.team = 8; }, false},
      {"character at the roster count", [](FighterRecord& r) { r.characterNo = 10; }, false},
      {"story character 1", [](FighterRecord& r) { r.usesStoryChar = 1, r.characterNo = 1; }, true},
      {"story character 2", [](FighterRecord& r) { r.usesStoryChar = 1, r.characterNo = 2; }, false},
      {"skill 73", [](FighterRecord& r) { r.skills[1] = 73; }, false},
      {"skill 141", [](FighterRecord& r) { r.skills[2] = 141; }, false},
      {"skill 128", [](FighterRecord& r) { r.skills[2] = 128; }, true},
      {"face at the face count", [](FighterRecord& r) { r.face = 20; }, true},
      {"skin id no set has", [](FighterRecord& r) { r.skinId = 999; }, true},
  };
  for (const RecordCase& c : cases) {
    FighterRecord r = Sample();
    c.change(r);
    ByteWriter w;
    // Writing lets bad values through unchecked; the refusal comes from the read.
    WriteFighterRecord(w, r);
    ByteReader in(w.Data());
    FighterRecord got;
    EXPECT_EQ(ReadFighterRecord(in, 3, got, LIMITS), c.loads) << c.what;
  }
}

TEST_F(ParticipantRecordTest, OutOfRangeLooksFallBackToTheFirst) {
  FighterRecord r = Sample();
  r.face = 20;
  r.skinId = 999;
  ByteWriter w;
  WriteFighterRecord(w, r);
  ByteReader in(w.Data());
  FighterRecord got;
  ASSERT_TRUE(ReadFighterRecord(in, 3, got, LIMITS));
  Fighter f;
  // Index 1 is set first, so the 0 expected below proves that the unknown id was replaced and not
  // just ignored.
  f.SetSkinIndex(1);
  ApplyFighterRecord(got, f);
  EXPECT_EQ(f.GetFace(), 0);
  EXPECT_EQ(f.GetSkinIndex(), 0);
}

TEST_F(ParticipantRecordTest, AShortRecordFailsAndChangesNothing) {
  ByteWriter w;
  WriteFighterRecord(w, Sample());
  // Nothing at all, a cut early in the record, and a single byte too few.
  for (size_t n : {size_t{0}, size_t{10}, FIGHTER_RECORD_BYTES - 1}) {
    ByteReader in(w.Data().data(), n);
    FighterRecord got;
    // A marker that differs from the sample's level of 77: it survives only if a failed read
    // leaves the caller's record alone.
    got.level = 5;
    EXPECT_FALSE(ReadFighterRecord(in, 3, got, LIMITS)) << n;
    EXPECT_EQ(got.level, 5) << n;
  }
  // A version-3 record read as an older one is not short, but a 48-byte one
  // read as version 3 is.
  ByteReader old(w.Data().data(), FIGHTER_RECORD_BYTES_OLD);
  FighterRecord got;
  EXPECT_FALSE(ReadFighterRecord(old, 3, got, LIMITS));
}

}  // namespace
