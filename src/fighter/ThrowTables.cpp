// The holds' and throws' frame windows. Each row is written as the frames
// it starts on; a window lasts until the next one begins.
#include "fighter/ThrowTables.h"

#include "data/SystemResources.h"

namespace {

using P = PoseWindow;
using L = ThrowLockStep;
using E = ThrowVictimEvent;

// ---- the thrower of a front throw --------------------------------------------------------
// The special character's cycle of frames 1 to 45 is worked out in the step.
constexpr P KIND1_FRONT_POSES[] = {{46, 56, OWN}, {51, 57, OWN}};
// No axis flags: frame 1 takes the lock off, as this victim steers itself beside the thrower.
constexpr L KIND1_FRONT_LOCKS[] = {{1, 0, 0, 0, 0}};

// The starting frames in a pose table must rise, because PoseAt stops at the first window that
// lies ahead. Frame 12 here shows pose 11, which began on frame 9 and lasts through frame 40.
constexpr P FRONT0_POSES[] = {{1, 31, COMMON}, {5, 30, COMMON}, {9, 11, OWN},
                              {41, 30, COMMON}, {49, 31, COMMON}, {53, 30, COMMON}};
// Locks are applied on their exact frames and the pose windows don't move them, so a lock that
// goes with a pose repeats its starting frame, as 5, 9, 41 and 49 do here.
constexpr L FRONT0_LOCKS[] = {{1, LOCK_XYZ, -16, 0, 0}, {5, LOCK_XYZ, -8, 0, -4}, {9, LOCK_XYZ, 8, 0, -8},
                              {41, LOCK_XYZ, -10, 0, -16}, {49, LOCK_XYZ, -16, 0, 0}};
// Frames 20 to 31 flicker once the thrower has landed (in the step).
constexpr P FRONT1_POSES[] = {{1, 31, COMMON}, {5, 10, OWN}, {10, 11, OWN}, {15, 12, OWN}, {20, 13, OWN}, {50, 6, COMMON}};
constexpr L FRONT1_LOCKS[] = {{1, LOCK_XYZ, -16, 0, 0}};
constexpr P FRONT2_POSES[] = {{1, 31, COMMON}, {8, 17, OWN}};
constexpr L FRONT2_LOCKS[] = {{1, LOCK_XYZ, -16, 0, 0}, {8, LOCK_XYZ, -8, 0, -8}};
constexpr P FRONT3_POSES[] = {{1, 14, OWN},  {8, 15, OWN},  {12, 16, OWN},    {16, 17, OWN},
                              {20, 16, OWN}, {28, 15, OWN}, {32, 2, COMMON}, {36, 4, COMMON}};
constexpr L FRONT3_LOCKS[] = {{1, LOCK_XY, 16, 0, 0}, {8, LOCK_XYZ, -4, 0, -16}, {12, LOCK_XYZ, -14, 0, -8},
                              {14, LOCK_XYZ, -16, 0, -4}};

// ---- the thrower of a back throw ---------------------------------------------------------
constexpr P BACK0_POSES[] = {{1, 31, COMMON}, {6, 30, COMMON}, {12, 11, OWN}, {24, 12, OWN}, {30, 13, OWN}, {54, 6, COMMON}};
constexpr L BACK0_LOCKS[] = {{1, LOCK_XYZ, -16, 0, 0}, {12, LOCK_XYZ, 4, 0, -12}, {24, LOCK_XYZ, 20, 0, 0}};
constexpr P BACK1_POSES[] = {{1, 15, OWN}, {8, 16, OWN}, {24, 17, OWN}, {40, 6, COMMON}};
// Frame 10 frees the height while x and y stay locked. TickBackThrown gives the victim gravity on
// that same frame, so the two numbers belong together.
constexpr L BACK1_LOCKS[] = {{1, LOCK_XYZ, 0, 0, -24}, {10, LOCK_XY, 0, 0, 0}};
constexpr P BACK2_POSES[] = {{1, 52, COMMON}, {4, 53, COMMON}, {20, 33, COMMON}};
constexpr L BACK2_LOCKS[] = {{1, LOCK_XYZ, 0, 0, -24}, {20, LOCK_XYZ, 0, 0, 0}};
constexpr P BACK3_POSES[] = {{1, 31, COMMON}, {4, 30, COMMON}, {8, 21, COMMON},  {12, 20, COMMON},
                             {16, 18, OWN},   {20, 19, OWN},   {28, 18, OWN},    {36, 20, COMMON}};
constexpr L BACK3_LOCKS[] = {{1, LOCK_XY, -16, 0, 0}, {12, LOCK_XYZ, 0, 0, -16}};

// ---- the victims -----------------------------------------------------------------------------
constexpr P FRONT_THROWN0_POSES[] = {{1, 21, COMMON},  {5, 19, COMMON},  {9, 20, COMMON},
                                     {17, 32, COMMON}, {41, 22, COMMON}, {49, 33, COMMON}};
constexpr E FRONT_THROWN0_EVENTS[] = {{49, SND_HIT03, 1, 1}};
constexpr P FRONT_THROWN1_POSES[] = {{1, 15, COMMON}, {5, 16, COMMON}, {20, 17, COMMON}};
// Two part blows without a sound. With 10 pending at both frames they take 10 * 1 / 3 = 3 and 10 *
// 2 / 3 = 6, so rounding down loses one point.
constexpr E FRONT_THROWN1_EVENTS[] = {{5, -1, 1, 3}, {24, -1, 2, 3}};
constexpr P FRONT_THROWN3_POSES[] = {{1, 13, COMMON}, {8, 71, COMMON}, {12, 19, COMMON}, {24, 17, COMMON}};
constexpr E FRONT_THROWN3_EVENTS[] = {{16, SND_HIT02, 1, 1}};

constexpr P BACK_THROWN0_POSES[] = {{1, 16, COMMON}, {12, 17, COMMON}, {24, 33, COMMON}};
constexpr E BACK_THROWN0_EVENTS[] = {{24, SND_HIT03, 1, 1}};
constexpr P BACK_THROWN1_POSES[] = {{1, 18, COMMON}, {24, 17, COMMON}, {36, 18, COMMON}};
constexpr E BACK_THROWN1_EVENTS[] = {{24, SND_HIT02, 1, 1}};
constexpr P BACK_THROWN3_POSES[] = {{1, 16, COMMON}, {12, 17, COMMON}, {25, 19, COMMON}};

// Empty lists give no pose, lock or event, and endFrom 0 gives no end, so a fighter on this script
// is left as it is apart from what its step does.
constexpr ThrowScript NOTHING{{}, {}, {}, 0, 0, 0};

constexpr ThrowScript KIND1_FRONT{KIND1_FRONT_POSES, KIND1_FRONT_LOCKS, {}, 68, ACT_STAND, 0};
// Indexed by style, so the order of the rows matters. Style 2 has no end frame because TickThrow
// waits for the landing, and only style 0 also zeroes the frame counter as it ends.
constexpr ThrowScript FRONT[THROW_STYLES] = {
    {FRONT0_POSES, FRONT0_LOCKS, {}, 81, ACT_STAND, 1},
    {FRONT1_POSES, FRONT1_LOCKS, {}, 61, ACT_IDLE_A, 0},
    {FRONT2_POSES, FRONT2_LOCKS, {}, 0, 0, 0},
    {FRONT3_POSES, FRONT3_LOCKS, {}, 40, ACT_IDLE_A, 0},
    NOTHING,
};
constexpr ThrowScript BACK[THROW_STYLES] = {
    {BACK0_POSES, BACK0_LOCKS, {}, 64, ACT_STAND, 1},
    {BACK1_POSES, BACK1_LOCKS, {}, 56, ACT_IDLE_A, 0},
    {BACK2_POSES, BACK2_LOCKS, {}, 0, 0, 0},
    {BACK3_POSES, BACK3_LOCKS, {}, 44, ACT_IDLE_A, 0},
    NOTHING,
};
// The victims' ends are their own rules (in the step); endFrom stays 0.
constexpr ThrowScript FRONT_THROWN[THROW_STYLES] = {
    {FRONT_THROWN0_POSES, {}, FRONT_THROWN0_EVENTS, 0, 0, 0},
    {FRONT_THROWN1_POSES, {}, FRONT_THROWN1_EVENTS, 0, 0, 0},
    NOTHING,  // its poses follow its flight
    {FRONT_THROWN3_POSES, {}, FRONT_THROWN3_EVENTS, 0, 0, 0},
    NOTHING,
};
constexpr ThrowScript BACK_THROWN[THROW_STYLES] = {
    {BACK_THROWN0_POSES, {}, BACK_THROWN0_EVENTS, 0, 0, 0},
    {BACK_THROWN1_POSES, {}, BACK_THROWN1_EVENTS, 0, 0, 0},
    NOTHING,  // its pose follows the thrower's landing
    {BACK_THROWN3_POSES, {}, {}, 0, 0, 0},
    NOTHING,
};

// Marks a style without damage of its own. ThrowDamage then skips the added amount too and ends at
// its minimum of 1.
constexpr int16_t NONE = -1;
constexpr std::array<int16_t, THROW_STYLES> ALL(int16_t v) { return {v, v, v, v, v}; }

// The throws' damage: the plain throws first, then the pairs.
constexpr ThrowDamageRow DAMAGE[] = {
    {ACT_FRONT_THROW, ThrowStat::Throw, {28, 27, 26, 30, 0}, 100, 0, 7, 10, false},
    {ACT_BACK_THROW, ThrowStat::Throw, {38, 35, 30, 40, 0}, 100, 0, 7, 10, false},
    {ACT_SCREW_THROW, ThrowStat::Throw, {45, 40, 35, 50, 55}, 100, 10, 1, 2, false},
    {ACT_FIREBALL_SPIKE, ThrowStat::Punch, ALL(1), 3, 10, 1, 2, false},
    {ACT_TRIPLE_PUNCH, ThrowStat::Punch, ALL(12), 100, 0, 1, 2, false},
    {ACT_MASSAGE, ThrowStat::Kick, ALL(1), 25, 0, 0, 0, true},
    {ACT_SONIC_THROW, ThrowStat::Throw, {35, 32, 31, 40, NONE}, 100, 0, 80, 100, false},
    {ACT_DOUBLE_SCREW, ThrowStat::Throw, {40, 37, 36, 50, NONE}, 100, 0, 50, 100, false},
    {ACT_GORGEOUS_PUNCH, ThrowStat::Punch, {35, 32, 31, 40, NONE}, 100, 0, 75, 100, false},
    {ACT_ROLLING_SLAM, ThrowStat::Throw, {35, 35, 30, 45, NONE}, 100, 0, 75, 100, false},
    {ACT_SUPER_FIST, ThrowStat::Punch, {20, 25, 15, 17, NONE}, 100, 0, 75, 100, true},
    {ACT_OVERHEAD_KICK, ThrowStat::Kick, ALL(1), 3, 10, 1, 2, false},
    // The special team's victim reckons its own from the thrower's stat.
    {ACT_TEAM_THROWN_A, ThrowStat::Throw, ALL(60), 100, 0, 0, 0, false},
};
// Kept out of DAMAGE because the search there returns the first row of an action, so a second row
// with the same key would not be found.
constexpr ThrowDamageRow TRIPLE_PUNCH_LAST{ACT_TRIPLE_PUNCH, ThrowStat::Punch, ALL(18), 100, 0, 1, 2, false};

// A style outside 0 to 4 falls back to the last one, so -1 and 7 both read index 4 and no table is
// read out of bounds.
int StyleIndex(int style) { return style >= 0 && style < THROW_STYLES ? style : THROW_STYLES - 1; }

}  // namespace

