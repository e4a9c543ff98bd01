// The searches over the eight fighters: windows, filters and tie-breaks.
#include "fighter/FighterQueries.h"

#include <gtest/gtest.h>

#include "battle/BattleObjects.h"
#include "fighter/ControlFixture.h"

namespace {

using A = ControlTestAccess;

// Places fighters around an asker in slot 0 and checks which one each search returns. Positions
// are stored in hundredths of a pixel, so a change of 1 in a raw setter tests a limit far more
// finely than one pixel. Most tests put rejected candidates nearer than the expected answer, so
// that a filter that stopped working would change the result. The searches read global battle
// state, which is why tests that build several scenes call Reset between them.
class FighterQueries : public controltest::ControlFixture {
 protected:
  // Fighter `slot` at (x, y, z) pixels from the asker (slot 0 at 100, 100),
  // facing the asker unless said otherwise.
  Fighter& At(int slot, int32_t dx, int32_t dy, int32_t action, int team = -1, int32_t dz = 0) {
    // Facing 1 looks towards greater x and 0 towards smaller x, so a fighter on the right gets 0.
    // At dx 0 the result is 1, the asker's own facing.
    Fighter& o = Put(slot, action, 10000 + dx * 100, 10000 + dy * 100, dx > 0 ? 0 : 1);
    o.SetZ(dz * 100);
    // With team -1 the fighter keeps the team that Put gave it, which the tests rely on being
    // different from the asker's.
    if (team >= 0) o.SetTeam(static_cast<uint8_t>(team));
    return o;
  }
  Fighter& Asker(int32_t action = ACT_STAND) { return Put(0, action, 10000, 10000, 1); }
};

TEST_F(FighterQueries, OpponentInFrontIsTheNearestThenTheLowerSlot) {
  Fighter& f = Asker();
  At(3, 40, 0, ACT_STAND);
  // Slot 2 is placed after slot 3 at the same 40 px, so its win comes from the slot number and not
  // from the order of placement.
  At(2, 40, 0, ACT_STAND);
  At(4, 60, 0, ACT_STAND);
  EXPECT_EQ(FindOpponentInFront(&f), &g_Fighters[2]);
  At(5, 30, 0, ACT_STAND, 0);  // a teammate does not count
  At(6, 20, 6, ACT_STAND);     // nor one 6 px off in depth
  At(7, 0, 0, ACT_STAND);      // nor one at the same x
  EXPECT_EQ(FindOpponentInFront(&f), &g_Fighters[2]);
  EXPECT_EQ(FindOpponentInFront(nullptr), nullptr);

  Reset();
  Fighter& g = Asker();
  At(1, 3000, 0, ACT_STAND);  // no limit in x
  EXPECT_EQ(FindOpponentInFront(&g), &g_Fighters[1]);
  g_Fighters[1].SetInvulnerable(1);
  EXPECT_EQ(FindOpponentInFront(&g), nullptr);
  g_Fighters[1].SetInvulnerable(0);
  // A count of 1 leaves slot 0 as the sole participant. Slot 1 is vulnerable again and still in
  // place, so the count alone hides it.
  g_BattleSetup.fighterCount = 1;  // only the participants are asked
  EXPECT_EQ(FindOpponentInFront(&g), nullptr);
}

TEST_F(FighterQueries, FighterInActionWindows) {
  const struct {
    int32_t dx, dy, dz;
    int team;
    // With ahead 1, a target behind the asker is refused; with 0 either side will do. The range is
    // exclusive: 15 px passes for range 16 and 16 px fails. Depth and height limits are inclusive,
    // at 5 and 16 px. Team mode 0 accepts teammates, mode 1 accepts them if HitSameTeam is set,
    // and mode 2 refuses them even then.
    int32_t ahead, range, teamMode;
    uint8_t hitSameTeam;
    bool found;
  } cases[] = {
      {15, 0, 0, 1, 1, 16, 0, 0, true},  {16, 0, 0, 1, 1, 16, 0, 0, false}, {-10, 0, 0, 1, 1, 16, 0, 0, false},
      {-10, 0, 0, 1, 0, 16, 0, 0, true}, {10, 5, 0, 1, 1, 16, 0, 0, true},  {10, 6, 0, 1, 1, 16, 0, 0, false},
      {10, 0, -16, 1, 1, 16, 0, 0, true}, {10, 0, -17, 1, 1, 16, 0, 0, false},
      {3, 0, 0, 0, 0, 6, 0, 0, true},    {3, 0, 0, 0, 0, 6, 2, 1, false},   {3, 0, 0, 0, 0, 6, 1, 0, false},
      {3, 0, 0, 0, 0, 6, 1, 1, true},    {3, 0, 0, 1, 0, 6, 2, 0, true},
  };
  for (const auto& c : cases) {
    Reset();
    g_BattleSetup.HitSameTeam = c.hitSameTeam;
    Asker();
    At(1, c.dx, c.dy, ACT_DIZZY, c.team, c.dz);
    // The search returns a slot index, or -1 for no match, so comparing with 1 turns it into the
    // found flag of the row.
    EXPECT_EQ(FindFighterInAction(0, ACT_DIZZY, c.ahead, c.range, c.teamMode) == 1, c.found)
        << c.dx << " " << c.dy << " " << c.dz << " team " << c.team << " mode " << c.teamMode;
  }
  Reset();
  Asker();
  At(4, 10, 0, 44);
  At(2, 10, 0, 44);
  // Slot 3 is nearer than the other two but in action 45, so a search for 44 must pass it over.
  At(3, 5, 0, 45);
  EXPECT_EQ(FindFighterInAction(0, 44, 1, 16, 0), 2) << "equal distance: the lower slot";
  EXPECT_EQ(FindFighterInAction(0, 45, 1, 16, 0), 3);
  EXPECT_EQ(FindFighterInAction(8, 44, 1, 16, 0), -1);
}

TEST_F(FighterQueries, DizzyOpponentNearHasNoFacingRule) {
  const struct {
    int32_t dx, dy;
    int team;
    uint8_t hitSameTeam;
    bool near;
  } cases[] = {{31, 0, 1, 0, true}, {32, 0, 1, 0, false}, {-31, 5, 1, 0, true}, {-31, 6, 1, 0, false},
               {10, 0, 0, 0, false}, {10, 0, 0, 1, true}};
  // The asker faces right, so the rows at -31 px lie behind it and still count up to the same
  // distance as in front. Teammates count only while HitSameTeam is set.
  for (const auto& c : cases) {
    Reset();
    g_BattleSetup.HitSameTeam = c.hitSameTeam;
    Fighter& f = Asker();
    At(1, c.dx, c.dy, ACT_DIZZY, c.team);
    EXPECT_EQ(IsDizzyOpponentNear(f), c.near) << c.dx << " " << c.dy << " " << c.team;
  }
}

TEST_F(FighterQueries, LyingFightersMustShareTheHeightExactly) {
  Fighter& f = Asker();
  Fighter& lying = At(1, 6, 0, 44, 0);
  EXPECT_EQ(FindDownedFighter(f), &lying) << "teammates too";
  // One hundredth of a pixel is enough to break the match, since heights are compared without
  // tolerance.
  lying.SetZ(1);
  EXPECT_EQ(FindDownedFighter(f), nullptr);
  lying.SetZ(0);
  lying.SetX(lying.GetX() + 1);
  EXPECT_EQ(FindDownedFighter(f), nullptr) << "6 px at most";
  lying.SetX(lying.GetX() - 1);
  Weapon w;
  A::SetHeldWeapon(f, &w);
  EXPECT_EQ(FindDownedFighter(f), nullptr) << "not with a weapon in hand";
  // The fighters are global and outlive the local weapon, so the pointer must be cleared before
  // the test ends. Clearing it here also lets the next check fail for the carrying state alone.
  A::SetHeldWeapon(f, nullptr);
  A::SetCarrying(lying, 1);
  EXPECT_EQ(FindDownedFighter(f), nullptr);
  A::SetCarrying(lying, 0);
  f.SetAirborne(1);
  EXPECT_EQ(FindDownedFighter(f), nullptr);

  // The asker was left airborne above, which would refuse any target, so the second search needs a
  // new scene.
  Reset();
  Fighter& g = Asker();
  Fighter& down = At(1, 16, 0, 47);
  EXPECT_EQ(FindDownedTarget(g, 0), &down);
  EXPECT_EQ(FindDownedTarget(g, 1), nullptr) << "mode 1 takes only 44 and 45";
  down.SetZ(-1);
  EXPECT_EQ(FindDownedTarget(g, 0), nullptr);
}

TEST_F(FighterQueries, ALyingOpponentInReach) {
  const struct {
    // dx counts in the direction the asker faces. A normal target must lie 8 to 16 px ahead,
    // facing the other way in action 44 and the same way in action 45. The special kind is
    // accepted from 0 px but not behind the asker.
    int32_t dx, action, sameFacing;
    uint8_t kind;
    bool found;
  } cases[] = {
      {8, 44, 0, KIND_NORMAL, true},  {7, 44, 0, KIND_NORMAL, false}, {8, 44, 1, KIND_NORMAL, false},
      {8, 45, 1, KIND_NORMAL, true},  {8, 45, 0, KIND_NORMAL, false}, {0, 44, 0, KIND_SPECIAL_CHARACTER, true},
      {-1, 44, 0, KIND_SPECIAL_CHARACTER, false}, {16, 44, 0, KIND_NORMAL, true}, {17, 44, 0, KIND_NORMAL, false},
  };
  for (int facing : {1, 0}) {
    for (const auto& c : cases) {
      Reset();
      Fighter& f = Put(0, ACT_STAND, 20000, 10000, facing);
      // Mirrors the scene for each facing: with dx 8 the target stands at 20800 when the asker
      // faces right and at 19200 when it faces left.
      Fighter& o = Put(1, c.action, 20000 + (facing ? c.dx : -c.dx) * 100, 10000, c.sameFacing ? facing : 1 - facing);
      o.SetKind(c.kind);
      EXPECT_EQ(FindDownedTarget(f, 1) == &o, c.found)
          << "facing " << facing << " dx " << c.dx << " action " << c.action << " kind " << int(c.kind);
    }
  }
}

TEST_F(FighterQueries, GrabReachByStyleAndKind) {
  const struct {
    uint8_t style, kind;
    int32_t dx;
    bool found;
  } cases[] = {{0, 0, 16, true}, {0, 0, 17, false}, {2, 0, 12, true}, {2, 0, 13, false}, {3, 0, 24, true},
               {4, 0, 0, false}, {4, 0, 1, false}, {4, KIND_SPECIAL_CHARACTER, 32, true},
               {1, KIND_SPECIAL_CHARACTER, 33, false}};
  for (const auto& c : cases) {
    Reset();
    Fighter& f = Asker();
    f.SetStyle(c.style);
    // The kind belongs to the asker here, unlike in the lying-opponent test. It overrides the
    // style's reach: style 4 grabs nothing even at 0 px, yet reaches 32 px with the special kind.
    f.SetKind(c.kind);
    At(1, c.dx, 0, ACT_STAND);
    EXPECT_EQ(FindGrabTarget(f) == &g_Fighters[1], c.found) << int(c.style) << " " << int(c.kind) << " " << c.dx;
  }
  Reset();
  Fighter& f = Asker();
  Fighter& t = At(1, 10, 0, ACT_STAND, 0, -8);
  EXPECT_EQ(FindGrabTarget(f), &t) << "teammates and 8 px of height";
  // The limit of 8 px is 800 in stored units, so -801 is the first value outside it.
  t.SetZ(-801);
  EXPECT_EQ(FindGrabTarget(f), nullptr);
  t.SetZ(0);
  for (int32_t action : {14, 26, 44, 52, 60, 64, 82, 85, 123}) {
    t.SetAction(action);
    // Cleared after SetAction so that the refusal comes from the action itself and not from the
    // target being in the air.
    t.SetAirborne(0);
    EXPECT_EQ(FindGrabTarget(f), nullptr) << action;
  }
  t.SetAction(ACT_WALK);
  t.SetHoldState(1);
  EXPECT_EQ(FindGrabTarget(f), nullptr) << "already held";
}

// Stands in for the lookup of a fighter's leading edge: a signed x offset of 20 px in the
// direction of its facing.
int32_t ReachTwentyAhead(const Fighter& f) { return f.GetFacing() == 1 ? 2000 : -2000; }

TEST_F(FighterQueries, ADashTargetIsMeasuredFromItsLeadingEdge) {
  Fighter& f = Asker();
  Fighter& runner = At(1, 40, 0, ACT_RUN);
  EXPECT_EQ(FindDashTarget(f), nullptr) << "40 px is beyond style 0's 24";
  // The runner stands at 14000 facing left, so its edge is now at 12000, 20 px from the asker and
  // inside the reach of 24.
  SetLeadingEdgeLookup(ReachTwentyAhead);
  EXPECT_EQ(FindDashTarget(f), &runner);
  runner.SetFacing(1);
  EXPECT_EQ(FindDashTarget(f), nullptr) << "it must come at the asker";
  runner.SetFacing(0);
  f.SetAction(ACT_JUMP);
  f.SetAirborne(0);
  EXPECT_EQ(FindDashTarget(f), nullptr) << "only from a stance or a walk";
  f.SetAction(ACT_WALK);
  runner.SetAction(ACT_WALK);
  EXPECT_EQ(FindDashTarget(f), nullptr) << "only a runner";
}

TEST_F(FighterQueries, ThreatsByFacingAndTeam) {
  const struct {
    int32_t dx;
    int attackerFacesAsker;
    int team;
    // Friendly fire mode 1 makes a teammate's attack a threat whatever HitSameTeam says, mode 2
    // rules it out even with the flag set, and mode 0 follows the flag. An attacker facing the
    // asker threatens up to 32 px, one facing away up to 8 px.
    uint8_t friendlyFire, hitSameTeam;
    bool threat;
  } cases[] = {
      {32, 1, 1, 0, 0, true},  {33, 1, 1, 0, 0, false}, {8, 0, 1, 0, 0, true},   {9, 0, 1, 0, 0, false},
      {10, 1, 0, 1, 0, true},  {10, 1, 0, 2, 1, false}, {10, 1, 0, 0, 0, false}, {10, 1, 0, 0, 1, true},
  };
  for (int side : {1, -1}) {
    for (const auto& c : cases) {
      Reset();
      g_BattleSetup.HitSameTeam = c.hitSameTeam;
      Fighter& f = Asker();
      Fighter& p = At(1, side * c.dx, 0, 124, c.team);
      // The facing that points at the asker depends on the side: 0 from the right, 1 from the
      // left.
      p.SetFacing(c.attackerFacesAsker ? (side > 0 ? 0 : 1) : (side > 0 ? 1 : 0));
      A::SetAttackPhase(p, 1);
      A::SetDepthReach(p, 5);
      A::SetFriendlyFireMode(p, c.friendlyFire);
      EXPECT_EQ(IsThreatenedByAttacker(f), c.threat) << side * c.dx << " faces " << c.attackerFacesAsker;
    }
  }
  Reset();
  Fighter& f = Asker();
  Fighter& p = At(1, 10, 5, 124);
  A::SetAttackPhase(p, 1);
  A::SetDepthReach(p, 5);
  EXPECT_TRUE(IsThreatenedByAttacker(f));
  p.SetY(p.GetY() + 1);
  EXPECT_FALSE(IsThreatenedByAttacker(f)) << "beyond the move's depth reach";
  p.SetY(p.GetY() - 1);
  // Index 0 is the asker's slot. A nonzero entry there ends the threat, and it is set back to 0
  // below so that the phase check stands alone.
  A::SetFighterHit(p, 0, 5);
  EXPECT_FALSE(IsThreatenedByAttacker(f)) << "the move has hit already";
  A::SetFighterHit(p, 0, 0);
  A::SetAttackPhase(p, 2);
  EXPECT_FALSE(IsThreatenedByAttacker(f));
}

TEST_F(FighterQueries, CombinationPartnerWindow) {
  g_BattleSetup.UseCombineMove = 1;
  Fighter& f = Asker();
  // Stays in place for the whole test, so each later answer also shows that this nearer teammate
  // is still refused.
  At(1, 7, 0, ACT_STAND, 0);
  EXPECT_EQ(FindCombineMovePartner(&f), nullptr) << "closer than 8 px";
  At(2, 16, 0, ACT_WALK, 0);
  At(3, 11, 4, ACT_STAND, 0);
  At(4, 9, 0, ACT_STAND);  // an opponent
  At(5, 8, 0, 15, 0);      // dizzy
  EXPECT_EQ(FindCombineMovePartner(&f), &g_Fighters[3]) << "11 + 4 px is nearer than 16 + 0";
  g_Fighters[3].SetFacing(1);
  EXPECT_EQ(FindCombineMovePartner(&f), &g_Fighters[2]) << "it must face the asker";
  g_BattleSetup.UseCombineMove = 0;
  EXPECT_EQ(FindCombineMovePartner(&f), nullptr);
}

TEST_F(FighterQueries, HolderOfAFighter) {
  Fighter& f = Asker();
  Fighter& h = At(3, 5, 0, ACT_HOLD);
  EXPECT_EQ(FindHolderOf(&f), nullptr);
  h.SetPartner(&f);
  EXPECT_EQ(FindHolderOf(&f), &h);
  // Slot 0 comes before the holder's slot 3, so a search that did not exclude the fighter itself
  // would return it here.
  f.SetPartner(&f);
  EXPECT_EQ(FindHolderOf(&f), &h) << "never itself";
  EXPECT_EQ(FindHolderOf(nullptr), nullptr);
  EXPECT_EQ(GetFighter(8), nullptr);
  EXPECT_EQ(GetFighter(-1), nullptr);
}

}  // namespace

