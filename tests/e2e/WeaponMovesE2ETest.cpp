// A player's weapon under qv-headless --battle: walked to and picked up,
// swung at an enemy, thrown, bouncing off and, being a fused kind, bursting.
// The course is read back from the trace's fighter and weapon groups.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/BattleTrace.h"
#include "support/HeadlessProgram.h"

namespace fs = std::filesystem;

namespace {

struct Step {
  int frame = 0;
  int action0 = 0, x0 = 0, y0 = 0;  // player 1
  int hp1 = 0;                      // the enemy
  bool weapon = false;              // w0 in play
  int wx = 0, wy = 0, state = -1, holder = -1;
};

std::vector<Step> Parse(const std::string& out) {
  std::vector<Step> steps;
  for (const qvtest::TraceLine& line : qvtest::ParseTraceLines(out)) {
    Step s;
    s.frame = line.frame;
    if (const auto f = line.fighters.find(0); f != line.fighters.end())
      s.action0 = f->second.action, s.x0 = f->second.x, s.y0 = f->second.y;
    if (const auto f = line.fighters.find(1); f != line.fighters.end()) s.hp1 = f->second.hp;
    for (const qvtest::WeaponTrace& w : line.weapons)
      if (w.slot == 0) s.weapon = true, s.wx = w.x, s.wy = w.y, s.state = w.state, s.holder = w.holder;
    steps.push_back(s);
  }
  return steps;
}

// The first step from `from` on that `test` holds for, or steps.size().
template <typename Test>
size_t FirstFrom(const std::vector<Step>& steps, size_t from, Test test) {
  for (size_t i = from; i < steps.size(); ++i)
    if (test(steps[i])) return i;
  return steps.size();
}

TEST(WeaponMovesE2E, APlayerPicksUpSwingsAndThrowsABombThatBursts) {
  const fs::path dir = fs::temp_directory_path() / ("qv-weaponmoves-" + std::to_string(::getpid()));
  qvtest::CopyGeneratedData(dir);
  // Seed 46 lays one weapon, a fused kind, down and to the left of player 1;
  // the enemy stands idle to the right on player 1's line.
  std::ofstream(dir / "b.txt") << "stage 1\nseed 46\nweapons 1\nfighter 0 0 pad 1\nfighter 1 1 idle\n";
  // Walk down-left onto the weapon and take it (A), walk back up and right
  // to the enemy, swing (A), then throw (B).
  std::ofstream(dir / "k.txt") << "125 down G\n125 down B\n176 up B\n205 up G\n215 down A\n218 up A\n"
                                  "240 down J\n240 down Y\n293 up Y\n600 up J\n"
                                  "605 down A\n608 up A\n640 down S\n643 up S\n";
  std::string out;
  const int rc = qvtest::RunHeadless(
      dir, "--battle '" + (dir / "b.txt").string() + "' --input '" + (dir / "k.txt").string() + "' --frames 1100 --trace",
      out);
  fs::remove_all(dir);
  ASSERT_EQ(rc, 0) << out;
  const std::vector<Step> steps = Parse(out);
  ASSERT_EQ(steps.size(), 1100u);

  // The pick-up: the weapon lay free until player 1 stood over it.
  const size_t fight = FirstFrom(steps, 0, [](const Step& s) { return s.weapon; });
  ASSERT_LT(fight, steps.size());
  EXPECT_EQ(steps[fight].state, 0) << "lying";
  const size_t taken = FirstFrom(steps, fight, [](const Step& s) { return s.holder == 0; });
  ASSERT_LT(taken, steps.size()) << "never picked up";
  EXPECT_EQ(steps[taken].state, 1);
  EXPECT_LE(std::abs(steps[taken - 1].x0 - steps[taken - 1].wx), 800);
  EXPECT_LE(std::abs(steps[taken - 1].y0 - steps[taken - 1].wy), 500);
  for (size_t i = fight; i < taken; ++i) ASSERT_EQ(steps[i].holder, -1) << steps[i].frame;

  // The swing hits the enemy and keeps the weapon in the hand.
  const size_t swing = FirstFrom(steps, taken, [](const Step& s) { return s.action0 == 142; });
  ASSERT_LT(swing, steps.size()) << "no swing";
  const size_t swingEnd = FirstFrom(steps, swing, [](const Step& s) { return s.action0 != 142; });
  ASSERT_LT(swingEnd, steps.size());
  EXPECT_LT(steps[swingEnd].hp1, steps[swing - 1].hp1) << "the swing did no damage";
  for (size_t i = swing; i < swingEnd; ++i) {
    SCOPED_TRACE(steps[i].frame);
    EXPECT_EQ(steps[i].state, 1);
    EXPECT_EQ(steps[i].holder, 0);
  }

  // The throw lets go on its ninth frame; the weapon flies, hits, rebounds.
  const size_t thrown = FirstFrom(steps, swingEnd, [](const Step& s) { return s.action0 == 143; });
  ASSERT_LT(thrown, steps.size()) << "no throw";
  const size_t release = FirstFrom(steps, thrown, [](const Step& s) { return s.holder != 0; });
  ASSERT_LT(release, steps.size()) << "never let go";
  EXPECT_EQ(release - thrown, 8u);
  EXPECT_EQ(steps[release].state, 2) << "flying";
  EXPECT_EQ(steps[release].holder, -1);
  const size_t rebound = FirstFrom(steps, release, [](const Step& s) { return s.state == 3; });
  ASSERT_LT(rebound, steps.size()) << "never fell back";
  EXPECT_LT(steps[rebound].hp1, steps[swingEnd].hp1) << "the thrown weapon did no damage";

  // The fuse lit by the throw runs out: the weapon bursts.
  const size_t burst = FirstFrom(steps, rebound, [](const Step& s) { return s.state == 8; });
  EXPECT_LT(burst, steps.size()) << "no burst";
}

}  // namespace
