// A shot of the headless program held against a picture kept under
// tests/fixtures/screens/.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/HeadlessProgram.h"

namespace qvtest {

// Pixels off by more than a shade (48 in a channel) count as differing: the
// art may change its shades a little, a missing or changed glyph does not
// pass as one.
struct PictureDifference {
  bool read = false;  // both pictures were read and are of one size
  size_t pixels = 0, differing = 0;
  double meanShade = 0;  // the largest channel difference, averaged over all pixels
  uint32_t left = 0, top = 0, right = 0, bottom = 0;  // around the differing pixels
};

inline PictureDifference ComparePictures(const std::filesystem::path& shot, const std::filesystem::path& fixture) {
  PictureDifference d;
  std::vector<uint8_t> got, want;
  uint32_t gw = 0, gh = 0, ww = 0, wh = 0;
  if (!ReadPicture(shot, got, gw, gh) || !ReadPicture(fixture, want, ww, wh) || gw != ww || gh != wh) return d;
  d.read = true;
  d.pixels = got.size() / 4;
  d.left = gw, d.top = gh;
  double total = 0;
  for (size_t i = 0; i < d.pixels; ++i) {
    int shade = 0;
    for (int c = 0; c < 3; ++c) shade = std::max(shade, std::abs(got[i * 4 + c] - want[i * 4 + c]));
    total += shade;
    if (shade <= 48) continue;
    ++d.differing;
    const uint32_t x = static_cast<uint32_t>(i % gw), y = static_cast<uint32_t>(i / gw);
    d.left = std::min(d.left, x), d.top = std::min(d.top, y);
    d.right = std::max(d.right, x + 1), d.bottom = std::max(d.bottom, y + 1);
  }
  d.meanShade = total / static_cast<double>(d.pixels);
  return d;
}

// The shot looks like the fixture `name`: at most `allowed` differing
// pixels and a mean shade difference below 3. With QV_RECORD_SCREENS set in
// the environment the shot becomes the fixture instead, to be looked at
// before it is committed.
inline void ExpectLooksLike(const std::filesystem::path& shot, const std::string& name, size_t allowed) {
  const std::filesystem::path fixture = std::filesystem::path(QV_SOURCE_DIR) / "tests/fixtures/screens" / name;
  if (std::getenv("QV_RECORD_SCREENS")) {
    std::filesystem::copy_file(shot, fixture, std::filesystem::copy_options::overwrite_existing);
    ADD_FAILURE() << "recorded " << fixture;
    return;
  }
  const PictureDifference d = ComparePictures(shot, fixture);
  ASSERT_TRUE(d.read) << shot << " against " << fixture;
  EXPECT_LE(d.differing, allowed) << d.differing << " of " << d.pixels << " pixels differ from " << name
                                  << ", within x " << d.left << " to " << d.right << ", y " << d.top << " to "
                                  << d.bottom;
  EXPECT_LT(d.meanShade, 3.0) << name;
}

}  // namespace qvtest
