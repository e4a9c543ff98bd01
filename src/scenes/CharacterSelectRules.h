// The rules of the character select, apart from its drawing: the cursors of
// the human players, the choosing of each place's character and type, the
// roulette, Start, and the handing on of a cursor once its place is decided.
// They work on a copy of the scene's state so that they can be tried without
// a screen or pads.
#pragma once

#include <cstdint>

#include "modes/SceneKit.h"

constexpr int SELECT_PLACES = 8;
constexpr uint8_t CURSOR_WAITING = 100;  // added to the place a finished human waits on
constexpr uint8_t CURSOR_NONE = 255;     // the human has no place in the line-up
constexpr uint8_t TYPE_COUNT = 4;        // the fighting types a player may pick
constexpr uint8_t ROULETTE_PERIOD = 4;

enum Decision : uint8_t { DECISION_CHOOSING = 0, DECISION_DECIDED = 1, DECISION_FINISHED = 2 };
enum PanelView : uint8_t { VIEW_STATUS = 0, VIEW_MORE_STATS = 1, VIEW_SKILLS = 2 };

struct CharSelectState {
  // The line-up.
  int32_t fighterCount = 0;  // places in use
  int32_t humanCount = 0;    // participants 0 to this - 1 are the human players
  int32_t teamCount = 0;
  uint8_t participant[SELECT_PLACES] = {};  // participant standing at each place
  uint8_t team[SELECT_PLACES] = {};         // team of each place
  // The roster: its size and each entry's style.
  int32_t rosterCount = 0;
  const uint8_t* rosterStyles = nullptr;
  bool sameChar = false;    // several places may have one character
  bool randomType = false;  // the roulette and Start also draw the type
  // Per place.
  uint16_t character[SELECT_PLACES] = {};
  uint8_t type[SELECT_PLACES] = {};
  uint8_t decision[SELECT_PLACES] = {};
  uint8_t view[SELECT_PLACES] = {};
  uint8_t roulette[SELECT_PLACES] = {};
  uint8_t skillPage[SELECT_PLACES] = {};
  // Per human player.
  uint8_t cursor[SELECT_PLACES] = {};
};


// What a frame did besides the state: panels to draw again, sounds, leaving.
struct CharSelectEvents {
  uint8_t redrawPlaces = 0;  // bit p: place p's panel changed
  bool moveSound = false;
  bool decideSound = false;
  bool startAll = false;     // Start was pressed: every open place is drawn at random
  bool allFinished = false;  // every place is finished: on to the stage select
};

// Humans whose pads steer the scene: the human count, or player 1 alone
// when every place is a computer player's.
int32_t SteeringHumans(const CharSelectState& s);

// Whether character c (-1: the place's own) is held by another place that is
// not choosing any more. Nothing is ever taken with SameChar on, or when the
// roster has fewer characters than there are places.
bool IsCharacterTaken(const CharSelectState& s, int32_t place, int32_t character);

// The characters of the places and the humans' cursors on entry: every
// human's place has character 0; the computer players get every fourth
// roster entry from 4 (0 without humans), going round to 1 at 16, and taken
// modulo the roster's size.
void AssignStartingCharacters(CharSelectState& s);

// The type after a step of v (wrapping over 0 to 3; a style-4 type steps
// into that range).
uint8_t StepType(uint8_t type, int32_t v);

// A character for the place drawn at random, moved on past taken ones.
uint16_t DrawFreeCharacter(const CharSelectState& s, int32_t place);

// Hands human i's cursor on after a decision, or back on B. Returns the
// place reopened by B whose panel is to be drawn again, or -1.
int32_t HandOver(CharSelectState& s, int32_t human, bool b);

// One frame with no wipe running, keys[i] for each steering human, in three
// parts so that the panels changed by the first are drawn before the others
// run: the choosing on every place a cursor is on, the handing on of the
// cursors (the places reopened by B are returned), and Start filling every
// place still open.
CharSelectEvents ChoosePlaces(CharSelectState& s, const PadKeys* keys);
uint8_t HandOverCursors(CharSelectState& s, const PadKeys* keys);
void StartAll(CharSelectState& s);
bool AllPlacesFinished(const CharSelectState& s);
// The three parts and the test for the end together.
CharSelectEvents StepCharacterSelect(CharSelectState& s, const PadKeys* keys);
