// A small map for fighter tests: heights in pixels per 8-pixel cell, a wall
// (1020) wherever nothing was set, and cells that can be marked not free.
#pragma once

#include <cstdint>
#include <vector>

#include "fighter/FighterWorld.h"

namespace fightertest {

// Answers ground queries from two row-major arrays, heights and block flags, that a test shapes
// cell by cell. The constructor registers the object as the fighters' ground and the destructor
// unregisters it, so it must live as long as anything queries it.
class FakeGround final : public FighterGround {
 public:
  FakeGround(int32_t columns, int32_t rows, int32_t height = 0)
      : columns_(columns), rows_(rows), heights_(static_cast<size_t>(columns * rows), height),
        blocked_(static_cast<size_t>(columns * rows), 0) {
    SetFighterGround(this);
  }
  ~FakeGround() override { SetFighterGround(nullptr); }
  FakeGround(const FakeGround&) = delete;
  FakeGround& operator=(const FakeGround&) = delete;

  void SetHeight(int32_t cx, int32_t cy, int32_t pixels) { heights_[Index(cx, cy)] = pixels; }
  // Leaves the height alone, so a blocked cell still reports its floor but is not free.
  void Block(int32_t cx, int32_t cy) { blocked_[Index(cx, cy)] = 1; }
  void Unblock(int32_t cx, int32_t cy) { blocked_[Index(cx, cy)] = 0; }
  void BlockAll() { blocked_.assign(blocked_.size(), 1); }
  void SetScrollX(int32_t x) { scrollX_ = x; }
  int queries = 0;

  int32_t GetGroundHeight(int32_t x, int32_t y) override {
    ++queries;
    const int32_t cx = x / 8, cy = y / 8;
    // The sign is tested on the pixels because division truncates toward zero: x = -3 gives cx =
    // 0, which would pass as column 0.
    if (x < 0 || y < 0 || cx >= columns_ || cy >= rows_) return 1020;
    return heights_[Index(cx, cy)];
  }
  int32_t GetScrollX() override { return scrollX_; }
  int32_t GetMapRows() override { return rows_; }
  int32_t GetMapColumns() override { return columns_; }
  uint8_t IsCellFree(int32_t cx, int32_t cy) override {
    if (cx < 0 || cy < 0 || cx >= columns_ || cy >= rows_) return 0;
    return blocked_[Index(cx, cy)] == 0 && heights_[Index(cx, cy)] != 1020;
  }

 private:
  // No range check, so callers pass cells inside the map; with 40 columns, cell (6, 10) is entry
  // 406.
  size_t Index(int32_t cx, int32_t cy) const { return static_cast<size_t>(cy * columns_ + cx); }
  int32_t columns_, rows_;
  int32_t scrollX_ = 0;
  std::vector<int32_t> heights_;
  std::vector<uint8_t> blocked_;
};

}  // namespace fightertest
