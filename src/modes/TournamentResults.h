// The tournament's closing scenes: the bout ranking after every bout, the
// five individual awards, the final ranking of the teams and the ending,
// back to the title; each in a file of its own.
#pragma once

#include <cstdint>

#include "data/TeamRecord.h"

class CheerGirl;
class Game;

constexpr int32_t AWARD_COUNT = 5;
constexpr uint16_t NO_AWARD_WINNER = 100;
// The bout ranking: the first line a second after the entry, each further
// one four seconds later (A shows it at once).
constexpr int32_t RANKING_FIRST_LINE_FRAMES = 60;
constexpr int32_t RANKING_LINE_FRAMES = 240;

// The scenes' own state.
struct BoutRankingState {
  uint8_t line = 0;  // lines shown so far, 0 to 4
  uint16_t placeIndex = 0;  // place - 1 of the current line's team
  uint16_t nextTeam = 0;  // where the search for the next team of that place goes on
  int32_t frames = 0;  // since the last line
  uint8_t placeOrder[TOURNAMENT_TEAM_COUNT] = {};
  uint8_t placeCount = 0;
};

struct AwardsState {
  uint16_t winners[AWARD_COUNT] = {};  // team * 10 + slot, NO_AWARD_WINNER for none
  uint8_t line = 0;  // 0 the introduction, 1 to 5 the awards, 6 the closing words
  uint8_t step = 0;  // 0 to 3 within an award's line
  int32_t frames = 0;  // since the line began
  int32_t cheerSample = -1;  // the crowd's cheer, freed as the scene is left
};

struct FinalRankingState {
  uint8_t ranks[TOURNAMENT_TEAM_COUNT] = {};
  uint8_t rankCounts[TOURNAMENT_TEAM_COUNT + 1] = {};  // teams of rank 1 to 4
  int32_t labels[3] = {-1, -1, -1};  // "*1st", "*2nd", "*3rd"
  uint8_t stage = 0;  // 0 the introduction, 1 to 4 the ranks from 4th to 1st, 5 the closing words
  int32_t rank = 0;  // the rank being announced
  uint8_t teams[TOURNAMENT_TEAM_COUNT] = {};  // of that rank, in team order
  uint8_t count = 0;  // c: teams of that rank
  uint8_t left = 0;  // n: of those still to be named
  uint8_t ranksAnnounced = 0;
  uint8_t figuresPlaced = 0;
  int32_t frames = 0;
  int32_t bodyPattern = 0;
};

// ---- the bout ranking ------------------------------------------------------------------

// The teams in the order of their bout places (equal places in team order);
// each listed team's last place is set. Places 1 to 4 only; the count.
int32_t BuildPlaceOrder(TeamRecord (&teams)[TOURNAMENT_TEAM_COUNT], const uint8_t* places,
                        uint8_t (&order)[TOURNAMENT_TEAM_COUNT]);
// The next team of the ranking's lines by the bout places of the teams:
// the place index and the search's next team move on; -1 when no place up
// to 4 has another team.
int32_t NextRankingTeam(const uint8_t* places, uint16_t& placeIndex, uint16_t& nextTeam);
// Points of a line for place index i (0 the winners), by the team's girl.
int32_t RankingLinePoints(int32_t placeIndex, const CheerGirl* girl);

// ---- the awards -----------------------------------------------------------------------------

struct AwardRow {
  const char* name;
  int32_t points;
};
extern const AwardRow AWARDS[AWARD_COUNT];

// Rank of every team: 1 + the teams with strictly more points.
void RankTeams(const TeamRecord (&teams)[TOURNAMENT_TEAM_COUNT], uint8_t (&ranks)[TOURNAMENT_TEAM_COUNT]);
// The winners of the five awards; ties drawn with the program's generator.
void ChooseAwardWinners(const TeamRecord (&teams)[TOURNAMENT_TEAM_COUNT], const uint8_t (&ranks)[TOURNAMENT_TEAM_COUNT],
                        uint16_t (&winners)[AWARD_COUNT]);

// ---- the final ranking ---------------------------------------------------------------------

// What the announcement does to the message window and the figures; the
// scene fills it with the Game's window and the script's objects, tests
// with a record.
class Announcer {
 public:
  virtual ~Announcer() = default;
  virtual void SetText(const char* text) = 0;  // afresh, at typing speed 4
  virtual void AppendText(const char* text) = 0;
  virtual void ClearAndReset() = 0;
  virtual void Reset() = 0;
  virtual int32_t FramesComplete() = 0;  // since the text was typed to its end
  // Team t's figure as the k-th of c teams of rank r (1 to 3).
  virtual void PlaceFigure(int32_t t, int32_t rank, int32_t k, int32_t c) = 0;
  virtual void Leave() = 0;  // on to the ending
};

void StartFinalRanking(FinalRankingState& s, const TeamRecord (&teams)[TOURNAMENT_TEAM_COUNT]);
// One frame of the announcement; the frame counter moves on at its end.
void StepFinalRanking(FinalRankingState& s, const TeamRecord (&teams)[TOURNAMENT_TEAM_COUNT], Announcer& out);
// The x offset of the k-th figure of c teams sharing rank r.
int32_t FigureOffsetX(int32_t rank, int32_t k, int32_t c);
// "ー" for a negative value, then the full-width digits of its magnitude.
void FullWidthNumber(int32_t value, char* out, int32_t size);

// ---- shared by the closing scenes ----------------------------------------------------

// The speed the closing scenes type their words at.
constexpr int32_t CLOSING_TYPING_SPEED = 4;
// The scene made current behind its opening wipe, no ranking line shown.
void OpenClosingScene(Game& g, int32_t scene);
// The cleared stage loads the scene's script as a demo. A script that does
// not load or does not read whole is named on stderr, once in the run, with
// `scene` and, when nothing on its stage can play, `without`: what the scene
// then goes on without.
void LoadClosingScript(Game& g, const char* file, const char* scene, const char* without);
// One frame of the script's stage, then of the message window.
void TickAndDrawStage(Game& g);
void UpdateAndDrawWindow(Game& g);

// The state of the scenes that are on.
BoutRankingState& BoutRanking();
AwardsState& Awards();
FinalRankingState& FinalRanking();
