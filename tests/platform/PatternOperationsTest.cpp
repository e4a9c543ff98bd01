// The further slot operations: keys by value, blank patterns, copies from a
// surface, locks, fills, truncation, the whole-bitmap, 8-bit and IMAGEFILE
// cutters, and the 8-bit palette on our 16-bit screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "ScreenTestSupport.h"
#include "support/TestHost.h"
#include "mkdata/BmpWriter.h"
#include "platform/BitMap.h"
#include "platform/ColorTable.h"

using qvtest::Px;
using qvtest::Utf8;

namespace {

const std::string ENTRY_PAT_CAPTION = Utf8(u8"EntryPat のエラー: ");

// Gives each test a folder for its files, pictures with known colours, and a way to look at just
// the messages shown since a chosen point.
class PatternOperations : public qvtest::ScreenTest {
 protected:
  std::string WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::filesystem::path& dir = temp_.Path();
    // The stream is a temporary and is closed at the end of this statement, so the bytes are in
    // the file before its path is returned.
    std::ofstream(dir / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return (dir / name).string();
  }
  // A picture whose pixel (x, y) is index x + 4y + 1 and palette entry i is
  // (8i, 4i, 2i); index 1 is at the top left.
  std::string PictureFile(int w, int h) {
    // At width 4 the indices run on from row to row: row 0 holds 1 to 4 and row 1 holds 5 to 8.
    // The tests stay at 12 or below, well under 32, where 8i no longer fits in a byte.
    mkdata::IndexedImage img(w, h);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) img.Set(x, y, static_cast<uint8_t>(x + 4 * y + 1));
    for (int i = 0; i < 256; ++i)
      img.palette[static_cast<size_t>(i)] = {static_cast<uint8_t>(8 * i), static_cast<uint8_t>(4 * i),
                                             static_cast<uint8_t>(2 * i)};
    return WriteFile("picture.bmp", mkdata::EncodeBmp8(img));
  }
  // The 16-bit value expected for index i of PictureFile. It repeats the palette formula there, so
  // both must change together.
  static uint16_t Colour(int i) {
    return RGB16(static_cast<uint8_t>(8 * i), static_cast<uint8_t>(4 * i), static_cast<uint8_t>(2 * i));
  }
  const Surface& SurfaceOf(int32_t n) { return *S().GetPattern(n)->GetSurface(); }
  // Messages from the last ClearMessages on.
  void ClearMessages() { mark_ = Messages().size(); }
  // Before the first ClearMessages the mark is 0 and this returns the whole list. Clearing moves
  // the mark and empties nothing, so Messages() still holds the older entries.
  std::vector<std::string> Recent() const {
    return std::vector<std::string>(Messages().begin() + static_cast<std::ptrdiff_t>(mark_), Messages().end());
  }
  size_t mark_ = 0;
  // One folder per test: ctest runs these cases side by side.
  qvtest::TempDir temp_;
};

}  // namespace

TEST_F(PatternOperations, KeyByValueAndBlankPatterns) {
  const int32_t n = S().CreatePat(-1, 2, 2, 0, 0);
  EXPECT_EQ(S().GetPattern(n)->SetColorKeyValue(0x1234), 1);
  EXPECT_TRUE(S().GetPattern(n)->IsColorKeyed());
  EXPECT_EQ(SurfaceOf(n).colorKey, 0x1234);
  EXPECT_EQ(S().GetPattern(5)->SetColorKeyValue(1), 0) << "no surface";

  const int32_t blank = S().CreateBlankPat(-1, 3, 2, 0x7E0);
  EXPECT_EQ(blank, 1);
  EXPECT_EQ(S().GetPatternCount(), 2);
  EXPECT_EQ(RowOf(SurfaceOf(blank), 0, 1, 3), std::vector<uint16_t>(3, 0x7E0));
  EXPECT_TRUE(S().GetPattern(blank)->IsColorKeyed());
  EXPECT_EQ(SurfaceOf(blank).colorKey, 0x7E0) << "its colour is its key";
  // Drawn, the blank pattern leaves what lies under it.
  FillBuffer(0x1111);
  DrawPatInfo info;
  info.PatNum = blank;
  S().DrawPat(info);
  EXPECT_EQ(Buffer().At(0, 0), 0x1111);

  EXPECT_EQ(S().CreateBlankPat(9, 1, 1, 0), 9);
  EXPECT_EQ(S().GetPatternCount(), 3) << "a slot given counts too";
  EXPECT_TRUE(Messages().empty());
  // The two refusals differ: a slot number past the table gives 0, while a surface that cannot be
  // made, here with width 0, gives -1. Neither changes the count.
  EXPECT_EQ(S().CreateBlankPat(2048, 1, 1, 0), 0);
  EXPECT_TRUE(Shown(Utf8(u8"ERROR: 読みこむ数が大きすぎます。")));
  EXPECT_EQ(S().CreateBlankPat(-1, 0, 4, 0), -1);
  EXPECT_TRUE(Shown(ENTRY_PAT_CAPTION + Utf8(u8"サーフェイスを作成出来ませんでした。")));
  EXPECT_EQ(S().GetPatternCount(), 3);
}