// The four style getters return references to constant tables, so a caller may keep one; the spans
// inside point at the arrays above, which must therefore stay at namespace scope.
const ThrowScript& FrontThrowScript(int style) { return FRONT[StyleIndex(style)]; }
const ThrowScript& BackThrowScript(int style) { return BACK[StyleIndex(style)]; }
const ThrowScript& FrontThrownScript(int style) { return FRONT_THROWN[StyleIndex(style)]; }
const ThrowScript& BackThrownScript(int style) { return BACK_THROWN[StyleIndex(style)]; }
const ThrowScript& Kind1FrontThrowScript() { return KIND1_FRONT; }

// Matches the exact frame, unlike PoseAt, which finds the window a frame lies in. A frame that is
// skipped misses its lock, and null means no change on this frame, not that the victim is free.
const ThrowLockStep* ThrowLockAt(const ThrowScript& script, int32_t frame) {
  for (const ThrowLockStep& l : script.locks)
    if (l.frame == frame) return &l;
  return nullptr;
}

// Also an exact match, so a frame that is stepped twice would return its event, and with it the
// damage, twice.
const ThrowVictimEvent* ThrowEventAt(const ThrowScript& script, int32_t frame) {
  for (const ThrowVictimEvent& e : script.events)
    if (e.frame == frame) return &e;
  return nullptr;
}


