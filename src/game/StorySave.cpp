// The save file's writer and reader, and the Game's save and load of a slot.
#include "game/StorySave.h"

#include <cstdio>
#include <string_view>

#include "data/ByteStream.h"
#include "data/HeadTable.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/SkinColor.h"
#include "data/Skills.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "host/AsciiCase.h"
#include "host/Files.h"
#include "platform/StartDirectory.h"

namespace {

// The stats an old version keeps, in stat order: version 1 has no weapon pair.
constexpr int V1_STATS[] = {STORY_HP,      STORY_PUNCH, STORY_KICK, STORY_THROW,
                            STORY_DEFENCE, STORY_SPEED, STORY_JUMP, STORY_REVERSAL};

// Below this an accumulator has not yet made a point: tenths for the first
// seven values, hundredths for speed, jump and reversal.
constexpr int AccumulatorUnit(int stat) { return stat >= STORY_SPEED ? 100 : 10; }

constexpr uint8_t MAX_WEAPON_KIND_PLUS_ONE = 14;
constexpr uint8_t MAX_STORY_ROUND = 20;
constexpr uint8_t MAX_PLACE = 9;  // no battle places a team below its team count + 1

// What a story character can hold: a generated character's moves, the
// abilities learned at a level-up, and, for one copied from the roster, the
// roster's slot that a battle fills at random when it starts.
bool IsKnownSkill(uint8_t id) {
  return id < SPECIAL_MOVE_COUNT || (id >= FIRST_ABILITY && id < FIRST_ABILITY + ABILITY_COUNT) ||
         id == SKILL_RANDOM_IN_BATTLE;
}

// The team's rank in the league: 1 plus the teams with more points.
int TeamRank(const StoryState& st, int team) {
  int rank = 1;
  for (int t = 0; t < st.teamCount && t < STORY_MAX_TEAMS; ++t)
    if (st.points[t] > st.points[team]) ++rank;
  return rank;
}

bool CheckStoryChar(StoryChar& c, const SaveLimits& limits) {
  c.GetNameBytes()[STORY_NAME_BYTES - 1] = 0;
  if (c.GetBirthMonth() < 1 || c.GetBirthMonth() > 12 || c.GetBirthDay() < 1 || c.GetBirthDay() > 31) return false;
  if (c.GetBloodType() > 3 || c.GetStyle() > 4) return false;
  if (limits.faceCount > 0 && c.GetFace() >= limits.faceCount) return false;
  if (limits.headCount > 0 && c.GetHead() >= limits.headCount) return false;
  if (c.GetRosterNo() > limits.rosterCount) return false;
  // Skin 0 is what a generated character and every file before skins had;
  // it stands for the first set when the data has no set of that id.
  if (c.GetSkinId() != 0 && FindSkinIndex(c.GetSkinId()) < 0) return false;
  if (c.GetLevel() < 1 || c.GetExperience() > 99 || c.GetMaxHp() < 1) return false;
  for (int s = 0; s < STORY_STAT_COUNT; ++s)
    if (c.GetGrowthAccumulator(s) >= AccumulatorUnit(s)) return false;
  for (int i = 0; i < STORY_SKILL_SLOTS; ++i)
    if (!IsKnownSkill(c.GetSkill(i))) return false;
  return true;
}

}  // namespace

SaveLimits CurrentSaveLimits() {
  SaveLimits limits;
  limits.rosterCount = g_Roster ? g_RosterCount : 0;
  limits.teamLimit = g_RosterTeamLimit;
  limits.paletteCount = g_PaletteFileCount;
  limits.faceCount = g_FaceCount;
  limits.headCount = g_HeadCount;
  return limits;
}

std::string SaveSlotPath(int slot) {
  char name[16];
  std::snprintf(name, sizeof name, "Save%02d.dat", slot);
  return g_StartDir.empty() ? std::string(name) : g_StartDir + "\\" + name;
}

uint8_t SavedRound(const StoryState& st) { return st.round == 17 && TeamRank(st, 0) >= 2 ? 0 : st.round; }

// ---- the character block --------------------------------------------------------------

