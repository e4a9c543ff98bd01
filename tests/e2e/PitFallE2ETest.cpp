// Falls into a pit through qv-headless --battle on a copy of the generated
// data: a fighter that comes back in from above goes on as it went in, but
// for a move that drives itself on, which ends rather than take it straight
// back in; and a survival opponent that leaves by a pit must not take its
// weapon with it into the slot's next opponent. A fighter that hits keep
// catching in a pit stays below the floor for as long as they come, and the
// soak's checker must tell that from a fighter held there by a fault; so
// must it the joint move, whose homing alone may hold both teammates a few
// pixels under the floor at a pit's wall until the move ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "fighter/ActionIds.h"
#include "game/Game.h"
#include "support/BattleTrace.h"
#include "support/DataDirTest.h"
#include "support/HeadlessProgram.h"

namespace {

constexpr int FALL_BACK_IN = 10000;  // z rises more than 100 pixels in one step only at a drop-in

struct DropIn {
  size_t line = 0;  // the trace line it came back on
  int step = 0, slot = 0;
  int fellAtX = 0;     // where it was as it went down, in 1/100 pixel
  int wentInAs = 0;    // its action as it went down
  int hp = 0;          // its hit points as it came back
};

// Every drop-in of the fight: the step it came back in and where it fell.
std::vector<DropIn> DropIns(const std::vector<qvtest::TraceLine>& lines) {
  std::vector<DropIn> out;
  std::map<int, qvtest::FighterTrace> last;
  for (size_t n = 0; n < lines.size(); ++n) {
    const qvtest::TraceLine& line = lines[n];
    if (line.scene != SCENE_FIGHT || line.step <= 0) continue;
    for (const auto& [slot, f] : line.fighters) {
      const auto before = last.find(slot);
      if (before != last.end() && before->second.z > 0 && f.z < before->second.z - FALL_BACK_IN)
        out.push_back({n, line.step, slot, before->second.x, before->second.action, f.hp});
      last[slot] = f;
    }
  }
  return out;
}

// The first trace line from `from` on where fighter `slot` has come down
// out of its fall (the landing's action, or whatever a blow gave it), or
// the end.
size_t Landed(const std::vector<qvtest::TraceLine>& lines, size_t from, int slot) {
  for (size_t n = from; n < lines.size(); ++n) {
    const auto f = lines[n].fighters.find(slot);
    if (f != lines[n].fighters.end() && f->second.action != ACT_FALL && f->second.action != ACT_SELF_TORPEDO)
      return n;
  }
  return lines.size();
}

class PitFallRun : public qvtest::DataDirTest {
 protected:
  PitFallRun() : DataDirTest("qv-pit-fall") {}
};

// On the harbour player 1 runs into the pit of the pier's end on the right
// (a double tap of J, then nothing pressed: the run goes on by itself, and
// off the pier into a fall). Back in from above it keeps the run's speed
// across as it comes down, then lands and stands.
TEST_F(PitFallRun, ARunnerDroppedBackInComesDownWithTheRunsSpeed) {
  const std::vector<qvtest::TraceLine> lines =
      RunFastBattle("stage 2\nseed 1\nterrain 0 1\nfighter 0 0 pad 1\nfighter 1 1 idle\n",
                    "130 down J\n132 up J\n134 down J\n136 up J\n", 1200);
  const std::vector<DropIn> drops = DropIns(lines);
  constexpr int CORNER = 1600;  // the two columns of the pier's end
  constexpr int MAP_WIDTH = 64000;
  ASSERT_EQ(drops.size(), 1u) << "player 1 ran into the pier's end once";
  const DropIn& d = drops[0];
  ASSERT_EQ(d.slot, 0);
  EXPECT_GE(d.fellAtX, MAP_WIDTH - CORNER) << "at the pier's end";
  const size_t landed = Landed(lines, d.line, 0);
  ASSERT_LT(landed, lines.size()) << "it never came down";
  const int from = lines[d.line].fighters.at(0).x, to = lines[landed].fighters.at(0).x;
  constexpr int FAR_ON = 1000;  // 10 pixels on the way it ran, at the least
  EXPECT_GT(to - from, FAR_ON) << "it came down from " << from << " at " << to;
  // Pressing nothing, back on the floor, it stands.
  const qvtest::TraceLine& end = lines.back();
  ASSERT_TRUE(end.fighters.count(0));
  EXPECT_EQ(end.fighters.at(0).action, ACT_STAND);
  EXPECT_EQ(end.fighters.at(0).z, 0) << "on the floor";
}

// On the rooftop survival's opponents, who are not held in the view, go
// into its pits, and with this seed one goes in by the self torpedo, a move
// that drives itself on. Back in from above it must come down out of the
// move and land before it could go into a pit again.
TEST_F(PitFallRun, ASelfTorpedoDroppedBackInEndsAndLands) {
  const std::vector<qvtest::TraceLine> lines =
      RunFastBattle("stage 4\nseed 3\nmode survival\nweapons 4\nterrain 1 1\nfighter 0 0 pad 1\n", "", 3000);
  const std::vector<DropIn> drops = DropIns(lines);
  int torpedoes = 0;
  for (size_t i = 0; i < drops.size(); ++i) {
    const DropIn& d = drops[i];
    if (d.wentInAs != ACT_SELF_TORPEDO) continue;
    ++torpedoes;
    SCOPED_TRACE("f" + std::to_string(d.slot) + " back at step " + std::to_string(d.step));
    ASSERT_LT(d.line + 1, lines.size());
    ASSERT_TRUE(lines[d.line + 1].fighters.count(d.slot));
    EXPECT_EQ(lines[d.line + 1].fighters.at(d.slot).action, ACT_FALL) << "the torpedo ended in a plain fall";
    const size_t landed = Landed(lines, d.line + 1, d.slot);
    for (size_t j = i + 1; j < drops.size(); ++j)
      if (drops[j].slot == d.slot) {
        EXPECT_LT(landed, drops[j].line) << "back into a pit at step " << drops[j].step << " before landing";
        break;
      }
  }
  EXPECT_GT(torpedoes, 0) << "no self torpedo went into a pit with this seed: the case no longer happens";
}

// Survival in the cave with the pits' rule "out": opponents that go down a
// pit with a weapon in hand. The weapon must fall with them, held by nobody,
// so that no slot ever holds two weapons or one that its fighter has not
// taken; whoever comes in for them starts with an empty hand.
TEST_F(PitFallRun, AWeaponGoesDownThePitWithItsHolder) {
  int holdersGone = 0;
  for (int seed : {11, 24, 30}) {
    const std::string battle =
        "stage 11\nseed " + std::to_string(seed) + "\nmode survival\nweapons 4\nterrain 1 0\nfighter 0 0 pad 1\n";
    const std::vector<qvtest::TraceLine> lines = RunFastBattle(battle, "", 4000);
    std::map<int, int> heldBefore;  // weapon slot -> holder, the step before
    for (const qvtest::TraceLine& line : lines) {
      if (line.scene != SCENE_FIGHT || line.step <= 0) continue;
      std::map<int, int> held, byHolder;
      for (const qvtest::WeaponTrace& w : line.weapons) {
        if (w.state != 1) continue;
        held[w.slot] = w.holder;
        EXPECT_EQ(++byHolder[w.holder], 1) << "seed " << seed << " step " << line.step << ": slot " << w.holder
                                           << " holds two weapons";
        EXPECT_TRUE(line.fighters.count(w.holder))
            << "seed " << seed << " step " << line.step << ": w" << w.slot << " held by f" << w.holder
            << ", who is out of play";
      }
      for (const auto& [weapon, holder] : heldBefore)
        if (!line.fighters.count(holder)) ++holdersGone;
      heldBefore = held;
    }
  }
  EXPECT_GT(holdersGone, 0) << "no holder left play with a weapon in hand";
}

// The checker's count of steps below the floor.
constexpr int CHECKED_BELOW_STEPS = 60;
// The program frames of the fight start, before battle step 1.
constexpr int FIGHT_START_FRAMES = 120;

// In the cave player 1 walks off the floor into the pit between the start
// places, and the idle fighter on the right hits it each time it comes back
// down to where the first hit caught it (13 steps: the pop-up rises 630 and
// falls as far again). Each pop-up tops out just short of level 0, against
// the pit's left wall, so it never climbs out; only the combo damage of the
// seventh hit launches it clear. Well over the checker's 60 steps below the
// floor, and no fault: the soak's checker must let it be.
TEST_F(PitFallRun, HitsThatKeepCatchingAFighterInAPitHoldItBelowTheFloor) {
  std::string battle = "stage 11\nseed 1\nterrain 0 1\nfighter 0 0 pad 1\nfighter 1 1 idle\n";
  constexpr int FIRST_HIT = 92, POP_UP_STEPS = 13, HITS = 7;
  for (int k = 0; k < HITS; ++k) battle += "hit " + std::to_string(FIRST_HIT + POP_UP_STEPS * k) + " 1 0 1\n";
  const std::string out = RunFastBattleText(battle, "125 down J\n205 up J\n", 400);
  const std::vector<qvtest::TraceLine> lines = qvtest::ParseTraceLines(out);

  // The longest run of steps below the floor, the hits it took and how it
  // ended.
  int below = 0, longest = 0, hits = 0, lastHp = -1, lastStep = 0;
  qvtest::FighterTrace outOfIt;
  for (const qvtest::TraceLine& line : lines) {
    if (line.scene != SCENE_FIGHT || line.step <= 0 || line.step == lastStep || !line.fighters.count(0)) continue;
    lastStep = line.step;
    const qvtest::FighterTrace& f = line.fighters.at(0);
    if (f.z > 0) {
      EXPECT_TRUE(f.action == ACT_FALL || f.action == ACT_POP_UP || f.action == ACT_LAUNCH_B)
          << "step " << line.step << ": below the floor in action " << f.action;
      if (lastHp >= 0 && f.hp < lastHp) ++hits;
      ++below;
    } else {
      if (below > longest) outOfIt = f;
      longest = std::max(longest, below);
      below = 0;
    }
    lastHp = f.hp;
  }
  ASSERT_GT(longest, CHECKED_BELOW_STEPS) << "the hits no longer hold player 1 in the pit: the case is not reached";
  EXPECT_GE(hits, HITS - 1) << "every hit but the last caught it below the floor";
  EXPECT_EQ(outOfIt.action, ACT_LAUNCH_B) << "the last hit's launch, not the pit, ends it";
  EXPECT_LT(outOfIt.z, 0) << "launched up out of the pit";

  EXPECT_EQ(SoakCheckFlags(out), "") << "the checker takes the fighter hit in the pit for one held there by a fault";
}

// The checker over made traces of a fighter 5 pixels below the floor for
// 200 steps: hit every 50 steps it is kept there by the hits; never hit,
// or no more after the first 100 steps, it is held by a fault.
TEST_F(PitFallRun, TheCheckerTellsAFighterHitInAPitFromOneHeldThere) {
  struct Case {
    const char* name;
    int hitEvery;  // steps between hits that take 1 HP; 0 none
    int lastHit;   // the step of the last of them
    bool flagged;
  };
  const Case cases[] = {
      {"hit every 50 steps", 50, 200, false},
      {"never hit", 0, 0, true},
      {"no more hits after step 100", 50, 100, true},
  };
  for (const Case& c : cases) {
    std::string trace;
    int hp = 100;
    for (int step = 1; step <= 200; ++step) {
      if (c.hitEvery > 0 && step % c.hitEvery == 0 && step <= c.lastHit) --hp;
      trace += "frame " + std::to_string(step + FIGHT_START_FRAMES) + " scene 11 next 11 wipe 0/0 step=" +
               std::to_string(step) + " f0=24000,4400,500," + std::to_string(ACT_POP_UP) + "," + std::to_string(hp) +
               " view=120\n";
    }
    const std::string flagged = SoakCheckFlags(trace);
    EXPECT_EQ(!flagged.empty(), c.flagged) << c.name << ": " << flagged;
  }
}

// Eight computer players in the cave (the soak's stage 11, seed 864, pits
// back): team 3's joint move, landed once and homing in height alone, dives
// after a target into the cave's pit, where its target changes to one on
// the floor beyond the pit's right wall. Held against that wall 16 pixels
// under level 0 it climbs back at some 15 units a step, short of the pit's
// depth, until the move ends by itself on its 300th frame and both fall
// from there: about 100 steps below the floor, and no fault. The soak's
// checker must let it be.
TEST_F(PitFallRun, TheJointMoveHomingHoldsBothTeammatesUnderTheFloorAtAPitsWall) {
  const std::string battle =
      "stage 11\nseed 864\nitems\nweapons 8\nterrain 0 1\n"
      "fighter 0 0 cpu 3\nfighter 1 0 cpu 3 skills=67,55,42\nfighter 2 1 cpu 3\nfighter 3 1 cpu 3 skills=24,61,10\n"
      "fighter 4 2 cpu 3\nfighter 5 2 cpu 3 skills=10,59,51\nfighter 6 3 cpu 3\nfighter 7 3 cpu 3 skills=19,16,45\n";
  const std::string out = RunFastBattleText(battle, "", 600);
  const std::vector<qvtest::TraceLine> lines = qvtest::ParseTraceLines(out);

  // Per teammate the longest run of steps below the floor in the joint
  // move, how deep it went and the action it left that run in.
  for (const int slot : {6, 7}) {
    SCOPED_TRACE("fighter " + std::to_string(slot));
    int below = 0, depth = 0, longest = 0, deepest = 0, leftAs = -1, lastStep = 0;
    for (const qvtest::TraceLine& line : lines) {
      if (line.scene != SCENE_FIGHT || line.step <= 0 || line.step == lastStep || !line.fighters.count(slot)) continue;
      lastStep = line.step;
      const qvtest::FighterTrace& f = line.fighters.at(slot);
      if (f.z > 0 && f.action == ACT_JOINT_MOVE) {
        ++below;
        depth = std::max(depth, f.z);
        continue;
      }
      if (below > longest) {
        longest = below;
        deepest = depth;
        leftAs = f.action;
      }
      below = depth = 0;
    }
    ASSERT_GT(longest, CHECKED_BELOW_STEPS) << "the joint move no longer hangs under the floor: the case is not reached";
    EXPECT_LT(deepest, 3200) << "never as deep as a pit takes a fighter";
    EXPECT_EQ(leftAs, ACT_AIRBORNE_FALL) << "the move ends by itself, in the air";
  }
  EXPECT_EQ(SoakCheckFlags(out), "") << "the checker takes the joint move's homing for a fighter held by a fault";
}

// The checker over made traces of a fighter 5 pixels below the floor, never
// hit: in the joint move it may stay there for as long as the move lasts,
// not for good; in any other action, or after the move, 60 steps are a
// fault.
TEST_F(PitFallRun, TheCheckerLetsTheJointMoveHangUnderTheFloorAsLongAsTheMoveLasts) {
  struct Case {
    const char* name;
    int jointSteps;  // the first steps in the joint move
    int steps;       // all steps below the floor; the rest in the fall from the air
    bool flagged;
  };
  const Case cases[] = {
      {"the joint move's 300 frames", 300, 300, false},
      {"the joint move, then 14 steps of a fall", 300, 314, false},
      {"the joint move for good", 700, 700, true},
      {"the joint move, then 60 steps of a fall", 300, 360, true},
      {"a fall alone", 0, 60, true},
  };
  for (const Case& c : cases) {
    std::string trace;
    for (int step = 1; step <= c.steps; ++step) {
      const int action = step <= c.jointSteps ? ACT_JOINT_MOVE : ACT_AIRBORNE_FALL;
      trace += "frame " + std::to_string(step + FIGHT_START_FRAMES) + " scene 11 next 11 wipe 0/0 step=" +
               std::to_string(step) + " f0=" + std::to_string(24000 + step % 2) + ",4400,500," +
               std::to_string(action) + ",100 view=120\n";
    }
    const std::string flagged = SoakCheckFlags(trace);
    EXPECT_EQ(!flagged.empty(), c.flagged) << c.name << ": " << flagged;
  }
}

}  // namespace
