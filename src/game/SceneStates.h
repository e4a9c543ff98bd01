// What the scenes remember between frames: a record for each scene that
// needs one, which the Game owns as it owns every game object, and the
// line-up that the scenes choosing a battle's fighters hand to the battle.
// A value that one scene writes for the next is named for what it is, and
// its comment says who writes it and who reads it.
#pragma once

#include <cstdint>

#include "game/StorySave.h"

constexpr int LINE_UP_PLACES = 8;

// The next battle's fighters by place. The character select chooses them;
// the story's match and final set-ups, the tournament's bout entry and a
// battle file write them; the battle's preparation reads them (and writes
// the survival draw and a replay's characters), and so does the `fight
// setup` trace line.
struct LineUp {
  uint16_t characters[LINE_UP_PLACES] = {};  // roster entries
  uint8_t styles[LINE_UP_PLACES] = {};       // fighting types
  // The character select's decision of each place; the survival draw
  // passes over the characters of the places before and of those decided.
  uint8_t decided[LINE_UP_PLACES] = {};
  uint8_t kinds[LINE_UP_PLACES] = {};  // 0 a plain fighter
  // The members of each team, whose places follow one another in team
  // order: the battle's set-up (the mode select, a mode's match or a battle
  // file) writes them, and so does a replay as it is played.
  uint8_t teamSizes[LINE_UP_PLACES] = {};
  // The story's and the tournament's colour of each place; the palette
  // file is the colour + 1. A replay keeps them.
  uint8_t colours[LINE_UP_PLACES] = {};
};

// ---- the front end ---------------------------------------------------------

// The mode select's page (its ModeSelectPage) and the entry of the page in
// front whose help shows.
struct ModeSelectState {
  uint8_t page = 0;
  int32_t helpEntry = 0;
};
// The option list's cursor row and the first row shown.
struct OptionsState {
  int32_t cursor = 0;
  uint16_t firstRow = 0;
};
// The weapon rates: choosing a weapon (0) or giving it points (1), the
// cursor's column and row, the first row shown and the points left over.
struct WeaponRatesState {
  uint8_t page = 0;
  int32_t column = 0;
  int32_t row = 0;
  uint16_t firstRow = 0;
  uint16_t pool = 0;
};
// The input assignment: its step (choosing a player, a device, capturing),
// the selected player, the first player shown, the device offered, and per
// player the next input to capture and the capture's latch.
struct InputAssignmentState {
  uint8_t step = 0;
  int32_t selected = 0;
  int32_t firstShown = 0;
  int32_t deviceChoice = 0;
  uint16_t nextInput[8] = {};
  uint8_t captureLatch[8] = {};
};
// The character select's panel view and roulette per place, the place
// each steering player's cursor is on (CharacterSelectRules.h: or waiting
// there, or none) and the help banner's scroll. Its line-up is the Game's
// line-up.
struct CharSelectSceneState {
  uint8_t view[LINE_UP_PLACES] = {};
  uint8_t roulette[LINE_UP_PLACES] = {};
  uint8_t cursors[LINE_UP_PLACES] = {};
  int32_t bannerScroll = 0;
};
// The stage carousel's slide and flip.
struct StageSelectState {
  int32_t slide = 0;
  int32_t flip = 0;
};
// The frames of the fight-start scene, then of the results (each starts
// them anew), and the cursor of the menu after the results.
struct BattleScenesState {
  int32_t frames = 0;
  int32_t menuCursor = 0;
};

// ---- the story -------------------------------------------------------------

// The story rules' help follows the rule page's cursor row.
struct StoryConfigState {
  int32_t helpRow = 0;
};
// The profile entry: its phase (ProfilePhase), the kana page, the name's
// cursor, and the grid's column and row (the column is also the birthday's
// field and the yes/no choice).
struct ProfileEntryState {
  uint16_t phase = 0;
  uint16_t page = 0;
  uint16_t nameCursor = 0;
  uint16_t column = 0;
  uint16_t row = 0;
};
// The character status: its page (StatusSubPage), which the scene that
// opens it chooses (the profile entry the confirmation or the roster, the
// anteroom the view), its cursor (a roster index while one is browsed,
// else the story character shown), whether a choice is being confirmed,
// and the confirmation's yes (0) or no (1).
struct StoryStatusState {
  uint8_t page = 0;
  int32_t cursor = 0;
  uint16_t phase = 0;
  uint16_t choice = 0;
};
// The save menu's pages: loading, choosing the slot to save into, the
// confirmation, and the saved story's page that any decision leaves.
enum SaveMenuPage : uint8_t { SAVE_MENU_LOAD = 0, SAVE_MENU_CHOOSE = 1, SAVE_MENU_CONFIRM = 2, SAVE_MENU_SAVED = 3 };
// The save menu's page, which the scene that opens it chooses (the mode
// select loading, the anteroom and the story's end saving), its slot
// cursor, the confirmation's yes (0) or no (1), the slots whose files
// could be read (bit i: slot i) and what each of those files holds. The
// files are read when the menu opens, after a save and when a load finds
// a file changed, never while the menu is drawn. The slot last saved into
// or loaded is where the cursor starts the next time.
struct SaveMenuState {
  uint8_t page = 0;
  int32_t cursor = 0;
  int32_t choice = 0;
  int32_t readableSlots = 0;
  StoryState previews[SAVE_SLOTS];
  uint8_t lastSlot = 0;
};
// Who opened the league ranking, which decides where it leads: the match
// result after a match (by way of the story demo every fifth round) or the
// anteroom.
enum RankingOpener : uint8_t { RANKING_AFTER_MATCH = 0, RANKING_FROM_ANTEROOM = 1 };
// The anteroom's menu cursor, the page of the coach's lines shown (0: the
// menu is active) and which items may be chosen. Its pair animation is
// chosen anew, its pictures loaded afresh, as it opens on a 0, which the
// scenes after which it shows something new write; the coach's lines it
// shows are 0 for none.
struct AnteroomState {
  int32_t cursor = 0;
  int32_t linePage = 0;
  int32_t nextMatchEnabled = 0;
  int32_t rankingEnabled = 0;
  uint8_t coachScene = 0;
  uint8_t coachMessage = 0;
};

// ---- the tournament --------------------------------------------------------

// The team edit's per-team state: the cursor, who steers (0 the computer,
// else the player + 1), the fighting type chosen, the phase (TeamEditPhase),
// the panel view, the slot the cursor is on, the roulette and the team + 1
// whose player took this one over.
struct TeamEditState {
  uint16_t cursor[4] = {};
  uint16_t controller[4] = {};
  uint8_t style[4] = {};
  uint8_t phase[4] = {};
  uint8_t view[4] = {};
  uint8_t slot[4] = {};
  uint8_t roulette[4] = {};
  uint8_t handedFrom[4] = {};
  bool operator==(const TeamEditState&) const = default;
};
// The stage plan's bout being planned (the bout count: the confirmation
// page), the roulette's frames and the stage under the cursor (0 random).
struct StagePlanState {
  int32_t bout = 0;
  int32_t roulette = 0;
  int32_t stage = 0;
};
// The bout entry: who steers each team (0 the computer, else the player +
// 1), the cursor of each entry (team t's first and second at 2t and 2t +
// 1), the members each team has sent, each entry's figure's walk, and the
// frames since every participant has gone.
struct BoutEntryState {
  uint8_t controller[4] = {};
  uint8_t cursor[8] = {};
  uint8_t chosen[4] = {};
  uint8_t walk[8] = {};
  int32_t readyFrames = 0;
};
