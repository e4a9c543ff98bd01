// Scene 22, the team edit: four teams of six members with a cheer girl and a
// colour each, one quadrant of the screen per team, edited by hand, taken
// from the preset teams or completed at random, and named when all are done.
#pragma once

#include <cstdint>

#include "modes/SceneKit.h"

class Game;
struct TournamentState;

enum TeamEditPhase : uint8_t {
  PHASE_QUESTION = 0,  // edit the team or take a preset?
  PHASE_MEMBERS = 1,   // the six members, then the cheer girl
  PHASE_COLOUR = 2,
  PHASE_DONE = 3,
  PHASE_PRESET = 4,
};
constexpr uint8_t GIRL_SLOT = 6;
constexpr uint8_t OVERVIEW_SLOT = 7;
// A controller this far up is a hand-over that takes effect next frame.
constexpr uint16_t PENDING_CONTROL = 100;

// The per-team state of the scene, in the Game's team edit record.
uint16_t& TeamCursor(Game& g, int32_t t);
uint16_t& TeamController(Game& g, int32_t t);  // 0 the computer, p + 1 player p
uint8_t& TeamStyle(Game& g, int32_t t);
uint8_t& TeamPhase(Game& g, int32_t t);
uint8_t& TeamView(Game& g, int32_t t);
uint8_t& TeamSlot(Game& g, int32_t t);
uint8_t& TeamRoulette(Game& g, int32_t t);
uint8_t& TeamHandedFrom(Game& g, int32_t t);  // team + 1 whose player took this one over
uint8_t& TeamSkillPage(Game& g, int32_t t);


// 1 when the character stands in a slot other than (team, slot); each team
// is searched up to its first empty slot.
int32_t IsCharacterInOtherSlot(const TournamentState& z, int32_t roster, int32_t team, int32_t slot);
// 1 when a team other than `team` (every team for -1) has the girl or colour.
int32_t IsCheerGirlTaken(const TournamentState& z, int32_t girl, int32_t team);
int32_t IsTeamColourTaken(const TournamentState& z, int32_t colour, int32_t team);
// any 0: every one of the row's six members is taken; any 1: one of its
// members is.
int32_t IsPresetTeamTaken(const Game& g, int32_t row, int32_t any);

// A value from 0 to count - 1 that none of the held ones is, each free value
// as likely; any value when none is free, -1 when count is 0.
int32_t DrawFreeValue(const int32_t* held, int32_t heldCount, int32_t count);
// A roster character no member slot holds (any one under "SameChar"), each
// as likely; any one when none is free, -1 for an empty roster.
int32_t PickRandomFreeCharacter(const Game& g);
// The random cheer girl and colour for team t of the team edit.
int32_t PickRandomFreeGirl(const Game& g);
int32_t PickRandomFreeColour(const Game& g);

// The frame's work for team t, its phase answering the input.
void StepTeamEdit(Game& g, int32_t t, const PadKeys& in);
// `Start`: every team completed at random, the members chosen so far kept.
void CompleteTeamsAtRandom(Game& g);
// Teams without a name are named after their first member; equal names get
// the letters Ａ to Ｄ.
void NameTeams(Game& g);
// The name a team without one gets from its first member's name and the
// suffix chosen (0 to 4).
void MakeAutomaticTeamName(const char* memberName, int32_t suffix, char* out, int32_t size);

// "Graphic\CheerGirl_Face.bmp" and then "Graphic\CheerGirl_Select.bmp"
// whole into the next patterns; 1, or 0 when one does not load, and their
// parts of the screens stay empty.
int32_t LoadCheerGirlGraphics();
// The face sheet's pattern (the select sheet is the next), 0 when not loaded
// or released with the body pictures.
int32_t GetCheerGirlPicture();

// Composes team t's quadrant into the menu canvas; REDRAW_ALL the background and all four.
void DrawTeamEdit(Game& g, int32_t team);
