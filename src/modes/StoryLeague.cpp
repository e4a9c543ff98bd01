// The story league's scenes: the match table of a round (scene 15) and the
// line-up it sends into the battle, the round's results with their points
// (scene 16), the ranking (scene 17) and the level-up (scene 18).
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "battle/Battle.h"
#include "battle/BattlePictures.h"
#include "data/BattleSetup.h"
#include "data/Roster.h"
#include "data/SystemResources.h"
#include "fighter/ActionIds.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "game/League.h"
#include "game/TextDraw.h"
#include "host/Host.h"
#include "modes/Anteroom.h"
#include "modes/SceneKit.h"
#include "modes/ModeScenes.h"
#include "modes/StoryScenes.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "platform/Random.h"
#include "platform/Screen.h"
#include "platform/TextReader.h"

namespace {

// Runs a league round from the pairing to the rewards. Pages are composed into the menu canvas on
// entry and again on paging; the frame handlers show that canvas, lay the blinking players' pair
// over it and pass on player 1's keys. Groups, finishing orders and levels gained travel in the
// league record, the round and points in the story record. Order matters: the finishing orders are
// fixed before the results are drawn, points are added when that page is decided, the ranking
// sorts by them, and its decision awards the experience that the level-up page turns into stats.
constexpr int PLAYER_1 = 0;
constexpr int32_t FINALS_STAGE = 8;
// Rounds above this one are final battles, which skip the results page; round 17 itself still
// counts as a league round.
constexpr int32_t LAST_LEAGUE_ROUND = 17;
constexpr int32_t STORY_DEMO_1 = 2;

// The feats a battle counts and the ability each teaches.
struct Feat {
  // The count a feat must reach. AwardMatchExperience adds at most one per battle, so 34 takes
  // that many battles of its counting.
  int threshold;
  uint8_t skill;
};
// The index is the feat number, shared with the feats array in AwardMatchExperience and the
// character's own counters, so the three must keep the same order.
constexpr Feat FEATS[STORY_FEAT_KINDS] = {{34, 128}, {17, 131}, {17, 132}, {17, 133}, {17, 134}};
constexpr uint8_t CARRIED_FEAT_WEAPON = 12;  // weapon kind 11, stored + 1

// The level-up page's order: level, then HP, punch, kick, throw, jump,
// weapon, weapon throw, defence, speed and reversal.
const char* const GAIN_LABELS[10] = {"ＨＰ",  "てわざ",   "あしわざ", "なげわざ", "ばね",
                                     "ぶき", "ぶきなげ", "ぼうぎょ", "すばやさ", "りばーす"};
// Runs parallel to GAIN_LABELS: GrowAndDraw uses one index for both.
constexpr int GAIN_STATS[10] = {STORY_HP,     STORY_PUNCH,        STORY_KICK,    STORY_THROW, STORY_JUMP,
                                STORY_WEAPON, STORY_WEAPON_THROW, STORY_DEFENCE, STORY_SPEED, STORY_REVERSAL};

League& LeagueOf(Game& g) { return g.league; }
int32_t TeamCount(const Game& g) { return std::clamp<int32_t>(g.story.teamCount, 0, STORY_MAX_TEAMS); }

// Five frames on, five off: true for frames 0 to 4, false for 5 to 9, true again from 10.
bool Blinking() { return (g_FrameCount / 5) % 2 == 0; }

// A story character's name, which fills its field without a zero when it is five characters long.
void StoryName(const StoryChar& c, char (&out)[STORY_NAME_BYTES + 1]) {
  // Copies the whole field whatever the name's length; the extra byte of `out` guarantees the end
  // that a five-character name lacks.
  std::memcpy(out, c.GetName(), STORY_NAME_BYTES);
  out[STORY_NAME_BYTES] = 0;
}

const char* MemberName(uint16_t code) {
  // Pair codes lie 2 above the roster index: code 2 is entry 0, while 0 and 1 turn negative and
  // give null, as does a missing roster.
  const int32_t r = code - 2;
  return g_Roster && r >= 0 && r < g_RosterCount ? g_Roster[r].GetName() : nullptr;
}

void Ascii(int32_t x, int32_t y, const char* format, int value) {
  char text[24];
  std::snprintf(text, sizeof text, format, value);
  DrawAsciiText(x, y, text, 0, g_MenuCanvas);
}

// A team's two names with the ampersand between; the players' own pair is
// only noted, for the handler's blinking.
void DrawPair(Game& g, uint8_t team, int32_t x, int32_t y) {
  // The players' pair stays out of the canvas, because whatever is composed there could not blink;
  // its points and place are still drawn by the callers.
  if (team == 0) {
    LeagueOf(g).playersX = x;
    LeagueOf(g).playersY = y;
    return;
  }
  if (team >= STORY_MAX_TEAMS) return;
  CanvasText(x, y, MemberName(g.story.pairs[team][0]));
  CanvasText(x + 40, y, "＆");
  CanvasText(x + 48, y, MemberName(g.story.pairs[team][1]));
}

void DrawPlayersBlinking(Game& g) {
  const League& l = LeagueOf(g);
  // A negative x means that the page in view does not hold the players' team, so each table resets
  // the position before it draws its pairs.
  if (!Blinking() || l.playersX < 0) return;
  char name[STORY_NAME_BYTES + 1];
  StoryName(g.storyChars[0], name);
  DrawText(l.playersX, l.playersY, name, 0, -1);
  DrawText(l.playersX + 40, l.playersY, "＆", 0, -1);
  StoryName(g.storyChars[1], name);
  DrawText(l.playersX + 48, l.playersY, name, 0, -1);
}

void DrawCanvas() {
  DrawPatInfo canvas;
  canvas.PatNum = g_MenuCanvas;
  g_Screen.DrawPat(canvas);
}

void DrawTitle(Game& g, const char* title) {
  g.DrawMenuBack(1, 1);
  g.DrawMenuWindow(5, 1, 30, 3);
  // Centres on x 160 at four pixels per byte: a 20-byte title starts at 120. The length counts
  // bytes, `$1` codes included, so it depends on the encoding of the string.
  CanvasText(160 - 2 * static_cast<int32_t>(std::strlen(title)), 16, title);
}

// A page step of player 1 between 0 and `last`, with the cursor sound; true
// when one was asked for.
bool StepPage(int32_t& page, int d, int32_t last) {
  if (d == 0) return false;
  PlaySystemSound(SND_CURSOUR);
  // The lower bound is applied last, so a negative `last` still gives page 0: one group on a
  // two-window page makes `last` -1.
  page = std::max<int32_t>(std::min<int32_t>(page + d, last), 0);
  return true;
}

// ---- the match table --------------------------------------------------------------

int32_t GroupsPerPage(const Game& g) { return g.story.teamsPerFight == 2 ? 3 : 2; }

void DrawMatchTable(Game& g) {
  League& l = LeagueOf(g);
  // Forgets the position from the page drawn before; DrawPair sets it again if the players' group
  // is in view.
  l.playersX = l.playersY = -1;
  g.DrawMenuBack(1, 1);
  g.DrawMenuWindow(5, 1, 30, 3);
  CanvasText(80, 16, "$1だい　　かいせん$1　くみあわせ　ひょう");
  Ascii(104, 16, "%2d", g.story.round);
  const int32_t perPage = GroupsPerPage(g);
  // Pairs need one line of teams, so three windows of 5 rows fit; larger groups take two lines in
  // two windows of 8.
  const int32_t rows = perPage == 3 ? 5 : 8;
  for (int32_t i = 0; i < perPage; ++i) {
    g.DrawMenuWindow(5, 6 + (rows + 1) * i, 30, rows);
    // The window's top in pixels, 8 to a row: with 8 rows, window 1 starts at row 15, so at y 120.
    const int32_t y0 = 48 + 8 * (rows + 1) * i;
    CanvasText(148, y0 + 4 * rows - 4, "ＶＳ");
    const int32_t group = l.page + i;
    if (group >= l.groupCount || group >= LEAGUE_MAX_GROUPS) continue;
    for (int32_t s = 0; s < l.groupSizes[group] && s < LEAGUE_GROUP_SLOTS; ++s) {
      const uint8_t team = l.groups[group][s];
      // Slots fill left to right, then down: slot 3 lands in the right column of the second line,
      // at x 168 and y0 + 40.
      const int32_t x = 56 + 112 * (s % 2), y = y0 + 12 + 28 * (s / 2);
      if (team < STORY_MAX_TEAMS) Ascii(x + 16, y + 10, "%3d POINT", g.story.points[team]);
      DrawPair(g, team, x, y);
    }
  }
  CanvasText(16, 208, "たいせん　あいては　こうなりました");
  CanvasText(16, 224, "それでは　がんばってください");
}

// ---- the match result -------------------------------------------------------------

void DrawMatchResults(Game& g) {
  League& l = LeagueOf(g);
  l.playersX = l.playersY = -1;
  DrawTitle(g, "$1けっか　はっぴょう$1");
  const int32_t shown = l.groupCount > 1 ? 2 : 1;
  for (int32_t i = 0; i < shown; ++i) {
    g.DrawMenuWindow(3 + 18 * i, 5, 16, 18);
    const int32_t group = l.page + i;
    if (group >= l.groupCount || group >= LEAGUE_MAX_GROUPS) continue;
    // At least 1, since the line spacing below divides by it.
    const int32_t n = std::max<int32_t>(l.groupSizes[group], 1);
    const int32_t x = 32 + 144 * i;
    for (int32_t j = 0; j < n && j < LEAGUE_GROUP_SLOTS; ++j) {
      const uint8_t team = l.groupResults[group][j];
      if (team >= STORY_MAX_TEAMS) continue;
      // In the players' group, teams can share a place, so the stored place counts; elsewhere the
      // position in the order is the place.
      const int place = group == l.playersGroup ? l.places[j] : j;
      // Spreads the teams over 128 pixels: 64 apart for two, 32 for four.
      const int32_t y = 56 + j * (128 / n);
      Ascii(x, y, "%d", place + 1);
      CanvasText(x + 8, y, "位");
      // Announces what AddRoundPoints will add once the page is decided; both must take place and
      // group size the same way.
      Ascii(x + 24, y + 12, "+%d POINT", LeaguePoints(place, n));
      DrawPair(g, team, x + 24, y);
    }
  }
  CanvasText(16, 208, "しあいの　けっかは　こうなりました");
  CanvasText(16, 224, "おつかれさまでした");
}

// ---- the ranking ------------------------------------------------------------------

int32_t RankingColumns(const Game& g) { return (TeamCount(g) + 3) / 4; }

void DrawRankingTable(Game& g) {
  League& l = LeagueOf(g);
  l.playersX = l.playersY = -1;
  DrawTitle(g, "$1らんきんぐ　はっぴょう$1");
  g.DrawMenuWindow(3, 5, 16, 18);
  g.DrawMenuWindow(21, 5, 16, 18);
  const int32_t n = TeamCount(g);
  for (int32_t k = 0; k < 8 && 4 * l.page + k < n; ++k) {
    // A page step moves by one column of four, not by a whole screen: page 1 shows order entries 4
    // to 11.
    const uint8_t team = l.order[4 * l.page + k];
    const int32_t x = 32 + 144 * (k / 4), y = 56 + 32 * (k % 4);
    Ascii(x - 4, y, "%2d", l.ranks[team]);
    CanvasText(x + 12, y, "位");
    Ascii(x + 24, y + 12, "%3d POINT", g.story.points[team]);
    DrawPair(g, team, x + 24, y);
  }
  CanvasText(16, 208, "げんざいの　ランキングです");
  CanvasText(16, 224, "ゆうしょうめざして　がんばってください");
}

// A frame of a page of two windows side by side (scenes 16 and 17) with
// `pages` windows' worth in all: the canvas, the blinking pair and the
// arrows, then player 1's keys.
void RunSidePage(Game& g, int32_t pages) {
  League& l = LeagueOf(g);
  DrawCanvas();
  if (Blinking()) {
    DrawPlayersBlinking(g);
    if (l.page > 0) DrawText(24, 108, "<-", 0, -1);
    // The last page keeps both windows filled, hence the 2, which must match the limit in
    // RespondToLeaguePage.
    if (l.page + 2 < pages) DrawText(288, 108, "->", 0, -1);
  }
  UpdatePlayerInput(PLAYER_1);
  // Keys count only between wipes, so a decision cannot be taken while a scene is opening or
  // closing.
  if (g.wipeState == WIPE_NONE) RespondToLeaguePage(g, ReadStoryKeys(PLAYER_1));
}

// ---- the level-up -----------------------------------------------------------------

void Gain(int32_t x, int32_t y, int gain) {
  if (gain == 0) {
    DrawAsciiText(x, y, "---", 0, g_MenuCanvas);
    return;
  }
  Ascii(x, y, "+%2d", gain);
}

// Applies the growth as well as drawing it, so it must run once per character and level-up; a
// second call to redraw the page would grow the stats again.
void GrowAndDraw(Game& g, int i) {
  StoryChar& c = g.storyChars[i];
  const int32_t x0 = 160 * i + 8, y0 = 48;
  g.DrawMenuWindow(20 * i, 5, 20, 15);
  int before[11], after[11];
  before[0] = c.GetLevel();
  // Read before GrowStats so that the page can show the differences; slot 0 is the level, which
  // shifts the stats by one.
  for (int k = 0; k < 10; ++k) before[k + 1] = c.GetStat(GAIN_STATS[k]);
  c.GrowStats(LeagueOf(g).levelsGained[i]);
  after[0] = c.GetLevel();
  for (int k = 0; k < 10; ++k) after[k + 1] = c.GetStat(GAIN_STATS[k]);
  char name[STORY_NAME_BYTES + 1];
  StoryName(c, name);
  CanvasText(x0 + 8, y0, name);
  CanvasText(x0, y0 + 16, "ＬＶ");
  Gain(x0 + 40, y0 + 16, after[0] - before[0]);
  for (int k = 1; k <= 10; ++k) {
    // Two columns of five: entry 6 opens the second column, 80 pixels to the right on the first
    // line.
    const int32_t x = x0 + 80 * ((k - 1) / 5), y = y0 + 32 + 16 * ((k - 1) % 5);
    CanvasText(x, y, GAIN_LABELS[k - 1]);
    Gain(x + 40, y, after[k] - before[k]);
  }
  LearnFeatSkills(c, LeagueOf(g).inPlay[i]);
}

}  // namespace

