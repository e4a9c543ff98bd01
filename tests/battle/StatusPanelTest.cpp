// The status panel: the life bar's laps and fills, the call texts, and the
// panel drawn from the generated pictures (bars, places, the survival box),
// with the results scene drawn over it.
#include "battle/StatusPanel.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "battle/Battle.h"
#include "battle/BattlePictures.h"
#include "battle/ReplayFile.h"
#include "data/BattleSetup.h"
#include "data/GraphicSets.h"
#include "data/Roster.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "host/PngWriter.h"
#include "platform/FrameLoop.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"
#include "platform/StartDirectory.h"
#include "support/PadReset.h"
#include "support/TestHost.h"

namespace {

TEST(LifeBar, LapsOf256EachShowTwoFillsOf128) {
  struct Case {
    uint16_t hp;
    int32_t background, fill, width, laps;
  };
  const Case cases[] = {
      {0, 1, 2, 0, 0},       {1, 1, 2, 0, 0},        {3, 1, 2, 1, 0},      {127, 1, 2, 47, 0},
      {128, 2, 3, 0, 0},     {200, 2, 3, 27, 0},     {254, 2, 3, 47, 0},   {255, 0, 3, 48, 0},
      {256, 3, 2, 0, 1},     {300, 3, 2, 16, 1},     {384, 2, 3, 0, 1},    {511, 0, 3, 48, 1},
      {512, 3, 2, 0, 2},     {1000, 2, 3, 39, 3},    {65535, 0, 3, 48, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hp);
    const LifeBar bar = ComputeLifeBar(c.hp);
    EXPECT_EQ(bar.background, c.background);
    EXPECT_EQ(bar.fill, c.fill);
    EXPECT_EQ(bar.fillWidth, c.width);
    EXPECT_EQ(bar.laps, c.laps);
  }
}

TEST(CombineCalls, CallsAndAnswersHaveTextsAndOtherCodesNone) {
  struct Case {
    uint8_t code;
    const char* text;  // Shift-JIS, as drawn
  };
  const Case cases[] = {
      {1, "あたまにのれ"}, {2, "くみにこい"},   {3, "やっぱやめ"}, {128, "ＯＫ"},       {129, "りょうかい"},
      {130, "ムリ"},       {131, "ヤダ"},       {132, "あわてんな"}, {133, "わかってる"}, {0, nullptr},
      {4, nullptr},        {127, nullptr},     {134, nullptr},     {255, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.code});
    const char* text = CombineCallText(c.code);
    if (!c.text) {
      EXPECT_EQ(text, nullptr);
    } else {
      ASSERT_NE(text, nullptr);
      EXPECT_STREQ(text, c.text);
    }
  }
}

