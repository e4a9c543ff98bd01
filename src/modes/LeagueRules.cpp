// The story league's rules: the season's pairs, the next round's groups,
// the points of a place, the stage of a round, the line-up of the players'
// group for the battle, the round's finishing orders, the experience and
// feats a battle earns and the skills the feats teach.
#include <algorithm>
#include <cstring>

#include "battle/Battle.h"
#include "data/BattleSetup.h"
#include "data/Roster.h"
#include "data/WeaponKinds.h"
#include "fighter/ActionIds.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "game/League.h"
#include "host/Files.h"
#include "host/Host.h"
#include "modes/StoryScenes.h"
#include "platform/Random.h"
#include "platform/SoundSystem.h"
#include "platform/TextReader.h"

namespace {

constexpr int32_t FINALS_STAGE = 8;
constexpr int32_t LAST_LEAGUE_ROUND = 17;

// The feats a battle counts and the ability each teaches.
struct Feat {
  // Battles in which the feat was achieved before its skill is taught.
  int threshold;
  uint8_t skill;
};
// Indexed by feat kind, so the rows must keep the order of the feats array in
// AwardMatchExperience.
constexpr Feat FEATS[STORY_FEAT_KINDS] = {{34, SKILL_SUPER_ARMOUR}, {17, SKILL_LOW_HP_REVERSAL}, {17, SKILL_FAST}, {17, SKILL_DODGEBALL_TECH}, {17, SKILL_AIR_JUMP}};
constexpr uint8_t CARRIED_FEAT_WEAPON = WEAPON_KIND_BOMB + 1;  // stored + 1

}  // namespace

void StartSeason(Game& g) {
  static constexpr const char* PAIRS = "pair.txt";
  TextReader file;
  const bool readable = file.Open(PAIRS) != 0;
  // The league takes what it can of a damaged list and draws the rest, or
  // draws every computer pair without it: the file is named, once in the run.
  // Pairs drawn at random by the player's choice need no list.
  if (!g.story.randomPairs) {
    if (!readable)
      host::ReportFileProblemOnce(
          PAIRS, host::WhyNotOpened(PAIRS) + std::string("; the league draws every computer pair at random"));
    else if (const std::string fault = FaultOfPairFile(file); !fault.empty())
      host::ReportFileProblemOnce(PAIRS, fault + "; the league draws at random the pairs it cannot take from it");
  }
  MakeSeasonPairs(g.story, g.cast.chars, g.league, readable ? &file : nullptr, host::Current().Millis());
}

void BeginNextLeagueRound(Game& g) {
  // Raised before the bracket and the table are made, as the table prints this number.
  ++g.story.round;
  MakeBracket(g.story, g.league);
  g.RequestScene(SCENE_MATCH_TABLE);
}

// Places count from 0: a group of two earns 4 and 2 points, a larger one 4, 3, 2 and 1.
int LeaguePoints(int place, int groupSize) { return groupSize == 2 ? 4 - 2 * place : 4 - place; }

// Gives a stage counted from 1: a random one when there are more than eight, otherwise one fixed
// by the round.
int32_t LeagueStage(int32_t round, int32_t stageCount) {
  if (stageCount > FINALS_STAGE) {
    int32_t r = Random() % (stageCount - 1) + 1;
    // Skips stage 8: with 10 stages the draw is 1 to 9, where 1 to 7 stand and 8 and 9 become 9
    // and 10.
    return r > 7 ? r + 1 : r;
  }
  // Stages 1 to 6 repeat, so round 7 is back on stage 1 and round 16 on stage 4; the last league
  // round has stage 7 to itself.
  const int32_t stage = round == LAST_LEAGUE_ROUND ? 7 : (round - 1) % 6 + 1;
  // A smaller stage list cycles through the stages there are.
  if (stageCount > 0 && stage > stageCount) return (round - 1) % stageCount + 1;
  // Round 0 would come out as -1 % 6 + 1 = 0, which is raised to 1.
  return std::max<int32_t>(stage, 1);
}