// ---- the league's course ---------------------------------------------------------------

void StartSeason(Game& g) {
  TextReader file;
  const bool readable = file.Open("pair.txt") != 0;
  // Without the file a null reader is passed on. The reader is local, so it is valid only during
  // this call; the clock serves as the seed.
  MakeSeasonPairs(g.story, g.storyChars, g.league, readable ? &file : nullptr, host::Current().Millis());
}

void BeginNextLeagueRound(Game& g) {
  // Raised first, so that the bracket, the match table and the stage choice all see the new round.
  ++g.story.round;
  MakeBracket(g.story, g.league);
  g.RequestScene(SCENE_MATCH_TABLE);
}

// A pair earns 4 and 2 points, a group of four 4, 3, 2 and 1.
int LeaguePoints(int place, int groupSize) { return groupSize == 2 ? 4 - 2 * place : 4 - place; }

int32_t LeagueStage(int32_t round, int32_t stageCount) {
  if (stageCount > FINALS_STAGE) {
    // Draws from one stage fewer and moves results above 7 up by one, which leaves out stage 8:
    // with 10 stages, 7 stays 7, 8 becomes 9 and 9 becomes 10.
    int32_t r = Random() % (stageCount - 1) + 1;
    return r > 7 ? r + 1 : r;
  }
  // Short lists go by the round, cycling through stages 1 to 6: round 7 is back at stage 1, and
  // round 17 has stage 7.
  const int32_t stage = round == LAST_LEAGUE_ROUND ? 7 : (round - 1) % 6 + 1;
  // A smaller stage list cycles through the stages there are.
  if (stageCount > 0 && stage > stageCount) return (round - 1) % stageCount + 1;
  // Round 0 would come out as stage 0, so it is raised to 1.
  return std::max<int32_t>(stage, 1);
}

