// Falls into a pit through qv-headless --battle on a copy of the generated
// data: a fighter that comes back in from above must not go straight back
// in, and a survival opponent that leaves by a pit must not take its weapon
// with it into the slot's next opponent.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "game/Game.h"
#include "support/BattleTrace.h"
#include "support/DataDirTest.h"
#include "support/HeadlessProgram.h"

namespace {

constexpr int FALL_BACK_IN = 10000;  // z rises more than 100 pixels in one step only at a drop-in
constexpr int SOON = 60;             // steps: a fall straight back in comes well within them

struct DropIn {
  int step = 0, slot = 0;
  int fellAtX = 0;  // where it was as it went down, in 1/100 pixel
  int hp = 0;       // its hit points as it came back
};

// Every drop-in of the fight: the step it came back in and where it fell.
std::vector<DropIn> DropIns(const std::vector<qvtest::TraceLine>& lines) {
  std::vector<DropIn> out;
  std::map<int, qvtest::FighterTrace> last;
  for (const qvtest::TraceLine& line : lines) {
    if (line.scene != SCENE_FIGHT || line.step <= 0) continue;
    for (const auto& [slot, f] : line.fighters) {
      const auto before = last.find(slot);
      if (before != last.end() && before->second.z > 0 && f.z < before->second.z - FALL_BACK_IN)
        out.push_back({line.step, slot, before->second.x, f.hp});
      last[slot] = f;
    }
  }
  return out;
}

class PitFallRun : public qvtest::DataDirTest {
 protected:
  PitFallRun() : DataDirTest("qv-pit-fall") {}
};

// The stages with a pit in a corner of the map: the harbour's pier end on
// the right, the rooftop's left edge. On the harbour player 1 runs into it
// (a double tap of J, then nothing pressed: the run goes on by itself); on
// the rooftop only survival's opponents, who are not held in the view, get
// there, and with this seed one goes in by the self torpedo, a move that
// drives itself on. Each fighter dropped back in from above must come down
// and stay out of the pit at least for a while.
struct CornerCase {
  const char* name;
  const char* battle;
  const char* keys;
  int frames;
  bool rightCorner;  // the pit at the map's right end, else at its left
};

const CornerCase CORNER_CASES[] = {
    {"HarbourRun", "stage 2\nseed 1\nterrain 0 1\nfighter 0 0 pad 1\nfighter 1 1 idle\n",
     "130 down J\n132 up J\n134 down J\n136 up J\n", 1200, true},
    {"RooftopSurvival", "stage 4\nseed 24\nmode survival\nweapons 4\nterrain 1 1\nfighter 0 0 pad 1\n", "", 3000,
     false},
};

TEST_F(PitFallRun, AFighterDroppedBackInDoesNotGoStraightBackIn) {
  for (const CornerCase& c : CORNER_CASES) {
    SCOPED_TRACE(c.name);
    const std::vector<qvtest::TraceLine> lines = RunFastBattle(c.battle, c.keys, c.frames);
    const std::vector<DropIn> drops = DropIns(lines);
    constexpr int CORNER = 1600;  // the two columns of the edge's pit
    constexpr int MAP_WIDTH = 64000;
    const auto atCorner = [&c](const DropIn& d) {
      return c.rightCorner ? d.fellAtX >= MAP_WIDTH - CORNER : d.fellAtX < CORNER;
    };
    bool corner = false;
    for (const DropIn& d : drops) corner = corner || atCorner(d);
    ASSERT_TRUE(corner) << "nobody ran into the corner's pit";
    // A blow may knock a fighter back in at once; what must not happen is
    // going back into the corner on its own, with nothing having struck it
    // since it came back.
    std::map<int, DropIn> lastDrop;
    for (const DropIn& d : drops) {
      const auto before = lastDrop.find(d.slot);
      if (before != lastDrop.end() && atCorner(d) && before->second.hp == d.hp) {
        EXPECT_GT(d.step - before->second.step, SOON) << "f" << d.slot << " back in the pit at step " << d.step;
      }
      lastDrop[d.slot] = d;
    }
    if (!c.rightCorner) continue;
    // Player 1 pressed nothing after the run: back on the floor, it stands.
    const qvtest::TraceLine& end = lines.back();
    ASSERT_TRUE(end.fighters.count(0));
    EXPECT_EQ(end.fighters.at(0).action, 3) << "standing";
    EXPECT_EQ(end.fighters.at(0).z, 0) << "on the floor";
    EXPECT_EQ(drops.size(), 1u);
  }
}

// Survival in the cave with the pits' rule "out": opponents that go down a
// pit with a weapon in hand. The weapon must fall with them, held by nobody,
// so that no slot ever holds two weapons or one that its fighter has not
// taken; whoever comes in for them starts with an empty hand.
TEST_F(PitFallRun, AWeaponGoesDownThePitWithItsHolder) {
  int holdersGone = 0;
  for (int seed : {1, 3, 9}) {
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

}  // namespace
