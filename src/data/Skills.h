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

// The skills by name, after the move or the ability each gives.
enum SkillId : uint8_t {
  SKILL_NONE = 0,
  SKILL_MACH_KICK = 1,
  SKILL_MACH_PUNCH = 2,
  SKILL_BURST_KICK = 3,
  SKILL_SPIN_ATTACK = 4,
  SKILL_MACH_STOMP = 5,
  SKILL_TORNADO_ATTACK = 6,
  SKILL_HIGH_SPIN_KICK = 7,
  SKILL_JUMP_GUILLOTINE = 8,
  SKILL_JUMP_ELBOW = 9,
  SKILL_STONE_GUARD = 10,
  SKILL_DRAGON_STORM_KICK = 11,
  SKILL_LEAPING_DRAGON_KICK = 12,
  SKILL_RISING_DRAGON_FIST = 13,
  SKILL_WHIRLWIND_KICK = 14,
  SKILL_BOMB_PUNCH = 15,
  SKILL_SCREW_PILE_DRIVER = 16,
  SKILL_DOUBLE_CHOP = 17,
  SKILL_MACH_CHOP = 18,
  SKILL_CROWN_CHOP = 19,
  SKILL_AURA_PUNCH = 20,
  SKILL_STOCK_PUNCH = 21,
  SKILL_HEADBUTT = 22,
  SKILL_DOUBLE_LARIAT = 23,
  SKILL_SLAP_FLURRY = 24,
  SKILL_NITRO_ATTACK = 25,
  SKILL_HYPER_GUARD = 26,
  SKILL_FIREBALL_SPIKE = 27,
  SKILL_MACH_BEAT = 28,
  SKILL_WARP_DROP_SHOT = 29,
  SKILL_SHRIKE_DROP_SHOT = 30,
  SKILL_PIERCING_SHOT = 31,
  SKILL_STAFF_WHIRL = 32,
  SKILL_HURRICANE_CRUSH = 33,
  SKILL_PISTOL_ART = 34,
  SKILL_HUMAN_DRILL = 35,
  SKILL_HUMAN_TORPEDO = 36,
  SKILL_SELF_TORPEDO = 37,
  SKILL_TRANSFORMATION = 38,
  SKILL_BIG_BANG = 39,
  SKILL_RUNNING_CATCH = 40,
  SKILL_NECK_HUNT_THROW = 41,
  SKILL_MOUNT_FLURRY = 42,
  SKILL_SCREW = 43,
  SKILL_BOOMERANG_SHOT = 44,
  SKILL_TRIPLE_PUNCH = 45,
  SKILL_MACH_KICK_2 = 46,
  SKILL_MACH_PUNCH_2 = 47,
  SKILL_MASSAGE = 48,
  SKILL_JERK_SHOT = 49,
  SKILL_COMPRESSED_SHOT = 50,
  SKILL_WOBBLE_SHOT = 51,
  SKILL_NUTS_SHOT = 52,
  SKILL_SELF_SHURIKEN = 53,
  SKILL_SCREW_DASH = 54,
  SKILL_SONIC_THROW = 55,
  SKILL_DOUBLE_SCREW = 56,
  SKILL_GORGEOUS_PUNCH = 57,
  SKILL_ROLLING_SLAM = 58,
  SKILL_SUPER_FIST = 59,
  SKILL_ACCELERATING_SHOT = 60,
  SKILL_UPPER_SHOT = 61,
  SKILL_LIGHTNING_SHOT = 62,
  SKILL_SCREW_SHOT = 63,
  SKILL_SPLIT_SHOT = 64,
  SKILL_SNAKE_SHOT = 65,
  SKILL_DREAMY_SHOT = 66,
  SKILL_RING_SHOT = 67,
  SKILL_SQUISHY_SHOT = 68,
  SKILL_HAPHAZARD_SHOT = 69,
  SKILL_RANDOM_SHOT = 70,
  SKILL_OVERHEAD_KICK = 71,
  SKILL_TELEPORT = 72,
  // The abilities.
  SKILL_SUPER_ARMOUR = 128,
  SKILL_HYPER_ARMOUR = 129,
  SKILL_RALLY = 130,
  SKILL_LOW_HP_REVERSAL = 131,
  SKILL_FAST = 132,
  SKILL_DODGEBALL_TECH = 133,
  SKILL_AIR_JUMP = 134,
  SKILL_WEAPON_THROW_BOOST = 135,
  SKILL_DOUBLE_ITEMS = 136,
  SKILL_WEAPON_GUARD = 137,
  SKILL_BOMBER = 138,
  SKILL_PLAY_DEAD = 139,
  SKILL_WATER = 140,
};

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
