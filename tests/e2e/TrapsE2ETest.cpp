// qv-headless --battle on the generated stages: a player walks onto the
// street's manhole and is blown off it, lands on the factory's crates and
// breaks them, and walks into the gap between the rooftops under each pit
// rule; the crates' screen flash lasts as long in a run that draws nothing.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ProgramMain.h"
#include "battle/Battle.h"
#include "game/Game.h"
#include "support/BattleTrace.h"
#include "support/DataDirTest.h"
#include "support/HeadlessProgram.h"
#include "support/ProgramHere.h"
#include "support/TestHost.h"

namespace fs = std::filesystem;

namespace {

using qvtest::FrameTrace;

constexpr int CELL = 800;
constexpr int FIGHT_START_FRAMES = 120;
// The generated rooftop's gap between the buildings, in columns.
constexpr int GAP_FIRST = 31, GAP_LAST = 33;

class TrapsE2E : public qvtest::DataDirTest {
 protected:
  TrapsE2E() : DataDirTest("qv-traps") {}
  std::vector<FrameTrace> Run(const std::string& battle, const std::string& keys, int frames) {
    return qvtest::ParseBattleTrace(RunBattle(battle, keys, frames));
  }
};

// Player 1 walks down and right from its start, then only right, onto the
// manhole (columns 36 and 37, rows 8 and 9).
const std::string MANHOLE_KEYS = std::to_string(FIGHT_START_FRAMES + 5) + " down B\n" +
                                 std::to_string(FIGHT_START_FRAMES + 5) + " down J\n" +
                                 std::to_string(FIGHT_START_FRAMES + 65) + " up B\n";

TEST_F(TrapsE2E, TheManholeBlowsAFighterUpAndBackAndBurnsItWithTerrainDamageOn) {
  for (int damage : {1, 0}) {
    SCOPED_TRACE(damage);
    const std::vector<FrameTrace> t = Run("stage 1\nseed 3\nterrain " + std::to_string(damage) +
                                              " 0\nfighter 0 0 pad 1\nfighter 1 1 idle\n",
                                          MANHOLE_KEYS, 400);
    size_t fired = 0;
    for (size_t i = FIGHT_START_FRAMES; i < t.size() && !fired; ++i)
      if (t[i].count(0) && t[i].at(0).action == ACT_BLOWN_AWAY) fired = i;
    ASSERT_GT(fired, 0u) << "the trap went off";
    const qvtest::FighterTrace before = t[fired - 1].at(0), at = t[fired].at(0);
    EXPECT_TRUE(before.x / CELL >= 36 && before.x / CELL <= 37 && before.y / CELL >= 8 && before.y / CELL <= 9)
        << "on the manhole: " << before.x << "," << before.y;
    EXPECT_EQ(before.z, 0) << "standing on it";
    EXPECT_EQ(at.hp, before.hp - 8 * damage);

    // Up and back against its facing, down again beside the trap.
    const qvtest::FighterTrace later = t[fired + 10].at(0);
    EXPECT_LT(later.z, -1000);
    EXPECT_EQ(later.x, at.x - 300 * 10);
    size_t down = 0;
    for (size_t i = fired; i < t.size() && !down; ++i)
      if (t[i].at(0).action == ACT_LYING_FACE_UP || t[i].at(0).action == ACT_LYING_FACE_DOWN) down = i;
    ASSERT_GT(down, fired) << "lands and lies down";
    EXPECT_EQ(t[down].at(0).z, 0);
    EXPECT_LT(t[down].at(0).x / CELL, 36) << "off the trap";
    EXPECT_EQ(t.back().at(0).hp, at.hp) << "once only";
  }
}

TEST_F(TrapsE2E, TheFactorysCratesGiveWayUnderAFighterThatLandsOnThem) {
  // Player 1 walks down to the crates' row (8) and right, jumps onto the
  // crates (columns 66 to 68) and is thrown off; walking on into them
  // afterwards, it meets plain crates that no longer throw.
  const std::string keys = std::to_string(FIGHT_START_FRAMES + 5) + " down B\n" +
                           std::to_string(FIGHT_START_FRAMES + 5) + " down J\n" +
                           std::to_string(FIGHT_START_FRAMES + 55) + " up B\n720 down Z\n724 up Z\n";
  const std::vector<FrameTrace> t =
      Run("stage 7\nseed 3\nterrain 1 0\nfighter 0 0 pad 1\nfighter 1 1 idle\n", keys, 1300);
  size_t fired = 0;
  for (size_t i = FIGHT_START_FRAMES; i < t.size() && !fired; ++i)
    if (t[i].at(0).action == ACT_BLOWN_AWAY) fired = i;
  ASSERT_GT(fired, 0u);
  const qvtest::FighterTrace before = t[fired - 1].at(0);
  EXPECT_TRUE(before.x / CELL >= 66 && before.x / CELL <= 68 && before.y / CELL == 8)
      << "over the crates: " << before.x << "," << before.y;
  EXPECT_LT(before.z, -1500) << "up at their top";
  EXPECT_EQ(t[fired].at(0).hp, before.hp - 10);

  size_t thrownUntil = fired;
  while (thrownUntil < t.size() && t[thrownUntil].at(0).action == ACT_BLOWN_AWAY) ++thrownUntil;
  for (size_t i = thrownUntil; i < t.size(); ++i)
    ASSERT_NE(t[i].at(0).action, ACT_BLOWN_AWAY) << "thrown again at frame " << i;
  const qvtest::FighterTrace last = t.back().at(0);
  EXPECT_EQ(last.x / CELL, 65) << "walking against the crates that are left";
  EXPECT_EQ(last.z, 0);
  EXPECT_EQ(last.hp, t[fired].at(0).hp);
}

TEST_F(TrapsE2E, AFallIntoTheGapEndsOrComesBackByThePitRule) {
  // Player 1 walks right from its start into the gap between the buildings
  // and keeps walking.
  const std::string keys = std::to_string(FIGHT_START_FRAMES + 5) + " down J\n";
  for (int rule : {0, 1, 2}) {
    SCOPED_TRACE(rule);
    const std::vector<FrameTrace> t = Run(
        "stage 4\nseed 3\nterrain 0 " + std::to_string(rule) + "\nfighter 0 0 pad 1\nfighter 1 1 idle\n", keys, 420);
    // The last frame over the gap before the fighter is taken or put back.
    size_t gone = 0;
    for (size_t i = FIGHT_START_FRAMES; i + 1 < t.size() && !gone; ++i) {
      const bool fallingIn = t[i].count(0) && t[i].at(0).z > 3200;
      const bool next = t[i + 1].count(0) && t[i + 1].at(0).z > 0;
      if (fallingIn && !next) gone = i + 1;
    }
    ASSERT_GT(gone, 0u) << "fell into the gap";
    const qvtest::FighterTrace in = t[gone - 1].at(0);
    EXPECT_TRUE(in.x / CELL >= GAP_FIRST && in.x / CELL <= GAP_LAST) << in.x;
    if (rule == 0) {
      for (size_t i = gone; i < t.size(); ++i) EXPECT_EQ(t[i].count(0), 0u) << "out of play at frame " << i;
      EXPECT_EQ(t.back().count(1), 1u) << "the other stays";
    } else {
      ASSERT_EQ(t[gone].count(0), 1u);
      const qvtest::FighterTrace back = t[gone].at(0);
      EXPECT_EQ(back.z, -17600) << "176 pixels above the roof";
      EXPECT_EQ(back.action, in.action) << "the fall goes on";
      // Somewhere in the view, on the roof, and down on it again.
      EXPECT_FALSE(back.x / CELL >= GAP_FIRST && back.x / CELL <= GAP_LAST) << back.x;
      bool landed = false;
      for (size_t i = gone; i < t.size() && !landed; ++i) landed = t[i].count(0) && t[i].at(0).z == 0;
      EXPECT_TRUE(landed);
    }
  }
}


TEST(TrapsFlash, TheCratesFlashLastsAsLongWhetherTheFrameIsDrawnOrNot) {
  // The crates' battle above, run by the program's own loop once drawing
  // every frame and once drawing none (as catch-up updates run). After each
  // fight frame: the battle step, the flash's mode and its counter.
  const std::string battle = "stage 7\nseed 3\nterrain 1 0\nfighter 0 0 pad 1\nfighter 1 1 idle\n";
  const std::string keys = std::to_string(FIGHT_START_FRAMES + 5) + " down B\n" +
                           std::to_string(FIGHT_START_FRAMES + 5) + " down J\n" +
                           std::to_string(FIGHT_START_FRAMES + 55) + " up B\n720 down Z\n724 up Z\n";
  std::vector<uint32_t> runs[2];
  for (int drawn : {1, 0}) {
    SCOPED_TRACE(drawn ? "drawn" : "not drawn");
    qvtest::TempDir dir;
    const fs::path data = dir.Path() / "data";
    qvtest::CopyGeneratedData(data);
    std::vector<uint32_t> frames;
    qvtest::ProgramRun run;
    std::string error;
    ASSERT_TRUE(qvtest::RunProgramInChild(
        data, battle, keys, 1000,
        [&](uint32_t) {
          if (!drawn) SetProgramDrawing(false);
          if (g_Game.scene == SCENE_FIGHT)
            frames.push_back(g_BattleFrame << 16 | static_cast<uint32_t>(g_Game.battleDisplay.flash[0]) << 8 | g_Game.battleDisplay.flash[1]);
        },
        [&] { return qvtest::Findings().Put(frames).Bytes(); }, run, error))
        << error;
    ASSERT_EQ(run.status, 0);
    runs[drawn] = run.findings.Take<std::vector<uint32_t>>();
    ASSERT_TRUE(run.findings.Complete());
  }
  ASSERT_EQ(runs[0].size(), runs[1].size());
  // A flash starts at count 0 in a step, and each frame's step and drawing
  // add one each: it blinks black and white through the frame it starts in
  // and the next, and the drawing of the one after finds the count at 4 and
  // ends it.
  const std::vector<uint32_t>& d = runs[1];
  int flashes = 0;
  for (size_t i = 1; i + 2 < d.size(); ++i) {
    if ((d[i - 1] >> 8 & 0xFF) != 0 || (d[i] >> 8 & 0xFF) != 1) continue;
    ++flashes;
    EXPECT_EQ(d[i] & 0xFFFF, 0x0101u) << "frame " << i;
    EXPECT_EQ(d[i + 1] & 0xFFFF, 0x0103u) << "frame " << i + 1;
    EXPECT_EQ(d[i + 2] & 0xFFFF, 0x0001u) << "frame " << i + 2;
  }
  EXPECT_GE(flashes, 1) << "the crates broke";
  for (size_t i = 0; i < d.size(); ++i) {
    ASSERT_EQ(runs[0][i] >> 16, d[i] >> 16) << "the same battle step after fight frame " << i;
    EXPECT_EQ(runs[0][i] & 0xFFFF, d[i] & 0xFFFF) << "the same flash after fight frame " << i;
  }
}

}  // namespace
