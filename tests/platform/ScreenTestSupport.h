// A Screen of its own on the headless host for the drawing and pattern tests,
// and small builders for patterns and BMP files.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "host/HeadlessHost.h"
#include "support/TestHost.h"
#include "platform/BmpFormat.h"
#include "platform/Screen.h"

namespace qvtest {

// A 5-6-5 pixel from channel values.
constexpr uint16_t Px(int r, int g, int b) { return static_cast<uint16_t>(r << 11 | g << 5 | b); }
constexpr uint16_t WHITE = 0xFFFF;

class ScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.SetEchoMessages(false);
    host::Install(&host_);
    ForgetShownErrorBoxes();
    screen_ = std::make_unique<Screen>();
    ASSERT_EQ(screen_->Init(ScreenInitParam{}), 1);
    screen_->SetDrawFrame(1);
  }
  void TearDown() override {
    screen_.reset();
    host::Install(nullptr);
  }

  Screen& S() { return *screen_; }
  Surface& Buffer() { return screen_->DrawBuffer(); }
  const std::vector<std::string>& Messages() const { return host_.Messages(); }
  bool Shown(const std::string& line) const {
    for (const std::string& m : host_.Messages())
      if (m == line) return true;
    return false;
  }

  // A surface pattern of w x h holding `pixels` (rows top-down).
  int32_t SurfacePattern(int w, int h, const std::vector<uint16_t>& pixels) {
    const int32_t n = screen_->CreatePat(-1, w, h, 0, 0);
    EXPECT_GE(n, 0);
    Surface* s = screen_->GetPattern(n)->GetSurface();
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) s->At(x, y) = pixels[static_cast<size_t>(y * w + x)];
    return n;
  }
  int32_t KeyedPattern(int w, int h, const std::vector<uint16_t>& pixels, uint16_t key) {
    const int32_t n = SurfacePattern(w, h, pixels);
    screen_->GetPattern(n)->SetColorKey(1, key);
    return n;
  }
  // Pixels of one row of a surface from x, n of them.
  static std::vector<uint16_t> RowOf(const Surface& s, int x, int y, int n) {
    return std::vector<uint16_t>(s.Row(y) + x, s.Row(y) + x + n);
  }
  static std::vector<uint16_t> ColumnOf(const Surface& s, int x, int y, int n) {
    std::vector<uint16_t> out;
    for (int i = 0; i < n; ++i) out.push_back(s.At(x, y + i));
    return out;
  }
  void FillBuffer(uint16_t v) {
    Surface& b = Buffer();
    for (int y = 0; y < b.Height(); ++y)
      for (int x = 0; x < b.Width(); ++x) b.At(x, y) = v;
  }

  host::HeadlessHost host_;
  std::unique_ptr<Screen> screen_;
};

// The fields of an 8-bit BMP file, each one open to being made wrong.
struct BmpRecipe {
  int32_t width = 4;
  int32_t height = 2;
  uint16_t bitCount = 8;
  uint32_t compression = 0;
  uint32_t clrUsed = 256;
  int paletteEntries = 256;     // entries actually written
  int64_t sizeImage = -1;       // -1: stride x |height|
  int64_t offBits = -1;         // -1: right after the palette
  int64_t pixelBytes = -1;      // bytes of pixel data written; -1: stride x |height|
  uint16_t type = BMP_TYPE;
  uint8_t fill = 1;             // the palette index of every pixel
};

// Palette entry i is (i, 255 - i, i / 2) in red, green, blue; pixel rows are
// stored as their fill index plus the stored row number.
inline std::vector<uint8_t> MakeBmp(const BmpRecipe& recipe) {
  const int64_t rows = recipe.height < 0 ? -int64_t{recipe.height} : recipe.height;
  const int64_t stride = BmpStride8(recipe.width > 0 ? recipe.width : 0);
  const int64_t natural = stride * rows;
  const int64_t offBits = recipe.offBits >= 0 ? recipe.offBits : 54 + 4 * int64_t{recipe.paletteEntries};
  BmpFileHeader fh;
  fh.type = recipe.type;
  fh.offBits = static_cast<uint32_t>(offBits);
  BmpInfoHeader ih;
  ih.size = 40;
  ih.width = recipe.width;
  ih.height = recipe.height;
  ih.planes = 1;
  ih.bitCount = recipe.bitCount;
  ih.compression = recipe.compression;
  ih.sizeImage = static_cast<uint32_t>(recipe.sizeImage >= 0 ? recipe.sizeImage : natural);
  ih.clrUsed = recipe.clrUsed;
  std::vector<uint8_t> out(54);
  WriteBmpFileHeader(fh, out.data());
  WriteBmpInfoHeader(ih, out.data() + 14);
  for (int i = 0; i < recipe.paletteEntries; ++i) {
    out.push_back(static_cast<uint8_t>(i / 2));
    out.push_back(static_cast<uint8_t>(255 - i));
    out.push_back(static_cast<uint8_t>(i));
    out.push_back(0);
  }
  if (static_cast<size_t>(offBits) > out.size()) out.resize(static_cast<size_t>(offBits), 0);
  const int64_t pixelBytes = recipe.pixelBytes >= 0 ? recipe.pixelBytes : natural;
  for (int64_t i = 0; i < pixelBytes; ++i)
    out.push_back(static_cast<uint8_t>(recipe.fill + (stride ? i / stride : 0)));
  return out;
}

}  // namespace qvtest
