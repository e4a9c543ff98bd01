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
