// The replay: the ring and run encoding of a track, the size table, a
// recording read back, the file versions and the terrain rules the newest
// holds, the files that are refused, and the participant order of a tag
// battle.
#include "battle/ReplayFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "data/BattleSetup.h"
#include "data/HeadTable.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "host/Files.h"
#include "support/TestHost.h"

namespace {

// ---- a track on its own -----------------------------------------------------------

struct Block {
  // The high four bits name the channel and the low four the track: 0x13 is channel 1 of track 3.
  // Channel 0 carries the direction; the channels above it carry one button apiece.
  uint8_t header;
  // A direction entry is two bytes, code then run length up to 255. A button entry is one byte,
  // 0x80 for pressed plus a run of up to 127. A run of 0 fills the unused rest of a block.
  std::vector<uint8_t> entries;
};

// Walks the stream by its headers alone, as there is no length field between blocks. It relies on
// the bytes ending with a whole block, which the flush in Record provides.
std::vector<Block> SplitBlocks(const std::vector<uint8_t>& bytes) {
  std::vector<Block> blocks;
  for (size_t i = 0; i < bytes.size();) {
    const uint8_t h = bytes[i++];
    // Sixteen entries either way: two bytes apiece in channel 0 make 32, one byte apiece in a
    // button channel makes 16.
    const size_t n = (h >> 4) == 0 ? 32 : 16;
    blocks.push_back({h, {bytes.begin() + static_cast<long>(i), bytes.begin() + static_cast<long>(i + n)}});
    i += n;
  }
  return blocks;
}

// Records the steps as the recorder does, a block check after every step,
// and flushes at the end.
std::vector<Block> Record(ReplayTrack& t, const std::vector<std::pair<uint8_t, uint8_t>>& steps) {
  std::vector<uint8_t> out;
  for (auto [code, bits] : steps) {
    t.AddFrame(code, bits);
    // With false only blocks that are already full go out, so the channels' blocks come in the
    // order they fill up, not grouped by channel.
    t.WriteBlocks(out, 3, false);
  }
  // The flush closes the runs still open and pads the last block of a channel with zeros. Without
  // it a short recording would give no blocks here.
  t.WriteBlocks(out, 3, true);
  return SplitBlocks(out);
}

std::vector<std::pair<uint8_t, uint8_t>> Held(uint8_t code, uint8_t bits, int n) {
  return std::vector<std::pair<uint8_t, uint8_t>>(static_cast<size_t>(n), {code, bits});
}

// 300 steps of code 4 exceed the 255 a direction run can count and become 255 + 45. Button A
// changes after 200 steps: 127 + 73 pressed, then 100 released. The other buttons stay released
// for all 300 steps, 127 + 127 + 46.
TEST(ReplayTrack, LongRunsSplitAtTheirLargestRun) {
  ReplayTrack t;
  auto steps = Held(4, 1, 200);
  auto rest = Held(4, 0, 100);
  steps.insert(steps.end(), rest.begin(), rest.end());
  const std::vector<Block> blocks = Record(t, steps);
  // No channel here needs more than three entries, so nothing fills up during the recording and
  // the five blocks come from the flush, in channel order.
  ASSERT_EQ(blocks.size(), 5u);  // one per channel
  EXPECT_EQ(blocks[0].header, 0x03);
  EXPECT_EQ(std::vector<uint8_t>(blocks[0].entries.begin(), blocks[0].entries.begin() + 6),
            (std::vector<uint8_t>{4, 255, 4, 45, 0, 0}));
  EXPECT_EQ(blocks[1].header, 0x13);
  EXPECT_EQ(std::vector<uint8_t>(blocks[1].entries.begin(), blocks[1].entries.begin() + 4),
            (std::vector<uint8_t>{0x80 | 127, 0x80 | 73, 100, 0}));
  EXPECT_EQ(blocks[2].entries[0], 127);  // B released all along
  EXPECT_EQ(blocks[2].entries[1], 127);
  EXPECT_EQ(blocks[2].entries[2], 46);
}

TEST(ReplayTrack, TheDirectionCodesAndTheirSticks) {
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y) {
      // The factors 5 and 3 show that only the sign of a stick value counts: (-5, 3) has to come
      // back as (-1, 1).
      const uint8_t code = EncodeDirection(x * 5, y * 3);
      EXPECT_EQ(DirectionStickX(code), x) << int(code);
      EXPECT_EQ(DirectionStickY(code), y) << int(code);
    }
  EXPECT_EQ(EncodeDirection(0, 0), 1);
  EXPECT_EQ(EncodeDirection(-1, -1), 9);
  EXPECT_EQ(EncodeDirection(1, 1), 5);
  // Code 0 is not one EncodeDirection gives for a stick position, the centre being 1, yet it has
  // to read as a centred stick because padding holds it.
  EXPECT_EQ(DirectionStickX(0), 0);
  EXPECT_EQ(DirectionStickY(0), 0);
}

// The stored count is the entry count rounded up to whole blocks of 16, as a reader consumes the
// stream block by block: 17 entries take 2 blocks and are stored as 32, 70 take 5 and are stored
// as 80.
TEST(ReplayTrack, TheSizeTableCountsWholeBlocks) {
  struct Case {
    int entries;
    size_t blocks;
    uint32_t stored;
  } cases[] = {{1, 1, 16}, {16, 1, 16}, {17, 2, 32}, {32, 2, 32}, {33, 3, 48}, {70, 5, 80}};
  for (const Case& c : cases) {
    ReplayTrack t;
    std::vector<std::pair<uint8_t, uint8_t>> steps;
    // Codes 1 and 2 alternate so that no two neighbouring steps merge into a run; the number of
    // steps is then the number of direction entries.
    for (int i = 0; i < c.entries; ++i) steps.push_back({static_cast<uint8_t>(1 + i % 2), 0});
    size_t dirBlocks = 0;
    // Button blocks are left out of the count: the buttons stay released throughout and add blocks
    // of their own at the flush.
    for (const Block& b : Record(t, steps)) dirBlocks += (b.header >> 4) == 0;
    EXPECT_EQ(t.GetEntryCount(0), c.entries) << c.entries;
    EXPECT_EQ(dirBlocks, c.blocks) << c.entries;
    EXPECT_EQ(t.GetStoredEntryCount(0), c.stored) << c.entries;
  }
}

