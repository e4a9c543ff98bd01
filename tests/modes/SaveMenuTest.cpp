// The save menu driven by player 1's fired keys: the cursor over the two
// columns, a load that goes on by the story's round, the way through the
// confirmation into a slot and back out, and a save that fails keeping the
// slot's old file and the page to choose another; stories of every character
// the roster offers save and load.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "data/ByteStream.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/SkinColor.h"
#include "data/Skills.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "game/StorySave.h"
#include "modes/ModeScenes.h"
#include "modes/StoryScenes.h"
#include "support/StorySlots.h"
#include "support/TestHost.h"

namespace {

class SaveMenuTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    g_Game.nextScene = SCENE_NONE;
  }
  void Enter(uint8_t subPage, int32_t from) {
    g_Game.saveMenu.page = subPage;
    g_Game.previousScene = from;
    g_Game.nextScene = SCENE_NONE;
    EnterSaveMenu(g_Game);
    g_Game.wipe.state = WIPE_NONE;
  }
  void Play(const std::string& keys) {
    for (char k : keys) {
      PadKeys key;
      key.dx = k == 'L' ? -1 : k == 'R' ? 1 : 0;
      key.dy = k == 'U' ? -1 : k == 'D' ? 1 : 0;
      key.a = k == 'A';
      key.b = k == 'B';
      if (const int part = RespondToSaveMenu(g_Game, key); part != REDRAW_NOTHING) DrawSaveMenu(g_Game, part);
    }
  }
  static int32_t Cursor() { return g_Game.saveMenu.cursor; }
  // A story at `round` whose first character is named `name`.
  static void PutStory(uint8_t round, const char* name, uint16_t level) {
    StoryState& st = g_Game.story;
    st = StoryState();
    st.round = round;
    for (int t = 0; t < st.teamCount; ++t) {
      st.pairs[t][0] = static_cast<uint16_t>(t == 0 ? 0 : 2 * t);
      st.pairs[t][1] = static_cast<uint16_t>(t == 0 ? 1 : 2 * t + 1);
      st.points[t] = static_cast<uint16_t>(50 * t);
      st.colours[t] = static_cast<uint8_t>(t);
    }
    for (int i = 0; i < 2; ++i) {
      StoryChar& c = g_Game.cast.chars[i];
      c.ClearStoryChar();
      c.SetName(i == 0 ? name : "\x82\xa2");
      c.GenerateStoryChar();
      c.SetLevel(level);
    }
    g_Game.cast.playerCount = 1;
  }

  qvtest::StorySlots slots_;
};

TEST_F(SaveMenuTest, TheCursorMovesOverTheColumnsAndWraps) {
  struct Case {
    int from;
    char key;
    int to;
  };
  const Case cases[] = {{1, 'L', 4}, {1, 'R', 4}, {4, 'R', 1}, {5, 'D', 3}, {3, 'U', 5}, {0, 'D', 1}, {2, 'D', 0}};
  Enter(SAVE_MENU_LOAD, SCENE_MODE_SELECT);
  for (const Case& c : cases) {
    g_Game.saveMenu.cursor = c.from;
    Play(std::string(1, c.key));
    EXPECT_EQ(Cursor(), c.to) << c.from << " " << c.key;
  }
}

TEST_F(SaveMenuTest, ASavedSlotLoadsAndGoesOnByItsRound) {
  PutStory(6, "\x82\xa0", 7);
  ASSERT_EQ(g_Game.SaveGame(4), 1);
  PutStory(0, "\x82\xa9", 3);
  ASSERT_EQ(g_Game.SaveGame(2), 1);
  PutStory(9, "\x82\xa4", 1);
  g_Game.saveMenu.lastSlot = 4;
  Enter(SAVE_MENU_LOAD, SCENE_MODE_SELECT);
  EXPECT_EQ(g_Game.wipe.state, WIPE_NONE);
  EXPECT_EQ(g_Game.saveMenu.readableSlots, (1 << 4) | (1 << 2)) << "only the slots with files";
  EXPECT_EQ(Cursor(), 4) << "the cursor starts on the slot used last";
  Play("D");  // slot 5: no file, A does nothing
  Play("A");
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
  EXPECT_EQ(g_Game.story.round, 9);
  Play("U A");
  EXPECT_EQ(g_Game.nextScene, SCENE_ANTEROOM);
  EXPECT_EQ(g_Game.story.round, 6);
  EXPECT_EQ(g_Game.cast.chars[0].GetLevel(), 7);
  EXPECT_EQ(g_Game.saveMenu.lastSlot, 4);

  Enter(SAVE_MENU_LOAD, SCENE_MODE_SELECT);
  Play("LDA");  // slot 2: a story between leagues goes to the rules
  EXPECT_EQ(g_Game.nextScene, SCENE_STORY_CONFIG);
  EXPECT_EQ(g_Game.cast.chars[0].GetLevel(), 3);

  Enter(SAVE_MENU_LOAD, SCENE_MODE_SELECT);
  Play("B");
  EXPECT_EQ(g_Game.nextScene, SCENE_MODE_SELECT);

  // A file damaged after the menu showed it: nothing loads, the slot shows it.
  Enter(SAVE_MENU_LOAD, SCENE_MODE_SELECT);
  std::vector<uint8_t> cut = qvtest::StorySlots::FileBytes(slots_.Slot(4));
  cut.resize(100);
  ASSERT_TRUE(host::WriteFileAtomic(slots_.Slot(4).string(), cut.data(), cut.size()));
  PutStory(9, "\x82\xa4", 1);
  g_Game.saveMenu.cursor = 4;
  Play("A");
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
  EXPECT_EQ(g_Game.story.round, 9);
  EXPECT_EQ(g_Game.cast.chars[0].GetLevel(), 1);
  EXPECT_EQ(g_Game.saveMenu.readableSlots, 1 << 2);
}

