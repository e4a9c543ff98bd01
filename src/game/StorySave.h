// The story's save files "Save00.dat" to "Save05.dat" in the start directory:
// the magic, a version byte, the story block (player count, progress, rules,
// the league table) and the two story characters. The writer writes version
// 7; the reader takes versions 1 to 7, giving an older file's missing fields
// their defaults.
//
// A save is made in memory and written through the atomic write, so a save
// that fails keeps the old file. A load reads into a copy, checks everything
// against the data loaded, and hands the copy over only when the whole file
// is good: a damaged or foreign file changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "game/StoryState.h"

constexpr int SAVE_SLOTS = 6;
constexpr uint8_t SAVE_VERSION = 7;
constexpr int SAVE_MAGIC_BYTES = 10;
inline constexpr char SAVE_MAGIC[] = "QVSAVEDATA";

// What a save's values must stay within for the data the game has loaded.
// A count of 0 leaves that value unchecked (nothing is loaded to check it
// against, and whatever draws it checks its own bounds).
struct SaveLimits {
  int32_t rosterCount = 0;   // member codes below it + 2, roster numbers up to it
  int32_t teamLimit = STORY_MAX_TEAMS;  // the largest league the roster fills
  int32_t paletteCount = 0;  // team colours below it
  int32_t faceCount = 0;
  int32_t headCount = 0;
};
// The limits of the data loaded now.
SaveLimits CurrentSaveLimits();

// The file name of slot 0 to 5 in the start directory.
std::string SaveSlotPath(int slot);

// The round byte a save holds: a story at its last league round whose
// players are not first is kept as one that starts a new league.
uint8_t SavedRound(const StoryState& st);

// The story block and the two characters, version 7.
void WriteStoryState(ByteWriter& out, const StoryState& st, const StoryChar (&chars)[STORY_PLAYERS],
                     uint8_t playerCount, uint8_t place);
// A whole save file.
std::vector<uint8_t> MakeStorySave(const StoryState& st, const StoryChar (&chars)[STORY_PLAYERS], uint8_t playerCount,
                                   uint8_t place);

// Reads the story block of `version` into `target` (the player count and the
// place into its staged fields, the characters into its preview
// characters), with the defaults of the fields the version lacks. False when
// the data ends first; `target` is then partly read.
bool ReadStoryState(ByteReader& in, int version, StoryState& target);
// Whether a read record keeps to the limits; mends what a damaged file may
// hold harmlessly (an unterminated name, an old file's colour beyond the
// palettes).
bool CheckStorySave(StoryState& st, int version, const SaveLimits& limits);
// A whole file: the magic (in any letter case), the version and the block.
// `target` changes only when the file is whole and good.
bool ReadStorySave(const uint8_t* data, size_t size, const SaveLimits& limits, StoryState& target);