// The state sits in the top bit of the entry, so a change of state needs a new entry but no new
// block. Pressed first gives 0x94, 0x0A; released first gives 0x14, 0x8A.
TEST(ReplayTrack, APressAndAReleaseShareOneBlock) {
  for (uint8_t first : {uint8_t{1}, uint8_t{0}}) {
    ReplayTrack t;
    auto steps = Held(1, first, 20);
    auto rest = Held(1, first ^ 1, 10);
    steps.insert(steps.end(), rest.begin(), rest.end());
    const std::vector<Block> blocks = Record(t, steps);
    ASSERT_EQ(blocks.size(), 5u);
    const uint8_t p = first ? 0x80 : 0;
    EXPECT_EQ(blocks[1].entries[0], p | 20) << int(first);
    EXPECT_EQ(blocks[1].entries[1], (p ^ 0x80) | 10) << int(first);
    EXPECT_EQ(blocks[1].entries[2], 0);
    EXPECT_EQ(t.GetStoredEntryCount(1), 16u);
  }
}

// ---- whole files --------------------------------------------------------------------

constexpr int HUMANS = 2;
// One more than the humans, so slot 2 is a computer fighter. Tests of rules that differ for humans
// and opponents depend on that.
constexpr int FIGHTERS = 3;
constexpr int PALETTES = 10;
// Offsets of the header with two humans, version 4.
// (the human count is at 21)
constexpr size_t AT_FIGHTERS = 20, AT_ORDER = 22, AT_TEAMS = 24, AT_MODE = 25, AT_SPECIAL = 26,
                 AT_SURVIVAL = 27, AT_WEAPONS = 29, AT_CARRIED = 30, AT_RATE_COUNT = 46, AT_RATES = 47,
                 AT_COLOURS = 81, AT_RECORDS = 89;
// The fighter records follow the header directly and have a fixed size, so the size table's place
// depends on the number of fighters only.
constexpr size_t AT_SIZES = AT_RECORDS + FIGHTERS * FIGHTER_RECORD_BYTES;
// The size table has a four-byte entry count for each channel of each human. The input blocks
// start right behind it, and the first one's header byte is what the damage cases alter.
constexpr size_t AT_BLOCKS = AT_SIZES + HUMANS * REPLAY_CHANNELS * 4;
// In a record: its style, team, palette file and kind.
constexpr size_t RECORD_STYLE = 16, RECORD_TEAM = 44, RECORD_PALETTE = 45, RECORD_KIND = 48;
// The terrain rules follow the last block: the file's last two bytes.
constexpr size_t TERRAIN_BYTES = 2;