TEST_F(PatternOperations, CopyFromASurface) {
  Surface source(4, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) source.At(x, y) = static_cast<uint16_t>(10 * y + x);
  // The arguments after the source are left, top, width and height. Pixel (x, y) holds 10y + x, so
  // a copy from (1, 1) starts with 11 and its second row with 21.
  ASSERT_EQ(S().CopyPatFromSurface(5, &source, 1, 1, 3, 2), 1);
  const Surface& s = SurfaceOf(5);
  EXPECT_EQ(s.Width(), 3);
  EXPECT_EQ(RowOf(s, 0, 0, 3), (std::vector<uint16_t>{11, 12, 13}));
  EXPECT_EQ(RowOf(s, 0, 1, 3), (std::vector<uint16_t>{21, 22, 23}));
  EXPECT_EQ(S().GetPatternCount(), 0) << "the count is the caller's";
  // From the slot's own surface: the copy reads it before it is made anew.
  ASSERT_EQ(S().CopyPatFromSurface(5, &SurfaceOf(5), 1, 0, 2, 2), 1);
  // Slot 5 held 11 12 13 over 21 22 23; two columns from x = 1 leave 22 23 as the second row.
  // Releasing the old surface first would destroy the source.
  EXPECT_EQ(RowOf(SurfaceOf(5), 0, 1, 2), (std::vector<uint16_t>{22, 23}));
  EXPECT_TRUE(Messages().empty());

  EXPECT_EQ(S().CopyPatFromSurface(6, nullptr, 0, 0, 1, 1), 0);
  EXPECT_TRUE(Shown(Utf8(u8"EntryPatError: 不正なサーフェイスへのポインタです")));
  // Columns 2 to 4 are asked of a surface 4 wide, so the last one does not exist. The failure also
  // costs the slot its earlier picture.
  EXPECT_EQ(S().CopyPatFromSurface(5, &source, 2, 0, 3, 1), 0);
  EXPECT_TRUE(Shown(Utf8(u8"EntryPatError: サーフェイスに画像をコピーできませんでした。5")));
  EXPECT_EQ(S().GetPattern(5)->GetSurface(), nullptr) << "the failed copy's surface is released";
  EXPECT_EQ(S().CopyPatFromSurface(2048, &source, 0, 0, 1, 1), 0);
}

TEST_F(PatternOperations, LockAndUnlock) {
  const int32_t n = S().CreatePat(-1, 4, 2, 0, 0);
  uint16_t* pixels = nullptr;
  int32_t pitch = 0;
  ASSERT_EQ(S().LockPat(n, pixels, pitch), 1);
  // The pitch counts pixels, not bytes, so pixels[pitch + 3] is the pixel at (3, 1).
  EXPECT_EQ(pitch, 4);
  pixels[pitch + 3] = 0xABCD;
  EXPECT_EQ(S().UnlockPat(n), 1);
  EXPECT_EQ(SurfaceOf(n).At(3, 1), 0xABCD);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(S().UnlockPat(n), 0);
  EXPECT_TRUE(Shown(Utf8(u8"Error: サーフェイスをアン・ロック出来ませんでした。")));
  for (int32_t bad : {-1, 2048}) {
    ClearMessages();
    EXPECT_EQ(S().LockPat(bad, pixels, pitch), 0);
    // The pointer still held the address from the first lock; a refused lock sets it to null
    // instead of leaving the old address.
    EXPECT_EQ(pixels, nullptr);
    EXPECT_EQ(S().UnlockPat(bad), 0);
    EXPECT_EQ(Recent(), std::vector<std::string>(2, Utf8(u8"ERROR: PatNum が不正です"))) << bad;
  }
  EXPECT_EQ(S().LockPat(7, pixels, pitch), 0);
  EXPECT_TRUE(Shown(Utf8(u8"Error: サーフェイスが作られていません")));
}