void SetupStoryMatch(Game& g) {
  const League& l = LeagueOf(g);
  std::memset(g.fighterKinds, 0, sizeof g.fighterKinds);
  // GroupOf may give a negative number, which falls back to group 0 rather than indexing before
  // the array.
  const int32_t group = std::max<int32_t>(l.GroupOf(0), 0);
  const int32_t teams = std::clamp<int32_t>(l.groupSizes[group], 1, LEAGUE_GROUP_SLOTS);
  g_BattleSetup.fighterCount = static_cast<uint8_t>(2 * teams);
  g_BattleSetup.humanCount = std::clamp<uint8_t>(g.storyPlayerCount, 1, 2);
  // Whatever the humans do not play goes to the computer: three teams and one player make 6
  // fighters, 5 of them the computer's.
  g_BattleSetup.cpuCount = static_cast<uint8_t>(g_BattleSetup.fighterCount - g_BattleSetup.humanCount);
  g_BattleSetup.teamCount = static_cast<uint8_t>(teams);
  std::memset(g.teamSizes, 0, sizeof g.teamSizes);
  for (int32_t k = 0; k < 8; ++k) g_BattleSetup.participantOrder[k] = static_cast<uint8_t>(k);
  for (int32_t t = 0; t < teams; ++t) g.teamSizes[t] = 2;
  for (int k = 0; k < STORY_PLAYERS; ++k) {
    // For the players' team the choices are story character numbers 0 and 1; from slot 2 on they
    // are roster indices.
    g.choices[k] = static_cast<uint16_t>(k);
    g.selectionScratch[0][k] = g.storyChars[k].GetStyle();
    g.participantColours[k] = g.story.colours[0];
  }
  // Starts at 1 because the players' team is taken to hold slot 0 of its group; the battle's team
  // numbers are these slots, which OrderMatchResults maps back.
  for (int32_t slot = 1; slot < teams; ++slot) {
    const uint8_t team = l.groups[group][slot] < STORY_MAX_TEAMS ? l.groups[group][slot] : 0;
    for (int m = 0; m < 2; ++m) {
      const int32_t k = 2 * slot + m;
      // Undoes the offset of 2 in the pair codes, so code 5 is entry 3. The inner max keeps the
      // clamp's upper bound from falling below 0 with an empty roster.
      const int32_t r = std::clamp<int32_t>(g.story.pairs[team][m] - 2, 0, std::max(g_RosterCount - 1, 0));
      g.choices[k] = static_cast<uint16_t>(r);
      g.selectionScratch[0][k] = g_Roster && r < g_RosterCount ? g_Roster[r].GetStyle() : 0;
      g.participantColours[k] = g.story.colours[team];
    }
  }
  const int32_t stages = g_Battle.stageCount > 0 ? g_Battle.stageCount : g_Battle.CountStages();
  g.defaultSetup.stage = static_cast<uint8_t>(LeagueStage(g.story.round, stages));
  g.RequestScene(SCENE_FIGHT);
}