// Gives each test the same small battle, a way to record it into bytes and a way to spoil the
// globals before reading it back. The battle lives in g_BattleSetup, g_Game and g_Fighters, which
// outlast a test, so SetUp fills them again.
class ReplayFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_FaceCount = 10, g_HeadCount = 10, g_RosterCount = 10;
    // Set again for each test because the damage cases run with other palette counts.
    g_PaletteFileCount = PALETTES;
    SetUpBattle();
  }
  // The playback source is reached through a global, while the replay belongs to this fixture.
  // Ending playback here keeps a test that stopped early from leaving a source whose tracks are
  // gone.
  void TearDown() override { replay_.EndPlayback(); }

  // The read-back tests repeat these values as literals, such as level 10 + slot and rate 1000 +
  // i. A change here needs the same change there, and new fuzz seeds as well.
  static void SetUpBattle() {
    // Built as a fresh setup and assigned whole, so that a field not named here has its default
    // and not what an earlier test left.
    BattleSetup s;
    s.randomSeed = 0xA1B2C3D4;
    s.fighterCount = FIGHTERS;
    s.humanCount = HUMANS;
    s.participantOrder[0] = 0, s.participantOrder[1] = 1, s.participantOrder[2] = 2;
    s.teamCount = 2;
    s.specialBattleType = 3;
    s.survivalDifficulty = 2;
    s.stage = 5;
    s.weaponCount = 4;
    s.carriedWeapon[1] = 14;
    s.carriedWeaponPower[1] = 9;
    // Rates of 1000 and up do not fit one byte, so a reader that lost the high byte would show;
    // the distinct values also show a shift by one kind.
    for (int i = 0; i < WEAPON_KIND_COUNT; ++i) s.weaponRates[i] = static_cast<uint16_t>(1000 + i);
    s.HitStop = 1, s.SameChar = 1;
    // These two become the file's last two bytes, 1 and then 2, which the version tests look for
    // by position.
    s.GroundDamage = 1, s.BlackHoleType = 2;
    g_BattleSetup = s;
    g_Game.playMode = PLAY_MODE_BATTLE_VS_CPU;
    for (int i = 0; i < 8; ++i) g_Game.lineUp.colours[i] = static_cast<uint8_t>(i + 1);
    for (int slot = 0; slot < FIGHTERS; ++slot) {
      Fighter& f = g_Fighters[slot];
      // Whatever earlier battles left in the fighter is not part of the file.
      ApplyFighterRecord(FighterRecord{}, f);
      f.SetPlayerSlot(static_cast<uint8_t>(slot));
      f.SetName(("P" + std::to_string(slot)).c_str());
      // Slot 0 stands alone against slots 1 and 2, so the team sizes worked out on loading have to
      // be 1 and 2.
      f.SetTeam(slot == 0 ? 0 : 1);
      // A record's palette number counts from 1: team 0 wears 1 and team 1 wears 2. Zero is
      // refused for an ordinary fighter.
      f.SetPaletteFile(static_cast<uint8_t>(f.GetTeam() + 1));
      f.SetStyle(static_cast<uint8_t>(slot));
      f.SetLevel(static_cast<uint16_t>(10 + slot));
      f.SetStat(STAT_MAX_HP, 500);
      // Kept below the maximum of 500 so that a file without current HP, which loads with the
      // maximum, can be told from one that has it: 402 against 500 for slot 2.
      f.SetHp(static_cast<uint16_t>(400 + slot));
      f.SetCharacterNo(static_cast<uint16_t>(slot));
      for (int i = 0; i < FIGHTER_SKILL_SLOTS; ++i) f.SetSkill(i, SKILL_NONE);
      f.SetHead(0);
    }
  }

  // The scripted input of a human: long holds and short taps.
  static std::pair<uint8_t, uint8_t> Input(int track, int step) {
    // A pure function of track and step, so the playback can be checked without storing the input.
    // The division holds a value for 3 steps on track 0 and 8 on track 1. For track 0, steps 3 to
    // 5 give h = 2654435761, code 7 and bits 11, which are buttons 0, 1 and 3.
    const uint32_t h = static_cast<uint32_t>(step / (3 + track * 5)) * 2654435761u + static_cast<uint32_t>(track);
    const uint8_t code = static_cast<uint8_t>(1 + (h >> 7) % 9);
    uint8_t bits = static_cast<uint8_t>((h >> 13) & 0x0F);
    // Steps 301 to 599 are 299 in a row, more than two full button runs of 127, so the hold takes
    // at least three entries.
    if (step > 300 && step < 600) bits |= 1;  // A held longer than one run
    return {code, bits};
  }
  static constexpr int STEPS = 1000;

  // Leaves the file in the temporary directory as well as returning its bytes; some tests go on
  // with the file itself. The checks are EXPECT because ASSERT cannot be used in a function that
  // returns a value.
  std::vector<uint8_t> RecordFile() {
    const std::string path = dir_.File("Replay.bin");
    EXPECT_EQ(replay_.StartRecord(g_Game, path.c_str()), 1);
    // A step is recorded for one track after the other, as in a battle, so the blocks of both
    // tracks end up mixed in the stream.
    for (int step = 0; step < STEPS; ++step)
      for (int t = 0; t < HUMANS; ++t) replay_.RecordInput(t, Input(t, step).first, Input(t, step).second);
    replay_.StopRecord(g_Game);
    std::vector<uint8_t> bytes;
    EXPECT_TRUE(host::ReadWholeFile(path, bytes));
    return bytes;
  }

  // Overwrites what a load has to restore, so that a right value afterwards came from the file.
  // After a refused load the same marks (level 999, HP 1, colour 77) have to be still there.
  void Scramble() {
    g_BattleSetup = BattleSetup{};
    // Slot 0's colour should be replaced by the file's, while the first slot beyond the fighters
    // should keep its 77.
    g_Game.lineUp.colours[0] = g_Game.lineUp.colours[FIGHTERS] = 77;
    for (int slot = 0; slot < 8; ++slot) {
      g_Fighters[slot].SetLevel(999);
      g_Fighters[slot].SetHp(1);
    }
  }

  qvtest::TempDir dir_;
  ReplayFile replay_;
};