// Fills the battle setup and line-up from the players' group, two fighters a team, then requests
// the fight. Fighters 2 * slot and 2 * slot + 1 belong to the team in that slot.
void SetupStoryMatch(Game& g) {
  const League& l = g.league;
  std::memset(g.lineUp.kinds, 0, sizeof g.lineUp.kinds);
  // A negative answer, for a team found in no group, falls back to group 0.
  const int32_t group = std::max<int32_t>(l.GroupOf(0), 0);
  const int32_t teams = std::clamp<int32_t>(l.groupSizes[group], 1, LEAGUE_GROUP_SLOTS);
  g_BattleSetup.fighterCount = static_cast<uint8_t>(2 * teams);
  g_BattleSetup.humanCount = std::clamp<uint8_t>(g.cast.playerCount, 1, 2);
  // The computer plays whoever is left: four teams with one human make 8 fighters, 7 of them
  // computer-run.
  g_BattleSetup.cpuCount = static_cast<uint8_t>(g_BattleSetup.fighterCount - g_BattleSetup.humanCount);
  g_BattleSetup.teamCount = static_cast<uint8_t>(teams);
  std::memset(g.lineUp.teamSizes, 0, sizeof g.lineUp.teamSizes);
  for (int32_t k = 0; k < 8; ++k) g_BattleSetup.participantOrder[k] = static_cast<uint8_t>(k);
  for (int32_t t = 0; t < teams; ++t) g.lineUp.teamSizes[t] = 2;
  for (int k = 0; k < STORY_PLAYERS; ++k) {
    g.lineUp.characters[k] = static_cast<uint16_t>(k);
    g.lineUp.styles[k] = g.cast.chars[k].GetStyle();
    g.lineUp.colours[k] = g.story.colours[0];
  }
  // Slot 0 is left out because fighters 0 and 1 were set above from the players' characters; team
  // 0 therefore has to stand in slot 0 of its group.
  for (int32_t slot = 1; slot < teams; ++slot) {
    const uint8_t team = l.groups[group][slot] < STORY_MAX_TEAMS ? l.groups[group][slot] : 0;
    for (int m = 0; m < 2; ++m) {
      const int32_t k = 2 * slot + m;
      // Turns the member code into a roster index, code 2 being entry 0, and keeps it in range;
      // with an empty roster it is 0 and the style below is 0 too.
      const int32_t r = std::clamp<int32_t>(g.story.pairs[team][m] - 2, 0, std::max(g_RosterCount - 1, 0));
      g.lineUp.characters[k] = static_cast<uint16_t>(r);
      g.lineUp.styles[k] = g_Roster && r < g_RosterCount ? g_Roster[r].GetStyle() : 0;
      g.lineUp.colours[k] = g.story.colours[team];
    }
  }
  // Counts the stages only if no count is known yet.
  const int32_t stages = g_Battle.stageCount > 0 ? g_Battle.stageCount : g_Battle.CountStages();
  g.defaultSetup.stage = static_cast<uint8_t>(LeagueStage(g.story.round, stages));
  g.RequestScene(SCENE_FIGHT);
}