void StoryChar::WriteStoryChar(ByteWriter& out) const {
  out.Bytes(name_, STORY_NAME_BYTES);
  out.U8(birthMonth_);
  out.U8(birthDay_);
  out.U8(bloodType_);
  out.U16(face_);
  out.U8(head_);
  out.U16(skinId_);
  out.U8(style_);
  out.U16(rosterNo_);
  out.U16(level_);
  out.U8(experience_);
  for (int s = 0; s < STORY_STAT_COUNT; ++s) out.U16(GetStat(s));
  for (int s = 0; s < STORY_STAT_COUNT; ++s) out.U8(GetGrowthRate(s));
  for (int s = 0; s < STORY_STAT_COUNT; ++s) out.U8(GetGrowthAccumulator(s));
  out.Bytes(featCounts_, STORY_FEAT_KINDS);
  out.Bytes(skills_, STORY_SKILL_SLOTS);
}

bool StoryChar::ReadStoryChar(ByteReader& in, int version) {
  StoryChar c = *this;
  bool ok = in.Bytes(c.name_, STORY_NAME_BYTES) && in.U8(c.birthMonth_) && in.U8(c.birthDay_) &&
            in.U8(c.bloodType_) && in.U16(c.face_);
  c.head_ = c.face_ == 22 ? 1 : 0;
  if (ok && version >= 6) ok = in.U8(c.head_);
  c.skinId_ = 0;
  if (ok && version >= 3) ok = in.U16(c.skinId_);
  ok = ok && in.U8(c.style_) && in.U16(c.rosterNo_) && in.U16(c.level_) && in.U8(c.experience_);
  if (!ok) return false;
  if (version >= 2) {
    uint16_t stat = 0;
    uint8_t rate = 0, acc = 0;
    for (int s = 0; s < STORY_STAT_COUNT; ++s) {
      if (!in.U16(stat)) return false;
      c.SetStat(s, stat);
    }
    for (int s = 0; s < STORY_STAT_COUNT; ++s) {
      if (!in.U8(rate)) return false;
      c.SetGrowthRate(s, rate);
    }
    for (int s = 0; s < STORY_STAT_COUNT; ++s) {
      if (!in.U8(acc)) return false;
      c.SetGrowthAccumulator(s, acc);
    }
  } else {
    uint16_t stat = 0;
    uint8_t value = 0;
    for (int s : V1_STATS) {
      if (!in.U16(stat)) return false;
      c.SetStat(s, stat);
    }
    for (int s : V1_STATS) {
      if (!in.U8(value)) return false;
      c.SetGrowthRate(s, value);
    }
    for (int s : V1_STATS) {
      if (!in.U8(value)) return false;
      c.SetGrowthAccumulator(s, value);
    }
    // The weapon pair came later: the mean of the three other attacks.
    const int meanStat = (c.GetStat(STORY_PUNCH) + c.GetStat(STORY_KICK) + c.GetStat(STORY_THROW)) / 3;
    const int meanRate =
        (c.GetGrowthRate(STORY_PUNCH) + c.GetGrowthRate(STORY_KICK) + c.GetGrowthRate(STORY_THROW)) / 3;
    for (int s : {STORY_WEAPON, STORY_WEAPON_THROW}) {
      c.SetStat(s, static_cast<uint16_t>(meanStat));
      c.SetGrowthRate(s, static_cast<uint8_t>(meanRate));
      c.SetGrowthAccumulator(s, 0);
    }
  }
  for (uint8_t& f : c.featCounts_) f = 0;
  if (version >= 6 && !in.Bytes(c.featCounts_, STORY_FEAT_KINDS)) return false;
  if (!in.Bytes(c.skills_, STORY_SKILL_SLOTS)) return false;
  const int32_t skin = FindSkinIndex(c.skinId_);
  c.skinIndex_ = static_cast<uint8_t>(skin >= 0 && skin < 256 ? skin : 0);
  *this = c;
  return true;
}

// ---- the story block ------------------------------------------------------------------