// The generated data loaded as at start, with a line-up of four roster
// characters in two teams.
class PanelPicture : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    drawWas_ = g_Screen.IsDrawEnabled();
    g_Screen.SetDrawFrame(1);
    old_ = std::filesystem::current_path();
    std::filesystem::current_path(QV_TEST_DATA_DIR);
    oldStartDir_ = g_StartDir;
    g_StartDir = QV_TEST_DATA_DIR;
    ASSERT_EQ(g_Sound.Init(true), 1);
    g_Screen.ReleasePat(0);
    ASSERT_EQ(LoadSystemResources(), 1);
    savedSetup_ = g_BattleSetup;
    g_BattleSetup = BattleSetup{};
    g_BattleSetup.fighterCount = 4;
    g_BattleSetup.teamCount = 2;
    for (uint8_t p = 0; p < 8; ++p) g_BattleSetup.participantOrder[p] = p;
    g_Game.lineUp.teamSizes[0] = g_Game.lineUp.teamSizes[1] = 2;
    g_Game.playMode = PLAY_MODE_BATTLE;
    for (int s = 0; s < 4; ++s) {
      Fighter& f = g_Fighters[s];
      f.SetCharacterNo(static_cast<uint16_t>(s % g_RosterCount));
      f.SetUsesStoryChar(0);
      f.SetKind(0);
      f.SetupStats(g_Game);
      f.SetPlayerSlot(static_cast<uint8_t>(s));
      f.SetTeam(static_cast<uint8_t>(s / 2));
      f.SetCpu(s >= 2);
      f.SetActive(1);
      f.SetHp(200);
      f.SetAction(0);
    }
    ResetBattleSkins();
    MarkBattleSkins(g_Game);
    ASSERT_EQ(BuildLifeWindowFaces(), 1);
    ASSERT_EQ(BuildHeadIcons(), 1);
  }
  void TearDown() override {
    for (Fighter& f : g_Fighters) {
      f.SetActive(0);
      f.SetCpu(0);
      f.SetKind(0);
    }
    for (uint8_t& p : g_Game.outcome.fighterPlaces) p = 0;
    g_Game.playMode = PLAY_MODE_STORY;
    g_Game.survival.kills = 0;
    g_BattleSetup = savedSetup_;
    g_LifeWindowFaceBase = 0;
    FreeGameData();
    ClearGameDataTables();
    g_Sound.FreeSamplesFrom(0);
    g_Screen.ReleasePat(0);
    g_Sound.Shutdown();
    g_StartDir = oldStartDir_;
    std::filesystem::current_path(old_);
    g_Screen.SetDrawFrame(drawWas_);
  }

  // The panel alone over a black screen.
  static std::vector<uint16_t> Draw() {
    Surface& screen = g_Screen.DrawBuffer();
    const Rect all{0, 0, 320, 240};
    g_Screen.FillRect(&all, 0);
    DrawStatusPanel(g_Game);
    if (const char* dir = std::getenv("QV_PANEL_SHOTS")) {
      static int n = 0;
      host::WritePng565(std::string(dir) + "/panel" + std::to_string(n++) + ".png", screen.Pixels(), 320, 240, 320);
    }
    return std::vector<uint16_t>(screen.Pixels(), screen.Pixels() + 320 * 240);
  }
  // The columns of a row inside [x0, x1) where two pictures differ.
  static std::vector<int> Differing(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int y, int x0,
                                    int x1) {
    std::vector<int> out;
    for (int x = x0; x < x1; ++x)
      if (a[static_cast<size_t>(y) * 320 + x] != b[static_cast<size_t>(y) * 320 + x]) out.push_back(x);
    return out;
  }
  static bool SameArea(const std::vector<uint16_t>& a, const std::vector<uint16_t>& b, int x0, int y0, int x1,
                       int y1) {
    for (int y = y0; y < y1; ++y)
      if (!Differing(a, b, y, x0, x1).empty()) return false;
    return true;
  }
  static std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int x = from; x < to; ++x) v.push_back(x);
    return v;
  }

  std::filesystem::path old_;
  uint8_t drawWas_ = 0;
  std::string oldStartDir_;
  BattleSetup savedSetup_;
};

// Box 1 (slot 1) starts at x 87; its bar at (104, 192), eight rows high. The
// cells' outline columns look alike, so the fill shows from the bar's second
// column on.
TEST_F(PanelPicture, TheFillCoversAsManyColumnsAsTheHitPointsSay) {
  Fighter& f = g_Fighters[1];
  struct Case {
    uint16_t hp;
    int filled;  // columns of the first fill from the bar's left
  };
  f.SetHp(0);
  const std::vector<uint16_t> empty = Draw();
  for (const Case& c : {Case{64, 24}, Case{127, 47}, Case{3, 1}}) {
    SCOPED_TRACE(c.hp);
    f.SetHp(c.hp);
    const std::vector<uint16_t> shown = Draw();
    EXPECT_EQ(Differing(shown, empty, 196, 104, 152), Range(105, 104 + c.filled));
    // Nothing else of the panel changes.
    EXPECT_TRUE(SameArea(shown, empty, 0, 176, 104, 240));
    EXPECT_TRUE(SameArea(shown, empty, 152, 176, 320, 240));
  }
}

