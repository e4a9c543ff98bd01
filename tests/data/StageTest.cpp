// The stage: loading a battle stage, the camera, the ground and cell queries,
// cell changes, breakable runs, warps, the script tables and the stage
// descriptions.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "DataDir.h"
#include "MapFixtures.h"
#include "data/Stage.h"
#include "data/StageInfo.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "support/TestHost.h"

namespace {

using qvtest::DataDir;
using qvtest::FlatMapFile;
using qvtest::MapFile;
using qvtest::RawCell;

// Names handed to the music hook, in call order. They are globals because the hook lambda captures
// nothing, and SetUp empties the list so that one test's requests don't show up in the next.
std::vector<std::string> g_played;
int g_playable = 1;  // 0: only "Stage00.wav" plays

// Gives each test a headless screen, a recording music hook, a data directory to write stage files
// into and a Stage that has loaded nothing yet. Tests build a map in memory, write it with
// WriteStage or Loaded, then query stage_. The screen and the hooks outlive a test, so SetUp saves
// their state and TearDown puts it back.
class StageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = &qvtest::HeadlessScreen();
    oldHooks_ = GetStageHooks();
    StageHooks hooks;
    hooks.playBgm = [](const char* name, int, int) {
      g_played.push_back(name);
      // The result tells the stage whether the music started. With g_playable at 0 each name but
      // the fallback is refused, which makes the load go on to its second choice.
      return g_playable || std::string(name) == "Stage00.wav" ? 1 : 0;
    };
    SetStageHooks(hooks);
    g_played.clear();
    g_playable = 1;
    // Patterns at or above this count belong to the test. TearDown cuts the list back to it, so
    // slot numbers don't drift from one test to the next.
    base_ = g_Screen.GetPatternCount();
  }
  void TearDown() override {
    g_Screen.TruncatePat(base_);
    SetStageHooks(oldHooks_);
  }
  // Stage n with a flat back picture and the map file given.
  void WriteStage(int n, const std::vector<uint8_t>& map, int pictureWidth = 320) {
    char name[40];
    std::snprintf(name, sizeof name, "Stage\\Stage%02d.bmp", n);
    dir_.Write(name, qvtest::FlatBmp(pictureWidth, 240));
    std::snprintf(name, sizeof name, "Stage\\Stage%02d.dat", n);
    dir_.Write(name, map);
  }
  // Always writes stage 1, so a second call replaces the first map's files. The load is checked
  // with EXPECT because ASSERT macros return void and can't be used in a function that returns a
  // reference.
  Stage& Loaded(const std::vector<uint8_t>& map) {
    WriteStage(1, map);
    EXPECT_EQ(stage_.LoadBattleStage(1, nullptr), 1);
    return stage_;
  }

  host::HeadlessHost* host_ = nullptr;
  StageHooks oldHooks_;
  int32_t base_ = 0;
  DataDir dir_;
  Stage stage_;
};

// A cell is 8 pixels, so 80 x 20 cells make 640 x 160 pixels. The start is the middle, 320, and
// the scroll puts it at the centre of a 320-pixel screen: 320 - 160 = 160. The start lines are 5,
// 9, 3 and 0 tenths of the depth of 160, and the vertical scroll is 176 - 160 = 16.
TEST_F(StageTest, EightyWideMapStartsInTheMiddleAndClampsTheCamera) {
  WriteStage(3, FlatMapFile(2, 80, 20), 640);
  ASSERT_EQ(stage_.LoadBattleStage(3, nullptr), 1);
  EXPECT_EQ(stage_.GetStageNumber(), 3);
  EXPECT_EQ(stage_.GetStartX(), 320);
  EXPECT_EQ(stage_.GetScrollX(), 160);
  EXPECT_EQ(stage_.GetStartLine(0), 80);
  EXPECT_EQ(stage_.GetStartLine(1), 144);
  EXPECT_EQ(stage_.GetStartLine(2), 48);
  EXPECT_EQ(stage_.GetStartLine(3), 0);
  EXPECT_EQ(stage_.GetScrollY(), 16);
  EXPECT_EQ(g_Screen.GetPattern(stage_.GetBackPattern())->GetWidth(), 640);
  ASSERT_EQ(g_played, std::vector<std::string>{"Stage03.wav"});

  struct Case {
    int32_t centre;
    int clamp;
    int32_t scroll;
  };
  // The scroll is centre - 160, clamped to 0..320 (640 - 320) when the second argument is 1. So
  // 500 gives 340, which becomes 320 with the clamp and stays 340 without it.
  for (const Case c : {Case{300, 1, 140}, Case{100, 1, 0}, Case{500, 1, 320}, Case{500, 0, 340}, Case{100, 0, -60}}) {
    stage_.SetScroll(c.centre, c.clamp);
    EXPECT_EQ(stage_.GetScrollX(), c.scroll) << c.centre << " " << c.clamp;
  }
}

