// The fighters' action ids. Every part of the engine names actions through
// this one list; ids without a name of their own here are moves of the
// special range, written by number where they are used.
#pragma once

#include <cstdint>

enum ActionId : int32_t {
  ACT_FIGHT_START = 0,      // stance at the start of a fight
  ACT_ENTRY_BLINK = 1,      // coming (back) into play
  ACT_STAND = 3,
  ACT_IDLE_A = 4,
  ACT_IDLE_B = 5,
  ACT_WALK = 6,
  ACT_JUMP = 7,
  ACT_RUNNING_JUMP = 8,
  ACT_RUN = 10,
  ACT_BRAKE = 11,
  ACT_LAND = 12,
  ACT_LAND_B = 13,
  ACT_FLINCH = 14,
  ACT_DIZZY = 15,
  ACT_DODGE = 26,
  ACT_TAKE_ITEM = 27,
  ACT_TAKE_WEAPON = 28,
  ACT_BLOWN_OFF_SCREEN = 39,
  ACT_STAGGER = 42,
  ACT_DOWN_FIRST = 44,      // the four downs, 44 to 47
  ACT_DOWN_LAST = 47,
  ACT_GET_UP = 48,
  ACT_ROLL = 49,
  ACT_FALL = 50,
  ACT_AIRBORNE_FALL = 51,  // after the entry blink, some hits and special moves
  ACT_HOLD = 52,
  ACT_HOLD_B = 53,
  ACT_HELD = 54,
  ACT_HELD_BEHIND = 55,
  ACT_WALK_HOLDING = 56,
  ACT_FRONT_THROW = 57,
  ACT_BACK_THROW = 58,
  ACT_FRONT_THROWN = 59,
  ACT_BACK_THROWN = 60,
  ACT_THROWN_BODY = 61,
  ACT_HOLD_BLOW_A = 62,
  ACT_HOLD_BLOW_B = 63,
  ACT_LIFT = 64,
  ACT_MOUNT = 69,
  ACT_MOUNT_STRIKE = 70,
  ACT_REVERSAL = 71,
  ACT_THROWN_OFF = 72,
  ACT_BREAK_FREE_RIDER = 73,
  ACT_BREAK_FREE_CARRIER = 74,
  ACT_DAZED = 75,
  ACT_GUARD = 77,
  ACT_KNOCKED_OUT_A = 78,
  ACT_KNOCKED_OUT_B = 79,
  ACT_OUT = 80,             // out of play: not steered, stepped or drawn
  ACT_VICTORY = 81,
  ACT_JOINT_STANCE = 82,
  ACT_BY_RULES = 83,        // as a reaction action: chosen by the hit rules
  ACT_SPECIAL_FIRST = 84,   // 84 and above: the special actions
  // The special ids the engine below the special actions names itself.
  ACT_TOSSED_HOMING = 84,  // a teammate tossed off a carrier, homing on an opponent
  ACT_JOINT_MOVE = 85,  // the joint move of two teammates
  ACT_KIND1_THROWN_BODY = 88,  // the body thrown by the special character's throw
  ACT_SENT_STAGGERING = 89,  // a held enemy sent staggering away
  ACT_SCREW_THROW = 90,  // the throw of skill 16
  ACT_AURA_PUNCH = 91,  // skill 20's charge
  ACT_SKILL21_MOVE = 92,  // skill 21's move
  ACT_SKILL34_MOVE = 94,  // skill 34's move
  ACT_SKILL40_CATCH = 97,  // skill 40's catch while running
  ACT_SKILL40_THROW = 98,  // the throw that follows 97
  ACT_TEAM_THROW = 99,  // the special team's throw (and skill 41's)
  ACT_MOUNT_FLURRY = 100,  // skill 42's flurry on the mount
  ACT_DOUBLE_SCREW = 104,  // the throw of skill 56
  ACT_SCREW_THROWN = 110,  // the victim of 90
  ACT_SKILL40_THROWN = 112,  // the victim of 98
  ACT_TEAM_THROWN_B = 114,  // the last victim state of 99
  ACT_SKILL45_THROWN = 115,  // the victim of skill 45's throw
  ACT_SKILL55_THROWN = 117,  // the victims of the throws of skills 55 to 59
  ACT_SKILL56_THROWN = 118,
  ACT_SKILL57_THROWN = 119,
  ACT_SKILL58_THROWN = 120,
  ACT_RUNNING_KICK = 125,
  ACT_RUNNING_PUNCH = 126,
  ACT_STOMP = 132,  // stomp on a downed enemy
  ACT_DOWN_PUNCH = 133,  // punch at a downed enemy
  ACT_SENT_SPINNING = 135,  // a held enemy sent spinning away
  ACT_RIDER_SLAMMED_FACE_UP = 136,  // a downed rider slammed down, face up
  ACT_RIDER_SLAMMED_FACE_DOWN = 137,  // face down
  ACT_RIDER_TOSSED = 138,  // a downed rider tossed off
  ACT_MOUNT_KICK = 139,  // kick from the mount
  ACT_WARP_SHOT_B = 141,  // shot out of a warp (the second way)
  ACT_SPIN_ATTACK = 147,  // skill 4's leaping spin
  ACT_JUMP_GUILLOTINE = 151,  // skill 8's falling kick
  ACT_SKILL9_MOVE = 152,  // skill 9's move
  ACT_LEAPING_DRAGON_KICK = 155,  // skill 12's leaping kick
  ACT_BOMB_PUNCH = 158,  // skill 15's leaping punch
  ACT_THROWN_FLIGHT = 169,  // the flight of the victims of 93 and 108
  ACT_RIDER_TORPEDO = 178,  // a downed rider hurled as a torpedo
  ACT_SKILL37_MOVE = 179,  // skill 37's move
  ACT_SELF_SHURIKEN = 187,  // skill 53's spinning body
  ACT_TRIPLE_HOP_KICK = 204,  // the special team's triple hop kick
  ACT_BASIC_PUNCH = 124,
  ACT_SKILL_RUN = 188,
};