// Box 1's bar ends at column 151 (87 + 17 + 47); the number of its laps ends
// one column before, at 150, its left edge 8 pixels a digit further left.
TEST_F(PanelPicture, TheNumberOfLapsEndsOnePixelShortOfTheBarsRightEnd) {
  Fighter& f = g_Fighters[1];
  struct Case {
    uint16_t hp;
    const char* laps;
  };
  for (const Case& c : {Case{300, "1"}, Case{2600, "10"}, Case{65535, "255"}}) {
    SCOPED_TRACE(c.hp);
    f.SetHp(c.hp);
    const std::vector<uint16_t> shown = Draw();
    // The number alone on black, where it belongs.
    const int32_t left = 87 + 64 - 8 * static_cast<int32_t>(std::string(c.laps).size());
    const Rect all{0, 0, 320, 240};
    g_Screen.FillRect(&all, 0);
    DrawAsciiText(left, 192, c.laps, 0, -1);
    const uint16_t* alone = g_Screen.DrawBuffer().Pixels();
    int ink = 0;
    for (int y = 192; y < 200; ++y)
      for (int x = left; x < 151; ++x) {
        const uint16_t p = alone[y * 320 + x];
        if (p == 0) continue;
        ++ink;
        EXPECT_EQ(shown[static_cast<size_t>(y) * 320 + x], p) << x << "," << y;
      }
    EXPECT_GT(ink, 4) << "the digits have ink";
    // Nothing of it right of the number's last column.
    for (int y = 192; y < 200; ++y) EXPECT_EQ(alone[y * 320 + 151], 0) << y;
  }
}

TEST_F(PanelPicture, APlacedFighterShowsItsPlaceAndTheOutFaceInsteadOfItsBar) {
  Fighter& f = g_Fighters[1];
  f.SetActive(0);
  const std::vector<uint16_t> blank = Draw();
  f.SetActive(1);
  f.SetHp(100);
  const std::vector<uint16_t> inPlay = Draw();
  g_Game.outcome.fighterPlaces[1] = 2;
  f.SetAction(ACT_OUT);
  f.SetHp(0);
  const std::vector<uint16_t> placed = Draw();
  // The bar's left part (before the place text at x 117) is gone...
  EXPECT_FALSE(SameArea(inPlay, blank, 104, 192, 117, 200));
  EXPECT_TRUE(SameArea(placed, blank, 104, 192, 117, 200));
  // ... the place is written...
  EXPECT_FALSE(SameArea(placed, blank, 117, 194, 133, 202));
  // ... and the face changed.
  EXPECT_FALSE(SameArea(placed, inPlay, 87, 190, 103, 206));
  EXPECT_FALSE(SameArea(placed, blank, 87, 190, 103, 206));
}

TEST_F(PanelPicture, SurvivalShowsOneBoxAndTheRecordsButNoPlace) {
  g_Game.playMode = PLAY_MODE_SURVIVAL;
  g_Game.survival.difficulty = 1;
  g_Game.survival.records[1] = 40;
  g_Game.survival.kills = 12;
  g_Game.outcome.fighterPlaces[0] = 1;
  const std::vector<uint16_t> survival = Draw();
  for (Fighter& f : g_Fighters) f.SetActive(0);
  const std::vector<uint16_t> none = Draw();
  // Box 0 keeps its bar although the slot has a place.
  EXPECT_FALSE(SameArea(survival, none, 25, 192, 73, 200));
  // Nothing where boxes 1 to 3 would be but the record lines.
  EXPECT_TRUE(SameArea(survival, none, 87, 182, 104, 240));
  EXPECT_TRUE(SameArea(survival, none, 245, 176, 320, 240));
  // The count and the record of the difficulty, each on its own line.
  g_Game.survival.kills = 345;
  const std::vector<uint16_t> moreKills = Draw();
  EXPECT_FALSE(SameArea(moreKills, none, 185, 190, 209, 198));
  EXPECT_TRUE(SameArea(moreKills, none, 0, 199, 320, 240));
  g_Game.survival.records[1] = 7;
  g_Game.survival.records[2] = 999;  // another difficulty's
  const std::vector<uint16_t> lowerRecord = Draw();
  EXPECT_FALSE(SameArea(lowerRecord, moreKills, 185, 206, 209, 214));
  EXPECT_TRUE(SameArea(lowerRecord, moreKills, 0, 176, 320, 206));
  g_Game.survival.records[1] = 0;
  g_Game.survival.records[2] = 0;
}

TEST_F(PanelPicture, TheSpecialGaugeShowsForTheSpecialTeamOnly) {
  Fighter& f = g_Fighters[2];
  const std::vector<uint16_t> normal = Draw();
  f.SetKind(2);
  const std::vector<uint16_t> member = Draw();
  f.AddSpecialGauge(150);
  const std::vector<uint16_t> half = Draw();
  // Box 2 at x 166: the gauge's frame at (183, 200), fill to 24 columns.
  EXPECT_FALSE(SameArea(member, normal, 183, 200, 231, 208));
  EXPECT_EQ(Differing(half, member, 204, 183, 231), Range(184, 207));
}

