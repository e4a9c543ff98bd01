// The participant record of a replay: everything battle preparation would
// otherwise take from the roster, the story characters and the options, so
// that playback rebuilds the same fighter. Little-endian, no gaps: 50 bytes
// in version 3, 48 in versions 0 to 2, which lack the current HP.
//
// Reading goes into a FighterRecord first and reaches a Fighter only through
// ApplyFighterRecord, so a file refused half-way leaves the fighters as they
// were.
#pragma once

#include <cstddef>
#include <cstdint>

#include "fighter/Fighter.h"

class ByteReader;
class ByteWriter;

constexpr size_t FIGHTER_RECORD_BYTES = 50;
constexpr size_t FIGHTER_RECORD_BYTES_OLD = 48;  // versions 0 to 2
constexpr int FIGHTER_RECORD_STATS = 9;
constexpr uint8_t FIGHTER_RECORD_MAX_STYLE = 4;
constexpr uint8_t FIGHTER_RECORD_MAX_KIND = 3;
constexpr uint8_t FIGHTER_RECORD_TEAMS = 8;
constexpr uint16_t STORY_CHARACTER_COUNT = 2;

// The nine stats as the record orders them: speed, jump and reversal come
// before defence there.
inline constexpr int FIGHTER_RECORD_STAT_ORDER[FIGHTER_RECORD_STATS] = {
    STAT_PUNCH, STAT_KICK,  STAT_THROW, STAT_WEAPON,   STAT_WEAPON_THROW,
    STAT_SPEED, STAT_JUMP, STAT_REVERSAL, STAT_DEFENCE,
};

struct FighterRecord {
  char name[FIGHTER_NAME_BYTES] = {};  // 11 stored, always terminated here
  uint16_t face = 0;
  uint8_t head = 0;
  uint16_t skinId = 0;  // the set's id, not its index
  uint8_t style = 0;
  uint16_t level = 0;
  uint16_t maxHp = 0;
  uint16_t hp = 0;
  bool hasHp = false;  // false for a record of version 0 to 2
  uint16_t stats[FIGHTER_RECORD_STATS] = {};  // in FIGHTER_RECORD_STAT_ORDER
  uint8_t skills[FIGHTER_SKILL_SLOTS] = {};
  uint8_t team = 0;
  uint8_t paletteFile = 0;
  uint16_t characterNo = 0;
  uint8_t kind = 0;
  uint8_t usesStoryChar = 0;
};

// What the record's indices are checked against; by default the loaded data.
struct FighterRecordLimits {
  int32_t faceCount = 0;
  int32_t headCount = 0;
  int32_t rosterCount = 0;
  static FighterRecordLimits FromLoadedData();
};

// The record of a fighter as it stands, its skin index turned into its set's id.
FighterRecord MakeFighterRecord(const Fighter& f);
// Appends the 50-byte record of the current version.
void WriteFighterRecord(ByteWriter& out, const FighterRecord& r);
// Reads one record of the file version (a version above 3 reads as 3). False
// on a short read or when a field that indexes a table is out of range: style
// above 4, kind above 3, head or character number beyond the loaded tables
// (a story character is 0 or 1), team 8 or above, a skill that names no move
// or ability. A face beyond the faces is taken as face 0.
bool ReadFighterRecord(ByteReader& in, int32_t version, FighterRecord& r, const FighterRecordLimits& limits);
// Makes the fighter the record's: in play, no delegate, its own look and stats
// those read. A record without current HP starts at full HP.
void ApplyFighterRecord(const FighterRecord& r, Fighter& f);