void OrderMatchResults(Game& g) {
  League& l = LeagueOf(g);
  std::memset(l.groupResults, LEAGUE_NO_TEAM, sizeof l.groupResults);
  std::memset(l.places, 0, sizeof l.places);
  l.playersGroup = std::max<int32_t>(l.GroupOf(0), 0);
  const int32_t size = std::min<int32_t>(l.groupSizes[l.playersGroup], LEAGUE_GROUP_SLOTS);
  const int32_t battleTeams = std::min<int32_t>(g_BattleSetup.teamCount, size);
  uint8_t(&mine)[LEAGUE_GROUP_SLOTS] = l.groupResults[l.playersGroup];
  int32_t j = 0;
  // Collects the teams place by place, ties in slot order: places 2 and 1 give slot 1 then slot 0,
  // while a shared first place stores 0 twice, so both earn the winner's points.
  for (int32_t p = 1; p <= size; ++p)
    for (int32_t t = 0; t < battleTeams && j < LEAGUE_GROUP_SLOTS; ++t)
      if (g.teamPlaces[t] == p) {
        mine[j] = l.groups[l.playersGroup][t];
        l.places[j++] = static_cast<uint8_t>(p - 1);
      }
  // A team the battle left without a place (a draw) shares the last one.
  for (int32_t t = 0; t < battleTeams && j < LEAGUE_GROUP_SLOTS; ++t)
    if (g.teamPlaces[t] == 0 || g.teamPlaces[t] > size) {
      mine[j] = l.groups[l.playersGroup][t];
      // Places are stored from 0, so a drawn battle of two teams stores 1 for both, and each earns
      // 2 points.
      l.places[j++] = static_cast<uint8_t>(size - 1);
    }
  for (int32_t group = 0; group < l.groupCount && group < LEAGUE_MAX_GROUPS; ++group) {
    if (group == l.playersGroup) continue;
    const int32_t n = std::min<int32_t>(l.groupSizes[group], LEAGUE_GROUP_SLOTS);
    if (n <= 0) continue;
    for (int32_t m = 0; m < n; ++m) {
      // Orders the other groups by chance: a random slot, then forward to the next team not yet
      // placed. As m stays below n, a free one exists as long as the group's teams differ.
      int32_t i = Random() % n;
      for (;;) {
        bool taken = false;
        for (int32_t e = 0; e < m; ++e) taken = taken || l.groupResults[group][e] == l.groups[group][i];
        if (!taken) break;
        i = (i + 1) % n;
      }
      l.groupResults[group][m] = l.groups[group][i];
    }
  }
}

