// The story record and the players' story characters.
#pragma once

#include <cstdint>

#include "data/BattleSetup.h"

class StoryChar {
 public:
  uint16_t GetLevel() const { return level_; }
  uint8_t GetStyle() const { return style_; }
  uint16_t GetRosterNo() const { return rosterNo_; }
  uint16_t GetFace() const { return face_; }
  void SetRosterNo(uint16_t n) { rosterNo_ = n; }
  void SetBloodType(uint8_t t) { bloodType_ = t; }
  const char* GetName() const { return name_; }  // 11 bytes, not always terminated
  uint8_t GetHead() const { return head_; }
  uint8_t GetSkinIndex() const { return skin_; }
  // Stats in their order: max HP, punch, kick, throw, weapon, weapon throw,
  // defence, speed, jump, reversal.
  uint16_t GetStat(int i) const { return i >= 0 && i < 10 ? stats_[i] : 0; }
  uint8_t GetSkill(int i) const { return i >= 0 && i < 3 ? skills_[i] : 0; }
  void SetLevel(uint16_t v) { level_ = v; }
  void SetStyle(uint8_t v) { style_ = v; }
  void SetName(const char* text) {
    for (int i = 0; i < 11; ++i) name_[i] = text && (i == 0 || name_[i - 1]) ? text[i] : 0;
  }
  void SetFace(uint16_t v) { face_ = v; }
  void SetHead(uint8_t v) { head_ = v; }
  void SetSkinIndex(uint8_t v) { skin_ = v; }
  void SetStat(int i, uint16_t v) {
    if (i >= 0 && i < 10) stats_[i] = v;
  }
  void SetSkill(int i, uint8_t id) {
    if (i >= 0 && i < 3) skills_[i] = id;
  }

 private:
  uint16_t level_ = 0;
  char name_[11] = {};
  uint8_t bloodType_ = 0;
  uint8_t style_ = 0;
  uint16_t rosterNo_ = 0;
  uint16_t face_ = 0;
  uint8_t head_ = 0;
  uint8_t skin_ = 0;
  uint16_t stats_[10] = {};
  uint8_t skills_[3] = {};
};

struct StoryState {
  uint8_t round = 1;
  uint8_t defeatCount = 0;
  uint16_t points = 0;
  uint8_t clearCount = 0;
  uint16_t levelBonus = 0;
  uint8_t difficulty = 0;
  uint8_t randomPairs = 0;
  uint8_t leagueSize = 0;
  uint8_t teamsPerFight = 0;
  BattleSetup setup;
};