TEST_F(SaveMenuTest, SavingGoesThroughTheConfirmationIntoTheSlot) {
  PutStory(5, "\x82\xa0", 8);
  Enter(SAVE_MENU_CHOOSE, SCENE_ANTEROOM);
  Play("RDA");  // slot 4
  EXPECT_EQ(g_Game.saveMenu.page, SAVE_MENU_CONFIRM);
  Play("RA");  // だめだ！
  EXPECT_EQ(g_Game.saveMenu.page, SAVE_MENU_CHOOSE);
  EXPECT_FALSE(std::filesystem::exists(slots_.Slot(4)));
  Play("AB");
  EXPECT_EQ(g_Game.saveMenu.page, SAVE_MENU_CHOOSE);
  Play("A");
  EXPECT_EQ(g_Game.saveMenu.choice, 0) << "the confirmation starts on yes";
  Play("A");
  EXPECT_EQ(g_Game.saveMenu.page, SAVE_MENU_SAVED);
  EXPECT_EQ(g_Game.wipe.state, WIPE_NONE) << "the menu is composed again without a wipe";
  EXPECT_EQ(Cursor(), 4);
  EXPECT_EQ(g_Game.saveMenu.lastSlot, 4);
  EXPECT_EQ(g_Game.saveMenu.readableSlots, 1 << 4) << "the new file is previewed";
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
  Play("B");
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
  Play("A");
  EXPECT_EQ(g_Game.nextScene, SCENE_ANTEROOM);
  StoryState preview;
  ASSERT_EQ(g_Game.LoadGame(4, &preview), 1);
  EXPECT_EQ(preview.round, 5);
  EXPECT_EQ(preview.previewChars[0].GetLevel(), 8);

  // After an ending the menu leads to the opening.
  g_Game.demo.followUp = 5;
  Enter(SAVE_MENU_CHOOSE, SCENE_DEMO);
  Play("B");
  EXPECT_EQ(g_Game.nextScene, SCENE_DEMO);
  EXPECT_EQ(g_Game.demo.selector, 1);
}

TEST_F(SaveMenuTest, ASaveThatFailsSaysSoAndKeepsTheOldFile) {
  PutStory(5, "\x82\xa0", 8);
  ASSERT_EQ(g_Game.SaveGame(0), 1);
  const std::vector<uint8_t> old = qvtest::StorySlots::FileBytes(slots_.Slot(0));
  PutStory(7, "\x82\xa9", 9);
  // The slot's name is taken by a directory: the rename over it fails.
  std::filesystem::remove(slots_.Slot(1));
  std::filesystem::create_directory(slots_.Slot(1));
  Enter(SAVE_MENU_CHOOSE, SCENE_ANTEROOM);
  Play("DAA");
  EXPECT_EQ(g_Game.saveMenu.page, SAVE_MENU_CHOOSE) << "another slot may be chosen";
  EXPECT_EQ(g_Game.saveMenu.lastSlot, 0);
  EXPECT_TRUE(std::filesystem::is_directory(slots_.Slot(1)));
  Play("UAA");
  EXPECT_EQ(g_Game.saveMenu.page, SAVE_MENU_SAVED);
  EXPECT_NE(qvtest::StorySlots::FileBytes(slots_.Slot(0)), old);
}


