// Scenes 24 to 27 as the scene machine runs them. The bout ranking shows a
// line a team on the board of its script while the team's cheer girl plays
// her scene for the place; the awards draw their lines into the menu canvas
// under a cheering crowd; the final ranking announces the teams from the
// last to the champions, who step onto the podium of its script; the ending
// plays its script until player 1 presses A.
#include "modes/TournamentResults.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "battle/BattlePictures.h"
#include "data/BattleSetup.h"
#include "data/CheerGirl.h"
#include "data/HeadTable.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/ScriptLabels.h"
#include "data/SkinColor.h"
#include "data/StageObject.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "modes/ModeScenes.h"
#include "platform/ColorTable.h"
#include "platform/InputPad.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"
#include "platform/TextReader.h"

namespace {

constexpr int32_t TEAMS = TOURNAMENT_TEAM_COUNT;
constexpr int32_t BUTTON_A = 0;
constexpr int32_t TYPING_SPEED = 4;
constexpr int32_t BODY_STYLES = 5;

BoutRankingState g_boutRanking;
AwardsState g_awards;
FinalRankingState g_finalRanking;

const CheerGirl* GirlOf(const TeamRecord& team) {
  return g_CheerGirls && team.cheerGirl >= 0 && team.cheerGirl < g_CheerGirlCount ? &g_CheerGirls[team.cheerGirl]
                                                                                    : nullptr;
}

int32_t Humans() { return std::min<int32_t>(g_BattleSetup.humanCount, PLAYER_COUNT); }

// Reads every human's pad once: a key tapped while the scene before read
// none is taken here, so that it does not act the moment this scene opens.
void SettlePads(int32_t players) {
  for (int32_t p = 0; p < players; ++p) UpdatePlayerInput(p);
}

// A of any human player, read once the wipe is over.
bool AnyHumanPressedA(Game& g) {
  if (g.wipeState != WIPE_NONE) return false;
  bool pressed = false;
  for (int32_t p = 0; p < Humans(); ++p) {
    UpdatePlayerInput(p);
    if (IsButtonTriggered(p, BUTTON_A)) pressed = true;
  }
  return pressed;
}

// The scene made current behind its opening wipe, no ranking line shown.
void OpenScene(Game& g, int32_t scene) {
  g.scene = scene;
  g.wipeState = WIPE_OPENING;
  g.tournament.rankingLineTeam = -1;
}

void TickAndDrawStage(Game& g) {
  g.stage.UpdateObjects();
  g.stage.Draw();
}

void UpdateAndDrawWindow(Game& g) {
  g.messageWindow.Update();
  g.messageWindow.Draw();
}

void AsciiNumber(int32_t x, int32_t y, const char* format, int32_t value, int32_t target) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  DrawAsciiText(x, y, text, 0, target);
}

// ---- the bout ranking ---------------------------------------------------------------------

// The girl's colours for team t: her team's file, or the first one when
// that cannot be read, so that a broken file never shows stray colours.
void LoadCheerGirlColours(int32_t t) {
  RgbQuad work[BMP_PALETTE_SIZE] = {};
  char path[48];
  std::snprintf(path, sizeof path, "Graphic\\CheerGirl_Palette%02d.bin", t + 1);
  if (!ReadPaletteFile(path, work) && !ReadPaletteFile("Graphic\\CheerGirl_Palette01.bin", work)) return;
  g_PlayerColorTables[0].CreateFromRGBQuad(work, BMP_PALETTE_SIZE);
}

