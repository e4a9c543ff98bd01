// The story record and the players' story characters.
#pragma once

#include <cstdint>

#include "data/BattleSetup.h"
#include "data/Skills.h"

class ByteReader;
class ByteWriter;
class CharProfile;

// Stat numbers of a story character, in the order of its stats, its growth
// rates and the save file's per-stat lists.
enum StoryStat : int {
  STORY_HP = 0,
  STORY_PUNCH,
  STORY_KICK,
  STORY_THROW,
  STORY_WEAPON,
  STORY_WEAPON_THROW,
  STORY_DEFENCE,
  STORY_SPEED,
  STORY_JUMP,
  STORY_REVERSAL,
  STORY_STAT_COUNT,
};
constexpr int STORY_NAME_BYTES = 11;  // five full-width characters and a zero
constexpr int STORY_SKILL_SLOTS = 3;
constexpr int STORY_FEAT_KINDS = 5;
constexpr int STORY_PLAYERS = 2;
constexpr int STORY_MAX_TEAMS = 16;

class StoryChar {
 public:
  StoryChar() { style_ = 0; }

  uint16_t GetLevel() const { return level_; }
  void SetLevel(uint16_t v) { level_ = v; }
  const char* GetName() const { return name_; }  // 11 bytes, not always terminated
  // Copies up to 11 bytes, stopping after the text's zero; the rest is zeroed.
  void SetName(const char* text) {
    for (int i = 0; i < STORY_NAME_BYTES; ++i) name_[i] = text && (i == 0 || name_[i - 1]) ? text[i] : 0;
  }
  char* GetNameBytes() { return name_; }
  uint8_t GetBirthMonth() const { return birthMonth_; }
  void SetBirthMonth(uint8_t v) { birthMonth_ = v; }
  uint8_t GetBirthDay() const { return birthDay_; }
  void SetBirthDay(uint8_t v) { birthDay_ = v; }
  uint8_t GetBloodType() const { return bloodType_; }
  void SetBloodType(uint8_t t) { bloodType_ = t; }
  uint8_t GetStyle() const { return style_; }
  void SetStyle(uint8_t v) { style_ = v; }
  uint16_t GetRosterNo() const { return rosterNo_; }
  void SetRosterNo(uint16_t n) { rosterNo_ = n; }
  uint16_t GetFace() const { return face_; }
  void SetFace(uint16_t v) { face_ = v; }
  uint8_t GetHead() const { return head_; }
  void SetHead(uint8_t v) { head_ = v; }
  uint16_t GetSkinId() const { return skinId_; }
  void SetSkinId(uint16_t v) { skinId_ = v; }
  uint8_t GetSkinIndex() const { return skinIndex_; }
  void SetSkinIndex(uint8_t v) { skinIndex_ = v; }
  uint8_t GetExperience() const { return experience_; }
  void SetExperience(uint8_t v) { experience_ = v; }
  uint16_t GetMaxHp() const { return maxHp_; }
  void SetMaxHp(uint16_t v) { maxHp_ = v; }
  // Stat i in stat order, max HP first (STORY_HP to STORY_REVERSAL).
  uint16_t GetStat(int i) const {
    if (i == STORY_HP) return maxHp_;
    return i > 0 && i < STORY_STAT_COUNT ? stats_[i - 1] : 0;
  }
  void SetStat(int i, uint16_t v) {
    if (i == STORY_HP) maxHp_ = v;
    else if (i > 0 && i < STORY_STAT_COUNT) stats_[i - 1] = v;
  }
  uint8_t GetGrowthRate(int stat) const { return stat >= 0 && stat < STORY_STAT_COUNT ? growthRates_[stat] : 0; }
  void SetGrowthRate(int stat, uint8_t v) {
    if (stat >= 0 && stat < STORY_STAT_COUNT) growthRates_[stat] = v;
  }
  // The accumulators are held in an order of their own; these map them by stat.
  uint8_t GetGrowthAccumulator(int stat) const {
    return stat >= 0 && stat < STORY_STAT_COUNT ? growthAccumulators_[AccumulatorSlot(stat)] : 0;
  }
  void SetGrowthAccumulator(int stat, uint8_t v) {
    if (stat >= 0 && stat < STORY_STAT_COUNT) growthAccumulators_[AccumulatorSlot(stat)] = v;
  }
  uint8_t GetSkill(int i) const { return i >= 0 && i < STORY_SKILL_SLOTS ? skills_[i] : 0; }
  void SetSkill(int i, uint8_t id) {
    if (i >= 0 && i < STORY_SKILL_SLOTS) skills_[i] = id;
  }
  uint8_t GetFeatCount(int i) const { return i >= 0 && i < STORY_FEAT_KINDS ? featCounts_[i] : 0; }
  void SetFeatCount(int i, uint8_t v) {
    if (i >= 0 && i < STORY_FEAT_KINDS) featCounts_[i] = v;
  }

