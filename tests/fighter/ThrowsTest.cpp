// The throws: the choice of the throw, the victim's side of it, the damage by
// style and grip, golden traces of every front and back throw with their
// victims, the special character's throw, style 4's throws that never end,
// and the body that flies off a back throw and rebounds.
#include <set>

#include "data/SystemResources.h"
#include "fighter/ThrowFixture.h"
#include "platform/Random.h"

namespace {

using throwtest::ThrowFixture;

class Throws : public ThrowFixture {
 protected:
  // From a finished hold, the throw asked for as the control asks for it.
  void Throw(int back) {
    Hold(back != 0);
    thrower.SetNextAction(back ? ACT_BACK_THROW : ACT_FRONT_THROW);
    thrower.StartThrow();
  }
  // The thrower's throw and its victim started directly (style 4 asks
  // for its skill's throw otherwise).
  void ForceThrow(int back) {
    Hold(back != 0);
    thrower.SetNextAction(back ? ACT_BACK_THROW : ACT_FRONT_THROW);
    victim.BeThrown(thrower, back ? ACT_BACK_THROWN : ACT_FRONT_THROWN);
  }
  std::vector<std::pair<int32_t, int32_t>> DamageTo(const Fighter& f, const Fighter* from) const {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const throwtest::DamageNote& d : services.damage)
      if (d.victim == &f && d.attacker == from) out.push_back({d.frame, d.amount});
    return out;
  }
  bool Heard(int32_t frame, int sound) const {
    for (const auto& s : services.sounds)
      if (s.first == frame && s.second == sound) return true;
    return false;
  }
};

TEST_F(Throws, StartThrowChoosesTheHolderAndTheVictimActions) {
  struct Case {
    uint8_t kind;
    int32_t request;
    std::vector<uint8_t> skills;
    int32_t holder, victim;
  };
  const Case cases[] = {
      {0, 57, {}, 57, 59},
      {0, 58, {}, 58, 60},
      {0, 86, {}, 86, 87},
      {2, 57, {16}, 99, 113},  // the special teams throw their own way whatever their skills
      {3, 58, {}, 99, 113},
      {0, 99, {16}, 99, 113},  // the counter throw keeps its victim before the skills
      {0, 102, {27}, 102, 116},
      {0, 57, {16}, 90, 110},
      {0, 57, {27, 16}, 90, 110},  // skill 16 is tried first, in whichever slot
      {0, 58, {27}, 93, 111},
      {0, 57, {45}, 101, 115},
      {0, 57, {55}, 103, 117},
      {0, 57, {56}, 104, 118},
      {0, 57, {57}, 105, 119},
      {0, 57, {58}, 106, 120},
      {0, 57, {59}, 107, 121},
      {0, 57, {71}, 108, 122},
      {0, 130, {}, 130, 207},  // no row knows it: the holder keeps it, the victim is let go
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.request * 100 + c.holder);
    Stand(thrower, 100, 0, 1);
    Stand(victim, 116, 1, 0);
    thrower.SetKind(c.kind);
    for (int i = 0; i < FIGHTER_SKILL_SLOTS; ++i)
      thrower.SetSkill(i, static_cast<size_t>(i) < c.skills.size() ? c.skills[static_cast<size_t>(i)] : 255);
    thrower.SetPartner(&victim);
    thrower.SetNextAction(c.request);
    thrower.StartThrow();
    EXPECT_EQ(thrower.GetNextAction(), c.holder);
    EXPECT_EQ(victim.GetNextAction(), c.victim);
    EXPECT_EQ(victim.GetPartner(), &thrower);
  }
}

TEST_F(Throws, TheSpecialCharacterThrowsByACoinFlip) {
  std::set<int32_t> seen;
  for (uint32_t seed = 1; seed <= 8; ++seed) {
    SeedRandom(seed);
    const bool odd = Random() % 2 != 0;
    SeedRandom(seed);
    Stand(thrower, 100, 0, 1);
    thrower.SetKind(KIND_SPECIAL_CHARACTER);
    thrower.SetPartner(&victim);
    thrower.SetNextAction(ACT_FRONT_THROW);
    thrower.StartThrow();
    EXPECT_EQ(thrower.GetNextAction(), odd ? 86 : ACT_FRONT_THROW) << seed;
    EXPECT_EQ(victim.GetNextAction(), odd ? 87 : ACT_FRONT_THROWN) << seed;
    seen.insert(thrower.GetNextAction());
  }
  EXPECT_EQ(seen.size(), 2u) << "both sides of the coin come up";
}

