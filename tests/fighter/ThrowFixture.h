// Two fighters on a flat stage, stepped as the battle steps them: every
// control, every action, then the movement (fighters under a partner lock
// last). Records the sounds and the damage taken with its attacker.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/BattleSetup.h"
#include "data/StageMap.h"
#include "fighter/Fighter.h"
#include "fighter/FighterServices.h"
#include "game/Game.h"
#include "support/RunLengths.h"

namespace throwtest {

constexpr int32_t COLUMNS = 120, ROWS = 6;
constexpr int32_t ROW_Y = 3 * 800 + 400;

struct DamageNote {
  int32_t frame;
  Fighter* victim;
  int32_t amount;
  Fighter* attacker;
};

class ThrowServices final : public FighterServices {
 public:
  ThrowServices() { SetFighterServices(this); }
  ~ThrowServices() override { SetFighterServices(nullptr); }
  ThrowServices(const ThrowServices&) = delete;
  ThrowServices& operator=(const ThrowServices&) = delete;

  void PlaySound(int entry) override { sounds.push_back({frame, entry}); }
  void TakeDamage(Fighter& f, int32_t amount, Fighter* attacker, int show) override {
    damage.push_back({frame, &f, amount, attacker});
    FighterServices::TakeDamage(f, amount, attacker, show);
  }
  int32_t frame = 0;
  std::vector<std::pair<int32_t, int>> sounds;  // frame, entry
  std::vector<DamageNote> damage;
};

class ThrowFixture : public ::testing::Test {
 protected:
  ThrowFixture() {
    g_Game.stage.GetMap().Create(COLUMNS, ROWS);
    g_Game.stage.SetScroll(0, 1);
    g_Game.playMode = 1;
    g_BattleSetup = BattleSetup{};
    for (Effect& e : g_Game.effects) e.Reset();
    Stand(thrower, 100, 0, 1);
    Stand(victim, 116, 1, 0);
    Stand(third, 200, 2, 0);
  }
  ~ThrowFixture() override { g_Game.stage.GetMap().FreeCells(); }

  static void Stand(Fighter& f, int32_t px, uint8_t slot, int32_t facing) {
    f.ResetState();
    f.SetActive(1);
    f.SetPlayerSlot(slot);
    f.SetTeam(slot);
    f.SetStat(STAT_MAX_HP, 200);
    f.SetHp(200);
    f.SetStat(STAT_THROW, 40);
    f.SetAction(ACT_STAND);
    f.SetNextAction(ACT_STAND);
    f.SetFacing(facing);
    f.SetX(px * 100);
    f.SetY(ROW_Y);
    f.SetZ(0);
  }

  // The thrower holds the victim (front or from behind), as a finished grab
  // leaves them.
  void Hold(bool behind) {
    if (behind) {
      victim.SetFacing(thrower.GetFacing());
      victim.SetX(thrower.GetX() + 1600 * (thrower.GetFacing() == 1 ? 1 : -1));
    }
    thrower.SetPartner(&victim);
    victim.SetPartner(&thrower);
    thrower.SetNextAction(behind ? ACT_HOLD_B : ACT_HOLD);
    victim.SetNextAction(behind ? ACT_HELD_BEHIND : ACT_HELD);
    Step();
  }

  // One battle step of the fighters given (all three by default).
  void Step() {
    ++services.frame;
    Fighter* all[] = {&thrower, &victim, &third};
    for (Fighter* f : all)
      if (f->IsActive()) f->UpdateControl();
    for (Fighter* f : all)
      if (f->IsActive()) f->StepAction(0);
    for (int locked = 0; locked < 2; ++locked)
      for (Fighter* f : all)
        if (f->IsActive() && (f->HasPartnerLock() != 0) == (locked != 0)) f->UpdatePhysics();
  }

  static std::string PoseOf(const Fighter& f) {
    return std::to_string(f.GetAction()) + (f.GetStylePoseFlag() ? "s" : "c") + std::to_string(f.GetPose());
  }
  // The victim's place from the thrower, in pixels: ahead along the
  // thrower's facing, and height (negative above).
  std::string PlaceOf() const {
    const int32_t d = thrower.GetFacing() == 1 ? 1 : -1;
    return std::to_string((victim.GetX() - thrower.GetX()) * d / 100) + "," +
           std::to_string((victim.GetZ() - thrower.GetZ()) / 100);
  }
  // Per frame "thrower victim place lock", lock "L" only while one is set;
  // repeats written "*N".
  std::string Trace(int frames) {
    std::vector<std::string> tokens;
    for (int i = 0; i < frames; ++i) {
      Step();
      std::string t = PoseOf(thrower) + "/" + PoseOf(victim) + "@" + PlaceOf();
      if (victim.HasPartnerLock()) t += "L";
      tokens.push_back(t);
    }
    return qvtest::RunLengths(tokens);
  }

  ThrowServices services;
  Fighter thrower, victim, third;
};

}  // namespace throwtest
