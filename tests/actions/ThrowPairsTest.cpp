// The throw pairs as the battle steps them: the thrower's and the victim's
// moves frame by frame against the rows they are written from (poses of both
// sides, the victim's place around the thrower, the damage frame, the
// landings and the next actions), and the breaks of a pair.
#include <gtest/gtest.h>

#include <string>

#include "actions/SpecialMoves.h"
#include "actions/TraceHarness.h"
#include "data/SystemResources.h"
#include "fighter/FighterWorld.h"
#include "fighter/ThrowFixture.h"

namespace {

using throwtest::ThrowFixture;

class ThrowPairs : public ThrowFixture {
 protected:
  ThrowPairs() { InstallSpecialActions(); }
  ~ThrowPairs() override { SetSpecialActionStep(nullptr); }

  // The holder, with the skill, throws from a finished hold.
  void ThrowWithSkill(uint8_t skill) {
    thrower.SetSkill(0, skill);
    thrower.SetStyle(0);
    Hold(false);
    thrower.SetNextAction(ACT_FRONT_THROW);
    thrower.StartThrow();
  }
  // Both fighters stood afresh, the throw begun, and its first `frames` frames stepped.
  void ThrowAfresh(uint8_t skill, int32_t frames) {
    Stand(thrower, 100, 0, 1);
    Stand(victim, 116, 1, 0);
    ThrowWithSkill(skill);
    for (int32_t i = 0; i < frames; ++i) Step();
  }
  bool Heard(int32_t frame, int sound) const {
    for (const auto& s : services.sounds)
      if (s.first == frame && s.second == sound) return true;
    return false;
  }
  static std::string Pose(const Fighter& f) { return (f.GetStylePoseFlag() ? "s" : "c") + std::to_string(f.GetPose()); }
};

// Where the victim of the spin is on each fifth of it, c = (frame / 4) mod 5:
// pixels ahead of the thrower, its facing (the thrower faces +x: 1), and its
// draw order against the thrower's.
struct SpinPlace {
  int32_t ahead, facing, order;
};
constexpr SpinPlace SPIN_PLACES[5] = {{8, 0, -1}, {0, 0, 1}, {0, 1, 1}, {-8, 1, -1}, {0, 1, -1}};

// Both rise at 12 pixels a frame under gravity 30: the height after frame n
// is -1200 n + 15 n (n - 1), below the floor first on frame 82.
constexpr int32_t SPIN_LANDING = 82;

TEST_F(ThrowPairs, TheSpinThrowCirclesTheVictimAndBothLandTwice) {
  ThrowWithSkill(SKILL_SCREW_PILE_DRIVER);
  EXPECT_EQ(thrower.GetNextAction(), ACT_SCREW_THROW);
  EXPECT_EQ(victim.GetNextAction(), ACT_SCREW_THROWN);
  const int32_t start = services.frame;
  for (int32_t n = 1; n < SPIN_LANDING; ++n) {
    SCOPED_TRACE(n);
    Step();
    ASSERT_EQ(thrower.GetAction(), ACT_SCREW_THROW);
    ASSERT_EQ(victim.GetAction(), ACT_SCREW_THROWN);
    EXPECT_EQ(Pose(thrower), "c" + std::to_string(90 + (n / 4) % 5));
    EXPECT_EQ(Pose(victim), "c33");
    const SpinPlace& p = SPIN_PLACES[(n / 4) % 5];
    EXPECT_EQ(victim.GetX() - thrower.GetX(), p.ahead * 100);
    EXPECT_EQ(victim.GetFacing(), p.facing);
    EXPECT_EQ(victim.GetDrawOrder() - thrower.GetDrawOrder(), p.order);
    EXPECT_EQ(thrower.GetZ(), -1200 * n + 15 * n * (n - 1));
    EXPECT_EQ(victim.GetZ(), thrower.GetZ()) << "the victim rises with the thrower";
    EXPECT_TRUE(thrower.IsInvulnerable());
    EXPECT_TRUE(victim.IsInvulnerable());
    EXPECT_FALSE(victim.HasPartnerLock()) << "the hold's lock is let go";
    EXPECT_EQ(victim.GetPendingThrowDamage(), 28) << "40 x 45 / 100 + 10, given on frame 1";
    EXPECT_TRUE(services.damage.empty());
  }
  EXPECT_TRUE(Heard(start + 1, SND_SPECIAL04));

  // The first landing: the thrower hops back, the victim away, and takes its damage.
  Step();
  EXPECT_EQ(thrower.GetActionParam(), 1);
  EXPECT_EQ(thrower.GetVx(), -150) << "against its facing";
  EXPECT_FALSE(thrower.IsInvulnerable());
  EXPECT_EQ(victim.GetActionParam(), 1);
  EXPECT_EQ(victim.GetFacing(), thrower.GetFacing());
  EXPECT_EQ(victim.GetVx(), 150);
  EXPECT_FALSE(victim.IsInvulnerable());
  ASSERT_EQ(services.damage.size(), 1u);
  EXPECT_EQ(services.damage[0].victim, &victim);
  EXPECT_EQ(services.damage[0].attacker, &thrower);
  EXPECT_EQ(services.damage[0].amount, 28);
  EXPECT_TRUE(Heard(services.frame, SND_HIT02));

  // The hop: the thrower lets go and stands up, the victim tumbles.
  Step();
  EXPECT_EQ(Pose(thrower), "c25");
  EXPECT_EQ(thrower.GetPartner(), nullptr);
  EXPECT_EQ(Pose(victim), "c17");
  int32_t hop = 1;
  while (thrower.GetNextAction() == ACT_SCREW_THROW && hop < 40) {
    Step();
    ++hop;
    if (thrower.GetNextAction() == ACT_SCREW_THROW) {
      EXPECT_EQ(Pose(thrower), "c25") << hop;
      EXPECT_EQ(Pose(victim), "c17") << hop;
    }
  }
  // Both bounce off at -300: they come down on the same frame, the thrower
  // to its landing, the victim to the floor on its back.
  EXPECT_EQ(thrower.GetNextAction(), ACT_LAND);
  EXPECT_EQ(victim.GetNextAction(), ACT_LYING_FACE_UP);
  EXPECT_EQ(victim.GetPartner(), nullptr);
  EXPECT_TRUE(Heard(services.frame, SND_DOWN01));
  EXPECT_EQ(services.damage.size(), 1u) << "the damage is taken once";
  EXPECT_LT(hop, 40);
}

// The jumping throws. The victim, locked 16 pixels ahead, jumps on its
// frame 6, the thrower on its frame 16; on the thrower's frame 36 the victim
// becomes the thrown body at once (the same step), which flies down at 7
// pixels a frame each way and lands twice.
struct JumpingThrow {
  const char* name;
  uint8_t skill;
  int32_t throwerAction, victimAction;
  const char* throwerPoses;
  const char* victimPoses;
  int32_t turnFrame;  // the thrower turns round on this frame (0: never)
  int32_t bodyVx;     // the body's flight across the stage, the thrower facing +x
  int32_t damage;     // given on frame 1: punch 33 / 3 + 10, kick 55 / 3 + 10
};
const JumpingThrow JUMPING_THROWS[] = {
    {"spike", 27, ACT_FIREBALL_SPIKE, ACT_FIREBALL_SPIKE_THROWN,
     "1-5:c31 6-11:c121 12-15:c6 16-27:c25 28-35:c121 36-39:c122 40-43:c23 44-47:c20 48-:c25",
     "1-5:c16 6-9:c20 10-13:c21 14-17:c22 18-21:c23 22-25:c20 26-29:c21 30-33:c22 34-35:c23", 0, 700, 21},
    // Turned round, the thrower faces -x: the body flies toward +x.
    {"overhead", 71, ACT_OVERHEAD_KICK, ACT_OVERHEAD_KICK_THROWN,
     "1-5:c31 6-11:c121 12-15:c6 16-25:c25 26-29:c267 30-31:c268 32-33:c269 34-35:c270 36-45:c271 46-49:c272 50-:c25",
     "1-5:c16 6-9:c20 10-13:c21 14-17:c22 18-21:c23 22-25:c20 26-29:c21 30-33:c22 34-35:c23", 12, 700, 28},
};

// The height after frame n of a jump begun on frame `from` at -700 under gravity 30.
int32_t JumpHeight(int32_t n, int32_t from) {
  const int32_t k = n - from + 1;
  return k <= 0 ? 0 : -700 * k + 15 * k * (k - 1);
}

TEST_F(ThrowPairs, TheJumpingThrowsSendTheirVictimDownAsAThrownBody) {
  for (const JumpingThrow& c : JUMPING_THROWS) {
    SCOPED_TRACE(c.name);
    Stand(thrower, 100, 0, 1);
    Stand(victim, 116, 1, 0);
    services.damage.clear();
    thrower.SetStat(STAT_PUNCH, 33);
    thrower.SetStat(STAT_KICK, 55);
    ThrowWithSkill(c.skill);
    ASSERT_EQ(thrower.GetNextAction(), c.throwerAction);
    ASSERT_EQ(victim.GetNextAction(), c.victimAction);
    const auto throwerPoses = actionstest::ExpandWindows(c.throwerPoses, 80);
    const auto victimPoses = actionstest::ExpandWindows(c.victimPoses, 35);
    for (int32_t n = 1; n <= 35; ++n) {
      SCOPED_TRACE(n);
      Step();
      ASSERT_EQ(thrower.GetAction(), c.throwerAction);
      ASSERT_EQ(victim.GetAction(), c.victimAction);
      EXPECT_EQ(Pose(thrower), throwerPoses[static_cast<size_t>(n)]);
      EXPECT_EQ(Pose(victim), victimPoses[static_cast<size_t>(n)]);
      EXPECT_EQ(thrower.GetFacing(), c.turnFrame && n >= c.turnFrame ? 0 : 1);
      // Locked 16 pixels ahead, then behind the turned thrower: the same spot.
      EXPECT_EQ(victim.GetX() - thrower.GetX(), 1600);
      EXPECT_EQ(victim.GetY(), thrower.GetY());
      EXPECT_TRUE(victim.HasPartnerLock());
      EXPECT_EQ(thrower.GetZ(), JumpHeight(n, 16));
      EXPECT_EQ(victim.GetZ(), JumpHeight(n, 6));
      EXPECT_EQ(victim.GetPendingThrowDamage(), c.damage);
    }
    EXPECT_TRUE(Heard(services.frame - 35 + 16, SND_JUMP));
    const int32_t heightAt35 = victim.GetZ();

    // Frame 36: the thrower lets go, the victim is the body at once.
    Step();
    // What the thrower's move hands over to, whenever it does.
    int32_t throwerAfter = -1;
    const auto step = [&] {
      Step();
      if (throwerAfter < 0 && thrower.GetAction() != c.throwerAction) throwerAfter = thrower.GetAction();
    };
    EXPECT_TRUE(Heard(services.frame, SND_SPECIAL11));
    EXPECT_EQ(thrower.GetPartner(), nullptr);
    ASSERT_EQ(victim.GetAction(), ACT_THROWN_FLIGHT);
    EXPECT_FALSE(victim.HasPartnerLock());
    EXPECT_EQ(victim.GetPartner(), nullptr);
    EXPECT_EQ(victim.GetThrower(), &thrower);
    EXPECT_EQ(victim.GetVx(), c.bodyVx);
    EXPECT_EQ(victim.GetFacing(), 1);
    EXPECT_EQ(victim.GetVz(), 700);
    EXPECT_EQ(Pose(victim), "c123");
    EXPECT_EQ(victim.GetFriendlyFireMode(), 1);
    EXPECT_EQ(victim.GetDamageMode(), 1);
    EXPECT_EQ(victim.GetDepthReach(), 10);
    EXPECT_EQ(victim.GetReactionKind(), 1);
    EXPECT_EQ(victim.GetAttackPower(), c.damage + 1);

    // Down at 7 pixels a frame from the height of frame 35: it touches the
    // floor on its frame m, the first with height + 700 m above 0.
    int32_t m = 1;
    while (heightAt35 + 700 * m <= 0) ++m;
    for (int32_t k = 2; k <= m; ++k) {
      SCOPED_TRACE(k);
      step();
      ASSERT_EQ(victim.GetAction(), ACT_THROWN_FLIGHT);
      if (k < m) {
        EXPECT_EQ(Pose(victim), "c123");
        EXPECT_TRUE(services.damage.empty());
      }
    }
    // Power 1 more each frame, pending damage 1 more every third frame.
    EXPECT_EQ(victim.GetAttackPower(), c.damage + m);
    ASSERT_EQ(services.damage.size(), 1u) << "the first touch of the floor";
    EXPECT_EQ(services.damage[0].amount, c.damage + m / 3);
    EXPECT_EQ(services.damage[0].attacker, &thrower);
    EXPECT_TRUE(Heard(services.frame, SND_HIT03));
    EXPECT_TRUE(Heard(services.frame, SND_DOWN01));
    EXPECT_EQ(victim.GetActionParam(), 1);
    EXPECT_EQ(victim.GetVz(), -400 + 30) << "bounced, one step of gravity since";
    EXPECT_EQ(victim.GetVx(), c.bodyVx / 4);
    EXPECT_EQ(victim.GetFacing(), 0) << "faces away from its motion";
    step();
    EXPECT_EQ(Pose(victim), "c17");
    for (int i = 0; i < 40 && victim.GetNextAction() == ACT_THROWN_FLIGHT; ++i) step();
    // Moving toward +x and facing -x: on its back.
    EXPECT_EQ(victim.GetNextAction(), ACT_LYING_FACE_UP);
    EXPECT_EQ(services.damage.size(), 1u);
    // The thrower comes down on its own landing (it may have already).
    for (int i = 0; i < 60 && thrower.GetAction() == c.throwerAction; ++i) step();
    EXPECT_EQ(throwerAfter, ACT_LAND_B);
  }
}

// A victim of a jumping throw whose thrower left before the send is let go
// and comes down.
TEST_F(ThrowPairs, AJumpingThrowsVictimLetGoBeforeTheSendComesDown) {
  ThrowAfresh(27, 3);
  thrower.SetNextAction(ACT_STAND);
  Step();
  EXPECT_EQ(victim.GetPartner(), nullptr);
  EXPECT_FALSE(victim.HasPartnerLock());
  for (int i = 0; i < 60 && victim.GetNextAction() == ACT_FIREBALL_SPIKE_THROWN; ++i) Step();
  EXPECT_EQ(victim.GetNextAction(), ACT_LAND_B) << "it comes down instead of hanging in the air";
}

// The triple punch: two quick blows of the first damage on the victim's
// frames 9 and 25, the second damage given on frame 40 and taken on 41 as
// the victim is sent off backward; the victim tumbles from 45, the thrower
// stands from 61.
TEST_F(ThrowPairs, TheTriplePunchHoldsTheVictimForTwoBlowsAndSendsItWithTheThird) {
  thrower.SetStat(STAT_PUNCH, 33);
  ThrowWithSkill(SKILL_TRIPLE_PUNCH);
  ASSERT_EQ(thrower.GetNextAction(), ACT_TRIPLE_PUNCH);
  ASSERT_EQ(victim.GetNextAction(), ACT_TRIPLE_PUNCH_THROWN);
  const auto throwerPoses = actionstest::ExpandWindows(
      "1-4:c200 5-8:c201 9-12:c202 13-16:c201 17-20:c200 21-24:c201 25-28:c202 29-32:c201 33-36:c203 37-40:c204 41-44:c205 "
      "45-56:c206 57-:c207",
      60);
  const auto victimPoses = actionstest::ExpandWindows("1-8:c15 9-12:c13 13-16:c14 17-24:c15 25-28:c13 29-32:c14 33-42:c15 43-:c13", 44);
  const int32_t start = services.frame;
  for (int32_t n = 1; n <= 60; ++n) {
    SCOPED_TRACE(n);
    Step();
    ASSERT_EQ(thrower.GetAction(), ACT_TRIPLE_PUNCH);
    EXPECT_EQ(Pose(thrower), throwerPoses[static_cast<size_t>(n)]);
    if (n <= 44) {
      ASSERT_EQ(victim.GetAction(), ACT_TRIPLE_PUNCH_THROWN);
      EXPECT_EQ(Pose(victim), victimPoses[static_cast<size_t>(n)]);
    }
    if (n <= 40) {
      EXPECT_EQ(victim.GetX() - thrower.GetX(), 1600) << "held at arm's length";
      EXPECT_EQ(victim.GetFacing(), 0);
      EXPECT_EQ(victim.GetDrawOrder() + 1, thrower.GetDrawOrder());
      EXPECT_TRUE(victim.HasPartnerLock());
      EXPECT_EQ(thrower.GetPartner(), &victim);
    }
    if (n == 41) {
      EXPECT_EQ(thrower.GetPartner(), nullptr);
      EXPECT_EQ(victim.GetPartner(), nullptr);
      EXPECT_FALSE(victim.HasPartnerLock());
      EXPECT_TRUE(victim.IsAirborne());
      EXPECT_EQ(victim.GetVx(), 70) << "backward: it faces -x";
      EXPECT_EQ(victim.GetVz(), -650 + 25);
      EXPECT_EQ(victim.GetGravity(), 25);
    }
  }
  // 33 x 12 / 100 twice, then 33 x 18 / 100, each dealt by the thrower.
  std::vector<std::pair<int32_t, int32_t>> taken;
  for (const throwtest::DamageNote& d : services.damage) {
    EXPECT_EQ(d.victim, &victim);
    EXPECT_EQ(d.attacker, &thrower);
    taken.push_back({d.frame - start, d.amount});
  }
  EXPECT_EQ(taken, (std::vector<std::pair<int32_t, int32_t>>{{9, 3}, {25, 3}, {41, 5}}));
  EXPECT_TRUE(Heard(start + 9, SND_HIT01));
  EXPECT_TRUE(Heard(start + 25, SND_HIT01));
  EXPECT_TRUE(Heard(start + 41, SND_HIT02));
  EXPECT_EQ(victim.GetAction(), ACT_HIT_IN_AIR) << "from its frame 45";
  Step();
  EXPECT_EQ(thrower.GetAction(), ACT_STAND) << "from its frame 61";
}

// Either side leaving a pair ends the other by its row: the spin's victim
// is let go and falls, its thrower falls; the jumping throws' thrower falls
// in the air and stands on the ground; the triple punch's victim bounces
// off and its thrower stands. A thrower sees its victim leave a step later.
struct PairBreak {
  const char* name;
  uint8_t skill;
  int32_t frames;     // stepped before one side leaves
  bool victimLeaves;  // else the thrower leaves
  int32_t other;      // what the other side is in then
  bool stopped;       // the other side is left without motion across
};
const PairBreak PAIR_BREAKS[] = {
    {"spin, thrower leaves", 16, 10, false, ACT_FALL, true},    {"spin, victim leaves", 16, 10, true, ACT_FALL, false},
    {"spike in the air", 27, 20, true, ACT_FALL, false},        {"spike on the ground", 27, 5, true, ACT_IDLE_A, false},
    {"triple, thrower leaves", 45, 10, false, ACT_BOUNCE, false}, {"triple, victim leaves", 45, 10, true, ACT_STAND, false},
};

TEST_F(ThrowPairs, APairBreaksByItsRowWhenEitherSideLeaves) {
  for (const PairBreak& c : PAIR_BREAKS) {
    SCOPED_TRACE(c.name);
    ThrowAfresh(c.skill, c.frames);
    Fighter& leaving = c.victimLeaves ? victim : thrower;
    Fighter& other = c.victimLeaves ? thrower : victim;
    leaving.SetNextAction(ACT_FALL);
    Step();
    if (c.victimLeaves) Step();
    EXPECT_EQ(other.GetAction(), c.other);
    EXPECT_EQ(other.GetPartner(), nullptr);
    EXPECT_FALSE(other.HasPartnerLock());
    EXPECT_FALSE(other.IsInvulnerable());
    if (c.stopped) {
      EXPECT_EQ(other.GetVx(), 0);
    }
  }
}

}  // namespace