// Adds to the running totals, so it must run once per round and after OrderMatchResults, whose
// orders and places it reads.
void AddRoundPoints(Game& g) {
  const League& l = LeagueOf(g);
  for (int32_t group = 0; group < l.groupCount && group < LEAGUE_MAX_GROUPS; ++group) {
    const int32_t n = l.groupSizes[group];
    for (int32_t j = 0; j < n && j < LEAGUE_GROUP_SLOTS; ++j) {
      const uint8_t team = l.groupResults[group][j];
      if (team >= STORY_MAX_TEAMS) continue;
      const int place = group == l.playersGroup ? l.places[j] : j;
      g.story.points[team] = static_cast<uint16_t>(g.story.points[team] + LeaguePoints(place, n));
    }
  }
}

void AwardMatchExperience(Game& g) {
  League& l = LeagueOf(g);
  for (int i = 0; i < STORY_PLAYERS; ++i) {
    const Fighter& f = g_Fighters[i];
    const Fighter& partner = g_Fighters[1 - i];
    const bool inPlay = f.GetAction() != ACT_OUT;
    // Runs from 100 to 190 with every bonus, which fits the byte.
    uint8_t a = 100;
    if (inPlay) a += 25;
    else ++g.story.defeatCount;
    if (f.GetHp() == f.GetMaxHp()) a += 15;
    if (partner.GetAction() != ACT_OUT) {
      a += 15;
      if (partner.GetHp() == partner.GetMaxHp()) a += 5;
    }
    // Slot 0 is the players' team. A draw, place 0, earns no bonus.
    switch (g.teamPlaces[0]) {
      case 1: a += 30; break;
      case 2: a += 20; break;
      case 3: a += 10; break;
      default: break;
    }
    StoryChar& c = g.storyChars[i];
    l.levelsGained[i] = static_cast<uint16_t>(c.AddExperience(a));
    l.inPlay[i] = inPlay;
    if (!inPlay) continue;
    const int32_t maxHp = f.GetMaxHp();
    // In the order of FEATS. The share of HP is truncated: 109 of 1000 comes to 10 and still
    // counts.
    const bool feats[STORY_FEAT_KINDS] = {
        f.GetHitsDealt() < f.GetHitsTaken(),
        maxHp > 0 && f.GetHp() * 100 / maxHp <= 10,
        f.GetRunAttackBalance() >= 10,
        g.story.carriedWeapon[i] == CARRIED_FEAT_WEAPON,
        f.GetAirAttackBalance() >= 10,
    };
    for (int k = 0; k < STORY_FEAT_KINDS; ++k)
      if (feats[k]) c.AddFeatCount(k, 1);
  }
}