TEST_F(StageTest, NarrowMapScrollsLeftOfZeroAndBaseLevelLowersTheFloor) {
  // 30 columns are 240 pixels, narrower than the screen. Centring gives 120 - 160 = -40, a
  // negative scroll that leaves equal margins on both sides. The last argument is the base level:
  // 3 levels of 4 pixels add 12 to the vertical scroll.
  Loaded(MapFile(
      2, 30, 10, [](int, int) { return RawCell{}; }, 0, 3));
  EXPECT_EQ(stage_.GetScrollX(), -40);
  EXPECT_EQ(stage_.GetStartLine(1), 8 * 9);  // (80 / 10) x 9
  EXPECT_EQ(stage_.GetScrollY(), 176 - 80 + 12);
  stage_.SetScroll(200, 1);
  // The centre asks for 200 - 160 = 40, but the right-hand limit is 240 - 320 = -80 and it wins
  // over the lower limit of 0, so a clamped narrow map sits against the right edge of the screen.
  EXPECT_EQ(stage_.GetScrollX(), -80);
}

TEST_F(StageTest, MusicGivenOrTheFallback) {
  g_playable = 0;
  WriteStage(2, FlatMapFile(2, 40, 10));
  ASSERT_EQ(stage_.LoadBattleStage(2, "Boss.wav"), 1);
  // The stage keeps the name it was asked for, even though the fallback is what plays.
  EXPECT_STREQ(stage_.GetMusicName(), "Boss.wav");
  EXPECT_EQ(g_played, (std::vector<std::string>{"Boss.wav", "Stage00.wav"}));
}

TEST_F(StageTest, MissingOrRefusedPartsFailTheLoad) {
  dir_.Write("Stage\\Stage01.dat", FlatMapFile(2, 40, 10));
  const size_t before = host_->Messages().size();
  EXPECT_EQ(stage_.LoadBattleStage(1, nullptr), 0);  // no back picture
  ASSERT_EQ(host_->Messages().size(), before + 1);
  EXPECT_NE(host_->Messages().back().find("Error"), std::string::npos);

  // 23 rows are refused, although both files are present.
  WriteStage(4, FlatMapFile(2, 40, 23));
  EXPECT_EQ(stage_.LoadBattleStage(4, nullptr), 0);
  std::vector<uint8_t> cut = FlatMapFile(2, 40, 10);
  // One byte short is enough for the map to be refused.
  cut.resize(cut.size() - 1);
  WriteStage(5, cut);
  EXPECT_EQ(stage_.LoadBattleStage(5, nullptr), 0);
  WriteStage(6, FlatMapFile(2, 40, 10));
  dir_.Remove("Stage\\Stage06.dat");
  EXPECT_EQ(stage_.LoadBattleStage(6, nullptr), 0);
  // None of the four failed loads got as far as asking for music.
  EXPECT_TRUE(g_played.empty());
}

