// Skill ids: 1 to 72 special moves, 128 to 140 abilities, 254 (in the roster
// file) one drawn when the roster loads, 255 one drawn when a battle starts.
#pragma once

#include <cstdint>

constexpr int SPECIAL_MOVE_COUNT = 73;  // ids 0 (none) to 72
constexpr int FIRST_ABILITY = 128;
constexpr int ABILITY_COUNT = 13;       // ids 128 to 140
constexpr int SPECIAL_MOVE_NAME_SIZE = 27;
constexpr int ABILITY_NAME_SIZE = 21;
constexpr uint8_t SKILL_RANDOM_AT_LOAD = 254;
constexpr uint8_t SKILL_RANDOM_IN_BATTLE = 255;

// The two name tables in Shift-JIS; the ability names start with the "$1" mark
// glyph of the kana sheet. Every name fits a slot of the given size with its
// terminating zero, so screens may copy them into such buffers.
extern const char* const g_SpecialMoveNames[SPECIAL_MOVE_COUNT];
extern const char* const g_AbilityNames[ABILITY_COUNT];
// The names of the fighting styles 0 to 4.
constexpr int STYLE_NAME_COUNT = 5;
extern const char* const g_StyleNames[STYLE_NAME_COUNT];

// The name of a move (ids 0 to 72) or an ability (128 to 140); null for any
// other id, for which each screen shows its own placeholder.
const char* GetSkillName(int32_t id);

// 1 when skills a and b (taken as u8) may not be held together, else 0.
int32_t SkillsConflict(int32_t a, int32_t b);
