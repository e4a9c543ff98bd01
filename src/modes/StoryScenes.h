// The story's opening scenes: the story rules (scene 4), the profile entry
// (scene 13) and the character status (scene 14). Their entries and
// handlers are in ModeScenes.h; here are their states and the decisions
// they take on one frame's keys, which the handlers run and tests drive.
#pragma once

#include <cstdint>

#include "modes/SceneKit.h"

class Game;
class StoryChar;

// ---- the story's rules ------------------------------------------------------------

// The composition of the story rules: REDRAW_ALL, the windows with the
// title and the rule page and under them the help lines of the rule page's
// cursor row, or STORY_CONFIG_WINDOWS, the windows alone.
constexpr int STORY_CONFIG_WINDOWS = 0;
void DrawStoryConfig(Game& g, int part);
// Acts on a result of the rule page (a MenuPage's): a decision (1) leaves
// for the next scene, after which the scene draws nothing more this frame;
// a moved cursor (3) recomposes all, a changed value (4) the windows. The
// part to recompose.
int ActOnStoryConfig(Game& g, int result);
// The help lines of row r of the rule page (second may be null).
struct StoryRuleHelp {
  const char* first;
  const char* second;
};
StoryRuleHelp GetStoryRuleHelp(int32_t row);

// ---- the profile entry ------------------------------------------------------------

enum ProfilePhase : int {
  PROFILE_NAME = 0,
  PROFILE_BIRTHDAY = 1,
  PROFILE_BLOOD = 2,
  PROFILE_CONFIRM = 3,
  PROFILE_QUESTION = 4,
};

// What a frame of the player whose character is made recomposes: a part,
// REDRAW_ALL or REDRAW_NOTHING.
int RespondToProfileEntry(Game& g, const PadKeys& keys);
void DrawProfileEntry(Game& g, int part);

// The two bytes of kana grid cell (page, row, column 0 to 9).
const char* ProfileKanaCell(int page, int row, int column);
// The sign of a birthday: four full-width characters.
const char* ZodiacSign(int month, int day);
// The days of a month (29 for February).
int DaysInMonth(int month);

// ---- the character's status ---------------------------------------------------------

enum StatusSubPage : uint8_t { STATUS_CONFIRM = 0, STATUS_PARTNER = 1, STATUS_VIEW = 2, STATUS_ROSTER = 3 };

// The next roster entry from `cursor` in direction d (-1 or +1) that may be
// taken: never 16 to 21 and never the entry story character 0 took. The
// cursor stays where it is when no other entry may be taken.
int32_t BrowseRoster(int32_t cursor, int d, int32_t rosterCount, uint16_t takenRosterNo);
// What the status recomposes after a frame's keys: a part, REDRAW_ALL or REDRAW_NOTHING.
int RespondToStoryStatus(Game& g, const PadKeys& keys);
void DrawStoryStatus(Game& g, int part);
// The character page shows, after the browsed roster entry has been copied
// into it where the sub-page chooses one.
StoryChar& ShownStoryChar(Game& g);

// ---- the save menu ------------------------------------------------------------------

// (Its pages, SaveMenuPage, are in the Game's scene records.)
// One frame's keys of player 1 on the save menu (its state in the Game's
// save menu record); the part to recompose.
int RespondToSaveMenu(Game& g, const PadKeys& keys);
// The save menu's parts: REDRAW_ALL, the slots' windows, each from its own
// file, with the help of the page; SAVE_MENU_HELP, the help of the page;
// SAVE_MENU_NOT_SAVED, the help band saying the save failed.
constexpr int SAVE_MENU_HELP = 0;
constexpr int SAVE_MENU_NOT_SAVED = 1;
void DrawSaveMenu(Game& g, int part);

// ---- the league: match table, match result, ranking, level-up ------------------

// A new league from "pair.txt" and the roster, seeded by the clock: when the
// players have their characters, and when a loaded story begins its season.
void StartSeason(Game& g);
// The next league round: its groups, then the match table (the anteroom's
// next match).
void BeginNextLeagueRound(Game& g);
// The points a finishing place (0 the winner) earns in a group of n teams.
int LeaguePoints(int place, int groupSize);
// The stage of a league round among `stageCount` stages; the finals' stage
// 8 never comes up.
int32_t LeagueStage(int32_t round, int32_t stageCount);
// The players' group as the next battle's line-up, and the fight asked for.
void SetupStoryMatch(Game& g);
// The round's finishing orders: the players' group by the battle's places,
// the others drawn.
void OrderMatchResults(Game& g);
// One frame's keys of player 1 on the match table (up and down page
// through the groups, A fights), and on the round's results and the
// ranking (left and right page); the part to recompose, REDRAW_ALL or
// REDRAW_NOTHING. A on the results and the ranking decides once the page
// is drawn (DecideMatchResult, DecideRanking).
int RespondToMatchTable(Game& g, const PadKeys& keys);
int RespondToLeaguePage(Game& g, const PadKeys& keys);
// Every team's points for its place in the round.
void AddRoundPoints(Game& g);
// Scene 16 decided: the round's points, then the ranking, after every fifth
// round by way of the first story demo.
void DecideMatchResult(Game& g);
// Scene 17 decided: after a match the award, then the level-up or the
// anteroom; from the anteroom back there.
void DecideRanking(Game& g);
// Both players' experience and feats after a battle; the levels gained go
// into the league's scratch.
void AwardMatchExperience(Game& g);
// The skills the character's feats have earned, learned when it holds fewer
// than three and its fighter ended the battle in play; the skills learned
// (or found no room) are counted, each with the level-up sound.
int LearnFeatSkills(StoryChar& c, bool inPlay);
