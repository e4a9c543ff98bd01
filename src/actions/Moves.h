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
