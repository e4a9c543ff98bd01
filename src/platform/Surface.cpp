#include "platform/Surface.h"

const KeySpans* Surface::KeyedSpans() const {
  if (spansVersion_ == version_ && spansKey_ == colorKey) return &spans_;
  if (askedVersion_ != version_) {
    askedVersion_ = version_;
    return nullptr;
  }
  spans_.rowFirst.assign(static_cast<size_t>(height_) + 1, 0);
  spans_.runs.clear();
  for (int y = 0; y < height_; ++y) {
    const uint16_t* row = Row(y);
    spans_.rowFirst[static_cast<size_t>(y)] = static_cast<uint32_t>(spans_.runs.size());
    for (int x = 0; x < width_;) {
      while (x < width_ && row[x] == colorKey) ++x;
      if (x == width_) break;
      const int first = x;
      while (x < width_ && row[x] != colorKey) ++x;
      spans_.runs.push_back(static_cast<uint16_t>(first));
      spans_.runs.push_back(static_cast<uint16_t>(x));
    }
  }
  spans_.rowFirst[static_cast<size_t>(height_)] = static_cast<uint32_t>(spans_.runs.size());
  spansVersion_ = version_;
  spansKey_ = colorKey;
  return &spans_;
}
