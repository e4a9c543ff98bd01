// Scene 23, the bout entry: before every bout the members' hit points are
// restored, then each team sends one member into the bout (two in tag
// bouts), chosen by its human player or by the computer; a figure of each
// chosen member runs off to the left, and a second after the last has gone
// the line-up goes into the setup in force and the fight begins.
#pragma once

#include <cstdint>

#include "modes/SceneKit.h"

class Game;
struct TeamRecord;

constexpr uint8_t ENTRY_GIRL_SLOT = 6;  // the cursor on the cheer girl
constexpr uint8_t NO_PICK = 255;
// Frames every participant must have been gone before the fight is asked for.
constexpr int32_t BOUT_READY_FRAMES = 60;

enum BoutWalk : uint8_t {
  WALK_STANDING = 0,
  WALK_RUNNING_OUT = 1,
  WALK_JUST_OUT = 2,
  WALK_GONE = 3,
  WALK_RUNNING_BACK = 4,
};

// The scene's state in the Game's bout entry record and skills pages.
uint8_t& BoutController(Game& g, int32_t t);  // 0 the computer, p + 1 player p
uint8_t& BoutCursor(Game& g, int32_t entry);  // entry t * 2 + k: participant k of team t
uint8_t& BoutChosen(Game& g, int32_t t);
uint8_t& BoutWalkState(Game& g, int32_t entry);
uint8_t& BoutView(Game& g, int32_t t);  // 0 and 1 the stats, 2 the skills
uint8_t& BoutSkillPage(Game& g, int32_t t);
int32_t& BoutReadyFrames(Game& g);

// The computer's choice for team t: the member with the highest
// (hp + defence) x hp / max hp, equal values settled by a coin, the member
// chosen first left out. When every value is 0 the first member that may be
// chosen; NO_PICK only when none may.
uint8_t PickBoutMember(const TeamRecord& team, int32_t skip);
// One frame of team t: the computer's choice or the player's input.
void StepBoutTeam(Game& g, int32_t t, const PadKeys& in);  // the keys of a human's team
// The preview figures of team t walk, stand or wait off the screen.
void StepBoutFigures(Game& g, int32_t t);
// 1 once every participant of the bout has run off.
int32_t AllParticipantsGone(Game& g);
// The chosen members into the participant arrays, the setup in force and
// the carried weapons of the tournament's rules; the bout's stage into both
// setups.
void WriteBoutLineUp(Game& g);
// The stat values the panel shows for a member: the roster's nine plus the
// cheer girl's status values and the style's bonus, each at least 1, in the
// panel's order (punch, kick, throw, weapon, weapon throw, defence, speed,
// jump, reversal).
void BoutPanelStats(const TeamRecord& team, int32_t slot, int32_t (&out)[9]);

// Composes team's panel into the menu canvas; REDRAW_ALL the background, the header
// and all four panels.
void DrawBoutEntry(Game& g, int32_t team);
