// The status panel: the band below the playfield (y 176 to 239) with a box
// per participant (player marker, name, face, life bar or place, special
// gauge, partner calls, tournament points) and, in survival, the records.
#pragma once

#include <cstdint>

class Game;

constexpr int32_t STATUS_PANEL_Y = 176;
constexpr int32_t LIFE_BAR_WIDTH = 48;
constexpr int32_t POINT_GAIN_FRAMES = 60;

// How a life bar shows its hit points: each 256 is one lap of the bar, a lap
// being two colours of 128 each. Cells: 0 none, 1 the empty bar, 2 the first
// fill, 3 the second fill.
struct LifeBar {
  int32_t background = 0;  // drawn whole
  int32_t fill = 0;        // drawn from the left, fillWidth pixels wide
  int32_t fillWidth = 0;
  int32_t laps = 0;        // whole 256s, shown when above 0 as a number ending a pixel short of the bar's end
};
LifeBar ComputeLifeBar(uint16_t hp);

// The text of a partner call (1 to 3) or of an answer to one (128 to 133);
// null for any other code.
const char* CombineCallText(uint8_t code);

// Draws the panel onto the screen for the fight in progress; the tournament's
// display of points just scored counts down here, once per drawn frame. The
// panel is drawn anew only when something it shows changed; otherwise its
// last picture is copied back.
void DrawStatusPanel(Game& g);
// The pictures the panel is drawn from were made anew: the next panel is drawn.
void ForgetStatusPanel();

// How the panel is drawn. Kept: anew only when what it shows changed, else
// its last picture copied back. Redraw: anew every frame. Check: as kept, and
// a frame that would copy it back draws it anew and compares the two (the
// differences are counted in StatusPanelStats).
enum class StatusPanelMode : uint8_t { Kept, Redraw, Check };
void SetStatusPanelMode(StatusPanelMode mode);

struct StatusPanelStats {
  uint64_t drawn = 0;      // frames that drew it
  uint64_t copied = 0;     // frames that copied its last picture back
  uint64_t compared = 0;   // copies compared with the panel drawn anew
  uint64_t differing = 0;
};
StatusPanelStats GetStatusPanelStats();
void ResetStatusPanelStats();