TEST_F(PanelPicture, ACallDarkensItsStripAndShowsItsText) {
  const std::vector<uint16_t> quiet = Draw();
  g_Fighters[3].SetCombineCall(2);
  const std::vector<uint16_t> calling = Draw();
  g_Fighters[3].SetCombineCall(0);
  // Box 3 at x 245: the strip (261, 196)-(309, 206).
  EXPECT_FALSE(SameArea(calling, quiet, 261, 196, 309, 206));
  EXPECT_TRUE(SameArea(calling, quiet, 166, 176, 261, 240));
}

// Tournament points just scored show beside the box for 60 drawn frames,
// counted down by the drawing itself.
TEST_F(PanelPicture, PointsJustScoredShowForSixtyDrawnFrames) {
  g_Game.playMode = PLAY_MODE_TOURNAMENT;
  g_Game.tournament.ShowPoint = 1;
  Fighter& f = g_Fighters[1];
  f.AddDamagePoints(300);
  const int32_t gained = f.GetPointsThisStep();
  ASSERT_GT(gained, 0);
  ASSERT_LT(gained, 100);
  Draw();
  EXPECT_EQ(g_Game.battleDisplay.pointGains[1], gained);
  EXPECT_EQ(g_Game.battleDisplay.pointGainTimers[1], POINT_GAIN_FRAMES - 1);
  EXPECT_EQ(g_Game.battleDisplay.pointGainTimers[0], 0);
  f.ResetState();  // the next step scores nothing
  f.SetActive(1);
  for (int i = 0; i < POINT_GAIN_FRAMES - 2; ++i) Draw();
  EXPECT_EQ(g_Game.battleDisplay.pointGainTimers[1], 1);
  const std::vector<uint16_t> last = Draw();
  EXPECT_EQ(g_Game.battleDisplay.pointGainTimers[1], 0);
  const std::vector<uint16_t> gone = Draw();
  // Box 1's points line: the score at (101, 216), the gain at (135, 216).
  EXPECT_FALSE(SameArea(last, gone, 135, 216, 151, 224));
  EXPECT_TRUE(SameArea(last, gone, 0, 176, 135, 240));
  g_Game.tournament.ShowPoint = 0;
  for (int8_t& p : g_Game.battleDisplay.pointGains) p = 0;
}

