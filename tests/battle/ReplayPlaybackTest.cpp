// A replay through battle preparation, on the generated data: the battle a
// recording started comes back with the same fighters at the same places,
// the same seed and mode, also for a tag order of three humans; a file that
// cannot be read leaves the setup and the fighters alone and goes back to
// the title with the notice.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

#include "battle/Battle.h"
#include "data/BattleSetup.h"
#include "data/ByteStream.h"
#include "data/HeadTable.h"
#include "data/Roster.h"
#include "data/SystemResources.h"
#include "fighter/ControlSources.h"
#include "fighter/Fighter.h"
#include "fighter/ParticipantRecord.h"
#include "game/Game.h"
#include "support/GeneratedBattleTest.h"
#include "support/TestHost.h"

namespace fs = std::filesystem;

namespace {

// What a fighter brings into the fight: its record and where it stands.
struct Standing {
  std::vector<uint8_t> record;  // as the file writes it
  int32_t x = 0, y = 0, facing = 0, cpu = 0, slot = 0;
  bool operator==(const Standing&) const = default;
};

std::vector<Standing> Stand() {
  std::vector<Standing> out;
  for (const Fighter& f : g_Fighters) {
    Standing s;
    ByteWriter w;
    WriteFighterRecord(w, MakeFighterRecord(f));
    s.record = w.Take();
    s.x = f.GetX(), s.y = f.GetY(), s.facing = f.GetFacing(), s.cpu = f.IsCpu(), s.slot = f.GetPlayerSlot();
    out.push_back(s);
  }
  return out;
}

class ReplayPlaybackTest : public qvtest::GeneratedBattleTest {
 protected:
  void SetUp() override {
    // The data seen through links from a directory of the test's own, where
    // "Replay.bin" is written.
    for (const fs::directory_entry& e : fs::directory_iterator(QV_TEST_DATA_DIR))
      if (e.path().filename() != "Replay.bin") fs::create_symlink(e.path(), dir_.Path() / e.path().filename());
    old_ = fs::current_path();
    fs::current_path(dir_.Path());
    GeneratedBattleTest::SetUp();
    g_Game.defaultSetup.stage = 2;
    g_Battle.useFixedSeed = true;
    // The records' faces and heads are checked against the system pictures,
    // which this test does not load.
    g_FaceCount = g_HeadCount = 64;
  }
  void TearDown() override {
    GeneratedBattleTest::TearDown();
    fs::current_path(old_);
  }
  // A battle of `humans` and computer players, the teams as sized, the
  // places in `order`, every place its own character.
  static void LineUp(PlayMode mode, int humans, std::vector<int> sizes, const uint8_t (&order)[8], int firstCharacter) {
    g_Game.playMode = mode;
    std::memset(g_Game.lineUp.teamSizes, 0, sizeof g_Game.lineUp.teamSizes);
    int count = 0;
    for (size_t t = 0; t < sizes.size(); ++t) {
      g_Game.lineUp.teamSizes[t] = static_cast<uint8_t>(sizes[t]);
      count += sizes[t];
    }
    g_BattleSetup.teamCount = static_cast<uint8_t>(sizes.size());
    g_BattleSetup.fighterCount = static_cast<uint8_t>(count);
    g_BattleSetup.humanCount = static_cast<uint8_t>(humans);
    g_BattleSetup.cpuCount = static_cast<uint8_t>(count - humans);
    g_BattleSetup.weaponCount = 3;
    std::memcpy(g_BattleSetup.participantOrder, order, 8);
    for (int p = 0; p < 8; ++p) {
      const int c = (firstCharacter + p) % g_RosterCount;
      g_Game.lineUp.characters[p] = static_cast<uint16_t>(c);
      g_Game.lineUp.styles[p] = g_Roster[c].GetStyle();
      g_Game.lineUp.kinds[p] = 0;
    }
  }