void DrawBoutRankingLine(Game& g, BoutRankingState& s, int32_t t) {
  TeamRecord& team = g.tournament.teams[t];
  const CheerGirl* girl = GirlOf(team);
  const int32_t points = RankingLinePoints(s.placeIndex, girl);
  team.points += points;
  const int32_t back = g.stage.GetBackPattern();
  if (back < 0) return;
  const int32_t y = 24 * (s.line - 1) + 88;
  AsciiNumber(152, y, "%d", s.placeIndex + 1, back);
  DrawText(160, y, "位", 0, back);
  DrawText(176, y, team.name, 0, back);
  AsciiNumber(272, y + 8, "%3d", points, back);
  DrawText(296, y + 8, "点", 0, back);
  const Rect box{24, 144, 104, 160};
  g_Screen.FillRectTo(&box, 0, back);
  if (girl) {
    const int32_t length = static_cast<int32_t>(std::strlen(girl->GetName()));
    DrawText(64 - (length / 4) * 8, 152, girl->GetName(), 0, back);
  }
}

// The new line's team: the girl's scene, her colours and her words.
void ShowRankingLine(Game& g, BoutRankingState& s) {
  if (s.line < 1 || s.line > s.placeCount) return;
  const int32_t t = s.placeOrder[s.line - 1];
  g.tournament.rankingLineTeam = t;
  const TeamRecord& team = g.tournament.teams[t];
  const CheerGirl* girl = GirlOf(team);
  // A script without the girl's figure still ranks the teams.
  if (StageObject* figure = g.stage.GetObject(0); figure && girl) {
    figure->SetProfile(team.cheerGirl);
    const int32_t label = girl->GetResultLabel(s.placeIndex);
    if (label >= 0) figure->JumpTo(label);
  }
  LoadCheerGirlColours(t);
  g.messageWindow.ClearSurface();
  if (girl) {
    const char* words = girl->GetMessage(s.placeIndex);
    char text[MessageWindow::TEXT_CAPACITY];
    std::snprintf(text, sizeof text, "%s「%s", girl->GetName(), words ? words : "");
    g.messageWindow.SetText(text, TYPING_SPEED);
  } else {
    g.messageWindow.Reset();
  }
  DrawBoutRankingLine(g, s, t);
}

// ---- the awards ------------------------------------------------------------------------------

const TeamMember* WinnerOf(Game& g, uint16_t w, const TeamRecord** team) {
  if (w == NO_AWARD_WINNER || w / 10 >= TEAMS || w % 10 >= TEAM_MEMBER_COUNT) return nullptr;
  *team = &g.tournament.teams[w / 10];
  return &(*team)->members[w % 10];
}

void AwardStep(Game& g, AwardsState& s) {
  const int32_t a = s.line - 1;
  const int32_t y = 28 * a + 52;
  const TeamRecord* team = nullptr;
  const TeamMember* m = WinnerOf(g, s.winners[a], &team);
  switch (s.step) {
    case 0: DrawText(32, y, AWARDS[a].name, 0, g_MenuCanvas); break;
    case 1:
      if (!m) break;
      DrawText(168, y, team->name, 0, g_MenuCanvas);
      if (const CharProfile* who = m->GetMemberCharacter()) DrawText(168, y + 12, who->GetName(), 0, g_MenuCanvas);
      break;
    case 2:
      if (!m) break;
      AsciiNumber(248, y + 12, "%4d", AWARDS[a].points, g_MenuCanvas);
      DrawText(280, y + 12, "点", 0, g_MenuCanvas);
      g.tournament.teams[s.winners[a] / 10].points += AWARDS[a].points;
      break;
    default: break;
  }
  // The crowd cheers a winner, but not the one nobody wants to be.
  if (m && (s.step == 1 || s.step == 2) && a != 2 && g.sceneCounters[0] >= 0)
    g_Sound.PlaySample(g.sceneCounters[0], -1, 100, 100, 0);
  if (++s.step > 3) {
    s.step = 0;
    ++s.line;
    g.sceneCounters[1] = 0;
  }
}

// ---- the final ranking ----------------------------------------------------------------------

