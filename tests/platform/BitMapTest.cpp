#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "ScreenTestSupport.h"
#include "mkdata/BmpWriter.h"
#include "platform/BitMap.h"

using qvtest::BmpSpec;
using qvtest::MakeBmp;

namespace {

int Load(const BmpSpec& spec, BitMap& bmp) {
  const std::vector<uint8_t> bytes = MakeBmp(spec);
  return bmp.LoadBmpFromMemory(bytes.data(), bytes.size());
}

struct AcceptCase {
  const char* name;
  BmpSpec spec;
  int expected;
};

BmpSpec With(void (*change)(BmpSpec&)) {
  BmpSpec s;
  change(s);
  return s;
}

}  // namespace

// Only uncompressed 8-bit files whose headers agree with their contents are
// read; everything else is refused before a byte is read past a buffer.
TEST(BitMapReader, AcceptanceTable) {
  const AcceptCase cases[] = {
      {"plain 8-bit", BmpSpec{}, 1},
      {"4-bit", With([](BmpSpec& s) { s.bitCount = 4; }), 0},
      {"24-bit", With([](BmpSpec& s) { s.bitCount = 24; }), 0},
      {"RLE8", With([](BmpSpec& s) { s.compression = 1; }), 0},
      {"16 colours used", With([](BmpSpec& s) { s.clrUsed = 16, s.paletteEntries = 16; }), 1},
      {"300 colours used", With([](BmpSpec& s) { s.clrUsed = 300, s.paletteEntries = 300; }), 1},
      {"colours used 0 means 256", With([](BmpSpec& s) { s.clrUsed = 0; }), 1},
      {"top-down", With([](BmpSpec& s) { s.height = -2; }), 1},
      {"10 pixels wide", With([](BmpSpec& s) { s.width = 10; }), 1},
      {"image size 0", With([](BmpSpec& s) { s.sizeImage = 0; }), 1},
      {"image size larger than the rows", With([](BmpSpec& s) { s.sizeImage = 12, s.pixelBytes = 12; }), 1},
      {"truncated pixels", With([](BmpSpec& s) { s.pixelBytes = 7; }), 0},
      {"image size below stride x height", With([](BmpSpec& s) { s.sizeImage = 4; }), 0},
      {"width 0", With([](BmpSpec& s) { s.width = 0; }), 0},
      {"negative width", With([](BmpSpec& s) { s.width = -4; }), 0},
      {"height 0", With([](BmpSpec& s) { s.height = 0; }), 0},
      {"absurd size", With([](BmpSpec& s) { s.width = 1 << 20, s.height = 1 << 20, s.pixelBytes = 0; }), 0},
      {"absurd image size", With([](BmpSpec& s) { s.sizeImage = 0x7FFFFFFF, s.pixelBytes = 8; }), 0},
      {"pixel offset past the end", With([](BmpSpec& s) { s.offBits = 5000, s.pixelBytes = 0; }), 0},
      {"pixel offset inside the headers",
       With([](BmpSpec& s) { s.clrUsed = 2, s.paletteEntries = 2, s.offBits = 20; }), 0},
      {"truncated palette", With([](BmpSpec& s) { s.paletteEntries = 10, s.offBits = 94, s.pixelBytes = 0; }), 0},
      {"not BM", With([](BmpSpec& s) { s.type = 0x4142; }), 0},
  };
  for (const AcceptCase& c : cases) {
    BitMap bmp;
    EXPECT_EQ(Load(c.spec, bmp), c.expected) << c.name;
  }
}

TEST(BitMapReader, ShortHeadersAreRefused) {
  const std::vector<uint8_t> bytes = MakeBmp(BmpSpec{});
  for (size_t n : {size_t{0}, size_t{13}, size_t{14}, size_t{53}}) {
    BitMap bmp;
    EXPECT_EQ(bmp.LoadBmpFromMemory(bytes.data(), n), 0) << n;
  }
}