TEST_F(ReplayFileTest, ARecordingPlaysBackEveryStep) {
  const std::vector<uint8_t> bytes = RecordFile();
  ASSERT_GT(bytes.size(), AT_BLOCKS);
  // Fifteen bytes take in the magic's closing zero; the version number follows at byte 15.
  EXPECT_EQ(std::memcmp(bytes.data(), "QV_Replay_File", 15), 0);
  EXPECT_EQ(bytes[15], 4);
  Scramble();
  ASSERT_EQ(replay_.LoadBytes(g_Game, bytes.data(), bytes.size()), 1);
  EXPECT_EQ(g_BattleSetup.GroundDamage, 1);
  EXPECT_EQ(g_BattleSetup.BlackHoleType, 2);

  EXPECT_EQ(g_BattleSetup.randomSeed, 0xA1B2C3D4u);
  EXPECT_EQ(g_BattleSetup.fighterCount, FIGHTERS);
  EXPECT_EQ(g_BattleSetup.humanCount, HUMANS);
  // Not set by the recording side: the load works it out as 3 fighters less 2 humans.
  EXPECT_EQ(g_BattleSetup.cpuCount, FIGHTERS - HUMANS);
  EXPECT_EQ(g_BattleSetup.participantOrder[2], 2);
  EXPECT_EQ(g_BattleSetup.teamCount, 2);
  EXPECT_EQ(replay_.GetPlayMode(), PLAY_MODE_BATTLE_VS_CPU);
  EXPECT_EQ(replay_.GetRateCount(), WEAPON_KIND_COUNT);
  EXPECT_EQ(g_BattleSetup.specialBattleType, 3);
  EXPECT_EQ(g_BattleSetup.survivalDifficulty, 2);
  EXPECT_EQ(g_BattleSetup.stage, 5);
  EXPECT_EQ(g_BattleSetup.weaponCount, 4);
  EXPECT_EQ(g_BattleSetup.carriedWeapon[1], 14);
  EXPECT_EQ(g_BattleSetup.carriedWeaponPower[1], 9);
  EXPECT_EQ(g_BattleSetup.weaponRates[13], 1013);
  EXPECT_EQ(g_BattleSetup.HitStop, 1);
  EXPECT_EQ(g_BattleSetup.SameChar, 1);
  EXPECT_EQ(g_Game.lineUp.colours[0], 1);
  EXPECT_EQ(g_Game.lineUp.colours[FIGHTERS - 1], FIGHTERS);
  EXPECT_EQ(g_Game.lineUp.colours[FIGHTERS], 77) << "a slot no fighter takes keeps the line-up's colour";
  EXPECT_EQ(g_Game.lineUp.teamSizes[0], 1);
  EXPECT_EQ(g_Game.lineUp.teamSizes[1], 2);
  for (int slot = 0; slot < FIGHTERS; ++slot) {
    EXPECT_EQ(g_Fighters[slot].GetLevel(), 10 + slot);
    EXPECT_EQ(g_Fighters[slot].GetHp(), 400 + slot);
    EXPECT_EQ(g_Fighters[slot].GetStyle(), slot);
    EXPECT_EQ(g_Fighters[slot].IsActive(), 1);
  }

  // The 40 steps past the end check that a track that has run out rests at the centre with no
  // button down, instead of holding its last input.
  for (int step = 0; step < STEPS + 40; ++step) {
    for (int t = 0; t < HUMANS; ++t) {
      const ReplayTrack& track = replay_.GetTrack(t);
      const auto [code, bits] = step < STEPS ? Input(t, step) : std::pair<uint8_t, uint8_t>{1, 0};
      ASSERT_EQ(track.GetStickX(), DirectionStickX(code)) << "track " << t << " step " << step;
      ASSERT_EQ(track.GetStickY(), DirectionStickY(code)) << "track " << t << " step " << step;
      for (int b = 0; b < REPLAY_BUTTONS; ++b)
        ASSERT_EQ(track.GetButton(b), (bits >> b) & 1) << "track " << t << " step " << step << " button " << b;
    }
    // Loading already puts the tracks on step 0, so they move on only after the comparison. Moving
    // first would compare each step with the one after it.
    for (int t = 0; t < HUMANS; ++t) replay_.GetTrack(t).PlayFrame();
  }
}

// Loading alone does not steer anyone: BeginPlayback puts up the input source, which finds the
// track by the fighter's slot, and EndPlayback takes it away.
TEST_F(ReplayFileTest, ATrackSteersItsFightersControl) {
  const std::vector<uint8_t> bytes = RecordFile();
  ASSERT_EQ(replay_.LoadBytes(g_Game, bytes.data(), bytes.size()), 1);
  replay_.BeginPlayback();
  InputSource* source = GetReplayTrackSource();
  ASSERT_NE(source, nullptr);
  ControlReading r;
  source->Read(g_Fighters[1], r);
  EXPECT_EQ(r.stickX, DirectionStickX(Input(1, 0).first));
  EXPECT_EQ(r.down[INPUT_B], (Input(1, 0).second >> 1) & 1);
  replay_.EndPlayback();
  EXPECT_EQ(GetReplayTrackSource(), nullptr);
}

// Older files lack, from the newest down: the terrain rules (version 3), the
// current HP of the records (version 2), the special battle type (version
// 1), the colours (version 0). A later version is taken to append a byte.
std::vector<uint8_t> AsVersion(std::vector<uint8_t> b, int version) {
  b[15] = static_cast<uint8_t>(version);
  // Stands for a field some later version might add at the end. The reader has to take what it
  // knows and pass over the rest.
  if (version > 4) b.push_back(0x5A);
  if (version >= 4) return b;
  b.resize(b.size() - TERRAIN_BYTES);
  if (version >= 3) return b;
  // From the last record to the first, because taking two bytes out of a record moves everything
  // behind it and would spoil the offsets of later records.
  for (int slot = FIGHTERS - 1; slot >= 0; --slot) {
    const size_t at = AT_RECORDS + static_cast<size_t>(slot) * FIGHTER_RECORD_BYTES + 21;
    b.erase(b.begin() + static_cast<long>(at), b.begin() + static_cast<long>(at + 2));
  }
  // The cuts go from the back of the file to the front for the same reason: the colours at 81 come
  // out before the special type at 26, whose removal would move them to 80.
  if (version < 1) b.erase(b.begin() + AT_COLOURS, b.begin() + AT_COLOURS + 8);
  if (version < 2) b.erase(b.begin() + AT_SPECIAL);
  return b;
}

TEST_F(ReplayFileTest, EveryVersionReadsWhatItHolds) {
  const std::vector<uint8_t> v4 = RecordFile();
  for (int version : {0, 1, 2, 3, 4, 5}) {
    const std::vector<uint8_t> bytes = AsVersion(v4, version);
    Scramble();
    // Neither the file's 3 nor the 0 an old file should give, so a reader that leaves the field
    // alone is caught.
    g_BattleSetup.specialBattleType = 4;
    // The terrain rules in force, which a file without its own plays under.
    g_BattleSetup.GroundDamage = 0, g_BattleSetup.BlackHoleType = 1;
    ASSERT_EQ(replay_.LoadBytes(g_Game, bytes.data(), bytes.size()), 1) << version;
    EXPECT_EQ(g_BattleSetup.GroundDamage, version >= 4 ? 1 : 0) << version;
    EXPECT_EQ(g_BattleSetup.BlackHoleType, version >= 4 ? 2 : 1) << version;
    EXPECT_EQ(g_BattleSetup.specialBattleType, version >= 2 ? 3 : 0) << version;
    EXPECT_EQ(g_Game.lineUp.colours[0], version >= 1 ? 1 : 77) << version;
    // The last record is checked since an error in the length of a version's record adds up from
    // slot to slot.
    EXPECT_EQ(g_Fighters[2].GetHp(), version >= 3 ? 402 : 500) << version;
    EXPECT_EQ(g_Fighters[2].GetLevel(), 12) << version;
    EXPECT_EQ(g_BattleSetup.stage, 5) << version;
    EXPECT_EQ(replay_.GetTrack(0).GetStickX(), DirectionStickX(Input(0, 0).first)) << version;
  }
}