// The Game's message window and the script's figure objects.
class SceneAnnouncer final : public Announcer {
 public:
  explicit SceneAnnouncer(Game& g) : g_(g) {}
  void SetText(const char* text) override { g_.messageWindow.SetText(text, TYPING_SPEED); }
  void AppendText(const char* text) override { g_.messageWindow.AppendText(text); }
  void ClearAndReset() override {
    g_.messageWindow.ClearSurface();
    g_.messageWindow.Reset();
  }
  // The words of the rank before are wiped with it: the new ones are typed
  // from the window's first column.
  void Reset() override { ClearAndReset(); }
  int32_t FramesComplete() override { return g_.messageWindow.GetFinishedFrames(); }
  void PlaceFigure(int32_t t, int32_t rank, int32_t k, int32_t c) override {
    FinalRankingState& s = g_finalRanking;
    StageObject* figure = g_.stage.GetObject(s.figuresPlaced + 2);
    const TeamMember& lead = g_.tournament.teams[t].members[0];
    if (figure) {
      figure->SetFramePattern(s.bodyPattern > 0 ? s.bodyPattern + (lead.style < BODY_STYLES ? lead.style : 0) : -1);
      figure->SetProfile(lead.roster);
      figure->SetPalette(static_cast<int8_t>(t));
      figure->SetOffsetX(FigureOffsetX(rank, k, c));
      if (s.labels[rank - 1] >= 0) figure->JumpTo(s.labels[rank - 1]);
    }
    ++s.figuresPlaced;
  }
  void Leave() override { g_.RequestScene(SCENE_TOURNAMENT_ENDING); }

 private:
  Game& g_;
};

void LoadFinalRankingBodies(FinalRankingState& s) {
  s.bodyPattern = 0;
  for (int32_t n = 1; n <= BODY_STYLES; ++n) {
    char path[48];
    std::snprintf(path, sizeof path, "Graphic\\ZW_Result3_Body%02d.bmp", n);
    EntryPatParam param;
    param.cellWidth = -1;
    param.cellHeight = -1;
    param.count = 1;
    param.keyIndex = 0;
    param.colorTable = &g_PlayerColorTables[n - 1];
    if (g_Screen.LoadBmpEntryPat(path, param) >= 1 && s.bodyPattern == 0) s.bodyPattern = param.first;
  }
}

// Team t's figure colours: its team palette in the skin of its first member.
void LoadFigureColours(const TeamRecord& team, int32_t t) {
  RgbQuad work[BMP_PALETTE_SIZE] = {};
  if (team.colour < 0 || !ReadPaletteNumber(team.colour + 1, work)) ReadPaletteNumber(1, work);
  ColorTable& table = g_PlayerColorTables[t];
  table.CreateFromRGBQuad(work, BMP_PALETTE_SIZE);
  const int32_t roster = team.members[0].roster;
  if (roster >= 0 && roster < g_RosterCount && g_Roster && g_Skins) {
    const uint8_t skin = g_Roster[roster].GetSkinIndex();
    if (skin < g_SkinCount) g_Skins[skin].ApplyTo(table);
  }
}

// The head of every team's first member, for its figure on the podium.
void BuildLeadHeads(const Game& g) {
  ResetBattleSkins();
  if (!g_HeadSkinPat || !g_Roster) return;
  for (const TeamRecord& team : g.tournament.teams) {
    const int32_t roster = team.members[0].roster;
    if (roster < 0 || roster >= g_RosterCount) continue;
    const uint8_t h = g_Roster[roster].GetHead(), skin = g_Roster[roster].GetSkinIndex();
    if (h < g_HeadCount && skin < g_SkinCount && g_HeadSkinPat[h]) g_HeadSkinPat[h][skin] = 1;
  }
  BuildHeadIcons();
}

void ResolvePodiumLabels(FinalRankingState& s, const char* path) {
  static const char* const NAMES[3] = {"*1st", "*2nd", "*3rd"};
  for (int32_t& label : s.labels) label = -1;
  TextReader reader;
  if (!reader.Open(path)) return;
  auto labels = std::make_unique<ScriptLabel[]>(MAX_SCRIPT_LABELS);
  int32_t count = 0;
  CollectMoveLabels(&reader, labels.get(), MAX_SCRIPT_LABELS, &count);
  for (int32_t i = 0; i < 3; ++i) s.labels[i] = ResolveLabel(labels.get(), MAX_SCRIPT_LABELS, NAMES[i], -1);
}