  // Where a stat's accumulator is held: the weapon pair comes before throw.
  static constexpr int AccumulatorSlot(int stat) {
    switch (stat) {
      case STORY_THROW: return 5;
      case STORY_WEAPON: return 3;
      case STORY_WEAPON_THROW: return 4;
      default: return stat;
    }
  }

  // A blank name of five full-width spaces, 1 January, blood type A, no
  // experience, growth in hand or feats; what the generator and the roster
  // copy set is kept.
  void ClearStoryChar();
  // i = 0 the month, 1 the day, anything else 0.
  uint8_t GetBirthday(int i) const { return i == 0 ? birthMonth_ : i == 1 ? birthDay_ : 0; }
  // Stores each value that is above 0.
  void SetBirthday(int month, int day) {
    if (month > 0) birthMonth_ = static_cast<uint8_t>(month);
    if (day > 0) birthDay_ = static_cast<uint8_t>(day);
  }
  // Style 4 holds exactly the ids up to 10, 16 and 23; other styles their skill bytes.
  int HasSkill(int id) const;
  uint8_t CountSkills() const;
  // 1 when the id went into the first empty byte; 0 when it is held already
  // (before an empty byte) or all three are taken.
  int AddSkill(uint8_t id);
  // A count that would leave 0 to 255 becomes 0.
  void AddFeatCount(int i, int n);
  // The head icon's pattern for this character's head and skin.
  int GetHeadIcon() const;
  // Adds n points of experience; returns the whole levels (100 points each) made.
  int AddExperience(int n);
  // Raises the level by `levels` and each stat by what its growth rate has
  // gathered: a unit of 10 (100 for speed, jump and reversal) gives max HP 3
  // or another stat 1, up to 65535; the rest stays in the accumulator.
  void GrowStats(int levels);

  // The character the name, birthday and blood type give; the same three
  // always give the same character.
  void GenerateStoryChar();
  // A level-1 copy of a roster entry with the story's growth rates; null
  // changes nothing.
  void CopyRosterToStoryChar(const CharProfile* profile);

  // One character block of a save file of version 7.
  void WriteStoryChar(ByteWriter& out) const;
  // One block of a save file of `version` (1 to 7), the fields it lacks
  // given their defaults and the skin index found from the skin id; false,
  // with the character as it was, when the data ends before the block does.
  bool ReadStoryChar(ByteReader& in, int version);

 private:
  uint16_t level_ = 0;
  char name_[STORY_NAME_BYTES] = {};
  uint8_t birthMonth_ = 0;
  uint8_t birthDay_ = 0;
  uint8_t bloodType_ = 0;
  uint8_t style_ = 0;
  uint16_t rosterNo_ = 0;
  uint16_t face_ = 0;
  uint8_t head_ = 0;
  uint16_t skinId_ = 0;
  uint8_t skinIndex_ = 0;
  uint8_t experience_ = 0;
  uint16_t maxHp_ = 0;
  uint16_t stats_[STORY_STAT_COUNT - 1] = {};  // punch to reversal
  uint8_t growthRates_[STORY_STAT_COUNT] = {};
  // HP, punch, kick, weapon, weapon throw, throw, defence, speed, jump, reversal.
  uint8_t growthAccumulators_[STORY_STAT_COUNT] = {};
  uint8_t skills_[STORY_SKILL_SLOTS] = {};
  uint8_t featCounts_[STORY_FEAT_KINDS] = {};
};

// The fields lie in their declared order at their own widths.
static_assert(sizeof(StoryChar) == 76);

class StoryState {
 public:
  StoryState();

  // Clears, defeats, level bonus and both players' carried weapons to 0, as a
  // new story begins.
  void ResetStoryProgress();

  // Filled only when the record previews a save slot.
  StoryChar previewChars[STORY_PLAYERS];
  // The story's rules: of these the weapon count, UseCombineMove, HitSameTeam,
  // GroundDamage and BlackHoleType.
  BattleSetup rules;
  uint8_t teamCount = 0;          // teams in the league, the players' included
  uint8_t stagedPlayerCount = 0;  // from a save file, applied as the league resumes
  uint8_t round = 0;              // 0 before the league, 1 to 17 the league, 18 to 20 the finals
  uint8_t defeatCount = 0;
  uint16_t points[STORY_MAX_TEAMS] = {};
  // Members by code: 0 and 1 the story characters, roster index + 2 the others.
  uint16_t pairs[STORY_MAX_TEAMS][2] = {};
  uint8_t colours[STORY_MAX_TEAMS] = {};
  uint8_t stagedPlace = 0;  // the players' place in the last battle, from a save file
  uint8_t difficulty = 0;   // 0 to 4
  uint8_t clearCount = 0;
  uint8_t randomPairs = 0;  // 1: every computer pair drawn at random
  uint8_t carriedWeapon[STORY_PLAYERS] = {};       // kind + 1, 0 none
  uint8_t carriedWeaponValue[STORY_PLAYERS] = {};  // its base power
  uint8_t teamsPerFight = 0;  // 2 to 4
  uint16_t levelBonus = 0;    // added to every computer fighter's level
};
