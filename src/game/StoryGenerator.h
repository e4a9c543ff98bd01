// The steps of the story character generator on their own, so that each can
// be checked apart from the name that leads to it.
#pragma once

#include <cstdint>

class StoryChar;

// The name sum: each of the first `length` bytes times a running power of ten,
// plus the blood type once per byte, in 32 bits with wrap-around; a negative
// sum is negated (the lowest value stays negative).
int32_t StoryNameSum(const char* name, int32_t length, uint8_t bloodType);

// The skills a birthday and blood type give: 1 to 3 of them, none equal to an
// earlier one nor in conflict with it.
struct StorySkillDraw {
  int count = 0;
  uint8_t skills[3] = {};
};
StorySkillDraw DrawStorySkills(uint8_t month, uint8_t day, uint8_t bloodType);

// Base stats, base rates, style with its bonuses, face and head from a name sum.
void FillFromNameSum(StoryChar& c, int32_t s);