// Stories made in the character status scene from the generated roster, as
// a player makes them, saved and loaded again through the menu.
class RosterStorySaveTest : public SaveMenuTest {
 protected:
  void SetUp() override {
    SaveMenuTest::SetUp();
    skinsLoaded_ = g_Skins == nullptr;
    if (skinsLoaded_) {
      ASSERT_EQ(LoadSkinColors(), 1);
    }
    ASSERT_EQ(LoadRoster(), 1);
    ASSERT_GE(g_RosterCount, 23);
    g_FaceCount = 64;  // the roster's faces all exist
  }
  void TearDown() override {
    if (skinsLoaded_) FreeSkinColors();
    g_CharSelBodyPat = 0;  // the patterns go with the data directory
    SaveMenuTest::TearDown();
  }
  // One player's story: character `own` and partner `partner`, both taken
  // from the roster in the status scene.
  static void MakeStory(int32_t own, int32_t partner) {
    g_Game.cast.playerCount = 1;
    g_Game.previousScene = SCENE_MODE_SELECT;
    EnterProfileEntry(g_Game);  // clears both characters
    for (StoryChar& c : g_Game.cast.chars) c.SetRosterNo(0);
    g_Game.storyStatus.page = STATUS_ROSTER;
    g_Game.cast.profilePlayer = 0;
    EnterStoryStatus(g_Game);
    g_Game.wipe.state = WIPE_NONE;
    Browse(own);
    ASSERT_EQ(g_Game.storyStatus.page, STATUS_PARTNER);
    Browse(partner);
    ASSERT_EQ(g_Game.nextScene, SCENE_MATCH_TABLE);
    g_Game.nextScene = SCENE_NONE;
  }
  // Right on the status page until the cursor is on `entry`, then A to take
  // it and A to confirm.
  static void Browse(int32_t entry) {
    for (int i = 0; i < g_RosterCount && g_Game.storyStatus.cursor != entry; ++i) Status('R');
    ASSERT_EQ(g_Game.storyStatus.cursor, entry);
    Status('A');
    Status('A');
  }
  static void Status(char k) {
    PadKeys key;
    key.dx = k == 'R' ? 1 : 0;
    key.a = k == 'A';
    if (const int part = RespondToStoryStatus(g_Game, key); part != REDRAW_NOTHING) DrawStoryStatus(g_Game, part);
  }
  static std::string Bytes(const StoryChar& c) {
    ByteWriter out;
    c.WriteStoryChar(out);
    return std::string(out.Data().begin(), out.Data().end());
  }

  qvtest::InGeneratedData data_;
  bool skinsLoaded_ = false;
};

TEST_F(RosterStorySaveTest, EveryRosterCharacterSavesAndLoadsAsThePlayersOrAsThePartner) {
  std::vector<int32_t> offered;
  int32_t cursor = 0;
  do {
    offered.push_back(cursor);
    cursor = BrowseRoster(cursor, 1, g_RosterCount, 0);
  } while (cursor != 0 && offered.size() < 100);
  int randomSlots = 0;
  for (int32_t entry : offered) {
    for (bool asPartner : {false, true}) {
      const int32_t other = entry == offered[0] ? offered[1] : offered[0];
      SCOPED_TRACE(testing::Message() << "entry " << entry << (asPartner ? " as the partner" : " as the player's"));
      MakeStory(asPartner ? other : entry, asPartner ? entry : other);
      if (HasFatalFailure()) return;
      const StoryChar& made = g_Game.cast.chars[asPartner ? 1 : 0];
      ASSERT_EQ(made.GetRosterNo(), entry + 1);
      for (int i = 0; i < STORY_SKILL_SLOTS; ++i) randomSlots += made.GetSkill(i) == SKILL_RANDOM_IN_BATTLE;
      const std::string want[2] = {Bytes(g_Game.cast.chars[0]), Bytes(g_Game.cast.chars[1])};

      Enter(SAVE_MENU_CHOOSE, SCENE_ANTEROOM);
      Play("AA");
      ASSERT_EQ(g_Game.saveMenu.page, SAVE_MENU_SAVED);
      EXPECT_EQ(g_Game.saveMenu.readableSlots, 1) << "the slot shows the story it now holds";

      PutStory(3, "\x82\xa0", 2);
      Enter(SAVE_MENU_LOAD, SCENE_MODE_SELECT);
      ASSERT_EQ(g_Game.saveMenu.readableSlots, 1);
      Play("A");
      EXPECT_NE(g_Game.nextScene, SCENE_NONE) << "the story goes on";
      EXPECT_EQ(Bytes(g_Game.cast.chars[0]), want[0]);
      EXPECT_EQ(Bytes(g_Game.cast.chars[1]), want[1]);
      g_Game.nextScene = SCENE_NONE;
    }
  }
  EXPECT_GE(offered.size(), 20u);
  EXPECT_GE(randomSlots, 2) << "the roster's slots drawn in battle are among them";
}

}  // namespace
