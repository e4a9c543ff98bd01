// The results scene: the banner and music chosen by the outcome and the mode,
// the write-back at frame 240, the continue menu's paths and the survival
// record that ends up in "QV.ini".
#include "battle/Results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/ReplayFile.h"
#include "data/BattleSetup.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"
#include "support/PadReset.h"
#include "support/TestHost.h"

namespace {

// Joystick buttons standing for player 1's up, down and A.
constexpr uint32_t UP = 1u << 8, DOWN = 1u << 9, DECIDE = 1u << 10;

// One scenario for Set. The case tables fill it by position, so the order of the fields matters:
// mode, team sizes, order, computer mask, special slot, winner.
struct LineUp {
  PlayMode mode = PLAY_MODE_BATTLE;
  std::vector<uint8_t> teamSizes;  // over the places, in order
  std::vector<uint8_t> order;      // the slot at each place
  uint8_t cpuSlots = 0;            // bit s: slot s is a computer
  int32_t specialSlot = -1;        // the slot of the special character
  // A team index, not a slot; -1 stands for a draw.
  int32_t winner = -1;
};

// Drives the scene through UpdateResults with a virtual joystick on the headless host. The game
// state is global and outlives each test, so SetUp puts back what an earlier test may have
// changed.
class ResultsScene : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = &qvtest::HeadlessScreen();
    // The draw flag belongs to the shared screen: it is saved here, forced on for the tests that
    // read pixels, and restored in TearDown.
    drawWas_ = g_Screen.IsDrawEnabled();
    g_Screen.SetDrawFrame(1);
    qvtest::ResetPads();
    host_->PlugJoystick(0);
    g_Pads[0].Init(0);
    // Pad entries 0, 1 and 4 take joystick buttons 8, 9 and 10, the same bits as UP, DOWN and
    // DECIDE. Change the two together.
    g_Pads[0].SetJoyMap(0, 8);
    g_Pads[0].SetJoyMap(1, 9);
    g_Pads[0].SetJoyMap(4, 10);
    g_Game.wipe.state = WIPE_NONE;
    g_Game.nextScene = SCENE_RESULTS;
    g_Game.scene = SCENE_RESULTS;
    g_Game.battleScenes.frames = 0;
    g_Game.battleScenes.menuCursor = 0;
    // TearDown does not clear the playback flag, so a test that ended as a replay would otherwise
    // turn the next one into a replay too.
    g_ReplayPlayback = 0;
  }
  void TearDown() override {
    host_->UnplugJoystick(0);
    g_Screen.SetDrawFrame(drawWas_);
  }

  // The fighters stand out of play so that nobody moves: the scene's own
  // choices are what the tests look at.
  static void Set(const LineUp& l) {
    // Set leaves the frame counter, next scene, wipe and playback flag alone. A test that plays
    // several cases has to reset those itself.
    g_Game.playMode = l.mode;
    g_Game.outcome.winnerTeam = l.winner;
    g_BattleSetup.fighterCount = static_cast<uint8_t>(l.order.size());
    g_BattleSetup.teamCount = static_cast<uint8_t>(l.teamSizes.size());
    // All eight sizes are cleared first, or a line-up with fewer teams would keep the tail of the
    // one before it.
    std::fill_n(g_Game.lineUp.teamSizes, 8, 0);
    std::copy(l.teamSizes.begin(), l.teamSizes.end(), g_Game.lineUp.teamSizes);
    for (size_t p = 0; p < l.order.size(); ++p) g_BattleSetup.participantOrder[p] = l.order[p];
    for (int s = 0; s < 8; ++s) {
      Fighter& f = g_Fighters[s];
      f.SetPlayerSlot(static_cast<uint8_t>(s));
      // Bit s of the mask speaks for slot s: 0b1100 makes slots 2 and 3 computers and leaves 0 and
      // 1 human.
      f.SetCpu((l.cpuSlots >> s) & 1);
      f.SetKind(s == l.specialSlot ? 1 : 0);
      f.SetActive(0);
      f.SetTeam(0);
    }
    // Needs its own pass after the loop above, which puts all eight slots on team 0. The team is
    // looked up by place p but given to the slot standing there: with sizes {1, 2} and order {0,
    // 3, 1, 2}, places 1 and 2 put slots 3 and 1 on team 1.
    for (size_t p = 0; p < l.order.size(); ++p) g_Fighters[l.order[p]].SetTeam(g_Battle.GetTeamOfSlot(g_Game, static_cast<int32_t>(p), 1));
  }

  static std::string Banner() {
    char text[32];
    GetResultBanner(g_Game, text, sizeof text);
    return text;
  }

  // One frame of the scene with the buttons held; a frame without them
  // before, so that they fire.
  void Frame(uint32_t buttons = 0) {
    // The reading is set before the update so that this same frame sees the buttons.
    host::JoystickReading r;
    r.buttons = buttons;
    host_->SetJoystickReading(0, r);
    g_Battle.UpdateResults(g_Game);
  }
  // Costs two updates. The released frame in between lets the same button count again, so two
  // presses of DOWN move the cursor by two.
  void Press(uint32_t buttons) {
    Frame();
    Frame(buttons);
  }
  // Runs with no buttons held and does nothing if the counter is already there, so a loop over
  // cases must set it back to 0. The counter stops at 241; a higher target would never end.
  void RunTo(int32_t frame) {
    while (g_Game.battleScenes.frames < frame) Frame();
  }

  host::HeadlessHost* host_ = nullptr;
  uint8_t drawWas_ = 0;
};

