// The partner and joint moves in the battle's step: the launched teammate's
// homing and its whistle on one channel, the joint move's dance, strike and
// mutual end, the special character's throw with its carried and flung body,
// and the held enemy sent spinning or staggering away.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../battle/BattleFixture.h"
#include "actions/SpecialMoves.h"
#include "data/SystemResources.h"
#include "fighter/FighterServices.h"
#include "fighter/FighterWorld.h"

namespace {

// Picks opponents from the battle, and hands out channel 5 for a whistle
// that asks for the first free one (or none at the call `refuseCall`).
class PartnerServices final : public FighterServices {
 public:
  PartnerServices() { SetFighterServices(this); }
  ~PartnerServices() override { SetFighterServices(nullptr); }
  PartnerServices(const PartnerServices&) = delete;
  PartnerServices& operator=(const PartnerServices&) = delete;

  struct Played {
    int32_t step;
    int entry;
    int32_t asked, got;
    bool operator==(const Played&) const = default;
  };
  static constexpr int32_t FREE_CHANNEL = 5;

  void PlaySound(int entry) override { sounds.push_back({step, entry}); }
  int32_t PlaySoundOn(int entry, int32_t channel) override {
    ++calls;
    const int32_t got = calls == refuseCall ? -1 : channel >= 0 ? channel : FREE_CHANNEL;
    played.push_back({step, entry, channel, got});
    return got;
  }
  Fighter* PickRandomOpponentExcept(Fighter& f, const uint8_t* exclude) override {
    return g_Battle.PickRandomOpponentExcept(f, exclude);
  }
  bool Heard(int32_t at, int entry) const {
    for (const auto& s : sounds)
      if (s.first == at && s.second == entry) return true;
    return false;
  }

  int32_t step = 0;
  int32_t calls = 0;
  int32_t refuseCall = 0;
  std::vector<std::pair<int32_t, int>> sounds;
  std::vector<Played> played;
};

class PartnerMoves : public battletest::BattleFixture {
 protected:
  void SetUp() override {
    BattleFixture::SetUp();
    InstallSpecialActions();
    SetContactSink(nullptr);  // the contacts as the battle applies them
    services = std::make_unique<PartnerServices>();
  }
  void TearDown() override { services.reset(); }
  void Teams(std::vector<int> sizes) {
    LineUp(std::move(sizes));
    for (int i = 0; i < g_BattleSetup.fighterCount; ++i) g_Fighters[i].SetCpu(0);
    services->step = 0;
  }
  void Step() {
    ++services->step;
    g_Battle.RunBattleStep(g_Game);
  }
  static Fighter& F(int slot) { return g_Fighters[slot]; }
  // Common poses that hit nobody, as the generated frames have them.
  static void Harmless(std::initializer_list<int> poses) {
    for (int pose : poses)
      for (int facing = 0; facing < 2; ++facing) g_FrameSets[0][pose].SetAttackBox(0, 0, 0, 0, facing);
  }
  static std::string Pose(const Fighter& f) { return (f.GetStylePoseFlag() ? "s" : "c") + std::to_string(f.GetPose()); }

