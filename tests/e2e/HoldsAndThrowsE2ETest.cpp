// A player walks into a dizzy enemy under qv-headless --battle, holds it and
// throws it: from the front after walking into its face, and from behind
// after walking into its back, carrying it along before the throw.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fighter/ActionIds.h"
#include "support/BattleTrace.h"
#include "support/HeadlessProgram.h"

namespace fs = std::filesystem;

namespace {

struct Sides {
  int holder, victim, victimHp;
};

// Per battle step, fighter 0's and fighter 1's action and fighter 1's HP.
std::vector<Sides> StepsOf(const std::string& out) {
  std::vector<Sides> steps;
  for (const qvtest::TraceLine& line : qvtest::ParseTraceLines(out)) {
    const auto holder = line.fighters.find(0), victim = line.fighters.find(1);
    if (holder == line.fighters.end() || victim == line.fighters.end()) continue;
    steps.push_back({holder->second.action, victim->second.action, victim->second.hp});
  }
  return steps;
}

// The actions the pair went through, in order, each run once.
std::string Pairs(const std::vector<Sides>& steps) {
  std::string out;
  std::string last;
  for (const Sides& s : steps) {
    const std::string p = std::to_string(s.holder) + "/" + std::to_string(s.victim);
    if (p != last) out += (out.empty() ? "" : " ") + p;
    last = p;
  }
  return out;
}

int HpWhen(const std::vector<Sides>& steps, int holder, int victim) {
  for (const Sides& s : steps)
    if (s.holder == holder && s.victim == victim) return s.victimHp;
  return -1;
}

std::string RunBattle(const std::string& battle, const std::string& keys, int frames) {
  const fs::path dir = fs::temp_directory_path() / ("qv-holds-" + std::to_string(::getpid()));
  qvtest::CopyGeneratedData(dir);
  std::ofstream(dir / "b.txt") << battle;
  std::ofstream(dir / "k.txt") << keys;
  std::string out;
  const int status = qvtest::RunHeadless(dir,
                                         "--battle '" + (dir / "b.txt").string() + "' --input '" +
                                             (dir / "k.txt").string() + "' --frames " + std::to_string(frames) +
                                             " --trace",
                                         out);
  fs::remove_all(dir);
  EXPECT_EQ(status, 0) << out;
  return out;
}

TEST(HoldsAndThrowsE2E, APlayerHoldsADizzyEnemyInFrontAndThrowsIt) {
  // Character 0 fights in style 0. The scripted blow leaves fighter 1
  // dizzy; player 1 walks into it (J) and punches (A) in the hold.
  const auto steps = StepsOf(RunBattle("stage 1\nseed 3\nfighter 0 0 pad 1 skills=0,0,0\nfighter 1 1 idle\nhit 5 0 1 15\n",
                                 "125 down J\n135 up J\n150 down A\n152 up A\n", 320));
  const std::string pairs = Pairs(steps);
  EXPECT_NE(pairs.find("52/54 57/59 57/46"), std::string::npos) << pairs;
  const int held = HpWhen(steps, 52, 54);
  const int down = HpWhen(steps, 57, 46);
  ASSERT_GT(held, 0) << pairs;
  EXPECT_LT(down, held) << "the slam hurts";
  EXPECT_GT(down, 0);
}

TEST(HoldsAndThrowsE2E, APlayerHoldsADizzyEnemyFromBehindWalksWithItAndThrowsIt) {
  // Fighter 2 first sends fighter 1 flying with a blow that turns it
  // round, then, once it stands facing away from the player, leaves it
  // dizzy; the player walks into its back, on with it, and punches.
  const auto steps = StepsOf(RunBattle("stage 1\nseed 3\nfighter 0 0 pad 1 skills=0,0,0\nfighter 1 1 idle\n"
                                 "fighter 2 0 idle\nhit 5 2 1 1 12\nhit 150 2 1 15\n",
                                 "185 down J\n325 up J\n330 down A\n332 up A\n", 420));
  const std::string pairs = Pairs(steps);
  EXPECT_NE(pairs.find("53/55 56/55"), std::string::npos) << pairs;
  EXPECT_NE(pairs.find("58/60 58/44"), std::string::npos) << pairs;
  const int held = HpWhen(steps, 56, 55);
  const int down = HpWhen(steps, 58, 44);
  ASSERT_GT(held, 0) << pairs;
  EXPECT_LT(down, held) << "the slam hurts";
  EXPECT_GT(down, 0);
}

}  // namespace