void WriteStoryState(ByteWriter& out, const StoryState& st, const StoryChar (&chars)[STORY_PLAYERS],
                     uint8_t playerCount, uint8_t place) {
  out.U8(playerCount);
  out.U8(place);
  out.U8(SavedRound(st));
  out.U8(st.defeatCount);
  out.U8(st.clearCount);
  out.U8(st.difficulty);
  out.U16(st.levelBonus);
  out.U8(st.rules.HitSameTeam);
  out.U8(st.randomPairs);
  out.U8(st.rules.weaponCount);
  out.U8(st.teamsPerFight);
  out.U8(st.rules.UseCombineMove);
  out.U8(st.rules.GroundDamage);
  out.U8(st.rules.BlackHoleType);
  for (int p = 0; p < STORY_PLAYERS; ++p) {
    out.U8(st.carriedWeapon[p]);
    out.U8(st.carriedWeaponValue[p]);
  }
  const int teams = st.teamCount < STORY_MAX_TEAMS ? st.teamCount : STORY_MAX_TEAMS;
  out.U8(static_cast<uint32_t>(teams));
  for (int t = 0; t < teams; ++t) {
    out.U16(st.pairs[t][0]);
    out.U16(st.pairs[t][1]);
    out.U16(st.points[t]);
    out.U8(st.colours[t]);
  }
  for (const StoryChar& c : chars) c.WriteStoryChar(out);
}

std::vector<uint8_t> MakeStorySave(const StoryState& st, const StoryChar (&chars)[STORY_PLAYERS], uint8_t playerCount,
                                   uint8_t place) {
  ByteWriter out;
  out.Bytes(SAVE_MAGIC, SAVE_MAGIC_BYTES);
  out.U8(SAVE_VERSION);
  WriteStoryState(out, st, chars, playerCount, place);
  return out.Take();
}

bool ReadStoryState(ByteReader& in, int version, StoryState& target) {
  StoryState& st = target;
  if (!in.U8(st.stagedPlayerCount) || !in.U8(st.stagedPlace) || !in.U8(st.round)) return false;
  st.defeatCount = static_cast<uint8_t>(st.round / 2);
  if (version >= 5 && !in.U8(st.defeatCount)) return false;
  if (!in.U8(st.clearCount) || !in.U8(st.difficulty)) return false;
  st.levelBonus = static_cast<uint16_t>(st.clearCount * 30);
  if (version >= 5 && !in.U16(st.levelBonus)) return false;
  if (!in.U8(st.rules.HitSameTeam) || !in.U8(st.randomPairs)) return false;
  st.rules.weaponCount = 4;
  st.teamsPerFight = 4;
  st.rules.UseCombineMove = 1;
  st.rules.GroundDamage = 1;
  st.rules.BlackHoleType = 0;
  if (version >= 2 && !in.U8(st.rules.weaponCount)) return false;
  if (version >= 3 && !in.U8(st.teamsPerFight)) return false;
  if (version >= 4 && !in.U8(st.rules.UseCombineMove)) return false;
  if (version >= 7 && (!in.U8(st.rules.GroundDamage) || !in.U8(st.rules.BlackHoleType))) return false;
  for (int p = 0; p < STORY_PLAYERS; ++p) st.carriedWeapon[p] = st.carriedWeaponValue[p] = 0;
  st.teamCount = 8;
  if (version >= 2) {
    for (int p = 0; p < STORY_PLAYERS; ++p)
      if (!in.U8(st.carriedWeapon[p]) || !in.U8(st.carriedWeaponValue[p])) return false;
    if (!in.U8(st.teamCount)) return false;
  }
  // A count beyond the table is no league of this game; nothing is read for it.
  if (st.teamCount > STORY_MAX_TEAMS) return true;
  for (int t = 0; t < st.teamCount; ++t) {
    if (!in.U16(st.pairs[t][0]) || !in.U16(st.pairs[t][1]) || !in.U16(st.points[t])) return false;
    st.colours[t] = static_cast<uint8_t>(t % 8);
    if (version >= 3 && !in.U8(st.colours[t])) return false;
  }
  for (StoryChar& c : st.previewChars)
    if (!c.ReadStoryChar(in, version)) return false;
  return true;
}

