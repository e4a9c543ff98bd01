// The fighter services as a battle without extras has them, noting every
// sound and every damage dealt through them.
#pragma once

#include <cstdint>
#include <vector>

#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"

namespace qvtest {

struct NotedServices : FighterServices {
  struct Damage {
    Fighter* victim;
    int32_t amount;
    Fighter* attacker;
  };
  void PlaySound(int entry) override {
    sounds.push_back(entry);
    FighterServices::PlaySound(entry);
  }
  void TakeDamage(Fighter& f, int32_t amount, Fighter* attacker, int show) override {
    damage.push_back({&f, amount, attacker});
    FighterServices::TakeDamage(f, amount, attacker, show);
  }
  int Count(int entry) const {
    int n = 0;
    for (int s : sounds) n += s == entry;
    return n;
  }
  bool Heard(int entry) const { return Count(entry) > 0; }
  std::vector<int> sounds;
  std::vector<Damage> damage;
};

}  // namespace qvtest
