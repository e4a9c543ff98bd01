// The computer player's map of the stage: per 8-pixel cell where its own
// fighter can walk, where it can jump across, and how many steps each cell
// is from the fighter this frame. Walk and jump data depend on the fighter's
// jump power and walking speed, so each brain keeps its own grid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Walk bits, one per neighbour in the reading order of the 3 x 3 block
// around a cell (the middle skipped); up is the row above.
enum NavWalkBit : uint8_t {
  WALK_UP_LEFT = 0x01,
  WALK_UP = 0x02,
  WALK_UP_RIGHT = 0x04,
  WALK_LEFT = 0x08,
  WALK_RIGHT = 0x10,
  WALK_DOWN_LEFT = 0x20,
  WALK_DOWN = 0x40,
  WALK_DOWN_RIGHT = 0x80,
};
// The bit of the neighbour at (dc, dr), each -1 to 1; 0 for (0, 0).
uint8_t WalkBitFor(int32_t dc, int32_t dr);

constexpr int32_t NAV_LINK_LEFT = 0;
constexpr int32_t NAV_LINK_RIGHT = 1;
// The window the distance fill searches: the screen's 40 columns and one more.
constexpr int32_t NAV_WINDOW_COLUMNS = 40;

struct NavGrid {
  std::vector<uint16_t> distances;  // 1 the fighter's cell, 0 not reached
  std::vector<uint8_t> walkBits;
  std::vector<int8_t> jumpLinks;  // [cell][left, right]: signed column distance, 0 none
  std::vector<uint32_t> fillQueue;  // the distance fill's cells in the order they were reached
  int32_t width = 0;
  int32_t height = 0;

  bool HasArrays() const { return width > 0 && height > 0 && !walkBits.empty(); }
  bool Inside(int32_t c, int32_t r) const { return c >= 0 && r >= 0 && c < width && r < height; }
  int32_t Index(int32_t c, int32_t r) const { return c + r * width; }
  uint16_t Distance(int32_t c, int32_t r) const { return Inside(c, r) ? distances[Index(c, r)] : 0; }
  uint8_t Bits(int32_t c, int32_t r) const { return Inside(c, r) ? walkBits[Index(c, r)] : 0; }
  int8_t Link(int32_t c, int32_t r, int32_t side) const {
    return Inside(c, r) ? jumpLinks[static_cast<size_t>(Index(c, r)) * 2 + static_cast<size_t>(side)] : 0;
  }
  void SetLink(int32_t c, int32_t r, int32_t side, int8_t v) {
    jumpLinks[static_cast<size_t>(Index(c, r)) * 2 + static_cast<size_t>(side)] = v;
  }
};

// A fighter's jump as the grid plans with it, from its jump power p and its
// walking speed (1/100 pixel per frame).
struct JumpFigures {
  int32_t launch = 0;  // L = p * 3 / 2 + 405
  int32_t rise = 0;    // R = (L / 30) * L / 2, 1/100 pixel
  int32_t airTime = 0; // A = L / 15 frames
  int32_t reach = 0;   // K = 2 * A * walk / 800 cells
};
JumpFigures ComputeJumpFigures(int32_t jumpPower, int32_t walkSpeed);
