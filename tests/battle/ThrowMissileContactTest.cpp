// The bodies a throw sends off or swings are attacks in the battle's
// contacts: the catch's victim and the vault's victim as missiles, the giant
// swing's victim while it is swung. They strike whoever they meet, their own
// teammates and their thrower's too, without the "HitSameTeam" option, but
// never the fighter that threw them; a plain blow never strikes a teammate
// without the option.
#include "actions/SpecialMoves.h"
#include "battle/BattleFixture.h"
#include "fighter/FighterWorld.h"

namespace {

using battletest::Contacts;

class ThrowMissileContact : public battletest::SpecialActionsBattle {
 protected:
  // Slots 0 (the thrower) and 1 are one team, 2 (the victim) and 3 the
  // other; all four stand together, so that any attack reaches them all.
  void Together() {
    LineUp({2, 2});
    for (int s = 0; s < 4; ++s) {
      g_Fighters[s].SetCpu(0);
      g_Fighters[s].SetPosition(150 * 100, 100 * 100);
      // Skills another test left would choose another throw.
      for (int i = 0; i < FIGHTER_SKILL_SLOTS; ++i) g_Fighters[s].SetSkill(i, SKILL_NONE);
    }
  }
  // The slots struck by `attacker` in the contacts recorded since the last clear.
  static std::vector<int> StruckBy(const Fighter& attacker) {
    std::vector<int> struck;
    for (const battletest::Recorded& r : Contacts())
      if (r.side == 1 && r.hit.attacker == &attacker) struck.push_back(r.slot);
    return struck;
  }
};

Fighter& Thrower() { return g_Fighters[0]; }
Fighter& Victim() { return g_Fighters[2]; }

// The missiles, each requested as the move before it leaves it.
struct Missile {
  const char* name;
  void (*start)();
  int32_t action;  // the body's action while it strikes
};
const Missile MISSILES[] = {
    {"the catch's victim",
     [] {
       Thrower().SetPartner(&Victim());
       Thrower().SetNextAction(ACT_RUNNING_CATCH_THROW);
       Victim().SetPartner(&Thrower());
       Victim().SetActionParam2(0);
       Victim().SetPendingDamage(12);
       Victim().SetNextAction(ACT_RUNNING_CATCH_THROWN);
     },
     ACT_RUNNING_CATCH_THROWN},
    {"the vault's victim",
     [] {
       Thrower().SetNextAction(ACT_TEAM_THROW);
       Victim().SetPartner(&Thrower());
       Victim().SetHitSlot(0, 255);
       Victim().SetPendingDamage(12);
       Victim().SetAttackPower(12);
       Victim().SetNextAction(ACT_TEAM_THROWN_B);
     },
     ACT_TEAM_THROWN_B},
    {"the giant swing's victim",
     [] {
       Thrower().SetSkill(0, SKILL_DOUBLE_SCREW);
       Thrower().SetPartner(&Victim());
       Victim().SetPartner(&Thrower());
       Thrower().SetNextAction(ACT_FRONT_THROW);
       Thrower().StartThrow();
     },
     ACT_DOUBLE_SCREW_THROWN},
};

TEST_F(ThrowMissileContact, AThrownBodyStrikesTeammatesOfBothSidesButNeverItsThrower) {
  for (const Missile& m : MISSILES) {
    SCOPED_TRACE(m.name);
    Together();
    m.start();
    // The contacts come before the actions in a step: the body's first
    // frame makes it an attack, the next step's contacts find its victims.
    g_Battle.RunBattleStep(g_Game);
    ASSERT_EQ(Victim().GetAction(), m.action);
    EXPECT_EQ(Victim().GetFriendlyFireMode(), 1);
    Contacts().clear();
    g_Battle.RunBattleStep(g_Game);
    EXPECT_EQ(StruckBy(Victim()), (std::vector<int>{1, 3})) << "both teammates, not the thrower";
    for (const battletest::Recorded& r : Contacts())
      if (r.side == 1 && r.hit.attacker == &Victim()) {
        EXPECT_EQ(r.hit.reactionKind, 2);
      }
  }
}

TEST_F(ThrowMissileContact, APlainBlowStrikesATeammateOnlyUnderTheOption) {
  for (const bool option : {false, true}) {
    SCOPED_TRACE(option);
    Together();
    g_BattleSetup.HitSameTeam = option ? 1 : 0;
    Fighter& puncher = g_Fighters[1];
    puncher.SetNextAction(ACT_BASIC_PUNCH);
    g_Battle.RunBattleStep(g_Game);
    Contacts().clear();
    g_Battle.RunBattleStep(g_Game);
    const std::vector<int> struck = StruckBy(puncher);
    EXPECT_EQ(std::count(struck.begin(), struck.end(), 0), option ? 1 : 0) << "its teammate";
    EXPECT_EQ(std::count(struck.begin(), struck.end(), 2), 1) << "an opponent";
  }
}

}  // namespace
