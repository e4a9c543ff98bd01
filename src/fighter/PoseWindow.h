// The one way every timed action says what it shows: a list of pose windows,
// each showing its pose from its first frame on until the next window
// begins. The special actions, the throws and the carries all write their
// poses so.
#pragma once

#include <cstdint>
#include <span>

// Which frame set a pose is read from.
enum class PoseSet : uint8_t {
  Own,     // the fighter's own set (its style's, or a special kind's)
  Common,  // the set every fighter shares
};
inline constexpr PoseSet OWN = PoseSet::Own;
inline constexpr PoseSet COMMON = PoseSet::Common;

struct PoseWindow {
  int16_t from;
  uint16_t pose;
  PoseSet set = OWN;
  // A cycling window shows pose + ((frame - lag) / every) mod count, and a
  // second cycle adds step x (frame / altEvery) mod altCount to it.
  uint8_t every = 0;
  uint8_t count = 0;
  uint8_t lag = 0;
  uint8_t altEvery = 0;
  uint8_t altCount = 0;
  uint8_t altStep = 0;
};

// A window that cycles through `count` poses from `base`, `every` frames each.
constexpr PoseWindow Cycle(int16_t from, uint16_t base, uint8_t every, uint8_t count, uint8_t lag, PoseSet set = OWN) {
  return {from, base, set, every, count, lag};
}

// A cycle with a second one over it: every `altEvery` frames the pose
// steps `altStep` further, `altCount` times round.
constexpr PoseWindow TwoCycles(PoseWindow w, uint8_t altEvery, uint8_t altCount, uint8_t altStep) {
  w.altEvery = altEvery;
  w.altCount = altCount;
  w.altStep = altStep;
  return w;
}

// Poses `a` and `b` in turn, `every` frames each, counted from frame 0.
constexpr PoseWindow Alternate(int16_t from, uint16_t a, uint16_t b, uint8_t every, PoseSet set = OWN) {
  return TwoCycles(Cycle(from, a, 1, 1, 0, set), every, 2, static_cast<uint8_t>(b - a));
}

// The window of `frame`, or null before the first window begins.
inline const PoseWindow* PoseAt(std::span<const PoseWindow> windows, int32_t frame) {
  const PoseWindow* at = nullptr;
  for (const PoseWindow& w : windows) {
    if (w.from > frame) break;
    at = &w;
  }
  return at;
}

// The pose `w` shows on `frame`.
constexpr uint16_t PoseOf(const PoseWindow& w, int32_t frame) {
  if (w.every == 0 || w.count == 0) return w.pose;
  const int32_t alt = w.altEvery && w.altCount ? w.altStep * ((frame / w.altEvery) % w.altCount) : 0;
  return static_cast<uint16_t>(w.pose + ((frame - w.lag) / w.every) % w.count + alt);
}

// The fighter record's flag for the set: 1 reads the fighter's own set.
constexpr uint8_t OwnSetFlag(const PoseWindow& w) { return w.set == OWN ? 1 : 0; }