int LearnFeatSkills(StoryChar& c, bool inPlay) {
  // A character who was out, or whose skill slots are full, learns nothing and keeps its feat
  // counts.
  if (!inPlay || c.CountSkills() >= STORY_SKILL_SLOTS) return 0;
  int learned = 0;
  for (int k = 0; k < STORY_FEAT_KINDS; ++k) {
    if (c.GetFeatCount(k) < FEATS[k].threshold || c.HasSkill(FEATS[k].skill)) continue;
    // The count starts over only when the skill is learned; a feat whose skill is already held
    // keeps its count.
    c.SetFeatCount(k, 0);
    c.AddSkill(FEATS[k].skill);
    PlaySystemSound(SND_LVUP);
    ++learned;
  }
  return learned;
}

// ---- the scenes -------------------------------------------------------------------------

void EnterMatchTable(Game& g) {
  // Must be tested before g.scene is overwritten: only a visit from the anteroom has its pictures
  // to give back.
  if (g.scene == SCENE_ANTEROOM) {
    if (g.anteroomBodyPattern >= 0) g_Screen.ReleasePat(g.anteroomBodyPattern);
    // Marks the pattern as released, so that the test above cannot release it twice.
    g.anteroomBodyPattern = -1;
    g.FreeAnteroomCG();
    g.FreeAnteroomTiles();
  }
  g.scene = SCENE_MATCH_TABLE;
  g.wipeState = WIPE_OPENING;
  League& l = LeagueOf(g);
  l.page = 0;
  l.pageLimit = l.groupCount;
  DrawMatchTable(g);
  g.PlayBgm("Menu.wav", 1, 0);
}

