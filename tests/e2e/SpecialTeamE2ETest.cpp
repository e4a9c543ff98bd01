// The special team under qv-headless --battle: its two computer members
// spend their gauge on their own gauge moves (the first member's triple hop
// kick, the second's uppercut rush with its follow-up, the spinning rise of
// either), and nobody else ever does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <utility>

#include "fighter/ActionIds.h"
#include "support/BattleTrace.h"
#include "support/HeadlessProgram.h"

namespace fs = std::filesystem;

namespace {


// How often each slot entered each action, and which action came before
// every entry into the follow-up.
struct Entries {
  std::map<std::pair<int, int>, int> count;  // (slot, action)
  std::map<int, int> beforeFollowUp;         // action before 201 -> times
  int Of(int slot, int action) const {
    const auto it = count.find({slot, action});
    return it == count.end() ? 0 : it->second;
  }
};

Entries EntriesOf(const std::string& out) {
  Entries e;
  std::map<int, int> last;
  for (const qvtest::TraceLine& line : qvtest::ParseTraceLines(out))
    for (const auto& [slot, f] : line.fighters) {
      const auto it = last.find(slot);
      if (it == last.end() || it->second != f.action) {
        ++e.count[{slot, f.action}];
        if (f.action == ACT_UPPERCUT_FOLLOW_UP && it != last.end()) ++e.beforeFollowUp[it->second];
      }
      last[slot] = f.action;
    }
  return e;
}

TEST(SpecialTeamE2E, TheTeamSpendsItsGaugeOnItsOwnMoves) {
  const fs::path dir = fs::temp_directory_path() / ("qv-special-team-" + std::to_string(::getpid()));
  qvtest::CopyGeneratedData(dir);
  std::ofstream(dir / "b.txt") << "stage 1\nseed 14\n"
                                  "fighter 18 0 cpu 5 kind=2\nfighter 19 0 cpu 5 kind=3\n"
                                  "fighter 3 1 cpu 5\nfighter 5 1 cpu 5\nfighter 7 1 cpu 5\nfighter 9 1 cpu 5\n";
  std::string out;
  const int status =
      qvtest::RunHeadless(dir, "--battle '" + (dir / "b.txt").string() + "' --frames 12000 --trace --fast", out);
  fs::remove_all(dir);
  ASSERT_EQ(status, 0) << out.substr(0, 2000);
  const Entries e = EntriesOf(out);
  EXPECT_GE(e.Of(0, ACT_TRIPLE_HOP_KICK), 1) << "the first member's hop kick";
  EXPECT_EQ(e.Of(0, ACT_UPPERCUT_RUSH), 0) << "the rush is the second member's";
  EXPECT_GE(e.Of(1, ACT_UPPERCUT_RUSH), 1) << "the second member's rush";
  EXPECT_EQ(e.Of(1, ACT_TRIPLE_HOP_KICK), 0) << "the hop kick is the first member's";
  EXPECT_GE(e.Of(0, ACT_SPINNING_RISE) + e.Of(1, ACT_SPINNING_RISE), 1) << "the spinning rise of either";
  for (int slot = 2; slot < 6; ++slot)
    for (int action : {ACT_TRIPLE_HOP_KICK, ACT_SPINNING_RISE, ACT_UPPERCUT_RUSH, ACT_UPPERCUT_FOLLOW_UP}) EXPECT_EQ(e.Of(slot, action), 0) << slot;
  // The follow-up comes only out of an early hit of the rush.
  for (const auto& [before, times] : e.beforeFollowUp) EXPECT_EQ(before, ACT_UPPERCUT_RUSH) << times;
}

}  // namespace