const char* const RANK_TITLES[5] = {"", "ゆうしょう！　", "だい２位！　", "だい３位！　", "だい４位！　"};
const char* const RANK_REMARKS[5] = {"", "おめでと～", "バンザイ！", "やったね！",
                                     "ビリケツ　ビリケツ。　つぎは　ガンバレよぉ～"};

}  // namespace

const AwardRow AWARDS[AWARD_COUNT] = {
    {"かんとうしょう", 100},
    {"さいゆうしゅうせんしゅしょう", 200},
    {"なめてるやつでしょう", -100},
    {"がめつかったでしょう", 50},
    {"しんさいんとくべつしょう", 100},
};

BoutRankingState& BoutRanking() { return g_boutRanking; }
AwardsState& Awards() { return g_awards; }
FinalRankingState& FinalRanking() { return g_finalRanking; }

int32_t BuildPlaceOrder(TeamRecord (&teams)[TOURNAMENT_TEAM_COUNT], const uint8_t* places,
                        uint8_t (&order)[TOURNAMENT_TEAM_COUNT]) {
  int32_t count = 0;
  for (uint8_t p = 1; p <= TEAMS; ++p)
    for (int32_t t = 0; t < TEAMS && count < TEAMS; ++t)
      if (places[t] == p) {
        order[count++] = static_cast<uint8_t>(t);
        teams[t].lastPlace = p;
      }
  return count;
}

int32_t NextRankingTeam(const uint8_t* places, uint16_t& placeIndex, uint16_t& nextTeam) {
  while (placeIndex < TEAMS) {
    for (int32_t t = nextTeam; t < TEAMS; ++t)
      if (places[t] == placeIndex + 1) {
        nextTeam = static_cast<uint16_t>(t + 1);
        return t;
      }
    ++placeIndex;
    nextTeam = 0;
  }
  return -1;
}

int32_t RankingLinePoints(int32_t placeIndex, const CheerGirl* girl) {
  const int32_t shares = TEAMS - placeIndex;
  if (girl && girl->HasSkill(1, 0)) return shares * 300 / 5;
  if (girl && girl->HasSkill(1, 1)) return shares * 200 / 5;
  return shares * 50;
}

void RankTeams(const TeamRecord (&teams)[TOURNAMENT_TEAM_COUNT], uint8_t (&ranks)[TOURNAMENT_TEAM_COUNT]) {
  for (int32_t t = 0; t < TEAMS; ++t) {
    int32_t ahead = 0;
    for (const TeamRecord& other : teams) ahead += other.points > teams[t].points ? 1 : 0;
    ranks[t] = static_cast<uint8_t>(1 + ahead);
  }
}

void ChooseAwardWinners(const TeamRecord (&teams)[TOURNAMENT_TEAM_COUNT], const uint8_t (&ranks)[TOURNAMENT_TEAM_COUNT],
                        uint16_t (&winners)[AWARD_COUNT]) {
  constexpr int32_t N = TEAMS * TEAM_MEMBER_COUNT;
  for (int32_t a = 0; a < AWARD_COUNT; ++a) {
    // The team's rank as the last digit: with equal values the member of
    // the team further behind wins.
    int32_t v[N];
    bool mayWin[N], fought[N];
    for (int32_t i = 0; i < N; ++i) {
      const TeamMember& m = teams[i / TEAM_MEMBER_COUNT].members[i % TEAM_MEMBER_COUNT];
      const int32_t rank = ranks[i / TEAM_MEMBER_COUNT];
      fought[i] = m.bouts > 0;
      switch (a) {
        case 0:
          v[i] = m.bouts * 10 + rank;
          mayWin[i] = m.bouts >= 2;
          break;
        case 1:
        case 2:
          v[i] = fought[i] ? m.runningScore * 10 + rank : 0;
          mayWin[i] = fought[i];
          break;
        case 3:
          v[i] = m.items * 10 + rank;
          mayWin[i] = m.items > 0;
          break;
        default:
          v[i] = (m.bestScore - 2 * m.worstScore) * 10 + rank;
          mayWin[i] = true;
          break;
      }
    }
    int32_t candidates[N], count = 0;
    for (int32_t i = 0; i < N; ++i) {
      if (!mayWin[i]) continue;
      bool beaten = false;
      for (int32_t j = 0; j < N && !beaten; ++j) {
        if (j == i) continue;
        beaten = a == 2 ? fought[j] && std::abs(v[j]) < std::abs(v[i]) : v[j] > v[i];
      }
      if (!beaten) candidates[count++] = i;
    }
    if (count == 0) {
      winners[a] = NO_AWARD_WINNER;
      continue;
    }
    const int32_t w = candidates[Random() % count];
    winners[a] = static_cast<uint16_t>((w / TEAM_MEMBER_COUNT) * 10 + w % TEAM_MEMBER_COUNT);
  }
}

