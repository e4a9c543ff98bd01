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

// Where a distance fill starts: the fighter's cell, and the window's left
// column.
struct NavFillStart {
  int32_t column = 0, row = 0;
  int32_t windowLeft = 0;
  bool operator==(const NavFillStart&) const = default;
};

// How the distance fill runs. Memo: when a distance is read, and only when
// its start or the grid changed since it last ran. EveryStep: every time it
// is asked for. Check: as memo, and every fill asked for is also run at once
// into a copy, which the distances read afterwards must equal (the
// differences are counted in NavFillStats).
enum class NavFillMode : uint8_t { Memo, EveryStep, Check };
void SetNavFillMode(NavFillMode mode);

// Counts over all grids since the last reset.
struct NavFillStats {
  uint64_t asked = 0;     // fills asked for
  uint64_t run = 0;       // fills run
  uint64_t reused = 0;    // asked for the start the distances already held, on an unchanged grid
  uint64_t compared = 0;  // fills checked against the copy run when it was asked for
  uint64_t changes = 0;   // times the walk bits or links changed under a fill
  uint64_t settled = 0;   // of them, with the fill asked for not yet run: it ran on the grid as it was
  uint64_t differing = 0;
};
NavFillStats GetNavFillStats();
void ResetNavFillStats();

struct NavGrid {
  std::vector<uint16_t> distances;  // 1 the fighter's cell, 0 not reached; read them through Distance
  std::vector<uint8_t> walkBits;
  std::vector<int8_t> jumpLinks;  // [cell][left, right]: signed column distance, 0 none
  int32_t width = 0;
  int32_t height = 0;

  bool HasArrays() const { return width > 0 && height > 0 && !walkBits.empty(); }
  bool Inside(int32_t c, int32_t r) const { return c >= 0 && r >= 0 && c < width && r < height; }
  int32_t Index(int32_t c, int32_t r) const { return c + r * width; }
  // The distances of the fill last asked for: it runs here when it has not yet.
  uint16_t Distance(int32_t c, int32_t r) {
    SettleFill();
    return Inside(c, r) ? distances[Index(c, r)] : 0;
  }
  uint8_t Bits(int32_t c, int32_t r) const { return Inside(c, r) ? walkBits[Index(c, r)] : 0; }
  int8_t Link(int32_t c, int32_t r, int32_t side) const {
    return Inside(c, r) ? jumpLinks[static_cast<size_t>(Index(c, r)) * 2 + static_cast<size_t>(side)] : 0;
  }
  void SetLink(int32_t c, int32_t r, int32_t side, int8_t v) {
    jumpLinks[static_cast<size_t>(Index(c, r)) * 2 + static_cast<size_t>(side)] = v;
  }

  // Asks for the distances from `start`: every cell 1 + the fewest walk steps
  // and jumps from there, walking held to the window's NAV_WINDOW_COLUMNS + 1
  // columns (a jump may land outside it).
  void AskFill(const NavFillStart& start);
  // Runs the fill asked for if it has not run yet.
  void SettleFill() {
    if (fillPending_ || checkPending_) RunAskedFill();
  }
  // Before the walk bits or jump links change: the fill asked for runs on
  // the grid it was asked on, and no later fill is taken from it.
  void BeforeChange();

 private:
  void RunAskedFill();
  // The fill from `start` into `out`, which holds 0 everywhere but at the
  // first `count` cells of `queue`, those of the fill before.
  void Fill(const NavFillStart& start, std::vector<uint16_t>& out, std::vector<uint32_t>& queue, size_t& count) const;

  // The cells the last fill reached, in the order it reached them, as
  // column | row << 16: the first fillCount_ of a queue with room for every cell.
  std::vector<uint32_t> fillQueue_;
  size_t fillCount_ = 0;
  NavFillStart asked_;      // the start last asked for
  NavFillStart filled_;     // the start the distances were filled from
  bool fillPending_ = false;  // the distances are not yet those asked for
  bool fillCurrent_ = false;  // the distances are filled from filled_ over the grid as it is
  // The check's copy: the fill run at once when it was asked for.
  bool checkPending_ = false;
  std::vector<uint16_t> checkDistances_;
  std::vector<uint32_t> checkQueue_;
  size_t checkCount_ = 0;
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