// The panel kept from the frame before is copied back only while it shows
// the same: after each change of what it shows it equals the panel drawn
// anew, whatever lies beneath it, and the frame after is a copy.
TEST_F(PanelPicture, TheKeptPanelFollowsEveryChangeOfWhatItShows) {
  struct Change {
    const char* what;
    void (*apply)();
  };
  const Change changes[] = {
      {"hit points", [] { g_Fighters[1].SetHp(150); }},
      {"a second lap", [] { g_Fighters[1].SetHp(300); }},
      {"a computer player's marker", [] { g_Fighters[0].SetCpu(1); }},
      {"a name", [] { g_Fighters[2].SetName("ZZZ"); }},
      {"a face", [] { g_Fighters[3].SetFace(2); }},
      {"the special look", [] { g_Fighters[3].SetStyle(4); }},
      {"a special team", [] { g_Fighters[2].SetKind(2); }},
      {"its gauge", [] { g_Fighters[2].AddSpecialGauge(120); }},
      {"the special character", [] { g_Fighters[0].SetKind(1); }},
      {"a call", [] { g_Fighters[3].SetCombineCall(129); }},
      {"knocked out and placed", [] {
         g_Fighters[1].SetAction(ACT_OUT);
         g_Game.outcome.fighterPlaces[1] = 3;
       }},
      {"out of play", [] { g_Fighters[2].SetActive(0); }},
      {"a tournament", [] { g_Game.playMode = PLAY_MODE_TOURNAMENT; }},
      {"points", [] { g_Fighters[0].AddDamagePoints(300); }},
      {"crowded and paused", [] {
         g_BattleSetup.fighterCount = 6;
         for (int s = 4; s < 6; ++s) {
           g_Fighters[s].SetActive(1);
           g_Fighters[s].SetHp(90);
         }
         g_Game.pace.pauseValues[1] = 1;
       }},
      {"survival", [] {
         g_Game.pace.pauseValues[1] = 0;
         g_Game.playMode = PLAY_MODE_SURVIVAL;
       }},
      {"kills", [] { g_Game.survival.kills = 5; }},
      {"the record", [] { g_Game.survival.records[g_Game.survival.difficulty] = 9; }},
  };
  const auto drawOver = [](uint32_t colour) {
    const Rect all{0, 0, 320, 240};
    g_Screen.FillRect(&all, colour);
    DrawStatusPanel(g_Game);
    const Surface& screen = g_Screen.DrawBuffer();
    return std::vector<uint16_t>(screen.Pixels(), screen.Pixels() + 320 * 240);
  };
  g_Game.tournament.ShowPoint = 1;
  drawOver(0);  // kept from here on
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.apply();
    ResetStatusPanelStats();
    const std::vector<uint16_t> kept = drawOver(RGB16(255, 255, 255));
    EXPECT_EQ(GetStatusPanelStats().drawn, 1u) << "drawn anew after the change";
    const std::vector<uint16_t> copied = drawOver(RGB16(0, 0, 255));
    EXPECT_EQ(GetStatusPanelStats().copied, 1u) << "copied back on the frame after";
    SetStatusPanelMode(StatusPanelMode::Redraw);
    const std::vector<uint16_t> anew = drawOver(0);
    SetStatusPanelMode(StatusPanelMode::Kept);
    EXPECT_TRUE(SameArea(kept, anew, 0, 176, 320, 240));
    EXPECT_TRUE(SameArea(copied, anew, 0, 176, 320, 240));
    EXPECT_FALSE(SameArea(copied, kept, 0, 0, 320, 176)) << "the playfield is left alone";
  }
  g_Game.tournament.ShowPoint = 0;
  g_Game.survival.records[g_Game.survival.difficulty] = 0;
  for (int8_t& p : g_Game.battleDisplay.pointGains) p = 0;
  for (uint8_t& t : g_Game.battleDisplay.pointGainTimers) t = 0;
}

// The winners' banner blinks every ten frames over the playfield, and the
// continue menu follows at frame 240, all over the panel.
TEST_F(PanelPicture, TheResultsBannerBlinksAndTheMenuFollows) {
  g_Game.outcome.winnerTeam = 0;
  g_Game.battleScenes.frames = 0;
  g_Game.battleScenes.menuCursor = 0;
  g_Game.wipe.state = WIPE_NONE;
  g_ReplayPlayback = 0;
  g_Game.AllocDrawList(0);
  // Player 1 on the keyboard, nothing pressed: the menu opens on its first entry.
  qvtest::ResetPads();
  g_Pads[0].Init(-1);
  auto frameAt = [](int32_t n) {
    while (g_Game.battleScenes.frames < n) {
      const Rect all{0, 0, 320, 240};
      g_Screen.FillRect(&all, 0);
      g_Battle.UpdateResults(g_Game);
    }
    if (const char* dir = std::getenv("QV_PANEL_SHOTS"))
      host::WritePng565(std::string(dir) + "/results" + std::to_string(n) + ".png", g_Screen.DrawBuffer().Pixels(),
                        320, 240, 320);
    const Surface& screen = g_Screen.DrawBuffer();
    return std::vector<uint16_t>(screen.Pixels(), screen.Pixels() + 320 * 240);
  };
  const std::vector<uint16_t> shown = frameAt(15);
  const std::vector<uint16_t> hidden = frameAt(25);
  const std::vector<uint16_t> again = frameAt(35);
  EXPECT_FALSE(SameArea(shown, hidden, 100, 168, 220, 176));
  EXPECT_TRUE(SameArea(shown, again, 100, 168, 220, 176));
  const std::vector<uint16_t> menu = frameAt(240);
  EXPECT_FALSE(SameArea(menu, hidden, 100, 60, 208, 132));
  EXPECT_TRUE(SameArea(menu, hidden, 0, 176, 320, 240));  // the panel stays
  EXPECT_EQ(g_Game.battleScenes.menuCursor, 0);
  qvtest::ResetPads();
  g_Game.FreeDrawList();
  g_Game.outcome.winnerTeam = -1;
  g_Game.nextScene = SCENE_NONE;
  g_Game.battleScenes.frames = 0;
}

}  // namespace
