// The story's league of computer pairs: who forms the pairs (from "pair.txt"
// or drawn from the roster), the groups of each round and the ranking. The
// pairs, colours and points live in the StoryState and are saved with it;
// the groups and the ranking are rebuilt from them and never saved.
#pragma once

#include <cstdint>
#include <string>

#include "game/StoryState.h"

class TextReader;

constexpr int LEAGUE_MAX_GROUPS = 8;
constexpr int LEAGUE_GROUP_SLOTS = 4;
constexpr uint8_t LEAGUE_NO_TEAM = 255;
// Roster entries kept for the final battles; the random draw never fields them.
constexpr int32_t FINALS_FIRST_ROSTER = 16, FINALS_LAST_ROSTER = 21;

struct League {
  uint8_t groupCount = 0;
  uint8_t groupSizes[LEAGUE_MAX_GROUPS] = {};
  // The players' team always stands in slot 0 of its group.
  uint8_t groups[LEAGUE_MAX_GROUPS][LEAGUE_GROUP_SLOTS] = {};
  // Each group's teams in finishing order after the round, 255 where empty.
  uint8_t groupResults[LEAGUE_MAX_GROUPS][LEAGUE_GROUP_SLOTS] = {};
  uint8_t ranks[STORY_MAX_TEAMS] = {};  // 1 + the teams with more points
  uint8_t order[STORY_MAX_TEAMS] = {};  // by rank, ties by team number

  // The league scenes' scratch: the page and its limit, where the players'
  // pair stands on the page (-1 when elsewhere), the players' group with
  // the places of its finishing order, and the last award's outcome.
  int32_t page = 0;
  int32_t pageLimit = 0;
  int32_t playersX = -1, playersY = -1;
  int32_t playersGroup = 0;
  uint8_t places[LEAGUE_GROUP_SLOTS] = {};
  uint16_t levelsGained[STORY_PLAYERS] = {};
  bool inPlay[STORY_PLAYERS] = {};  // each player's fighter at the end of the battle

  // The first group that holds `team`, or -1.
  int32_t GroupOf(uint8_t team) const;
};

// The team count a league may have: 2 to 16, and no more than the roster
// can fill with distinct computer characters.
uint8_t PlayableTeamCount(uint8_t teamCount);

void SortRanking(const StoryState& st, League& league);
// Ranks the teams and builds the groups of the story's current round.
void MakeBracket(const StoryState& st, League& league);
// Group sizes for n teams of s per fight, into sizes; returns the group count.
// No group ever holds a single team while another could give it a member.
int32_t LeagueGroupSizes(int32_t n, int32_t s, uint8_t (&sizes)[LEAGUE_MAX_GROUPS]);

// Whether roster character d may not join team p + 1, which has its first k
// members placed, with teams 1 to p done.
bool IsPairMemberTaken(const StoryState& st, const StoryChar (&chars)[STORY_PLAYERS], int32_t d, int32_t p,
                       int32_t k);
// What is wrong with the pair list in `reader`, for naming the file: its
// block missing, not closed or empty, a line's colour that is no number or a
// name the roster does not hold; empty when it reads whole. The reader is
// left at its start.
std::string FaultOfPairFile(TextReader& reader);
// Fills teams 1, 2, ... with pairs of the list file in `reader`; the pairs
// placed, 0 when the file has no usable block, -1 when memory ran out.
int32_t LoadCpuPairs(TextReader& reader, StoryState& st, const StoryChar (&chars)[STORY_PLAYERS]);
// A new league: points and defeats 0, the file's pairs (unless the story
// draws all at random), the rest drawn from the roster after seeding the
// generator with `clockSeed`, round 1 and its groups. `pairFile` may be
// null (no file).
void MakeSeasonPairs(StoryState& st, const StoryChar (&chars)[STORY_PLAYERS], League& league, TextReader* pairFile,
                     uint32_t clockSeed);
