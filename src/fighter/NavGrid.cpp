// The computer player's navigation grid: walk bits, jump links, the distance
// fill from the fighter's cell, the way-point, the probes and the safe spot.
#include <algorithm>
#include <bit>
#include <cstdlib>

#include "data/StageMap.h"
#include "fighter/CpuBrain.h"
#include "fighter/CpuWorld.h"
#include "fighter/Fighter.h"
#include "fighter/FighterWorld.h"
#include "platform/IntOps.h"
#include "platform/Random.h"

namespace {

constexpr int32_t SCREEN = 32000;
constexpr int32_t ZONE_WIDTH = 80;
constexpr int32_t PROBE_STEPS = 24;
constexpr int32_t SAFE_SPOT_RINGS = 10;

int32_t CentreHeight(FighterGround& g, int32_t c, int32_t r) { return g.GetGroundHeight(c * 8 + 4, r * 8 + 4); }

// The first and the last column a fighter held in the view stands in, with
// the view's left edge at `scroll`.
int32_t FirstViewColumn(int32_t scroll) { return (scroll + VIEW_LEFT) / MAP_CELL_PIXELS; }
int32_t LastViewColumn(int32_t scroll) { return (scroll + VIEW_RIGHT) / MAP_CELL_PIXELS; }

// The eight directions clockwise from up, as the open-direction picks number them.
constexpr int32_t DIRECTIONS[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

}  // namespace

uint8_t WalkBitFor(int32_t dc, int32_t dr) {
  static constexpr uint8_t BITS[3][3] = {
      {WALK_UP_LEFT, WALK_UP, WALK_UP_RIGHT}, {WALK_LEFT, 0, WALK_RIGHT}, {WALK_DOWN_LEFT, WALK_DOWN, WALK_DOWN_RIGHT}};
  if (dc < -1 || dc > 1 || dr < -1 || dr > 1) return 0;
  return BITS[dr + 1][dc + 1];
}

JumpFigures ComputeJumpFigures(int32_t jumpPower, int32_t walkSpeed) {
  JumpFigures j;
  j.launch = jumpPower * 3 / 2 + 405;
  j.rise = (j.launch / 30) * j.launch / 2;
  j.airTime = j.launch / 15;
  j.reach = 2 * j.airTime * walkSpeed / 800;
  return j;
}

JumpFigures CpuBrain::GetJumpFigures() {
  if (!owner_) return {};
  return ComputeJumpFigures(owner_->GetJumpPower(0), owner_->GetWalkSpeed());
}

void CpuBrain::InitNavGrid(int32_t width, int32_t height) {
  grid_ = NavGrid{};
  if (width < 1 || height < 1) return;
  grid_.width = width;
  grid_.height = height;
  const size_t cells = static_cast<size_t>(width) * static_cast<size_t>(height);
  grid_.distances.assign(cells, 0);
  grid_.walkBits.assign(cells, 0);
  grid_.jumpLinks.assign(cells * 2, 0);
  RebuildWalkBits();
  RebuildJumpLinks();
  zoneWidth_ = ZONE_WIDTH;
  zoneHeight_ = height * 8 / 4;
}

void CpuBrain::RebuildWalkBits() { BuildWalkBits(0, 0, grid_.width, grid_.height); }
void CpuBrain::RebuildJumpLinks() { BuildJumpLinks(0, 0, grid_.width, grid_.height); }
void CpuBrain::RebuildWalkBitsAround(int32_t column, int32_t row) {
  BuildWalkBits(column - 1, row - 1, column + 2, row + 2);
}

void CpuBrain::BuildWalkBits(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!owner_ || !grid_.HasArrays()) return;
  grid_.BeforeChange();
  left = std::max(left, 0);
  top = std::max(top, 0);
  right = std::min(right, grid_.width);
  bottom = std::min(bottom, grid_.height);
  FighterGround& g = GetFighterGround();
  const int32_t rise = GetJumpFigures().rise;
  for (int32_t r = top; r < bottom; ++r)
    for (int32_t c = left; c < right; ++c) grid_.walkBits[grid_.Index(c, r)] = 0;
  // The cells past the map's end hold no fighter, free as their floor is: a
  // way through them, round a pillar by the back row say, would have the
  // fighter push against the map's end for good.
  const auto standable = [&](int32_t c, int32_t r) { return grid_.WithinMapEnd(c, r) && g.IsCellFree(c, r); };
  // Up, right, down, left, then the corners; a corner only past two open sides.
  static constexpr int32_t ORDER[8][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  for (int32_t r = top; r < bottom; ++r) {
    for (int32_t c = left; c < right; ++c) {
      if (!standable(c, r)) continue;
      const int32_t h0 = CentreHeight(g, c, r);
      uint8_t bits = 0;
      uint8_t reversible = 0;  // walk bits of the orthogonal sides one can come back from
      for (const auto& d : ORDER) {
        const int32_t dc = d[0], dr = d[1];
        const bool diagonal = dc != 0 && dr != 0;
        const uint8_t sideX = WalkBitFor(dc, 0), sideY = WalkBitFor(0, dr);
        if (diagonal && !((bits & sideX) && (bits & sideY))) continue;
        const int32_t nc = c + dc, nr = r + dr;
        if (!standable(nc, nr)) continue;
        const int32_t h1 = CentreHeight(g, nc, nr);
        if ((h1 - h0) * 100 > rise) continue;
        const bool dropWithin = (h0 - h1) * 100 <= rise;
        const uint8_t bit = WalkBitFor(dc, dr);
        if (!diagonal) {
          bits |= bit;
          if (dropWithin) reversible |= bit;
        } else if (!(dropWithin && (!(reversible & sideX) || !(reversible & sideY)))) {
          bits |= bit;
        }
      }
      grid_.walkBits[grid_.Index(c, r)] = bits;
    }
  }
}

void CpuBrain::BuildJumpLinks(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  if (!owner_ || !grid_.HasArrays()) return;
  grid_.BeforeChange();
  const JumpFigures j = GetJumpFigures();
  left = std::max(left - j.reach, 0);
  right = std::min(right + j.reach, grid_.width);
  top = std::max(top, 0);
  bottom = std::min(bottom, grid_.height);
  FighterGround& g = GetFighterGround();
  for (int32_t r = top; r < bottom; ++r)
    for (int32_t c = left; c < right; ++c) {
      grid_.SetLink(c, r, NAV_LINK_LEFT, 0);
      grid_.SetLink(c, r, NAV_LINK_RIGHT, 0);
    }
  // No jump from or onto a cell past the map's end, as no walk.
  const auto standable = [&](int32_t c, int32_t r) { return grid_.WithinMapEnd(c, r) && g.IsCellFree(c, r); };
  for (int32_t r = top; r < bottom; ++r) {
    for (int32_t c = left; c < right; ++c) {
      if (!standable(c, r)) continue;
      const int32_t h0 = CentreHeight(g, c, r);
      for (int32_t s = -1; s <= 1; s += 2) {
        const int32_t side = s < 0 ? NAV_LINK_LEFT : NAV_LINK_RIGHT;
        if (grid_.Link(c, r, side) != 0 || !grid_.Inside(c + s, r)) continue;
        if (grid_.Bits(c + s, r) & WalkBitFor(-s, 0)) continue;
        // The scan for a landing begins two cells out, so the cell right
        // beside the take-off is looked at here: ground more than the rise
        // higher there blocks the jump as it would further on. Left
        // untested, it would let a link cross a wall one cell thick, which
        // no jump of the fighter clears.
        if ((CentreHeight(g, c + s, r) - h0) * 100 > j.rise) continue;
        for (int32_t i = 2; i <= j.reach + 1; ++i) {
          const int32_t lc = c + i * s;
          if (!grid_.Inside(lc, r)) break;
          const int32_t h1 = CentreHeight(g, lc, r);
          if ((h1 - h0) * 100 > j.rise) break;
          if (!standable(lc, r) || (h0 - h1) * 100 > j.rise) continue;
          const int32_t d = i * s;
          if (d > -128 && d < 128) {
            grid_.SetLink(c, r, side, static_cast<int8_t>(d));
            grid_.SetLink(lc, r, side == NAV_LINK_LEFT ? NAV_LINK_RIGHT : NAV_LINK_LEFT, static_cast<int8_t>(-d));
          }
          break;
        }
      }
    }
  }
}

NavFillStart CpuBrain::FloodWindow() const {
  FighterGround& g = GetFighterGround();
  const int32_t scroll = g.GetScrollX();
  NavFillStart w;
  w.windowLeft = scroll / MAP_CELL_PIXELS;
  if (heldViewEdge_ < 0) w.firstColumn = FirstViewColumn(scroll);
  if (heldViewEdge_ > 0) w.lastColumn = LastViewColumn(scroll);
  if (GetCpuWorld().GetPlayMode() != PLAY_MODE_SURVIVAL || !owner_) return w;
  const int32_t column = owner_->GetX() / WORLD_CELL;
  if (column >= w.windowLeft && column < w.windowLeft + NAV_WINDOW_COLUMNS) return w;
  // Maps narrower than the window start it at their left edge.
  w.windowLeft = std::max(0, std::min(column - NAV_WINDOW_COLUMNS / 2, grid_.width - NAV_WINDOW_COLUMNS));
  return w;
}

// -1 for a way-point left of the columns the view lets a fighter stand in,
// 1 right of them, 0 among them.
int32_t CpuBrain::WayPastView() const {
  const int32_t scroll = GetFighterGround().GetScrollX();
  return wayColumn_ < FirstViewColumn(scroll) ? -1 : wayColumn_ > LastViewColumn(scroll) ? 1 : 0;
}

// The view keeps a fighter VIEW_LEFT and VIEW_RIGHT pixels from its edges
// and follows one that pushes against an edge, unless someone stands at the
// other. The fill's window holds the view's columns and one more, the
// column at each edge that the margin covers whole among them: a way
// through one of them is taken as the view follows. While someone else holds
// the view, it is no way at all, and a fighter whose way led there would
// push against the edge for as long as they stay. Found pushing against an
// edge for its way-point past it, the view not following, the computer
// player fills its way over the columns it can stand in, until the view
// moves. In survival it goes beyond the view as it likes.
void CpuBrain::NoteHeldView() {
  const int32_t scroll = GetFighterGround().GetScrollX();
  if (heldViewEdge_ != 0 && heldViewScroll_ != scroll) heldViewEdge_ = 0;
  if (!navigating_ || GetCpuWorld().GetPlayMode() == PLAY_MODE_SURVIVAL) return;
  const int32_t sx = owner_->GetX() / 100 - scroll;
  const int32_t past = WayPastView();
  // The stick's run says which way it pushed last step.
  if ((past < 0 && sx <= VIEW_LEFT && stickXRun_ < 0) || (past > 0 && sx >= VIEW_RIGHT && stickXRun_ > 0)) {
    heldViewEdge_ = static_cast<int8_t>(past);
    heldViewScroll_ = scroll;
  }
}

// The fill starts where the fighter stands; in the air, where it last stood.
void CpuBrain::FloodFill() {
  if (!owner_ || !grid_.HasArrays()) return;
  if (!owner_->IsAirborne()) {
    floodColumn_ = owner_->GetX() / WORLD_CELL;
    floodRow_ = owner_->GetY() / WORLD_CELL;
  }
  NavFillStart start = FloodWindow();
  start.column = floodColumn_;
  start.row = floodRow_;
  grid_.AskFill(start);
}

namespace {

NavFillMode g_fillMode = NavFillMode::Memo;
NavFillStats g_fillStats;
uint64_t g_lastFillSerial = 0;
// What a read that waits for no cell points at.
constexpr uint16_t NO_CELL = 0;

}  // namespace

void SetNavFillMode(NavFillMode mode) { g_fillMode = mode; }
NavFillStats GetNavFillStats() { return g_fillStats; }
void ResetNavFillStats() { g_fillStats = NavFillStats{}; }

// Most steps ask for the fill from the start the distances already hold,
// and many never read the distances at all: the fill runs only when read.
void NavGrid::AskFill(const NavFillStart& start) {
  if (!HasArrays()) return;
  ++g_fillStats.asked;
  asked_ = start;
  if (g_fillMode == NavFillMode::EveryStep) {
    std::fill(distances.begin(), distances.end(), 0);
    fill_.head = fill_.tail = 0;
    fillPending_ = true;
    serial_ = ++g_lastFillSerial;
    SettleFill();
    return;
  }
  fillPending_ = !(fillCurrent_ && fill_.start == start);
  if (fillPending_)
    serial_ = ++g_lastFillSerial;
  else
    ++g_fillStats.reused;
  if (g_fillMode == NavFillMode::Check) {
    checkDistances_.assign(distances.size(), 0);
    checkFill_.head = checkFill_.tail = 0;
    BeginFill(start, checkDistances_.data(), checkFill_);
    AdvanceFill(checkDistances_.data(), checkFill_, &NO_CELL, NAV_ANY_DISTANCE);
    checkPending_ = true;
  }
}

void NavGrid::SettleFill() {
  if (fillPending_ || checkPending_ || !fill_.Done()) RunFill(&NO_CELL, NAV_ANY_DISTANCE);
}

void NavGrid::RunFill(const uint16_t* stop, uint32_t level) {
  if (fillPending_) {
    BeginFill(asked_, distances.data(), fill_);
    ++g_fillStats.run;
    if (g_fillMode == NavFillMode::Check) g_fillStats.wholeCells += checkFill_.tail;
    fillCurrent_ = true;
    fillPending_ = false;
  }
  const size_t head = fill_.head;
  AdvanceFill(distances.data(), fill_, stop, level);
  g_fillStats.cells += fill_.head - head;
  if (checkPending_ || (g_fillMode == NavFillMode::Check && fill_.head != head)) CheckFill();
}

// The distances filled so far are the copy's, and a cell not yet reached
// lies farther than the cell the fill takes next, or is never reached.
void NavGrid::CheckFill() {
  if (checkPending_) {
    checkPending_ = false;
    checkDiffered_ = false;
    ++g_fillStats.compared;
  }
  if (checkDiffered_) return;
  const uint32_t next = fill_.Done() ? NAV_ANY_DISTANCE
                                     : distances[(fill_.queue[fill_.head] & 0xFFFF) +
                                                 (fill_.queue[fill_.head] >> 16) * static_cast<uint32_t>(width)];
  for (size_t k = 0; k < distances.size(); ++k) {
    const uint16_t d = distances[k], whole = checkDistances_[k];
    if (d != 0 ? d == whole : whole == 0 || whole > next) continue;
    checkDiffered_ = true;
    ++g_fillStats.differing;
    return;
  }
}

void NavGrid::BeforeChange() {
  if (fillCurrent_ || fillPending_) ++g_fillStats.changes;
  if (fillPending_ || !fill_.Done()) ++g_fillStats.settled;
  SettleFill();
  fillCurrent_ = false;
  serial_ = ++g_lastFillSerial;
}

void NavGrid::BeginFill(const NavFillStart& start, uint16_t* d, NavFillRun& run) const {
  const auto cells = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Every cell joins the queue at most once.
  if (run.queue.size() < cells) run.queue.resize(cells);
  const uint32_t* const q = run.queue.data();
  for (size_t k = 0; k < run.tail; ++k) d[(q[k] & 0xFFFF) + (q[k] >> 16) * static_cast<uint32_t>(width)] = 0;
  run.start = start;
  run.head = run.tail = 0;
  if (!Inside(start.column, start.row)) return;
  d[Index(start.column, start.row)] = 1;
  run.queue[run.tail++] = static_cast<uint32_t>(start.column) | static_cast<uint32_t>(start.row) << 16;
}

// Breadth first: each cell is taken from the queue once, so a fill costs the
// cells it reaches, not their count times the longest way; and only the
// cells the fill before reached are cleared. The queue holds the cells in
// the order they are reached whenever the fill stops and goes on, so a fill
// taken up again reaches every cell at the distance a whole one gives it.
void NavGrid::AdvanceFill(uint16_t* d, NavFillRun& run, const uint16_t* stop, uint32_t level) const {
  uint32_t* const q = run.queue.data();
  // The columns walked in, and those a jump lands in.
  const int32_t firstColumn = std::max(run.start.firstColumn, 0);
  const int32_t lastColumn = std::min(run.start.lastColumn, width - 1);
  const int32_t windowLeft = std::max(run.start.windowLeft, firstColumn);
  const int32_t windowRight = std::min(run.start.windowLeft + NAV_WINDOW_COLUMNS, lastColumn);  // inclusive
  const uint8_t* const bits = walkBits.data();
  const int8_t* const links = jumpLinks.data();
  size_t head = run.head, tail = run.tail;
  // The queue holds each cell as column | row << 16, which spares a
  // division per cell.
  const auto reach = [&](int32_t c, int32_t r, int32_t i, uint16_t n) {
    if (d[i] != 0) return;
    d[i] = n;
    q[tail++] = static_cast<uint32_t>(c) | static_cast<uint32_t>(r) << 16;
  };
  constexpr int8_t DC[8] = {-1, 0, 1, -1, 1, -1, 0, 1};  // the walk bits' neighbours
  constexpr int8_t DR[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
  int32_t step[8];   // the neighbours as index offsets
  uint32_t move[8];  // and as offsets of a queue entry, for cells whose neighbours all lie in the map
  for (int32_t k = 0; k < 8; ++k) {
    step[k] = DC[k] + DR[k] * width;
    move[k] = static_cast<uint32_t>(DC[k]) + (static_cast<uint32_t>(DR[k]) << 16);
  }
  // Cells are taken in the order of their distances: once the next is as
  // far as `level`, every cell nearer than that has been reached.
  for (; head < tail && *stop == 0; ++head) {
    const int32_t c = static_cast<int32_t>(q[head] & 0xFFFF), r = static_cast<int32_t>(q[head] >> 16);
    const int32_t i = c + r * width;
    const uint16_t n = d[i];
    if (n >= level) break;
    if (n == NAV_MAX_DISTANCE) continue;  // the farthest a distance counts
    const uint16_t next = static_cast<uint16_t>(n + 1);
    // Away from the map's edges and the window's every neighbour is a cell
    // the fill may walk to. The set bits are taken lowest first, the order
    // the neighbours join the queue in.
    if (c >= 1 && c + 1 < width && r >= 1 && r + 1 < height && c > windowLeft && c < windowRight) {
      for (uint32_t b = bits[i]; b != 0; b &= b - 1) {
        const int32_t k = std::countr_zero(b);
        const int32_t j = i + step[k];
        if (d[j] != 0) continue;
        d[j] = next;
        q[tail++] = q[head] + move[k];
      }
    } else {
      for (uint32_t b = bits[i]; b != 0; b &= b - 1) {
        const int32_t k = std::countr_zero(b);
        const int32_t nc = c + DC[k], nr = r + DR[k];
        if (Inside(nc, nr) && nc >= windowLeft && nc <= windowRight) reach(nc, nr, i + step[k], next);
      }
    }
    const int8_t* const link = links + static_cast<size_t>(i) * 2;
    for (int32_t side = NAV_LINK_LEFT; side <= NAV_LINK_RIGHT; ++side) {
      if (link[side] != 0 && c + link[side] >= firstColumn && c + link[side] <= lastColumn)
        reach(c + link[side], r, i + link[side], next);
    }
  }
  run.head = head;
  run.tail = tail;
}

void CpuBrain::UpdateGoalPosition() {
  if (mode_ == CPU_MODE_EVADE) return;
  CpuWorld& world = GetCpuWorld();
  if (mode_ == CPU_MODE_FETCH_WEAPON && targetWeapon_) {
    CpuWeaponView w;
    if (world.GetWeaponView(targetWeapon_, w)) {
      goalX_ = w.x;
      goalY_ = w.y;
      goalZ_ = w.z;
    }
    return;
  }
  if (mode_ == CPU_MODE_FETCH_ITEM && targetItem_) {
    CpuItemView it;
    if (world.GetItemView(targetItem_, it)) {
      goalX_ = it.x * 100;
      goalY_ = it.y * 100;
      goalZ_ = 0;
    }
    return;
  }
  if (target_) {
    goalX_ = target_->GetX();
    goalY_ = target_->GetY();
    goalZ_ = target_->GetZ();
  }
}

void CpuBrain::FollowPath() {
  if (!owner_ || !grid_.HasArrays()) return;
  UpdateGoalPosition();
  NoteHeldView();
  // Asked for here, run only if read below or later.
  FloodFill();
  const Fighter& f = *owner_;
  // A goal past the map's end, a weapon lying in the back row say, is come
  // to from the nearest cell a fighter stands in: no way leads into its own.
  const int32_t goalC = std::clamp(goalX_ / WORLD_CELL, 1, std::max(1, grid_.width - 2));
  const int32_t goalR = std::clamp(goalY_ / WORLD_CELL, 1, std::max(1, grid_.height - 1));
  const int32_t left = GetFighterGround().GetScrollX() * 100;
  const bool onScreen =
      f.GetX() - left >= 0 && f.GetX() - left < SCREEN && goalX_ - left >= 0 && goalX_ - left < SCREEN;
  const int32_t rise = GetJumpFigures().rise;
  if (!(onScreen && (mode_ == CPU_MODE_EVADE || goalC != wayColumn_ || goalR != wayRow_ || f.GetZ() - goalZ_ >= rise))) {
    navigating_ = 0;
    return;
  }
  navigating_ = 1;
  // The way-point follows from the fill, the grid and the goal's cell alone:
  // while none of them changed, the walk back finds what it found last.
  if (lastWalk_.fill == grid_.FillSerial() && lastWalk_.goalColumn == goalC && lastWalk_.goalRow == goalR) {
    if (lastWalk_.found) {
      wayColumn_ = lastWalk_.column;
      wayRow_ = lastWalk_.row;
    }
    if (heldViewEdge_ != 0 && WayPastView() == heldViewEdge_) navigating_ = 0;
    return;
  }
  ++g_fillStats.walks;
  WayPointWalk walk{grid_.FillSerial(), goalC, goalR};
  const auto setWayPoint = [&](int32_t wc, int32_t wr) {
    wayColumn_ = walk.column = wc;
    wayRow_ = walk.row = wr;
    walk.found = true;
  };
  int32_t c = goalC, r = goalR;
  uint32_t n = grid_.Distance(c, r);
  // A goal in the fighter's own cell is its own way-point. The walk back
  // from the goal takes no step there and would leave the way-point of an
  // earlier goal standing, which would keep steering the fighter away from
  // a goal it already stands on.
  if (c == floodColumn_ && r == floodRow_ && n == 1) setWayPoint(c, r);
  // Candidates in their tie order: left, right, up-left, up-right,
  // down-left, down-right, up, down, then the left and the right link.
  static constexpr int32_t STEPS[8][2] = {{-1, 0}, {1, 0}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}, {0, -1}, {0, 1}};
  int32_t previous = -1;
  while (!(c == floodColumn_ && r == floodRow_) && n > 1) {
    int32_t best = -1, bestScore = 0, bestC = 0, bestR = 0;
    const auto consider = [&](int32_t k, int32_t nc, int32_t nr) {
      const int32_t score = std::abs(floodColumn_ - nc) + std::abs(floodRow_ - nr) + std::abs(goalC - nc) +
                            std::abs(goalR - nr);
      if (best < 0 || score < bestScore) {
        best = k;
        bestScore = score;
        bestC = nc;
        bestR = nr;
      }
    };
    for (int32_t k = 0; k < 8; ++k) {
      const int32_t nc = c + STEPS[k][0], nr = r + STEPS[k][1];
      if (!grid_.IsAtDistance(nc, nr, static_cast<int32_t>(n) - 1)) continue;
      if (!(grid_.Bits(nc, nr) & WalkBitFor(-STEPS[k][0], -STEPS[k][1]))) continue;
      consider(k, nc, nr);
    }
    for (int32_t side = NAV_LINK_LEFT; side <= NAV_LINK_RIGHT; ++side) {
      const int8_t link = grid_.Link(c, r, side);
      if (link != 0 && grid_.IsAtDistance(c + link, r, static_cast<int32_t>(n) - 1)) consider(8 + side, c + link, r);
    }
    if (best < 0) break;
    if (best != previous || best >= 8) setWayPoint(c, r);
    previous = best;
    c = bestC;
    r = bestR;
    --n;
  }
  lastWalk_ = walk;
  // A walk that found no way kept the way-point past the edge, where the
  // fill reaches nothing: it steers at its goal instead.
  if (heldViewEdge_ != 0 && WayPastView() == heldViewEdge_) navigating_ = 0;
}

bool CpuBrain::HasLineOfSight(int32_t dx, int32_t dy) {
  if (!owner_ || !grid_.HasArrays()) return true;
  FighterGround& g = GetFighterGround();
  const int32_t x = owner_->GetX(), y = owner_->GetY();
  int32_t c = x / WORLD_CELL, r = y / WORLD_CELL;
  const int32_t cdx = (x + dx) / WORLD_CELL - c, cdy = (y + dy) / WORLD_CELL - r;
  const int32_t ax = std::abs(cdx), ay = std::abs(cdy);
  const int32_t steps = std::max(ax, ay);
  const int32_t side = cdx < 0 ? NAV_LINK_LEFT : NAV_LINK_RIGHT;
  int32_t ex = 0, ey = 0;
  for (int32_t i = 0; i < steps; ++i) {
    ex += ax;
    ey += ay;
    if (ex >= steps) {
      ex -= steps;
      c += Sign(cdx);
    }
    if (ey >= steps) {
      ey -= steps;
      r += Sign(cdy);
    }
    const int32_t vc = std::clamp(c, 0, grid_.width - 1), vr = std::clamp(r, 0, grid_.height - 1);
    if (cdx != 0 && grid_.Link(vc, vr, side) != 0) return true;
    if (!g.IsCellFree(vc, vr)) return false;
  }
  return true;
}

bool CpuBrain::IsWalkableAt(int32_t dx, int32_t dy) {
  if (!owner_ || !grid_.HasArrays()) return false;
  const int32_t c = std::clamp((owner_->GetX() + dx) / WORLD_CELL, 0, grid_.width - 1);
  const int32_t r = std::clamp((owner_->GetY() + dy) / WORLD_CELL, 0, grid_.height - 1);
  return GetFighterGround().IsCellFree(c, r) != 0;
}

bool CpuBrain::CanStandAt(int32_t dx, int32_t dy) {
  if (!owner_ || !grid_.HasArrays()) return false;
  const int32_t x = owner_->GetX() + dx, y = owner_->GetY() + dy;
  if (x < 0 || y < 0) return false;
  return grid_.WithinMapEnd(x / WORLD_CELL, y / WORLD_CELL) && GetFighterGround().IsCellFree(x / WORLD_CELL, y / WORLD_CELL) != 0;
}

namespace {

int32_t PickOpenDirection(const Fighter* owner, int32_t stepPixels) {
  if (!owner) return 0;
  FighterGround& g = GetFighterGround();
  int32_t open[8];
  int32_t m = 0;
  for (int32_t d = 0; d < 8; ++d) {
    int32_t px = owner->GetX() / 100, py = owner->GetY() / 100;
    int32_t cc = px / 8, cr = py / 8;
    bool closed = false;
    for (int32_t i = 0; i < PROBE_STEPS && !closed; ++i) {
      px += DIRECTIONS[d][0] * stepPixels;
      py += DIRECTIONS[d][1];
      const int32_t nc = px < 0 ? -1 : px / 8, nr = py < 0 ? -1 : py / 8;
      if (nc == cc && nr == cr) continue;
      cc = nc;
      cr = nr;
      if (!g.IsCellFree(nc, nr)) closed = true;
    }
    if (!closed) open[m++] = d;
  }
  const int32_t r = Random() % (m + 1);
  return r == 0 ? 0 : open[r - 1] + 1;
}

}  // namespace

int32_t CpuBrain::PickOpenDirectionNear() { return PickOpenDirection(owner_, 2); }
int32_t CpuBrain::PickOpenDirectionFar() { return PickOpenDirection(owner_, 4); }

void CpuBrain::BuildDangerMap() {
  for (uint8_t& d : danger_) d = 0;
  if (!owner_ || zoneWidth_ <= 0 || zoneHeight_ <= 0) return;
  const int32_t scroll = GetFighterGround().GetScrollX();
  bool stamped[16] = {};
  for (const Fighter& c : g_Fighters) {
    if (&c == owner_ || !c.IsActive() || c.GetAction() == ACT_OUT || c.GetTeam() == owner_->GetTeam()) continue;
    const int32_t sx = c.GetX() / 100 - scroll;
    if (sx < 0 || sx > 319) continue;
    const int32_t col = sx / zoneWidth_, row = c.GetY() / 100 / zoneHeight_;
    if (col < 0 || col > 3 || row < 0 || row > 3 || stamped[row * 4 + col]) continue;
    stamped[row * 4 + col] = true;
    for (int32_t i = 0; i < 16; ++i) {
      const int32_t v = std::abs(i % 4 - col) + std::abs(i / 4 - row) + 1;
      if (danger_[i] == 0 || v < danger_[i]) danger_[i] = static_cast<uint8_t>(v);
    }
  }
}

void CpuBrain::PickSafeSpot() {
  if (!owner_ || !grid_.HasArrays() || zoneWidth_ <= 0 || zoneHeight_ <= 0) return;
  const int32_t scroll = GetFighterGround().GetScrollX();
  const int32_t gsx = goalX_ / 100 - scroll, gsy = goalY_ / 100;
  uint8_t v = 0;
  if (gsx >= 0 && gsy >= 0 && gsx / zoneWidth_ < 4 && gsy / zoneHeight_ < 4)
    v = danger_[gsy / zoneHeight_ * 4 + gsx / zoneWidth_];
  uint8_t most = 0;
  for (uint8_t d : danger_) most = std::max(most, d);
  if (v == most) return;
  int32_t zones[16];
  int32_t count = 0;
  for (int32_t i = 0; i < 16; ++i)
    if (danger_[i] == most) zones[count++] = i;
  // Each zone once, in random order.
  while (count > 0) {
    const int32_t pick = Random() % count;
    const int32_t zone = zones[pick];
    zones[pick] = zones[--count];
    const int32_t zc = zone % 4, zr = zone / 4;
    const int32_t cc = (scroll + zoneWidth_ / 2 + zc * zoneWidth_) / 8;
    const int32_t cr = (zr * zoneHeight_ + zoneHeight_ / 2) / 8;
    for (int32_t k = 0; k <= SAFE_SPOT_RINGS; ++k) {
      for (int32_t i = 0; i < (k == 0 ? 1 : 4 * k); ++i) {
        int32_t dc = 0, dr = 0;
        if (k > 0) {
          const int32_t leg = i / k, t = i % k;
          if (leg == 0) { dc = t; dr = -k + t; }
          else if (leg == 1) { dc = k - t; dr = t; }
          else if (leg == 2) { dc = -t; dr = k - t; }
          else { dc = -k + t; dr = -t; }
        }
        const int32_t c = cc + dc, r = cr + dr;
        if (!grid_.Inside(c, r) || grid_.Distance(c, r) == 0) continue;
        goalX_ = c * WORLD_CELL + 400;
        goalY_ = r * WORLD_CELL + 400;
        return;
      }
    }
  }
}
