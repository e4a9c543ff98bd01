// One tournament team of six members, with its points, name, cheer girl,
// colour and the members sent into the bout; the tournament holds four, and
// the preset teams of "zw_team.txt" are rows of the same record.
#pragma once

#include <cstdint>

class CharProfile;
struct TeamRecord;

constexpr int32_t TEAM_NAME_SIZE = 64;  // Shift-JIS, at most 63 bytes and a NUL
constexpr int32_t TEAM_MEMBER_COUNT = 6;
constexpr int32_t TOURNAMENT_TEAM_COUNT = 4;
constexpr uint8_t NO_BOUT_SLOT = 255;
constexpr uint8_t NO_STYLE = 255;
// Hit points a member knocked out with none left carries into its next bout.
constexpr int16_t KNOCKED_OUT_HP = 16;

// While the team edit previews a preset team, a member's roster index, the
// cheer girl and the colour hold -(value + 2), so that nothing counts them
// as taken; -1 is none either way.
constexpr int32_t EncodePreview(int32_t value) { return value >= 0 ? -(value + 2) : -1; }
// The value a slot stands for, preview or not; -1 for none.
constexpr int32_t DecodePreview(int32_t stored) { return stored >= 0 ? stored : stored <= -2 ? -stored - 2 : -1; }

struct TeamMember {
  int32_t roster = -1;  // -1: an empty slot
  uint8_t style = 0;
  int16_t runningScore = 0;
  int16_t hp = 0;  // carried from bout to bout
  uint8_t carriedWeapon = 0;  // kind + 1, 0 = none
  uint8_t carriedWeaponPower = 0;
  TeamRecord* owner = nullptr;
  int32_t fought = 0;  // sent into the last bout
  uint8_t bouts = 0;
  int16_t bestScore = 0;
  int16_t worstScore = 0;
  uint8_t items = 0;

  void Init();
  // The roster entry of the member; null for an empty or previewed slot or
  // an index the roster lacks.
  const CharProfile* GetMemberCharacter() const;
  // The character's max HP plus the HP status of the team's cheer girl, at
  // least 1.
  int16_t GetMemberMaxHp() const;
  void AddMemberHp(int32_t n);
  // The hit points before a bout: full at the first bout, a rest's recovery
  // for a member that sat the last one out.
  void RestoreMemberHp(int32_t firstBout, int32_t tag);
  // The bout's outcome of a fighter of points `score`, `itemsTaken` floor
  // items and `hpLeft` hit points (`out` when knocked out); its held weapon
  // as kind + 1 and base power, 0 for none.
  void WriteBackBout(int32_t score, int32_t itemsTaken, int32_t hpLeft, bool out, uint8_t weaponKindPlusOne,
                     uint8_t weaponPower);
};

struct TeamRecord {
  TeamMember members[TEAM_MEMBER_COUNT];
  int32_t points = 0;
  char name[TEAM_NAME_SIZE] = {};
  int16_t cheerGirl = -1;
  int16_t colour = -1;  // the palette file is this + 1
  uint8_t boutSlots[2] = {NO_BOUT_SLOT, NO_BOUT_SLOT};
  uint8_t rank = 0;
  uint8_t lastPlace = 0;  // place in the last bout, 1 to 4; 0 before the first

  TeamRecord() { Init(); }
  // A copy is a team of its own: its members belong to it.
  TeamRecord(const TeamRecord& other) { *this = other; }
  TeamRecord& operator=(const TeamRecord& other);

  void Init();
  void RestoreTeamHp(int32_t firstBout, int32_t tag);
  // The members in slot order up to the first empty slot.
  int32_t FilledMembers() const;
};
