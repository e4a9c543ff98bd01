// The tile-pattern, character-graphic and weapon graphic files: their layout,
// the derived facing-1 data and the files that must fail to load.
#include <gtest/gtest.h>

#include <cstring>

#include "GraphicFixtures.h"
#include "data/ByteStream.h"
#include "data/GraphicFiles.h"
#include "data/GraphicFrame.h"
#include "data/TilePat.h"

namespace {

using qvtest::FiveFrames;
using qvtest::ThreeGrids;

// Compares all four edges exactly, with no sorting of left and right, so a box whose edges were
// negated but not swapped counts as different.
bool SameBox(const Rect& a, const Rect& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// What a format adds to a frame record: hasCount is the one byte with the number of parts,
// hasWeapon the four bytes of pose, x, y and layer. Without a count the record holds exactly two
// parts.
struct FormatCase {
  uint8_t format;
  bool hasCount;
  bool hasWeapon;
};

class CharGraphicFormat : public ::testing::TestWithParam<FormatCase> {};

// Writes five frames in the given format, reads them back and compares field by field. Fields the
// format does not store must come back as 0, not as the value the source frame had.
TEST_P(CharGraphicFormat, RecordsHoldTheFieldsOfTheirFormat) {
  const FormatCase c = GetParam();
  auto frames = FiveFrames();
  std::vector<uint8_t> bytes = WriteCharGraphicFile(frames.get(), 5, c.format);
  // Five head bytes, the optional weapon and count bytes, two parts of six bytes and two boxes of
  // sixteen. Format 2 gives 5 + 4 + 1 + 12 + 32 = 54, so the file is 15 + 5 x 54 = 285 bytes;
  // format 0 gives 49 and 260.
  size_t record = 5 + (c.hasWeapon ? 4 : 0) + (c.hasCount ? 1 : 0) + 6 * 2 + 32;
  ASSERT_EQ(bytes.size(), 15 + 5 * record);

  ByteReader in(bytes);
  std::unique_ptr<GraphicFrame[]> read;
  uint16_t count = 0;
  ASSERT_EQ(ReadCharGraphicFile(in, read, count), 1);
  ASSERT_EQ(count, 5);
  // Nothing may be left over: a reader that took too few bytes per record would otherwise go
  // unnoticed in the last frame.
  EXPECT_EQ(in.Remaining(), 0u);
  for (int i = 0; i < 5; ++i) {
    const GraphicFrame& a = frames[i];
    const GraphicFrame& b = read[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(b.GetHeadKind(), a.GetHeadKind());
    EXPECT_EQ(b.GetHeadX(), a.GetHeadX());
    EXPECT_EQ(b.GetHeadY(), a.GetHeadY());
    EXPECT_EQ(b.GetHeadLayer(), a.GetHeadLayer());
    EXPECT_EQ(b.GetHeadMirrored(), a.GetHeadMirrored());
    EXPECT_EQ(b.GetHeadFlipped(), a.GetHeadFlipped());
    EXPECT_EQ(b.GetWeaponPose(), c.hasWeapon ? a.GetWeaponPose() : 0);
    EXPECT_EQ(b.GetWeaponX(0), c.hasWeapon ? a.GetWeaponX(0) : 0);
    EXPECT_EQ(b.GetWeaponY(0), c.hasWeapon ? a.GetWeaponY(0) : 0);
    EXPECT_EQ(b.GetWeaponLayer(), c.hasWeapon ? a.GetWeaponLayer() : 0);
    // Asserted, not expected, because the loop below indexes both parts.
    ASSERT_EQ(b.GetPartCount(), 2);
    for (int p = 0; p < 2; ++p) {
      EXPECT_EQ(b.GetPartTile(p), a.GetPartTile(p));
      // Only facing 0 is compared. The file holds one x per part; the x of facing 1 is derived
      // when a whole set is loaded, not by this reader.
      EXPECT_EQ(b.GetPartX(p, 0), a.GetPartX(p, 0));
      EXPECT_EQ(b.GetPartY(p), a.GetPartY(p));
      EXPECT_EQ(b.GetPartMirror(p), a.GetPartMirror(p));
      EXPECT_EQ(b.GetPartFlip(p), a.GetPartFlip(p));
    }
    EXPECT_TRUE(SameBox(b.GetAttackBox(0), a.GetAttackBox(0)));
    EXPECT_TRUE(SameBox(b.GetBodyBox(0), a.GetBodyBox(0)));
  }
}

// Any format other than 0 and 2 reads like format 1.
INSTANTIATE_TEST_SUITE_P(Formats, CharGraphicFormat,
                         ::testing::Values(FormatCase{0, false, false}, FormatCase{1, true, false},
                                           FormatCase{2, true, true}, FormatCase{7, true, false}));

// One frame record spelled out byte by byte, so that the reader is checked
// against the layout and not only against its own writer.
TEST(CharGraphicFile, ReadsTheFieldsAtTheirOffsets) {
  std::vector<uint8_t> bytes(12, 0xEE);  // the first twelve bytes are not read
  const uint8_t body[] = {
      2, 1, 0,                                   // format 2, one frame
      0x83, 0xFC, 0xF0, 0x07, 3,                 // head 0x83 at (-4, -16), flags 7 (bits 0 and 1), layer 3
      5, 0x0A, 0xF6, 1,                          // weapon pose 5 at (10, -10), layer 1
      3,                                         // three parts
      0x02, 0x01, 0xF8, 0xE0, 1, 0,              // tile 258 at (-8, -32), mirrored
      0x00, 0x00, 0x7F, 0x80, 0, 1,              // tile 0 at (127, -128), flipped
      0x01, 0x00, 0x00, 0x00, 0, 0,              // tile 1 at (0, 0)
      0xE4, 0xFF, 0xFF, 0xFF, 0xDE, 0xFF, 0xFF, 0xFF, 0xFA, 0xFF, 0xFF, 0xFF, 0xEE, 0xFF, 0xFF, 0xFF,  // attack
      0xF8, 0xFF, 0xFF, 0xFF, 0xD8, 0xFF, 0xFF, 0xFF, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // body
  };
  bytes.insert(bytes.end(), std::begin(body), std::end(body));
  ByteReader in(bytes);
  std::unique_ptr<GraphicFrame[]> frames;
  uint16_t count = 0;
  ASSERT_EQ(ReadCharGraphicFile(in, frames, count), 1);
  ASSERT_EQ(count, 1);
  const GraphicFrame& f = frames[0];
  EXPECT_EQ(f.GetHeadKind(), 0x83);
  // Offsets are signed bytes, so 0xFC is 252 - 256 = -4 and 0xF0 is -16.
  EXPECT_EQ(f.GetHeadX(), -4);
  EXPECT_EQ(f.GetHeadY(), -16);
  // The flag byte 7 also has bit 2 set; the two answers are still plain 1, each taken from its own
  // bit.
  EXPECT_EQ(f.GetHeadMirrored(), 1);
  EXPECT_EQ(f.GetHeadFlipped(), 1);
  EXPECT_EQ(f.GetHeadLayer(), 3);
  EXPECT_EQ(f.GetWeaponPose(), 5);
  EXPECT_EQ(f.GetWeaponX(0), 10);
  EXPECT_EQ(f.GetWeaponY(0), -10);
  EXPECT_EQ(f.GetWeaponLayer(), 1);
  ASSERT_EQ(f.GetPartCount(), 3);
  // Tiles are 16 bits with the low byte first: 0x02, 0x01 is 2 + 256 = 258, which a reader of one
  // byte would take for 2.
  EXPECT_EQ(f.GetPartTile(0), 258);
  EXPECT_EQ(f.GetPartX(0, 0), -8);
  EXPECT_EQ(f.GetPartY(0), -32);
  EXPECT_EQ(f.GetPartMirror(0), 1);
  // 127 and -128 are the ends of the signed byte, so a slip between signed and unsigned reading
  // shows in this part.
  EXPECT_EQ(f.GetPartX(1, 0), 127);
  EXPECT_EQ(f.GetPartY(1), -128);
  EXPECT_EQ(f.GetPartFlip(1), 1);
  EXPECT_EQ(f.GetPartTile(2), 1);
  // Box edges are 32-bit, low byte first, in the order left, top, right, bottom: E4 FF FF FF is
  // 0xFFFFFFE4, which is -28.
  EXPECT_TRUE(SameBox(f.GetAttackBox(0), Rect{-28, -34, -6, -18}));
  EXPECT_TRUE(SameBox(f.GetBodyBox(0), Rect{-8, -40, 8, 0}));
  // Outside the part list and the two facings there is nothing.
  EXPECT_EQ(f.GetPartTile(3), 0);
  EXPECT_EQ(f.GetPartX(0, 2), 0);
  EXPECT_EQ(f.GetParts().GetPart(3), nullptr);
  EXPECT_EQ(f.GetParts().GetPart(256), f.GetParts().GetPart(0));  // the list takes the index as 8 bits
}

// The frame's own part accessors answer 0 for every index that is not below
// the part count, 256 and -256 included, and their setters touch nothing then.
TEST(GraphicFrame, PartAccessorsOutsideThePartsGiveZero) {
  GraphicFrame f;
  qvtest::SetParts(f.parts, {{7, -8, -24, 1, 1}, {3, 2, -8}});
  // With two parts only 0 and 1 are valid. Cut to 8 bits, 256 and -256 would become 0 and 257
  // would become 1, so the range must be checked on the full index before any narrowing.
  for (int32_t i : {2, 255, 256, 257, -1, -256}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(f.GetPartTile(i), 0);
    EXPECT_EQ(f.GetPartX(i, 0), 0);
    EXPECT_EQ(f.GetPartY(i), 0);
    EXPECT_EQ(f.GetPartMirror(i), 0);
    EXPECT_EQ(f.GetPartFlip(i), 0);
    // The values written differ from those the parts hold, so a setter that reached a real part
    // would show in the checks after the loop.
    f.SetPartTile(i, 99);
    f.SetPartX(i, 99, 0);
    f.SetPartY(i, 99);
    f.SetPartMirror(i, 0);
    f.SetPartFlip(i, 0);
  }
  EXPECT_EQ(f.GetPartTile(0), 7);
  EXPECT_EQ(f.GetPartX(0, 0), -8);
  EXPECT_EQ(f.GetPartY(0), -24);
  EXPECT_EQ(f.GetPartMirror(0), 1);
  EXPECT_EQ(f.GetPartFlip(0), 1);
  EXPECT_EQ(f.GetPartTile(1), 3);
}

// Here the parts follow the head bytes directly. A reader expecting a count or weapon bytes would
// take part data for them and shift everything after.
TEST(CharGraphicFile, FormatZeroHasTwoPartsAndNoCount) {
  std::vector<uint8_t> bytes(12, 0);
  const uint8_t body[] = {0, 1, 0,                      // format 0, one frame
                          1, 0, 0, 0, 2,                // head 1, layer 2
                          0, 0, 0, 0, 0, 0,             // part: tile 0
                          1, 0, 8, 0, 0, 0};            // part: tile 1 at (8, 0)
  bytes.insert(bytes.end(), std::begin(body), std::end(body));
  // Both boxes, sixteen zero bytes each. They are stored even when empty, and without them the
  // record would be cut short.
  bytes.resize(bytes.size() + 32, 0);
  ByteReader in(bytes);
  std::unique_ptr<GraphicFrame[]> frames;
  uint16_t count = 0;
  ASSERT_EQ(ReadCharGraphicFile(in, frames, count), 1);
  ASSERT_EQ(frames[0].GetPartCount(), 2);
  EXPECT_EQ(frames[0].GetPartTile(1), 1);
  EXPECT_EQ(frames[0].GetPartX(1, 0), 8);
  EXPECT_EQ(frames[0].GetWeaponPose(), 0);
}

TEST(TilePatFile, GridsKeepIdSizeAndCells) {
  auto grids = ThreeGrids();
  // Cells take two bytes each in the file, so the three grids have 2, 12 and 8 bytes of cells
  // after their three header bytes, and the file is 4 + 5 + 15 + 11 = 35 bytes long.
  std::vector<uint8_t> bytes = WriteTilePatFile(grids.get(), 3);
  // u16 skipped, u16 count, then per grid id, width, height and the cells.
  ASSERT_EQ(bytes.size(), 4u + (3 + 2) + (3 + 12) + (3 + 8));
  EXPECT_EQ(bytes[4], 10);  // id
  // The first grid covers bytes 4 to 8, so the second has its id at 9, its width at 10 and its
  // height at 11. Only a grid that is not square can tell the two sizes apart.
  EXPECT_EQ(bytes[10], 3);  // the second grid's width comes before its height
  EXPECT_EQ(bytes[11], 2);

  ByteReader in(bytes);
  std::unique_ptr<TilePat[]> read;
  uint16_t count = 0;
  ASSERT_EQ(ReadTilePatFile(in, read, count), 1);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(read[1].GetId(), 11);
  EXPECT_EQ(read[1].GetWidth(), 3);
  EXPECT_EQ(read[1].GetHeight(), 2);
  // Cells run row by row, at y x width + x: (2, 0) is the third cell, (2, 1) is 1 x 3 + 2 = 5, the
  // sixth.
  EXPECT_EQ(read[1].GetCell(2, 0), 3);
  EXPECT_EQ(read[1].GetCell(1, 1), 0);
  EXPECT_EQ(read[1].GetCell(2, 1), 5);
  EXPECT_EQ(read[1].GetCell(3, 0), 0);  // outside
}

// Create gives back the number of cells, Resize keeps what fits, and reads or writes outside the
// grid have no effect on it.
TEST(TilePat, CreateResizeAndCells) {
  TilePat t;
  const uint16_t cells[] = {1, 2, 3, 4, 5, 6};
  EXPECT_EQ(t.Create(3, 2, cells), 6);
  t.SetCell(1, 1, 9);
  // Without the check on x this would be cell 1 x 3 + 3 = 6, one past the six there are.
  t.SetCell(3, 1, 7);  // outside: ignored
  // Cells keep their column and row, not their place in memory: column 2 is dropped and the new
  // row 2 is zero. Taken over in memory order, (0, 1) would become 3 instead of 4.
  t.Resize(2, 3);
  EXPECT_EQ(t.GetWidth(), 2);
  EXPECT_EQ(t.GetHeight(), 3);
  EXPECT_EQ(t.GetCell(0, 0), 1);
  EXPECT_EQ(t.GetCell(1, 0), 2);
  EXPECT_EQ(t.GetCell(0, 1), 4);
  EXPECT_EQ(t.GetCell(1, 1), 9);
  EXPECT_EQ(t.GetCell(0, 2), 0);
  t.Resize(0, 5);  // ignored
  EXPECT_EQ(t.GetWidth(), 2);
  // A null cell pointer is allowed and gives zeroed cells; the old contents do not survive, as (0,
  // 0) held 1 until here.
  EXPECT_EQ(t.Create(1, 1, nullptr), 1);
  EXPECT_EQ(t.GetCell(0, 0), 0);
}

// A tag as it stands in the file, with no guarantee of a zero byte at its end, and the value the
// reader should return for it.
struct TagCase {
  const char* name;
  uint8_t tag[12];
  int result;
};

// Letter case does not matter, but both blanks and the closing zero byte do. A tag without that
// zero must be refused without the comparison running on into the bytes behind it.
TEST(WeaponGraphicFile, TheTagIsComparedWithinItsTwelveBytes) {
  const TagCase cases[] = {
      {"as written", {'W', 'p', 'G', 'r', 'a', 'p', 'h', 'i', 'c', ' ', ' ', 0}, 1},
      {"capitals", {'W', 'P', 'G', 'R', 'A', 'P', 'H', 'I', 'C', ' ', ' ', 0}, 1},
      {"small letters", {'w', 'p', 'g', 'r', 'a', 'p', 'h', 'i', 'c', ' ', ' ', 0}, 1},
      {"one blank", {'W', 'p', 'G', 'r', 'a', 'p', 'h', 'i', 'c', ' ', 0, 0}, 0},
      {"no zero byte", {'W', 'p', 'G', 'r', 'a', 'p', 'h', 'i', 'c', ' ', ' ', ' '}, 0},
      {"other name", {'W', 'p', 'G', 'r', 'a', 'p', 'h', 'i', 'x', ' ', ' ', 0}, 0},
  };
  for (const TagCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint8_t> bytes(c.tag, c.tag + 12);
    const uint8_t rest[] = {1, 1, 0,  // format 1, one frame
                            0};       // no parts
    bytes.insert(bytes.end(), std::begin(rest), std::end(rest));
    // The two boxes of the single frame. Everything after the tag is thus a valid file, and the
    // tag alone decides the result.
    bytes.resize(bytes.size() + 32, 0);
    ByteReader in(bytes);
    std::unique_ptr<WeaponFrame[]> frames;
    uint16_t count = 0;
    EXPECT_EQ(ReadWeaponGraphicFile(in, frames, count), c.result);
    // Frames are handed out only on success, so a caller may go by the pointer as well as by the
    // result.
    EXPECT_EQ(frames != nullptr, c.result == 1);
  }
}

TEST(WeaponGraphicFile, WritesTheTagAndReadsBack) {
  auto frames = std::make_unique<WeaponFrame[]>(2);
  qvtest::SetParts(frames[1].parts, {{2, -8, -8, 1, 0}});
  frames[1].SetAttackBox(-6, -6, 6, 0, 0);
  frames[1].SetBodyBox(-4, -4, 4, 0, 0);
  std::vector<uint8_t> bytes = WriteWeaponGraphicFile(frames.get(), 2, 1);
  // All twelve bytes are compared, the last zero included; a string comparison would stop before
  // it.
  EXPECT_EQ(std::memcmp(bytes.data(), "WpGraphic  \0", 12), 0);
  ByteReader in(bytes);
  std::unique_ptr<WeaponFrame[]> read;
  uint16_t count = 0;
  ASSERT_EQ(ReadWeaponGraphicFile(in, read, count), 1);
  ASSERT_EQ(count, 2);
  // Frame 0 was left as constructed, so this shows that a frame without parts survives the round
  // trip and that the next record still starts at the right byte.
  EXPECT_EQ(read[0].GetParts().GetCount(), 0);
  // Must hold before the next line, since GetPart gives a null pointer for an index outside the
  // list.
  ASSERT_EQ(read[1].GetParts().GetCount(), 1);
  EXPECT_EQ(read[1].GetParts().GetPart(0)->mirror, 1);
  EXPECT_TRUE(SameBox(read[1].GetAttackBox(0), Rect{-6, -6, 6, 0}));
  EXPECT_TRUE(SameBox(read[1].GetBodyBox(0), Rect{-4, -4, 4, 0}));
}

// Every file cut short anywhere fails: the readers never take a record that
// the data does not hold.
TEST(GraphicFiles, EveryTruncatedFileFails) {
  auto grids = ThreeGrids();
  auto frames = FiveFrames();
  auto weapons = std::make_unique<WeaponFrame[]>(2);
  qvtest::SetParts(weapons[0].parts, {{0, -4, -4}, {1, 0, 0}});
  const std::vector<uint8_t> tp = WriteTilePatFile(grids.get(), 3);
  const std::vector<uint8_t> cg0 = WriteCharGraphicFile(frames.get(), 5, 0);
  const std::vector<uint8_t> cg2 = WriteCharGraphicFile(frames.get(), 5, 2);
  const std::vector<uint8_t> wp = WriteWeaponGraphicFile(weapons.get(), 2, 1);
  // Every length from 0 up to one byte short of the whole file. The cut falls in headers, counts,
  // records and in the middle of values, and none of them may yield a result or a partly filled
  // array.
  for (size_t n = 0; n < tp.size(); ++n) {
    ByteReader in(tp.data(), n);
    std::unique_ptr<TilePat[]> out;
    uint16_t count = 0;
    EXPECT_EQ(ReadTilePatFile(in, out, count), 0) << n;
    EXPECT_EQ(out, nullptr);
  }
  // Formats 0 and 2 are the shortest and the longest record, the one without count and weapon and
  // the one with both.
  for (const std::vector<uint8_t>* cg : {&cg0, &cg2}) {
    for (size_t n = 0; n < cg->size(); ++n) {
      ByteReader in(cg->data(), n);
      std::unique_ptr<GraphicFrame[]> out;
      uint16_t count = 0;
      EXPECT_EQ(ReadCharGraphicFile(in, out, count), 0) << n;
      EXPECT_EQ(out, nullptr);
    }
  }
  for (size_t n = 0; n < wp.size(); ++n) {
    ByteReader in(wp.data(), n);
    std::unique_ptr<WeaponFrame[]> out;
    uint16_t count = 0;
    EXPECT_EQ(ReadWeaponGraphicFile(in, out, count), 0) << n;
    EXPECT_EQ(out, nullptr);
  }
}

// ---- loading a set: the derived facing-1 data and the checks ----------------------

class GraphicSetLoad : public ::testing::Test {
 protected:
  // Writes both files under fixed names, replacing those of the call before, and loads them as a
  // set. The request points at the fixture's members, so a second call in one test finds the first
  // one's set still there, and a test can see whether a failure left it alone.
  int Load(const std::vector<uint8_t>& tp, const std::vector<uint8_t>& cg) {
    GraphicSetRequest r;
    std::snprintf(r.tpFile, sizeof r.tpFile, "%s", dir_.Write("set_tp.dat", tp).c_str());
    std::snprintf(r.cgFile, sizeof r.cgFile, "%s", dir_.Write("set_cg.dat", cg).c_str());
    r.grids = &grids_;
    r.gridCount = &gridCount_;
    r.frames = &frames_;
    r.frameCount = &frameCount_;
    const int result = LoadGraphicSet(r);
    // The failing file's name is reduced to "tp" or "cg", and to an empty string when none failed,
    // so that tests need not know the scratch path.
    failed_ = r.failedFile ? (std::string(r.failedFile) == r.tpFile ? "tp" : "cg") : "";
    return result;
  }
  qvtest::ScratchDir dir_{"graphic-set"};
  std::unique_ptr<TilePat[]> grids_;
  uint16_t gridCount_ = 0;
  std::unique_ptr<GraphicFrame[]> frames_;
  uint16_t frameCount_ = 0;
  std::string failed_;
};

// The files hold facing 0 only. For facing 1 a part's x becomes -x less the grid's width in
// pixels, 8 per cell, because x is the part's left edge and the mirrored part ends where it used
// to begin.
TEST_F(GraphicSetLoad, DerivesTheMirroredOffsetsBoxesAndWeaponAnchor) {
  auto grids = ThreeGrids();  // grid 1 is 3 cells wide
  auto frames = std::make_unique<GraphicFrame[]>(2);
  // Two tiles of different width, so an offset derived from the wrong grid would not match.
  qvtest::SetParts(frames[0].parts, {{1, 10, -24}, {0, -8, 0}});
  frames[0].SetAttackBox(2, -40, 20, 0, 0);
  frames[0].SetBodyBox(-8, -40, 8, 0, 0);
  frames[0].SetWeapon(3, 12, -20, 1);
  frames[1].SetBodyBox(2, -40, 20, 0, 0);  // a frame without parts has its boxes mirrored too
  ASSERT_EQ(Load(WriteTilePatFile(grids.get(), 3), WriteCharGraphicFile(frames.get(), 2, 2)), 1);
  ASSERT_EQ(frameCount_, 2);
  ASSERT_EQ(gridCount_, 3);
  const GraphicFrame& f = frames_[0];
  EXPECT_EQ(f.GetPartX(0, 1), -34);  // -10 - 8 x 3
  EXPECT_EQ(f.GetPartX(1, 1), 0);    // 8 - 8 x 1
  // Left and right are negated and also change places, which keeps left below right: 2 and 20
  // become -20 and -2. Top and bottom stay.
  EXPECT_TRUE(SameBox(f.GetAttackBox(1), Rect{-20, -40, -2, 0}));
  EXPECT_TRUE(SameBox(f.GetBodyBox(1), Rect{-8, -40, 8, 0}));
  // The anchor is a point, so no width is taken off, and unlike the boxes it is negated on both
  // axes.
  EXPECT_EQ(f.GetWeaponX(1), -12);
  EXPECT_EQ(f.GetWeaponY(1), 20);
  EXPECT_TRUE(SameBox(frames_[1].GetBodyBox(1), Rect{-20, -40, -2, 0}));
}

// A set is refused when a part names a grid that is not there or when its derived x does not fit a
// signed byte, -128 to 127. Each limit is tried on both sides.
TEST_F(GraphicSetLoad, FailsOnWhatCannotBeDrawn) {
  // Grids 0 to 2 as ThreeGrids, grid 3 empty (0 x 0).
  auto grids = std::make_unique<TilePat[]>(4);
  // The cells do not matter here, only the widths 1, 3, 2 and 0 that enter the derived offsets.
  grids[0].Create(1, 1, nullptr);
  grids[1].Create(3, 2, nullptr);
  grids[2].Create(2, 2, nullptr);
  grids[3].Create(0, 0, nullptr);
  const std::vector<uint8_t> tp = WriteTilePatFile(grids.get(), 4);
  struct Case {
    const char* name;
    qvtest::PartSpec part;
    int result;
  };
  const Case cases[] = {
      {"a tile beyond the grids", {4, -8, -8}, 0},
      {"the last grid", {3, -8, -8}, 1},
      {"a facing-1 offset of -129", {1, 105, 0}, 0},  // -105 - 24
      {"a facing-1 offset of -128", {1, 104, 0}, 1},
      {"a facing-1 offset of 128", {3, -128, 0}, 0},  // 128 - 0
      {"a facing-1 offset of 120", {0, -128, 0}, 1},  // 128 - 8
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto frames = std::make_unique<GraphicFrame[]>(2);
    // The part under test is the second one of the second frame, so a check that stopped at the
    // first frame or the first part would miss it.
    qvtest::SetParts(frames[1].parts, {{0, 0, 0}, c.part});
    // Taken before each load, because the set of the last good case stays in the members while
    // later cases fail.
    const TilePat* gridsBefore = grids_.get();
    const GraphicFrame* framesBefore = frames_.get();
    EXPECT_EQ(Load(tp, WriteCharGraphicFile(frames.get(), 2, 2)), c.result);
    if (c.result == 0) {
      EXPECT_EQ(failed_, "cg");
      // The grids that did read are not stored without their frames.
      EXPECT_EQ(grids_.get(), gridsBefore);
      EXPECT_EQ(frames_.get(), framesBefore);
    } else {
      // A good load brings in newly made arrays in place of the old ones.
      EXPECT_NE(grids_.get(), gridsBefore);
      EXPECT_EQ(gridCount_, 4);
    }
  }
}

// The held weapon's anchor is negated for facing 1; -128 has no opposite in
// the signed byte it is kept in and mirrors to 127, so the set still loads.
TEST_F(GraphicSetLoad, AWeaponAnchorOfMinus128MirrorsTo127) {
  auto grids = ThreeGrids();
  const std::vector<uint8_t> tp = WriteTilePatFile(grids.get(), 3);
  struct Case {
    int32_t x, y;
    int32_t mirroredX, mirroredY;
  };
  // -128 and -127 both mirror to 127, so negating a mirrored anchor again does not always give
  // back the value in the file.
  const Case cases[] = {{-128, 0, 127, 0}, {0, -128, 0, 127}, {-128, -128, 127, 127},
                        {-127, -127, 127, 127}, {127, 127, -127, -127}, {-1, 1, 1, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
    auto frames = std::make_unique<GraphicFrame[]>(2);
    qvtest::SetParts(frames[1].parts, {{0, -8, -8}});
    frames[1].SetWeapon(2, c.x, c.y, 1);
    // Written as format 2, the one that stores the weapon bytes; in another format the anchor
    // would read back as 0.
    ASSERT_EQ(Load(tp, WriteCharGraphicFile(frames.get(), 2, 2)), 1);
    EXPECT_EQ(frames_[1].GetWeaponX(0), c.x);
    EXPECT_EQ(frames_[1].GetWeaponY(0), c.y);
    EXPECT_EQ(frames_[1].GetWeaponX(1), c.mirroredX);
    EXPECT_EQ(frames_[1].GetWeaponY(1), c.mirroredY);
  }
}

TEST_F(GraphicSetLoad, AMissingOrShortFileFailsWithItsName) {
  auto grids = ThreeGrids();
  auto frames = FiveFrames();
  std::vector<uint8_t> tp = WriteTilePatFile(grids.get(), 3);
  std::vector<uint8_t> cg = WriteCharGraphicFile(frames.get(), 5, 2);
  // One byte short: the tile file then lacks half of its last cell and the graphic file the end of
  // its last box.
  std::vector<uint8_t> shortTp(tp.begin(), tp.end() - 1);
  EXPECT_EQ(Load(shortTp, cg), 0);
  EXPECT_EQ(failed_, "tp");
  // The fixture is new for each test and nothing has loaded yet, so null means that the failed
  // load stored nothing.
  EXPECT_EQ(grids_, nullptr);
  std::vector<uint8_t> shortCg(cg.begin(), cg.end() - 1);
  EXPECT_EQ(Load(tp, shortCg), 0);
  EXPECT_EQ(failed_, "cg");
  EXPECT_EQ(frames_, nullptr);
  EXPECT_EQ(grids_, nullptr);  // not without their frames

  GraphicSetRequest r;
  std::snprintf(r.tpFile, sizeof r.tpFile, "%s/none_tp.dat", dir_.Path().c_str());
  r.grids = &grids_;
  r.gridCount = &gridCount_;
  r.frames = &frames_;
  r.frameCount = &frameCount_;
  EXPECT_EQ(LoadGraphicSet(r), 0);
  // Both sides are pointers, so this asks for more than equal text: failedFile must point at the
  // request's own name buffer, and is therefore only good while the request exists.
  EXPECT_EQ(r.failedFile, r.tpFile);
}

// Weapon frames follow the same rules as character frames, but checking and mirroring are separate
// calls. The check comes first, as mirroring looks up the grid of each tile to get its width.
TEST(WeaponFrames, TheCheckCoversTilesAndOffsets) {
  auto grids = ThreeGrids();
  auto frames = std::make_unique<WeaponFrame[]>(2);
  qvtest::SetParts(frames[0].parts, {{1, 10, -8}});
  frames[0].SetAttackBox(2, -4, 6, 0, 0);
  EXPECT_TRUE(CheckWeaponFrames(frames.get(), 2, grids.get(), 3));
  MirrorWeaponFrame(frames[0], grids.get());
  // Tile 1 is three cells wide, so 10 becomes -10 - 8 x 3 = -34.
  EXPECT_EQ(frames[0].GetParts().GetPart(0)->x[1], -34);
  EXPECT_TRUE(SameBox(frames[0].GetAttackBox(1), Rect{-6, -4, -2, 0}));
  // Three grids are 0 to 2, so tile 3 is the first one outside. It sits in the second frame while
  // the first is still good, so one bad frame is enough to refuse them all.
  qvtest::SetParts(frames[1].parts, {{3, 0, 0}});
  EXPECT_FALSE(CheckWeaponFrames(frames.get(), 2, grids.get(), 3));
}

}  // namespace

namespace {

TEST(MirrorBox, NegatesEdgesAndWrapsTheLowestValue) {
  const Rect m = MirrorBox(Rect{2, -40, 20, 0});
  EXPECT_EQ(m.left, -20);
  EXPECT_EQ(m.top, -40);
  EXPECT_EQ(m.right, -2);
  EXPECT_EQ(m.bottom, 0);
  // INT32_MIN has no positive counterpart in 32 bits and wraps to itself. The mirrored box
  // therefore ends up with its right edge below its left one.
  const Rect w = MirrorBox(Rect{INT32_MIN, 0, INT32_MAX, 0});
  EXPECT_EQ(w.left, -INT32_MAX);
  EXPECT_EQ(w.right, INT32_MIN);
}

}  // namespace
