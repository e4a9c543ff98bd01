// The body flung off a back throw is an attack of its own in the battle's
// contacts: it strikes whoever stands in its way, its own teammates too, but
// never the fighter that threw it.
#include "battle/BattleFixture.h"

namespace {

using battletest::BattleFixture;
using battletest::Contacts;

class ThrownBodyContact : public BattleFixture {};

TEST_F(ThrownBodyContact, TheBodyStrikesATeammateInItsWayButNeverItsThrower) {
  LineUp({2, 1});
  Fighter& body = g_Fighters[0];
  Fighter& mate = g_Fighters[1];
  Fighter& thrower = g_Fighters[2];
  for (Fighter* f : {&body, &mate, &thrower}) f->SetCpu(0);
  body.SetPosition(150 * 100, 100 * 100);
  thrower.SetPosition(150 * 100, 100 * 100);  // overlapping the body
  mate.SetPosition(170 * 100, 100 * 100);     // within its reach ahead
  body.SetFacing(1);
  body.SetPendingDamage(16);
  body.SetPartner(&thrower);
  body.SetNextAction(ACT_THROWN_BODY);
  // The contacts come before the actions in a step: the body's first frame
  // makes it an attack, the next step's contacts find its victims.
  g_Battle.RunBattleStep(g_Game);
  ASSERT_EQ(body.GetAction(), ACT_THROWN_BODY);
  Contacts().clear();
  g_Battle.RunBattleStep(g_Game);
  EXPECT_EQ(body.GetThrower(), &thrower);
  std::vector<int> struck;
  for (const battletest::Recorded& r : Contacts())
    if (r.side == 1 && r.hit.attacker == &body) struck.push_back(r.slot);
  EXPECT_EQ(struck, std::vector<int>{1}) << "the teammate, not the thrower";
  for (const battletest::Recorded& r : Contacts()) {
    if (r.side != 1 || r.hit.attacker != &body) continue;
    EXPECT_EQ(r.hit.reactionKind, 2);
    EXPECT_EQ(r.hit.victim, &mate);
  }
}

}  // namespace
