// The battle files of qv-headless --battle: a stage, a seed and up to eight
// fighters with their characters, teams and who steers them.
//
//   stage N                                  battle stage N (1 to 99)
//   seed N                                   the random generator's seed
//   weapons N                                the weapons in play (0 to 8)
//   throw STEP SLOT TECHNIQUE KIND           at step STEP fighter SLOT (0 to 7) is handed a
//                                            weapon of KIND (0 to 13) and throws it by action
//                                            TECHNIQUE (0 to 255); the n-th throw line takes
//                                            weapon n modulo the weapons in play
//   fighter CHARACTER TEAM CONTROL [kind=K] [skills=A,B,C]
//
// CONTROL is "pad N" (player N's keys, 1 to 8), "cpu LEVEL" or "idle".
// CHARACTER is a roster index, TEAM 0 to 7, K 0 to 3, skills 0 to 255.
// Empty lines and lines starting with '#' are skipped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int BATTLE_FILE_MAX_FIGHTERS = 8;

enum class BattleControl : uint8_t { Pad, Cpu, Idle };

struct BattleFighterLine {
  int32_t character = 0;
  int32_t team = 0;
  BattleControl control = BattleControl::Idle;
  int32_t pad = 0;    // 0-based player for Pad
  int32_t level = 0;  // for Cpu
  int32_t kind = 0;
  bool hasSkills = false;
  uint8_t skills[3] = {};
};

struct BattleThrowLine {
  int32_t step = 0, slot = 0, technique = 0, kind = 0;
};

struct BattleFile {
  int32_t stage = 1;
  uint32_t seed = 1;
  bool hasSeed = false;
  int32_t weapons = 0;
  std::vector<BattleThrowLine> throws;
  std::vector<BattleFighterLine> fighters;
};

// False with a message naming the line in `error`.
bool ParseBattleFile(const std::string& text, BattleFile& out, std::string& error);