// A reader of version 3 takes this file as its own version: it reads the
// entries its size table announces, which end where the terrain rules begin,
// and plays the same tracks under the rules in force.
TEST_F(ReplayFileTest, AReaderOfTheVersionBeforeTheTerrainRulesStopsWhereTheyBegin) {
  const std::vector<uint8_t> v4 = RecordFile();
  uint64_t entries = 0;
  // The table is added up over both humans and their channels, as the old reader does not look for
  // an end mark but counts entries until it has that many.
  for (size_t i = 0; i < HUMANS * REPLAY_CHANNELS; ++i) {
    uint32_t n = 0;
    std::memcpy(&n, &v4[AT_SIZES + 4 * i], 4);
    entries += n;
  }
  size_t at = AT_BLOCKS;
  // Progress is counted in entries and position in bytes: a block always accounts for REPLAY_BLOCK
  // entries, but takes a header and two bytes per entry for directions, one for buttons.
  for (uint64_t read = 0; read < entries && at < v4.size(); read += REPLAY_BLOCK)
    at += 1 + ((v4[at] >> 4) == 0 ? 2 : 1) * REPLAY_BLOCK;
  EXPECT_EQ(at, v4.size() - TERRAIN_BYTES);
  EXPECT_EQ(v4[at], 1);
  EXPECT_EQ(v4[at + 1], 2);

  std::vector<uint8_t> asOld = v4;
  // Only the version byte changes. The terrain bytes stay behind the last block as a tail that a
  // version 3 file does not account for.
  asOld[15] = 3;
  Scramble();
  g_BattleSetup.GroundDamage = 0, g_BattleSetup.BlackHoleType = 1;
  ASSERT_EQ(replay_.LoadBytes(g_Game, asOld.data(), asOld.size()), 1);
  EXPECT_EQ(g_BattleSetup.GroundDamage, 0);
  EXPECT_EQ(g_BattleSetup.BlackHoleType, 1);
  for (int step = 0; step < STEPS; ++step) {
    for (int t = 0; t < HUMANS; ++t) {
      const auto [code, bits] = Input(t, step);
      ASSERT_EQ(replay_.GetTrack(t).GetStickX(), DirectionStickX(code)) << "track " << t << " step " << step;
      ASSERT_EQ(replay_.GetTrack(t).GetButton(3), (bits >> 3) & 1) << "track " << t << " step " << step;
    }
    for (int t = 0; t < HUMANS; ++t) replay_.GetTrack(t).PlayFrame();
  }
}

TEST_F(ReplayFileTest, AShorterRateListSetsOnlyItsRates) {
  std::vector<uint8_t> b = RecordFile();
  b[AT_RATE_COUNT] = 10;
  // Ten rates of two bytes fill the first 20 bytes of the list. The 8 bytes of the other four go
  // out, so what follows moves up to where a reader of ten rates expects it.
  b.erase(b.begin() + AT_RATES + 20, b.begin() + AT_RATES + 28);
  Scramble();
  g_BattleSetup.weaponRates[10] = 7;
  ASSERT_EQ(replay_.LoadBytes(g_Game, b.data(), b.size()), 1);
  EXPECT_EQ(replay_.GetRateCount(), 10);
  EXPECT_EQ(g_BattleSetup.weaponRates[9], 1009);
  EXPECT_EQ(g_BattleSetup.weaponRates[10], 7);
}

