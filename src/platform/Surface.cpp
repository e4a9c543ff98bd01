/*
 * Builds the run lists for a surface and for its mirror image when the inline getters find their
 * cached copy out of date. The first request at a pixel version only records that version and
 * yields null. The next one scans the pixels and stamps the result with version and key, so later
 * calls skip this code.
 */
#include "platform/Surface.h"

#include <algorithm>

namespace {

void FindRuns(const uint16_t* pixels, int width, int height, uint16_t key, KeySpans& spans) {
  spans.rowFirst.assign(static_cast<size_t>(height) + 1, 0);
  spans.runs.clear();
  for (int y = 0; y < height; ++y) {
    const uint16_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
    spans.rowFirst[static_cast<size_t>(y)] = static_cast<uint32_t>(spans.runs.size());
    for (int x = 0; x < width;) {
      while (x < width && row[x] == key) ++x;
      if (x == width) break;
      const int first = x;
      while (x < width && row[x] != key) ++x;
      // Stored in 16 bits, so rows and columns must not exceed 65535.
      spans.runs.push_back(static_cast<uint16_t>(y));
      spans.runs.push_back(static_cast<uint16_t>(first));
      spans.runs.push_back(static_cast<uint16_t>(x));
    }
  }
  // The extra entry closes the last row; an empty row has equal bounds.
  spans.rowFirst[static_cast<size_t>(height)] = static_cast<uint32_t>(spans.runs.size());
  // Each block's first run: the runs of a row end further right one after
  // the other, so one walk along the row finds them all.
  constexpr int BLOCK = KeySpans::BLOCK, RUN = KeySpans::RUN;
  spans.blocksPerRow = (width + BLOCK - 1) / BLOCK;
  spans.blockFirst.resize(static_cast<size_t>(height) * static_cast<size_t>(spans.blocksPerRow));
  uint32_t* block = spans.blockFirst.data();
  for (int y = 0; y < height; ++y) {
    uint32_t run = spans.rowFirst[static_cast<size_t>(y)];
    const uint32_t end = spans.rowFirst[static_cast<size_t>(y) + 1];
    // With runs [2,5) and [14,20), block 1 starts at column 16: 5 is passed, 20 is kept. A block
    // with no run left gets the row's end.
    for (int k = 0; k < spans.blocksPerRow; ++k) {
      while (run < end && spans.runs[run + 2] <= k * BLOCK) run += RUN;
      *block++ = run;
    }
  }
}

}  // namespace

const KeySpans* Surface::MakeKeyedSpans() const {
  // Only the pixel version is compared, so a changed key alone rebuilds at once.
  if (askedVersion_ != version_) {
    askedVersion_ = version_;
    return nullptr;
  }
  FindRuns(pixels_.data(), width_, height_, colorKey, spans_);
  spansVersion_ = version_;
  spansKey_ = colorKey;
  return &spans_;
}

const KeyedMirror* Surface::MakeMirrored() const {
  if (mirrorAsked_ != version_) {
    mirrorAsked_ = version_;
    return nullptr;
  }
  mirror_.pixels.assign(pixels_.begin(), pixels_.end());
  for (int y = 0; y < height_; ++y) {
    const auto row = mirror_.pixels.begin() + static_cast<ptrdiff_t>(y) * width_;
    std::reverse(row, row + width_);
  }
  FindRuns(mirror_.pixels.data(), width_, height_, colorKey, mirror_.spans);
  mirrorVersion_ = version_;
  mirrorKey_ = colorKey;
  return &mirror_;
}
