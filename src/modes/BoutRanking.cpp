// The bout ranking after every bout: a line a team on the board of its
// script, from the winners down, while the team's cheer girl plays her
// scene for the place and says her words; then the next bout or the awards.
#include "data/MusicTitles.h"
#include "modes/TournamentResults.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "data/CheerGirl.h"
#include "data/Palette.h"
#include "data/StageObject.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "host/Host.h"
#include "modes/ModeScenes.h"
#include "modes/SceneKit.h"
#include "platform/ColorTable.h"
#include "platform/Screen.h"

namespace {

constexpr int32_t TEAMS = TOURNAMENT_TEAM_COUNT;

BoutRankingState g_boutRanking;

constexpr const char* FIRST_UNIFORM = "Graphic\\CheerGirl_Palette01.bin";

// The colours the script's figure was loaded in, for a girl whose uniform
// cannot be read.
ColorTable g_girlOwnColours;

// Names a uniform that cannot be read, once in the run.
void TellUnusableUniform(const char* path, const std::string& instead) {
  const std::string why = WhyPaletteUnusable(path);
  if (!why.empty()) host::ReportFileProblemOnce(path, why + "; " + instead);
}

// The girl's colours for team t: her team's file, or the first one when
// that cannot be read, so that a broken file never shows stray colours;
// without either, those of her picture as the script loaded it, never the
// uniform of the team before.
void LoadCheerGirlColours(int32_t t) {
  RgbQuad work[BMP_PALETTE_SIZE] = {};
  char path[48];
  std::snprintf(path, sizeof path, "Graphic\\CheerGirl_Palette%02d.bin", t + 1);
  bool read = ReadPaletteFile(path, work);
  if (!read && std::strcmp(path, FIRST_UNIFORM) != 0)
    TellUnusableUniform(path, "team " + std::to_string(t + 1) + "'s cheer girl wears the uniform of " + FIRST_UNIFORM);
  if (!read && !(read = ReadPaletteFile(FIRST_UNIFORM, work)))
    TellUnusableUniform(FIRST_UNIFORM, "the cheer girls who would wear it keep their picture's own colours");
  if (read) g_PlayerColorTables[0].CreateFromRGBQuad(work, BMP_PALETTE_SIZE);
  else g_PlayerColorTables[0].CopyFrom(&g_girlOwnColours);
}

void DrawBoutRankingLine(Game& g, BoutRankingState& s, int32_t t) {
  TeamRecord& team = g.tournament.teams[t];
  const CheerGirl* girl = CheerGirlAt(team.cheerGirl);
  const int32_t points = RankingLinePoints(s.placeIndex, girl);
  team.points += points;
  const int32_t back = g.stage.GetBackPattern();
  if (back < 0) return;
  const int32_t y = 24 * (s.line - 1) + 88;
  CanvasAscii(152, y, "%d", s.placeIndex + 1, back);
  DrawText(160, y, "位", 0, back);
  DrawText(176, y, team.name, 0, back);
  CanvasAscii(272, y + 8, "%3d", points, back);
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
  const CheerGirl* girl = CheerGirlAt(team.cheerGirl);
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
    g.messageWindow.SetText(text, CLOSING_TYPING_SPEED);
  } else {
    g.messageWindow.Reset();
  }
  DrawBoutRankingLine(g, s, t);
}

}  // namespace

BoutRankingState& BoutRanking() { return g_boutRanking; }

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

void EnterBoutRanking(Game& g) {
  BoutRankingState& s = g_boutRanking;
  s = BoutRankingState{};
  OpenClosingScene(g, SCENE_BOUT_RANKING);
  s.placeCount = static_cast<uint8_t>(BuildPlaceOrder(g.tournament.teams, g.outcome.teamPlaces, s.placeOrder));
  SettlePads(HumanPlayers());
  LoadClosingScript(g, "Demo\\ZW_Result1.txt", "the bout ranking", "without its board and cheer girls");
  g_girlOwnColours.CopyFrom(&g_PlayerColorTables[0]);
  g.messageWindow.CreateSurface();
  g.PlayBgm(music::BOUT_RANKING, 1, 0);
}

void UpdateBoutRanking(Game& g) {
  BoutRankingState& s = g_boutRanking;
  if (g.wipe.state == WIPE_NONE && AnyHumanFiredA()) s.frames = RANKING_LINE_FRAMES;
  ++s.frames;
  const bool due = s.frames > RANKING_LINE_FRAMES || (s.line == 0 && s.frames > RANKING_FIRST_LINE_FRAMES);
  if (due && g.wipe.state != WIPE_CLOSING) {
    NextRankingTeam(g.outcome.teamPlaces, s.placeIndex, s.nextTeam);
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
