// The five individual awards after the last bout, drawn into the menu
// canvas line by line under a cheering crowd, each winner's points added to
// the team's; then the final ranking.
#include "data/MusicTitles.h"
#include "modes/TournamentResults.h"

#include <cstdio>

#include "data/Roster.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "modes/ModeScenes.h"
#include "modes/SceneKit.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/SoundSystem.h"

namespace {

constexpr int32_t TEAMS = TOURNAMENT_TEAM_COUNT;

AwardsState g_awards;

// A winner is stored as ten times the team plus the member, both counted from 0, so 23 is member 3
// of team 2. NO_AWARD_WINNER or a number outside the teams gives null, and `team` is then left as
// it was.
const TeamMember* WinnerOf(Game& g, uint16_t w, const TeamRecord** team) {
  if (w == NO_AWARD_WINNER || w / 10 >= TEAMS || w % 10 >= TEAM_MEMBER_COUNT) return nullptr;
  *team = &g.tournament.teams[w / 10];
  return &(*team)->members[w % 10];
}

// Runs one of four steps for the award in s.line: its name, its winner, its points, then an empty
// step that just holds the picture. The line must be 1 to AWARD_COUNT, since it indexes the
// tables. Without a winner the name still appears and the steps still pass.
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
      CanvasAscii(248, y + 12, "%4d", AWARDS[a].points, g_MenuCanvas);
      DrawText(280, y + 12, "点", 0, g_MenuCanvas);
      // This step runs once per award, so the points count once however fast a player presses
      // through.
      g.tournament.teams[s.winners[a] / 10].points += AWARDS[a].points;
      break;
    default: break;
  }
  // The crowd cheers a winner, but not the one nobody wants to be.
  if (m && (s.step == 1 || s.step == 2) && a != 2 && s.cheerSample >= 0)
    g_Sound.PlaySample(s.cheerSample, -1, 100, 100, 0);
  if (++s.step > 3) {
    s.step = 0;
    ++s.line;
    // UpdateAwards also looks for this 0, in the same frame, to start the closing text after the
    // last award.
    s.frames = 0;
  }
}

}  // namespace

// The position is the award's number: ChooseAwardWinners picks its rule by it, and index 2 is also
// treated apart in the cheering, so rows cannot be reordered alone.
const AwardRow AWARDS[AWARD_COUNT] = {
    {"かんとうしょう", 100},
    {"さいゆうしゅうせんしゅしょう", 200},
    {"なめてるやつでしょう", -100},
    {"がめつかったでしょう", 50},
    {"しんさいんとくべつしょう", 100},
};

AwardsState& Awards() { return g_awards; }

// A place is one more than the number of teams with strictly more points, so equal teams share it:
// 300, 300, 100 and 50 give 1, 1, 3 and 4.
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
      // Three bouts in the team ranked 4 give 34 and beat the 33 of a member whose team is ranked
      // 3.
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
          // Everyone may win here, so this award is never left without a winner.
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
        // Award 2 goes to the value nearest zero: 52 loses to -28. Those who never fought hold 0
        // and would beat everyone, so they are left out of the comparison.
        beaten = a == 2 ? fought[j] && std::abs(v[j]) < std::abs(v[i]) : v[j] > v[i];
      }
      if (!beaten) candidates[count++] = i;
    }
    if (count == 0) {
      winners[a] = NO_AWARD_WINNER;
      continue;
    }
    // The empty case has been dealt with above, so this never divides by zero.
    const int32_t w = candidates[Random() % count];
    winners[a] = static_cast<uint16_t>((w / TEAM_MEMBER_COUNT) * 10 + w % TEAM_MEMBER_COUNT);
  }
}

void EnterAwards(Game& g) {
  AwardsState& s = g_awards;
  s = AwardsState{};
  OpenClosingScene(g, SCENE_AWARDS);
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
  s.cheerSample = g_Sound.LoadSample("Sound\\Cheer&Whistle.wav");
  uint8_t ranks[TEAMS];
  RankTeams(g.tournament.teams, ranks);
  // The ranks are taken before the awards' own points are added, and the choice of winners needs
  // them for its ties.
  for (int32_t t = 0; t < TEAMS; ++t) g.tournament.teams[t].rank = ranks[t];
  ChooseAwardWinners(g.tournament.teams, ranks, s.winners);
  g.messageWindow.CreateSurface();
  SettlePads(HumanPlayers());
}

void UpdateAwards(Game& g) {
  AwardsState& s = g_awards;
  int32_t& frames = s.frames;
  if (g.wipe.state == WIPE_NONE) {
    // A press jumps to the next multiple of 60, so the next step runs in this very frame. No step
    // is skipped, and the opening and closing texts cannot be hurried.
    if (g.wipe.state == WIPE_NONE && AnyHumanFiredA() && s.line >= 1 && s.line <= AWARD_COUNT) frames = 60;
    if (s.line == 0) {
      if (frames == 260) g.PlayBgm(music::AWARDS_FANFARE, 0, 0);
      if (frames == 500) {
        g.PlayBgm(music::AWARDS, 1, 0);
        g.messageWindow.ClearSurface();
        g.messageWindow.Reset();
        frames = 0;
        s.line = 1;
      }
    } else if (s.line <= AWARD_COUNT) {
      // After a reset the counter leaves the frame at 1, so a new award waits until 60 for its
      // first step and takes 240 frames in all.
      if (frames % 60 == 0) AwardStep(g, s);
    } else if (frames > 539) {
      g.RequestScene(SCENE_FINAL_RANKING);
    }
    if (frames == 0 && s.line == 0)
      g.messageWindow.SetText(
          "いじょうで　ぜんしあいが　しゅうりょうしました。\\n\\w[60]つづいて　かくこじんしょうを　はっぴょういたします！",
          CLOSING_TYPING_SPEED);
    else if (frames == 0 && s.line == AWARD_COUNT + 1)
      g.messageWindow.SetText(
          "いじょうの　みなさん！　ほんとに　おめでとうございました！\\n\\w[60]さぁ　つぎは　いよいよ　チームじゅんいの　はっぴょうです！",
          CLOSING_TYPING_SPEED);
    ++frames;
  }
  ShowCanvas();
  UpdateAndDrawWindow(g);
}