// Builds each group's finishing order: the players' group from the battle's outcome, the others by
// chance. DrawMatchResults and AddRoundPoints both read the result, so it has to be drawn once per
// round and kept.
void OrderMatchResults(Game& g) {
  League& l = g.league;
  // Slots left at this value are at or above STORY_MAX_TEAMS for the readers, which skip them.
  std::memset(l.groupResults, LEAGUE_NO_TEAM, sizeof l.groupResults);
  std::memset(l.places, 0, sizeof l.places);
  l.playersGroup = std::max<int32_t>(l.GroupOf(0), 0);
  const int32_t size = std::min<int32_t>(l.groupSizes[l.playersGroup], LEAGUE_GROUP_SLOTS);
  const int32_t battleTeams = std::min<int32_t>(g_BattleSetup.teamCount, size);
  uint8_t(&mine)[LEAGUE_GROUP_SLOTS] = l.groupResults[l.playersGroup];
  int32_t j = 0;
  // Collects the teams by ascending place, and tied teams keep the same place: teamPlaces 2, 1, 2
  // gives slots 1, 0, 2 with places 0, 1, 1.
  for (int32_t p = 1; p <= size; ++p)
    for (int32_t t = 0; t < battleTeams && j < LEAGUE_GROUP_SLOTS; ++t)
      if (g.outcome.teamPlaces[t] == p) {
        mine[j] = l.groups[l.playersGroup][t];
        l.places[j++] = static_cast<uint8_t>(p - 1);
      }
  // A team the battle left without a place (a draw) shares the last one.
  for (int32_t t = 0; t < battleTeams && j < LEAGUE_GROUP_SLOTS; ++t)
    if (g.outcome.teamPlaces[t] == 0 || g.outcome.teamPlaces[t] > size) {
      mine[j] = l.groups[l.playersGroup][t];
      l.places[j++] = static_cast<uint8_t>(size - 1);
    }
  for (int32_t group = 0; group < l.groupCount && group < LEAGUE_MAX_GROUPS; ++group) {
    if (group == l.playersGroup) continue;
    const int32_t n = std::min<int32_t>(l.groupSizes[group], LEAGUE_GROUP_SLOTS);
    if (n <= 0) continue;
    for (int32_t m = 0; m < n; ++m) {
      // Starts at a random team and walks on to the first not yet placed: with n = 3 and team 1
      // taken, drawing 1 again picks 2. The walk ends because fewer than n teams are taken, which
      // relies on a group's teams being distinct.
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

// Adds to the running totals, so it must run once a round, after OrderMatchResults.
void AddRoundPoints(Game& g) {
  const League& l = g.league;
  for (int32_t group = 0; group < l.groupCount && group < LEAGUE_MAX_GROUPS; ++group) {
    const int32_t n = l.groupSizes[group];
    for (int32_t j = 0; j < n && j < LEAGUE_GROUP_SLOTS; ++j) {
      const uint8_t team = l.groupResults[group][j];
      if (team >= STORY_MAX_TEAMS) continue;
      // Only the players' group can hold shared places; elsewhere the position in the order is the
      // place.
      const int place = group == l.playersGroup ? l.places[j] : j;
      g.story.points[team] = static_cast<uint16_t>(g.story.points[team] + LeaguePoints(place, n));
    }
  }
}

// Gives each player's character its experience, notes the levels gained for the level-up page and
// counts feats. It reads the fighters as the battle left them.
void AwardMatchExperience(Game& g) {
  League& l = g.league;
  for (int i = 0; i < STORY_PLAYERS; ++i) {
    const Fighter& f = g_Fighters[i];
    const Fighter& partner = g_Fighters[1 - i];
    const bool inPlay = f.GetAction() != ACT_OUT;
    // The largest sum is 100 + 25 + 15 + 15 + 5 + 30 = 190, which still fits the byte; a larger
    // bonus must keep it under 256.
    uint8_t a = 100;
    if (inPlay) a += 25;
    else ++g.story.defeatCount;
    if (f.GetHp() == f.GetMaxHp()) a += 15;
    if (partner.GetAction() != ACT_OUT) {
      a += 15;
      if (partner.GetHp() == partner.GetMaxHp()) a += 5;
    }
    // Entry 0 is the players' own team, which SetupStoryMatch puts first.
    switch (g.outcome.teamPlaces[0]) {
      case 1: a += 30; break;
      case 2: a += 20; break;
      case 3: a += 10; break;
      default: break;
    }
    StoryChar& c = g.cast.chars[i];
    l.levelsGained[i] = static_cast<uint16_t>(c.AddExperience(a));
    l.inPlay[i] = inPlay;
    // A character that is out keeps its experience but earns no feats.
    if (!inPlay) continue;
    const int32_t maxHp = f.GetMaxHp();
    // Listed in the order of FEATS, as the index is the feat kind.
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

// Teaches the skills whose feat counts have reached their thresholds and returns how many; a
// character that was out, or whose skill slots are full, learns none.
int LearnFeatSkills(StoryChar& c, bool inPlay) {
  if (!inPlay || c.CountSkills() >= STORY_SKILL_SLOTS) return 0;
  int learned = 0;
  for (int k = 0; k < STORY_FEAT_KINDS; ++k) {
    if (c.GetFeatCount(k) < FEATS[k].threshold || c.HasSkill(FEATS[k].skill)) continue;
    // The count is spent on the skill and starts again from 0.
    c.SetFeatCount(k, 0);
    c.AddSkill(FEATS[k].skill);
    PlaySystemSound(SND_LVUP);
    ++learned;
  }
  return learned;
}
