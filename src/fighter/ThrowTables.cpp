// The holds' and throws' frame windows. Each row is written as the frames
// it starts on; a window lasts until the next one begins.
#include "fighter/ThrowTables.h"

#include "data/SystemResources.h"

namespace {

using P = ThrowPoseWindow;
using L = ThrowLockStep;
using E = ThrowVictimEvent;

constexpr uint8_t COMMON = 0, OWN = 1;

// ---- the thrower of a front throw --------------------------------------------------------
// The special character's cycle of frames 1 to 45 is worked out in the step.
constexpr P KIND1_FRONT_POSES[] = {{46, OWN, 56}, {51, OWN, 57}};
constexpr L KIND1_FRONT_LOCKS[] = {{1, 0, 0, 0, 0}};

constexpr P FRONT0_POSES[] = {{1, COMMON, 31}, {5, COMMON, 30}, {9, OWN, 11},
                              {41, COMMON, 30}, {49, COMMON, 31}, {53, COMMON, 30}};
constexpr L FRONT0_LOCKS[] = {{1, LOCK_XYZ, -16, 0, 0}, {5, LOCK_XYZ, -8, 0, -4}, {9, LOCK_XYZ, 8, 0, -8},
                              {41, LOCK_XYZ, -10, 0, -16}, {49, LOCK_XYZ, -16, 0, 0}};
// Frames 20 to 31 flicker once the thrower has landed (in the step).
constexpr P FRONT1_POSES[] = {{1, COMMON, 31}, {5, OWN, 10}, {10, OWN, 11}, {15, OWN, 12}, {20, OWN, 13}, {50, COMMON, 6}};
constexpr L FRONT1_LOCKS[] = {{1, LOCK_XYZ, -16, 0, 0}};
constexpr P FRONT2_POSES[] = {{1, COMMON, 31}, {8, OWN, 17}};
constexpr L FRONT2_LOCKS[] = {{1, LOCK_XYZ, -16, 0, 0}, {8, LOCK_XYZ, -8, 0, -8}};
constexpr P FRONT3_POSES[] = {{1, OWN, 14},  {8, OWN, 15},  {12, OWN, 16},    {16, OWN, 17},
                              {20, OWN, 16}, {28, OWN, 15}, {32, COMMON, 2}, {36, COMMON, 4}};
constexpr L FRONT3_LOCKS[] = {{1, LOCK_XY, 16, 0, 0}, {8, LOCK_XYZ, -4, 0, -16}, {12, LOCK_XYZ, -14, 0, -8},
                              {14, LOCK_XYZ, -16, 0, -4}};

// ---- the thrower of a back throw ---------------------------------------------------------
constexpr P BACK0_POSES[] = {{1, COMMON, 31}, {6, COMMON, 30}, {12, OWN, 11}, {24, OWN, 12}, {30, OWN, 13}, {54, COMMON, 6}};
constexpr L BACK0_LOCKS[] = {{1, LOCK_XYZ, -16, 0, 0}, {12, LOCK_XYZ, 4, 0, -12}, {24, LOCK_XYZ, 20, 0, 0}};
constexpr P BACK1_POSES[] = {{1, OWN, 15}, {8, OWN, 16}, {24, OWN, 17}, {40, COMMON, 6}};
constexpr L BACK1_LOCKS[] = {{1, LOCK_XYZ, 0, 0, -24}, {10, LOCK_XY, 0, 0, 0}};
constexpr P BACK2_POSES[] = {{1, COMMON, 52}, {4, COMMON, 53}, {20, COMMON, 33}};
constexpr L BACK2_LOCKS[] = {{1, LOCK_XYZ, 0, 0, -24}, {20, LOCK_XYZ, 0, 0, 0}};
constexpr P BACK3_POSES[] = {{1, COMMON, 31}, {4, COMMON, 30}, {8, COMMON, 21},  {12, COMMON, 20},
                             {16, OWN, 18},   {20, OWN, 19},   {28, OWN, 18},    {36, COMMON, 20}};
constexpr L BACK3_LOCKS[] = {{1, LOCK_XY, -16, 0, 0}, {12, LOCK_XYZ, 0, 0, -16}};

// ---- the victims -----------------------------------------------------------------------------
constexpr P FRONT_THROWN0_POSES[] = {{1, COMMON, 21},  {5, COMMON, 19},  {9, COMMON, 20},
                                     {17, COMMON, 32}, {41, COMMON, 22}, {49, COMMON, 33}};
constexpr E FRONT_THROWN0_EVENTS[] = {{49, SND_HIT03, 1, 1}};
constexpr P FRONT_THROWN1_POSES[] = {{1, COMMON, 15}, {5, COMMON, 16}, {20, COMMON, 17}};
constexpr E FRONT_THROWN1_EVENTS[] = {{5, -1, 1, 3}, {24, -1, 2, 3}};
constexpr P FRONT_THROWN3_POSES[] = {{1, COMMON, 13}, {8, COMMON, 71}, {12, COMMON, 19}, {24, COMMON, 17}};
constexpr E FRONT_THROWN3_EVENTS[] = {{16, SND_HIT02, 1, 1}};

constexpr P BACK_THROWN0_POSES[] = {{1, COMMON, 16}, {12, COMMON, 17}, {24, COMMON, 33}};
constexpr E BACK_THROWN0_EVENTS[] = {{24, SND_HIT03, 1, 1}};
constexpr P BACK_THROWN1_POSES[] = {{1, COMMON, 18}, {24, COMMON, 17}, {36, COMMON, 18}};
constexpr E BACK_THROWN1_EVENTS[] = {{24, SND_HIT02, 1, 1}};
constexpr P BACK_THROWN3_POSES[] = {{1, COMMON, 16}, {12, COMMON, 17}, {25, COMMON, 19}};

constexpr ThrowScript NOTHING{{}, {}, {}, 0, 0, 0};

constexpr ThrowScript KIND1_FRONT{KIND1_FRONT_POSES, KIND1_FRONT_LOCKS, {}, 68, 3, 0};
constexpr ThrowScript FRONT[THROW_STYLES] = {
    {FRONT0_POSES, FRONT0_LOCKS, {}, 81, 3, 1},
    {FRONT1_POSES, FRONT1_LOCKS, {}, 61, 4, 0},
    {FRONT2_POSES, FRONT2_LOCKS, {}, 0, 0, 0},
    {FRONT3_POSES, FRONT3_LOCKS, {}, 40, 4, 0},
    NOTHING,
};
constexpr ThrowScript BACK[THROW_STYLES] = {
    {BACK0_POSES, BACK0_LOCKS, {}, 64, 3, 1},
    {BACK1_POSES, BACK1_LOCKS, {}, 56, 4, 0},
    {BACK2_POSES, BACK2_LOCKS, {}, 0, 0, 0},
    {BACK3_POSES, BACK3_LOCKS, {}, 44, 4, 0},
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

constexpr int32_t FRONT_PERCENT[THROW_STYLES] = {28, 27, 26, 30, 0};
constexpr int32_t BACK_PERCENT[THROW_STYLES] = {38, 35, 30, 40, 0};

int StyleIndex(int style) { return style >= 0 && style < THROW_STYLES ? style : THROW_STYLES - 1; }

}  // namespace

const ThrowScript& FrontThrowScript(int style) { return FRONT[StyleIndex(style)]; }
const ThrowScript& BackThrowScript(int style) { return BACK[StyleIndex(style)]; }
const ThrowScript& FrontThrownScript(int style) { return FRONT_THROWN[StyleIndex(style)]; }
const ThrowScript& BackThrownScript(int style) { return BACK_THROWN[StyleIndex(style)]; }
const ThrowScript& Kind1FrontThrowScript() { return KIND1_FRONT; }

bool ThrowPoseAt(const ThrowScript& script, int32_t frame, uint8_t& styleFlag, uint16_t& pose) {
  bool found = false;
  for (const ThrowPoseWindow& w : script.poses) {
    if (w.first > frame) break;
    styleFlag = w.styleFlag;
    pose = w.pose;
    found = true;
  }
  return found;
}

const ThrowLockStep* ThrowLockAt(const ThrowScript& script, int32_t frame) {
  for (const ThrowLockStep& l : script.locks)
    if (l.frame == frame) return &l;
  return nullptr;
}

const ThrowVictimEvent* ThrowEventAt(const ThrowScript& script, int32_t frame) {
  for (const ThrowVictimEvent& e : script.events)
    if (e.frame == frame) return &e;
  return nullptr;
}

int32_t ThrowDamagePercent(int back, int style) {
  return back ? BACK_PERCENT[StyleIndex(style)] : FRONT_PERCENT[StyleIndex(style)];
}