TEST(BitMapReader, ColoursUsedDecideThePalette) {
  BitMap few;
  ASSERT_EQ(Load(With([](BmpSpec& s) { s.clrUsed = 16, s.paletteEntries = 16; }), few), 1);
  EXPECT_EQ(few.GetPalette()[15].red, 15);
  EXPECT_EQ(few.GetPalette()[15].green, 240);
  EXPECT_EQ(few.GetPalette()[15].blue, 7);
  for (int i = 16; i < 256; ++i) {
    const RgbQuad q = few.GetPalette()[i];
    EXPECT_EQ(q.red | q.green | q.blue, 0) << i;
  }
  // More than 256 colours: the first 256 are the palette.
  BitMap many;
  ASSERT_EQ(Load(With([](BmpSpec& s) { s.clrUsed = 300, s.paletteEntries = 300; }), many), 1);
  EXPECT_EQ(many.GetPalette()[255].red, 255);
  EXPECT_EQ(many.GetPalette()[255].green, 0);
}

// A 10-pixel row is stored in 12 bytes, and rows are stored bottom-up.
TEST(BitMapReader, StrideAndCutBitRowOrder) {
  BitMap bmp;
  ASSERT_EQ(Load(With([](BmpSpec& s) { s.width = 10, s.height = 3, s.fill = 40; }), bmp), 1);
  EXPECT_EQ(bmp.GetStride(), 12);
  uint8_t row[10];
  ASSERT_EQ(bmp.CutBit(row, 0, 0, 10, 1), 1);
  for (uint8_t v : row) EXPECT_EQ(v, 42);  // the last stored row
  uint8_t cell[2 * 3];
  ASSERT_EQ(bmp.CutBit(cell, 8, 0, 2, 3), 1);
  const uint8_t expected[] = {42, 42, 41, 41, 40, 40};
  EXPECT_TRUE(std::equal(cell, cell + 6, expected));
}

TEST(BitMapReader, CutBitRefusesCellsOutsideThePicture) {
  BitMap bmp;
  ASSERT_EQ(Load(With([](BmpSpec& s) { s.width = 10, s.height = 3; }), bmp), 1);
  uint8_t buf[64];
  EXPECT_EQ(bmp.CutBit(buf, 1, 0, 10, 1), 0);  // one pixel past the right edge
  EXPECT_EQ(bmp.CutBit(buf, 0, 1, 1, 3), 0);   // one row past the bottom
  EXPECT_EQ(bmp.CutBit(buf, -1, 0, 2, 1), 0);
  EXPECT_EQ(bmp.CutBit(buf, 0, -1, 1, 2), 0);
  EXPECT_EQ(bmp.CutBit(buf, 0, 0, 0, 1), 0);
  EXPECT_EQ(bmp.CutBit(buf, 0x7FFFFFFF, 0, 2, 1), 0);
  EXPECT_EQ(bmp.CutBit(buf, 0, 0, 10, 3), 1);
  BitMap empty;
  EXPECT_EQ(empty.CutBit(buf, 0, 0, 1, 1), 0);
}

// The generator's pictures come back exactly as drawn.
TEST(BitMapReader, RoundTripThroughTheGeneratorsWriter) {
  mkdata::IndexedImage img(13, 5);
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
  const std::vector<uint8_t> bytes = MakeBmp(With([](BmpSpec& s) { s.width = 6, s.height = 4; }));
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
    BmpSpec spec;
    const char* reason;
  };
  const Case cases[] = {
      {"Rle8.bmp", With([](BmpSpec& s) { s.compression = 1; }),
       "a compressed BMP (RLE): only uncompressed 8-bit pictures are read"},
      {"True.bmp", With([](BmpSpec& s) { s.bitCount = 24; }), "not an 8-bit picture: only 8-bit BMP pictures are read"},
      {"Cut.bmp", With([](BmpSpec& s) { s.pixelBytes = 7; }), "the file ends inside the pixels"},
      {"Png.bmp", With([](BmpSpec& s) { s.type = 0x5089; }), "not a BMP file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const std::vector<uint8_t> bytes = MakeBmp(c.spec);
    qvtest::WriteText(dir.Path() / c.file, std::string(bytes.begin(), bytes.end()));
    const std::string gamePath = dir.Path().string() + "\\" + c.file;
    BitMap bmp;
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