void UpdateMatchTable(Game& g) {
  League& l = LeagueOf(g);
  DrawCanvas();
  const int32_t perPage = GroupsPerPage(g);
  if (Blinking()) {
    DrawPlayersBlinking(g);
    if (l.page > 0) DrawText(156, 48, "↑", 0, -1);
    if (l.page + perPage < l.pageLimit) DrawText(156, 172, "↓", 0, -1);
  }
  UpdatePlayerInput(PLAYER_1);
  if (g.wipeState == WIPE_NONE) RespondToMatchTable(g, ReadStoryKeys(PLAYER_1));
}

void RespondToMatchTable(Game& g, const StoryKeys& keys) {
  League& l = LeagueOf(g);
  // Pages move by one group and stop where the last window shows the last group: five pairs, three
  // to a page, end at page 2.
  if (StepPage(l.page, keys.dy, l.pageLimit - GroupsPerPage(g))) DrawMatchTable(g);
  if (keys.a) {
    PlaySystemSound(SND_CLICK);
    SetupStoryMatch(g);
  }
}

void RespondToLeaguePage(Game& g, const StoryKeys& keys) {
  League& l = LeagueOf(g);
  const bool ranking = g.scene == SCENE_RANKING;
  // One handler serves both scenes, so g.scene picks the limit and the table; the 2 stands for the
  // two windows in view.
  if (StepPage(l.page, keys.dx, (ranking ? l.pageLimit : l.groupCount) - 2))
    ranking ? DrawRankingTable(g) : DrawMatchResults(g);
  if (!keys.a) return;
  if (ranking) DecideRanking(g);
  else DecideMatchResult(g);
}