// Writes the low byte first, as the size table has it: 17 becomes 0x11, 0, 0, 0.
void PutU32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Each case changes a good file in one respect, then loads it over scrambled globals. A refused
// file must leave them as they were, even when the damage is at the very end, so the checks have
// to come before the first write.
TEST_F(ReplayFileTest, DamagedFilesAreRefusedAndChangeNothing) {
  struct Case {
    const char* what;
    void (*damage)(std::vector<uint8_t>&);
    bool loads;
    int palettes = PALETTES;  // the data's
  };
  // Several cases come in pairs on either side of a limit. Colours count from 0 and body palettes
  // from 1, so with ten palettes colour 9 and body 10 load while colour 10 does not. With five or
  // none the number of teams sets the limit instead. The count 0xFFFFFFF0 is a multiple of 16 and
  // passes as whole blocks, so it is the file's size that rules it out.
  const Case cases[] = {
      {"the file as written", [](std::vector<uint8_t>&) {}, true},
      {"the magic in other letter case", [](std::vector<uint8_t>& b) { b[0] = 'q', b[3] = 'r'; }, true},
      {"another magic", [](std::vector<uint8_t>& b) { b[4] = 'X'; }, false},
      {"no fighters", [](std::vector<uint8_t>& b) { b[AT_FIGHTERS] = 0; }, false},
      {"nine fighters", [](std::vector<uint8_t>& b) { b[AT_FIGHTERS] = 9; }, false},
      {"more humans than fighters", [](std::vector<uint8_t>& b) { b[AT_FIGHTERS] = 1; }, false},
      {"a place naming no fighter", [](std::vector<uint8_t>& b) { b[AT_ORDER + 1] = 3; }, false},
      {"a slot at two places", [](std::vector<uint8_t>& b) { b[AT_ORDER + 1] = 0; }, false},
      {"no team", [](std::vector<uint8_t>& b) { b[AT_TEAMS] = 0; }, false},
      {"nine teams", [](std::vector<uint8_t>& b) { b[AT_TEAMS] = 9; }, false},
      {"play mode 5", [](std::vector<uint8_t>& b) { b[AT_MODE] = 5; }, false},
      {"special battle type 5", [](std::vector<uint8_t>& b) { b[AT_SPECIAL] = 5; }, false},
      {"survival difficulty 5", [](std::vector<uint8_t>& b) { b[AT_SURVIVAL] = 5; }, false},
      {"nine weapons", [](std::vector<uint8_t>& b) { b[AT_WEAPONS] = 9; }, false},
      {"a carried kind no weapon has", [](std::vector<uint8_t>& b) { b[AT_CARRIED] = 15; }, true},
      {"fifteen rates", [](std::vector<uint8_t>& b) { b[AT_RATE_COUNT] = 15; }, false},
      {"a record's team beyond the teams",
       [](std::vector<uint8_t>& b) { b[AT_RECORDS + 2 * FIGHTER_RECORD_BYTES + RECORD_TEAM] = 2; }, false},
      {"a record's style 5", [](std::vector<uint8_t>& b) { b[AT_RECORDS + RECORD_STYLE] = 5; }, false},
      {"a colour of the data's last palette",
       [](std::vector<uint8_t>& b) { b[AT_COLOURS + FIGHTERS - 1] = PALETTES - 1; }, true},
      {"a colour beyond the data's palettes", [](std::vector<uint8_t>& b) { b[AT_COLOURS + FIGHTERS - 1] = PALETTES; },
       false},
      {"a colour beyond the data's palettes in a slot no fighter takes",
       [](std::vector<uint8_t>& b) { b[AT_COLOURS + FIGHTERS] = 200; }, true},
      {"a body in the data's last palette",
       [](std::vector<uint8_t>& b) { b[AT_RECORDS + FIGHTER_RECORD_BYTES + RECORD_PALETTE] = PALETTES; }, true},
      {"a body in a palette beyond the data's",
       [](std::vector<uint8_t>& b) { b[AT_RECORDS + FIGHTER_RECORD_BYTES + RECORD_PALETTE] = 254; }, false},
      {"a body in palette 0", [](std::vector<uint8_t>& b) { b[AT_RECORDS + RECORD_PALETTE] = 0; }, false},
      // With fewer palettes than teams a team of its own wears its number's
      // colour, whose palette the data lacks: what the game itself records.
      {"a team's own colour beyond the data's five palettes",
       [](std::vector<uint8_t>& b) { b[AT_COLOURS + FIGHTERS - 1] = FIGHTER_RECORD_TEAMS - 1; }, true, 5},
      {"a colour beyond the teams and the data's five palettes",
       [](std::vector<uint8_t>& b) { b[AT_COLOURS + FIGHTERS - 1] = FIGHTER_RECORD_TEAMS; }, false, 5},
      {"a body in the last team's palette beyond the data's five",
       [](std::vector<uint8_t>& b) { b[AT_RECORDS + RECORD_PALETTE] = FIGHTER_RECORD_TEAMS; }, true, 5},
      {"a body in a palette beyond the teams and the data's five",
       [](std::vector<uint8_t>& b) { b[AT_RECORDS + RECORD_PALETTE] = FIGHTER_RECORD_TEAMS + 1; }, false, 5},
      {"a body in the last team's palette without any palette",
       [](std::vector<uint8_t>& b) { b[AT_RECORDS + RECORD_PALETTE] = FIGHTER_RECORD_TEAMS; }, true, 0},
      {"a body in a palette beyond the teams without any palette",
       [](std::vector<uint8_t>& b) { b[AT_RECORDS + RECORD_PALETTE] = FIGHTER_RECORD_TEAMS + 1; }, false, 0},
      {"the special character, whose picture has its own colours",
       [](std::vector<uint8_t>& b) {
         // The same number 254 is refused for an ordinary fighter above; the kind set with it is
         // what lifts the palette limit.
         b[AT_RECORDS + RECORD_PALETTE] = 254;
         b[AT_RECORDS + RECORD_KIND] = 1;
       },
       true},
      {"a survival opponent, coloured by the roster's sheets",
       [](std::vector<uint8_t>& b) {
         b[AT_MODE] = PLAY_MODE_SURVIVAL;
         // Record 2 is the computer fighter's. Palette 0 passes for it in survival mode only; the
         // next case gives it to a human and is refused.
         b[AT_RECORDS + 2 * FIGHTER_RECORD_BYTES + RECORD_PALETTE] = 0;
       },
       true},
      {"a survival human in palette 0",
       [](std::vector<uint8_t>& b) {
         b[AT_MODE] = PLAY_MODE_SURVIVAL;
         b[AT_RECORDS + FIGHTER_RECORD_BYTES + RECORD_PALETTE] = 0;
       },
       false},
      {"a count not in whole blocks", [](std::vector<uint8_t>& b) { PutU32(b, AT_SIZES, 17); }, false},
      {"counts beyond the file", [](std::vector<uint8_t>& b) { PutU32(b, AT_SIZES, 0xFFFFFFF0u); }, false},
      {"a block of channel 5", [](std::vector<uint8_t>& b) { b[AT_BLOCKS] = 0x50; }, false},
      {"a block of track 8", [](std::vector<uint8_t>& b) { b[AT_BLOCKS] = 0x08; }, false},
      {"a block of track 7, which has no stream", [](std::vector<uint8_t>& b) { b[AT_BLOCKS] = 0x07; }, true},
      {"the last byte missing", [](std::vector<uint8_t>& b) { b.pop_back(); }, false},
      {"the terrain rules missing", [](std::vector<uint8_t>& b) { b.resize(b.size() - TERRAIN_BYTES); }, false},
      {"a byte after the terrain rules", [](std::vector<uint8_t>& b) { b.push_back(7); }, true},
      {"a record cut short", [](std::vector<uint8_t>& b) { b.resize(AT_RECORDS + 30); }, false},
      {"the header cut short", [](std::vector<uint8_t>& b) { b.resize(AT_RATES + 3); }, false},
      {"an empty file", [](std::vector<uint8_t>& b) { b.clear(); }, false},
  };
  const std::vector<uint8_t> good = RecordFile();
  for (const Case& c : cases) {
    std::vector<uint8_t> b = good;
    c.damage(b);
    Scramble();
    // Has to follow Scramble, which resets the whole setup and the seed with it.
    g_BattleSetup.randomSeed = 5;
    g_PaletteFileCount = static_cast<uint16_t>(c.palettes);
    EXPECT_EQ(replay_.LoadBytes(g_Game, b.data(), b.size()), c.loads ? 1 : 0) << c.what;
    if (c.loads) continue;
    EXPECT_EQ(g_BattleSetup.randomSeed, 5u) << c.what;
    // Zero is the default Scramble left, not a count from the file.
    EXPECT_EQ(g_BattleSetup.fighterCount, 0) << c.what;
    EXPECT_EQ(g_Game.lineUp.colours[0], 77) << c.what;
    EXPECT_EQ(g_Fighters[0].GetLevel(), 999) << c.what;
    EXPECT_EQ(g_Fighters[1].GetHp(), 1) << c.what;
  }
}

