// Two fighters (and a third standing by) on a flat stage, in the battle's
// first three slots, stepped by the battle step's own phases of control and
// of actions and motion. Records the sounds and the damage taken with its
// attacker.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/Battle.h"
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
    g_Game.playMode = PLAY_MODE_BATTLE;
    g_BattleSetup = BattleSetup{};
    g_BattleSetup.fighterCount = FIGHTERS;
    for (Effect& e : g_Game.effects) e.Reset();
    Renew();
    Stand(thrower, 100, 0, 1);
    Stand(victim, 116, 1, 0);
    Stand(third, 200, 2, 0);
  }
  ~ThrowFixture() override {
    Renew();
    g_Game.stage.GetMap().FreeCells();
  }

  // Every slot a fighter as new (out of play): nothing a test left in a slot
  // carries over.
  static void Renew() {
    for (Fighter& f : g_Fighters) {
      std::destroy_at(&f);
      std::construct_at(&f);
    }
  }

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

  // One battle step of the fighters in play: their control, then their
  // actions and motion, as the battle step runs them.
  void Step() {
    ++services.frame;
    g_Battle.StepControls(g_Game);
    g_Battle.StepActionsAndMotion(g_Game);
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

  static constexpr uint8_t FIGHTERS = 3;
  ThrowServices services;
  Fighter& thrower = g_Fighters[0];
  Fighter& victim = g_Fighters[1];
  Fighter& third = g_Fighters[2];
};

}  // namespace throwtest