// Having no map differs from being outside a map: here heights and kinds are 0, whereas a loaded
// map answers 1020 or -1020 and kind 255 beyond its edges.
TEST_F(StageTest, WithoutAMapEveryQueryAnswersZero) {
  EXPECT_EQ(stage_.GetGroundHeight(10, 10), 0);
  EXPECT_EQ(stage_.GetGroundHeight(-100, 5000), 0);
  EXPECT_EQ(stage_.GetCellKind(0, 0), 0);
  EXPECT_EQ(stage_.GetCellTrap(0, 0), 0);
  EXPECT_EQ(stage_.GetSlope(0, 0), 0);
  EXPECT_EQ(stage_.SetCellKind(0, 0, 3, 1, 1), 0);
  EXPECT_EQ(stage_.BreakCellRun(0, 0).right, 0);
}

TEST_F(StageTest, GroundHeightsOnSlopesAtBothEndsOfACell) {
  // Row 0: slopes 3, 4, 6 of height 2; a pit; a kind-7 cell of height 254.
  Loaded(MapFile(2, 5, 2, [](int c, int) {
    RawCell k;
    const uint8_t slopes[5] = {3, 4, 6, 0, 0};
    k.slope = slopes[c];
    k.height = c == 3 ? 255 : c == 4 ? 254 : 2;
    k.kind = c >= 3 ? 7 : 0;
    return k;
  }));
  struct Case {
    int32_t px, height;
  };
  // A height unit is 4 pixels, so height 2 is a base of 8. Slope 3 adds x (8 to 15), slope 4 adds
  // 8 - x (16 down to 9) and slope 6 adds 16 - 2x (24 down to 10), x being the pixel within the
  // cell. Height 255 on kind 7 is a pit and turns negative, -(255 x 4) = -1020, while 254 on the
  // same kind stays a plain height of 1016.
  for (const Case c : {Case{0, 8}, Case{7, 15}, Case{8, 16}, Case{15, 9}, Case{16, 24}, Case{23, 10},
                       Case{24, -1020}, Case{32, 1016}, Case{39, 1016}}) {
    EXPECT_EQ(stage_.GetGroundHeight(c.px, 3), c.height) << c.px;
  }
}

TEST_F(StageTest, OutsideTheMapTheEdgeCellDecides) {
  // Column 0 is a pit in row 0 and floor of height 5 in row 1.
  Loaded(MapFile(2, 4, 2, [](int c, int r) {
    RawCell k;
    k.kind = c == 0 && r == 0 ? 7 : 0;
    k.height = c == 0 && r == 0 ? 255 : 5;
    return k;
  }));
  // Beyond the edge, the nearest cell inside decides: next to a pit the ground is a pit too
  // (-1020), next to floor it is a wall of 1020. Both -1 and -8 are checked because -1 / 8
  // truncates to column 0 in C++, and only -8 would reach column -1 by plain division.
  EXPECT_EQ(stage_.GetGroundHeight(-1, 2), -1020);
  EXPECT_EQ(stage_.GetGroundHeight(-8, 2), -1020);
  EXPECT_EQ(stage_.GetGroundHeight(-1, 10), 1020);  // not cell 0's 20, as truncation alone would say
  EXPECT_EQ(stage_.GetGroundHeight(-8, 10), 1020);
  EXPECT_EQ(stage_.GetGroundHeight(0, 10), 20);
  EXPECT_EQ(stage_.GetGroundHeight(12, -1), 1020);
  EXPECT_EQ(stage_.GetGroundHeight(5, -1), -1020);  // above the pit
  EXPECT_EQ(stage_.GetGroundHeight(32, 10), 1020);
  EXPECT_EQ(stage_.GetGroundHeight(31, 16), 1020);
  EXPECT_EQ(stage_.GetCellKind(4, 0), 255);
  EXPECT_EQ(stage_.GetCellKind(-1, 0), 255);
  // A column past what a byte holds is outside, not wrapped back to column 0.
  EXPECT_EQ(stage_.GetCellKind(256, 0), 255);
  EXPECT_EQ(stage_.GetCellKind(0, 0), 7);
}

