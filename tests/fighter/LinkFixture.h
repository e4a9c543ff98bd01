// A stage for the carries, mounts and the joint link: two or three of the
// program-wide fighters (the links name their partners by slot), and a
// battle stand-in that records sounds, damage and the gauges handed out.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/TimingGauge.h"
#include "data/BattleSetup.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "game/Game.h"

namespace linktest {

class LinkServices final : public FighterServices {
 public:
  LinkServices() { SetFighterServices(this); }
  ~LinkServices() override { SetFighterServices(nullptr); }
  LinkServices(const LinkServices&) = delete;
  LinkServices& operator=(const LinkServices&) = delete;

  struct Damage {
    Fighter* victim;
    int32_t amount;
    Fighter* attacker;
    int show;
  };

  void PlaySound(int entry) override { sounds.push_back(entry); }
  void TakeDamage(Fighter& f, int32_t amount, Fighter* attacker, int show) override {
    damage.push_back({&f, amount, attacker, show});
    FighterServices::TakeDamage(f, amount, attacker, show);
  }
  TimingGauge* AcquireTimingGauge(Fighter& owner, int8_t step) override {
    gaugeOwners.push_back(&owner);
    gaugeSteps.push_back(step);
    return gaugesLeft ? &gauge : nullptr;
  }
  bool IsTimingInWindow(const Fighter& f) override { return inWindow && f.GetTimingGauge() == &gauge; }

  std::vector<int> sounds;
  std::vector<Damage> damage;
  std::vector<Fighter*> gaugeOwners;
  std::vector<int8_t> gaugeSteps;
  bool gaugesLeft = true;
  bool inWindow = false;
  TimingGauge gauge;
};

class LinkTest : public ::testing::Test {
 protected:
  LinkTest() {
    for (int i = 0; i < 8; ++i) {
      Fighter& f = g_Fighters[i];
      f.ResetState();
      f.SetPlayerSlot(static_cast<uint8_t>(i));
      f.SetTeam(static_cast<uint8_t>(i));
      f.SetActive(0);
      f.SetHp(100);
      f.SetStat(STAT_MAX_HP, 100);
    }
    g_BattleSetup.UseCombineMove = 0;
  }
  ~LinkTest() override {
    // The reset of a battle leaves skills to the set-up: the ones a test gave go here.
    for (Fighter& f : g_Fighters) {
      f.ResetState();
      for (int k = 0; k < FIGHTER_SKILL_SLOTS; ++k) f.SetSkill(k, SKILL_NONE);
    }
    g_BattleSetup.UseCombineMove = 0;
  }

  // Puts slot i at (x, y) px in `action`, ready to step its first frame.
  static Fighter& Put(int i, int32_t action, int32_t x = 100, int32_t y = 100, int32_t facing = 1) {
    Fighter& f = g_Fighters[i];
    f.SetActive(1);
    f.SetX(x * 100);
    f.SetY(y * 100);
    f.SetFacing(facing);
    f.SetAction(action);
    f.SetNextAction(action);
    f.SetFrameCounter(0);
    return f;
  }

  LinkServices services;
  Fighter& a = g_Fighters[0];
  Fighter& b = g_Fighters[1];
  Fighter& c = g_Fighters[2];
};

// One action stepped frame by frame: each frame's pose, with "!S" for every
// sound S of that frame, runs of equal frames written "P*N"; the frame on
// which the action gives way ends the trace as ">A" (with that frame's
// sounds), A the action that follows.
inline std::string Trace(Fighter& f, LinkServices& services, int frames) {
  std::vector<std::string> tokens;
  const int32_t action = f.GetAction();
  for (int i = 0; i < frames; ++i) {
    services.sounds.clear();
    f.StepAction(g_Game, 0);
    std::string sounds;
    for (int s : services.sounds) sounds += "!" + std::to_string(s);
    if (f.GetAction() != action) {
      tokens.push_back(">" + std::to_string(f.GetAction()) + sounds);
      break;
    }
    tokens.push_back(std::to_string(f.GetPose()) + sounds);
  }
  std::string out;
  for (size_t i = 0; i < tokens.size();) {
    size_t j = i;
    while (j < tokens.size() && tokens[j] == tokens[i]) ++j;
    if (!out.empty()) out += ' ';
    out += tokens[i];
    if (j - i > 1) out += "*" + std::to_string(j - i);
    i = j;
  }
  return out;
}

}  // namespace linktest