void EnterMatchResult(Game& g) {
  g.scene = SCENE_MATCH_RESULT;
  g.wipeState = WIPE_OPENING;
  if (g.story.round > LAST_LEAGUE_ROUND) {
    // A final battle has no results page: an ending, a demo or the anteroom.
    DecideFinalBattle(g);
    return;
  }
  // Draws the other groups' orders at random, so it runs on entry only; paging redraws the stored
  // orders.
  OrderMatchResults(g);
  LeagueOf(g).page = 0;
  DrawMatchResults(g);
  g.PlayBgm("Menu.wav", 1, 0);
}

void UpdateMatchResult(Game& g) {
  RunSidePage(g, LeagueOf(g).groupCount);
}

void DecideMatchResult(Game& g) {
  AddRoundPoints(g);
  PlaySystemSound(SND_CLICK);
  // Tells DecideRanking that a match was just played and the award is due.
  g.subPage = 0;
  if (g.story.round % 5 == 0) {
    g.demoSelector = STORY_DEMO_1;  // its end leads on to the ranking
    g.RequestScene(SCENE_DEMO);
  } else {
    g.RequestScene(SCENE_RANKING);
  }
}

void EnterRanking(Game& g) {
  g.scene = SCENE_RANKING;
  g.wipeState = WIPE_OPENING;
  League& l = LeagueOf(g);
  // Sorted on every entry, because the points may have changed since the last ranking.
  SortRanking(g.story, l);
  l.page = 0;
  // Counts columns of four teams, the last perhaps partly filled: ten teams make 3.
  l.pageLimit = RankingColumns(g);
  DrawRankingTable(g);
  g.PlayBgm("Menu.wav", 1, 0);
}

void UpdateRanking(Game& g) {
  RunSidePage(g, LeagueOf(g).pageLimit);
}

void DecideRanking(Game& g) {
  const League& l = LeagueOf(g);
  PlaySystemSound(SND_CLICK);
  // Sub-page 0 follows a match and gives the award, which reads the fighters as the battle left
  // them; sub-page 1 only looks at the table and goes back without one.
  if (g.subPage == 0) {
    AwardMatchExperience(g);
    // One player's gain is enough for the level-up page, which shows both; the other's gains then
    // appear as dashes if nothing grew.
    if (l.levelsGained[0] > 0 || l.levelsGained[1] > 0) {
      g.RequestScene(SCENE_LEVEL_UP);
    } else {
      g.coachScene = 0;
      g.RequestScene(SCENE_ANTEROOM);
    }
  } else if (g.subPage == 1) {
    g.RequestScene(SCENE_ANTEROOM);
  }
}

void EnterLevelUp(Game& g) {
  g.scene = SCENE_LEVEL_UP;
  g.wipeState = WIPE_OPENING;
  DrawTitle(g, "$1れべるあっぷ　はっぴょう$1");
  // The growth happens here, on entry; UpdateLevelUp only shows the finished canvas.
  for (int i = 0; i < STORY_PLAYERS; ++i) GrowAndDraw(g, i);
  CanvasText(16, 208, "レベルアップ　おめでとうございます$1");
}

void UpdateLevelUp(Game& g) {
  DrawCanvas();
  UpdatePlayerInput(PLAYER_1);
  // The decision is taken while the opening wipe still runs, but once only.
  if (g.wipeState == WIPE_CLOSING || !IsButtonTriggered(PLAYER_1, 0)) return;
  PlaySystemSound(SND_CLICK);
  g.coachScene = 0;
  g.RequestScene(SCENE_ANTEROOM);
}