// Each column has its own number as its slope, so the column passed in is the slope tested. The
// angle is atan2(rise, run); slopes that fall to the right have a negative run and so give angles
// above 90 degrees, such as 135 for slope 4.
TEST_F(StageTest, SlopeAngles) {
  Loaded(MapFile(2, 7, 1, [](int c, int) {
    RawCell k;
    k.slope = static_cast<uint8_t>(c);
    return k;
  }));
  EXPECT_DOUBLE_EQ(stage_.GetSlopeAngle(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(stage_.GetSlopeAngle(1, 0), std::atan2(1.0, 2.0));
  EXPECT_DOUBLE_EQ(stage_.GetSlopeAngle(2, 0), std::atan2(1.0, -2.0));
  EXPECT_DOUBLE_EQ(stage_.GetSlopeAngle(3, 0), std::atan2(1.0, 1.0));
  EXPECT_DOUBLE_EQ(stage_.GetSlopeAngle(4, 0), std::atan2(1.0, -1.0));
  EXPECT_DOUBLE_EQ(stage_.GetSlopeAngle(6, 0), std::atan2(2.0, -1.0));
  EXPECT_DOUBLE_EQ(stage_.GetSlopeAngle(9, 0), 0.0);  // outside: flat
}

// One row of the table: kind is the argument given to SetCellKind, and the other fields are what
// the cell must read back afterwards.
struct KindCase {
  int32_t kind;
  uint8_t stored;
  uint16_t trap;
  int16_t pushX;
  uint8_t sink, shadowMode;
  bool deep;
  uint8_t skid, grip;
};

// Joins the fixture with the parameter, so that each row runs as its own test on a freshly loaded
// map.
class SetCellKindTable : public StageTest, public ::testing::WithParamInterface<KindCase> {};

TEST_P(SetCellKindTable, RewritesTheCellAsAnOldMapWouldHaveIt) {
  const KindCase c = GetParam();
  // Every field starts at a value that differs from the defaults, so that a field SetCellKind
  // forgets to reset shows up as a failure.
  Loaded(MapFile(
      2, 3, 3,
      [](int, int) {
        RawCell k;
        k.kind = 5;
        k.height = 6;
        k.slope = 2;
        k.pushY = 40;
        k.sink = 3;
        k.flags = 1 | 4 | 8;
        k.skid = 11;
        k.grip = 22;
        k.trap = 3;
        return k;
      },
      3));
  // A height and slope of -1 mean "leave as it is", which is why 6 and 2 are still expected below.
  ASSERT_EQ(stage_.SetCellKind(1, 2, c.kind, -1, -1), 1);
  const MapCell* cell = stage_.GetCell(1, 2);
  EXPECT_EQ(cell->GetKind(), c.stored);
  EXPECT_EQ(cell->GetTrapNo(), c.trap);
  EXPECT_EQ(cell->GetPushX(), c.pushX);
  EXPECT_EQ(cell->GetPushY(), 0);
  EXPECT_EQ(cell->GetSinkPixels(), c.sink);
  EXPECT_EQ(cell->GetShadowMode(), c.shadowMode);
  EXPECT_EQ(cell->HasDeepFlag(), c.deep);
  EXPECT_TRUE(cell->HasFlatShadow());  // kept, unlike an old map's reading
  EXPECT_EQ(cell->GetSkid(), c.skid);
  EXPECT_EQ(cell->GetGrip(), c.grip);
  EXPECT_EQ(cell->GetHeight(), 6);
  EXPECT_EQ(cell->GetSlope(), 2);
  EXPECT_EQ(stage_.GetMap().IsChanged(1, 2), 1);
  // The change mark belongs to the one cell, not to its neighbour or the whole map.
  EXPECT_EQ(stage_.GetMap().IsChanged(1, 1), 0);
}

// Kinds 2, 3, 4, 9, 14 and 15 turn into kind 0 with traps 1 to 6; 7 and 8 into kind 0 with a push
// of -30 or 30. Kinds 11 and 12 share stored kind 11 and differ in push only, and 13 alone changes
// skid and grip. Kind 266 keeps its low byte, 266 - 256 = 10.
INSTANTIATE_TEST_SUITE_P(Kinds, SetCellKindTable,
                         ::testing::Values(KindCase{0, 0, 0, 0, 0, 1, false, 50, 100},
                                           KindCase{2, 0, 1, 0, 0, 1, false, 50, 100},
                                           KindCase{3, 0, 2, 0, 0, 1, false, 50, 100},
                                           KindCase{4, 0, 3, 0, 0, 1, false, 50, 100},
                                           KindCase{7, 0, 0, -30, 0, 1, false, 50, 100},
                                           KindCase{8, 0, 0, 30, 0, 1, false, 50, 100},
                                           KindCase{9, 0, 4, 0, 0, 1, false, 50, 100},
                                           KindCase{11, 11, 0, -30, 8, 2, true, 50, 100},
                                           KindCase{12, 11, 0, 30, 8, 2, true, 50, 100},
                                           KindCase{13, 13, 0, 0, 0, 1, false, 90, 10},
                                           KindCase{14, 0, 5, 0, 0, 1, false, 50, 100},
                                           KindCase{15, 0, 6, 0, 0, 1, false, 50, 100},
                                           KindCase{1, 1, 0, 0, 0, 1, false, 50, 100},
                                           KindCase{266, 10, 0, 0, 0, 1, false, 50, 100}));

TEST_F(StageTest, SetCellKindWithANegativeKindChangesOnlyHeightAndSlope) {
  Loaded(FlatMapFile(2, 3, 3, 13));
  ASSERT_EQ(stage_.SetCellKind(0, 0, -1, 300, 4), 1);
  const MapCell* cell = stage_.GetCell(0, 0);
  EXPECT_EQ(cell->GetKind(), 13);
  // Heights are stored in a byte, so 300 becomes 300 - 256 = 44.
  EXPECT_EQ(cell->GetHeight(), 300 & 0xFF);
  EXPECT_EQ(cell->GetSlope(), 4);
  // Column 3 lies outside a map three cells wide, so nothing is changed and the result is 0.
  EXPECT_EQ(stage_.SetCellKind(3, 0, 0, 0, 0), 0);
}

// Row 1: a trap cell (flags 0) at column 1, a run of three at columns 2-4
// (flags 4, 8, 8), a flags-0 trap cell at column 5.
std::vector<uint8_t> RunMap() {
  std::vector<uint8_t> bytes = MapFile(
      2, 8, 3,
      [](int c, int r) {
        RawCell k;
        const uint16_t traps[8] = {0, 1, 2, 3, 3, 1, 0, 0};
        k.trap = r == 1 ? traps[c] : 0;
        return k;
      },
      3);
  // The trap flags: record 1 floor (0), record 2 left end (4), record 3 continues (8).
  const size_t first = bytes.size() - 3 * 49;
  // The three trap records end the file, 49 bytes each, with the flags at byte 10. Trap numbers
  // count from 1, so trap n is found at first + (n - 1) x 49: trap 2 at offset 49, trap 3 at 98.
  bytes[first + 49 + 10] = 4;
  bytes[first + 98 + 10] = 8;
  return bytes;
}

TEST_F(StageTest, BreakingARunFromAnyOfItsCellsClearsTheWholeRun) {
  for (int at = 2; at <= 4; ++at) {
    SCOPED_TRACE(at);
    // The map is reloaded on each pass, since breaking the run wipes its trap numbers.
    Loaded(RunMap());
    const CellRect rect = stage_.BreakCellRun(at, 1);
    EXPECT_EQ(rect.left, 2);
    EXPECT_EQ(rect.top, 1);
    // Right and bottom are exclusive: columns 2 to 4 in row 1 give 2..5 by 1..2.
    EXPECT_EQ(rect.right, 5);
    EXPECT_EQ(rect.bottom, 2);
    for (int c = 2; c <= 4; ++c) EXPECT_EQ(stage_.GetCellTrap(c, 1), 0);
    EXPECT_EQ(stage_.GetCellTrap(1, 1), 1);
    EXPECT_EQ(stage_.GetCellTrap(5, 1), 1);
    g_Screen.TruncatePat(base_);
  }
}

// The search to the left must also stop at a cell that isn't part of a run. Otherwise the trap in
// column 1, whose flags are 0, would be taken for the missing left end and cleared.
TEST_F(StageTest, ARunWithoutItsLeftEndLeavesTheTrapBesideItAlone) {
  Loaded(RunMap());
  stage_.GetMap().GetCell(2, 1)->SetTrapNo(3);  // columns 2-4 all continue, no left end
  const CellRect rect = stage_.BreakCellRun(4, 1);
  EXPECT_EQ(rect.left, 2);
  EXPECT_EQ(rect.right, 5);
  EXPECT_EQ(stage_.GetCellTrap(1, 1), 1);
  EXPECT_EQ(stage_.GetCellTrap(2, 1), 0);
}

TEST_F(StageTest, NoRunGivesTheEmptyRectangle) {
  Loaded(RunMap());
  const CellRect rect = stage_.BreakCellRun(6, 1);
  EXPECT_EQ(rect.left + rect.top + rect.right + rect.bottom, 0);
  // The trap number must be checked against the record count before its flags are read: the map
  // has 3 records, and the cell keeps its 9.
  stage_.GetMap().GetCell(6, 1)->SetTrapNo(9);  // a trap number the map has no record for
  EXPECT_EQ(stage_.BreakCellRun(6, 1).right, 0);
  EXPECT_EQ(stage_.GetCellTrap(6, 1), 9);
}

TEST_F(StageTest, WarpEntrancesCoverTwoCells) {
  WarpExit a, b;
  a.x = 11;
  b.x = 22;
  ASSERT_EQ(stage_.AddWarpExit(a), 1);
  ASSERT_EQ(stage_.AddWarpExit(b), 1);
  // The last value is the exit number, counted from 1, so 2 leads to b. The entrance covers its
  // own column and the one to its right, in its own row only.
  ASSERT_EQ(stage_.AddWarpEntrance(WarpEntrance{10, 4, 2}), 1);
  ASSERT_EQ(stage_.AddWarpEntrance(WarpEntrance{20, 4, 3}), 1);
  ASSERT_NE(stage_.FindWarp(10, 4), nullptr);
  EXPECT_EQ(stage_.FindWarp(10, 4)->x, 22);
  EXPECT_EQ(stage_.FindWarp(11, 4)->x, 22);
  EXPECT_EQ(stage_.FindWarp(9, 4), nullptr);
  EXPECT_EQ(stage_.FindWarp(10, 5), nullptr);
  EXPECT_EQ(stage_.FindWarp(20, 4), nullptr);  // exit 3 of two
}

TEST_F(StageTest, RandomExitDrawsOnceAndNoExitsDrawNothing) {
  // Exit number 0 asks for a random exit.
  ASSERT_EQ(stage_.AddWarpEntrance(WarpEntrance{3, 1, 0}), 1);
  SeedRandom(1234);
  EXPECT_EQ(stage_.FindWarp(3, 1), nullptr);
  // If FindWarp had drawn a number, this would be the second value after the seed and would differ
  // from the first one drawn below.
  const int32_t after = Random();
  SeedRandom(1234);
  EXPECT_EQ(after, Random());  // nothing was drawn

  WarpExit e;
  for (int i = 0; i < 3; ++i) {
    e.x = i;
    stage_.AddWarpExit(e);
  }
  SeedRandom(99);
  const int32_t expected = Random() % 3;
  // Each FindWarp draws again, so the seed is set anew before each call to make it pick the
  // expected exit.
  SeedRandom(99);
  ASSERT_NE(stage_.FindWarp(4, 1), nullptr);
  SeedRandom(99);
  EXPECT_EQ(stage_.FindWarp(4, 1)->x, expected);
  // Three exits exist already; this fills the table to MAX_WARPS, and the next one is refused with
  // 0.
  for (int i = 3; i < MAX_WARPS; ++i) stage_.AddWarpExit(e);
  EXPECT_EQ(stage_.AddWarpExit(e), 0);
}

TEST_F(StageTest, StringAndSoundTables) {
  EXPECT_EQ(stage_.GetSoundSample(0), -1);
  EXPECT_EQ(stage_.PlaySound(1, 100, 100, 0), -1);
  ASSERT_EQ(stage_.AllocStrings(3), 1);
  stage_.GetStringEntry(0)->Set(4, "four");
  stage_.GetStringEntry(1)->Set(5, "first");
  stage_.GetStringEntry(2)->Set(5, "second");
  // When two entries share an id, the earlier one is found.
  EXPECT_STREQ(stage_.GetString(5), "first");
  EXPECT_STREQ(stage_.GetString(4), "four");
  EXPECT_EQ(stage_.GetString(-1), nullptr);  // the empty entries' id is not a text
  ASSERT_EQ(stage_.AllocSounds(2), 1);
  // GetSoundSample takes the position in the table, while PlaySound looks up the id. Entry 0 has
  // an id but no sample, so it is found by id 7 and still doesn't play.
  stage_.GetSoundEntry(0)->SetId(7);
  stage_.GetSoundEntry(1)->SetSample(12);
  EXPECT_EQ(stage_.GetSoundSample(0), -1);  // its file failed to load
  EXPECT_EQ(stage_.GetSoundSample(1), 12);
  EXPECT_EQ(stage_.GetSoundSample(2), -1);
  EXPECT_EQ(stage_.PlaySound(7, 100, 100, 0), -1);
  stage_.FreeObjects();
  EXPECT_EQ(stage_.GetString(5), nullptr);
  EXPECT_EQ(stage_.GetSoundSample(1), -1);
}

TEST_F(StageTest, ReloadMapKeepsTheMarksAndRecentresTheCamera) {
  Loaded(FlatMapFile(2, 80, 10));
  stage_.SetCellKind(5, 5, 13, 9, 0);
  // Unclamped, this moves the scroll to 340, so the 160 after the reload can only come from
  // recentring.
  stage_.SetScroll(500, 0);
  stage_.ReloadMap();
  EXPECT_EQ(stage_.GetScrollX(), 160);
  // The cell is back to what the file holds, yet its change mark stays set.
  EXPECT_EQ(stage_.GetCellKind(5, 5), 0);
  EXPECT_EQ(stage_.GetMap().IsChanged(5, 5), 1);
  dir_.Remove("Stage\\Stage01.dat");
  stage_.SetCellKind(5, 5, 13, 9, 0);
  stage_.ReloadMap();
  // With the map file gone, the reload fails and the map in memory keeps its edited cell.
  EXPECT_EQ(stage_.GetCellKind(5, 5), 13);
}

TEST_F(StageTest, ClearFreesTheMapAndPlacesClampToIt) {
  Loaded(FlatMapFile(2, 40, 10));
  int32_t px, py;
  stage_.ScreenToWorld(-500, 500, px, py);
  // The map is 320 x 80 pixels, so places are held to 0..319 and 0..79. The vertical scroll is 176
  // - 80 = 96, and 500 - 96 = 404 is cut to 79.
  EXPECT_EQ(px, 0);
  EXPECT_EQ(py, 79);
  stage_.ScreenToWorld(10, 100, px, py);
  EXPECT_EQ(px, 10 + stage_.GetScrollX());
  EXPECT_EQ(py, 100 - stage_.GetScrollY());
  // World places are in hundredths of a pixel and truncate towards zero: -150 gives -1, 1099 gives
  // 10 and -250 gives -2. The third value is added to the vertical position.
  const ScreenPoint p = stage_.WorldToScreen(-150, 1099, -250);
  EXPECT_EQ(p.x, -1 - stage_.GetScrollX());
  EXPECT_EQ(p.y, 10 - 2 + stage_.GetScrollY());
  stage_.Clear();
  EXPECT_EQ(stage_.GetScrollX(), 0);
  EXPECT_EQ(stage_.GetScrollY(), 0);
  EXPECT_EQ(stage_.GetMap().GetCells(), nullptr);
  EXPECT_EQ(stage_.GetGroundHeight(0, 0), 0);
  stage_.ScreenToWorld(50, 50, px, py);  // no map: everything at 0
  EXPECT_EQ(px, 0);
  EXPECT_EQ(py, 0);
}

TEST_F(StageTest, DemoNeedsItsScriptAndStartsOnABlackPicture) {
  Loaded(FlatMapFile(2, 40, 10));
  EXPECT_EQ(stage_.LoadDemo("Demo\\Opening.txt"), 0);  // no script
  // The old map is dropped even when the demo fails to load, so a failed LoadDemo doesn't leave
  // the previous stage in place.
  EXPECT_EQ(stage_.GetMap().GetCells(), nullptr);
  dir_.Write("Demo\\Opening.txt", "#PUT\r\n3 0 0\r\n#PUTEND\r\n");
  // Leave garbage in the slot the demo will take.
  const int32_t next = g_Screen.GetPatternCount();
  ASSERT_EQ(g_Screen.CreatePat(next, 320, 240, 0, 0), next);
  ASSERT_EQ(g_Screen.FillPat(next, 0x1234), 1);
  // Truncating frees the slot number, so the demo's picture lands where 0x1234 was just written.
  // The black pixels below then prove that the slot is cleared and not merely new.
  g_Screen.TruncatePat(next);
  ASSERT_EQ(stage_.LoadDemo("Demo\\Opening.txt"), 1);
  EXPECT_EQ(stage_.GetBackPattern(), next);
  uint16_t* pixels = nullptr;
  int32_t pitch = 0;
  ASSERT_EQ(g_Screen.LockPat(next, pixels, pitch), 1);
  EXPECT_EQ(pixels[0], 0);
  // The last pixel of the 320 x 240 picture, so both ends of the buffer are checked.
  EXPECT_EQ(pixels[239 * pitch + 319], 0);
  g_Screen.UnlockPat(next);
}

class StageInfoTest : public ::testing::Test {
 protected:
  DataDir dir_;
  StageInfo info_;
};

// Tags match in either letter case, a text ends at the first blank (so "extra" is dropped), and a
// later #HELP replaces an earlier one.
TEST_F(StageInfoTest, NameAndHelpInEitherOrderTheLastCounting) {
  dir_.Write("Stage\\Stage03_data.txt", "#HELP 古い説明\r\n#name 港\r\n#HELP 新しい説明 extra\r\n");
  info_.Load(3);
  EXPECT_STREQ(info_.GetName(), "港");
  EXPECT_STREQ(info_.GetHelp(), "新しい説明");
  EXPECT_EQ(info_.GetPicture(), -1);
}

TEST_F(StageInfoTest, TagAtTheEndOfItsLineTakesTheLineEnd) {
  dir_.Write("Stage\\Stage04_data.txt", "#NAME\r\n道場\r\n");
  info_.Load(4);
  // The text is not looked for on the next line, so the name there is never picked up.
  EXPECT_STREQ(info_.GetName(), "n");
  EXPECT_EQ(info_.GetHelp(), nullptr);
}

TEST_F(StageInfoTest, MissingFileLeavesBothTextsNone) {
  dir_.Write("Stage\\Stage05_data.txt", "#NAME 森 #HELP 深い森\r\n");
  info_.Load(5);
  // Makes sure there is a text to lose; otherwise the null checks after the second load would
  // prove nothing.
  ASSERT_NE(info_.GetName(), nullptr);
  info_.Load(6);
  EXPECT_EQ(info_.GetName(), nullptr);
  EXPECT_EQ(info_.GetHelp(), nullptr);
}

// A new StageSound has no sample, marked by -1, and Play passes the same -1 back.
TEST(StageSoundTest, FailedSampleNeverPlays) {
  StageSound sound;
  EXPECT_EQ(sound.GetSample(), -1);
  EXPECT_EQ(sound.Play(100, 100, 0), -1);
}

}  // namespace