TEST_F(ReplayFileTest, AFailedLoadKeepsThePlayingTracks) {
  const std::vector<uint8_t> good = RecordFile();
  ASSERT_EQ(replay_.LoadBytes(g_Game, good.data(), good.size()), 1);
  for (int i = 0; i < 5; ++i) replay_.GetTrack(0).PlayFrame();
  const int32_t x = replay_.GetTrack(0).GetStickX();
  std::vector<uint8_t> bad = good;
  // The first block's header lies behind the setup, the records and the size table, so those parts
  // read well and the refusal comes only at the input stream.
  bad[AT_BLOCKS] = 0x50;
  EXPECT_EQ(replay_.LoadBytes(g_Game, bad.data(), bad.size()), 0);
  EXPECT_EQ(replay_.GetTrack(0).GetStickX(), x);
  EXPECT_EQ(replay_.GetPlayMode(), PLAY_MODE_BATTLE_VS_CPU);
}

TEST_F(ReplayFileTest, ATagBattleOfThreeHumansGetsItsOrderBack) {
  const uint8_t order[8] = {0, 3, 1, 4, 2, 5, 6, 7};
  g_BattleSetup.fighterCount = 8;
  g_BattleSetup.humanCount = 3;
  g_BattleSetup.teamCount = 4;
  std::memcpy(g_BattleSetup.participantOrder, order, 8);
  // Goes by place, not slot, so neighbours in the order share a team: slots 0 and 3, 1 and 4, 2
  // and 5, 6 and 7. All eight are filled in, as SetUpBattle only prepares three.
  for (int place = 0; place < 8; ++place) {
    Fighter& f = g_Fighters[order[place]];
    f.SetPlayerSlot(order[place]);
    f.SetTeam(static_cast<uint8_t>(place / 2));
    f.SetPaletteFile(static_cast<uint8_t>(place / 2 + 1));
    f.SetStyle(0);
    f.SetCharacterNo(0);
    f.SetHead(0);
  }
  const std::string path = dir_.File("Replay.bin");
  ASSERT_EQ(replay_.StartRecord(g_Game, path.c_str()), 1);
  // Code 4 is the stick held to +x, which the last check reads back as 1 on the three tracks.
  for (int t = 0; t < 3; ++t) replay_.RecordInput(t, 4, 1);
  replay_.StopRecord(g_Game);
  Scramble();
  ASSERT_EQ(replay_.Load(g_Game, path.c_str()), 1);
  EXPECT_EQ(std::vector<uint8_t>(g_BattleSetup.participantOrder, g_BattleSetup.participantOrder + 8),
            std::vector<uint8_t>(order, order + 8));
  EXPECT_EQ(std::vector<uint8_t>(g_Game.lineUp.teamSizes, g_Game.lineUp.teamSizes + 4), (std::vector<uint8_t>{2, 2, 2, 2}));
  for (int t = 0; t < 3; ++t) EXPECT_EQ(replay_.GetTrack(t).GetStickX(), 1) << t;
}

