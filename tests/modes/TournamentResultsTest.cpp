// The tournament's closing scenes: the bout ranking's place order, points
// and timing with the cheer girl's scene (and without her figure), the award
// winners on small tournaments, the awards' timing and points, the final
// ranking's announcement of every rank, and the ending's input.
#include "modes/TournamentResults.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/BattleSetup.h"
#include "data/CheerGirl.h"
#include "data/Palette.h"
#include "data/StageObject.h"
#include "game/Game.h"
#include "modes/ModeScenes.h"
#include "platform/ColorTable.h"
#include "platform/Random.h"
#include "platform/TextReader.h"
#include "support/GeneratedBattleTest.h"
#include "support/JoystickPlayers.h"
#include "support/PadReset.h"
#include "support/TestHost.h"
#include "support/TournamentFixture.h"

namespace fs = std::filesystem;

namespace {

// ---- the bout ranking's order and points -----------------------------------------------------

struct Line {
  int team, place;
  bool operator==(const Line&) const = default;
};

// The lines the ranking shows for the bout places given: the team of each
// of the four lines and the place it reads.
std::vector<Line> RankingLines(const uint8_t (&places)[4]) {
  TeamRecord teams[4];
  uint8_t order[4] = {};
  const int32_t n = BuildPlaceOrder(teams, places, order);
  std::vector<Line> lines;
  uint16_t placeIndex = 0, next = 0;
  for (int32_t l = 0; l < n; ++l) {
    NextRankingTeam(places, placeIndex, next);
    lines.push_back({order[l], placeIndex + 1});
    EXPECT_EQ(teams[order[l]].lastPlace, placeIndex + 1) << "team " << int{order[l]};
  }
  return lines;
}

TEST(BoutRankingOrder, TeamsAreListedByPlaceAndEqualPlacesInTeamOrder) {
  struct Case {
    const char* what;
    uint8_t places[4];
    std::vector<Line> want;
  };
  const Case cases[] = {
      {"four places", {3, 1, 4, 2}, {{1, 1}, {3, 2}, {0, 3}, {2, 4}}},
      {"two out in the same step", {2, 1, 3, 3}, {{1, 1}, {0, 2}, {2, 3}, {3, 3}}},
      {"nobody left standing: the last two share the win", {1, 3, 1, 4}, {{0, 1}, {2, 1}, {1, 3}, {3, 4}}},
      {"three teams out at once", {2, 2, 1, 2}, {{2, 1}, {0, 2}, {1, 2}, {3, 2}}},
  };
  for (const Case& c : cases) EXPECT_EQ(RankingLines(c.places), c.want) << c.what;
  // A team without a place (1 to 4) gets no line.
  TeamRecord teams[4];
  uint8_t order[4] = {};
  const uint8_t places[4] = {1, 0, 2, 5};
  EXPECT_EQ(BuildPlaceOrder(teams, places, order), 2);
  uint16_t placeIndex = 0, next = 0;
  EXPECT_EQ(NextRankingTeam(places, placeIndex, next), 0);
  EXPECT_EQ(NextRankingTeam(places, placeIndex, next), 2);
  EXPECT_EQ(NextRankingTeam(places, placeIndex, next), -1);
  EXPECT_EQ(placeIndex, 4);
}

// Girls with the place-points skills of both levels, and one without.
const char POINT_GIRLS[] =
    "#START\r\n"
    "#DEF\r\n#BASIC ミカ 0\r\n#ETC_SKILL 1 0\r\n#DEFEND\r\n"
    "#DEF\r\n#BASIC ユイ 1\r\n#ETC_SKILL 3 0 1 1\r\n#DEFEND\r\n"
    "#DEF\r\n#BASIC アンナ 2\r\n#ETC_SKILL 2 1\r\n#DEFEND\r\n"
    "#END\r\n";

TEST(BoutRankingPoints, PlacesGiveTwoHundredDownToFiftyAndTheGirlsSkillsScaleThem) {
  qvtest::TournamentWorld world{8, 0};
  TextReader data, script;
  data.OpenMemory(POINT_GIRLS, sizeof POINT_GIRLS - 1);
  script.OpenMemory(qvtest::TOURNAMENT_SCRIPT, sizeof qvtest::TOURNAMENT_SCRIPT - 1);
  ASSERT_EQ(LoadCheerGirlsFrom(data, &script), 1);
  ASSERT_EQ(g_CheerGirlCount, 3);
  const struct {
    const CheerGirl* girl;
    int want[4];
  } cases[] = {
      {nullptr, {200, 150, 100, 50}},
      {&g_CheerGirls[0], {240, 180, 120, 60}},
      {&g_CheerGirls[1], {160, 120, 80, 40}},
      {&g_CheerGirls[2], {200, 150, 100, 50}},
  };
  for (const auto& c : cases)
    for (int i = 0; i < 4; ++i)
      EXPECT_EQ(RankingLinePoints(i, c.girl), c.want[i]) << (c.girl ? c.girl->GetName() : "none") << " place " << i + 1;
}

// ---- the award winners ------------------------------------------------------------------------

struct Stats {
  int bouts = 0, score = 0, items = 0, best = 0, worst = 0;
};

// Four teams of six members without bouts; `set` gives some members values.
struct Fixture {
  TeamRecord teams[4];
  uint8_t ranks[4] = {1, 2, 3, 4};
  void Set(int t, int m, Stats s) {
    TeamMember& member = teams[t].members[m];
    member.bouts = static_cast<uint8_t>(s.bouts);
    member.runningScore = static_cast<int16_t>(s.score);
    member.items = static_cast<uint8_t>(s.items);
    member.bestScore = static_cast<int16_t>(s.best);
    member.worstScore = static_cast<int16_t>(s.worst);
  }
  uint16_t Winner(int award) {
    uint16_t w[AWARD_COUNT];
    ChooseAwardWinners(teams, ranks, w);
    return w[award - 1];
  }
};

TEST(AwardWinners, EachAwardGoesToItsBestMemberOrToNobody) {
  {
    // One bout each: nobody fought twice, so the fighting-spirit award has no winner.
    Fixture f;
    for (int t = 0; t < 4; ++t) f.Set(t, 0, {1, 10 * t, 0, 10 * t, 10 * t});
    EXPECT_EQ(f.Winner(1), NO_AWARD_WINNER);
    EXPECT_EQ(f.Winner(2), 30) << "the best running score";
    EXPECT_EQ(f.Winner(4), NO_AWARD_WINNER) << "nobody took an item";
  }
  {
    // Equal bouts in teams ranked 1 and 3: the team further behind wins.
    Fixture f;
    f.Set(0, 2, {3});
    f.Set(2, 5, {3});
    f.Set(1, 1, {2});
    EXPECT_EQ(f.Winner(1), 25);
    f.ranks[0] = 4;
    f.ranks[2] = 1;
    EXPECT_EQ(f.Winner(1), 2);
  }
  {
    // Every fighter below 0 and some members who never fought: their 0
    // beats the fighters, and they may not win.
    Fixture f;
    f.Set(0, 0, {2, -5});
    f.Set(1, 0, {1, -1});
    EXPECT_EQ(f.Winner(2), NO_AWARD_WINNER);
  }
  {
    // The score nearest 0 is the least serious fighter's.
    Fixture f;
    f.Set(0, 0, {2, 40});
    f.Set(1, 3, {2, -3});
    f.Set(3, 4, {1, 2});
    EXPECT_EQ(f.Winner(3), 34);
    // With equal scores from 0 up the better-ranked team's member, below 0
    // the worse-ranked one's: the rank is the last digit of a signed value.
    Fixture zero;
    zero.Set(1, 0, {1, 0});
    zero.Set(2, 0, {1, 0});
    EXPECT_EQ(zero.Winner(3), 10);
    Fixture minus;
    minus.Set(0, 1, {1, -1});
    minus.Set(3, 1, {1, -1});
    EXPECT_EQ(minus.Winner(3), 31);
  }
  {
    // The most items; the judges' prize for the best bout against twice the worst.
    Fixture f;
    f.Set(0, 0, {1, 0, 3, 50, 10});
    f.Set(2, 1, {1, 0, 5, 60, 0});
    f.Set(3, 2, {2, 0, 5, 30, -20});
    EXPECT_EQ(f.Winner(4), 32);
    EXPECT_EQ(f.Winner(5), 32) << "30 - 2 x -20 = 70 beats 60 and 30";
  }
}

TEST(AwardWinners, EqualValuesInOneTeamAreDrawnAtRandom) {
  Fixture f;
  f.Set(1, 2, {3});
  f.Set(1, 4, {3});
  int seen[2] = {};
  for (uint32_t seed = 0; seed < 40; ++seed) {
    SeedRandom(seed);
    const uint16_t w = f.Winner(1);
    ASSERT_TRUE(w == 12 || w == 14) << w;
    ++seen[w == 14];
  }
  EXPECT_GT(seen[0], 5);
  EXPECT_GT(seen[1], 5);
}

// ---- the final ranking's announcement ---------------------------------------------------------

// Records what the announcement does; a text counts as typed at once.
class Recorder final : public Announcer {
 public:
  void SetText(const char* text) override {
    log.push_back(std::string("set ") + text);
    complete = 0;
  }
  void AppendText(const char* text) override {
    log.push_back(std::string("+") + text);
    complete = 0;
  }
  void ClearAndReset() override {
    log.emplace_back("clear");
    complete = 0;
  }
  void Reset() override {
    log.emplace_back("reset");
    complete = 0;
  }
  int32_t FramesComplete() override { return complete++; }
  void PlaceFigure(int32_t t, int32_t rank, int32_t k, int32_t c) override {
    log.push_back("figure " + std::to_string(t) + " rank " + std::to_string(rank) + " x " +
                  std::to_string(FigureOffsetX(rank, k, c)));
  }
  void Leave() override { log.emplace_back("leave"); }
  std::vector<std::string> log;
  int32_t complete = 0;
};

std::vector<std::string> Announce(const int (&points)[4], int* frames = nullptr) {
  TeamRecord teams[4];
  const char* const names[4] = {"あか", "あお", "きいろ", "みどり"};
  for (int t = 0; t < 4; ++t) {
    teams[t].points = points[t];
    std::strcpy(teams[t].name, names[t]);
  }
  FinalRankingState s;
  StartFinalRanking(s, teams);
  Recorder r;
  int n = 0;
  for (; n < 20000 && (r.log.empty() || r.log.back() != "leave"); ++n) StepFinalRanking(s, teams, r);
  // Nothing more once it has left.
  for (int k = 0; k < 10; ++k) StepFinalRanking(s, teams, r);
  if (frames) *frames = n;
  return r.log;
}

const char INTRO[] = "set さぁ！　いよいよ　そうごう　じゅんいの　はっぴょうです！\\w[60]\\nあなたの　チームの　うんめいは！？";
const char CLOSING[] = "set いじょうで　vuzediruを　おわります。\\nみなさん　ほんとうに　おつかれさまでした$1";

TEST(FinalRankingAnnouncement, RanksAreNamedFromTheLastToTheChampionsSkippingOnesNobodyHolds) {
  int frames = 0;
  const std::vector<std::string> want{
      INTRO,
      "reset", "+では…　", "+だい４位！　", "+１００", "+点！　", "+みどりチーム", "+！！\\n",
      "+ビリケツ　ビリケツ。　つぎは　ガンバレよぉ～",
      "reset", "+だい３位！　", "+２５０", "+点！　", "+きいろチーム", "+！！\\n", "figure 2 rank 3 x 0",
      "+やったね！",
      "reset", "+そして！　", "+ゆうしょう！　", "+３００", "+点！　", "+あかチーム", "+！！\\n",
      "figure 0 rank 1 x -4",
      "+そして！　", "+あおチーム", "+！！\\n", "figure 1 rank 1 x 12",
      "clear", "+おめでと～",
      CLOSING, "leave"};
  EXPECT_EQ(Announce({300, 300, 250, 100}, &frames), want);
  // The timing, a text counting as typed at once: the introduction until
  // it has been complete for more than 120 frames (122); 4th: named at its
  // second frame, on after its fourth, the remark 120 frames complete (4 +
  // 121); 3rd: the same, the remark held past 420 (4 + 420); the champions:
  // 241 and 240 frames for the names, the remark past 420 (241 + 240 + 420);
  // the closing words 300 frames complete (302).
  EXPECT_EQ(frames, 122 + (4 + 121) + (4 + 420) + (241 + 240 + 420) + 302);
}

TEST(FinalRankingAnnouncement, FourChampionsAreNamedOneByOneThenTheAllTiedRemark) {
  const std::vector<std::string> want{
      INTRO,
      "reset", "+では…　", "+ゆうしょう！　", "+ー２０", "+点！　", "+あかチーム", "+！！\\n", "figure 0 rank 1 x -16",
      "+そして！　", "+あおチーム", "+！！\\n", "figure 1 rank 1 x -4",
      "clear", "+さらに！　", "+きいろチーム", "+！！\\n", "figure 2 rank 1 x 8",
      "+なんと！　", "+みどりチーム", "+まで！？\\n", "figure 3 rank 1 x 20",
      "clear",
      "+なんと　ぜんチームが　どうてんゆうしょう！？　ありえねぇ～\\n\\w[60]…なにか　やってない？\\w[60]　まあ　いっか",
      CLOSING, "leave"};
  EXPECT_EQ(Announce({-20, -20, -20, -20}), want);
}

TEST(FinalRankingAnnouncement, ThreeSharingSecondPlaceStandSideBySide) {
  const std::vector<std::string> log = Announce({500, 120, 120, 120});
  std::vector<std::string> figures;
  for (const std::string& line : log)
    if (line.rfind("figure", 0) == 0) figures.push_back(line);
  EXPECT_EQ(figures, (std::vector<std::string>{"figure 1 rank 2 x -16", "figure 2 rank 2 x -6",
                                               "figure 3 rank 2 x 4", "figure 0 rank 1 x 0"}));
  char text[32];
  FullWidthNumber(-1230, text, sizeof text);
  EXPECT_STREQ(text, "ー１２３０");
  FullWidthNumber(0, text, sizeof text);
  EXPECT_STREQ(text, "０");
}

// ---- the scenes in the Game ---------------------------------------------------------------------

class TournamentResultsScene : public qvtest::TournamentSceneTest {
 protected:
  void SetUp() override {
    TournamentSceneTest::SetUp();
    TournamentState& z = g_Game.tournament;
    z.Init();
    z.GameNum = 3;
    for (int t = 0; t < 4; ++t) {
      TeamRecord& team = z.teams[t];
      for (int m = 0; m < 6; ++m) team.members[m].roster = 6 * t + m;
      team.cheerGirl = static_cast<int16_t>(t);
      team.colour = static_cast<int16_t>(t);
      std::snprintf(team.name, sizeof team.name, "チーム%d", t);
    }
    g_Game.playMode = PLAY_MODE_TOURNAMENT;
    g_BattleSetup.humanCount = 1;
    qvtest::PlugPlayers(*host_, 2);
  }
  void TearDown() override {
    g_Game.EndDemoScene();
    std::memset(g_Game.outcome.teamPlaces, 0, sizeof g_Game.outcome.teamPlaces);
    TournamentSceneTest::TearDown();
  }
  void Frame(void (*update)(Game&), int p = 0, uint32_t buttons = 0) {
    qvtest::PadFrame(*host_, [update] { update(g_Game); }, p, buttons);
  }
  static TeamRecord& Team(int t) { return g_Game.tournament.teams[t]; }
};

TEST_F(TournamentResultsScene, TheRankingShowsALineAfterASecondThenEveryFourAndATakesItAtOnce) {
  const uint8_t places[4] = {2, 1, 3, 3};
  std::memcpy(g_Game.outcome.teamPlaces, places, 4);
  g_Game.tournament.boutIndex = 1;
  EnterBoutRanking(g_Game);
  g_Game.wipe.state = WIPE_NONE;
  ASSERT_NE(g_Game.stage.GetObject(0), nullptr) << "the script places the girl";
  std::vector<int> lineFrames;
  int points[4] = {};
  for (int frame = 1; frame <= 700; ++frame) {
    const int before = g_Game.tournament.rankingLineTeam;
    Frame(UpdateBoutRanking);
    const int team = g_Game.tournament.rankingLineTeam;
    if (team != before) {
      lineFrames.push_back(frame);
      points[team] = Team(team).points;
      EXPECT_EQ(g_Game.stage.GetObject(0)->GetProfile(), Team(team).cheerGirl);
      const CheerGirl& girl = g_CheerGirls[Team(team).cheerGirl];
      const std::string words = std::string(girl.GetName()) + "「" + girl.GetMessage(Team(team).lastPlace - 1);
      EXPECT_EQ(g_Game.messageWindow.GetText(), words);
    }
  }
  EXPECT_EQ(lineFrames, (std::vector<int>{61, 302, 543}));
  // Player 1's A shows the fourth line at once, a second press leaves for
  // the next bout entry.
  Frame(UpdateBoutRanking, 0, qvtest::PAD_A);
  EXPECT_EQ(g_Game.tournament.rankingLineTeam, 3);
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
  for (int k = 0; k < 3; ++k) Frame(UpdateBoutRanking);
  Frame(UpdateBoutRanking, 0, qvtest::PAD_A);
  EXPECT_EQ(g_Game.nextScene, SCENE_BOUT_ENTRY);
  EXPECT_EQ(g_Game.wipe.state, WIPE_CLOSING);
  for (int t = 0; t < 4; ++t) {
    EXPECT_EQ(Team(t).lastPlace, places[t]);
    const int want = RankingLinePoints(places[t] - 1, &g_CheerGirls[Team(t).cheerGirl]);
    EXPECT_EQ(Team(t).points, want) << "team " << t;
    if (t < 3) {
      EXPECT_EQ(points[t], want);
    }
  }
}

TEST_F(TournamentResultsScene, AfterTheLastBoutTheRankingLeadsToTheAwards) {
  const uint8_t places[4] = {1, 2, 3, 4};
  std::memcpy(g_Game.outcome.teamPlaces, places, 4);
  g_Game.tournament.boutIndex = 3;
  EnterBoutRanking(g_Game);
  g_Game.wipe.state = WIPE_NONE;
  // Player 2 leads no team: its A does nothing.
  for (int k = 0; k < 10; ++k) Frame(UpdateBoutRanking, 1, qvtest::PAD_A);
  EXPECT_EQ(g_Game.tournament.rankingLineTeam, -1);
  for (int k = 0; k < 5 && g_Game.nextScene == SCENE_NONE; ++k) {
    Frame(UpdateBoutRanking);
    Frame(UpdateBoutRanking, 0, qvtest::PAD_A);
  }
  EXPECT_EQ(g_Game.nextScene, SCENE_AWARDS);
}

TEST_F(TournamentResultsScene, AScriptWithoutTheGirlsFigureStillRanksTheTeams) {
  // Only the uniforms of teams 1 and 2 are there: the others take the first.
  qvtest::TempDir dir;
  fs::create_directories(dir.Path() / "Demo");
  fs::create_directories(dir.Path() / "Graphic");
  qvtest::WriteText(dir.Path() / "Demo" / "ZW_Result1.txt", "#MOVE\r\n*1st\r\n254\r\n#MOVEEND\r\n");
  for (const char* file : {"CheerGirl_Palette01.bin", "CheerGirl_Palette02.bin"})
    fs::copy_file(fs::current_path() / "Graphic" / file, dir.Path() / "Graphic" / file);
  const auto uniform = [](const char* file) {
    RgbQuad quads[BMP_PALETTE_SIZE] = {};
    EXPECT_EQ(ReadPaletteFile(file, quads), 1) << file;
    ColorTable table;
    table.CreateFromRGBQuad(quads, BMP_PALETTE_SIZE);
    return std::vector<uint16_t>(table.GetEntries(), table.GetEntries() + table.GetCount());
  };
  const std::vector<uint16_t> first = uniform("Graphic\\CheerGirl_Palette01.bin");
  const std::vector<uint16_t> second = uniform("Graphic\\CheerGirl_Palette02.bin");
  ASSERT_NE(first, second);
  const fs::path old = fs::current_path();
  fs::current_path(dir.Path());
  const uint8_t places[4] = {4, 3, 2, 1};
  std::memcpy(g_Game.outcome.teamPlaces, places, 4);
  g_Game.tournament.boutIndex = 1;
  EnterBoutRanking(g_Game);
  g_Game.wipe.state = WIPE_NONE;
  EXPECT_EQ(g_Game.stage.GetObject(0), nullptr);
  std::vector<std::vector<uint16_t>> uniforms;
  for (int k = 0; k < 4; ++k) {
    Frame(UpdateBoutRanking);
    Frame(UpdateBoutRanking, 0, qvtest::PAD_A);
    const ColorTable& t = g_PlayerColorTables[0];
    uniforms.emplace_back(t.GetEntries(), t.GetEntries() + t.GetCount());
  }
  fs::current_path(old);
  EXPECT_EQ(g_Game.tournament.rankingLineTeam, 0);
  for (int t = 0; t < 4; ++t)
    EXPECT_EQ(Team(t).points, RankingLinePoints(places[t] - 1, &g_CheerGirls[t])) << "team " << t;
  // The lines come for teams 3, 2, 1 and 0.
  EXPECT_EQ(uniforms[0], first) << "team 3's file is missing";
  EXPECT_EQ(uniforms[2], second);
  EXPECT_EQ(uniforms[3], first);
}

TEST_F(TournamentResultsScene, TheAwardsComeEveryFourStepsAndAddTheirPoints) {
  // Team 2's member 1 fought every bout with the best score; team 0's
  // member 0 took the items; nobody else fought.
  Team(2).members[1].bouts = 3;
  Team(2).members[1].runningScore = 40;
  Team(2).members[1].bestScore = 30;
  Team(0).members[0].bouts = 1;
  Team(0).members[0].runningScore = 2;
  Team(0).members[0].items = 4;
  Team(0).points = 100;
  EnterAwards(g_Game);
  g_Game.wipe.state = WIPE_NONE;
  const AwardsState& s = Awards();
  EXPECT_EQ(s.winners[0], 21);
  EXPECT_EQ(s.winners[1], 21);
  EXPECT_EQ(s.winners[2], 0) << "2 is nearer 0 than 40";
  EXPECT_EQ(s.winners[3], 0);
  EXPECT_EQ(s.winners[4], 21);
  EXPECT_EQ(Team(0).rank, 1);
  EXPECT_EQ(Team(2).rank, 2);
  // The introduction: the awards begin 500 frames in, each line a step
  // every 60 frames, its points with the third.
  int frame = 0;
  auto runTo = [&](int until) {
    while (frame < until) {
      Frame(UpdateAwards);
      ++frame;
    }
  };
  runTo(500);
  EXPECT_EQ(s.line, 0);
  runTo(501);
  EXPECT_EQ(s.line, 1);
  runTo(501 + 120);
  EXPECT_EQ(s.step, 2);
  EXPECT_EQ(Team(2).points, 0);
  runTo(501 + 180);
  EXPECT_EQ(Team(2).points, 100);
  runTo(501 + 2 * 240 + 180);
  EXPECT_EQ(s.line, 3);
  EXPECT_EQ(Team(2).points, 300);
  EXPECT_EQ(Team(0).points, 0) << "the least serious fighter's team loses 100";
  // A shows the next step at once.
  Frame(UpdateAwards, 0, qvtest::PAD_A);
  ++frame;
  EXPECT_EQ(s.line, 4);
  EXPECT_EQ(s.step, 0);
  runTo(frame + 2 * 240 + 60);
  EXPECT_EQ(s.line, 6);
  EXPECT_EQ(Team(0).points, 50);
  EXPECT_EQ(Team(2).points, 400);
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
  runTo(frame + 540);
  EXPECT_EQ(g_Game.nextScene, SCENE_FINAL_RANKING);
}

TEST_F(TournamentResultsScene, OnlyPlayerOnesAEndsTheEnding) {
  EnterTournamentEnding(g_Game);
  g_Game.wipe.state = WIPE_NONE;
  EXPECT_GT(g_Game.stage.GetObjectCount(), 0);
  for (int k = 0; k < 30; ++k) Frame(UpdateTournamentEnding, 1, qvtest::PAD_A);
  EXPECT_EQ(g_Game.nextScene, SCENE_NONE);
  Frame(UpdateTournamentEnding, 0, qvtest::PAD_A);
  EXPECT_EQ(g_Game.nextScene, SCENE_TITLE);
}

}  // namespace
