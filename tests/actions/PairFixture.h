// Two fighters of a throw pair stepped as the battle steps them, with the
// special-action step in place; sounds and damage are read by the frame of
// the pair (1 on the pair's first frame).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "actions/SpecialMoves.h"
#include "actions/TraceHarness.h"
#include "fighter/FighterWorld.h"
#include "fighter/ThrowFixture.h"

namespace actionstest {

class PairFixture : public throwtest::ThrowFixture {
 protected:
  PairFixture() { InstallSpecialActions(); }
  ~PairFixture() override { SetSpecialActionStep(nullptr); }

  // The pair's frame 1 is the next step.
  void Begin() { start = services.frame; }
  bool Heard(int32_t frame, int sound) const {
    for (const auto& s : services.sounds)
      if (s.first == start + frame && s.second == sound) return true;
    return false;
  }
  // The damage taken, as (frame of the pair, amount), each by the thrower.
  std::vector<std::pair<int32_t, int32_t>> Taken() const {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const throwtest::DamageNote& d : services.damage) {
      EXPECT_EQ(d.victim, &victim);
      EXPECT_EQ(d.attacker, &thrower);
      out.push_back({d.frame - start, d.amount});
    }
    return out;
  }
  // Steps while `f` asks for nothing but `action`, at most `limit` times.
  void StepWhile(const Fighter& f, int32_t action, int limit) {
    for (int i = 0; i < limit && f.GetNextAction() == action; ++i) Step();
  }
  // Both stood afresh where the fixture stands them.
  void Afresh() {
    Stand(thrower, 100, 0, 1);
    Stand(victim, 116, 1, 0);
    services.damage.clear();
  }
  // One side leaves the pair for a stand and the other answers: at once for
  // the victim, a step later for a thrower that sees its victim gone.
  Fighter& Leave(bool victimLeaves) {
    Fighter& leaving = victimLeaves ? victim : thrower;
    leaving.SetNextAction(ACT_STAND);
    Step();
    if (victimLeaves) Step();
    return victimLeaves ? thrower : victim;
  }
  static std::string Pose(const Fighter& f) { return PoseName(f); }
  // The holder, with the skill, throws in style 0 from a finished front hold.
  void ThrowWithSkill(uint8_t skill) {
    thrower.SetSkill(0, skill);
    thrower.SetStyle(0);
    Hold(false);
    thrower.SetNextAction(ACT_FRONT_THROW);
    thrower.StartThrow();
    Begin();
  }
  // The catch 97 has connected on the victim ahead and forced its reaction:
  // the pair as the contact leaves it (pushed toward +x, `damage` pending).
  void Caught(int32_t damage) {
    thrower.SetPartner(&victim);
    thrower.SetNextAction(ACT_RUNNING_CATCH_THROW);
    victim.SetPartner(&thrower);
    victim.SetNextAction(ACT_RUNNING_CATCH_THROWN);
    victim.SetActionParam(1);
    victim.SetActionParam2(thrower.GetPlayerSlot());
    victim.SetPendingDamage(damage);
    Begin();
  }

  int32_t start = 0;
};

}  // namespace actionstest
