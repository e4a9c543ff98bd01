// The story's hub between matches (scene 19) and the final battles that
// follow the league: what the anteroom chooses as it is entered, how it
// draws the players' pair, where its next-match item leads, and the line-ups
// and outcomes of the finals. The scene's entry and handler are in
// ModeScenes.h; these are the pieces the handler runs and tests drive.
#pragma once

#include <cstdint>

class Game;
struct AnteroomState;
struct PadKeys;

enum AnteroomItem : int32_t { ITEM_NEXT_MATCH = 0, ITEM_STATUS = 1, ITEM_RANKING = 2, ITEM_SAVE = 3 };

// The scene's state, the Game's anteroom record.
AnteroomState& AnteroomOf(Game& g);

// The pair's animation after a match: 4 when a player carries a weapon, else
// 1 to 3 after a good place, else 100 to 103 (drawn with Random()).
uint8_t ChooseCoachScene(const Game& g);
// The coach's lines after a match, by the round: may put the story back to
// round 17 after a loss to the special character.
uint8_t ChooseCoachMessage(Game& g);
// The pages message m has (0 for none).
int32_t CoachMessagePages(uint8_t message);
// Line 0 or 1 of page 1 to 3 of message m; null where there is none.
const char* CoachLine(uint8_t message, int32_t page, int32_t line);
const char* AnteroomItemHelp(int32_t item);

// One drawing of a story character in the pair's animation.
struct AnteroomDraw {
  int32_t x = 0, y = 0;
  int32_t mirror = 0;
  int32_t frame = 0;
  bool headIcon = false;  // with its head icon instead of its face
  bool weapon = false;    // with its carried weapon
};
// The drawings of player i (0 or 1) in coach scene s at frame count c, in
// order; the count (0 to 2).
int32_t AnteroomDraws(uint8_t coachScene, int32_t player, uint32_t c, AnteroomDraw (&out)[2]);
// Which player is drawn first in coach scene s.
int32_t AnteroomFirstPlayer(uint8_t coachScene);

// The parts of the scene a frame may recompose (or REDRAW_ALL).
enum AnteroomPart : int32_t { ANTEROOM_MENU = 0, ANTEROOM_BAND = 1 };
void DrawAnteroom(Game& g, int32_t part);
// The pair, drawn to the screen from the anteroom's frames: frames and
// pictures that are not loaded are left out.
void DrawAnteroomPair(Game& g);
// One frame's keys of player 1 in the anteroom; the part to recompose.
int RespondToAnteroom(Game& g, const PadKeys& keys);
// The next-match item: the next league round, the second story demo or a
// final battle, by the round.
void GoToNextMatch(Game& g);

// The finals. Fills the line-up of final battle `type` (1 to 4) into the
// setup in force and the Game's participant records.
void SetupStoryFinalBattle(Game& g, int32_t type);
// Hands the Game the finals' set-up for the ends of the story demos.
void InstallStoryFinals(Game& g);
// The outcome of a final battle (rounds 18 to 20), when its match result is
// entered: an ending or the next demo after a win, else the experience and
// the level-up or the anteroom.
void DecideFinalBattle(Game& g);