TEST_F(Throws, WithoutAPartnerStartThrowDoesNothing) {
  thrower.SetNextAction(ACT_FRONT_THROW);
  thrower.StartThrow();
  EXPECT_EQ(thrower.GetNextAction(), ACT_FRONT_THROW);
  EXPECT_EQ(victim.GetNextAction(), ACT_STAND);
}

TEST_F(Throws, BeThrownStopsTheVictimAndKeepsTheTeamThrowsHitStop) {
  for (int32_t action : {int32_t{ACT_FRONT_THROWN}, int32_t{113}, int32_t{116}}) {
    for (int32_t lying : {44, 45}) {
      SCOPED_TRACE(action * 100 + lying);
      Stand(victim, 116, 1, 0);
      victim.SetAction(lying);
      victim.SetFrozenFrames(6);
      victim.SetShake(1);
      victim.SetAx(50);
      victim.SetDax(-5);
      victim.SetFrameCounter(9);
      victim.BeThrown(thrower, action);
      EXPECT_EQ(victim.GetNextAction(), action);
      EXPECT_EQ(victim.GetPartner(), &thrower);
      EXPECT_EQ(victim.GetFrameCounter(), 0);
      EXPECT_EQ(victim.GetAx(), 0);
      EXPECT_EQ(victim.GetDax(), 0);
      EXPECT_EQ(victim.GetFrozenFrames(), action == ACT_TEAM_THROWN_A ? 6 : 0);
      EXPECT_EQ(victim.GetShake(), action == ACT_TEAM_THROWN_A ? 1 : 0);
      if (action == ACT_MASSAGED) {
        EXPECT_EQ(victim.GetActionParam(), lying == 44 ? 0 : 1) << "face up 0, face down 1";
      }
    }
  }
}

TEST_F(Throws, DamageByStyleAndGrip) {
  struct Case {
    int back, style;
    uint8_t grabKind;
    uint16_t power, pending;
  };
  const Case cases[] = {
      {0, 0, 0, 40, 11}, {0, 1, 0, 40, 10}, {0, 2, 0, 40, 10}, {0, 3, 0, 40, 12},
      {1, 0, 0, 40, 15}, {1, 1, 0, 40, 14}, {1, 2, 0, 40, 12}, {1, 3, 0, 40, 16},
      {0, 0, 1, 40, 13},  // 11 x 12 / 10
      {1, 3, 2, 40, 11},  // 16 x 7 / 10
      {0, 2, 2, 10, 1},   // 10 x 26 / 100 = 2, x 7 / 10 = 1
      {0, 0, 0, 3, 1},    // 0 becomes 1
      {0, 4, 0, 200, 1},  // style 4 throws for nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.back * 1000 + c.style * 100 + c.grabKind * 10);
    Stand(thrower, 100, 0, 1);
    Stand(victim, 116, 1, 0);
    thrower.SetStyle(static_cast<uint8_t>(c.style));
    thrower.SetStat(STAT_THROW, c.power);
    thrower.SetGrabKind(c.grabKind);
    ForceThrow(c.back);
    thrower.SetVx(200);
    Step();
    EXPECT_EQ(victim.GetPendingThrowDamage(), c.pending);
    EXPECT_EQ(thrower.GetVx() == 0, c.back == 1) << "a back throw also stops the thrower";
  }
}

struct TraceCase {
  const char* name;
  uint8_t kind, style;
  int back;
  int frames;
  const char* trace;
};
const TraceCase TRACES[] = {
#include "fighter/ThrowTraces.inc"
};

TEST_F(Throws, GoldenTracesOfEveryThrowAndItsVictim) {
  for (const TraceCase& c : TRACES) {
    Stand(thrower, 100, 0, 1);
    Stand(victim, 116, 1, 0);
    thrower.SetKind(c.kind);
    thrower.SetStyle(c.style);
    ForceThrow(c.back);
    EXPECT_EQ(Trace(c.frames), c.trace) << c.name;
  }
}

