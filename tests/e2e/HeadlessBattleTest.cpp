// qv-headless --battle on a copy of the generated data: fighters placed on a
// stage's start line, moved by a player's keys, traced per frame.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fighter/ActionIds.h"
#include "game/Game.h"
#include "support/BattleTrace.h"
#include "support/DataDirTest.h"
#include "support/HeadlessProgram.h"

namespace fs = std::filesystem;

namespace {

using Frame = qvtest::FrameTrace;

class HeadlessBattle : public qvtest::DataDirTest {
 protected:
  HeadlessBattle() : DataDirTest("qv-battle") {}
  int Run(const std::string& args, std::string& out) { return qvtest::RunHeadless(dir_, args, out); }

  // The fight by battle step: each step's fighters as the frame that ran it
  // left them, the frame that ran step 1 and the last line of the run.
  struct Fight {
    std::map<int, Frame> steps;
    size_t firstStepLine = 0;  // from 1 like the frames; 0 when the fight never began
    int lastStep = -1;
    Frame last;
  };
  static Fight ParseFight(const std::string& out) {
    Fight fight;
    const std::vector<qvtest::TraceLine> lines = qvtest::ParseTraceLines(out);
    for (size_t i = 0; i < lines.size(); ++i) {
      const int step = lines[i].step;
      if (step == 1 && fight.firstStepLine == 0) fight.firstStepLine = i + 1;
      fight.lastStep = step;
      fight.last = lines[i].fighters;
      if (step > 0) fight.steps.emplace(step, lines[i].fighters);  // a step frozen by the results keeps its own frame
    }
    return fight;
  }
};

TEST_F(HeadlessBattle, ScriptedHitsGuardHurtLaunchDownAndKnockOut) {
  // Player 1 guards with D over the first hit; the others are taken whole.
  // The hit lines count battle steps, the keys program frames, so the guard
  // is held from step 140 to 160 counting the fight start's frames in.
  constexpr int FIGHT_START_FRAMES = 120;
  const std::string battle = File("h.txt",
                                  "stage 1\nseed 3\nfighter 0 0 pad 1\nfighter 1 1 idle\n"
                                  "hit 150 1 0 8\nhit 200 0 1 5\nhit 300 0 1 10 2\nhit 500 0 1 5000 1\n");
  const std::string keys = File("k.txt", std::to_string(FIGHT_START_FRAMES + 140) + " down D\n" +
                                             std::to_string(FIGHT_START_FRAMES + 160) + " up D\n");
  std::string out;
  ASSERT_EQ(Run("--battle " + battle + " --input " + keys + " --frames 820 --trace", out), 0) << out;
  const Fight fight = ParseFight(out);
  ASSERT_EQ(fight.firstStepLine, static_cast<size_t>(FIGHT_START_FRAMES + 1)) << "the fight starts after its scene";
  // A hit of step n shows in the frame of step n on.
  const auto at = [&fight](int step) -> const Frame& { return fight.steps.at(step); };
  const int hp0 = at(149).at(0).hp, hp1 = at(199).at(1).hp;
  EXPECT_EQ(at(150).at(0).action, 77) << "still guarding";
  EXPECT_EQ(at(150).at(0).hp, hp0 - 2) << "a quarter of 8 chipped off";
  EXPECT_EQ(at(200).at(1).hp, hp1 - 5);
  EXPECT_EQ(at(201).at(1).action, 14) << "a light flinch";
  EXPECT_GT(at(216).at(1).x, at(199).at(1).x) << "pushed away from the attacker";
  EXPECT_EQ(at(301).at(1).action, 34) << "launched";
  EXPECT_LT(at(311).at(1).z, at(300).at(1).z);
  bool lay = false, rose = false;
  for (int step = 301; step < 500; ++step) {
    const int action = at(step).at(1).action;
    lay = lay || action == ACT_LYING_FACE_UP || action == ACT_LYING_FACE_DOWN;
    rose = rose || (lay && action == ACT_GET_UP);
  }
  EXPECT_TRUE(lay) << "down on landing";
  EXPECT_TRUE(rose) << "and up again";
  EXPECT_EQ(at(500).at(1).hp, 0);
  bool knockedOut = false;
  for (int step = 501; fight.steps.count(step) && at(step).count(1); ++step)
    knockedOut = knockedOut || at(step).at(1).action == ACT_KNOCKED_OUT_A;
  EXPECT_TRUE(knockedOut);
  EXPECT_GT(fight.lastStep, 500) << "the fight ran on past the knock-out";
  EXPECT_EQ(fight.last.count(1), 0u) << "out of play";
  EXPECT_EQ(fight.last.count(0), 1u) << "the winner stays";
}

// Fighter 1 is launched with no hit points left and lands: the landing's
// down asks for the knock-out on its first frame, which the physics started,
// so the knock-out waits for the next step. Fighter 2 lands with hit points
// and is struck lying: the hit's down asks for the knock-out on its first
// frame in the action step, and the physics takes that request at once.
TEST_F(HeadlessBattle, AKnockOutStartsTheStepAfterALandingAndInTheStepOfAHit) {
  const Fight fight = ParseFight(RunBattle("stage 1\nseed 3\nfighter 0 0 idle\nfighter 1 1 idle\nfighter 2 1 idle\n"
                                          "hit 20 0 1 5000 2\nhit 20 0 2 10 2\nhit 120 0 2 5000\n",
                                          "", 330));
  const auto at = [&fight](int step) -> const Frame& { return fight.steps.at(step); };
  const auto knockOutOf = [](int down) { return down == 44 ? 78 : 79; };

  int landed = 0;
  for (int step = 21; step < 100 && !landed; ++step)
    if (at(step).at(1).action == ACT_LYING_FACE_UP || at(step).at(1).action == ACT_LYING_FACE_DOWN) landed = step;
  ASSERT_GT(landed, 0) << "fighter 1 never lay down";
  const int down = at(landed).at(1).action;
  EXPECT_EQ(at(landed).at(1).hp, 0);
  EXPECT_EQ(at(landed).at(1).z, 0);
  // The knock-out's 80 frames from the next step; its 80th hands over to
  // the out, which leaves the trace, in the same step.
  for (int step = landed + 1; step < landed + 80; ++step) {
    ASSERT_TRUE(at(step).count(1)) << "step " << step;
    EXPECT_EQ(at(step).at(1).action, knockOutOf(down)) << "step " << step;
  }
  EXPECT_EQ(at(landed + 80).count(1), 0u) << "out on the knock-out's 80th frame";

  const int lying = at(119).at(2).action;
  ASSERT_TRUE(lying == 44 || lying == 45) << lying;
  EXPECT_GT(at(119).at(2).hp, 0);
  EXPECT_EQ(at(120).at(2).hp, 0);
  EXPECT_EQ(at(120).at(2).action, knockOutOf(lying)) << "knocked out in the step of the hit";
}

TEST_F(HeadlessBattle, APlayerWalksJumpsGuardsAndRunsWhileOthersStand) {
  const std::string battle = File("b.txt", "stage 1\nseed 3\nfighter 0 0 pad 1\nfighter 1 1 idle\n");
  // Player 1: J right, Z the jump key (A and B at once), D guard, then J
  // tapped twice to run.
  const std::string keys = File("k.txt",
                                "130 down J\n160 up J\n170 down Z\n230 up Z\n240 down D\n260 up D\n"
                                "280 down J\n283 up J\n286 down J\n330 up J\n");
  std::string out;
  ASSERT_EQ(Run("--battle " + battle + " --input " + keys + " --frames 340 --trace", out), 0) << out;
  const std::vector<Frame> t = qvtest::ParseBattleTrace(out);
  ASSERT_EQ(t.size(), 340u);
  ASSERT_EQ(t[0].size(), 2u) << "two fighters in play";
  // Two fighters start at screen x 80 and 240 on start line 0, in the stance.
  EXPECT_EQ(t[0].at(1).x - t[0].at(0).x, 160 * 100);
  EXPECT_EQ(t[0].at(0).y, t[0].at(1).y);
  EXPECT_EQ(t[0].at(0).action, 0);
  EXPECT_GT(t[0].at(0).hp, 0);
  EXPECT_EQ(t[125].at(0).action, 4) << "the stance ends in idling";
  EXPECT_EQ(t[140].at(0).action, 6) << "walking";
  EXPECT_GT(t[159].at(0).x, t[129].at(0).x);
  EXPECT_EQ(t[165].at(0).action, 3) << "standing once the stick is let go";
  // The jump rises and comes back to the floor, landing first.
  int top = 0, landed = 0;
  for (int i = 170; i < 235; ++i) {
    top = std::min(top, t[i].at(0).z);
    if (t[i].at(0).action == ACT_LAND_B) landed = i;
  }
  EXPECT_LT(top, -2000);
  EXPECT_GT(landed, 0);
  EXPECT_EQ(t[234].at(0).z, t[129].at(0).z);
  EXPECT_EQ(t[250].at(0).action, 77) << "guarding";
  EXPECT_EQ(t[275].at(0).action, 4) << "idling once the guard is let go";
  EXPECT_EQ(t[300].at(0).action, 10) << "running after the second tap";
  EXPECT_GT(t[320].at(0).x - t[300].at(0).x, t[159].at(0).x - t[139].at(0).x) << "faster than walking";
  // The idle fighter never moved.
  EXPECT_EQ(t[279].at(1).x, t[0].at(1).x);
}

TEST_F(HeadlessBattle, WeaponsLieOnTheFloorAndAreTraced) {
  const std::string battle = File("w.txt", "stage 1\nseed 5\nweapons 3\nfighter 0 0 idle\nfighter 1 1 idle\n");
  std::string out;
  ASSERT_EQ(Run("--battle " + battle + " --frames 30 --trace", out), 0) << out;
  const std::vector<qvtest::TraceLine> lines = qvtest::ParseTraceLines(out);
  ASSERT_FALSE(lines.empty()) << out;
  int found = 0;
  for (const qvtest::WeaponTrace& w : lines.back().weapons) {
    EXPECT_EQ(w.slot, found);
    EXPECT_EQ(w.state, 0) << "w" << w.slot << ": lying";
    EXPECT_EQ(w.holder, -1) << "w" << w.slot;
    EXPECT_GT(w.x, 0) << "w" << w.slot;
    ++found;
  }
  EXPECT_EQ(found, 3) << "on frame " << lines.back().frame;
}

TEST_F(HeadlessBattle, AThrownWeaponFliesFallsAndComesToRest) {
  // Fighter 0 throws a kind-1 weapon plainly at step 130 and another by
  // technique 191 at step 300, with the first and the second weapon.
  const std::string battle = File("t.txt",
                                  "stage 1\nseed 5\nweapons 2\nthrow 130 0 143 1\nthrow 300 0 191 4\n"
                                  "fighter 0 0 idle\nfighter 1 1 idle\n");
  std::string out;
  // The fight starts 120 frames in; frames[n] is the frame of battle step n + 1.
  ASSERT_EQ(Run("--battle " + battle + " --frames 540 --trace", out), 0) << out;
  std::vector<qvtest::TraceLine> frames;
  for (qvtest::TraceLine& line : qvtest::ParseTraceLines(out))
    if (line.step != 0) frames.push_back(std::move(line));
  ASSERT_EQ(frames.size(), 420u);
  auto weapon = [&](int frame, int n, int& x, int& z, int& state) {
    for (const qvtest::WeaponTrace& w : frames[static_cast<size_t>(frame)].weapons)
      if (w.slot == n) {
        x = w.x, z = w.z, state = w.state;
        return true;
      }
    return false;
  };
  int x0 = 0, z0 = 0, s0 = 0, x1 = 0, z1 = 0, s1 = 0;
  ASSERT_TRUE(weapon(120, 0, x0, z0, s0));
  EXPECT_EQ(s0, 0) << "lying before the throw";
  ASSERT_TRUE(weapon(131, 0, x0, z0, s0));
  EXPECT_EQ(s0, 2) << "flying";
  ASSERT_TRUE(weapon(140, 0, x1, z1, s1));
  EXPECT_GT(x1, x0) << "towards the other fighter";
  ASSERT_TRUE(weapon(299, 0, x1, z1, s1));
  EXPECT_EQ(s1, 0) << "at rest long after";
  ASSERT_TRUE(weapon(301, 1, x0, z0, s0));
  EXPECT_EQ(s0, 2);
}

// Computer players left to themselves must close in, fight and finish the
// battle: every one of them leaves its start, the losing side is knocked out
// and the results scene follows, all within a bound of frames.
TEST_F(HeadlessBattle, ComputerPlayersFightUntilTheResults) {
  struct Case {
    const char* name;
    const char* lines;  // the fighter lines after the stage and the seed
    std::vector<int> teams;  // by slot
    int frames;
  } const cases[] = {
      {"one against one", "seed 3\nfighter 0 0 cpu 5\nfighter 1 1 cpu 5\n", {0, 1}, 3000},
      {"two teams of two", "seed 1\nfighter 0 0 cpu 5\nfighter 1 0 cpu 5\nfighter 2 1 cpu 5\nfighter 3 1 cpu 5\n",
       {0, 0, 1, 1}, 6000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string battle = File("cpu.txt", std::string("stage 1\n") + c.lines);
    std::string out;
    ASSERT_EQ(Run("--battle " + battle + " --frames " + std::to_string(c.frames) + " --trace", out), 0) << out;
    // The first frame of the results scene, and the trace up to it.
    std::vector<Frame> t;
    int resultsFrame = 0;
    for (qvtest::TraceLine& line : qvtest::ParseTraceLines(out)) {
      t.push_back(std::move(line.fighters));
      if (line.scene == SCENE_RESULTS) {
        resultsFrame = line.frame;
        break;
      }
    }
    ASSERT_GT(resultsFrame, 0) << "no results within " << c.frames << " frames";
    const size_t count = c.teams.size();
    ASSERT_EQ(t.front().size(), count);
    for (size_t slot = 0; slot < count; ++slot) {
      bool moved = false;
      for (const Frame& f : t)
        if (f.count(static_cast<int>(slot)) && f.at(static_cast<int>(slot)).x != t.front().at(static_cast<int>(slot)).x)
          moved = true;
      EXPECT_TRUE(moved) << "fighter " << slot << " never left its start";
    }
    // Only the winners are still in play when the results come, all of one
    // team, and someone of every other team was knocked out.
    const Frame& last = t.back();
    ASSERT_FALSE(last.empty());
    const int winner = c.teams[static_cast<size_t>(last.begin()->first)];
    for (const auto& [slot, g] : last) EXPECT_EQ(c.teams[static_cast<size_t>(slot)], winner) << "fighter " << slot;
    EXPECT_LT(last.size(), count);
  }
}

// kind=0 to 3 field the battle's four kinds. Four fighters of one character,
// each its own team so that box k of the panel is slot k, against the same
// line-up of ordinary fighters with the special team's own characters in
// slots 2 and 3: the special character has its own 300 hit points, the
// special team's members are those two characters, named so in the panel,
// and only they show the special gauge.
TEST_F(HeadlessBattle, EachKindOfAFighterLineFieldsThatKind) {
  const auto run = [this](const std::string& name, const std::string& lines, Frame& first,
                          std::vector<uint8_t>& shot) {
    const std::string png = (dir_ / (name + ".png")).string();
    std::string out;
    ASSERT_EQ(Run("--battle " + File(name + ".txt", "stage 1\nseed 3\n" + lines) + " --frames 130 --trace --shot '" +
                      png + "'",
                  out),
              0)
        << out;
    const Fight fight = ParseFight(out);
    ASSERT_TRUE(fight.steps.count(1)) << out.substr(0, 2000);
    first = fight.steps.at(1);
    uint32_t w = 0, h = 0;
    ASSERT_TRUE(qvtest::ReadPicture(png, shot, w, h));
    ASSERT_EQ(w, 320u);
    ASSERT_EQ(h, 240u);
  };
  Frame kinds, plain;
  std::vector<uint8_t> kindShot, plainShot;
  run("kinds", "fighter 5 0 idle kind=0\nfighter 5 1 idle kind=1\nfighter 5 2 idle kind=2\nfighter 5 3 idle kind=3\n",
      kinds, kindShot);
  run("plain", "fighter 5 0 idle\nfighter 5 1 idle\nfighter 18 2 idle\nfighter 19 3 idle\n", plain, plainShot);
  ASSERT_EQ(kinds.size(), 4u);
  ASSERT_EQ(plain.size(), 4u);
  // The same area of box k in both pictures: x and y from the box's corner.
  const auto same = [&](int box, int x0, int y0, int w, int h) {
    const int bx = box * 79 + 8, by = 182;
    for (int y = by + y0; y < by + y0 + h; ++y)
      for (int x = bx + x0; x < bx + x0 + w; ++x)
        for (int c = 0; c < 4; ++c) {
          const size_t i = (static_cast<size_t>(y) * 320 + x) * 4 + c;
          if (kindShot[i] != plainShot[i]) return false;
        }
    return true;
  };
  const auto name = [&](int box) { return same(box, 18, 0, 56, 8); };
  const auto gauge = [&](int box) { return same(box, 17, 18, 48, 8); };

  EXPECT_EQ(kinds.at(0).hp, plain.at(0).hp) << "kind 0: the character as it is";
  EXPECT_TRUE(name(0));
  EXPECT_TRUE(gauge(0));
  EXPECT_EQ(kinds.at(1).hp, 100 * 1 + 200) << "kind 1: the special character's own hit points";
  EXPECT_FALSE(name(1)) << "kind 1: the special character's own name";
  EXPECT_TRUE(gauge(1)) << "kind 1: no gauge";
  for (int slot : {2, 3}) {
    SCOPED_TRACE(slot);
    EXPECT_EQ(kinds.at(slot).hp, plain.at(slot).hp) << "the special team's own character";
    EXPECT_TRUE(name(slot)) << "named as the special team's own character";
    EXPECT_FALSE(gauge(slot)) << "with the special gauge";
  }
}

// --until-results ends the run at the results' first frame, and a battle
// that has none by the frame limit runs to the limit.
TEST_F(HeadlessBattle, UntilResultsEndsTheRunWhereTheResultsBegin) {
  struct Case {
    const char* name;
    const char* hit;
    bool ends;
  } const cases[] = {
      {"a knock-out", "hit 5 0 1 999\n", true},
      {"nobody struck", "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string battle =
        File("duel.txt", std::string("stage 1\nseed 3\nfighter 0 0 idle\nfighter 1 1 idle\n") + c.hit);
    std::string out;
    ASSERT_EQ(Run("--battle " + battle + " --frames 2000 --trace --until-results", out), 0) << out.substr(0, 2000);
    const std::vector<qvtest::TraceLine> lines = qvtest::ParseTraceLines(out);
    ASSERT_FALSE(lines.empty());
    int results = 0;
    for (const qvtest::TraceLine& line : lines) results += line.scene == SCENE_RESULTS;
    if (c.ends) {
      EXPECT_EQ(lines.back().scene, 12);
      EXPECT_EQ(results, 1) << "the results' first frame is the last";
      EXPECT_LT(lines.back().frame, 2000);
    } else {
      EXPECT_EQ(results, 0);
      EXPECT_EQ(lines.back().frame, 2000);
    }
  }
}

TEST_F(HeadlessBattle, BadFilesAreRefusedWithTheirReason) {
  std::string out;
  EXPECT_EQ(Run("--battle " + File("bad.txt", "stage 1\nfighter 0 9 idle\n") + " --frames 5", out), 2);
  EXPECT_NE(out.find("line 2: team"), std::string::npos) << out;
  out.clear();
  EXPECT_EQ(Run("--battle " + (dir_ / "missing.txt").string() + " --frames 5", out), 2);
  out.clear();
  EXPECT_EQ(Run("--battle " + File("who.txt", "fighter 999 0 idle\n") + " --frames 5", out), 1);
  EXPECT_NE(out.find("no character 999"), std::string::npos) << out;
}

}  // namespace