// Keyed draws keep the runs of a pattern's visible pixels once they have seen
// it twice; pixels written under a lock must reach the next draw all the same.
TEST_F(PatternOperations, PixelsWrittenUnderALockReachKeyedDraws) {
  const int32_t n = KeyedPattern(2, 1, {5, 0}, 0);
  DrawPatInfo info;
  info.PatNum = n;
  FillBuffer(0x1111);
  for (int i = 0; i < 3; ++i) S().DrawPat(info);
  EXPECT_EQ(RowOf(Buffer(), 0, 0, 2), (std::vector<uint16_t>{5, 0x1111}));
  uint16_t* pixels = nullptr;
  int32_t pitch = 0;
  ASSERT_EQ(S().LockPat(n, pixels, pitch), 1);
  // The write swaps the visible pixel: the first becomes the key and the second becomes 9. Runs
  // kept from before would cover the first pixel alone, and the 9 would not appear.
  pixels[0] = 0;
  pixels[1] = 9;
  ASSERT_EQ(S().UnlockPat(n), 1);
  FillBuffer(0x1111);
  S().DrawPat(info);
  EXPECT_EQ(RowOf(Buffer(), 0, 0, 2), (std::vector<uint16_t>{0x1111, 9}));
}

TEST_F(PatternOperations, SlotAddressFillAndTruncate) {
  // GetPattern returns a slot for 2047 even though it holds no surface; null means that the number
  // is out of range.
  EXPECT_NE(S().GetPattern(2047), nullptr);
  EXPECT_EQ(S().GetPattern(2048), nullptr);
  EXPECT_EQ(S().GetPattern(-1), nullptr);
  for (int i = 0; i < 5; ++i) ASSERT_EQ(S().CreatePat(-1, 2, 1, 0, 0), i);
  EXPECT_EQ(S().FillPat(1, 0x4321), 1);
  EXPECT_EQ(RowOf(SurfaceOf(1), 0, 0, 2), std::vector<uint16_t>(2, 0x4321));
  EXPECT_EQ(S().FillPat(9, 1), 0);
  EXPECT_EQ(S().FillPat(2048, 1), 0);

  S().TruncatePat(2);
  EXPECT_EQ(S().GetPatternCount(), 2);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(S().GetPattern(i)->GetSurface(), nullptr) << i;
  EXPECT_NE(S().GetPattern(1)->GetSurface(), nullptr);
  // Without ReleasePat's tests: a count below n rises to it.
  S().TruncatePat(40);
  EXPECT_EQ(S().GetPatternCount(), 40);
  // The new count is kept between 0 and MAX_PA_NUM: -3 acts as 0 and frees slot 0 too, and 5000
  // becomes MAX_PA_NUM.
  S().TruncatePat(-3);
  EXPECT_EQ(S().GetPatternCount(), 0);
  EXPECT_EQ(S().GetPattern(0)->GetSurface(), nullptr);
  S().TruncatePat(5000);
  EXPECT_EQ(S().GetPatternCount(), MAX_PA_NUM);
}

TEST_F(PatternOperations, TheWholeBitmapAsOnePattern) {
  EXPECT_EQ(S().EntryWholeBitMap(-1), -1) << "no current bitmap";
  ASSERT_EQ(S().LoadBmp(PictureFile(4, 3).c_str()), 1);
  RgbQuad palette[256];
  ASSERT_EQ(S().CopyBitMapPalette(palette), 1);
  EXPECT_EQ(palette[3].red, 24);
  EXPECT_EQ(palette[3].blue, 6);
  // Takes slot 0, so the bitmap's slot 1 shows that -1 picks the next slot and not simply the
  // first.
  S().CreatePat(-1, 1, 1, 0, 0);
  const int32_t n = S().EntryWholeBitMap(-1);
  ASSERT_EQ(n, 1);
  EXPECT_EQ(S().GetPatternCount(), 2);
  EXPECT_EQ(S().GetPattern(n)->GetSlotNumber(), 1);
  EXPECT_FALSE(S().GetPattern(n)->IsColorKeyed()) << "no key asked for";
  EXPECT_EQ(RowOf(SurfaceOf(n), 0, 0, 4), (std::vector<uint16_t>{Colour(1), Colour(2), Colour(3), Colour(4)}));
  EXPECT_EQ(RowOf(SurfaceOf(n), 0, 2, 2), (std::vector<uint16_t>{Colour(9), Colour(10)}));
  // The second argument asks for a key and the third is its 16-bit value. The count rises by one,
  // to 3, although the slot is 30.
  const int32_t keyed = S().EntryWholeBitMap(30, 1, Colour(2));
  EXPECT_EQ(keyed, 30);
  EXPECT_TRUE(S().GetPattern(30)->IsColorKeyed());
  EXPECT_EQ(SurfaceOf(30).colorKey, Colour(2));
  EXPECT_EQ(S().GetPatternCount(), 3);
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(S().EntryWholeBitMap(2048), 0);
  EXPECT_TRUE(Shown(Utf8(u8"ERROR: 読みこむ数が大きすぎます。")));
  S().FreeBitMap();
  EXPECT_EQ(S().CopyBitMapPalette(palette), 0);
}