namespace {

// Checks which computer teammate answers a caller's request and what is shown and assigned as a
// result. The fixture's brain supplies a mode and a target for each slot and records the
// assignments made, so a test sets these up, makes the request, then reads the returned fighter,
// the combine calls and the recorded list.
class AllyAssist : public controltest::ControlFixture {
 protected:
  // A computer teammate of the caller (slot 0, team 0) at dx pixels.
  Fighter& Mate(int slot, int32_t dx, int32_t dy = 0) {
    Fighter& m = Put(slot, ACT_STAND, 10000 + dx * 100, 10000 + dy * 100);
    m.SetTeam(0);
    m.SetCpu(1);
    return m;
  }
  // Replies come in pairs of neighbouring values, such as 128 and 129, and either one is accepted
  // so that tests do not depend on which was picked.
  static bool Shows(const Fighter& f, uint8_t firstOfPair) {
    return f.GetCombineCall() == firstOfPair || f.GetCombineCall() == firstOfPair + 1;
  }
};

TEST_F(AllyAssist, TheNearestFreeTeammateAnswers) {
  Fighter& f = Put(0);
  Fighter& far = Mate(1, 40);
  Fighter& nearA = Mate(2, 20);
  // Distance is 10 + 10 across x and depth. Ties go to the higher slot here, the opposite of the
  // opponent searches.
  Fighter& nearB = Mate(3, -10, 10);  // 20 as well: the later slot comes first
  Put(4, ACT_STAND, 10100, 10000);      // an opponent
  Mate(5, 5).SetCpu(0);                  // a human teammate is not asked
  EXPECT_EQ(RequestAllyAssist(f, 2), &nearB);
  ASSERT_EQ(brain.assignments.size(), 1u);
  EXPECT_EQ(brain.assignments[0].slot, 3);
  EXPECT_EQ(brain.assignments[0].call, 2);
  EXPECT_TRUE(Shows(nearB, 128));
  EXPECT_EQ(nearA.GetCombineCall(), 0);
  EXPECT_EQ(far.GetCombineCall(), 0);
}

TEST_F(AllyAssist, BusyTeammatesRefuseAndTheNextIsAsked) {
  Fighter& f = Put(0);
  Weapon w;
  Fighter& armed = Mate(1, 5);
  ControlTestAccess::SetHeldWeapon(armed, &w);
  Fighter& linked = Mate(2, 6, 0);
  linked.SetAction(ACT_JOINT_STANCE);
  Fighter& other = Mate(3, 7);
  // This teammate is already in a mode aimed at someone other than the caller, which makes it
  // busy.
  brain.modes[3] = 7;
  brain.targets[3] = &g_Fighters[6];
  Fighter& free = Mate(4, 30);
  EXPECT_EQ(RequestAllyAssist(f, 1), &free);
  EXPECT_EQ(armed.GetCombineCall(), 130);
  EXPECT_EQ(linked.GetCombineCall(), 130);
  EXPECT_TRUE(Shows(other, 130));
  EXPECT_TRUE(Shows(free, 128));
  ASSERT_EQ(brain.assignments.size(), 1u);
  EXPECT_EQ(brain.assignments[0].slot, 4);

  // With only busy teammates nobody answers.
  ControlTestAccess::SetHeldWeapon(free, &w);
  // The list grows with each request, so it is emptied to make the check below cover the second
  // request alone.
  brain.assignments.clear();
  EXPECT_EQ(RequestAllyAssist(f, 1), nullptr);
  EXPECT_EQ(free.GetCombineCall(), 130);
  EXPECT_TRUE(brain.assignments.empty());
  ControlTestAccess::SetHeldWeapon(armed, nullptr);
  ControlTestAccess::SetHeldWeapon(free, nullptr);
}

TEST_F(AllyAssist, ATeammateAlreadyOnItKeepsItsMode) {
  Fighter& f = Put(0);
  Fighter& m = Mate(1, 10);
  // Mode 6 aimed at the caller already fulfils call 1, so the teammate answers with the 132 pair
  // and gets no new assignment.
  brain.modes[1] = 6;
  brain.targets[1] = &f;
  EXPECT_EQ(RequestAllyAssist(f, 1), &m);
  EXPECT_TRUE(Shows(m, 132));
  EXPECT_TRUE(brain.assignments.empty());
  // The other call is a new assignment.
  EXPECT_EQ(RequestAllyAssist(f, 2), &m);
  EXPECT_TRUE(Shows(m, 128));
  ASSERT_EQ(brain.assignments.size(), 1u);
  EXPECT_EQ(brain.assignments[0].call, 2);
}

TEST_F(AllyAssist, NeverMindReleasesThoseComingToTheCaller) {
  Fighter& f = Put(0);
  Fighter& coming = Mate(1, 10);
  brain.modes[1] = 7;
  brain.targets[1] = &f;
  Fighter& waiting = Mate(2, 10);
  brain.modes[2] = 8;
  brain.targets[2] = &f;
  Fighter& elsewhere = Mate(3, 10);
  brain.modes[3] = 6;
  brain.targets[3] = &g_Fighters[5];
  // Call 3 returns no fighter even when it releases one. Of the three, only the teammate in mode 7
  // aimed at the caller is reassigned; mode 8 and a mode aimed elsewhere are left alone.
  EXPECT_EQ(RequestAllyAssist(f, 3), nullptr);
  ASSERT_EQ(brain.assignments.size(), 1u);
  EXPECT_EQ(brain.assignments[0].slot, 1);
  EXPECT_EQ(brain.assignments[0].call, 3);
  EXPECT_TRUE(Shows(coming, 128));
  EXPECT_EQ(waiting.GetCombineCall(), 0);
  EXPECT_EQ(elsewhere.GetCombineCall(), 0);

  SetCpuControlSource(nullptr);
  EXPECT_EQ(RequestAllyAssist(f, 1), nullptr) << "without brains nobody answers";
}

}  // namespace
