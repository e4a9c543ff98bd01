// The typewriter drawn for real into its pattern, from a kana sheet whose
// every pixel names its cell and its place in the cell: reading the pattern
// back after each update gives the log of the glyphs typed in that update.
#include "game/MessageWindow.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/ScriptVars.h"
#include "data/StageScriptHost.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "game/GameScriptHost.h"
#include "game/KanaTable.h"
#include "platform/Screen.h"
#include "support/TestHost.h"

namespace {

// Kana sheet cells.
constexpr int A = 73, I = 74, U = 75, E = 76, O = 77, KA = 78, KI = 79, KU = 80, KE = 81, KO = 82;
constexpr int CYCLE[] = {A, I, U, E, O, KA, KI, KU, KE, KO};
const char* const CYCLE_TEXT = "あいうえおかきくけこ";

struct Glyph {
  int update;  // the update that typed it, from 1
  int cell;
  int x, y;
  bool operator<(const Glyph& o) const {
    return std::tie(update, y, x, cell) < std::tie(o.update, o.y, o.x, o.cell);
  }
  bool operator==(const Glyph& o) const { return !(*this < o) && !(o < *this); }
};

std::ostream& operator<<(std::ostream& os, const Glyph& g) {
  return os << "update " << g.update << ": cell " << g.cell << " at (" << g.x << ", " << g.y << ")";
}

uint16_t Code(int cell, int cx, int cy) { return static_cast<uint16_t>(1 + cell * 64 + cy * 8 + cx); }

class MessageWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    qvtest::HeadlessScreen();
    base_ = g_Screen.GetPatternCount();
    g_FontPat[1] = MakeSheet();
    for (int32_t& v : ScriptVars) v = 0;
    window_.CreateSurface();
    ASSERT_GE(window_.GetSurface(), 0);
    g_Screen.SetDrawFrame(1);
  }

  void TearDown() override { g_Screen.ReleasePat(base_); }

  static int32_t MakeSheet() {
    const int rows = (KANA_CELL_COUNT + KANA_CELLS_PER_ROW - 1) / KANA_CELLS_PER_ROW;
    const int32_t n = g_Screen.CreatePat(-1, KANA_CELLS_PER_ROW * 8, rows * 8, 1, 0);
    Surface* s = g_Screen.GetPattern(n)->GetSurface();
    for (int y = 0; y < rows * 8; ++y)
      for (int x = 0; x < KANA_CELLS_PER_ROW * 8; ++x)
        s->At(x, y) = Code((y / 8) * KANA_CELLS_PER_ROW + x / 8, x % 8, y % 8);
    return n;
  }

  // Every cell on a surface, by the corner it was drawn at.
  static std::set<std::tuple<int, int, int>> Cells(const Surface& s) {
    std::set<std::tuple<int, int, int>> cells;
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) {
        const uint16_t v = s.At(x, y);
        if (v == 0) continue;
        const int i = v - 1;
        cells.insert({i / 64, x - i % 8, y - (i / 8) % 8});
      }
    return cells;
  }
  std::set<std::tuple<int, int, int>> WindowCells() {
    return Cells(*g_Screen.GetPattern(window_.GetSurface())->GetSurface());
  }

  // Runs `updates` updates and logs the glyphs that each one added.
  std::vector<Glyph> Type(int updates) {
    std::vector<Glyph> log;
    std::set<std::tuple<int, int, int>> before = WindowCells();
    for (int u = 1; u <= updates; ++u) {
      window_.Update(g_Game);
      ++updates_;
      const std::set<std::tuple<int, int, int>> after = WindowCells();
      for (const auto& [cell, x, y] : after)
        if (!before.count({cell, x, y})) log.push_back({updates_, cell, x, y});
      before = after;
    }
    std::sort(log.begin(), log.end());
    return log;
  }
  void Start(const char* text, int32_t speed = 4) {
    window_.SetText(text, speed);
    updates_ = 0;
  }
  // The update that typed each glyph, in order.
  static std::vector<int> Updates(const std::vector<Glyph>& log) {
    std::vector<int> out;
    for (const Glyph& g : log) out.push_back(g.update);
    return out;
  }

  MessageWindow window_;
  int updates_ = 0;
  int32_t base_ = 0;
};