int32_t FigureOffsetX(int32_t rank, int32_t k, int32_t c) {
  switch (c) {
    case 2: return rank == 2 ? 16 * k - 12 : 16 * k - 4;
    case 3: return rank == 1 ? 16 * k - 16 : 10 * k - 16;
    case 4: return 12 * k - 16;
    default: return 0;
  }
}

void FullWidthNumber(int32_t value, char* out, int32_t size) {
  static const char* const DIGITS[10] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
  std::string text = value < 0 ? "ー" : "";
  const std::string digits = std::to_string(value < 0 ? -static_cast<int64_t>(value) : int64_t{value});
  for (const char d : digits) text += DIGITS[d - '0'];
  std::snprintf(out, static_cast<size_t>(size), "%s", text.c_str());
}

void StartFinalRanking(FinalRankingState& s, const TeamRecord (&teams)[TOURNAMENT_TEAM_COUNT]) {
  s.stage = 0;
  s.frames = 0;
  s.figuresPlaced = 0;
  s.ranksAnnounced = 0;
  s.count = s.left = 0;
  RankTeams(teams, s.ranks);
  std::fill(std::begin(s.rankCounts), std::end(s.rankCounts), uint8_t{0});
  for (const uint8_t r : s.ranks) ++s.rankCounts[r];
}