TEST_F(ReplayFileTest, AFailedWriteKeepsTheOldReplayAndSaysSo) {
  const std::string missing = (dir_.Path() / "gone" / "Replay.bin").string();
  g_Game.noticeLine.Show("", 0);
  // The failure shows at the start, before a battle is played for a recording that could not be
  // saved.
  EXPECT_EQ(replay_.StartRecord(g_Game, missing.c_str()), 0);
  EXPECT_FALSE(replay_.IsRecording());
  EXPECT_STRNE(g_Game.noticeLine.GetText(), "");

  // The directory goes away while the battle is recorded.
  std::filesystem::create_directories(dir_.Path() / "gone");
  ASSERT_EQ(replay_.StartRecord(g_Game, missing.c_str()), 1);
  replay_.RecordInput(0, 2, 0);
  // The start went well, so the failure now falls to StopRecord, which has to end the recording
  // and report it without leaving a file.
  std::filesystem::remove_all(dir_.Path() / "gone");
  g_Game.noticeLine.Show("", 0);
  replay_.StopRecord(g_Game);
  EXPECT_FALSE(replay_.IsRecording());
  EXPECT_STRNE(g_Game.noticeLine.GetText(), "");
  EXPECT_FALSE(std::filesystem::exists(missing));

  // A recording finished once is not written again.
  const std::vector<uint8_t> first = RecordFile();
  const std::string path = dir_.File("Replay.bin");
  // With the finished file removed, a second StopRecord that wrote again would bring it back and
  // be noticed.
  std::filesystem::remove(path);
  replay_.StopRecord(g_Game);
  EXPECT_FALSE(std::filesystem::exists(path));
  ASSERT_FALSE(first.empty());
}

TEST_F(ReplayFileTest, AnOldReplaySurvivesARecordingNeverFinished) {
  const std::vector<uint8_t> first = RecordFile();
  const std::string path = dir_.File("Replay.bin");
  // Starts on the path of the finished replay. The input is held in memory until StopRecord, so
  // breaking off a battle costs only the new recording.
  ASSERT_EQ(replay_.StartRecord(g_Game, path.c_str()), 1);
  for (int i = 0; i < 100; ++i) replay_.RecordInput(0, 7, 3);
  std::vector<uint8_t> now;
  ASSERT_TRUE(host::ReadWholeFile(path, now));
  EXPECT_EQ(now, first);  // until the recording is finished the old one stands
  replay_.StopRecord(g_Game);
  ASSERT_TRUE(host::ReadWholeFile(path, now));
  EXPECT_NE(now, first);
}

// Every byte of a good file changed in turn, and every file cut short: a cut
// file is always refused, a changed one loads only into a setup that keeps
// the limits of the tables it fills.
TEST_F(ReplayFileTest, NoDamageReadsBeyondTheTables) {
  const std::vector<uint8_t> good = RecordFile();
  // Includes length 0 and stops one byte short of the whole file, which is the first length that
  // may load.
  for (size_t n = 0; n < good.size(); ++n) ASSERT_EQ(replay_.LoadBytes(g_Game, good.data(), n), 0) << n;
  // The values 0, 0x0F and 0xFF try a byte at its lowest, with only its low half set and at its
  // highest, which reaches both halves of a block header.
  for (size_t at = 0; at < good.size(); ++at)
    for (uint8_t v : {uint8_t{0}, uint8_t{0x0F}, uint8_t{0xFF}}) {
      std::vector<uint8_t> b = good;
      b[at] = v;
      if (!replay_.LoadBytes(g_Game, b.data(), b.size())) continue;
      ASSERT_GE(g_BattleSetup.fighterCount, 1) << at;
      // Checked before the loop below uses the count as an index into the fighters; a failed
      // ASSERT leaves the test at once.
      ASSERT_LE(g_BattleSetup.fighterCount, 8) << at;
      ASSERT_LE(g_BattleSetup.humanCount, g_BattleSetup.fighterCount) << at;
      for (int slot = 0; slot < g_BattleSetup.fighterCount; ++slot) {
        ASSERT_LE(g_Fighters[slot].GetStyle(), 4) << at;
        ASSERT_LT(g_Fighters[slot].GetTeam(), g_BattleSetup.teamCount) << at;
      }
      // Loading only stores the runs, so the tracks are also played for 300 steps to take changed
      // codes and run lengths through the decoder.
      for (int t = 0; t < g_BattleSetup.humanCount; ++t)
        for (int step = 0; step < 300; ++step) replay_.GetTrack(t).PlayFrame();
    }
}

// The fuzz target's seeds are files this writer makes; QV_WRITE_REPLAY_CORPUS
// set writes them afresh after a change of the format.
TEST_F(ReplayFileTest, TheFuzzSeedsAreTheWritersFiles) {
  // Comparing with stored files works because the recording is the same on each run: a fixed seed,
  // fixed fighters and scripted input. A change to any of these or to STEPS makes the seeds differ
  // just as a change of the format does.
  const std::vector<uint8_t> v4 = RecordFile();
  const std::pair<const char*, std::vector<uint8_t>> seeds[] = {{"recorded-v4.bin", v4},
                                                                  {"recorded-v3.bin", AsVersion(v4, 3)},
                                                                  {"recorded-v2.bin", AsVersion(v4, 2)},
                                                                  {"recorded-v0.bin", AsVersion(v4, 0)}};
  const std::filesystem::path dir = std::filesystem::path(QV_SOURCE_DIR) / "fuzz/corpus/ReplayFileFuzz";
  for (const auto& [name, bytes] : seeds) {
    // Writing comes before reading, so a run with the variable set checks the files it has just
    // made; a run without it is what compares the stored ones.
    if (std::getenv("QV_WRITE_REPLAY_CORPUS")) {
      std::filesystem::create_directories(dir);
      ASSERT_TRUE(host::WriteFileAtomic((dir / name).string(), bytes.data(), bytes.size()));
    }
    std::vector<uint8_t> seed;
    ASSERT_TRUE(host::ReadWholeFile((dir / name).string(), seed)) << name;
    EXPECT_EQ(seed, bytes) << name;
    // Equal bytes alone would not show that the older forms made by AsVersion are still accepted,
    // so each seed is loaded too.
    EXPECT_EQ(replay_.LoadBytes(g_Game, seed.data(), seed.size()), 1) << name;
  }
}

}  // namespace