TEST_F(Throws, VictimsTakeTheirDamageFromTheThrowerOnTheirFrames) {
  struct Case {
    int back, style;
    std::vector<std::pair<int32_t, int32_t>> damage;  // step, amount
    int sound;                                        // heard on the first damage step, -1 none
  };
  // Steps count from the hold (step 1); the throw's frame 1 is step 2.
  const Case cases[] = {
      {0, 0, {{50, 11}}, SND_HIT03},
      {0, 1, {{6, 3}, {25, 6}}, -1},  // a third, then two thirds
      {0, 3, {{17, 12}}, SND_HIT02},
      {1, 0, {{25, 15}}, SND_HIT03},
      {1, 1, {{25, 14}}, SND_HIT02},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.back * 10 + c.style);
    Stand(thrower, 100, 0, 1);
    Stand(victim, 116, 1, 0);
    services.damage.clear();
    services.sounds.clear();
    services.frame = 0;
    thrower.SetStyle(static_cast<uint8_t>(c.style));
    ForceThrow(c.back);
    for (int i = 0; i < 80; ++i) Step();
    EXPECT_EQ(DamageTo(victim, &thrower), c.damage);
    if (c.sound >= 0) {
      EXPECT_TRUE(Heard(c.damage.front().first, c.sound));
    }
    EXPECT_EQ(victim.GetThrower(), &thrower);
  }
}

TEST_F(Throws, TheSpecialCharactersVictimTakesThreeQuartersThreeTimesAndIsBlownAway) {
  thrower.SetKind(KIND_SPECIAL_CHARACTER);
  thrower.SetStyle(0);
  ForceThrow(0);
  services.damage.clear();
  services.frame = 1;  // the throw's frame 1 is step 2
  for (int i = 0; i < 50; ++i) Step();
  const std::vector<std::pair<int32_t, int32_t>> expected = {{7, 8}, {22, 8}, {37, 8}};  // 11 x 3 / 4
  EXPECT_EQ(DamageTo(victim, nullptr), expected) << "frames 6, 21 and 36, without attacker";
  EXPECT_EQ(victim.GetAction(), ACT_FRONT_THROWN);
  Step();  // frame 51
  EXPECT_EQ(victim.GetAction(), ACT_BLOWN_AWAY);
  EXPECT_EQ(victim.GetPartner(), nullptr);
  EXPECT_EQ(thrower.GetPartner(), nullptr);
  EXPECT_LT(victim.GetVx(), 0) << "towards the thrower's back";
  EXPECT_TRUE(Heard(47, SND_TSUKITOBASI));
}

TEST_F(Throws, Style4ThrowsNeverEndOnTheirOwn) {
  thrower.SetStyle(4);
  for (int back : {0, 1}) {
    Stand(thrower, 100, 0, 1);
    Stand(victim, 116, 1, 0);
    ForceThrow(back);
    for (int i = 0; i < 400; ++i) Step();
    EXPECT_EQ(thrower.GetAction(), back ? ACT_BACK_THROW : ACT_FRONT_THROW);
    EXPECT_EQ(victim.GetAction(), back ? ACT_BACK_THROWN : ACT_FRONT_THROWN);
    EXPECT_EQ(victim.GetPartner(), &thrower);
  }
}

TEST_F(Throws, AVictimWhoseThrowerLetGoFallsOrBounces) {
  Throw(0);
  Step();
  victim.SetPartner(nullptr);
  Step();
  EXPECT_EQ(victim.GetAction(), ACT_BOUNCE) << "a broken throw bounces";
  EXPECT_FALSE(victim.HasPartnerLock());
}

TEST_F(Throws, TheThrownBodyReboundsOffAWallAndCountsAsAnAttack) {
  // A wall four columns behind the thrower.
  for (int32_t r = 0; r < throwtest::ROWS; ++r) g_Game.stage.GetMap().GetCell(8, r)->SetHeight(255);
  thrower.SetStyle(3);
  Throw(1);
  int32_t frame = 1;
  while (victim.GetAction() != ACT_THROWN_BODY && frame < 40) {
    Step();
    ++frame;
  }
  ASSERT_EQ(victim.GetAction(), ACT_THROWN_BODY);
  EXPECT_EQ(victim.GetAttackPhase(), 1);
  EXPECT_EQ(victim.GetReactionKind(), 2);
  EXPECT_EQ(victim.GetFriendlyFireMode(), 1);
  EXPECT_EQ(victim.GetAttackPower(), 32) << "twice the pending damage of 16";
  EXPECT_EQ(victim.HasHitFighter(0), 255) << "the thrower is never struck";
  EXPECT_EQ(victim.GetThrower(), &thrower);
  EXPECT_EQ(victim.GetPartner(), nullptr);
  EXPECT_LT(victim.GetVx(), 0);
  int32_t steps = 0;
  while (victim.GetAction() == ACT_THROWN_BODY && steps < 30) {
    Step();
    ++steps;
  }
  // Struck the wall in the air: thrown back, hurt, and falling as one hit
  // in the air.
  EXPECT_EQ(victim.GetAction(), ACT_HIT_IN_AIR);
  EXPECT_GT(victim.GetVx(), 0) << "thrown back from the wall";
  EXPECT_GT(victim.GetX(), 9 * 800) << "stopped short of the wall";
  EXPECT_EQ(DamageTo(victim, &thrower).size(), 1u);
}

