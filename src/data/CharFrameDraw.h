// Drawing heads and composed character frames: a frame's grids with the head
// put in at its head layer and the held weapon at its weapon layer. Heads are
// not part of the body sheets: they come from a face row of the face sheet
// (head kinds 1 to 9), from a head pattern, one recoloured row of the head
// picture (0x80 to 0x89), or, for cheer girls, from their face sheet.
#pragma once

#include <cstdint>

class GraphicFrame;
class TilePat;
struct CharDrawRequest;
struct DrawPatInfo;

constexpr uint8_t HEAD_KIND_FIRST_PATTERN = 0x80;  // kinds from here on draw from the head pattern
constexpr int32_t HEAD_NONE = -1;                   // a cell of a layout left empty

// One head layout: its columns and rows of 8x8 cells, the cells row by row.
struct HeadLayout {
  uint8_t columns = 0, rows = 0;
  int8_t cells[4] = {HEAD_NONE, HEAD_NONE, HEAD_NONE, HEAD_NONE};
};

// The layout of a head kind, or null for kind 0 and kinds outside the table.
const HeadLayout* FindHeadLayout(uint8_t kind);

// Head patterns are made for a battle into slots after every system picture,
// so the head table's own markers (0 unneeded, 1 needed) never name one.
constexpr int32_t FIRST_HEAD_PATTERN_SLOT = 2;
inline bool IsBuiltHeadPattern(int32_t pattern) { return pattern >= FIRST_HEAD_PATTERN_SLOT; }

// Draws the layout of `kind` with its top-left corner at info's position, in
// info's mirror and vertical flip, into `target` (-1 the screen). `visible`
// is the number of pixel rows shown from the top of the head as drawn (with
// or without the flip), the rest hidden; negative shows all, 0 nothing. The
// face row drawn from is the face sheet's row `face` for kinds below 0x80,
// else the head pattern (nothing when that is not a built head pattern). The
// caller's info keeps the pattern, target and final position.
void DrawHead(DrawPatInfo& info, uint8_t kind, uint16_t face, int32_t headPattern, int32_t target, int32_t visible);
// A cheer girl's head: the 32 x 16 cell of `sheet` at column kind - 1 and her
// face row, onto the screen at info's position. Nothing for kind 0 or a girl
// that is not loaded.
void DrawCheerFace(DrawPatInfo& info, uint8_t kind, int32_t girl, int32_t sheet, int32_t target);
// The head of roster entry `who`, or of story character -who - 1 when who is
// negative, drawn from its face row with every row visible.
void DrawRosterHead(DrawPatInfo& info, uint8_t kind, int32_t who, int32_t target);

// The story characters live with the Game, above this layer: the Game hands
// in how to find story character i's face (-1 for none) when it is built.
using StoryFaceLookup = int32_t (*)(int32_t storyChar);
void SetStoryFaceLookup(StoryFaceLookup lookup);

// Draws `frame` at info's anchor, facing (mirror flag 0 or 1) and vertical
// flip, from info's sheet pattern, with its head and, when weaponKind (a
// weapon kind + 1) is not 0, the held weapon from the weapon frames.
void DrawCharFrame(const DrawPatInfo& info, const GraphicFrame& frame, const TilePat* grids, uint16_t face,
                   int32_t headPattern, uint8_t weaponKind);
// The same from a request: the grids from the request's sheet through info's
// colour table, the head by the request's head mode.
void DrawCharFrameRequest(const DrawPatInfo& info, const CharDrawRequest& request);
