// The rows of the basic attacks: which pose each frame shows, when the
// swing sounds, when the next attack may follow, when the threat is over and
// how the move ends, for each fighter kind and each style.
#pragma once

#include <cstddef>
#include <cstdint>

#include "actions/SpecialMoves.h"
#include "data/SystemResources.h"

constexpr size_t BASIC_STYLE_COUNT = 5;
constexpr uint8_t COMMON_SET = 1;  // a window of the common set

// The standing and jumping punch and kick.
struct StrikeRow {
  PoseWindow poses[MAX_POSE_WINDOWS];
  size_t poseCount;
  int16_t soundFrame;
  int sound;
  int16_t chainFrame;  // 0: no chain
  int16_t phaseOverFrame;
  int16_t endFrame;
  int32_t standId;
  bool alwaysStand;  // the end ignores the air
};

inline constexpr StrikeRow PUNCH_KIND1 = {
    {{1, 3}, {4, 4}, {8, 5}, {12, 4}, {16, 3}}, 5, 4, SND_TSUKITOBASI, 0, 12, 20, ACT_STAND, true};
inline constexpr StrikeRow PUNCH_TEAM = {{{1, 6}, {4, 7}, {8, 8}, {14, 0}}, 4, 4, SND_KARABURI, 12, 14, 18, ACT_IDLE_A, false};
inline constexpr StrikeRow PUNCH_STYLES[BASIC_STYLE_COUNT] = {
    {{{1, 4, COMMON_SET}, {4, 2}, {8, 3}, {12, 2}}, 4, 7, SND_KARABURI, 14, 12, 17, ACT_IDLE_A, false},
    {{{1, 4, COMMON_SET}, {4, 0}, {8, 1}, {12, 0}}, 4, 7, SND_KARABURI, 12, 12, 17, ACT_IDLE_A, false},
    {{{1, 0}, {4, 1}, {8, 2}, {12, 1}, {16, 0}}, 5, 7, SND_KARABURI, 16, 12, 20, ACT_IDLE_A, false},
    {{{1, 0}, {4, 1}, {8, 2}, {12, 1}, {16, 0}}, 5, 7, SND_KARABURI, 16, 12, 20, ACT_IDLE_A, false},
    {{{1, 0}, {4, 1}, {8, 2}, {12, 3}}, 4, 2, SND_KARABURI, 8, 8, 16, ACT_IDLE_A, false},
};

inline constexpr StrikeRow KICK_TEAM = {{{1, 9}, {4, 10}, {8, 11}, {14, 0}}, 4, 4, SND_KARABURI, 12, 14, 18, ACT_IDLE_A, false};
inline constexpr StrikeRow KICK_STYLES[BASIC_STYLE_COUNT] = {
    {{{1, 0}, {5, 1}, {10, 0}}, 3, 5, SND_KARABURI, 12, 10, 16, ACT_IDLE_A, false},
    {{{1, 2}, {5, 3}, {10, 2}}, 3, 5, SND_KARABURI, 14, 10, 16, ACT_IDLE_A, false},
    {{{1, 3}, {4, 4}, {12, 3}, {16, 0}}, 4, 4, SND_KARABURI, 12, 12, 20, ACT_IDLE_A, false},
    {{{1, 3}, {4, 4}, {12, 3}, {16, 5}, {20, 0}}, 5, 4, SND_KARABURI, 20, 12, 24, ACT_IDLE_A, false},
    {{{1, 4}, {4, 5}, {8, 4}, {12, 3}}, 4, 2, SND_KARABURI, 7, 8, 16, ACT_IDLE_A, false},
};

// The running strikes by style and the running-jump strikes (styles, then
// the special team): poses only; a second hit clears the hit lists anew.
struct RunningRow {
  PoseWindow poses[MAX_POSE_WINDOWS];
  size_t poseCount;
  int16_t secondHitFrame = 0;
};

