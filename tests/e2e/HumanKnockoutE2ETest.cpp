// Two human players fight a battle to its end under qv-headless --battle:
// their punches and kicks from the keys land on each other, one is knocked
// out, and the results name the other the winner.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "fighter/ActionIds.h"
#include "game/Game.h"
#include "support/BattleTrace.h"
#include "support/HeadlessProgram.h"

namespace fs = std::filesystem;
using qvtest::TraceLine;

namespace {

constexpr int FIRST_STRIKE = ACT_BASIC_KICK, LAST_STRIKE = ACT_DIZZY_RUSH;  // the basic punches and kicks
// A press while holding a dizzy enemy throws it.
constexpr int FRAMES = 1450;
constexpr int KEYS_UNTIL = 1300;  // no key reaches the results' menu

// Key presses of one player: `key` (a pad input of qvtest::PlayerKeyName)
// tapped for two frames from `first`, every `every` frames, while `until`.
void Taps(std::multimap<int, std::string>& script, char key, int first, int every, int until) {
  for (int f = first; f < until; f += every) {
    script.emplace(f, std::string("down ") + qvtest::PlayerKeyName(key));
    script.emplace(f + 2, std::string("up ") + qvtest::PlayerKeyName(key));
  }
}

bool Strikes(int action) {
  return (action >= FIRST_STRIKE && action <= LAST_STRIKE) || action == ACT_FRONT_THROW || action == ACT_BACK_THROW;
}

TEST(HumanKnockoutE2E, TwoPlayersPunchAndKickEachOtherToAKnockOutAndTheResults) {
  const fs::path dir = fs::temp_directory_path() / ("qv-knockout-" + std::to_string(::getpid()));
  qvtest::CopyGeneratedData(dir);
  // Player 1 fights the stronger character; no skills, so every press is a
  // basic strike. Player 1 walks right at player 2 all along, punching and
  // kicking in turn; player 2 stands its ground and kicks and punches back.
  // A strike that lands with the stick forward grabs the enemy it hit, and a
  // kick in that hold sends the enemy spinning away past player 1; so player
  // 1 lets go of the stick for a few frames from each press.
  std::ofstream(dir / "b.txt") << "stage 1\nseed 5\nfighter 4 0 pad 1 skills=0,0,0\nfighter 0 1 pad 2 skills=0,0,0\n";
  std::multimap<int, std::string> script;
  Taps(script, 'A', 200, 40, KEYS_UNTIL);
  Taps(script, 'B', 224, 48, KEYS_UNTIL);
  Taps(script, 'b', 211, 100, KEYS_UNTIL);
  Taps(script, 'a', 261, 100, KEYS_UNTIL);
  constexpr int WALK_FROM = 130, STICK_OFF = 10;
  std::vector<bool> walking(KEYS_UNTIL + 1, false);
  for (int f = WALK_FROM; f < KEYS_UNTIL; ++f) walking[f] = true;
  for (const auto& [first, every] : {std::pair{200, 40}, std::pair{224, 48}})
    for (int p = first; p < KEYS_UNTIL; p += every)
      for (int f = p; f < p + STICK_OFF && f <= KEYS_UNTIL; ++f) walking[f] = false;
  for (int f = 1; f <= KEYS_UNTIL; ++f)
    if (walking[f] != walking[f - 1])
      script.emplace(f, std::string(walking[f] ? "down " : "up ") + qvtest::PlayerKeyName('R'));
  {
    std::ofstream keys(dir / "k.txt");
    for (const auto& [frame, what] : script) keys << frame << ' ' << what << '\n';
  }
  std::string out;
  const int status = qvtest::RunHeadless(dir,
                                         "--battle '" + (dir / "b.txt").string() + "' --input '" +
                                             (dir / "k.txt").string() + "' --frames " + std::to_string(FRAMES) +
                                             " --trace",
                                         out);
  fs::remove_all(dir);
  ASSERT_EQ(status, 0) << out;
  const std::vector<TraceLine> frames = qvtest::ParseTraceLines(out);
  ASSERT_EQ(frames.size(), static_cast<size_t>(FRAMES));

  // Every hit point either player lost came from the other's strike or throw.
  std::map<int, int> hitsTaken;
  const TraceLine* previous = nullptr;
  int knockedOut = -1;
  for (const TraceLine& t : frames) {
    if (t.scene != SCENE_FIGHT || t.step < 1) continue;
    if (previous) {
      for (int victim : {0, 1}) {
        const int attacker = 1 - victim;
        if (!t.fighters.count(victim) || !previous->fighters.count(victim)) continue;
        if (t.fighters.at(victim).hp >= previous->fighters.at(victim).hp) continue;
        ++hitsTaken[victim];
        // The attacker was striking when the contact came; when both strike
        // at once, each is already in its own reaction after the step.
        ASSERT_TRUE(previous->fighters.count(attacker));
        EXPECT_TRUE(Strikes(previous->fighters.at(attacker).action))
            << "step " << t.step << ": fighter " << victim << " lost hit points while " << attacker << " was in "
            << previous->fighters.at(attacker).action;
      }
    }
    if (knockedOut < 0)
      for (const auto& [slot, f] : t.fighters)
        if (f.action == ACT_KNOCKED_OUT_A && f.hp == 0) knockedOut = slot;
    previous = &t;
  }
  EXPECT_EQ(knockedOut, 1) << "player 2 goes down for good";
  EXPECT_GE(hitsTaken[1], 4) << "player 1's strikes wore player 2 down";
  EXPECT_LE(hitsTaken[1], 40) << "in dozens of strikes, not hundreds";
  EXPECT_GE(hitsTaken[0], 1) << "player 2 struck back";

  // The results come up and stay, with the winner alone in play.
  int resultsFrom = -1;
  for (const TraceLine& t : frames)
    if (t.scene == SCENE_RESULTS) {
      resultsFrom = t.frame;
      break;
    }
  ASSERT_GT(resultsFrom, 0) << "the battle ends in the results";
  const TraceLine& last = frames.back();
  EXPECT_EQ(last.scene, SCENE_RESULTS);
  EXPECT_EQ(last.fighters.count(0), 1u) << "player 1 won";
  EXPECT_EQ(last.fighters.count(1), 0u) << "player 2 is out";
}

}  // namespace
