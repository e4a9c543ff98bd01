// A set's frame list being written: runs of poses, turned and spinning
// figures, held weapons and the frames that hit.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "mkdata/FrameCatalog.h"

namespace mkdata {

using Spans = std::initializer_list<std::pair<int, int>>;

// A set's frames being listed.
class Frames {
 public:
  Frames(int count, P filler) : v_(static_cast<size_t>(count)) {
    for (FrameArt& f : v_) f.pose = filler;
  }
  // Consecutive frames from `first`, one pose each.
  Frames& Run(int first, std::initializer_list<P> poses) {
    for (P p : poses) At(first++).pose = p;
    return *this;
  }
  Frames& Set(int n, P pose, uint8_t head = 0, double turn = 0) {
    FrameArt& f = At(n);
    f.pose = pose;
    f.head = head;
    f.turn = turn;
    return *this;
  }
  // One pose turning step by step, optionally with a head per frame.
  Frames& Turning(int first, int count, P pose, double step, std::initializer_list<uint8_t> heads = {}) {
    for (int i = 0; i < count; ++i) {
      FrameArt& f = At(first + i);
      f.pose = pose;
      f.turn = i * step;
      if (heads.size()) f.head = heads.begin()[i % heads.size()];
    }
    return *this;
  }
  // One pose seen from the sides in turn, as a body spinning on its feet.
  Frames& Around(int first, P pose, std::initializer_list<uint8_t> heads) {
    for (uint8_t h : heads) Set(first++, pose, h);
    return *this;
  }
  // The figure seen from its other side, looking towards +x.
  Frames& Mirrored(int n, P pose, uint8_t head = HEAD_OTHER_SIDE) {
    Set(n, pose, head);
    At(n).mirror = true;
    return *this;
  }
  Frames& Weapons(Spans spans) {
    for (const auto& [a, b] : spans)
      for (int n = a; n <= b; ++n) At(n).weapon = true;
    return *this;
  }
  Frames& Attacks(Spans spans) {
    for (const auto& [a, b] : spans)
      for (int n = a; n <= b; ++n) At(n).attack = true;
    return *this;
  }
  Frames& Attacks(std::initializer_list<int> frames) {
    for (int n : frames) At(n).attack = true;
    return *this;
  }
  std::vector<FrameArt> Done() { return std::move(v_); }

 private:
  FrameArt& At(int n) { return v_[static_cast<size_t>(n)]; }
  std::vector<FrameArt> v_;
};

}  // namespace mkdata