// The same hold by a fighter with a throw skill: the throw becomes the
// skill's pair, and the victim ends lying, hurt by the throw.
struct SkillThrowCase {
  const char* skills;
  const char* course;  // the pairs from the hold on
  int holder, victim;  // the pair in which the damage is still to come
  int frames;
  int lies = 44;  // where the victim ends
};
const SkillThrowCase SKILL_THROW_CASES[] = {
    {"16,0,0", "52/54 90/110", 90, 110, 420},         // the jumping spin
    {"27,0,0", "52/54 93/111 93/169", 93, 169, 360},  // the spike, its victim sent down as a body
    {"55,0,0", "52/54 103/117", 103, 117, 260},        // the swing and fling
    {"56,0,0", "52/54 104/118", 104, 118, 300},        // the giant swing
    {"57,0,0", "52/54 105/119", 105, 119, 340},        // the launch, hurt twice
    {"58,0,0", "52/54 106/120", 106, 120, 320},        // the rolling charge, flung to the end of the map
    {"59,0,0", "52/54 107/121", 107, 121, 320},        // the ride
    // The special team's member throws by its vault whatever its skills.
    {"0,0,0 kind=2", "52/54 99/113 99/114", 99, 114, 320, 45},
};

TEST(HoldsAndThrowsE2E, APlayerWithAThrowSkillThrowsTheHeldEnemyByIt) {
  for (const SkillThrowCase& c : SKILL_THROW_CASES) {
    SCOPED_TRACE(c.skills);
    const auto steps = StepsOf(RunBattle(std::string("stage 1\nseed 3\nfighter 0 0 pad 1 skills=") + c.skills +
                                             "\nfighter 1 1 idle\nhit 5 0 1 15\n",
                                         "125 down J\n135 up J\n150 down A\n152 up A\n", c.frames));
    const std::string pairs = Pairs(steps);
    const size_t thrown = pairs.find(c.course);
    ASSERT_NE(thrown, std::string::npos) << pairs;
    const std::string lies = "/" + std::to_string(c.lies);
    EXPECT_NE(pairs.find(lies, thrown), std::string::npos) << "the victim ends lying: " << pairs;
    const int before = HpWhen(steps, c.holder, c.victim);
    int down = -1;
    for (const Sides& s : steps)
      if (s.victim == c.lies) down = s.victimHp;
    ASSERT_GT(before, 0) << pairs;
    EXPECT_LT(down, before) << "the landing hurts";
    EXPECT_GT(down, 0);
  }
}

// The special character holds its enemy 13 pixels above its own height and
// a kick sends the held body spinning away. The body must not fly up by the
// lift that put it there: when the kick comes on the steps right after the
// grab (the grab's hit-stop still keeps the body on the floor, its lift to
// come), as when it comes once the body is up, the body spins off from the
// floor or drops from the hold's place, never above it, until its spin runs
// into somebody and knocks it back.
struct SentAwayCase {
  const char* keys;  // player 1 walks into the enemy (J) and kicks (S)
  const char* why;
};
const SentAwayCase SENT_AWAY_CASES[] = {
    {"125 down J\n126 down S\n134 up J\n150 up S\n",
     "the kick on the step after the grab, while the hit-stop keeps the body on the floor"},
    {"125 down J\n127 down S\n134 up J\n150 up S\n", "the kick two steps after the grab"},
    {"125 down J\n134 up J\n140 down S\n150 up S\n", "the kick once the body is held up"},
};

TEST(HoldsAndThrowsE2E, ABodySentAwayFromTheSpecialCharactersHoldFallsFromWhereItWasHeld) {
  constexpr int HELD_ABOVE = 1300;  // 13 pixels above the holder, who stands on level 0
  for (const SentAwayCase& c : SENT_AWAY_CASES) {
    SCOPED_TRACE(c.why);
    const std::string out = RunBattle("stage 1\nseed 3\nfighter 0 0 pad 1 kind=1\nfighter 1 1 idle\nhit 5 0 1 15\n",
                                      c.keys, 330);
    bool held = false, sent = false, chainOver = false;
    int highest = 0, lastZ = 1;
    for (const qvtest::TraceLine& line : qvtest::ParseTraceLines(out)) {
      const auto holder = line.fighters.find(0), body = line.fighters.find(1);
      if (holder == line.fighters.end() || body == line.fighters.end()) continue;
      const int a = body->second.action;
      held = held || a == ACT_HELD;
      sent = sent || (held && holder->second.action == ACT_HOLD_BLOW_A && a != ACT_HELD);
      chainOver = chainOver || (sent && a != ACT_SENT_SPINNING && a != ACT_FALL);
      if (held && !chainOver) highest = std::min(highest, body->second.z);
      lastZ = body->second.z;
    }
    ASSERT_TRUE(held);
    ASSERT_TRUE(sent) << "the kick sends the held body away";
    EXPECT_GE(highest, -HELD_ABOVE) << "the body rose above the hold's place";
    EXPECT_EQ(lastZ, 0) << "the body is back on the floor";
  }
}

// A member of the special team throws by vaulting over its victim, placed
// 24 and then 30 pixels above it step by step. A blow from fighter 2 takes
// the victim out of the throw; the thrower falls from where it was, neither
// higher than the vault took it nor carried off across the stage. The
// victim fights from slot 0 (a second player who presses nothing), so that
// it is knocked back before its thrower's next step: on the step after the
// vault's first reach (the one from the floor) as on a later one.
struct VaultLostCase {
  int blowStep;
  const char* why;
};
const VaultLostCase VAULT_LOST_CASES[] = {
    {31, "let go on the vault's second frame, right after its reach from the floor"},
    {40, "let go over the victim's head"},
};