  std::unique_ptr<PartnerServices> services;
};

// ---- the launched teammate ---------------------------------------------------------------------

constexpr int32_t X0 = 10000, Y0 = 10000;
constexpr int32_t UNTOUCHED = -7;  // a height speed the homing must leave alone

struct HomingCase {
  const char* name;
  int32_t frame;
  int32_t dx, dy;      // the target from the mover
  int32_t z, targetZ;  // heights (negative up)
  int32_t airborne;
  int32_t vx, vy, vz;
};

// The larger distance across the floor is covered at its cap (300 across,
// 60 in depth), the other in the same ratio k = |v| x 1000 / |d|; from frame
// 6 the height too, aimed 4 pixels above the target's feet.
constexpr HomingCase HOMING[] = {
    {"across wins, capped; height in the ratio", 6, 1000, 200, -10000, 0, 1, 300, 60, 2880},
    {"across wins within the cap, no height before frame 6", 5, -250, 100, -10000, 0, 1, -250, 100, UNTOUCHED},
    {"depth wins, capped; across in the ratio", 10, 30, -500, -10000, -2000, 1, 3, -60, 912},
    {"equal distances count as depth", 5, 400, 400, -10000, 0, 1, 60, 60, UNTOUCHED},
    {"the ratio truncates toward zero", 5, -700, -333, -10000, 0, 1, -300, -142, UNTOUCHED},
    {"the other axis is not held to its own cap", 5, -1200, -900, -10000, 0, 1, -300, -225, UNTOUCHED},
    {"right above the target it takes the whole drop", 6, 0, 0, -10000, 0, 1, 0, 0, 9600},
    {"a drop too small for the ratio is taken whole", 6, 5000, 0, -410, 0, 1, 300, 0, 10},
    {"a target above lifts it off the ground", 6, 2000, 0, 0, -5000, 0, 300, 0, -810},
    {"a target far above is climbed no faster than a leap", 6, 0, 0, -400, -44000, 1, 0, 0, -1200},
};

TEST_F(PartnerMoves, TheLaunchedTeammateHomesByTheRatioOfItsCappedAxis) {
  for (const HomingCase& c : HOMING) {
    SCOPED_TRACE(c.name);
    Teams({1, 1});
    Fighter& mover = F(0);
    Fighter& target = F(1);
    mover.SetZ(-10000);
    mover.SetNextAction(ACT_TOSSED_HOMING);
    Step();
    ASSERT_EQ(mover.GetAction(), ACT_TOSSED_HOMING);
    ASSERT_EQ(mover.GetLinkedTeammate(), &target);
    target.SetInvulnerable(1);  // homed on, never reached
    mover.SetFrameCounter(c.frame - 1);
    mover.SetPosition(X0, Y0);
    mover.SetZ(c.z);
    mover.SetAirborne(c.airborne);
    mover.SetVz(UNTOUCHED);
    target.SetPosition(X0 + c.dx, Y0 + c.dy);
    target.SetZ(c.targetZ);
    Step();
    ASSERT_EQ(mover.GetAction(), ACT_TOSSED_HOMING);
    EXPECT_EQ(mover.GetVx(), c.vx);
    EXPECT_EQ(mover.GetVy(), c.vy);
    EXPECT_EQ(mover.GetVz(), c.vz);
    EXPECT_TRUE(mover.IsAirborne());
  }
}

// Its power is read from its stats by style; it is an unguardable blow that
// never strikes its own team.
TEST_F(PartnerMoves, TheLaunchedTeammateStrikesByItsStyle) {
  constexpr int32_t BY_STYLE[5] = {20 + 30 + 40, 3 * 20, 3 * 30, 3 * 40, 20 + 30 + 40};
  for (uint8_t style = 0; style < 5; ++style) {
    SCOPED_TRACE(style);
    Teams({1, 1});
    Fighter& mover = F(0);
    mover.SetStyle(style);
    mover.SetStat(STAT_PUNCH, 20);
    mover.SetStat(STAT_KICK, 30);
    mover.SetStat(STAT_THROW, 40);
    mover.SetZ(-10000);
    mover.SetNextAction(ACT_TOSSED_HOMING);
    Step();
    EXPECT_EQ(mover.GetAttackPower(), BY_STYLE[style]);
    EXPECT_EQ(mover.GetReactionKind(), 1);
    EXPECT_EQ(mover.GetFriendlyFireMode(), 2);
    EXPECT_EQ(mover.IsGuardable(), 0);
    EXPECT_EQ(mover.GetTossCount(), 1);
    EXPECT_EQ(Pose(mover), "c169");
  }
}

// The whistle is played every sixth frame on the channel it got before; a
// play that found no channel makes the next one ask for a free one again.
TEST_F(PartnerMoves, TheLaunchedTeammatesWhistleKeepsItsChannel) {
  Teams({1, 1});
  Fighter& mover = F(0);
  F(1).SetPosition(X0 + 60000, Y0);  // far ahead: 84 stays in the air and homing
  mover.SetPosition(X0, Y0);
  mover.SetZ(-20000);
  mover.SetNextAction(ACT_TOSSED_HOMING);
  services->refuseCall = 3;
  for (int n = 1; n <= 25; ++n) {
    Step();
    ASSERT_EQ(mover.GetAction(), ACT_TOSSED_HOMING) << n;
    if (n == 1) F(1).SetInvulnerable(1);
  }
  using P = PartnerServices::Played;
  const std::vector<P> expected = {
      {1, SND_SPECIAL04, -1, 5}, {7, SND_SPECIAL04, 5, 5}, {13, SND_SPECIAL04, 5, -1},
      {19, SND_SPECIAL04, -1, 5}, {25, SND_SPECIAL04, 5, 5}};
  EXPECT_EQ(services->played, expected);
  EXPECT_EQ(mover.GetActionParam(), 5);
}

// Without an opponent to pick it ends on its first frame (in the air by
// then); later it ends on frame 300 or when its target leaves play: the air
// fall 51 in the air, the landing 12 on the ground.
TEST_F(PartnerMoves, TheLaunchedTeammateEndsWithoutATarget) {
  Teams({1, 1});
  F(1).SetInvulnerable(1);
  F(0).SetNextAction(ACT_TOSSED_HOMING);
  Step();
  EXPECT_EQ(F(0).GetTossCount(), 1) << "its first frame ran";
  EXPECT_EQ(F(0).GetAction(), ACT_AIRBORNE_FALL);

  struct EndCase {
    const char* name;
    bool targetOut;
    int32_t airborne;
    int32_t next;
  };
  constexpr EndCase ENDS[] = {{"frame 300 in the air", false, 1, ACT_AIRBORNE_FALL},
                              {"frame 300 on the ground", false, 0, ACT_LAND},
                              {"target out, on the ground", true, 0, ACT_LAND}};
  for (const EndCase& c : ENDS) {
    SCOPED_TRACE(c.name);
    Teams({1, 1, 1});
    Fighter& mover = F(0);
    mover.SetZ(-10000);
    mover.SetNextAction(ACT_TOSSED_HOMING);
    Step();
    Fighter* target = mover.GetLinkedTeammate();
    ASSERT_NE(target, nullptr);
    target->SetInvulnerable(1);
    mover.SetFrameCounter(c.targetOut ? 100 : 299);
    if (c.targetOut) {
      target->SetAction(ACT_OUT);
      target->SetNextAction(ACT_OUT);
    }
    mover.SetPosition(X0, Y0);
    if (c.airborne) mover.SetZ(-10000);
    mover.SetAirborne(c.airborne);
    mover.SetVz(0);
    Step();
    EXPECT_EQ(mover.GetAction(), c.next);
  }
}

// ---- the joint move ----------------------------------------------------------------------------

class JointMove : public PartnerMoves {
 protected:
  // Leader 0 and follower 1 of team 0 start the joint move as the leader's
  // control starts it out of the stance.
  void Start(std::vector<int> teams) {
    Teams(std::move(teams));
    Harmless({29, 173});  // the dance
    leader.SetLinkedTeammate(&mate);
    mate.SetLinkedTeammate(&leader);
    leader.StartJointMove(1);
    leader.SetNextAction(ACT_JOINT_MOVE);
    leader.SetPartner(&mate);
    mate.StartJointFollow();
  }
  Fighter& leader = g_Fighters[0];
  Fighter& mate = g_Fighters[1];
};

// Four frames a beat, six beats round: the follower is three beats behind.
constexpr int DANCE_POSE[6] = {29, 173, 173, 29, 173, 173};
constexpr int LEADER_BLINK[6] = {0, 0, 0, 0, 1, 1};
constexpr int FOLLOWER_BLINK[6] = {0, 1, 1, 0, 0, 0};
// Both turn about on the first frame of beats 2 and 5.
constexpr int32_t TURNS[] = {9, 21, 33, 45, 57};
// Where each stands by the beat, from where it began: 7 pixels forward on
// frame 1 and back at once, then a step on the first frame of each beat.
constexpr int32_t DANCE_X[6] = {0, 700, 700, 1400, 700, 700};

TEST_F(JointMove, BothTeammatesDanceHalfARoundApartForSixtyFrames) {
  Start({2, 1});
  const int32_t leaderX = leader.GetX(), mateX = mate.GetX();
  int32_t facing = 1;
  for (int32_t n = 1; n <= 60; ++n) {
    SCOPED_TRACE(n);
    Step();
    ASSERT_EQ(leader.GetAction(), ACT_JOINT_MOVE);
    ASSERT_EQ(mate.GetAction(), ACT_JOINT_MOVE);
    for (int32_t t : TURNS)
      if (t == n) facing = 1 - facing;
    const int beat = ((n - 1) / 4) % 6;
    EXPECT_EQ(Pose(leader), "c" + std::to_string(DANCE_POSE[beat]));
    EXPECT_EQ(Pose(mate), "c" + std::to_string(DANCE_POSE[beat]));
    EXPECT_EQ(leader.GetBlink(), LEADER_BLINK[beat]);
    EXPECT_EQ(mate.GetBlink(), FOLLOWER_BLINK[beat]);
    EXPECT_EQ(leader.GetFacing(), facing);
    EXPECT_EQ(mate.GetFacing(), facing);
    EXPECT_EQ(leader.GetX() - leaderX, DANCE_X[beat]);
    EXPECT_EQ(mate.GetX() - mateX, DANCE_X[beat]);
    EXPECT_TRUE(leader.IsInvulnerable());
    EXPECT_TRUE(mate.IsInvulnerable());
    EXPECT_EQ(leader.GetAttackPhase(), 0);
  }
  EXPECT_TRUE(services->Heard(1, SND_SLIDING));
  EXPECT_EQ(leader.GetTossCount(), 1);
  EXPECT_EQ(mate.GetTossCount(), 1);
  EXPECT_FALSE(leader.IsAirborne());
}

// On frame 61 both leap; the leader's strike takes half of each teammate's
// stats, read by its style, with its style's sound and reaction.
TEST_F(JointMove, TheLeapStrikesWithBothTeammatesStatsByTheLeadersStyle) {
  struct StyleRow {
    int32_t power;
    int sound;
    uint8_t reaction;
    const char* pose;  // the leader's own frame on frame 62 (beat 3)
  };
  // P = (30 + 51) / 2 = 40, K = (41 + 20) / 2 = 30, T = (51 + 70) / 2 = 60.
  constexpr StyleRow STYLES[5] = {{130, SND_SPECIAL19, 6, "s14"},
                                  {120, SND_SPECIAL20, 10, "s18"},
                                  {90, SND_SPECIAL08, 7, "s18"},
                                  {180, SND_SPECIAL04, 8, "s20"},
                                  {130, SND_SPECIAL04, 9, "s14"}};
  for (uint8_t style = 0; style < 5; ++style) {
    SCOPED_TRACE(style);
    Start({2, 1});
    leader.SetStyle(style);
    leader.SetStat(STAT_PUNCH, 30);
    leader.SetStat(STAT_KICK, 41);
    leader.SetStat(STAT_THROW, 51);
    mate.SetStat(STAT_PUNCH, 51);
    mate.SetStat(STAT_KICK, 20);
    mate.SetStat(STAT_THROW, 70);
    for (int n = 0; n < 61; ++n) Step();
    ASSERT_EQ(leader.GetAction(), ACT_JOINT_MOVE);
    EXPECT_EQ(leader.GetAttackPower(), STYLES[style].power);
    EXPECT_EQ(leader.GetReactionKind(), STYLES[style].reaction);
    EXPECT_TRUE(services->Heard(61, STYLES[style].sound));
    EXPECT_EQ(leader.IsGuardable(), 0);
    EXPECT_EQ(leader.GetDamageMode(), 1);
    EXPECT_EQ(leader.GetLinkedTeammate(), &F(2));
    EXPECT_TRUE(leader.IsAirborne());
    EXPECT_TRUE(mate.IsAirborne());
    EXPECT_LT(leader.GetVz(), 0);
    Step();
    EXPECT_EQ(Pose(leader), STYLES[style].pose);
    EXPECT_EQ(mate.GetBlink(), 1);
    // Put where its leader was, each then moved by its own speed.
    EXPECT_EQ(mate.GetX() - mate.GetVx(), leader.GetX() - leader.GetVx()) << "the follower rides on its leader";
  }
}

// The leader's target is never one that is untouchable or defeated: it
// picks again, and once nobody is left the move ends for both.
TEST_F(JointMove, TheLeaderPicksAgainWhenItsTargetIsOutOfReach) {
  Start({2, 2});
  for (int n = 0; n < 61; ++n) Step();
  Fighter* first = leader.GetLinkedTeammate();
  ASSERT_TRUE(first == &F(2) || first == &F(3));
  Fighter* other = first == &F(2) ? &F(3) : &F(2);
  first->SetInvulnerable(1);
  Step();
  EXPECT_EQ(leader.GetLinkedTeammate(), other);
  ASSERT_EQ(leader.GetAction(), ACT_JOINT_MOVE);
  other->SetAction(ACT_OUT);
  other->SetNextAction(ACT_OUT);
  Step();
  EXPECT_NE(leader.GetAction(), ACT_JOINT_MOVE) << "nobody is left to strike";
  EXPECT_EQ(leader.GetPartner(), nullptr);
  EXPECT_FALSE(leader.IsInvulnerable());
  Step();
  EXPECT_NE(mate.GetAction(), ACT_JOINT_MOVE);
  EXPECT_EQ(mate.GetBlink(), 0);
  EXPECT_FALSE(mate.IsInvulnerable());
}

// Each hit sends the leader on to an opponent it has not struck yet, so it
// strikes each once and ends when none is left.
TEST_F(JointMove, TheLeaderStrikesEveryOpponentOnceInTurn) {
  Start({2, 2});
  for (Fighter* o : {&F(2), &F(3)}) o->SetHp(500);
  F(2).SetPosition(160 * 100, 100 * 100);
  F(3).SetPosition(40 * 100, 100 * 100);
  std::vector<int> struck;
  int32_t hp[2] = {F(2).GetHp(), F(3).GetHp()};
  int n = 1;
  for (; n <= 300; ++n) {
    Step();
    for (int i = 0; i < 2; ++i) {
      if (F(2 + i).GetHp() < hp[i]) struck.push_back(2 + i);
      hp[i] = F(2 + i).GetHp();
    }
    if (leader.GetAction() != ACT_JOINT_MOVE) break;
  }
  ASSERT_EQ(struck.size(), 2u);
  EXPECT_NE(struck[0], struck[1]);
  EXPECT_LT(n, 300) << "it ends when nobody is left, before its time runs out";
  EXPECT_EQ(mate.GetHp(), 100);
}

// Either teammate leaving the move ends it for the other, but not before
// the dance is over: the dance runs nothing else. The leader steps first
// (the lower slot), so it sees a follower that left only a step later.
TEST_F(JointMove, OneTeammateKnockedOutEndsTheMoveForTheOther) {
  struct LeaveCase {
    bool leaderLeaves;
    int32_t at;    // the step the leaver is knocked out of 85
    int32_t ends;  // the step the other leaves 85
  };
  constexpr LeaveCase CASES[] = {{true, 30, 61}, {false, 30, 61}, {true, 70, 70}, {false, 70, 71}};
  for (const LeaveCase& c : CASES) {
    SCOPED_TRACE(std::string(c.leaderLeaves ? "leader" : "follower") + " at " + std::to_string(c.at));
    Start({2, 1});
    Fighter& leaving = c.leaderLeaves ? leader : mate;
    Fighter& staying = c.leaderLeaves ? mate : leader;
    for (int32_t n = 1; n <= c.ends; ++n) {
      if (n == c.at) leaving.SetNextAction(ACT_LAUNCH_B);
      Step();
      if (n < c.ends) {
        ASSERT_EQ(staying.GetAction(), ACT_JOINT_MOVE) << n;
      }
    }
    EXPECT_NE(staying.GetAction(), ACT_JOINT_MOVE);
    EXPECT_EQ(staying.GetPartner(), nullptr);
    EXPECT_EQ(staying.GetBlink(), 0);
    EXPECT_FALSE(staying.IsInvulnerable());
  }
}

// ---- the special character's throw -------------------------------------------------------------

class Kind1Throw : public PartnerMoves {
 protected:
  void SetUp() override {
    PartnerMoves::SetUp();
    // Its own set: a body on every frame, every common pose drawn as its frame 0.
    constexpr uint16_t OWN_FRAMES = 70, COMMON_POSES = 600;
    g_SpFrameSets[0] = std::make_unique<GraphicFrame[]>(OWN_FRAMES);
    for (int n = 0; n < OWN_FRAMES; ++n)
      for (int facing = 0; facing < 2; ++facing) g_SpFrameSets[0][n].SetBodyBox(-8, -40, 8, 0, facing);
    g_SpFrameSetCounts[0] = OWN_FRAMES;
    g_SpFrameRemap[0] = std::make_unique<uint16_t[]>(COMMON_POSES);
  }
  // The special character 0 holds enemy 1 and throws it, as the control's
  // throw input starts it.
  void Hold(std::vector<int> teams, uint8_t raised = 0) {
    Teams(std::move(teams));
    // A block under the thrower `raised` x 4 pixels high, 32 pixels round it.
    for (int c = (TX / 100 - 32) / 8; c <= (TX / 100 + 32) / 8; ++c)
      for (int r = TY / 800 - 2; r <= TY / 800 + 2; ++r) g_Game.stage.GetMap().GetCell(c, r)->SetHeight(raised);
    Harmless({15, 16, 19});  // the carried body
    thrower.SetKind(KIND_SPECIAL_CHARACTER);
    thrower.SetStat(STAT_THROW, 30);
    thrower.SetPosition(TX, TY);
    thrower.SetFacing(0);
    body.SetPosition(TX - 1600, TY);
    body.SetGravity(0);
    thrower.SetPartner(&body);
    body.SetPartner(&thrower);
    thrower.SetNextAction(ACT_KIND1_THROW);
    thrower.StartThrow();
  }
  static constexpr int32_t TX = 15000, TY = 8000;
  Fighter& thrower = g_Fighters[0];
  Fighter& body = g_Fighters[1];
  Fighter& target = g_Fighters[2];
};

// The body behind the thrower, over its head, then in front of it, held
// there till frame 20 in the poses of the carried.
TEST_F(Kind1Throw, TheBodyIsCarriedRoundAndBecomesAFlyingBodyOnFrame21) {
  Hold({1, 1, 1});
  target.SetPosition(TX + 20000, TY);
  struct Carry {
    int32_t to;
    int32_t ahead, up;
    const char* pose;
    const char* throwerPose;
  };
  // Facing the target ahead (+x) from frame 1.
  constexpr Carry CARRY[] = {{15, -2400, -1300, "c15", "s62"}, {19, -800, -2500, "c16", "s63"}, {20, 3500, -1700, "c19", "s64"}};
  for (int32_t n = 1; n <= 20; ++n) {
    SCOPED_TRACE(n);
    Step();
    ASSERT_EQ(thrower.GetAction(), ACT_KIND1_THROW);
    ASSERT_EQ(body.GetAction(), ACT_KIND1_HELD);
    const Carry* c = &CARRY[0];
    while (n > c->to) ++c;
    EXPECT_EQ(body.GetX() - thrower.GetX(), c->ahead);
    EXPECT_EQ(body.GetZ() - thrower.GetZ(), c->up);
    EXPECT_EQ(body.GetY(), thrower.GetY());
    EXPECT_EQ(Pose(body), c->pose);
    EXPECT_EQ(Pose(thrower), c->throwerPose);
    EXPECT_EQ(body.GetFacing(), 1);
    EXPECT_EQ(body.GetDrawOrder(), static_cast<uint8_t>(thrower.GetDrawOrder() - 1));
  }
  EXPECT_EQ(body.GetPendingThrowDamage(), 30) << "the thrower's throw";
  EXPECT_TRUE(services->Heard(1, SND_TSUKAMI));
  EXPECT_TRUE(services->Heard(16, SND_TSUKITOBASI));
  Step();
  EXPECT_EQ(body.GetAction(), ACT_KIND1_THROWN_BODY);
  EXPECT_EQ(body.GetThrower(), &thrower);
  EXPECT_EQ(body.GetPartner(), nullptr);
  EXPECT_EQ(body.GetAttackPower(), 30);
  EXPECT_EQ(body.GetDamageMode(), 2);
  EXPECT_EQ(body.GetFriendlyFireMode(), 1);
  EXPECT_EQ(Pose(body), "c214");
  for (int n = 22; n <= 41; ++n) Step();
  EXPECT_EQ(thrower.GetAction(), ACT_STAND) << "it stands after frame 40";
}

struct LaunchCase {
  const char* name;
  uint8_t raised;  // the thrower stands on a block this x 4 pixels high
  int32_t tx, ty, tz;  // the target from the thrower
  int32_t param, facing;  // on frame 1
  int32_t vx, vy, vz;     // the body's on frame 21
};

// The body leaves from 35 pixels in front of the thrower, 17 up, aimed by
// atan2 at the target on the floor and in height, at 800, never upward.
constexpr LaunchCase LAUNCHES[] = {
    {"ahead on its line", 0, 20000, 0, 0, 0, 1, 800, 0, 0},
    {"ahead, into the depth", 0, 3500 + 5000, 5000, 0, 0, 1, 565, 565, 0},
    {"behind, up the depth", 0, -3500 - 5000, -5000, 0, 0, 0, -565, -565, 0},
    {"mostly down the depth", 0, 1000, 5000, 0, 2, 1, -357, 715, 0},
    {"mostly up the depth", 0, 1000, -5000, 0, 1, 1, -357, -715, 0},
    {"a target above never draws it upward", 0, 10000, 0, -8000, 0, 1, 800, 0, 0},
    {"from a block it is thrown down at the floor", 10, 3500 + 4000, 0, 4000, 0, 1, 800, 0, 565},
};

TEST_F(Kind1Throw, TheBodyIsFlungAtTheTargetByItsAngles) {
  for (const LaunchCase& c : LAUNCHES) {
    SCOPED_TRACE(c.name);
    Hold({1, 1, 1}, c.raised);
    ASSERT_EQ(thrower.GetZ(), -400 * c.raised);
    const auto place = [&] {
      target.SetPosition(TX + c.tx, TY + c.ty);
      target.SetZ(thrower.GetZ() + c.tz);
    };
    place();
    Step();
    EXPECT_EQ(thrower.GetActionParam(), c.param);
    EXPECT_EQ(thrower.GetFacing(), c.facing);
    for (int n = 2; n <= 21; ++n) {
      place();
      Step();
      ASSERT_EQ(thrower.GetAction(), ACT_KIND1_THROW) << n;
    }
    ASSERT_EQ(body.GetAction(), ACT_KIND1_THROWN_BODY);
    EXPECT_EQ(body.GetVx(), c.vx);
    EXPECT_EQ(body.GetVy(), c.vy);
    EXPECT_EQ(body.GetVz(), c.vz);
    EXPECT_EQ(thrower.GetPartner(), nullptr) << "thrown at someone, the body is let go";
  }
}

// Nobody to aim at: the thrower keeps its facing and the side 0, and the
// body flies straight ahead at 800, still the thrower's partner.
TEST_F(Kind1Throw, WithoutATargetTheBodyFliesStraightAhead) {
  Hold({1, 1});
  Step();
  EXPECT_EQ(thrower.GetActionParam(), 0);
  EXPECT_EQ(thrower.GetFacing(), 0);
  for (int n = 2; n <= 21; ++n) Step();
  ASSERT_EQ(body.GetAction(), ACT_KIND1_THROWN_BODY);
  EXPECT_EQ(body.GetVx(), -800);
  EXPECT_EQ(body.GetVy(), 0);
  EXPECT_EQ(body.GetVz(), 0);
  EXPECT_EQ(thrower.GetPartner(), &body);
}

// Either side leaving ends the other. Punched out of the throw, the thrower
// lets go of the body in the same step; leaving it any other way, the body
// drops (50) by itself the moment it sees its thrower gone; the thrower
// stands (3) a step after its body is gone.
TEST_F(Kind1Throw, TheHeldEnemyIsLetGoWhenTheThrowerIsHit) {
  Hold({1, 1, 1});
  // An opponent in front of the thrower, its back turned; the body is held
  // behind the thrower.
  target.SetPosition(TX - 2000, TY);
  target.SetFacing(0);
  for (int n = 1; n <= 10; ++n) Step();
  ASSERT_EQ(body.GetAction(), ACT_KIND1_HELD);
  ASSERT_EQ(thrower.GetFacing(), 0) << "turned to the opponent";
  target.SetFacing(1);
  target.SetNextAction(ACT_BASIC_PUNCH);
  const int32_t hp = thrower.GetHp();
  for (int n = 0; n < 20 && thrower.GetAction() == ACT_KIND1_THROW; ++n) {
    ASSERT_EQ(body.GetAction(), ACT_KIND1_HELD);
    Step();
  }
  ASSERT_NE(thrower.GetAction(), ACT_KIND1_THROW);
  EXPECT_LT(thrower.GetHp(), hp) << "the punch landed";
  EXPECT_NE(body.GetAction(), ACT_KIND1_HELD) << "let go in the step its thrower was hit";
  EXPECT_EQ(body.GetPartner(), nullptr);
  EXPECT_EQ(thrower.GetPartner(), nullptr);

  Hold({1, 1});
  for (int n = 1; n <= 10; ++n) Step();
  thrower.SetNextAction(ACT_STAND);
  Step();
  EXPECT_EQ(body.GetAction(), ACT_FALL);
  EXPECT_EQ(body.GetPartner(), nullptr);
  EXPECT_EQ(body.GetVx(), 0);
  EXPECT_EQ(body.GetVy(), 0);

  Hold({1, 1});
  thrower.SetInvulnerable(1);  // out of reach of the body leaving
  for (int n = 1; n <= 10; ++n) Step();
  body.SetNextAction(ACT_LAUNCH_B);
  Step();
  EXPECT_EQ(thrower.GetAction(), ACT_KIND1_THROW) << "it sees the body gone a step later";
  Step();
  EXPECT_EQ(thrower.GetAction(), ACT_STAND);
  EXPECT_EQ(thrower.GetPartner(), nullptr);
}

// ---- the held enemy sent away ------------------------------------------------------------------

// The holder's blows send the held enemy off at 180 along its own facing,
// turning every ten frames, till it staggers (42) with its facing kept.
TEST_F(PartnerMoves, TheHeldEnemySentAwaySpinsOrStaggersForItsTime) {
  struct SentCase {
    int32_t blow, sent;
    int32_t last;
    const char* turnPose;
  };
  constexpr SentCase CASES[] = {{ACT_HOLD_BLOW_A, ACT_SENT_SPINNING, 240, "c37"},
                                {ACT_HOLD_BLOW_B, ACT_SENT_STAGGERING, 120, "c38"}};
  for (const SentCase& c : CASES) {
    SCOPED_TRACE(c.sent);
    Teams({1, 1});
    Harmless({39, 40, 41, 42});  // the holder's blows
    Fighter& holder = F(0);
    Fighter& held = F(1);
    holder.SetPosition(100 * 100, 100 * 100);
    held.SetPosition(116 * 100, 100 * 100);
    holder.SetPartner(&held);
    held.SetPartner(&holder);
    held.SetPartnerLock(1, 16, 1, 0, 0, 0);
    holder.SetNextAction(c.blow);
    for (int32_t n = 1; n <= c.last; ++n) {
      SCOPED_TRACE(n);
      const int32_t x = held.GetX();
      Step();
      ASSERT_EQ(held.GetAction(), c.sent);
      EXPECT_EQ(Pose(held), (n / 10) % 2 == 0 ? std::string("c36") : std::string(c.turnPose));
      // Its speed each step, whatever the floor's skid leaves of it, until
      // the edge of the view holds it.
      if (n <= 100) {
        EXPECT_EQ(held.GetX() - x, 180);
      }
      EXPECT_EQ(held.GetPartner(), nullptr);
      EXPECT_FALSE(held.HasPartnerLock());
    }
    if (c.sent == ACT_SENT_SPINNING) {
      EXPECT_EQ(held.GetAttackPower(), 10);
      EXPECT_EQ(held.GetReactionKind(), 2);
      EXPECT_EQ(held.GetFriendlyFireMode(), 1);
      EXPECT_EQ(held.GetAttackPhase(), 1);
    }
    Step();
    EXPECT_EQ(held.GetAction(), ACT_STAGGER);
    EXPECT_EQ(held.GetActionParam(), 1) << "its facing";
  }
}

// The spinning body strikes whatever it meets, a teammate of its own too,
// and is knocked back (34) by its own blow with 1 to 10 damage.
TEST_F(PartnerMoves, TheSpinningBodyStrikesATeammateInItsWay) {
  Teams({1, 2});
  Harmless({36, 38, 39, 40, 41, 42});  // it strikes in its spin, pose 37
  Fighter& holder = F(0);
  Fighter& held = F(1);
  Fighter& mate = F(2);  // the held enemy's own teammate
  holder.SetPosition(100 * 100, 100 * 100);
  holder.SetFacing(1);
  held.SetPosition(116 * 100, 100 * 100);
  held.SetFacing(1);  // sent off toward +x, toward its teammate
  mate.SetPosition(150 * 100, 100 * 100);
  mate.SetFacing(0);
  holder.SetPartner(&held);
  held.SetPartner(&holder);
  holder.SetNextAction(ACT_HOLD_BLOW_A);
  const int32_t heldHp = held.GetHp(), mateHp = mate.GetHp(), holderHp = holder.GetHp();
  int n = 0;
  for (; n < 60 && held.GetAction() != ACT_LAUNCH_B; ++n) Step();
  ASSERT_EQ(held.GetAction(), ACT_LAUNCH_B) << "knocked back by its own blow";
  EXPECT_LT(mate.GetHp(), mateHp) << "its teammate was struck";
  EXPECT_GE(heldHp - held.GetHp(), 1);
  EXPECT_LE(heldHp - held.GetHp(), 10);
  EXPECT_EQ(holder.GetHp(), holderHp);
}

}  // namespace
