// A player's carries and mounts and two players' joint link in real battles
// under qv-headless --battle: the actions the trace shows, step by step.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fighter/ActionIds.h"
#include "support/BattleTrace.h"
#include "support/DataDirTest.h"
#include "support/HeadlessProgram.h"

namespace fs = std::filesystem;

namespace {

using Sample = qvtest::FighterTrace;

// Every battle step's sample of the fighter in `slot`.
std::vector<Sample> Samples(const std::string& out, int slot) {
  std::vector<Sample> samples;
  for (const qvtest::TraceLine& line : qvtest::ParseTraceLines(out)) {
    const auto f = line.fighters.find(slot);
    if (line.step != 0 && f != line.fighters.end()) samples.push_back(f->second);
  }
  return samples;
}

// The actions one after another, each once per run of steps.
std::vector<int> Actions(const std::vector<Sample>& samples) {
  std::vector<int> out;
  for (const Sample& s : samples)
    if (out.empty() || out.back() != s.action) out.push_back(s.action);
  return out;
}

// True when `wanted` appears in `actions` in this order (others may come between).
bool InOrder(const std::vector<int>& actions, const std::vector<int>& wanted) {
  size_t i = 0;
  for (int a : actions)
    if (i < wanted.size() && a == wanted[i]) ++i;
  return i == wanted.size();
}

std::string Show(const std::vector<int>& actions) {
  std::string s;
  for (int a : actions) s += std::to_string(a) + " ";
  return s;
}

class CarriesE2E : public qvtest::DataDirTest {
 protected:
  CarriesE2E() : DataDirTest("qv-carries") {}
  std::string Run(const std::string& battle, const std::string& keys, int frames) {
    return RunBattle(battle, keys, frames);
  }
};

// Player 1 against an idle enemy that a scripted blow slams to the floor at
// step 170, 160 pixels to the right.
const char* DUEL = "stage 1\nseed 3\nfighter 0 0 pad 1 skills=0,0,0\nfighter 1 1 idle\nhit 170 0 1 10 17\n";

TEST_F(CarriesE2E, APlayerLiftsADownedEnemyAndSlamsIt) {
  // A run (J tapped twice) over the lying enemy, C (D) to lift it, then A.
  const std::string out = Run(DUEL,
                              "125 down J\n127 up J\n129 down J\n320 down D\n322 up D\n330 up J\n360 down A\n"
                              "362 up A\n",
                              460);
  const std::vector<Sample> player = Samples(out, 0), enemy = Samples(out, 1);
  ASSERT_EQ(player.size(), enemy.size());
  const std::vector<int> p = Actions(player), e = Actions(enemy);
  EXPECT_TRUE(InOrder(p, {10, 64, 10, 65, 4})) << "run, lift, run carrying, slam, idle: " << Show(p);
  EXPECT_TRUE(InOrder(e, {40, 44, 136, 44})) << "downed, carried, slammed, down again: " << Show(e);
  // While carried the enemy lies 24 pixels above the runner, wherever it runs.
  int carried = 0;
  for (size_t i = 0; i < player.size(); ++i) {
    if (player[i].action != ACT_RUN || enemy[i].action != ACT_LYING_FACE_UP || enemy[i].z != player[i].z - 2400) continue;
    EXPECT_EQ(enemy[i].x, player[i].x);
    ++carried;
  }
  EXPECT_GT(carried, 20);
  // The slam's landing hurts.
  const auto slammed = std::find_if(enemy.begin(), enemy.end(), [](const Sample& s) { return s.action == ACT_RIDER_SLAMMED_FACE_UP; });
  ASSERT_NE(slammed, enemy.end());
  EXPECT_LT(enemy.back().hp, slammed->hp);
}

TEST_F(CarriesE2E, APlayerMountsADownedEnemyAndStrikes) {
  // Run, brake next to the lying enemy (G), walk down-right onto it, then A twice.
  const std::string out = Run(DUEL,
                              "125 down J\n127 up J\n129 down J\n200 up J\n310 down G\n312 up G\n340 down J\n"
                              "340 down B\n360 up J\n360 up B\n370 down A\n372 up A\n400 down A\n402 up A\n",
                              460);
  const std::vector<Sample> player = Samples(out, 0), enemy = Samples(out, 1);
  ASSERT_EQ(player.size(), enemy.size());
  const std::vector<int> p = Actions(player), e = Actions(enemy);
  EXPECT_TRUE(InOrder(p, {6, 69, 70, 69, 70, 69, 12})) << "walk, mount, two strikes, off when it gets up: " << Show(p);
  EXPECT_TRUE(InOrder(e, {44, 46, 44, 46, 44, 48})) << "each strike keeps it down: " << Show(e);
  int hpBefore = -1;
  std::vector<int> drops;
  for (size_t i = 0; i < player.size(); ++i) {
    if (player[i].action == ACT_MOUNT && hpBefore < 0) hpBefore = enemy[i].hp;
    if (player[i].action == ACT_MOUNT) {
      EXPECT_EQ(player[i].x, enemy[i].x) << "the mounter sits on the fighter under it";
      EXPECT_EQ(player[i].y, enemy[i].y);
    }
    if (hpBefore >= 0 && enemy[i].hp < enemy[i - 1].hp) {
      EXPECT_EQ(player[i].action, 70) << "only the strikes hurt, at step " << i;
      drops.push_back(enemy[i - 1].hp - enemy[i].hp);
    }
  }
  ASSERT_GE(hpBefore, 0);
  // Each strike takes the mounter's punch power / 15, the same both times.
  ASSERT_EQ(drops.size(), 2u);
  EXPECT_GE(drops[0], 1);
  EXPECT_EQ(drops[1], drops[0]);
  EXPECT_EQ(enemy.back().hp, hpBefore - drops[0] - drops[1]);
}

TEST_F(CarriesE2E, TwoTeammatesLinkAndEitherStartsTheJointMoveOnTheBeat) {
  // Player 2 turns to face player 1; the two walk to the same depth and
  // player 1 steps towards player 2, which links them with player 1 leading
  // and holding the gauge. Then one of them presses A (player 2's is I):
  // inside the marker's window the presser leads the joint move and the
  // other follows; twelve steps later the marker is past the window, and
  // the presser throws its teammate instead.
  struct Case {
    const char* what;
    const char* press;
    std::vector<int> first, second;  // the actions of players 1 and 2 from the link on
  };
  const Case cases[] = {
      {"player 1 on the beat", "227 down A\n229 up A\n", {82, 85}, {82, 85}},
      {"player 2 on the beat", "227 down I\n229 up I\n", {82, 85}, {82, 85}},
      {"player 2 late", "239 down I\n241 up I\n", {82, 59}, {82, 57}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string out = Run("stage 1\nseed 3\nfighter 0 0 pad 1 skills=0,0,0\nfighter 1 0 pad 2 skills=0,0,0\n"
                                "fighter 2 1 idle\n",
                                std::string("125 down Left\n127 up Left\n130 down Y\n130 down Down\n206 up Y\n"
                                            "206 up Down\n215 down J\n217 up J\n") +
                                    c.press,
                                330);
    const std::vector<Sample> leader = Samples(out, 0), follower = Samples(out, 1);
    ASSERT_EQ(leader.size(), follower.size());
    const std::vector<int> l = Actions(leader), f = Actions(follower);
    std::vector<int> walkThenFirst = {6};
    walkThenFirst.insert(walkThenFirst.end(), c.first.begin(), c.first.end());
    EXPECT_TRUE(InOrder(l, walkThenFirst)) << Show(l);
    EXPECT_TRUE(InOrder(f, c.second)) << Show(f);
    int linked = 0;
    for (size_t i = 0; i < leader.size(); ++i) {
      if (leader[i].action != ACT_JOINT_STANCE || follower[i].action != ACT_JOINT_STANCE) continue;
      EXPECT_EQ(follower[i].x, leader[i].x + 1400) << "14 pixels off, on the follower's side";
      EXPECT_EQ(follower[i].y, leader[i].y);
      ++linked;
    }
    EXPECT_GT(linked, 5);
    // A throw of the teammate hurts it; the joint move's start hurts neither.
    const int hurtFirst = leader.front().hp - leader.back().hp, hurtSecond = follower.front().hp - follower.back().hp;
    EXPECT_EQ(hurtFirst > 0, c.first.back() == 59) << hurtFirst;
    EXPECT_EQ(hurtSecond, 0);
  }
}

}  // namespace