TEST(HoldsAndThrowsE2E, AThrowerWhoseVaultLosesItsVictimFallsFromWhereItWas) {
  constexpr int VAULT_TOP = 3000;  // the vault's highest place above the victim, on level 0
  for (const VaultLostCase& c : VAULT_LOST_CASES) {
    SCOPED_TRACE(c.why);
    const std::string out =
        RunBattle("stage 1\nseed 3\nfighter 1 1 pad 2\nfighter 0 0 pad 1 kind=2\nfighter 2 0 idle\nhit 5 1 0 15\nhit " +
                      std::to_string(c.blowStep) + " 2 0 10\n",
                  "125 down J\n135 up J\n150 down A\n152 up A\n", 330);
    bool vaulted = false, fell = false, landed = false;
    int highest = 0, fellAtX = 0, farthest = 0;
    for (const qvtest::TraceLine& line : qvtest::ParseTraceLines(out)) {
      const auto thrower = line.fighters.find(1);
      if (thrower == line.fighters.end()) continue;
      const qvtest::FighterTrace& t = thrower->second;
      vaulted = vaulted || t.action == ACT_TEAM_THROW;
      if (vaulted && !fell && t.action == ACT_FALL) {
        fell = true;
        fellAtX = t.x;
      }
      if (fell && !landed) {
        landed = t.action != ACT_FALL;
        highest = std::min(highest, t.z);
        farthest = std::max(farthest, std::abs(t.x - fellAtX));
      }
    }
    ASSERT_TRUE(vaulted);
    ASSERT_TRUE(fell) << "let go, the thrower falls";
    EXPECT_TRUE(landed);
    EXPECT_GE(highest, -VAULT_TOP) << "the thrower rose above the vault";
    EXPECT_LE(farthest, 0) << "the thrower drifted off across the stage";
  }
}

// Skill 48's kick on an enemy lying in front lifts it 4 pixels above the
// kicker's height on the lift's fifth frame and beats it there. Fighter 2
// strikes the kicker, which lets the body go: before the lift, on the step
// right after it (the body still has the rise that lifted it as speed) and
// while it is held up; or nobody strikes and the beating runs to its end.
// Each time the body lies down, never higher than it was held, and comes to
// rest on the floor.
struct LiftLostCase {
  int blowStep;  // 0: no blow
  const char* why;
};
const LiftLostCase LIFT_LOST_CASES[] = {
    {304, "let go before the lift"},
    {307, "let go on the step after the lift"},
    {315, "let go while held up"},
    {0, "the beating runs to its end"},
};

TEST(HoldsAndThrowsE2E, ABodyLiftedAndBeatenLiesDownFromNoHigherThanItWasHeld) {
  constexpr int HELD_ABOVE = 400;  // the lift's height above the kicker, who stands on level 0
  for (const LiftLostCase& c : LIFT_LOST_CASES) {
    SCOPED_TRACE(c.why);
    // The scripted blow on step 280 knocks fighter 1 down where it stands;
    // player 1 has walked up to it by then and kicks (S) once it lies.
    std::string battle = "stage 1\nseed 3\nfighter 0 0 pad 1 skills=48\nfighter 1 1 idle\nfighter 2 0 idle\nhit 280 0 1 10 17\n";
    if (c.blowStep > 0) battle += "hit " + std::to_string(c.blowStep) + " 2 0 10\n";
    const std::string out = RunBattle(battle, "121 down J\n417 up J\n422 down S\n424 up S\n", 480);
    bool lifted = false, let = false, restsLying = false;
    int highest = 0, lastZ = 1;
    for (const qvtest::TraceLine& line : qvtest::ParseTraceLines(out)) {
      const auto lifter = line.fighters.find(0), body = line.fighters.find(1);
      if (lifter == line.fighters.end() || body == line.fighters.end()) continue;
      const int a = body->second.action;
      lifted = lifted || (lifter->second.action == ACT_MASSAGE && a == ACT_MASSAGED);
      let = let || (lifted && a != ACT_MASSAGED);
      if (lifted) highest = std::min(highest, body->second.z);
      if (let) restsLying = restsLying || ((a == ACT_LYING_FACE_UP || a == ACT_LYING_FACE_DOWN) && body->second.z == 0);
      lastZ = body->second.z;
    }
    ASSERT_TRUE(lifted) << "the kick lifts the lying enemy";
    ASSERT_TRUE(let) << "the body leaves the lift";
    EXPECT_GE(highest, -HELD_ABOVE) << "the body rose above where it was held";
    EXPECT_TRUE(restsLying) << "the body lies on the floor";
    EXPECT_EQ(lastZ, 0);
  }
}