TEST_F(Throws, TheThrownBodyLandingOnTheFloorLiesDown) {
  thrower.SetStyle(3);
  Throw(1);
  for (int i = 0; i < 30 && victim.GetAction() != ACT_THROWN_BODY; ++i) Step();
  ASSERT_EQ(victim.GetAction(), ACT_THROWN_BODY);
  int32_t steps = 0;
  while (victim.GetPose() != 28 && steps < 40) {
    Step();
    ++steps;
  }
  ASSERT_EQ(victim.GetPose(), 28) << "the landing";
  EXPECT_EQ(victim.GetAttackPhase(), 2);
  EXPECT_EQ(DamageTo(victim, &thrower).size(), 1u);
  for (int i = 0; i < 8; ++i) Step();
  EXPECT_EQ(victim.GetAction(), ACT_THROWN_BODY);
  Step();
  EXPECT_EQ(victim.GetAction(), ACT_LYING_FACE_DOWN) << "nine steps after the landing";
}

// A dizzy enemy stands just in front of a wall pillar, and its grabber on
// the far side of it, 10 pixels further down the screen: at the grabber's
// depth the enemy's place is the pillar. Drawn into it, a body sent flying
// finds no floor to come down on. The grab leaves it on its own floor, and
// thrown from there by either throw it is never inside the pillar and comes
// down on the floor.
TEST_F(Throws, AnEnemyGrabbedFromBeyondAWallPillarStaysOutOfItAndComesDownOnTheFloor) {
  constexpr int32_t PILLAR_COLUMN = 14, PILLAR_ROW = 3;  // pixels 112 to 119 across
  constexpr int32_t FALL_STEPS = 15;                      // a fall into a pit is over in 15
  constexpr int32_t UNDER_FLOORS = 3200;
  for (int back : {0, 1}) {
    SCOPED_TRACE(back ? "back throw" : "front throw");
    g_Game.stage.GetMap().Create(throwtest::COLUMNS, throwtest::ROWS);
    g_Game.stage.GetMap().GetCell(PILLAR_COLUMN, PILLAR_ROW)->SetHeight(255);
    Stand(thrower, 100, 0, 1);
    Stand(victim, 116, 1, 0);
    thrower.SetStyle(3);
    const int32_t victimY = throwtest::ROW_Y - 1000;
    victim.SetY(victimY);
    ASSERT_EQ(g_Game.stage.GetGroundHeight(116, throwtest::ROW_Y / 100), GROUND_WALL) << "the pillar's place";
    // Walked into the dizzy enemy, as the control leaves it; the battle
    // step's grab phase takes hold.
    victim.SetNextAction(ACT_DIZZY);
    thrower.SetPartner(&victim);
    thrower.SetGrabRequest(1);
    g_Battle.StepGrabsAndThrows(g_Game);
    ASSERT_EQ(victim.GetNextAction(), ACT_HELD) << "the grab takes hold";
    EXPECT_EQ(victim.GetY(), victimY) << "not drawn into the pillar";
    Step();
    thrower.SetNextAction(back ? ACT_BACK_THROW : ACT_FRONT_THROW);
    thrower.StartThrow();
    int32_t under = 0, flew = 0;
    bool thrown = false;
    for (int32_t step = 0; step < 200; ++step) {
      Step();
      thrown = thrown || victim.IsAirborne();
      const int32_t ground = g_Game.stage.GetGroundHeight(victim.GetX() / 100, victim.GetY() / 100);
      ASSERT_NE(ground, GROUND_WALL) << "inside the pillar at step " << step;
      under = victim.GetZ() > UNDER_FLOORS ? under + 1 : 0;
      ASSERT_LE(under, FALL_STEPS) << "under the floor at step " << step;
      if (victim.IsAirborne()) ++flew;
    }
    EXPECT_TRUE(thrown) << "the throw sends the enemy flying";
    EXPECT_FALSE(victim.IsAirborne()) << "down again after " << flew << " steps in the air";
    EXPECT_EQ(victim.GetZ(), 0) << "on the floor";
  }
}

}  // namespace