inline constexpr PoseWindow RUNNING_PUNCH_KIND1[] = {{1, 61}, {30, 4}, {38, 3}};
// Style 3's running moves have their own course (the jumping kick, the
// cycling punch); their rows here are not read.
inline constexpr RunningRow RUNNING_KICK_STYLES[BASIC_STYLE_COUNT] = {
    {{{1, 9}}, 1}, {{{1, 3}}, 1}, {{{1, 14}, {4, 15}}, 2}, {{{1, 32}}, 1}, {{{1, 13}}, 1},
};
inline constexpr RunningRow RUNNING_PUNCH_STYLES[BASIC_STYLE_COUNT] = {
    {{{1, 10}}, 1}, {{{1, 8}, {10, 9}}, 2, 10}, {{{1, 12}, {4, 13}}, 2}, {{{1, 10}}, 1}, {{{1, 13}}, 1},
};
inline constexpr RunningRow RUNNING_JUMP_KICKS[BASIC_STYLE_COUNT + 1] = {
    {{{1, 7}}, 1}, {{{1, 3}}, 1}, {{{1, 16}}, 1}, {{{1, 31}}, 1}, {{{1, 12}}, 1}, {{{1, 20}}, 1},
};
inline constexpr RunningRow RUNNING_JUMP_PUNCHES[BASIC_STYLE_COUNT + 1] = {
    {{{1, 8}}, 1}, {{{1, 28}}, 1}, {{{1, 1}, {4, 2}}, 2}, {{{1, 2}}, 1}, {{{1, 1}}, 1}, {{{1, 8}}, 1},
};

// The rush on a dizzy enemy.
enum class RushPower : uint8_t {
  Stale,   // the power the previous move left
  Punch,   // punch x 1.5, every frame
  Kick,    // kick x 1.5, every frame
  Weapon,  // from the held weapon, on frame 1 only
};
struct RushRow {
  RushPower power;
  PoseWindow poses[MAX_POSE_WINDOWS];
  size_t poseCount;
  int16_t phaseOverFrame;  // 0: never
  int16_t soundFrame;      // 0: silent
  int sound;
  int16_t endFrame;
  int32_t endId;
};

inline constexpr RushRow RUSH_KIND1 = {
    RushPower::Stale, {{1, 6}, {5, 7}, {10, 8}, {15, 9}}, 4, 0, 4, SND_TSUKITOBASI, 20, ACT_STAND};
inline constexpr RushRow RUSH_TEAM_KICK = {
    RushPower::Kick, {{1, 12}, {10, 17}, {14, 18}, {18, 19}}, 4, 18, 10, SND_KARABURI, 26, ACT_STAND};
inline constexpr RushRow RUSH_TEAM_PUNCH = {
    RushPower::Punch, {{1, 12}, {10, 13}, {14, 14}, {18, 15}, {26, 16}}, 5, 18, 10, SND_KARABURI, 30, ACT_STAND};
inline constexpr RushRow RUSH_WEAPON = {RushPower::Weapon,
                                        {{1, 208, COMMON_SET}, {4, 209, COMMON_SET}, {8, 210, COMMON_SET}, {12, 211, COMMON_SET}, {20, 209, COMMON_SET}, {24, 208, COMMON_SET}},
                                        6, 12, 0, 0, 28, ACT_STAND};
inline constexpr RushRow RUSH_STYLES[BASIC_STYLE_COUNT] = {
    {RushPower::Punch, {{1, 4}, {4, 5}, {8, 6}, {20, 4}}, 4, 8, 0, 0, 25, ACT_IDLE_A},
    {RushPower::Punch, {{1, 4}, {4, 5}, {8, 6}, {10, 7}, {21, 29}}, 5, 10, 0, 0, 25, ACT_IDLE_A},
    {RushPower::Kick,
     {{1, 5}, {4, 6}, {8, 7}, {12, 8}, {16, 9}, {20, 10}, {24, 11}, {28, 3, COMMON_SET}, {32, 0}}, 9, 20, 0, 0, 36, ACT_IDLE_A},
    {RushPower::Kick, {{1, 6}, {4, 7}, {8, 8}, {12, 9}, {16, 3}, {20, 6}, {24, 0}}, 7, 16, 0, 0, 28, ACT_IDLE_A},
    {RushPower::Punch, {{1, 6}, {4, 7}, {8, 8}, {12, 9}, {16, 10}, {26, 11}, {30, 7}, {34, 6}}, 8, 16, 0, 0, 38,
     ACT_IDLE_A},
};

// The row a fighter's punch, kick and rush read.
const StrikeRow& PunchRowFor(const Fighter& f);
const StrikeRow& KickRowFor(const Fighter& f);
const RushRow& RushRowFor(const Fighter& f);