void StepFinalRanking(FinalRankingState& s, const TeamRecord (&teams)[TOURNAMENT_TEAM_COUNT], Announcer& out) {
  if (s.stage == 0) {
    if (s.frames == 0)
      out.SetText("さぁ！　いよいよ　そうごう　じゅんいの　はっぴょうです！\\w[60]\\nあなたの　チームの　うんめいは！？");
    if (out.FramesComplete() > 120) {
      s.frames = 0;
      s.stage = 1;
    }
  } else if (s.stage <= 4) {
    if (s.frames == 1) {
      s.rank = 5 - s.stage;
      while (s.rank > 1 && s.rankCounts[s.rank] == 0) --s.rank;
      s.stage = static_cast<uint8_t>(5 - s.rank);
      s.count = s.left = s.rankCounts[s.rank];
      int32_t listed = 0;
      for (int32_t t = 0; t < TEAMS; ++t)
        if (s.ranks[t] == s.rank) s.teams[listed++] = static_cast<uint8_t>(t);
      out.Reset();
      if (s.ranksAnnounced == 0) out.AppendText("では…　");
      else if (s.rank == 1) out.AppendText("そして！　");
      out.AppendText(RANK_TITLES[s.rank]);
      ++s.ranksAnnounced;
    }
    const int32_t k = s.count - s.left;
    if (s.frames == 2 && s.left > 0) {
      const int32_t t = s.teams[k];
      if (k == 1) {
        out.AppendText("そして！　");
      } else if (k == 2) {
        out.ClearAndReset();
        out.AppendText("さらに！　");
      } else if (k == 3) {
        out.AppendText("なんと！　");
      }
      if (k == 0) {
        char points[64];
        FullWidthNumber(teams[t].points, points, sizeof points);
        out.AppendText(points);
        out.AppendText("点！　");
      }
      char name[TEAM_NAME_SIZE + 16];
      std::snprintf(name, sizeof name, "%sチーム", teams[t].name);
      out.AppendText(name);
      out.AppendText(k == 3 ? "まで！？\\n" : "！！\\n");
      if (s.rank <= 3) out.PlaceFigure(t, s.rank, k, s.count);
    } else if (s.frames == 2) {
      if (k == 2 || k == 4) out.ClearAndReset();
      out.AppendText(k == 4 ? "なんと　ぜんチームが　どうてんゆうしょう！？　ありえねぇ～\\n\\w[60]…なにか　やってない？\\w[60]　まあ　いっか"
                        : RANK_REMARKS[s.rank]);
    }
    const bool next = (s.rank == 4 && out.FramesComplete() >= 120) || (s.left == 1 && s.count == 1 && s.frames > 3) ||
                      (s.left == 3 && s.count == 3 && s.frames > 3) || (s.left > 0 && s.frames >= 241) ||
                      (s.left == 0 && s.frames > 420);
    if (next && s.left > 0) {
      --s.left;
      s.frames = 1;
    } else if (next) {
      ++s.stage;
      s.frames = 0;
    }
  } else if (s.stage == 5) {
    if (s.frames == 1)
      out.SetText("いじょうで　vuzediruを　おわります。\\nみなさん　ほんとうに　おつかれさまでした$1");
    if (s.frames > 1 && out.FramesComplete() >= 300) {
      out.Leave();
      s.stage = 6;  // left: nothing more is said
    }
  }
  ++s.frames;
}

// ---- the scenes ----------------------------------------------------------------------------

void EnterBoutRanking(Game& g) {
  BoutRankingState& s = g_boutRanking;
  s = BoutRankingState{};
  OpenScene(g, SCENE_BOUT_RANKING);
  s.placeCount = static_cast<uint8_t>(BuildPlaceOrder(g.tournament.teams, g.teamPlaces, s.placeOrder));
  SettlePads(Humans());
  g.stage.Clear();
  g.stage.LoadDemo("Demo\\ZW_Result1.txt");
  g.messageWindow.CreateSurface();
  g.PlayBgm("CheerGirls.wav", 1, 0);
}

void UpdateBoutRanking(Game& g) {
  BoutRankingState& s = g_boutRanking;
  if (AnyHumanPressedA(g)) s.frames = RANKING_LINE_FRAMES;
  ++s.frames;
  const bool due = s.frames > RANKING_LINE_FRAMES || (s.line == 0 && s.frames > RANKING_FIRST_LINE_FRAMES);
  if (due && g.wipeState != WIPE_CLOSING) {
    NextRankingTeam(g.teamPlaces, s.placeIndex, s.nextTeam);
    s.frames = 0;
    if (++s.line > TEAMS) {
      g.RequestScene(g.tournament.boutIndex < g.tournament.GameNum ? SCENE_BOUT_ENTRY : SCENE_AWARDS);
    } else {
      ShowRankingLine(g, s);
    }
  }
  TickAndDrawStage(g);
  UpdateAndDrawWindow(g);
}

void EnterAwards(Game& g) {
  AwardsState& s = g_awards;
  s = AwardsState{};
  OpenScene(g, SCENE_AWARDS);
  g.sceneCounters[1] = 0;
  g_Sound.PauseBgm();
  g_Screen.FillRectTo(nullptr, 0, g_MenuCanvas);
  EntryPatParam back;
  back.cellWidth = -1;
  back.cellHeight = -1;
  back.count = 1;
  back.keyIndex = -1;
  if (g_Screen.LoadBmpEntryPat("Graphic\\ZW_Result2.bmp", back) >= 1) {
    DrawPatInfo info;
    info.PatNum = back.first;
    g_Screen.DrawPatToPat(g_MenuCanvas, info);
    g_Screen.ReleasePat(back.first);
  }
  g.sceneCounters[0] = g_Sound.LoadSample("Sound\\Cheer&Whistle.wav");
  uint8_t ranks[TEAMS];
  RankTeams(g.tournament.teams, ranks);
  for (int32_t t = 0; t < TEAMS; ++t) g.tournament.teams[t].rank = ranks[t];
  ChooseAwardWinners(g.tournament.teams, ranks, s.winners);
  g.messageWindow.CreateSurface();
  SettlePads(Humans());
}