TEST_F(MessageWindowTest, TypesOneCharacterPerIntervalFromColumnOne) {
  Start("あいう");
  EXPECT_EQ(Type(13), (std::vector<Glyph>{{4, A, 8, 8}, {8, I, 16, 8}, {12, U, 24, 8}}));
}

// The last glyph is drawn in update 12; the step that finds the end of the
// text comes one interval later, and the finished count starts after it.
TEST_F(MessageWindowTest, FinishesOneIntervalAfterTheLastGlyph) {
  Start("あいう");
  Type(15);
  EXPECT_FALSE(window_.IsFinished());
  EXPECT_GT(window_.GetWait(), 0);
  Type(1);
  EXPECT_TRUE(window_.IsFinished());
  EXPECT_EQ(window_.GetWait(), -1);
  EXPECT_EQ(window_.GetFinishedFrames(), 0);
  Type(3);
  EXPECT_EQ(window_.GetFinishedFrames(), 3);
}

TEST_F(MessageWindowTest, WrapsAtColumn36AndBreaksLinesOnEscape) {
  std::string text = "\\s[0]";  // speed 0 types everything in one step
  for (int i = 0; i < 37; ++i) text += std::string(CYCLE_TEXT).substr((i % 10) * 2, 2);
  Start(text.c_str(), 1);
  std::vector<Glyph> log = Type(1);
  ASSERT_EQ(log.size(), 37u);
  std::vector<Glyph> expected;
  for (int i = 0; i < 35; ++i) expected.push_back({1, CYCLE[i % 10], 8 * (i + 1), 8});
  expected.push_back({1, CYCLE[35 % 10], 0, 24});
  expected.push_back({1, CYCLE[36 % 10], 8, 24});
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(log, expected);

  Start("あ\\nい");
  EXPECT_EQ(Type(12), (std::vector<Glyph>{{4, A, 8, 8}, {8, I, 8, 24}}));
}

TEST_F(MessageWindowTest, PausesDelayTheNextCharacter) {
  struct Case {
    const char* text;
    int secondAt;  // the update that types い, after あ in update 4
  };
  const Case cases[] = {
      {"あい", 8},          {"あ\\|い", 68},     {"あ\\.い", 23},    {"あ\\w[7]い", 15},  {"あ\\W[7]い", 15},
      {"あ\\w[0]い", 8},    {"あ\\w[]い", 8},    {"あ\\w[x]い", 8},  {"あ\\wい", 8},      {"あ\\qい", 8},
      {"あ\\w[v9]い", 8},   {"あ\\w[v2]い", 13},  // variable 2 holds 5
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScriptVars[2] = 5;
    Start(c.text);
    EXPECT_EQ(Type(80), (std::vector<Glyph>{{4, A, 8, 8}, {c.secondAt, I, 16, 8}}));
  }
}

