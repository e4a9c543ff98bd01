// The pictures a battle needs in its participants' skins: which skins are in
// use and how they are numbered, the life-window faces of the status panel,
// the head icons and, in survival, the body sheets of every style.
#pragma once

#include <cstdint>

class Game;

// The first life-window face pattern: the special character's face; the face
// strip of the battle's skin number n is this + 1 + n. 0 while none is built.
extern int32_t g_LifeWindowFaceBase;
// Survival: the first body pattern of styles 0 to 3, and at 4 the style-4
// sheet. 0 while none is loaded.
extern int32_t g_SurvivalBodyPatterns[5];

// Every battle-skin and style-skin entry -1 and every head icon 0, as each
// battle's preparation starts.
void ResetBattleSkins();
// Numbers the skins of the battle once its participants are set up (the
// fighters of the setup in force; in survival the whole roster's skins).
void MarkBattleSkins(const Game& g);
// Marks the skins of the roster, and in the story those of the two story
// characters, and numbers them.
void MarkUsedFaces(const Game& g);
// The life-window faces of the skins in use; 1, or 0 after a message box.
int32_t BuildLifeWindowFaces();
// Survival's body sheets; 1, or 0 when a picture fails to load.
int32_t LoadBodyGraphics();
// The first survival body pattern of a style (0 to 4); a survival opponent
// draws from it, its skin picking the sheet within the style.
int32_t SurvivalBodyPattern(uint8_t style);
// Survival: every (head, skin) pair of the roster wanted, since any roster
// character may come in as an opponent during the fight.
void MarkRosterHeads();
// A recoloured icon for every (head, skin) pair marked wanted; 1, or 0 when a
// cut failed.
int32_t BuildHeadIcons();
