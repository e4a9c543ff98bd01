// One contact between an attack and a fighter, built by the battle step for
// every contact and handed to both sides. A stage object keeps one as the
// template of its own attack.
#pragma once

#include <cstdint>

class Fighter;

// The action ids a contact starts with (the fighters' own list lies above
// this layer; the fighters check that the two agree).
constexpr int32_t HIT_REACTION_BY_RULES = 83;  // reaction action chosen by the victim's rules
constexpr int32_t HIT_ATTACKER_STANDING = 3;   // an attacker standing, in no move of its own

struct HitInfo {
  int32_t damage = 0;
  uint8_t reactionKind = 0;  // 0 or 255: by the rules
  int32_t stun = 0;
  int32_t direction = 0;    // 1 pushes towards +x
  uint8_t soundSource = 0;  // 0 the system sounds, other the stage's sound bank
  int8_t soundIndex = -1;   // -1 the default sound
  int32_t guardable = 0;
  int32_t guarded = 0;  // the result: 1 when the victim guarded
  uint8_t hitStop = 0;
  uint8_t reHitInterval = 0;
  uint8_t level = 0;
  Fighter* attacker = nullptr;
  int32_t attackerAction = HIT_ATTACKER_STANDING;
  uint8_t victimIndex = 0;
  Fighter* victim = nullptr;
  int32_t reactionAction = HIT_REACTION_BY_RULES;
};
