// The mode scenes' toolkit: what the story's and the tournament's scenes
// draw into the menu canvas (texts, numbers, boxes, skill names, stat
// blocks, the cheer girl's panel), the one reader of a player's pad they
// all take their keys from, and the one rule by which a frame says what it
// recomposes.
#pragma once

#include <cstdint>

#include "data/SystemResources.h"
#include "game/TextDraw.h"

class CheerGirl;
class Game;

// ---- the canvas ------------------------------------------------------------

// A kana text; nothing for a null one (a name or help line the data lacks).
inline void CanvasText(int32_t x, int32_t y, const char* text, uint32_t flags = 0) {
  if (text) DrawText(x, y, text, flags, g_MenuCanvas);
}

// One value in the number font, printed by `format`.
void CanvasNumber(int32_t x, int32_t y, const char* format, int32_t value);
// One value in the ASCII font, printed by `format`, into `target` (the
// menu canvas unless a scene's own board is named).
void CanvasAscii(int32_t x, int32_t y, const char* format, int32_t value, int32_t target = g_MenuCanvas);
// The menu canvas as it stands, onto the screen.
void ShowCanvas();

// Every box is given by its top left corner, its width and its height.
void CanvasBox(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour);
// A one-pixel white frame around the box.
void CanvasFrame(int32_t x, int32_t y, int32_t width, int32_t height);
// The orange behind a figure's or a girl's picture.
uint16_t PanelOrange();

// A skill's name, "？？？？" for one the data lacks; with `skipEmpty` no
// name at all for skill 0 (an empty slot).
void CanvasSkillName(int32_t x, int32_t y, uint8_t id, bool skipEmpty = false);

// `count` labelled values in two columns `columnPitch` apart, `rowPitch`
// apart down the rows, each value 32 pixels after its label.
void CanvasStatBlock(int32_t x, int32_t y, const char* const* labels, const int32_t* values, int32_t count,
                     int32_t columnPitch, int32_t rowPitch);

// The cheer girl of a team's index; null for none or one the data lacks.
const CheerGirl* CheerGirlAt(int32_t index);

// The girl's page of a team's panel: her face from `sheet` (the face sheet,
// the select sheet the next pattern; nothing for 0) with team t's mark
// under it, her name, "おうえんガール" and her help lines.
struct GirlPanelLayout {
  int32_t faceX, faceY;  // from the panel's corner
  int32_t markDy;  // the team's mark, below the face
  int32_t titleX;  // "おうえんガール"
  int32_t helpPitch;
};
void DrawCheerGirlPanel(const CheerGirl& girl, int32_t sheet, int32_t t, int32_t px, int32_t py,
                        const GirlPanelLayout& layout);

// ---- the pad --------------------------------------------------------------

// One frame's fired keys of one player.
struct PadKeys {
  int32_t dx = 0;  // right - left
  int32_t dy = 0;  // down - up
  bool a = false, b = false, c = false, select = false, start = false;
};
// How a direction fired in the same frame as its opposite reads, as a
// joystick whose directions are buttons can fire them: the two cancel out
// (right - left, down - up), or down wins over up and left over right, as
// the options, the weapon rates and the stage select have always read them.
enum class OppositeKeys { CANCEL, DOWN_AND_LEFT_WIN };
// The fired keys of player p's pad as last updated.
PadKeys ReadPadKeys(int32_t player, OppositeKeys opposite = OppositeKeys::CANCEL);
// Each of the first `players` pads updated once, so that a key tapped while
// the scene before read none does not act the moment this one opens.
void SettlePads(int32_t players);
// The human players of the battle set-up, at most the pads there are.
int32_t HumanPlayers();
// Every human's pad updated; true when one of them fired A.
bool AnyHumanFiredA();

// ---- a menu scene's frame -------------------------------------------------

// What a menu scene is made of: its answer to one frame's keys (the part to
// recompose), its composition of a part into the canvas, what it draws over
// the canvas on the screen (its cursor, arrows, figures) and how its keys
// read opposite directions.
struct MenuScene {
  int (*respond)(Game& g, const PadKeys& keys);
  void (*draw)(Game& g, int part);
  void (*overlay)(Game& g);
  OppositeKeys opposite = OppositeKeys::CANCEL;
};
// One frame of a menu scene answering player p's pad: the pad updated, its
// keys answered while no wipe runs, the part they change recomposed, the
// canvas shown and the overlay drawn over it.
void RunMenuFrame(Game& g, int32_t player, const MenuScene& scene);

// ---- what a frame recomposes ----------------------------------------------

// A scene's step answers with a part to recompose: nothing, everything, or
// one part of its own numbering (0 and up).
constexpr int REDRAW_NOTHING = -2;
constexpr int REDRAW_ALL = -1;
// What a frame that changed `before` into `after` recomposes: `part` when
// they differ, nothing when not.
template <class Shown>
int RedrawWhenChanged(const Shown& before, const Shown& after, int part) {
  return before == after ? REDRAW_NOTHING : part;
}
