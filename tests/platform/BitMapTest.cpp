/*
 * Checks how BitMap reads BMP and IMAGEFILE data, using small files built in memory. A recipe goes
 * through MakeBmp to bytes, the bytes to a loader that answers 1 or 0, and the getters, CutBit and
 * ReadImageBlock then show what was kept. Some tests write the bytes to a temporary directory
 * first and load them by path. The palette tests at the end share one three-colour picture and
 * follow its used colours into a 256-entry palette.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ScreenTestSupport.h"
#include "mkdata/BmpWriter.h"
#include "platform/BitMap.h"

using qvtest::BmpRecipe;
using qvtest::MakeBmp;

namespace {

// The bytes are gone when this returns, so tests that read pixels afterwards also rely on BitMap
// having kept its own copy.
int Load(const BmpRecipe& recipe, BitMap& bmp) {
  const std::vector<uint8_t> bytes = MakeBmp(recipe);
  return bmp.LoadBmpFromMemory(bytes.data(), bytes.size());
}

// expected is the loader's return value, 1 for read and 0 for refused.
struct AcceptCase {
  const char* name;
  BmpRecipe recipe;
  int expected;
};

// Changes a default recipe, so a case names only the fields that differ. The plain function
// pointer means the lambdas passed in cannot capture.
BmpRecipe With(void (*change)(BmpRecipe&)) {
  BmpRecipe s;
  change(s);
  return s;
}

}  // namespace

// Only uncompressed 8-bit files whose headers agree with their contents are
// read; everything else is refused before a byte is read past a buffer.
TEST(BitMapReader, AcceptanceTable) {
  // The BMP layout is 14 + 40 header bytes, then 4 bytes for each palette entry, so the ten
  // entries of the truncated palette end at 54 + 10 * 4 = 94. The absurd size multiplies to 2^40,
  // whose low 32 bits are all 0: a check done in 32 bits would see a picture of no bytes.
  const AcceptCase cases[] = {
      {"plain 8-bit", BmpRecipe{}, 1},
      {"4-bit", With([](BmpRecipe& s) { s.bitCount = 4; }), 0},
      {"24-bit", With([](BmpRecipe& s) { s.bitCount = 24; }), 0},
      {"RLE8", With([](BmpRecipe& s) { s.compression = 1; }), 0},
      {"16 colours used", With([](BmpRecipe& s) { s.clrUsed = 16, s.paletteEntries = 16; }), 1},
      {"300 colours used", With([](BmpRecipe& s) { s.clrUsed = 300, s.paletteEntries = 300; }), 1},
      {"colours used 0 means 256", With([](BmpRecipe& s) { s.clrUsed = 0; }), 1},
      {"top-down", With([](BmpRecipe& s) { s.height = -2; }), 1},
      {"10 pixels wide", With([](BmpRecipe& s) { s.width = 10; }), 1},
      {"image size 0", With([](BmpRecipe& s) { s.sizeImage = 0; }), 1},
      {"image size larger than the rows", With([](BmpRecipe& s) { s.sizeImage = 12, s.pixelBytes = 12; }), 1},
      {"truncated pixels", With([](BmpRecipe& s) { s.pixelBytes = 7; }), 0},
      {"image size below stride x height", With([](BmpRecipe& s) { s.sizeImage = 4; }), 0},
      {"width 0", With([](BmpRecipe& s) { s.width = 0; }), 0},
      {"negative width", With([](BmpRecipe& s) { s.width = -4; }), 0},
      {"height 0", With([](BmpRecipe& s) { s.height = 0; }), 0},
      {"absurd size", With([](BmpRecipe& s) { s.width = 1 << 20, s.height = 1 << 20, s.pixelBytes = 0; }), 0},
      {"absurd image size", With([](BmpRecipe& s) { s.sizeImage = 0x7FFFFFFF, s.pixelBytes = 8; }), 0},
      {"pixel offset past the end", With([](BmpRecipe& s) { s.offBits = 5000, s.pixelBytes = 0; }), 0},
      {"pixel offset inside the headers",
       With([](BmpRecipe& s) { s.clrUsed = 2, s.paletteEntries = 2, s.offBits = 20; }), 0},
      {"truncated palette", With([](BmpRecipe& s) { s.paletteEntries = 10, s.offBits = 94, s.pixelBytes = 0; }), 0},
      {"not BM", With([](BmpRecipe& s) { s.type = 0x4142; }), 0},
  };
  for (const AcceptCase& c : cases) {
    BitMap bmp;
    EXPECT_EQ(Load(c.recipe, bmp), c.expected) << c.name;
  }
}

TEST(BitMapReader, ShortHeadersAreRefused) {
  const std::vector<uint8_t> bytes = MakeBmp(BmpRecipe{});
  // 13 is one byte short of the file header, 14 leaves no info header, and 53 is one byte short of
  // both. The bytes themselves are a valid file, so only the length can cause the refusal.
  for (size_t n : {size_t{0}, size_t{13}, size_t{14}, size_t{53}}) {
    BitMap bmp;
    EXPECT_EQ(bmp.LoadBmpFromMemory(bytes.data(), n), 0) << n;
  }
}

TEST(BitMapReader, ColoursUsedDecideThePalette) {
  BitMap few;
  ASSERT_EQ(Load(With([](BmpRecipe& s) { s.clrUsed = 16, s.paletteEntries = 16; }), few), 1);
  // MakeBmp's palette entry i is (i, 255 - i, i / 2), so 15 gives three different values and
  // channels in the wrong order would show.
  EXPECT_EQ(few.GetPalette()[15].red, 15);
  EXPECT_EQ(few.GetPalette()[15].green, 240);
  EXPECT_EQ(few.GetPalette()[15].blue, 7);
  // Entries the file does not supply must be black, not filled from the pixel bytes that follow
  // the palette.
  for (int i = 16; i < 256; ++i) {
    const RgbQuad q = few.GetPalette()[i];
    EXPECT_EQ(q.red | q.green | q.blue, 0) << i;
  }
  // More than 256 colours: the first 256 are the palette.
  BitMap many;
  ASSERT_EQ(Load(With([](BmpRecipe& s) { s.clrUsed = 300, s.paletteEntries = 300; }), many), 1);
  EXPECT_EQ(many.GetPalette()[255].red, 255);
  EXPECT_EQ(many.GetPalette()[255].green, 0);
}

// A 10-pixel row is stored in 12 bytes, and rows are stored bottom-up.
TEST(BitMapReader, StrideAndCutBitRowOrder) {
  BitMap bmp;
  // Each stored row holds fill plus its row number, so the file has 40, 41, 42 and the top row of
  // the picture is 42.
  ASSERT_EQ(Load(With([](BmpRecipe& s) { s.width = 10, s.height = 3, s.fill = 40; }), bmp), 1);
  EXPECT_EQ(bmp.GetStride(), 12);
  uint8_t row[10];
  ASSERT_EQ(bmp.CutBit(row, 0, 0, 10, 1), 1);
  for (uint8_t v : row) EXPECT_EQ(v, 42);  // the last stored row
  uint8_t cell[2 * 3];
  // Columns 8 and 9 are the last pixels before the two padding bytes. The cell is written packed,
  // 2 bytes a row, without the stride.
  ASSERT_EQ(bmp.CutBit(cell, 8, 0, 2, 3), 1);
  const uint8_t expected[] = {42, 42, 41, 41, 40, 40};
  EXPECT_TRUE(std::equal(cell, cell + 6, expected));
}

TEST(BitMapReader, CutBitRefusesCellsOutsideThePicture) {
  BitMap bmp;
  ASSERT_EQ(Load(With([](BmpRecipe& s) { s.width = 10, s.height = 3; }), bmp), 1);
  uint8_t buf[64];
  EXPECT_EQ(bmp.CutBit(buf, 1, 0, 10, 1), 0);  // one pixel past the right edge
  EXPECT_EQ(bmp.CutBit(buf, 0, 1, 1, 3), 0);   // one row past the bottom
  EXPECT_EQ(bmp.CutBit(buf, -1, 0, 2, 1), 0);
  EXPECT_EQ(bmp.CutBit(buf, 0, -1, 1, 2), 0);
  EXPECT_EQ(bmp.CutBit(buf, 0, 0, 0, 1), 0);
  // 0x7FFFFFFF + 2 does not fit in an int, so a plain test of x + width against the picture's
  // width would overflow.
  EXPECT_EQ(bmp.CutBit(buf, 0x7FFFFFFF, 0, 2, 1), 0);
  EXPECT_EQ(bmp.CutBit(buf, 0, 0, 10, 3), 1);
  BitMap empty;
  EXPECT_EQ(empty.CutBit(buf, 0, 0, 1, 1), 0);
}

// The generator's pictures come back exactly as drawn.
TEST(BitMapReader, RoundTripThroughTheGeneratorsWriter) {
  // A 13-pixel row is padded to 16 bytes, so writer and reader must agree on the stride.
  mkdata::IndexedImage img(13, 5);
  // The largest index is 12 * 7 + 4 * 31 = 208, so the cast loses nothing, and all 65 pixels
  // differ, so a misplaced row or column shows.
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 13; ++x) img.Set(x, y, static_cast<uint8_t>(x * 7 + y * 31));
  for (int i = 0; i < 256; ++i)
    img.palette[static_cast<size_t>(i)] = {static_cast<uint8_t>(i), static_cast<uint8_t>(i ^ 0x5A),
                                           static_cast<uint8_t>(255 - i)};
  const std::vector<uint8_t> bytes = mkdata::EncodeBmp8(img);
  BitMap bmp;
  ASSERT_EQ(bmp.LoadBmpFromMemory(bytes.data(), bytes.size()), 1);
  EXPECT_EQ(bmp.GetWidth(), 13);
  EXPECT_EQ(bmp.GetHeight(), 5);
  std::vector<uint8_t> back(13 * 5);
  ASSERT_EQ(bmp.CutBit(back.data(), 0, 0, 13, 5), 1);
  EXPECT_EQ(back, img.Pixels());
  for (int i = 0; i < 256; ++i) {
    const RgbQuad q = bmp.GetPalette()[i];
    const mkdata::Rgb& c = img.palette[static_cast<size_t>(i)];
    ASSERT_TRUE(q.red == c.r && q.green == c.g && q.blue == c.b) << i;
  }
}

TEST(BitMapReader, ReadsFilesThroughTheResolver) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qv-bitmap-test";
  std::filesystem::create_directories(dir);
  const std::vector<uint8_t> bytes = MakeBmp(With([](BmpRecipe& s) { s.width = 6, s.height = 4; }));
  // The temporary stream closes at the end of this statement, so the file is complete before it is
  // loaded. The load below asks for it with a backslash and in another case.
  std::ofstream(dir / "Pic.BMP", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                         static_cast<std::streamsize>(bytes.size()));
  BitMap bmp;
  EXPECT_EQ(bmp.LoadBmp((dir.string() + "\\pic.bmp").c_str()), 1);
  EXPECT_EQ(bmp.GetWidth(), 6);
  BitMap missing;
  EXPECT_EQ(missing.LoadBmp((dir.string() + "\\none.bmp").c_str()), 0);
  std::filesystem::remove_all(dir);
}

// A picture that is there but refused says which file and why in one line
// (where the screen would otherwise simply stay black); a missing one is left
// to its caller.
TEST(BitMapReader, ARefusedFileIsNamedWithTheReason) {
  qvtest::InstalledHeadlessHost installed;
  qvtest::TempDir dir;
  struct Case {
    const char* file;
    BmpRecipe recipe;
    const char* reason;
  };
  const Case cases[] = {
      {"Rle8.bmp", With([](BmpRecipe& s) { s.compression = 1; }),
       "a compressed BMP (RLE): only uncompressed 8-bit pictures are read"},
      {"True.bmp", With([](BmpRecipe& s) { s.bitCount = 24; }), "not an 8-bit picture: only 8-bit BMP pictures are read"},
      {"Cut.bmp", With([](BmpRecipe& s) { s.pixelBytes = 7; }), "the file ends inside the pixels"},
      {"Png.bmp", With([](BmpRecipe& s) { s.type = 0x5089; }), "not a BMP file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<uint8_t> bytes = MakeBmp(c.recipe);
    qvtest::WriteText(dir.Path() / c.file, std::string(bytes.begin(), bytes.end()));
    const std::string gamePath = dir.Path().string() + "\\" + c.file;
    BitMap bmp;
    // Reports add up over the cases, so each load is measured against the count before it.
    const size_t before = installed.host.Reports().size();
    EXPECT_EQ(bmp.LoadBmp(gamePath.c_str()), 0);
    ASSERT_EQ(installed.host.Reports().size(), before + 1);
    EXPECT_EQ(installed.host.Reports().back(), "qv: " + gamePath + ": " + c.reason);
    EXPECT_STREQ(bmp.RefusalReason(), c.reason);
  }
  BitMap missing;
  const size_t before = installed.host.Reports().size();
  EXPECT_EQ(missing.LoadBmp((dir.Path().string() + "\\None.bmp").c_str()), 0);
  EXPECT_EQ(installed.host.Reports().size(), before);
  EXPECT_STREQ(missing.RefusalReason(), "");
}

// ---- IMAGEFILE data ------------------------------------------------------------

namespace {

// Puts the tag in a 16-byte header filled up with zeros, then the data. The filling also supplies
// the zero that must end the tag.
std::vector<uint8_t> ImageFile(const std::string& tag, const std::vector<uint8_t>& data) {
  std::vector<uint8_t> out(tag.begin(), tag.end());
  out.resize(16, 0);
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

}  // namespace

TEST(BitMapImageFile, TheTagInAnyCaseEndedByAZero) {
  const std::vector<uint8_t> data = {1, 2, 3};
  // The mixed case passes its length, 9 + 1 + 4 = 14, because a string made from the literal alone
  // would stop at the zero.
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    int loads;
  } cases[] = {
      {"upper case", ImageFile("IMAGEFILE", data), 1},
      {"lower case", ImageFile("imagefile", data), 1},
      {"mixed, text after the zero", ImageFile(std::string("ImageFile\0junk", 14), data), 1},
      {"no zero after the tag", ImageFile("IMAGEFILES", data), 0},
      {"a shorter tag", ImageFile("IMAGEFIL", data), 0},
      {"another tag", ImageFile("BITMAPFILE", data), 0},
      {"a header and nothing else", ImageFile("IMAGEFILE", {}), 1},
      {"shorter than its header", std::vector<uint8_t>{'I', 'M', 'A', 'G', 'E', 'F', 'I', 'L', 'E', 0}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BitMap bmp;
    EXPECT_EQ(bmp.LoadImageFileFromMemory(c.file.data(), c.file.size()), c.loads);
    EXPECT_EQ(bmp.IsImageFile(), c.loads == 1);
    if (c.loads) {
      EXPECT_EQ(bmp.GetDataSize(), static_cast<int32_t>(c.file.size() - 16));
    }
  }
}

TEST(BitMapImageFile, BlocksAreReadInTurnAndCutBitTakesTheNext) {
  BitMap bmp;
  const std::vector<uint8_t> file = ImageFile("IMAGEFILE", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
  ASSERT_EQ(bmp.LoadImageFileFromMemory(file.data(), file.size()), 1);
  uint8_t b[16] = {};
  // A block is width * height bytes from the read position, and the last argument says whether to
  // move on. Over these ten bytes the position goes 0, 4, 7, 10.
  EXPECT_EQ(bmp.ReadImageBlock(b, 2, 1, 0), 1);
  EXPECT_EQ(bmp.GetReadPosition(), 0) << "a look without moving on";
  EXPECT_EQ(bmp.ReadImageBlock(b, 2, 2, 1), 1);
  EXPECT_EQ(std::vector<uint8_t>(b, b + 4), (std::vector<uint8_t>{1, 2, 3, 4}));
  // CutBit reads the next block wherever its cell would lie.
  EXPECT_EQ(bmp.CutBit(b, 500, 500, 3, 1), 1);
  EXPECT_EQ(std::vector<uint8_t>(b, b + 3), (std::vector<uint8_t>{5, 6, 7}));
  // A 2 x 2 block needs 4 bytes, so the read is refused whole and the position stays, leaving 8, 9
  // and 10 for the next read.
  EXPECT_EQ(bmp.ReadImageBlock(b, 2, 2, 1), 0) << "three bytes left";
  EXPECT_EQ(bmp.GetReadPosition(), 7);
  EXPECT_EQ(bmp.ReadImageBlock(b, 3, 1, 1), 1);
  EXPECT_EQ(b[2], 10);
  EXPECT_EQ(bmp.ReadImageBlock(b, 1, 1, 1), 0);
  // -1 * 4 is less than the 0 bytes left, so a test of the size alone would let it through.
  EXPECT_EQ(bmp.ReadImageBlock(b, -1, 4, 1), 0);
  // A BMP read afterwards is a picture again.
  ASSERT_EQ(Load(BmpRecipe{}, bmp), 1);
  EXPECT_FALSE(bmp.IsImageFile());
  EXPECT_EQ(bmp.ReadImageBlock(b, 1, 1, 1), 0);
}

TEST(BitMapImageFile, ReadsFilesAndClearForgetsEverything) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / "qv-imagefile-test.img";
  const std::vector<uint8_t> file = ImageFile("ImageFile", {9, 8, 7});
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(file.data()), 19);
  BitMap bmp;
  ASSERT_EQ(bmp.LoadImageFile(path.string().c_str()), 1);
  EXPECT_EQ(bmp.GetDataSize(), 3);
  EXPECT_EQ(bmp.LoadImageFile((path.string() + ".missing").c_str()), 0);
  std::filesystem::remove(path);

  ASSERT_EQ(Load(BmpRecipe{}, bmp), 1);
  // Sets some used flags, so the zeros expected below show that Clear() resets them too.
  bmp.MarkUsedColors();
  bmp.Clear();
  EXPECT_EQ(bmp.Pixels(), nullptr);
  EXPECT_EQ(bmp.GetWidth(), 0);
  EXPECT_EQ(bmp.GetHeight(), 0);
  EXPECT_EQ(bmp.GetStride(), 0);
  EXPECT_EQ(bmp.FileHeader().type, 0);
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(bmp.GetPalette()[i].red | bmp.GetPalette()[i].green | bmp.GetPalette()[i].blue, 0) << i;
    EXPECT_EQ(bmp.GetUsedColors()[i], 0) << i;
  }
}

// ---- the palette helpers ---------------------------------------------------------

namespace {

// A 4 x 3 picture whose stored rows hold indices 3, 7 and 9 (palette entry i
// is (i, 255 - i, i / 2)).
void LoadThreeColours(BitMap& bmp) {
  BmpRecipe recipe;
  recipe.width = 4;
  recipe.height = 3;
  recipe.fill = 3;
  std::vector<uint8_t> bytes = MakeBmp(recipe);
  // MakeBmp would leave the rows as 3, 4 and 5. With 4 bytes a row and no padding, the last two
  // stored rows are the last 8 bytes of the file.
  for (int i = 0; i < 4; ++i) {
    bytes[bytes.size() - 8 + i] = 7;  // the middle row
    bytes[bytes.size() - 4 + i] = 9;  // and the last
  }
  // A failure here leaves only this helper; the calling test goes on with an unmarked picture.
  ASSERT_EQ(bmp.LoadBmpFromMemory(bytes.data(), bytes.size()), 1);
  bmp.MarkUsedColors();
}

// The same colour that MakeBmp gives entry i, such as (7, 248, 3) for 7.
PaletteEntry Colour(int i) { return PaletteEntry{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>(i / 2), 0}; }

bool Same(const PaletteEntry& a, const PaletteEntry& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

}  // namespace

TEST(BitMapPalette, UsedColoursAndTheSearch) {
  BitMap bmp;
  LoadThreeColours(bmp);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(bmp.GetUsedColors()[i] != 0, i == 3 || i == 7 || i == 9) << i;
  // The empty entries are black and no colour looked for here is, colour 0 being (0, 255, 0), so
  // they cannot match by accident.
  PaletteEntry entries[256] = {};
  entries[40] = Colour(7);
  entries[41] = Colour(7);
  EXPECT_EQ(bmp.FindPaletteColor(entries, 7), 40) << "the first entry of that colour";
  EXPECT_EQ(bmp.FindPaletteColor(entries, 9), -1);
  entries[5] = Colour(0);
  entries[5].flags = PC_RESERVED;
  EXPECT_EQ(bmp.FindPaletteColor(entries, 0), 5) << "the flags are no part of the colour";
  EXPECT_EQ(bmp.FindPaletteColor(entries, 256), -1);
  EXPECT_EQ(bmp.FindPaletteColor(entries, -1), -1);
}

TEST(BitMapPalette, ARunOfUsedColoursFromAnEntryOn) {
  BitMap bmp;
  LoadThreeColours(bmp);
  PaletteEntry out[256] = {};
  uint8_t remap[256];
  std::fill(std::begin(remap), std::end(remap), 0xAA);
  // The used colours are packed in index order from entry 10, and remap takes each old index to
  // its new entry.
  EXPECT_EQ(bmp.CopyPaletteRun(out, 10, remap), 3);
  EXPECT_TRUE(Same(out[10], Colour(3)));
  EXPECT_TRUE(Same(out[11], Colour(7)));
  EXPECT_TRUE(Same(out[12], Colour(9)));
  EXPECT_EQ(remap[3], 10);
  EXPECT_EQ(remap[7], 11);
  EXPECT_EQ(remap[9], 12);
  EXPECT_EQ(remap[4], 0xAA) << "unused colours keep their remap";
  // The run stops after entry 255.
  std::fill(std::begin(remap), std::end(remap), 0xAA);
  // Only 254 and 255 are left, so colours 3 and 7 fit and 9 does not.
  EXPECT_EQ(bmp.CopyPaletteRun(out, 254, remap), 2);
  EXPECT_EQ(remap[3], 254);
  EXPECT_EQ(remap[7], 255);
  EXPECT_EQ(remap[9], 0xAA);
}

TEST(BitMapPalette, MergeTakesTheFirstFreeEntries) {
  BitMap bmp;
  LoadThreeColours(bmp);
  PaletteEntry palette[256] = {};
  uint8_t taken[256] = {};
  uint8_t remap[256] = {};
  // The free entries are then 2, 4 and 5, given to colours 3, 7 and 9 in that order and marked as
  // taken.
  taken[0] = taken[1] = taken[3] = 1;
  EXPECT_EQ(bmp.MergePalette(palette, taken, remap), 3);
  EXPECT_EQ(remap[3], 2);
  EXPECT_EQ(remap[7], 4);
  EXPECT_EQ(remap[9], 5);
  EXPECT_TRUE(Same(palette[2], Colour(3)));
  EXPECT_TRUE(Same(palette[5], Colour(9)));
  EXPECT_TRUE(taken[2] && taken[4] && taken[5]);
  EXPECT_FALSE(taken[6]);
  // With every entry taken, a colour goes to an entry of its own colour, or to 0.
  std::fill(std::begin(taken), std::end(taken), 1);
  // Colour 9 is moved from 5 to 77, so the answer 77 must come from a search by colour.
  palette[77] = Colour(9);
  palette[5] = Colour(100);
  std::fill(std::begin(remap), std::end(remap), 0xAA);
  // The result counts newly filled entries, so a match among the taken ones adds nothing.
  EXPECT_EQ(bmp.MergePalette(palette, taken, remap), 0);
  EXPECT_EQ(remap[9], 77);
  EXPECT_EQ(remap[3], 2);
  // Entry 2 held the last copy of colour 3.
  palette[2] = Colour(100);
  EXPECT_EQ(bmp.MergePalette(palette, taken, remap), 0);
  EXPECT_EQ(remap[3], 0);
}
