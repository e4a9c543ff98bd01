// The moves written in the move format, as the action table names them.
#pragma once

#include "actions/MoveFormat.h"

// The basic attacks.
extern const Move KICK;                // 123 and the jump kick 127
extern const Move PUNCH;               // 124 and the jump punch 128
extern const Move RUNNING_KICK;        // 125
extern const Move RUNNING_PUNCH;       // 126
extern const Move RUNNING_JUMP_KICK;   // 129
extern const Move RUNNING_JUMP_PUNCH;  // 130
extern const Move SLOPE_SLIDE;         // 131
extern const Move STOMP;               // 132 and the kick from the mount 139
extern const Move DOWN_PUNCH;          // 133
extern const Move DIZZY_RUSH;          // 134

// The held weapon's moves.
extern const Move WEAPON_SWING;  // 142
extern const Move WEAPON_THROW;  // 143
extern const Move SKILL_SHOT;    // the skill throws, whose weapon reads which one it is

// The skill moves of the first table.
extern const Move KICK_FLURRY;          // 144
extern const Move PUNCH_FLURRY;         // 145, with the knife's form
extern const Move DROP_KICK_MOVE;       // 146
extern const Move SPIN_ATTACK;          // 147
extern const Move STAMP_FLURRY;         // 148
extern const Move TORNADO_ATTACK;       // 149
extern const Move HIGH_SPIN_KICK;       // 150
extern const Move JUMP_GUILLOTINE;      // 151
extern const Move JUMP_ELBOW;           // 152
extern const Move KICK_STORM;           // 154
extern const Move DRAGON_KICK;          // 155
extern const Move DRAGON_PUNCH;         // 156
extern const Move WHIRLWIND_KICK;       // 157
extern const Move BOMB_PUNCH;           // 158
extern const Move DOUBLE_CHOP;          // 159
extern const Move CHOP_FLURRY;          // 160
extern const Move CROWN_CHOP;           // 161
extern const Move AURA_PUNCH;           // 91
extern const Move AURA_PUNCH_RELEASE;   // 162
extern const Move STOCK_PUNCH;          // 92
extern const Move STOCK_PUNCH_RELEASE;  // 163
extern const Move HEADBUTT_SPECIAL;     // 164
extern const Move DOUBLE_LARIAT;        // 165
extern const Move SLAP_SPECIAL;         // 166
extern const Move NITRO_ATTACK;         // 167
extern const Move HYPER_GUARD;          // 168

// The throw pairs.
extern const Move SCREW_THROW;   // 90
extern const Move SCREW_THROWN;  // 110, its victim
extern const Move SPIKE_THROW;      // 93
extern const Move SPIKE_THROWN;     // 111, its victim
extern const Move OVERHEAD_THROW;   // 108
extern const Move OVERHEAD_THROWN;  // 122, its victim
extern const Move THROWN_FLIGHT;    // 169, the body 111 and 122 become
extern const Move TRIPLE_PUNCH;     // 101
extern const Move TRIPLE_PUNCHED;   // 115, its victim
extern const Move CATCH_THROW;      // 98, after the catch 97 connects
extern const Move CAUGHT;           // 112, its victim
extern const Move VAULT_THROW;      // 99, the special team's throw and skill 41's
extern const Move VAULTED;          // 113, its victim held up
extern const Move VAULTED_OFF;      // 114, the victim knocked away
extern const Move LIFT_BEAT;        // 102
extern const Move LIFTED;           // 116, its victim

// The skill throws of skills 55 to 59 and their victims.
extern const Move SWING_THROW;      // 103
extern const Move SWUNG;            // 117
extern const Move GIANT_SWING;      // 104
extern const Move GIANT_SWUNG;      // 118
extern const Move LAUNCH_THROW;     // 105
extern const Move LAUNCHED;         // 119
extern const Move ROLLING_CHARGE;   // 106
extern const Move ROLLED;           // 120
extern const Move RIDE_THROW;       // 107
extern const Move RIDDEN;           // 121

// The second table of skill moves.
extern const Move WEAPON_FLURRY;   // 170
extern const Move STAFF_WHIRL;     // 174
extern const Move HURRICANE_MOVE;  // 175
extern const Move WEAPON_LIFT;     // 94
extern const Move WEAPON_HURL;     // 176, out of 94
extern const Move BODY_DRILL;      // 177
extern const Move SELF_TORPEDO;    // 179
extern const Move CATCH;           // 97, a throw (98) when it connects
extern const Move MOUNT_FLURRY;    // 100, from the mount instead of 139
extern const Move FINISHING_KICK_FLURRY;   // 181
extern const Move FINISHING_PUNCH_FLURRY;  // 182
extern const Move SELF_SHURIKEN;   // 187, out of a run
extern const Move SPINNING_DASH;   // 188, out of a run
extern const Move TELEPORT_MOVE;   // 200

// The downed riders a carrier sends off, and the shots out of a warp.
extern const Move SLAMMED_RIDER_FACE_UP;    // 136
extern const Move SLAMMED_RIDER_FACE_DOWN;  // 137
extern const Move TOSSED_RIDER;             // 138
extern const Move RIDER_TORPEDO;            // 178
extern const Move WARP_ARC_SHOT;            // 140
extern const Move WARP_STRAIGHT_SHOT;       // 141

// The special characters' moves.
extern const Move TRANSFORM;           // 95
extern const Move DIZZY_BURST;         // 96
extern const Move TRIPLE_HOP_KICK;     // 204
extern const Move SPINNING_RISE;       // 205
extern const Move UPPERCUT_RUSH;       // 206
extern const Move UPPERCUT_FOLLOW_UP;  // 201, when 206 connects early

// The partner and joint moves, the special character's throw and the held
// enemy sent away.
extern const Move TOSSED_HOMING;      // 84
extern const Move JOINT_MOVE;         // 85
extern const Move KIND1_THROW;        // 86
extern const Move KIND1_HELD;         // 87, its held enemy
extern const Move KIND1_THROWN_BODY;  // 88, the body it throws
extern const Move SENT_STAGGERING;    // 89
extern const Move SENT_SPINNING;      // 135