  qvtest::TempDir dir_;
  fs::path old_;
};

TEST_F(ReplayPlaybackTest, AReplaySetsUpTheBattleItRecorded) {
  struct Case {
    const char* what;
    int humans;
    std::vector<int> sizes;
    uint8_t order[8];
  };
  const Case cases[] = {
      {"two humans and two computers", 2, {2, 2}, {0, 1, 2, 3, 4, 5, 6, 7}},
      {"a tag battle of three humans", 3, {2, 2, 2, 2}, {0, 3, 1, 4, 2, 5, 6, 7}},
      {"one human against seven", 1, {1, 7}, {0, 1, 2, 3, 4, 5, 6, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineUp(PLAY_MODE_BATTLE, c.humans, c.sizes, c.order, 0);
    g_Battle.fixedSeed = 4321;
    g_ReplayRecording = 1;
    g_Battle.EnterBattle(g_Game);
    ASSERT_EQ(g_Game.scene, SCENE_FIGHT_START);
    const std::vector<Standing> recorded = Stand();
    const BattleSetup setup = g_BattleSetup;
    const std::vector<uint8_t> sizes(g_Game.lineUp.teamSizes, g_Game.lineUp.teamSizes + 8);
    g_Battle.FreeBattle(g_Game);  // finishes the file
    g_ReplayRecording = 0;
    ASSERT_TRUE(fs::exists("Replay.bin"));

    // Another line-up, mode and seed in force; the replay brings its own.
    const uint8_t identity[8] = {0, 1, 2, 3, 4, 5, 6, 7};
    LineUp(PLAY_MODE_BATTLE_VS_CPU, 1, {1, 1}, identity, 3);
    g_Game.defaultSetup.stage = 1;
    g_Battle.fixedSeed = 99;
    g_ReplayPlayback = 1;
    g_Battle.EnterBattle(g_Game);
    ASSERT_EQ(g_Game.scene, SCENE_FIGHT_START) << g_Game.noticeLine.GetText();
    EXPECT_EQ(g_Game.playMode, PLAY_MODE_BATTLE);
    EXPECT_EQ(g_BattleSetup.randomSeed, 4321u);
    EXPECT_EQ(g_BattleSetup.stage, setup.stage);
    EXPECT_EQ(g_BattleSetup.fighterCount, setup.fighterCount);
    EXPECT_EQ(std::vector<uint8_t>(g_BattleSetup.participantOrder, g_BattleSetup.participantOrder + setup.fighterCount),
              std::vector<uint8_t>(setup.participantOrder, setup.participantOrder + setup.fighterCount));
    EXPECT_EQ(std::vector<uint8_t>(g_Game.lineUp.teamSizes, g_Game.lineUp.teamSizes + 8), sizes);
    const std::vector<Standing> replayed = Stand();
    for (int s = 0; s < setup.fighterCount; ++s) {
      EXPECT_TRUE(replayed[s] == recorded[s]) << "slot " << s << " at " << replayed[s].x << "," << replayed[s].y
                                               << " against " << recorded[s].x << "," << recorded[s].y;
      EXPECT_EQ(g_Game.lineUp.characters[s], g_Fighters[setup.participantOrder[s]].GetCharacterNo()) << s;
    }
    EXPECT_NE(GetReplayTrackSource(), nullptr) << "the humans follow their tracks";
    g_Battle.FreeBattle(g_Game);
    EXPECT_EQ(GetReplayTrackSource(), nullptr) << "and their pads again after the battle";
    g_ReplayPlayback = 0;
  }
}

TEST_F(ReplayPlaybackTest, AReplayThatCannotBeReadChangesNothingAndGoesBackToTheTitle) {
  const uint8_t identity[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  LineUp(PLAY_MODE_BATTLE, 1, {1, 2}, identity, 2);
  g_Battle.fixedSeed = 7;
  g_Battle.EnterBattle(g_Game);
  ASSERT_EQ(g_Game.scene, SCENE_FIGHT_START);
  g_Battle.FreeBattle(g_Game);
  const std::vector<Standing> before = Stand();
  g_BattleSetup.carriedWeapon[0] = 3;
  const BattleSetup setup = g_BattleSetup;

  // A good header whose first record is cut short.
  std::vector<uint8_t> damaged(15 + 1 + 4 + 3 + 5 + 16 + 1 + 6 + 8 + 20, 0);
  std::memcpy(damaged.data(), "QV_Replay_File", 15);
  damaged[15] = 3;
  damaged[20] = 3, damaged[21] = 1, damaged[23] = 2;
  for (const bool present : {false, true}) {
    SCOPED_TRACE(present ? "a damaged file" : "no file");
    fs::remove("Replay.bin");
    if (present)
      std::ofstream("Replay.bin", std::ios::binary)
          .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));
    g_Game.noticeLine.Show("", 0);
    g_Game.scene = SCENE_TITLE;
    g_ReplayPlayback = 1;
    g_Battle.EnterBattle(g_Game);
    EXPECT_STREQ(g_Game.noticeLine.GetText(), "ファイルの　ロードに　しっぱいしました$1");
    EXPECT_EQ(g_Game.noticeLine.GetFramesLeft(), 120);
    EXPECT_EQ(g_Game.nextScene, SCENE_TITLE);
    EXPECT_EQ(g_Game.wipe.state, WIPE_CLOSING);
    EXPECT_EQ(GetReplayTrackSource(), nullptr);
    EXPECT_EQ(g_BattleSetup.randomSeed, setup.randomSeed);
    EXPECT_EQ(g_BattleSetup.stage, setup.stage);
    EXPECT_EQ(g_BattleSetup.carriedWeapon[0], 3);
    EXPECT_EQ(g_BattleSetup.fighterCount, setup.fighterCount);
    EXPECT_EQ(g_BattleSetup.teamCount, setup.teamCount);
    EXPECT_EQ(g_Game.playMode, PLAY_MODE_BATTLE);
    const std::vector<Standing> after = Stand();
    for (int s = 0; s < 8; ++s) EXPECT_TRUE(after[s] == before[s]) << "slot " << s;
    g_ReplayPlayback = 0;
  }
}

}  // namespace
