// The map file of every version, the conversions of the older ones, the size
// limits, the changed marks and the built-in traps.
#include <gtest/gtest.h>

#include "MapFixtures.h"
#include "data/ByteStream.h"
#include "data/StageMap.h"

namespace {

using qvtest::FlatMapFile;
using qvtest::MapFile;
using qvtest::RawCell;

// Returns what Load returns, 1 or 0. The map is passed in so that a test can load twice into the
// same one and see what the second load keeps.
int LoadBytes(StageMap& map, const std::vector<uint8_t>& bytes) {
  ByteReader in(bytes);
  return map.Load(in);
}

TEST(StageMapFile, UntaggedFileIsVersionZeroWithTheSixBuiltInTraps) {
  std::vector<uint8_t> bytes = MapFile(0, 3, 2, [](int c, int r) {
    RawCell k;
    k.kind = static_cast<uint8_t>(c == 1 && r == 1 ? 9 : 1);
    k.height = static_cast<uint8_t>(c + r);
    k.slope = static_cast<uint8_t>(c);
    return k;
  });
  // An untagged file has a header of two bytes, then three bytes a cell: 2 + 3 * 3 * 2 = 20.
  ASSERT_EQ(bytes.size(), 2u + 3 * 3 * 2);
  StageMap map;
  ASSERT_EQ(LoadBytes(map, bytes), 1);
  EXPECT_EQ(map.GetWidth(), 3);
  EXPECT_EQ(map.GetRowCount(), 2);
  EXPECT_EQ(map.GetBaseLevel(), 0);
  EXPECT_EQ(map.GetTrapCount(), 6);
  EXPECT_EQ(map.GetCell(2, 1)->GetHeight(), 3);
  EXPECT_EQ(map.GetCell(2, 1)->GetSlope(), 2);
  // Kind 9 is a trap in the old files. The cell's kind is cleared and the trap goes into its own
  // field, where numbers start at 1 and 0 means no trap.
  EXPECT_EQ(map.GetCell(1, 1)->GetKind(), 0);
  EXPECT_EQ(map.GetCell(1, 1)->GetTrapNo(), 4);
  EXPECT_EQ(map.GetCell(0, 0)->GetKind(), 1);
  EXPECT_EQ(map.GetCell(0, 0)->GetTrapNo(), 0);
}

// One row of the conversion table: the kind byte as the file has it, then what the cell must hold
// after loading.
struct OldKindCase {
  uint8_t kindRead, kindKept;
  uint16_t trap;
  int16_t pushX;
  uint8_t sink, shadowMode;
  bool deep;
  uint8_t skid, grip;
};

class VersionZeroKinds : public ::testing::TestWithParam<OldKindCase> {};

TEST_P(VersionZeroKinds, KindBecomesItsTerrain) {
  const OldKindCase c = GetParam();
  StageMap map;
  ASSERT_EQ(LoadBytes(map, FlatMapFile(0, 1, 1, c.kindRead)), 1);
  const MapCell* cell = map.GetCell(0, 0);
  EXPECT_EQ(cell->GetKind(), c.kindKept);
  EXPECT_EQ(cell->GetTrapNo(), c.trap);
  EXPECT_EQ(cell->GetPushX(), c.pushX);
  EXPECT_EQ(cell->GetPushY(), 0);
  EXPECT_EQ(cell->GetSinkPixels(), c.sink);
  EXPECT_EQ(cell->GetShadowMode(), c.shadowMode);
  EXPECT_EQ(cell->HasDeepFlag(), c.deep);
  EXPECT_FALSE(cell->HasFlatShadow());
  EXPECT_EQ(cell->GetSkid(), c.skid);
  EXPECT_EQ(cell->GetGrip(), c.grip);
}

// Kinds 2, 3, 4, 9, 14 and 15 become traps 1 to 6, and 7 and 8 become a push of -30 or 30 on plain
// ground. Kinds 11 and 12 merge into 11 with the same sink, shadow mode and deep flag, so only the
// sign of the push still tells them apart. Kind 13 keeps its number and is the one row with its
// own skid and grip.
INSTANTIATE_TEST_SUITE_P(Table, VersionZeroKinds,
                         ::testing::Values(OldKindCase{0, 0, 0, 0, 0, 1, false, 50, 100},
                                           OldKindCase{1, 1, 0, 0, 0, 1, false, 50, 100},
                                           OldKindCase{2, 0, 1, 0, 0, 1, false, 50, 100},
                                           OldKindCase{3, 0, 2, 0, 0, 1, false, 50, 100},
                                           OldKindCase{4, 0, 3, 0, 0, 1, false, 50, 100},
                                           OldKindCase{7, 0, 0, -30, 0, 1, false, 50, 100},
                                           OldKindCase{8, 0, 0, 30, 0, 1, false, 50, 100},
                                           OldKindCase{9, 0, 4, 0, 0, 1, false, 50, 100},
                                           OldKindCase{10, 10, 0, 0, 0, 1, false, 50, 100},
                                           OldKindCase{11, 11, 0, -30, 8, 2, true, 50, 100},
                                           OldKindCase{12, 11, 0, 30, 8, 2, true, 50, 100},
                                           OldKindCase{13, 13, 0, 0, 0, 1, false, 90, 10},
                                           OldKindCase{14, 0, 5, 0, 0, 1, false, 50, 100},
                                           OldKindCase{15, 0, 6, 0, 0, 1, false, 50, 100}));

TEST(StageMapFile, VersionOneKeepsItsFieldsAndTurnsTrapKindsIntoTrapNumbers) {
  std::vector<uint8_t> bytes = MapFile(1, 2, 1, [](int c, int) {
    RawCell k;
    // Kind 3 is one of the trap kinds and must become trap 2. Kind 12 would be rewritten to 11 in
    // a version 0 file, so it shows that the terrain conversion is left out here.
    k.kind = static_cast<uint8_t>(c == 0 ? 3 : 12);
    k.pushX = -7;
    k.pushY = 9;
    k.sink = 3;
    k.flags = 9;
    k.skid = 70;
    k.grip = 40;
    return k;
  });
  // From version 1 on the header takes 16 bytes; a version 1 cell takes 11, which makes 38 bytes
  // for two cells.
  ASSERT_EQ(bytes.size(), 16u + 2 * 11);
  StageMap map;
  ASSERT_EQ(LoadBytes(map, bytes), 1);
  EXPECT_EQ(map.GetTrapCount(), 6);
  const MapCell* trapped = map.GetCell(0, 0);
  EXPECT_EQ(trapped->GetKind(), 0);
  EXPECT_EQ(trapped->GetTrapNo(), 2);
  EXPECT_EQ(trapped->GetPushX(), -7);
  EXPECT_EQ(trapped->GetPushY(), 9);
  EXPECT_EQ(trapped->GetFlags(), 9);
  // Only the trap kinds change: a version-1 cell spells its own terrain.
  const MapCell* water = map.GetCell(1, 0);
  EXPECT_EQ(water->GetKind(), 12);
  EXPECT_EQ(water->GetTrapNo(), 0);
  EXPECT_EQ(water->GetSinkPixels(), 3);
  EXPECT_EQ(map.GetMaxSkid(), 70);
}

TEST(StageMapFile, VersionTwoTakesKindAndTrapAsStoredAndReadsItsTraps) {
  std::vector<uint8_t> bytes = MapFile(
      2, 1, 1,
      [](int, int) {
        RawCell k;
        k.kind = 3;
        k.trap = 1;
        return k;
      },
      1, -3, "qv_MapData");
  // The trap record: reaction 5, bank 1, sound 0x0203, damages, flags 6,
  // caps and the six axes.
  const size_t t = bytes.size() - 49;
  bytes[t + 0] = 5;
  bytes[t + 1] = 1;
  bytes[t + 2] = 3;
  bytes[t + 3] = 2;
  bytes[t + 4] = 0xF6;
  bytes[t + 5] = 0xFF;  // -10
  bytes[t + 10] = 6;
  bytes[t + 11] = 100;
  bytes[t + 19] = 11;
  bytes[t + 24] = 42;
  bytes[t + 45] = 0x9C;
  bytes[t + 46] = 0xFF;
  bytes[t + 47] = 0xFF;
  bytes[t + 48] = 0xFF;  // gravity -100
  StageMap map;
  ASSERT_EQ(LoadBytes(map, bytes), 1);
  EXPECT_EQ(map.GetBaseLevel(), -3);
  // In version 0 or 1 a kind of 3 would have become trap 2. Here kind and trap number are separate
  // fields in the file and neither changes the other.
  EXPECT_EQ(map.GetCell(0, 0)->GetKind(), 3);
  EXPECT_EQ(map.GetCell(0, 0)->GetTrapNo(), 1);
  ASSERT_EQ(map.GetTrapCount(), 1);
  const TrapRecord* trap = map.GetTrap(0);
  EXPECT_EQ(trap->reactionKind, 5);
  EXPECT_EQ(trap->soundBank, 1);
  EXPECT_EQ(trap->soundIndex, 0x0203);
  EXPECT_EQ(trap->baseDamage, -10);
  EXPECT_EQ(trap->flags, 6);
  EXPECT_EQ(trap->xCap, 100);
  EXPECT_EQ(trap->axisModes[TRAP_VX], 11);
  EXPECT_EQ(trap->axisModes[TRAP_GRAVITY], 42);
  EXPECT_EQ(trap->axisValues[TRAP_GRAVITY], -100);
  // The record index starts at 0, so with one trap an index of 1 is already past the end and gives
  // null.
  EXPECT_EQ(map.GetTrap(1), nullptr);
  EXPECT_EQ(map.GetTrap(-1), nullptr);
}

TEST(StageMapFile, LaterVersionsReadAsVersionTwo) {
  StageMap map;
  ASSERT_EQ(LoadBytes(map, FlatMapFile(7, 2, 2)), 1);
  // The file's empty trap list is taken as it is; the six built-in traps are not put in its place.
  EXPECT_EQ(map.GetTrapCount(), 0);
}

struct SizeCase {
  int width, height;
  int loads;
};

class MapSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(MapSizes, SizeLimits) {
  const SizeCase c = GetParam();
  StageMap map;
  ASSERT_EQ(LoadBytes(map, FlatMapFile(2, 4, 4)), 1);
  // Marks the 4 by 4 grid, so that after a refused load it can be told from a fresh one.
  map.GetCell(1, 1)->SetHeight(9);
  EXPECT_EQ(LoadBytes(map, FlatMapFile(2, c.width, c.height)), c.loads);
  if (c.loads) {
    EXPECT_EQ(map.GetWidth(), c.width);
    EXPECT_EQ(map.GetRowCount(), c.height);
  } else {  // a refused header keeps the old grid
    EXPECT_EQ(map.GetWidth(), 4);
    EXPECT_EQ(map.GetCell(1, 1)->GetHeight(), 9);
  }
}

// The largest map is 255 columns by 22 rows and the smallest a single cell. One row more, or a
// zero on either side, is refused.
INSTANTIATE_TEST_SUITE_P(Limits, MapSizes,
                         ::testing::Values(SizeCase{255, 22, 1}, SizeCase{1, 1, 1}, SizeCase{10, 23, 0},
                                           SizeCase{0, 5, 0}, SizeCase{5, 0, 0},
                                           // 256 columns do not fit the width byte and arrive as 0
                                           SizeCase{256, 5, 0}));

TEST(StageMapGrid, CreateAndResizeRefuseGridsNoFileCouldHold) {
  StageMap map;
  // Create gets the width as a full number, so 256 has to be refused by the limit itself; in a
  // file it would already have turned into 0.
  EXPECT_EQ(map.Create(256, 5), 0);
  EXPECT_EQ(map.Create(5, 23), 0);
  EXPECT_EQ(map.Create(0, 5), 0);
  ASSERT_EQ(map.Create(255, 22), 1);
  // A refused Resize must leave the grid as it was, which the width still being 255 shows.
  EXPECT_EQ(map.Resize(256, 22), 0);
  EXPECT_EQ(map.GetWidth(), 255);
}

TEST(StageMapGrid, ResizeKeepsTheOverlapAndClearsTheMarks) {
  StageMap map;
  ASSERT_EQ(map.Create(3, 3), 1);
  map.GetCell(1, 2)->SetHeight(5);
  map.GetCell(2, 0)->SetHeight(6);
  map.MarkChanged(1, 2, 1);
  // Going from 3 by 3 to 2 by 4 drops column 2 and adds row 3. Cells keep their column and row:
  // (1, 2) lies in both grids and keeps its height, (1, 3) is new and starts at 0, and (2, 0) no
  // longer exists.
  ASSERT_EQ(map.Resize(2, 4), 1);
  EXPECT_EQ(map.GetCell(1, 2)->GetHeight(), 5);
  EXPECT_EQ(map.GetCell(1, 3)->GetHeight(), 0);
  EXPECT_EQ(map.GetCell(2, 0), nullptr);
  EXPECT_EQ(map.IsChanged(1, 2), 0);
}

TEST(StageMapGrid, EdgesAreOutside) {
  StageMap map;
  // A map that was never created has no cells, so even (0, 0) gives null.
  EXPECT_EQ(map.GetCell(0, 0), nullptr);
  ASSERT_EQ(map.Create(4, 3), 1);
  // Both marks lie one step past an edge and must be dropped. The loop at the end looks at every
  // cell, because an index computed without a range check could land on a cell of a neighbouring
  // row or column.
  map.MarkChanged(4, 0, 1);
  map.MarkChanged(0, 3, 1);
  EXPECT_EQ(map.GetCell(4, 0), nullptr);
  EXPECT_EQ(map.GetCell(0, 3), nullptr);
  EXPECT_EQ(map.GetCell(-1, 0), nullptr);
  EXPECT_NE(map.GetCell(3, 2), nullptr);
  EXPECT_EQ(map.IsChanged(4, 0), 0);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(map.IsChanged(c, r), 0);
}

TEST(StageMapFile, SameSizeReloadKeepsTheMarksAnotherSizeClearsThem) {
  StageMap map;
  ASSERT_EQ(LoadBytes(map, FlatMapFile(2, 5, 4)), 1);
  map.MarkChanged(3, 2, 1);
  map.GetCell(3, 2)->SetKind(9);
  ASSERT_EQ(LoadBytes(map, FlatMapFile(2, 5, 4)), 1);
  EXPECT_EQ(map.IsChanged(3, 2), 1);
  EXPECT_EQ(map.GetCell(3, 2)->GetKind(), 0);
  // 5 by 4 and 4 by 5 both have 20 cells, so the marks may be kept only when width and height both
  // match, not when just the number of cells does.
  ASSERT_EQ(LoadBytes(map, FlatMapFile(2, 4, 5)), 1);
  EXPECT_EQ(map.IsChanged(3, 2), 0);
}

TEST(StageMapFile, ShortGridKeepsTheCellsNotReached) {
  for (int version : {0, 1, 2}) {
    SCOPED_TRACE(version);
    StageMap map;
    ASSERT_EQ(LoadBytes(map, MapFile(version, 2, 2, [](int, int) {
                          RawCell k;
                          k.height = 7;
                          return k;
                        })),
              1);
    std::vector<uint8_t> bytes = FlatMapFile(version, 2, 2);
    // Bytes per cell in each version. For version 1 the cut leaves 16 + 11 + 2 = 29 bytes.
    const size_t cell = version == 0 ? 3 : version == 1 ? 11 : 13;
    const size_t header = version == 0 ? 2 : 16;
    bytes.resize(header + cell + 2);  // one whole cell and part of the next
    if (version == 2) {
      // The missing trap list fails the load, the cells read stay read.
      EXPECT_EQ(LoadBytes(map, bytes), 0);
    } else {
      // Versions 0 and 1 have no trap list in the file, so nothing after the grid is missed and
      // the load still succeeds.
      EXPECT_EQ(LoadBytes(map, bytes), 1);
    }
    EXPECT_EQ(map.GetCell(0, 0)->GetHeight(), 0);
    // Cells are stored column by column, so (0, 1) follows (0, 0). Two of its bytes are there, but
    // a cell is taken only when it is complete, so it keeps the 7 of the first load.
    EXPECT_EQ(map.GetCell(0, 1)->GetHeight(), 7);
    EXPECT_EQ(map.GetCell(1, 1)->GetHeight(), 7);
  }
}

TEST(StageMapFile, TruncatedFilesNeverLoadAsTheirHeaderSays) {
  const std::vector<uint8_t> whole = MapFile(
      2, 3, 2, [](int, int) { return RawCell{}; }, 2);
  StageMap reference;
  // The uncut file has to load, or the failures below would prove nothing about the cuts.
  ASSERT_EQ(LoadBytes(reference, whole), 1);
  for (size_t n = 0; n < whole.size(); ++n) {
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
    StageMap map;
    // Cut inside the tag the file turns into an untagged one of a made-up
    // size; from the tag on it is refused or fails on its trap list.
    const int loaded = LoadBytes(map, cut);
    // Shorter cuts are loaded as well, but their result is left open, since the remaining bytes
    // may pass for a small untagged map.
    if (n >= 11) {
      EXPECT_EQ(loaded, 0) << n;
    }
  }
}

TEST(StageMapFile, TrapCountBeyondTheDataFailsWithoutTakingTheTraps) {
  std::vector<uint8_t> bytes = FlatMapFile(2, 1, 1);
  // With no traps in the file its last two bytes are the trap count. Set to 65535 it asks for
  // 65535 * 49 = 3211215 bytes of records where none follow, and the load must fail with the trap
  // count still 0.
  bytes[bytes.size() - 2] = 0xFF;
  bytes[bytes.size() - 1] = 0xFF;
  StageMap map;
  EXPECT_EQ(LoadBytes(map, bytes), 0);
  EXPECT_EQ(map.GetTrapCount(), 0);
}

TEST(StageMapFile, SaveWritesWhatLoadReads) {
  StageMap map;
  ASSERT_EQ(map.Create(3, 2), 1);
  map.SetBaseLevel(-2);
  MapCell* cell = map.GetCell(2, 1);
  cell->SetKind(11);
  // The values are chosen for their storage: 255 fills the height byte and must not come back
  // negative, and -300 needs a signed field of two bytes.
  cell->SetHeight(255);
  cell->SetSlope(5);
  cell->SetPushX(-300);
  cell->SetPushY(12);
  cell->SetSinkPixels(8);
  cell->SetFlags(0x0F);
  cell->SetSkid(90);
  cell->SetGrip(10);
  cell->SetTrapNo(2);
  ASSERT_EQ(map.AllocTraps(2), 1);
  // The second record is the one filled in, so a record written or read with the wrong length
  // would show up here.
  map.GetTrap(1)->axisValues[TRAP_DAY] = -123456;
  map.GetTrap(1)->levelDivisor = -4;
  ByteWriter out;
  map.Save(out);
  // 16 bytes of header, 78 for six cells, 2 for the trap count and 98 for two traps make 194.
  EXPECT_EQ(out.Data().size(), 16u + 6 * 13 + 2 + 2 * 49);

  StageMap read;
  ByteReader in(out.Data());
  ASSERT_EQ(read.Load(in), 1);
  EXPECT_EQ(read.GetBaseLevel(), -2);
  const MapCell* back = read.GetCell(2, 1);
  EXPECT_EQ(back->GetKind(), 11);
  EXPECT_EQ(back->GetHeight(), 255);
  EXPECT_EQ(back->GetSlope(), 5);
  EXPECT_EQ(back->GetPushX(), -300);
  EXPECT_EQ(back->GetPushY(), 12);
  EXPECT_EQ(back->GetSinkPixels(), 8);
  EXPECT_EQ(back->GetFlags(), 0x0F);
  EXPECT_EQ(back->GetTrapNo(), 2);
  EXPECT_EQ(read.GetMaxSkid(), 90);
  EXPECT_EQ(read.GetTrap(1)->axisValues[TRAP_DAY], -123456);
  EXPECT_EQ(read.GetTrap(1)->levelDivisor, -4);
}

TEST(StageMapTraps, BuiltInTrapsFieldByField) {
  // Holds only the fields in which the six traps differ. What they have in common, such as gravity
  // 30, is written out in the loop.
  struct Expected {
    uint8_t reaction;
    uint16_t sound;
    int16_t damage;
    uint8_t flags, vxMode;
    int32_t vx;
    uint8_t vyMode;
    int32_t vy, vz, xCap;
  };
  // Traps 2 and 3 differ in their flags alone, 5 and 9. Trap 5 is the one that sets a speed along
  // y instead of x.
  const Expected expected[6] = {
      {2, 19, 14, 2, 21, 300, 0, 0, -550, 0},   {1, 14, 40, 5, 42, 100, 0, 0, -500, 300},
      {1, 14, 40, 9, 42, 100, 0, 0, -500, 300}, {1, 19, 9, 3, 21, 400, 0, 0, -700, 0},
      {1, 19, 9, 3, 0, 0, 11, 100, -500, 0},    {1, 19, 9, 3, 21, 200, 0, 0, -500, 0},
  };
  StageMap map;
  ASSERT_EQ(map.AllocTraps(2), 1);
  // SetDefaultTraps has to replace the whole list, growing it from two records to six, and a field
  // left over from before would show as 77 in the first trap.
  map.GetTrap(0)->axisValues[TRAP_DAY] = 77;  // must not survive
  ASSERT_EQ(map.SetDefaultTraps(), 1);
  ASSERT_EQ(map.GetTrapCount(), 6);
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(i + 1);
    const TrapRecord& t = *map.GetTrap(i);
    const Expected& e = expected[i];
    EXPECT_EQ(t.reactionKind, e.reaction);
    EXPECT_EQ(t.soundBank, 0);
    EXPECT_EQ(t.soundIndex, e.sound);
    EXPECT_EQ(t.baseDamage, e.damage);
    EXPECT_EQ(t.levelDamage, 0);
    EXPECT_EQ(t.levelDivisor, 1);
    EXPECT_EQ(t.flags, e.flags);
    EXPECT_EQ(t.xCap, e.xCap);
    EXPECT_EQ(t.yCap, 0);
    EXPECT_EQ(t.axisModes[TRAP_VX], e.vxMode);
    EXPECT_EQ(t.axisValues[TRAP_VX], e.vx);
    EXPECT_EQ(t.axisModes[TRAP_VY], e.vyMode);
    EXPECT_EQ(t.axisValues[TRAP_VY], e.vy);
    EXPECT_EQ(t.axisModes[TRAP_VZ], 11);
    EXPECT_EQ(t.axisValues[TRAP_VZ], e.vz);
    EXPECT_EQ(t.axisModes[TRAP_DAX], 11);
    EXPECT_EQ(t.axisValues[TRAP_DAX], 0);
    EXPECT_EQ(t.axisModes[TRAP_DAY], 0);
    EXPECT_EQ(t.axisValues[TRAP_DAY], 0);
    EXPECT_EQ(t.axisModes[TRAP_GRAVITY], 11);
    EXPECT_EQ(t.axisValues[TRAP_GRAVITY], 30);
  }
}

