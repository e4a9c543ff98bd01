// The skill moves written with the move format's words for a second strike,
// a growing power, the stock's terms, an effect placed by the facing and an
// end by the buttons, checked through the action step against the move
// list: the stock's aura spot by spot, the dash's power from the bare speed
// and the knife flurry that loses its knife.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "actions/TraceHarness.h"
#include "battle/Weapon.h"
#include "data/SystemResources.h"
#include "fighter/ControlFixture.h"
#include "fighter/ControlSources.h"
#include "game/Effect.h"
#include "game/Game.h"

namespace {

using actionstest::ExpandWindows;
using actionstest::PoseName;
using actionstest::RecordingServices;
using Spots = std::vector<std::pair<int32_t, int32_t>>;


class SkillMoveWords : public ::testing::Test {
 protected:
  SkillMoveWords() {
    InstallSpecialActions();
    f.ResetState();
    f.SetStat(STAT_PUNCH, 33);
    f.SetStat(STAT_JUMP, 37);
    f.SetStat(STAT_SPEED, 20);
    f.SetFacing(1);
    g_Game.ResetEffects();
  }
  ~SkillMoveWords() override {
    SetSpecialActionStep(nullptr);
    g_Game.ResetEffects();
  }
  void Enter(int32_t action) {
    f.SetAction(action);
    f.SetNextAction(action);
    Step(1);
  }
  void Step(int32_t n) { actionstest::StepFrame(f, services, n); }
  // The spots of the sparkles started since the last reset; a sparkle
  // starts 4 pixels up and left of its spot.
  static Spots Sparkles() {
    Spots out;
    for (const Effect& e : g_Game.effects)
      if (e.GetKind() == EFFECT_SPARKLE) out.push_back({e.GetX() + 4, e.GetY() + 4});
    std::sort(out.begin(), out.end());
    return out;
  }

  RecordingServices services;
  Fighter f;
};

TEST_F(SkillMoveWords, TheStockAuraRisesByTheFistInSixSlotsOfARound) {
  // On every fifth frame of a round of thirty, with i = ((frame-1) mod 30)/6:
  // x -8 + i and y -26, -26, -25, -25, -24 above, -15, -15, -16, -16, -17 below.
  struct Slot {
    int32_t frame, x, upper, lower;
  };
  const Slot round[] = {{1, -8, -26, -15},  {6, -8, -26, -15},  {11, -7, -26, -15},
                        {16, -6, -25, -16}, {21, -5, -25, -16}, {26, -4, -24, -17}};
  for (int32_t facing : {1, 0}) {
    SCOPED_TRACE(facing);
    f.ResetState();
    f.SetFacing(facing);
    f.SetHoldCounter(INPUT_A, 5);
    const int32_t d = facing == 1 ? -1 : 1;  // facing +x negates the x offset
    for (int32_t n = 1; n <= 60; ++n) {
      SCOPED_TRACE(n);
      g_Game.ResetEffects();
      if (n == 1) Enter(92); else Step(n);
      const int32_t at = (n - 1) % 30 + 1;
      const Slot* slot = std::find_if(std::begin(round), std::end(round), [at](const Slot& s) { return s.frame == at; });
      if (slot == std::end(round)) {
        EXPECT_EQ(Sparkles(), Spots{});
        continue;
      }
      Spots expected = {{d * slot->x, slot->upper}, {d * slot->x, slot->lower}};
      std::sort(expected.begin(), expected.end());
      EXPECT_EQ(Sparkles(), expected);
      for (const Effect& e : g_Game.effects)
        if (e.GetKind() == EFFECT_SPARKLE) {
          EXPECT_EQ(e.GetFlip(), facing);
        }
    }
    EXPECT_EQ(f.GetChargeLevel(), 1) << "risen on frame 31, not yet on 61";
  }
}

TEST_F(SkillMoveWords, AFullStockShowsNoAuraAndRisesNoMore) {
  ControlTestAccess::SetChargeLevel(f, 4);
  f.SetHoldCounter(INPUT_A, 5);
  Enter(92);
  EXPECT_EQ(Sparkles().size(), 2u) << "below the full stock the aura shows";
  for (int32_t n = 2; n <= 31; ++n) Step(n);
  EXPECT_EQ(f.GetChargeLevel(), 5);
  g_Game.ResetEffects();
  for (int32_t n = 32; n <= 95; ++n) Step(n);
  EXPECT_EQ(Sparkles(), Spots{}) << "no aura at the full stock";
  EXPECT_EQ(f.GetChargeLevel(), 5) << "frames 61 and 91 raise it no further";
  f.SetHoldCounter(INPUT_A, -1);
  Step(96);
  EXPECT_EQ(f.GetNextAction(), ACT_STOCK_PUNCH_RELEASE);
}

TEST_F(SkillMoveWords, TheDashsPowerReadsTheSpeedWithoutItsModifiers) {
  // (speed without modifiers - 80) x 6 + speed / 3 + the level, at least 1.
  struct Case {
    uint16_t speed;
    bool fast;
    uint16_t level;
    uint16_t power;
  };
  // With the fast skill and no run the speed with modifiers is trunc(speed x 1.25).
  const Case cases[] = {
      {100, false, 5, 20 * 6 + 100 / 3 + 5},
      {100, true, 5, 20 * 6 + 125 / 3 + 5},
      {80, true, 0, 100 / 3},
      {70, false, 2, 1},   // -60 + 23 + 2 is below 1
      {81, false, 0, 6 + 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.speed * 10 + c.fast);
    f.ResetState();
    f.SetStat(STAT_SPEED, c.speed);
    f.SetSkill(0, c.fast ? SKILL_FAST : 0);
    f.SetLevel(c.level);
    f.SetAttackPower(999);
    Enter(167);
    EXPECT_EQ(f.GetAttackPower(), c.power);
    EXPECT_EQ(f.GetReactionKind(), 1);
  }
}

TEST_F(SkillMoveWords, TheKnifeFlurryLosingItsKnifeGoesOnInTheStylesFormAtTheKnifesPower) {
  Weapon knife;
  knife.basePower_ = 30;
  f.SetStyle(2);
  f.SetHeldWeapon(&knife);
  Enter(145);
  EXPECT_EQ(f.GetAttackPower(), 4) << "33 x 30 / 200";
  EXPECT_EQ(PoseName(f), "c194");
  for (int32_t n = 2; n <= 4; ++n) Step(n);
  f.SetHeldWeapon(nullptr);
  // Style 2's flurry: 1-3:1 4-7:2 8-11:1 ... from the frame the knife is gone.
  const std::vector<std::string> poses = ExpandWindows("1-3:1 4-7:2 8-11:1 12-15:2 16-19:1 20-23:2 24-:1", 29);
  for (int32_t n = 5; n <= 29; ++n) {
    Step(n);
    EXPECT_EQ(PoseName(f), poses[static_cast<size_t>(n)]) << n;
    EXPECT_EQ(f.GetAttackPower(), 4) << n;
    if (f.GetNextAction() != ACT_MACH_PUNCH) {
      EXPECT_EQ(n, 29) << "the style's end after frame 28";
      break;
    }
  }
  EXPECT_EQ(f.GetNextAction(), ACT_IDLE_A);
}

}  // namespace
