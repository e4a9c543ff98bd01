// The battle files of qv-headless --battle: a stage, a seed and up to eight
// fighters with their characters, teams and who steers them.
//
//   stage N                                  battle stage N (1 to 99)
//   seed N                                   the random generator's seed, which draws
//                                            survival's opponents too
//   mode battle|survival                     battle (the default) or survival
//   items                                    knocked-out fighters drop floor items
//   terrain DAMAGE PITS                      "GroundDamage" 0 or 1 and "BlackHoleType" 0 to 2
//                                            (default 0 0)
//   weapons N                                the weapons in play (0 to 8)
//   throw STEP SLOT TECHNIQUE KIND           at step STEP (from 1) fighter SLOT is handed a
//                                            weapon of KIND (0 to 13) and throws it by action
//                                            TECHNIQUE (0 to 255); the n-th throw line takes
//                                            weapon n modulo the weapons in play, so it
//                                            needs a weapons line of 1 or more and a
//                                            fighter line for SLOT
//   record                                   record the battle into "Replay.bin" of the start
//                                            directory, as key F3 would; such a file has no
//                                            idle fighters and no hit or throw lines, which
//                                            a replay could not repeat, nor item lines
//   fighter CHARACTER TEAM CONTROL [kind=K] [skills=A,B,C]
//   hit FRAME ATTACKER VICTIM DAMAGE [REACTIONKIND [LEVEL [STUN]]]
//   item STEP X Y KIND                       at step STEP a floor item of KIND (1 to 22)
//                                            lies at X, Y (pixels, 0 to 65535) on the ground
//
// CONTROL is "pad N" (player N's keys, 1 to 8), "cpu LEVEL" or "idle".
// CHARACTER is a roster index, TEAM 0 to 7, skills 0 to 255. K is the kind
// the fighter has in the battle: 0 ordinary, 1 the special character, 2 and
// 3 the special team's two members (roster characters 18 and 19 whatever
// CHARACTER says).
// A hit line is a contact at battle step FRAME (from 1) from the fighter of
// slot ATTACKER to the one of slot VICTIM (slots 0 to 7, in the order of the
// fighter lines), both named by a fighter line.
// Empty lines and lines starting with '#' are skipped. The pad fighters are
// the humans and come first; the teams named are numbered from 0 in the
// battle in the order of their numbers. In survival the one pad fighter
// faces seven computer opponents drawn at random, whatever other fighter
// lines say.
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

struct BattleHitLine {
  uint32_t frame = 0;
  int32_t attacker = 0, victim = 0;
  int32_t damage = 0;
  uint8_t reactionKind = 0;
  uint8_t level = 0;
  int32_t stun = 0;
  int32_t line = 0;  // where the file says it, for messages
};

// A weapon handed to a fighter and thrown by a technique at a battle step.
struct BattleThrowLine {
  int32_t step = 0, slot = 0, technique = 0, kind = 0;
  int32_t line = 0;
};

// A floor item laid on the ground at a battle step, as a knock-out leaves one.
struct BattleItemLine {
  uint32_t step = 0;
  int32_t x = 0, y = 0, kind = 0;
};

struct BattleFile {
  int32_t stage = 1;
  uint32_t seed = 1;
  bool hasSeed = false;
  bool survival = false;
  bool record = false;
  bool itemDrops = false;

  uint8_t groundDamage = 0;   // terrain damage off
  uint8_t blackHoleType = 0;  // a fall into a pit takes the fighter out
  int32_t weapons = 0;
  std::vector<BattleThrowLine> throws;
  std::vector<BattleFighterLine> fighters;
  std::vector<BattleHitLine> hits;
  std::vector<BattleItemLine> items;
};

// False with a message naming the line in `error`.
bool ParseBattleFile(const std::string& text, BattleFile& out, std::string& error);