// Null for an action without a row. SetThrowDamage uses the result unchecked, so the rows of the
// front and back throws have to stay in the table.
const ThrowDamageRow* ThrowDamageOf(int32_t thrower, int blow) {
  if (thrower == ACT_TRIPLE_PUNCH && blow == 1) return &TRIPLE_PUNCH_LAST;
  for (const ThrowDamageRow& row : DAMAGE)
    if (row.thrower == thrower) return &row;
  return nullptr;
}

// Whole numbers round down at each step, so the order counts. A front throw of style 0 with stat
// 60 gives 60 * 28 / 100 = 16; grip 1 makes it 16 * 12 / 10 = 19, and grip 2 makes it 16 * 7 / 10
// = 11.
int32_t ThrowDamage(const ThrowDamageRow& row, int32_t stat, int style, int grabKind) {
  const int16_t times = row.times[static_cast<size_t>(StyleIndex(style))];
  int32_t d = times == NONE ? 0 : stat * times / row.per + row.added;
  // A zero here guards the division and also switches off the factor for the running grab.
  if (row.runPer != 0) {
    if (grabKind == 1)
      d = d * 12 / 10;
    else if (grabKind == 2)
      d = d * row.runTimes / row.runPer;
  }
  // Even a share of 0, as style 4 has in the plain throws, costs the victim one point.
  return d < 1 ? 1 : d;
}