TEST_F(MessageWindowTest, TypingSpeedEscapes) {
  struct Case {
    const char* text;
    int32_t variable3;
    std::vector<int> updates;
  };
  const Case cases[] = {
      {"あいう", 0, {4, 8, 12}},
      {"\\s[2]あいう", 0, {4, 6, 8}},
      {"\\S[2]あいう", 0, {4, 6, 8}},
      {"\\s[v3]あいう", 1, {4, 5, 6}},
      {"\\s[v3]あいう", 3, {4, 7, 10}},
      // Negative from a variable: the default, never a wait below -1.
      {"\\s[v3]あいう", -5, {4, 8, 12}},
      {"\\s[]あいう", 0, {4, 4, 4}},
      {"\\sあいう", 0, {4, 8, 12}},
      {"あ\\s[1]いう", 0, {4, 8, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " with variable 3 = " + std::to_string(c.variable3));
    ScriptVars[3] = c.variable3;
    Start(c.text);
    const std::vector<Glyph> log = Type(20);
    EXPECT_EQ(Updates(log), c.updates);
    Type(20);
    EXPECT_TRUE(window_.IsFinished());
  }
}

TEST_F(MessageWindowTest, HugeArgumentsAreCapped) {
  Start("\\s[99999999999999]あ\\w[4294967297]い");
  EXPECT_EQ(window_.GetSpeed(), 4);
  Type(4);
  EXPECT_EQ(window_.GetSpeed(), 1000000000);
  EXPECT_EQ(window_.GetWait(), 1000000000);
}

TEST_F(MessageWindowTest, AppendingResumesAfterTheTypedText) {
  Start("あ");
  Type(8);
  ASSERT_TRUE(window_.IsFinished());
  EXPECT_EQ(window_.AppendText("い"), 4);
  EXPECT_FALSE(window_.IsFinished());
  EXPECT_EQ(window_.GetFinishedFrames(), 0);
  EXPECT_EQ(Type(8), (std::vector<Glyph>{{12, I, 16, 8}}));
  // What was typed stays.
  EXPECT_TRUE(WindowCells().count({A, 8, 8}));

  // While typing goes on the text only grows.
  Start("あい");
  Type(4);
  window_.AppendText("う");
  EXPECT_EQ(Type(12), (std::vector<Glyph>{{8, I, 16, 8}, {12, U, 24, 8}}));
  EXPECT_STREQ(window_.GetText(), "あいう");
}

TEST_F(MessageWindowTest, AnEmptyWindowStartsTheAppendedTextAtTheDefaultSpeed) {
  window_.Reset();
  updates_ = 0;
  EXPECT_EQ(window_.AppendText("あ"), 4);
  EXPECT_EQ(Type(4), (std::vector<Glyph>{{4, A, 8, 8}}));
}

TEST_F(MessageWindowTest, TextsAreCutAt255Bytes) {
  std::string text;
  for (int i = 0; i < 150; ++i) text += "あ";  // 300 bytes
  EXPECT_EQ(window_.SetText(text.c_str(), 4), 1);
  EXPECT_EQ(std::string(window_.GetText()), text.substr(0, 255));
  window_.AppendText("いう");
  EXPECT_EQ(std::string(window_.GetText()).size(), 255u);

  std::string half(200, 'x');
  window_.SetText(half.c_str(), 4);
  window_.AppendText(std::string(100, 'y').c_str());
  EXPECT_EQ(std::string(window_.GetText()), half + std::string(55, 'y'));
}

// Had the lead byte been typed, its column would be taken and the window would
// finish one interval later.
TEST_F(MessageWindowTest, ALoneLastLeadByteIsNotTyped) {
  const std::string text = std::string("あい") + "\x82";
  Start(text.c_str());
  EXPECT_EQ(Type(11), (std::vector<Glyph>{{4, A, 8, 8}, {8, I, 16, 8}}));
  EXPECT_FALSE(window_.IsFinished());
  Type(1);
  EXPECT_TRUE(window_.IsFinished());
  EXPECT_EQ(window_.GetWait(), -1);
}

TEST_F(MessageWindowTest, AnArgumentRunningOffTheEndTypesNothingMore) {
  Start("あ\\w[12");
  EXPECT_EQ(Type(40), (std::vector<Glyph>{{4, A, 8, 8}}));
  EXPECT_TRUE(window_.IsFinished());
  Start("あ\\");
  EXPECT_EQ(Type(40), (std::vector<Glyph>{{4, A, 8, 8}}));
  EXPECT_TRUE(window_.IsFinished());
}

TEST_F(MessageWindowTest, NamesAreTypedInPlaceOfTheirEscapes) {
  g_Game.cast.chars[0].SetName("かき");
  g_Game.cast.chars[1].SetName("く");
  std::strcpy(g_Game.tournament.teams[0].name, "け");
  std::strcpy(g_Game.tournament.teams[3].name, "こか");
  g_Game.tournament.rankingLineTeam = 3;
  struct Case {
    const char* text;
    std::vector<int> cells;
  };
  const Case cases[] = {
      {"\\N[0]あ", {KA, KI, A}},
      {"\\N[1]あ", {KU, A}},
      {"\\N[v4]あ", {KU, A}},  // variable 4 holds 1
      {"\\TN[1]あ", {KE, A}},
      {"\\TN[4]あ", {KO, KA, A}},
      {"\\TN[0]あ", {KO, KA, A}},  // the ranking line's team
      // Outside what the window knows: nothing is inserted.
      {"\\N[2]あ", {A}},
      {"\\N[7]あ", {A}},
      {"\\TN[5]あ", {A}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ScriptVars[4] = 1;
    Start(c.text);
    const std::vector<Glyph> log = Type(60);
    std::vector<int> cells;
    for (const Glyph& g : log) cells.push_back(g.cell);
    EXPECT_EQ(cells, c.cells);
    for (size_t i = 0; i < log.size(); ++i) {
      EXPECT_EQ(log[i].x, 8 * static_cast<int>(i + 1));
      EXPECT_EQ(log[i].update, 4 * static_cast<int>(i + 1));
    }
  }
}

// T without N is ignored and what follows is typed as text: "X[" and "1]" are
// no kana, so only the position of the next glyph shows them.
TEST_F(MessageWindowTest, TWithoutNIsNoEscape) {
  Start("\\TX[1]あ");
  EXPECT_EQ(Type(12), (std::vector<Glyph>{{12, A, 24, 8}}));
}

TEST_F(MessageWindowTest, BadNamesEndCleanly) {
  // An empty name inserts nothing; a name of odd length loses its lone last
  // byte; no line shown means no team.
  g_Game.cast.chars[0].SetName("");
  g_Game.cast.chars[1].SetName("か\x82");
  g_Game.tournament.rankingLineTeam = -1;
  struct Case {
    const char* text;
    std::vector<Glyph> log;
  };
  const Case cases[] = {
      {"\\N[0]あ", {{4, A, 8, 8}}},
      {"\\N[1]あ", {{4, KA, 8, 8}, {8, A, 16, 8}}},
      {"\\TN[0]あ", {{4, A, 8, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Start(c.text);
    EXPECT_EQ(Type(30), c.log);
    EXPECT_TRUE(window_.IsFinished());
  }
}

TEST_F(MessageWindowTest, SetTextClearsThePictureAndDrawShowsItAt16And200) {
  Start("あ");
  Type(4);
  ASSERT_FALSE(WindowCells().empty());
  Surface& screen = g_Screen.DrawBuffer();
  std::fill(screen.Pixels(), screen.Pixels() + screen.Width() * screen.Height(), 0);
  window_.Draw();
  EXPECT_EQ(Cells(screen), (std::set<std::tuple<int, int, int>>{{A, 24, 208}}));
  window_.SetText("い", 4);
  EXPECT_TRUE(WindowCells().empty());
}

TEST_F(MessageWindowTest, NullTextsChangeNothing) {
  Start("あい");
  Type(4);
  EXPECT_EQ(window_.SetText(nullptr, 4), 0);
  EXPECT_EQ(window_.AppendText(nullptr), 0);
  EXPECT_STREQ(window_.GetText(), "あい");
  EXPECT_EQ(Type(4), (std::vector<Glyph>{{8, I, 16, 8}}));
}

// The stage programs' message commands type into the Game's own window.
TEST_F(MessageWindowTest, TheStageProgramsDriveTheGamesWindow) {
  InstallGameScriptHost();
  MessageWindow& window = g_Game.messageWindow;
  window.CreateSurface();
  ASSERT_GE(window.GetSurface(), 0);
  const Surface& picture = *g_Screen.GetPattern(window.GetSurface())->GetSurface();
  StageScriptHost& host = GetStageScriptHost();

  host.SetMessageText("あい", 2);
  EXPECT_STREQ(window.GetText(), "あい");
  EXPECT_EQ(window.GetSpeed(), 2);
  window.Update(g_Game);
  window.Update(g_Game);
  EXPECT_EQ(Cells(picture), (std::set<std::tuple<int, int, int>>{{A, 8, 8}}));

  host.ClearMessageSurface();
  EXPECT_TRUE(Cells(picture).empty());
  EXPECT_STREQ(window.GetText(), "あい") << "clearing the picture keeps the text";

  host.ResetMessageWindow();
  EXPECT_STREQ(window.GetText(), "");
  EXPECT_EQ(window.GetSpeed(), MessageWindow::DEFAULT_SPEED);
  EXPECT_EQ(window.GetWait(), 0);
}

TEST(MessageWindowWithoutPattern, NeitherTypesNorDraws) {
  qvtest::HeadlessScreen();
  MessageWindow window;
  window.SetText("あ", 1);
  for (int i = 0; i < 5; ++i) window.Update(g_Game);
  EXPECT_FALSE(window.IsFinished());
  EXPECT_EQ(window.GetWait(), 1);
  window.Draw();  // nothing to draw, and no slot -1 to draw from
}

}  // namespace
