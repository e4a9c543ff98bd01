// The roster: the ready-made characters of "stage\ko.wav" (a text file despite
// its name) that the character select, the story league, the survival mode
// and the tournament draw from.
#pragma once

#include <cstdint>
#include <memory>

#include "data/Skills.h"

class TextReader;

constexpr int ROSTER_NAME_BYTES = 10;
constexpr int ROSTER_SKILL_SLOTS = 3;
constexpr uint8_t ROSTER_FIXED_STYLE = 4;  // a class of its own with a fixed skill set
constexpr int32_t ROSTER_MAX_TEAMS = 16;

class CharProfile {
 public:
  CharProfile() = default;

  // Keeps at most 10 bytes of Shift-JIS text.
  void SetName(const char* text);
  // Keeps the face only when it is below the face count, else 0.
  void SetFace(uint16_t face);
  const char* GetName() const { return name_; }
  uint16_t GetFace() const { return face_; }
  uint8_t GetHead() const { return head_; }
  void SetHead(uint8_t head) { head_ = head; }
  uint8_t GetSkinIndex() const { return skinIndex_; }
  void SetSkinIndex(uint8_t skin) { skinIndex_ = skin; }
  uint8_t GetStyle() const { return style_; }
  void SetStyle(uint8_t style) { style_ = style; }

  uint8_t GetMaxHp() const { return maxHp_; }
  void SetMaxHp(uint8_t v) { maxHp_ = v; }
  uint8_t GetPunch() const { return punch_; }
  void SetPunch(uint8_t v) { punch_ = v; }
  uint8_t GetKick() const { return kick_; }
  void SetKick(uint8_t v) { kick_ = v; }
  uint8_t GetThrow() const { return throw_; }
  void SetThrow(uint8_t v) { throw_ = v; }
  uint8_t GetWeapon() const { return weapon_; }
  void SetWeapon(uint8_t v) { weapon_ = v; }
  uint8_t GetWeaponThrow() const { return weaponThrow_; }
  void SetWeaponThrow(uint8_t v) { weaponThrow_ = v; }
  uint8_t GetSpeed() const { return speed_; }
  void SetSpeed(uint8_t v) { speed_ = v; }
  uint8_t GetJump() const { return jump_; }
  void SetJump(uint8_t v) { jump_ = v; }
  uint8_t GetDefence() const { return defence_; }
  void SetDefence(uint8_t v) { defence_ = v; }
  uint8_t GetReversal() const { return reversal_; }
  void SetReversal(uint8_t v) { reversal_ = v; }

  uint8_t GetSkill(int i) const { return i >= 0 && i < ROSTER_SKILL_SLOTS ? skills_[i] : 0; }
  void SetSkill(int i, uint8_t id) {
    if (i >= 0 && i < ROSTER_SKILL_SLOTS) skills_[i] = id;
  }
  // Style 4 has exactly the ids up to 10, 16 and 23; any other style the ids
  // in its three skill bytes.
  int32_t HasSkill(int32_t id) const;
  int32_t CountSkills() const;

 private:
  char name_[ROSTER_NAME_BYTES + 1] = {};
  uint16_t face_ = 0;
  uint8_t head_ = 0;
  uint8_t skinIndex_ = 0;
  uint8_t style_ = 0;
  // The stats in the record's order, which differs from the file's: the file
  // gives reversal before defence.
  uint8_t maxHp_ = 0, punch_ = 0, kick_ = 0, throw_ = 0, weapon_ = 0, weaponThrow_ = 0;
  uint8_t speed_ = 0, jump_ = 0, defence_ = 0, reversal_ = 0;
  uint8_t skills_[ROSTER_SKILL_SLOTS] = {};
};

extern std::unique_ptr<CharProfile[]> g_Roster;
extern int32_t g_RosterCount;
// One byte per entry, 0 after loading; the tournament's team edit marks it.
extern std::unique_ptr<uint8_t[]> g_RosterTaken;
// The largest number of teams a story league may have.
extern int32_t g_RosterTeamLimit;

// Reads "stage\ko.wav"; 1, or 0 when it is missing, holds no entry or an entry
// line is short. Skin sets must be loaded first (the entries mark the sets
// they use) and the face sheet counted (faces are checked against it).
int32_t LoadRoster();
int32_t LoadRosterFrom(TextReader& reader);
// The team limit a roster of `count` entries allows.
int32_t RosterTeamLimit(int32_t count);
// Index of the first entry with that name without regard to case, or -1.
int32_t FindRosterIndex(const char* name);
void FreeRoster();