TEST_F(PatternOperations, TheEightBitCutterFillsTheScreenPaletteFromTheRemapBase) {
  // Colours 1 to 8 of a 4 x 2 picture go to entries 100 to 107.
  const std::string file = PictureFile(4, 2);
  EntryPatParam p;
  // Index i goes to entry 99 + i, as the lowest colour used is 1 and lands on entry 100.
  p.remapBase = 100;
  // The key is given in the picture's own numbering. Index 6 lies at (1, 1), as 1 + 4 + 1 = 6, so
  // it falls in the left of the two cells.
  p.keyIndex = 6;
  p.cellWidth = 2;
  ASSERT_EQ(S().LoadBmpEntryPat8(file.c_str(), p), 2);
  const PaletteEntry* pal = S().GetPalette();
  for (int i = 1; i <= 8; ++i) {
    EXPECT_EQ(pal[99 + i].red, 8 * i) << i;
    EXPECT_EQ(pal[99 + i].green, 4 * i) << i;
  }
  // Entry n of the start palette has one channel set, to 255 - n, and n modulo 3 picks red, green
  // or blue; 108 divides by 3, so it is a red one.
  EXPECT_EQ(pal[108].red, 255 - 108) << "the start palette stands beyond the run";
  EXPECT_EQ(pal[108].green, 0);
  // The pixels are the colours of the entries they went to.
  EXPECT_EQ(RowOf(SurfaceOf(0), 0, 0, 2), (std::vector<uint16_t>{Colour(1), Colour(2)}));
  EXPECT_EQ(RowOf(SurfaceOf(1), 0, 1, 2), (std::vector<uint16_t>{Colour(7), Colour(8)}));
  // Only the cell with index 6 is keyed, by the value of entry 105.
  EXPECT_TRUE(S().GetPattern(0)->IsColorKeyed());
  EXPECT_EQ(SurfaceOf(0).colorKey, Colour(6));
  EXPECT_FALSE(S().GetPattern(1)->IsColorKeyed());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(PatternOperations, TheEightBitCutterMergesIntoEntriesNotTaken) {
  // Colours 1 to 4, and no padding at the ends of the stored rows, whose
  // bytes would count as used colours too.
  const std::string file = PictureFile(4, 1);
  EntryPatParam p;
  p.remapBase = -1;
  ASSERT_EQ(S().LoadBmpEntryPat8(file.c_str(), p), 1);
  // The same file again: its colours equal the first four, yet they get four new entries and are
  // not shared.
  EntryPatParam q;
  q.remapBase = -1;
  ASSERT_EQ(S().LoadBmpEntryPat8(file.c_str(), q), 1);
  const uint8_t* taken = S().GetPaletteTaken();
  for (int i = 0; i < 8; ++i) EXPECT_TRUE(taken[i]) << i;
  EXPECT_FALSE(taken[8]);
  EXPECT_EQ(S().GetPalette()[4].red, 8) << "the second picture's colours took entries 4 to 7";
  EXPECT_EQ(S().GetPalette()[7].red, 32);
  EXPECT_EQ(RowOf(SurfaceOf(1), 0, 0, 4), (std::vector<uint16_t>{Colour(1), Colour(2), Colour(3), Colour(4)}));
  // The refusals are EntryPat's.
  EntryPatParam none;
  EXPECT_EQ(S().EntryPat8(none), 0);
  EXPECT_TRUE(Shown(Utf8(u8"Error: ビットマップが関連付けられていません。")));
}

TEST_F(PatternOperations, AnEightBitPaletteIsRefusedOnceByOurSixteenBitScreen) {
  // The mode is -1 until a palette has been tried and 0 after the refusal. AttachPalette8 returns
  // 1 both times, so a caller learns of the refusal from the mode or the message.
  EXPECT_EQ(S().GetPaletteMode(), -1);
  EXPECT_EQ(S().AttachPalette8(), 1);
  EXPECT_EQ(Recent(), std::vector<std::string>{Utf8(u8"ERROR07: ８ビットカラーではありません。")});
  EXPECT_EQ(S().GetPaletteMode(), 0);
  EXPECT_EQ(S().AttachPalette8(), 1);
  EXPECT_EQ(Messages().size(), 1u) << "no palette is tried again";
  // The start palette: ramps of red, green and blue in turn.
  const PaletteEntry* pal = S().GetPalette();
  EXPECT_EQ(pal[0].red, 255);
  EXPECT_EQ(pal[0].green, 0);
  EXPECT_EQ(pal[1].green, 254);
  EXPECT_EQ(pal[2].blue, 253);
  EXPECT_EQ(pal[2].red, 0);
  EXPECT_EQ(pal[255].red, 0);
  EXPECT_EQ(pal[255].flags, PC_RESERVED);
}

// ---- IMAGEFILE ------------------------------------------------------------------

namespace {

// One picture of an IMAGEFILE, with palette indices row by row. The length of pixels need not be w
// * h, which lets a test build a file that is cut short.
struct ImagePicture {
  uint16_t w, h;
  std::vector<uint8_t> pixels;
};

// Builds the whole file in memory: the name padded with zeros to 16 bytes, a 16-bit picture count,
// then for each picture its width, height and pixels. Numbers are stored low byte first, so a
// width of 3 is the bytes 3 and 0. A declared count of 0 or more replaces the real one.
std::vector<uint8_t> ImageFileBytes(const std::vector<ImagePicture>& pictures, int declared = -1) {
  std::vector<uint8_t> out = {'I', 'M', 'A', 'G', 'E', 'F', 'I', 'L', 'E'};
  out.resize(16, 0);
  const uint16_t count = static_cast<uint16_t>(declared >= 0 ? declared : static_cast<int>(pictures.size()));
  out.push_back(static_cast<uint8_t>(count));
  out.push_back(static_cast<uint8_t>(count >> 8));
  for (const ImagePicture& p : pictures) {
    for (uint16_t v : {p.w, p.h}) {
      out.push_back(static_cast<uint8_t>(v));
      out.push_back(static_cast<uint8_t>(v >> 8));
    }
    out.insert(out.end(), p.pixels.begin(), p.pixels.end());
  }
  return out;
}

}  // namespace

TEST_F(PatternOperations, TheImageFileCutter) {
  // RgbQuad lists blue first, so 2i, 4i, 8i is the same colour as Colour(i).
  RgbQuad palette[256];
  for (int i = 0; i < 256; ++i)
    palette[i] = RgbQuad{static_cast<uint8_t>(2 * i), static_cast<uint8_t>(4 * i), static_cast<uint8_t>(8 * i), 0};
  const std::string file = WriteFile("two.img", ImageFileBytes({{2, 2, {1, 2, 3, 0}}, {3, 1, {4, 5, 6}}}));
  // Takes slot 0, so first must be written back as 1 and the pictures land in slots 1 and 2.
  S().CreatePat(-1, 1, 1, 0, 0);
  EntryPatParam p;
  p.palette = palette;
  ASSERT_EQ(S().LoadImageFileEntryPat(file.c_str(), p), 2);
  EXPECT_EQ(p.first, 1);
  EXPECT_EQ(p.count, 2);
  EXPECT_EQ(S().GetPatternCount(), 3);
  EXPECT_EQ(S().GetCurrentBitMap(), nullptr);
  EXPECT_EQ(SurfaceOf(1).Width(), 2);
  // Row 1 of the first picture holds indices 3 and 0. With no key index set, index 0 is the key,
  // so slot 1 is keyed and slot 2, which has no 0, is not.
  EXPECT_EQ(RowOf(SurfaceOf(1), 0, 1, 2), (std::vector<uint16_t>{Colour(3), RGB16(0, 0, 0)}));
  EXPECT_TRUE(S().GetPattern(1)->IsColorKeyed()) << "index 0 is in it";
  EXPECT_EQ(SurfaceOf(1).colorKey, 0);
  EXPECT_FALSE(S().GetPattern(2)->IsColorKeyed());
  EXPECT_EQ(RowOf(SurfaceOf(2), 0, 0, 3), (std::vector<uint16_t>{Colour(4), Colour(5), Colour(6)}));
  EXPECT_EQ(S().GetPattern(2)->GetSlotNumber(), 2);
  EXPECT_TRUE(Messages().empty());

  // Without a palette of its own the pictures take the Screen palette's colours.
  EntryPatParam q;
  ASSERT_EQ(S().LoadImageFileEntryPat(file.c_str(), q), 2);
  // The second load used slots 3 and 4, so slot 4 holds the 3 x 1 picture, whose first index is
  // also 4.
  const PaletteEntry& e = S().GetPalette()[4];
  EXPECT_EQ(SurfaceOf(4).At(0, 0), RGB16(e.red, e.green, e.blue));
}

TEST_F(PatternOperations, ImageFilesThatFail) {
  EntryPatParam p;
  EXPECT_EQ(S().LoadImageFileEntryPat("no\\such.img", p), 0);
  EXPECT_EQ(Recent(), std::vector<std::string>{Utf8(u8"Error: IMG ファイルをロードできませんでした。")});

  // The second picture is cut short: the first stays registered.
  ClearMessages();
  const std::string cut = WriteFile("cut.img", ImageFileBytes({{1, 1, {7}}, {3, 1, {4, 5}}}));
  EntryPatParam q;
  EXPECT_EQ(S().LoadImageFileEntryPat(cut.c_str(), q), 1);
  // In the second message i is the slot being filled and end the slot after the last one expected;
  // the size is the one the cut picture announces.
  EXPECT_EQ(Recent(), (std::vector<std::string>{Utf8(u8"Error: イメージファイルを読み込めませんでした。"),
                                                   "Error: i=1, end=2, W=3, H=1"}));
  EXPECT_EQ(S().GetPatternCount(), 1);

  // More pictures announced than there are.
  ClearMessages();
  const std::string few = WriteFile("few.img", ImageFileBytes({{1, 1, {7}}}, 3));
  EntryPatParam r;
  // Slot 0 is still in use, so three pictures would fill slots 1 to 3 and end is 4. The data stops
  // after slot 1, before another size can be read, so W and H are 0.
  EXPECT_EQ(S().LoadImageFileEntryPat(few.c_str(), r), 1);
  EXPECT_TRUE(Shown("Error: i=2, end=4, W=0, H=0"));

  // Past the last slot.
  ClearMessages();
  EntryPatParam s;
  // Slot 2047 is the last, so the first picture fits and the second would need 2048.
  s.first = 2047;
  const std::string two = WriteFile("two.img", ImageFileBytes({{1, 1, {7}}, {1, 1, {8}}}));
  EXPECT_EQ(S().LoadImageFileEntryPat(two.c_str(), s), 1);
  EXPECT_EQ(Recent(), std::vector<std::string>{Utf8(u8"Error: i が MAX_PAT_NUM を超えました。")});

  // A picture that is not IMAGEFILE data.
  ClearMessages();
  ASSERT_EQ(S().LoadBmp(PictureFile(2, 1).c_str()), 1);
  EntryPatParam t;
  // No bitmap is named in t, so the current one is used, and that came from an ordinary BMP.
  EXPECT_EQ(S().EntryImageFile(t), 0);
  EXPECT_EQ(Recent(), std::vector<std::string>{Utf8(u8"Error: イメージファイルを読み込めませんでした。")});
}

// Software patterns from IMAGEFILE data keep their indices.
TEST_F(PatternOperations, ImageFilePicturesAsSoftwarePatterns) {
  ColorTable table;
  table.Create(256);
  BitMap bmp;
  const std::vector<uint8_t> bytes = ImageFileBytes({{2, 1, {0, 9}}});
  ASSERT_EQ(bmp.LoadImageFileFromMemory(bytes.data(), bytes.size()), 1);
  EntryPatParam p;
  p.bitmap = &bmp;
  // The colour table is what makes these software patterns: the pixels stay as indices, 0 and 9,
  // where a surface would hold 16-bit colours.
  p.colorTable = &table;
  ASSERT_EQ(S().EntryImageFile(p), 1);
  const Pattern* pat = S().GetPattern(0);
  ASSERT_TRUE(pat->IsSoftware());
  EXPECT_EQ(pat->SoftPixels()[1], 9);
  EXPECT_TRUE(pat->IsColorKeyed());
  EXPECT_EQ(p.bitmap, &bmp) << "a bitmap of the caller's stays the caller's";
}
