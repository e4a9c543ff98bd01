/*
 * Carries a fighter into a replay and back through a plain FighterRecord. On saving,
 * MakeFighterRecord copies the live fields and WriteFighterRecord puts them out one by one; on
 * playback, ReadFighterRecord takes them in and checks them, and ApplyFighterRecord sets them on a
 * fighter. Writer and reader share no table of fields, so their order and widths must be changed
 * together. Apply checks hardly anything itself and relies on the ranges the reader has enforced.
 */
#include "fighter/ParticipantRecord.h"

#include <cstring>

#include "data/ByteStream.h"
#include "data/HeadTable.h"
#include "data/Roster.h"
#include "data/Skills.h"
#include "data/SkinColor.h"
#include "data/SystemResources.h"

constexpr size_t STORED_NAME_BYTES = FIGHTER_NAME_BYTES - 1;

struct FighterRecordAccess {
  static FighterRecord Make(const Fighter& f) {
    FighterRecord r;
    // The last byte of r.name is not copied and keeps the zero it was initialised with, which ends
    // the string.
    std::memcpy(r.name, f.name_, STORED_NAME_BYTES);
    r.face = f.face_;
    r.head = f.head_;
    // An index beyond the loaded skins, or no skins at all, is stored as id 0 rather than read
    // past the table.
    const bool skinKnown = g_Skins && f.skinIndex_ < g_SkinCount;
    r.skinId = skinKnown ? static_cast<uint16_t>(g_Skins[f.skinIndex_].GetId()) : 0;
    r.style = f.style_;
    r.level = f.level_;
    r.maxHp = f.stats_[STAT_MAX_HP];
    r.hp = f.hp_;
    r.hasHp = true;
    for (int i = 0; i < FIGHTER_RECORD_STATS; ++i) r.stats[i] = f.stats_[FIGHTER_RECORD_STAT_ORDER[i]];
    std::memcpy(r.skills, f.skills_, sizeof r.skills);
    r.team = f.team_;
    r.paletteFile = f.paletteFile_;
    r.characterNo = f.characterNo_;
    r.kind = f.kind_;
    r.usesStoryChar = static_cast<uint8_t>(f.usesStoryChar_);
    return r;
  }

  static void Apply(const FighterRecord& r, Fighter& f) {
    std::memset(f.name_, 0, sizeof f.name_);
    std::memcpy(f.name_, r.name, STORED_NAME_BYTES);
    f.face_ = r.face;
    f.head_ = r.head;
    const int32_t skin = FindSkinIndex(r.skinId);
    // An id that the loaded skins lack falls back to the first set.
    f.skinIndex_ = static_cast<uint16_t>(skin < 0 ? 0 : skin);
    f.style_ = r.style;
    f.level_ = r.level;
    f.stats_[STAT_MAX_HP] = r.maxHp;
    // Files before the current HP was stored started every fighter full.
    f.hp_ = r.hasHp ? r.hp : r.maxHp;
    for (int i = 0; i < FIGHTER_RECORD_STATS; ++i) f.stats_[FIGHTER_RECORD_STAT_ORDER[i]] = r.stats[i];
    std::memcpy(f.skills_, r.skills, sizeof r.skills);
    f.team_ = r.team;
    f.paletteFile_ = r.paletteFile;
    f.characterNo_ = r.characterNo;
    f.kind_ = r.kind;
    f.usesStoryChar_ = r.usesStoryChar;
    f.SetActive(1);
    f.delegate_ = nullptr;
    f.ownFace_ = f.face_;
    f.ownHead_ = f.head_;
    f.ownSkinIndex_ = f.skinIndex_;
    // Runs after the stats above are in place, since it copies them. Stat 0 has no own copy, so
    // the indices shift by one: stats_[1] goes to ownStats_[0].
    for (int i = 1; i < FIGHTER_STAT_COUNT; ++i) f.ownStats_[i - 1] = f.stats_[i];
  }
};

namespace {

bool IsKnownSkill(uint8_t id) {
  return id < SPECIAL_MOVE_COUNT || (id >= FIRST_ABILITY && id < FIRST_ABILITY + ABILITY_COUNT) ||
         id == SKILL_RANDOM_AT_LOAD || id == SKILL_RANDOM_IN_BATTLE;
}

}  // namespace

FighterRecordLimits FighterRecordLimits::FromLoadedData() { return {g_FaceCount, g_HeadCount, g_RosterCount}; }

FighterRecord MakeFighterRecord(const Fighter& f) { return FighterRecordAccess::Make(f); }

void WriteFighterRecord(ByteWriter& out, const FighterRecord& r) {
  out.Bytes(r.name, STORED_NAME_BYTES);
  out.U16(r.face);
  out.U8(r.head);
  out.U16(r.skinId);
  out.U8(r.style);
  out.U16(r.level);
  out.U16(r.maxHp);
  out.U16(r.hp);
  for (uint16_t s : r.stats) out.U16(s);
  out.Bytes(r.skills, sizeof r.skills);
  out.U8(r.team);
  out.U8(r.paletteFile);
  out.U16(r.characterNo);
  out.U8(r.kind);
  out.U8(r.usesStoryChar);
}

bool ReadFighterRecord(ByteReader& in, int32_t version, FighterRecord& r, const FighterRecordLimits& limits) {
  FighterRecord t;
  // Decides whether the reader takes two bytes for the current HP between maximum HP and stats; a
  // wrong version would shift every later field.
  t.hasHp = version >= 3;
  bool ok = in.Bytes(t.name, STORED_NAME_BYTES) && in.U16(t.face) && in.U8(t.head) && in.U16(t.skinId) &&
            in.U8(t.style) && in.U16(t.level) && in.U16(t.maxHp) && (!t.hasHp || in.U16(t.hp));
  for (uint16_t& s : t.stats) ok = ok && in.U16(s);
  ok = ok && in.Bytes(t.skills, sizeof t.skills) && in.U8(t.team) && in.U8(t.paletteFile) &&
       in.U16(t.characterNo) && in.U8(t.kind) && in.U8(t.usesStoryChar);
  if (!ok) return false;
  t.name[STORED_NAME_BYTES] = 0;
  if (t.face >= limits.faceCount) t.face = 0;
  if (t.style > FIGHTER_RECORD_MAX_STYLE || t.kind > FIGHTER_RECORD_MAX_KIND) return false;
  if (t.head >= limits.headCount || t.team >= FIGHTER_RECORD_TEAMS) return false;
  // Any non-zero usesStoryChar selects the story limit: character number 2 is then refused, but
  // passes without the flag if the roster has at least three entries.
  const int32_t characters = t.usesStoryChar ? STORY_CHARACTER_COUNT : limits.rosterCount;
  if (t.characterNo >= characters) return false;
  for (uint8_t s : t.skills)
    if (!IsKnownSkill(s)) return false;
  // The caller's record is written only here, so each refusal above leaves it untouched.
  r = t;
  return true;
}

void ApplyFighterRecord(const FighterRecord& r, Fighter& f) { FighterRecordAccess::Apply(r, f); }