bool CheckStorySave(StoryState& st, int version, const SaveLimits& limits) {
  if (st.stagedPlayerCount < 1 || st.stagedPlayerCount > STORY_PLAYERS || st.stagedPlace > MAX_PLACE) return false;
  if (st.round > MAX_STORY_ROUND || st.difficulty > 4 || st.randomPairs > 1) return false;
  const BattleSetup& r = st.rules;
  if (r.HitSameTeam > 1 || r.weaponCount > 8 || r.UseCombineMove > 1 || r.GroundDamage > 1 || r.BlackHoleType > 1)
    return false;
  if (st.teamsPerFight < 2 || st.teamsPerFight > 4) return false;
  if (st.teamCount < 2 || st.teamCount > STORY_MAX_TEAMS || st.teamCount > limits.teamLimit) return false;
  // Since the fights per round are saved, a league is made of whole fights.
  if (version >= 3 && st.teamCount % st.teamsPerFight != 0) return false;
  for (int p = 0; p < STORY_PLAYERS; ++p)
    if (st.carriedWeapon[p] > MAX_WEAPON_KIND_PLUS_ONE) return false;
  for (int t = 0; t < st.teamCount; ++t) {
    for (uint16_t code : st.pairs[t])
      if (code >= limits.rosterCount + 2) return false;
    if (limits.paletteCount > 0 && st.colours[t] >= limits.paletteCount) {
      // An old file's colour is the team's number, which fewer palettes may lack.
      if (version >= 3) return false;
      st.colours[t] = static_cast<uint8_t>(t % limits.paletteCount);
    }
  }
  for (StoryChar& c : st.previewChars)
    if (!CheckStoryChar(c, limits)) return false;
  return true;
}

bool ReadStorySave(const uint8_t* data, size_t size, const SaveLimits& limits, StoryState& target) {
  ByteReader in(data, size);
  char magic[SAVE_MAGIC_BYTES];
  if (!in.Bytes(magic, sizeof magic) ||
      !host::EqualsNoCase(std::string_view(magic, sizeof magic), std::string_view(SAVE_MAGIC, SAVE_MAGIC_BYTES)))
    return false;
  uint8_t version = 1;
  if (!in.U8(version)) return false;
  // Version 0 never existed; a later one is read by the newest layout known.
  int layout = version == 0 ? 1 : version > SAVE_VERSION ? SAVE_VERSION : version;
  StoryState st = target;
  if (!ReadStoryState(in, layout, st) || !CheckStorySave(st, layout, limits)) return false;
  target = st;
  return true;
}

// ---- the Game's slots -----------------------------------------------------------------

int Game::SaveGame(int slot) {
  if (slot < 0 || slot >= SAVE_SLOTS) return 0;
  const std::vector<uint8_t> bytes = MakeStorySave(story, cast.chars, cast.playerCount, outcome.teamPlaces[0]);
  return host::WriteFileAtomic(SaveSlotPath(slot), bytes.data(), bytes.size()) ? 1 : 0;
}

int Game::LoadGame(int slot, StoryState* preview) {
  if (slot < 0 || slot >= SAVE_SLOTS) return 0;
  std::vector<uint8_t> bytes;
  if (!host::ReadWholeFile(SaveSlotPath(slot), bytes)) return 0;
  StoryState loaded = preview ? *preview : story;
  if (!ReadStorySave(bytes.data(), bytes.size(), CurrentSaveLimits(), loaded)) return 0;
  if (preview) {
    *preview = loaded;
    return 1;
  }
  // The live characters are the Game's own; the record keeps its previews.
  for (int i = 0; i < STORY_PLAYERS; ++i) {
    cast.chars[i] = loaded.previewChars[i];
    loaded.previewChars[i] = story.previewChars[i];
  }
  story = loaded;
  // A story between leagues takes its players and place when the next league
  // is drawn.
  if (story.round != 0) {
    cast.playerCount = story.stagedPlayerCount;
    outcome.teamPlaces[0] = story.stagedPlace;
  }
  return 1;
}