void UpdateAwards(Game& g) {
  AwardsState& s = g_awards;
  int32_t& frames = g.sceneCounters[1];
  if (g.wipeState == WIPE_NONE) {
    if (AnyHumanPressedA(g) && s.line >= 1 && s.line <= AWARD_COUNT) frames = 60;
    if (s.line == 0) {
      if (frames == 260) g.PlayBgm("ZW_Result1.wav", 0, 0);
      if (frames == 500) {
        g.PlayBgm("ZW_Result2.wav", 1, 0);
        g.messageWindow.ClearSurface();
        g.messageWindow.Reset();
        frames = 0;
        s.line = 1;
      }
    } else if (s.line <= AWARD_COUNT) {
      if (frames % 60 == 0) AwardStep(g, s);
    } else if (frames > 539) {
      g.RequestScene(SCENE_FINAL_RANKING);
    }
    if (frames == 0 && s.line == 0)
      g.messageWindow.SetText(
          "いじょうで　ぜんしあいが　しゅうりょうしました。\\n\\w[60]つづいて　かくこじんしょうを　はっぴょういたします！",
          TYPING_SPEED);
    else if (frames == 0 && s.line == AWARD_COUNT + 1)
      g.messageWindow.SetText(
          "いじょうの　みなさん！　ほんとに　おめでとうございました！\\n\\w[60]さぁ　つぎは　いよいよ　チームじゅんいの　はっぴょうです！",
          TYPING_SPEED);
    ++frames;
  }
  DrawPatInfo canvas;
  canvas.PatNum = g_MenuCanvas;
  g_Screen.DrawPat(canvas);
  UpdateAndDrawWindow(g);
}

void EnterFinalRanking(Game& g) {
  FinalRankingState& s = g_finalRanking;
  OpenScene(g, SCENE_FINAL_RANKING);
  StartFinalRanking(s, g.tournament.teams);
  ResolvePodiumLabels(s, "Demo\\ZW_Result3.txt");
  g.stage.Clear();
  g.stage.LoadDemo("Demo\\ZW_Result3.txt");
  g.messageWindow.CreateSurface();
  // After the script's pictures, so that its end releases these with them.
  BuildLeadHeads(g);
  LoadFinalRankingBodies(s);
  for (int32_t t = 0; t < TEAMS; ++t) LoadFigureColours(g.tournament.teams[t], t);
}

void UpdateFinalRanking(Game& g) {
  SceneAnnouncer out(g);
  if (g.wipeState != WIPE_CLOSING) StepFinalRanking(g_finalRanking, g.tournament.teams, out);
  TickAndDrawStage(g);
  UpdateAndDrawWindow(g);
}

void EnterTournamentEnding(Game& g) {
  OpenScene(g, SCENE_TOURNAMENT_ENDING);
  // The podium's head icons went with the final ranking's script.
  ResetBattleSkins();
  // The final ranking reads no input: a tap made then must not end this.
  SettlePads(1);
  g.stage.Clear();
  g.stage.LoadDemo("Demo\\ZW_End.txt");
  g.PlayBgm("ZW_End.wav", 1, 0);
}

void UpdateTournamentEnding(Game& g) {
  if (g.wipeState == WIPE_NONE) {
    UpdatePlayerInput(0);
    if (IsButtonTriggered(0, BUTTON_A)) {
      g.ReturnToTitle();
      return;
    }
  }
  TickAndDrawStage(g);
}
