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
  ACT_BASIC_PUNCH = 124,
  ACT_SKILL_RUN = 188,
};
