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

// Where a distance fill starts: the fighter's cell, the window's left
// column, and the columns outside which no cell is reached, by a walk or a
// jump (the whole map but where the view holds the fighter back).
struct NavFillStart {
  int32_t column = 0, row = 0;
  int32_t windowLeft = 0;
  int32_t firstColumn = 0, lastColumn = INT32_MAX;
  bool operator==(const NavFillStart&) const = default;
};

// How the distance fill runs. Memo: when a distance is read, only as far
// as that read needs, taken up again where it stopped by the next read that
// needs more; run anew only when its start or the grid changed since it was
// asked for last. EveryStep: whole, every time it is asked for. Check: as
// memo, and every fill asked for is also run whole at once into a copy,
// which the distances filled so far must agree with at every read that ran
// the fill further (the differences are counted in NavFillStats).
enum class NavFillMode : uint8_t { Memo, EveryStep, Check };
void SetNavFillMode(NavFillMode mode);

// Counts over all grids since the last reset.
struct NavFillStats {
  uint64_t asked = 0;     // fills asked for
  uint64_t run = 0;       // fills run
  uint64_t reused = 0;    // asked for the start the distances already held, on an unchanged grid
  uint64_t compared = 0;  // fills checked against the copy run when it was asked for
  uint64_t changes = 0;   // times the walk bits or links changed under a fill
  uint64_t settled = 0;   // of them, with the fill asked for not yet run to its end: it ran on the grid as it was
  uint64_t differing = 0;
  uint64_t cells = 0;     // cells the fills took from their queues, the check's copies not counted
  uint64_t wholeCells = 0;  // the check only: the cells the fills run would have taken run whole
  uint64_t walks = 0;     // walks back from a goal to the fighter
};
NavFillStats GetNavFillStats();
void ResetNavFillStats();

// A breadth-first fill under way: the cells reached, in the order reached,
// as column | row << 16, the first `tail` of a queue with room for every
// cell; those before `head` have had their neighbours reached.
struct NavFillRun {
  NavFillStart start;
  std::vector<uint32_t> queue;
  size_t head = 0, tail = 0;
  bool Done() const { return head == tail; }
};

struct NavGrid {
  std::vector<uint16_t> distances;  // 1 the fighter's cell, 0 not reached (yet); read them through Distance
  std::vector<uint8_t> walkBits;
  std::vector<int8_t> jumpLinks;  // [cell][left, right]: signed column distance, 0 none
  int32_t width = 0;
  int32_t height = 0;

  bool HasArrays() const { return width > 0 && height > 0 && !walkBits.empty(); }
  bool Inside(int32_t c, int32_t r) const { return c >= 0 && r >= 0 && c < width && r < height; }
  // Within the cells the map's end lets a fighter stand in: it holds every
  // fighter a cell inside the left and right ends and the back row, the
  // front row open to the last pixel.
  bool WithinMapEnd(int32_t c, int32_t r) const { return c >= 1 && r >= 1 && c < width - 1 && r < height; }
  int32_t Index(int32_t c, int32_t r) const { return c + r * width; }
  // The distance of (c, r) in the fill last asked for, 0 outside the grid or
  // where the fill never comes: the fill runs until it has reached the cell
  // or every cell it reaches.
  uint16_t Distance(int32_t c, int32_t r) {
    if (!Inside(c, r)) return 0;
    const auto i = static_cast<size_t>(Index(c, r));
    if (!Known(i)) RunFill(&distances[i], NAV_ANY_DISTANCE);
    return distances[i];
  }
  // Whether (c, r) lies `n` (1 or more) away in the fill last asked for: the
  // fill runs until it has reached the cell or every cell as near as `n`.
  bool IsAtDistance(int32_t c, int32_t r, int32_t n) {
    if (!Inside(c, r) || n < 1 || n > NAV_MAX_DISTANCE) return false;
    const auto i = static_cast<size_t>(Index(c, r));
    if (!Known(i)) RunFill(&distances[i], static_cast<uint32_t>(n));
    return distances[i] == n;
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
  // Runs the fill asked for to its end.
  void SettleFill();
  // Before the walk bits or jump links change: the fill asked for runs on
  // the grid it was asked on, and no later fill is taken from it.
  void BeforeChange();
  // Changes, to a number no grid had before, whenever the fill asked for
  // comes to stand for another start or grid: what is worked out from the
  // distances, the walk bits and the links alone holds while it stays.
  uint64_t FillSerial() const { return serial_; }

 private:
  static constexpr uint32_t NAV_ANY_DISTANCE = 0x10000;
  static constexpr int32_t NAV_MAX_DISTANCE = 0xFFFF;
  // Nothing a read asks is left to fill: the distance is there, or the fill is done.
  bool Known(size_t i) const {
    return !fillPending_ && !checkPending_ && (distances[i] != 0 || fill_.Done());
  }
  // Runs the fill asked for until `*stop` is reached, every cell as near as
  // `level` is, or it is done.
  void RunFill(const uint16_t* stop, uint32_t level);
  void CheckFill();
  // A fill from `start` into `d`, which holds 0 everywhere but at the cells
  // `run` reached before: those are cleared.
  void BeginFill(const NavFillStart& start, uint16_t* d, NavFillRun& run) const;
  void AdvanceFill(uint16_t* d, NavFillRun& run, const uint16_t* stop, uint32_t level) const;

  NavFillStart asked_;       // the start last asked for
  NavFillRun fill_;          // the distances' fill, from fill_.start
  bool fillPending_ = false;  // the distances are not yet those asked for
  bool fillCurrent_ = false;  // the distances are filled from fill_.start over the grid as it is
  uint64_t serial_ = 0;
  // The check's copy: the fill run whole when it was asked for.
  bool checkPending_ = false;  // not yet compared
  bool checkDiffered_ = false;  // counted among the differing
  std::vector<uint16_t> checkDistances_;
  NavFillRun checkFill_;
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