TEST(StageMapTraps, AllocatingTheSameCountClearsTheRecords) {
  StageMap map;
  ASSERT_EQ(map.AllocTraps(3), 1);
  TrapRecord* first = map.GetTrap(0);
  first->baseDamage = 5;
  // The count does not change here, so an AllocTraps that returned early on an equal count would
  // leave the damage at 5.
  ASSERT_EQ(map.AllocTraps(3), 1);
  // The record is fetched again, because a pointer taken before AllocTraps may no longer point to
  // a record of this map.
  EXPECT_EQ(map.GetTrap(0)->baseDamage, 0);
  map.FreeTraps();
  EXPECT_EQ(map.GetTrapCount(), 0);
  EXPECT_EQ(map.GetTrap(0), nullptr);
}

TEST(MapCellFlags, SettersTouchOnlyTheirBits) {
  MapCell cell;
  // A new cell has shadow mode 1, kept in the two bits above the lowest one: 1 * 2 = 2.
  EXPECT_EQ(cell.GetFlags(), 2);
  cell.SetShadowMode(5);  // 5 mod 3
  EXPECT_EQ(cell.GetShadowMode(), 2);
  cell.SetFlatShadow(true);
  cell.SetDeepFlag(true);
  // Mode 2 is stored as 4, the flat shadow is bit 1 and the deep flag bit 8. The setters share one
  // byte, so each must leave the others' bits alone; clearing the first two afterwards leaves just
  // the 8.
  EXPECT_EQ(cell.GetFlags(), 1 | 4 | 8);
  cell.SetShadowMode(0);
  cell.SetFlatShadow(false);
  EXPECT_EQ(cell.GetFlags(), 8);
}

}  // namespace