TEST_F(ResultsScene, BannerNamesTheOutcomeInItsOrderOfPrecedence) {
  struct Case {
    const char* what;
    LineUp lineUp;
    std::string banner;
  };
  // The number shown is the slot plus one: a lone winner in slot 2 reads "3P". For a team, the
  // first of its places counts, so slots 3 and 1 in that order read "4P", not "2P".
  const Case cases[] = {
      {"draw in battle mode", {PLAY_MODE_BATTLE, {1, 1}, {0, 1}, 0, -1, -1}, "DRAW GAME"},
      {"draw in the story", {PLAY_MODE_STORY, {2, 2}, {0, 1, 2, 3}, 0b1100, -1, -1}, "DRAW GAME"},
      {"a lone human in slot 2", {PLAY_MODE_BATTLE, {1, 1, 1}, {0, 1, 2}, 0, -1, 2}, "3P WIN!!"},
      // Team 1 stands at places 1 and 2, slot 3 first: its player number shows.
      {"a team of two humans", {PLAY_MODE_BATTLE, {1, 2}, {0, 3, 1, 2}, 0, -1, 1}, "4P TEAM WIN!!"},
      {"a lone computer", {PLAY_MODE_BATTLE_VS_CPU, {1, 1}, {0, 1}, 0b10, -1, 1}, "CPU WIN!!"},
      {"a team of computers", {PLAY_MODE_BATTLE_VS_CPU, {1, 2}, {0, 1, 2}, 0b110, -1, 1}, "CPU TEAM WIN!!"},
      {"the story's players", {PLAY_MODE_STORY, {2, 2}, {0, 1, 2, 3}, 0b1100, -1, 0}, "YOUR TEAM WIN!!"},
      {"the story's opponents", {PLAY_MODE_STORY, {2, 2}, {0, 1, 2, 3}, 0b1100, -1, 1}, "YOUR TEAM LOSE..."},
      {"the special character before the mode's text", {PLAY_MODE_STORY, {2, 1}, {0, 1, 2}, 0b100, 2, 1},
       "NORUBE WIN!!"},
      {"the special character as a human", {PLAY_MODE_BATTLE, {1, 1}, {0, 1}, 0, 1, 1}, "NORUBE WIN!!"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set(c.lineUp);
    EXPECT_EQ(Banner(), c.banner);
  }
}

TEST_F(ResultsScene, MusicFollowsTheWinnerAndTheSpecialCharacterInSlotTwo) {
  struct Case {
    const char* what;
    LineUp lineUp;
    const char* music;
  };
  // The special character need not win to change the music; it has to be in slot 2 while no human
  // wins. In slot 1 it leaves the plain "Lose.wav".
  const Case cases[] = {
      {"a human winner", {PLAY_MODE_BATTLE, {1, 1, 1}, {0, 1, 2}, 0b100, 2, 0}, "Win.wav"},
      {"a computer winner", {PLAY_MODE_BATTLE_VS_CPU, {1, 1}, {0, 1}, 0b10, -1, 1}, "Lose.wav"},
      {"a computer winner over the special character", {PLAY_MODE_STORY, {1, 1, 1}, {0, 1, 2}, 0b110, 2, 1},
       "Lose_norube.wav"},
      {"a draw", {PLAY_MODE_BATTLE, {1, 1}, {0, 1}, 0, -1, -1}, "Lose.wav"},
      {"a draw with the special character in slot 2", {PLAY_MODE_BATTLE, {1, 1, 1}, {0, 1, 2}, 0, 2, -1},
       "Lose_norube.wav"},
      {"the special character elsewhere", {PLAY_MODE_BATTLE, {1, 1, 1}, {0, 1, 2}, 0, 1, -1}, "Lose.wav"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set(c.lineUp);
    EXPECT_STREQ(GetResultMusic(g_Game), c.music);
  }
}

TEST_F(ResultsScene, SurvivalCelebratesOnlyACountAboveTheRecord) {
  // The computer's team is the winner in all these cases, yet 5 kills still bring "Win.wav": in
  // survival the count decides, not the winning team.
  Set({PLAY_MODE_SURVIVAL, {1, 1}, {0, 1}, 0b10, -1, 1});
  g_Game.survival.difficulty = 2;
  g_Game.survival.records[2] = 4;
  // A lower record at another difficulty: if entry 0 were read instead of entry 2, the counts 4
  // and 3 would wrongly pass as new records.
  g_Game.survival.records[0] = 0;
  struct Case {
    int32_t kills;
    int32_t replay;
    const char* music;
    const char* banner;  // Shift-JIS, as the game draws it
  };
  const Case cases[] = {
      {5, 0, "Win.wav", "きろくこうしん！！"},
      {4, 0, "Lose.wav", ""},  // an equal count is no new record
      {3, 0, "Lose.wav", ""},
      {5, 1, "Win.wav", ""},  // a replay claims no record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kills);
    g_Game.survival.kills = c.kills;
    g_ReplayPlayback = c.replay;
    EXPECT_STREQ(GetResultMusic(g_Game), c.music);
    EXPECT_EQ(Banner(), c.banner);
  }
}

TEST_F(ResultsScene, NothingIsDecidedBeforeFrame240AndTheCounterStopsAt241) {
  Set({PLAY_MODE_STORY, {2, 2}, {0, 1, 2, 3}, 0b1100, -1, 0});
  RunTo(239);
  EXPECT_EQ(g_Game.wipe.state, WIPE_NONE);
  EXPECT_EQ(g_Game.nextScene, SCENE_RESULTS);
  Frame();
  EXPECT_EQ(g_Game.nextScene, SCENE_MATCH_RESULT);
  EXPECT_EQ(g_Game.wipe.state, WIPE_CLOSING);
  // Counting on from 240, five more updates would give 245, but the counter rests at 241.
  for (int i = 0; i < 5; ++i) Frame();
  EXPECT_EQ(g_Game.battleScenes.frames, 241);
}

TEST_F(ResultsScene, EachModeLeavesForItsOwnNextScene) {
  struct Case {
    const char* what;
    PlayMode mode;
    int32_t replay;
    int32_t next;  // the results scene itself: the menu waits
  };
  const Case cases[] = {
      {"story", PLAY_MODE_STORY, 0, SCENE_MATCH_RESULT},
      {"tournament", PLAY_MODE_TOURNAMENT, 0, SCENE_BOUT_RANKING},
      {"battle", PLAY_MODE_BATTLE, 0, SCENE_RESULTS},
      {"humans against computers", PLAY_MODE_BATTLE_VS_CPU, 0, SCENE_RESULTS},
      {"survival", PLAY_MODE_SURVIVAL, 0, SCENE_RESULTS},
      {"a story replay", PLAY_MODE_STORY, 1, SCENE_RESULTS},
      {"a tournament replay", PLAY_MODE_TOURNAMENT, 1, SCENE_RESULTS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set({c.mode, {1, 1}, {0, 1}, 0, -1, -1});
    g_ReplayPlayback = c.replay;
    // Without this, RunTo would return at once from the second case on, because the counter is
    // already at 240.
    g_Game.battleScenes.frames = 0;
    g_Game.nextScene = SCENE_RESULTS;
    g_Game.wipe.state = WIPE_NONE;
    // Read afresh for each case, since the live tournament moves it on by one. The tournament
    // replay must leave it as it was.
    const uint8_t bout = g_Game.tournament.boutIndex;
    RunTo(240);
    EXPECT_EQ(g_Game.nextScene, c.next);
    EXPECT_EQ(g_Game.tournament.boutIndex, bout + (c.next == SCENE_BOUT_RANKING ? 1 : 0));
  }
}

TEST_F(ResultsScene, TheStoryForgetsTheWeaponsOfPlayersWhoHoldNone) {
  Set({PLAY_MODE_STORY, {2, 2}, {0, 1, 2, 3}, 0b1100, -1, 0});
  // Set hands out no weapons, and the test counts on slots 0 and 1 holding none. Whatever was
  // carried before must then drop to 0, the value along with the weapon.
  g_Game.story.carriedWeapon[0] = 5;
  g_Game.story.carriedWeaponValue[0] = 40;
  g_Game.story.carriedWeapon[1] = 3;
  RunTo(240);
  EXPECT_EQ(g_Game.story.carriedWeapon[0], 0);
  EXPECT_EQ(g_Game.story.carriedWeaponValue[0], 0);
  EXPECT_EQ(g_Game.story.carriedWeapon[1], 0);
}

TEST_F(ResultsScene, TheContinueMenuLeadsWhereItsEntriesSay) {
  struct Case {
    const char* what;
    PlayMode mode;
    int32_t replay;
    std::vector<uint32_t> presses;
    int32_t next;
  };
  // The cursor starts on the top entry. After a battle there are four entries, so UP goes from 0
  // to 3, the title. After a replay there are two, with the title first and playing again second.
  const Case cases[] = {
      {"continue: the rematch", PLAY_MODE_BATTLE, 0, {DECIDE}, SCENE_FIGHT},
      {"stage select", PLAY_MODE_BATTLE, 0, {DOWN, DECIDE}, SCENE_STAGE_SELECT},
      {"character select", PLAY_MODE_BATTLE_VS_CPU, 0, {DOWN, DOWN, DECIDE}, SCENE_CHARACTER_SELECT},
      {"back to the title", PLAY_MODE_BATTLE, 0, {DOWN, DOWN, DOWN, DECIDE}, SCENE_TITLE},
      {"up from the top wraps to the title", PLAY_MODE_SURVIVAL, 0, {UP, DECIDE}, SCENE_TITLE},
      {"down from the bottom wraps to continue", PLAY_MODE_BATTLE, 0, {UP, DOWN, DECIDE}, SCENE_FIGHT},
      {"replay: back to the title", PLAY_MODE_BATTLE, 1, {DECIDE}, SCENE_TITLE},
      {"replay: play it again", PLAY_MODE_STORY, 1, {DOWN, DECIDE}, SCENE_FIGHT},
      {"replay: two entries wrap", PLAY_MODE_TOURNAMENT, 1, {DOWN, DOWN, DECIDE}, SCENE_TITLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Set({c.mode, {1, 1}, {0, 1}, 0, -1, -1});
    g_ReplayPlayback = c.replay;
    // The menu cursor is not reset here, though the case before may have moved it: the cases count
    // on each menu opening at its top entry.
    g_Game.battleScenes.frames = 0;
    g_Game.nextScene = SCENE_RESULTS;
    g_Game.wipe.state = WIPE_NONE;
    RunTo(240);
    // Plays every press but the last, and none at all for a list of one. These only move the
    // cursor, so the wipe must still be at rest afterwards. The list must not be empty, because
    // back() is called on it below.
    for (size_t i = 0; i + 1 < c.presses.size(); ++i) Press(c.presses[i]);
    EXPECT_EQ(g_Game.wipe.state, WIPE_NONE);
    Press(c.presses.back());
    EXPECT_EQ(g_Game.nextScene, c.next);
    EXPECT_EQ(g_Game.wipe.state, WIPE_CLOSING);
    // Once the wipe closes, further presses change nothing.
    Press(DOWN);
    // If the menu still listened, DOWN and DECIDE would pick a different entry: the first case
    // would turn from the rematch to the stage select.
    Press(DECIDE);
    EXPECT_EQ(g_Game.nextScene, c.next);
  }
}

TEST_F(ResultsScene, SurvivalGoesBackToTheSelectWithOneHumanAndNoComputer) {
  Set({PLAY_MODE_SURVIVAL, {1, 1}, {0, 1}, 0b10, -1, 1});
  // Set fills in the fighter count from the order, here 2, but not the human and computer counts,
  // so they are given by hand.
  g_BattleSetup.cpuCount = 1;
  g_BattleSetup.humanCount = 1;
  RunTo(240);
  Press(DOWN);
  Press(DOWN);
  Press(DECIDE);
  EXPECT_EQ(g_Game.nextScene, SCENE_CHARACTER_SELECT);
  // Down from 2: the computer opponent is taken out again and only the human goes back to the
  // select.
  EXPECT_EQ(g_BattleSetup.fighterCount, 1);
  EXPECT_EQ(g_BattleSetup.cpuCount, 0);
  EXPECT_EQ(g_BattleSetup.humanCount, 1);
}

// The menu's black box: 72 pixels high after a battle, 40 after a replay.
TEST_F(ResultsScene, TheMenuBoxIsShorterAfterAReplay) {
  for (int32_t replay : {0, 1}) {
    SCOPED_TRACE(replay);
    Set({PLAY_MODE_BATTLE, {1, 1}, {0, 1}, 0, -1, -1});
    g_ReplayPlayback = replay;
    g_Game.battleScenes.frames = 0;
    RunTo(239);
    Surface& screen = g_Screen.DrawBuffer();
    // Painted white between frames 239 and 240, so a pixel that is no longer 0xFFFF was drawn by
    // the menu's first frame.
    for (int y = 0; y < screen.Height(); ++y)
      for (int x = 0; x < screen.Width(); ++x) screen.At(x, y) = 0xFFFF;
    Frame();
    // Rows 62 to 98 span 37 lines and fit either box. Rows 110 and 130 are reached only by the
    // tall one: 62 to 130 is 69 lines, within 72 but not 40. Columns 99 and 208 lie just outside
    // on the left and right.
    EXPECT_EQ(screen.At(102, 62), 0);
    EXPECT_EQ(screen.At(102, 98), 0);
    EXPECT_EQ(screen.At(102, 110), replay ? 0xFFFF : 0);
    EXPECT_EQ(screen.At(206, 130), replay ? 0xFFFF : 0);
    EXPECT_EQ(screen.At(99, 80), 0xFFFF);
    EXPECT_EQ(screen.At(208, 80), 0xFFFF);
  }
}

// While the outcome shows, the banner's strip is darkened over the playfield,
// except in survival, whose line sits on the panel.
TEST_F(ResultsScene, TheBannerStripIsDarkenedUntilTheMenuButNotInSurvival) {
  struct Case {
    PlayMode mode;
    int32_t frame;
    bool dark;
  };
  for (const Case& c : {Case{PLAY_MODE_BATTLE, 1, true}, Case{PLAY_MODE_BATTLE_VS_CPU, 239, true},
                        Case{PLAY_MODE_STORY, 120, true}, Case{PLAY_MODE_SURVIVAL, 100, false},
                        Case{PLAY_MODE_BATTLE, 240, false}}) {
    SCOPED_TRACE(std::to_string(c.mode) + " at " + std::to_string(c.frame));
    Set({c.mode, {1, 1}, {0, 1}, 0, -1, -1});
    // One update adds one to the counter, so starting at 238 draws frame 239 without playing the
    // frames before it.
    g_Game.battleScenes.frames = c.frame - 1;
    Surface& screen = g_Screen.DrawBuffer();
    for (int y = 0; y < screen.Height(); ++y)
      for (int x = 0; x < screen.Width(); ++x) screen.At(x, y) = 0xFFFF;
    Frame();
    g_Game.wipe.state = WIPE_NONE;
    // Two opposite corners inside the strip must differ from white, by whatever shade, while row
    // 167 just above it stays untouched.
    EXPECT_EQ(screen.At(4, 168) != 0xFFFF, c.dark);
    EXPECT_EQ(screen.At(315, 175) != 0xFFFF, c.dark);
    EXPECT_EQ(screen.At(4, 167), 0xFFFF);
  }
}

// A record beaten in survival is kept at frame 240, not for a replay, and
// comes back from the settings file.
TEST_F(ResultsScene, ABeatenSurvivalRecordRoundTripsThroughTheSettings) {
  qvtest::TempDir dir;
  const std::string ini = dir.File("QV.ini");
  const int32_t others[5] = {3, 0, 250, 9, 0};
  // Set once, outside the loop, so the record carries over from case to case and their order
  // matters. 12 beats the initial 0; then a replay's 30, an equal 12 and a lower 7 all leave 12
  // standing.
  std::copy_n(others, 5, g_Game.survival.records);
  struct Case {
    int32_t replay;
    int32_t kills;
    int32_t kept;
  };
  for (const Case& c : {Case{0, 12, 12}, Case{1, 30, 12}, Case{0, 12, 12}, Case{0, 7, 12}}) {
    SCOPED_TRACE(std::to_string(c.replay) + " " + std::to_string(c.kills));
    Set({PLAY_MODE_SURVIVAL, {1, 1}, {0, 1}, 0b10, -1, 1});
    g_Game.survival.difficulty = 4;
    g_Game.survival.kills = c.kills;
    g_ReplayPlayback = c.replay;
    g_Game.battleScenes.frames = 0;
    RunTo(239);
    Frame();
    EXPECT_EQ(g_Game.survival.records[4], c.kept);
    g_Game.WriteConfig(ini.c_str());
    // A new Game has none of the values in g_Game, so what it holds after reading can only have
    // come through the file. All five difficulties are compared, not just the one played.
    Game fresh;
    fresh.ReadConfig(ini.c_str());
    for (int d = 0; d < 5; ++d) EXPECT_EQ(fresh.survival.records[d], g_Game.survival.records[d]) << d;
  }
}

}  // namespace
