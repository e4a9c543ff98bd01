// The pictures loaded at start, each at the size and cell layout the
// start-up cuts it by: the menu background and window frame, the status
// panels and their bars, gauges and markers, the shadow, the box corner
// marks, the face sheet, the fight-start calls and the stage-select cells
// (the damage digits, effects and floor items are EffectPictures.cpp's).
// Palette index 0 is the transparent colour of every picture and no other
// entry has its colour.
#include <algorithm>
#include <cmath>
#include <string>

#include "mkdata/BmpWriter.h"
#include "mkdata/FighterPalette.h"
#include "mkdata/Generators.h"
#include "mkdata/PanelFaces.h"
#include "mkdata/PixelFont.h"

namespace mkdata {

namespace {

// The shared palette of the system pictures: the key, outline and greys of
// the fighter palette, then colours of their own.
constexpr uint8_t INK_DARK = PAL_OUTLINE;
constexpr uint8_t INK_WHITE = PAL_GREY + 7;
constexpr uint8_t INK_PANEL = 80;   // 80-87: the panel blue ramp
constexpr uint8_t INK_GOLD = 88;    // 88-95
constexpr uint8_t INK_RED = 96;     // 96-103
constexpr uint8_t INK_GREEN = 104;  // 104-111
constexpr uint8_t INK_CYAN = 112;   // 112-119
constexpr uint8_t INK_SHADOW = 120;

IndexedImage Picture(int w, int h) {
  IndexedImage img(w, h);
  SetFighterPalette(img, Rgb{200, 60, 50}, Rgb{50, 50, 70}, Rgb{236, 188, 150}, Rgb{60, 40, 30});
  SetRamp(img, INK_PANEL, Rgb{40, 60, 130});
  SetRamp(img, INK_GOLD, Rgb{230, 180, 40});
  SetRamp(img, INK_RED, Rgb{210, 50, 40});
  SetRamp(img, INK_GREEN, Rgb{60, 190, 80});
  SetRamp(img, INK_CYAN, Rgb{60, 190, 220});
  img.palette[INK_SHADOW] = Rgb{24, 24, 32};
  return img;
}

void Frame(IndexedImage& img, int x, int y, int w, int h, uint8_t edge, uint8_t fill) {
  img.FillRect(x, y, w, h, edge);
  img.FillRect(x + 1, y + 1, w - 2, h - 2, fill);
}

// ---- Graphic\System04.bmp: the menu background strip, its shadowed cells and
// the ten window frame tiles (interior, corners and edges, the bottom strip) ---

constexpr uint8_t INK_MENU_BACK = 128;  // 128-135: the background's slate ramp
constexpr uint8_t INK_FRAME = 136;      // 136-143: the window frame's steel ramp
constexpr uint8_t INK_WINDOW = 144;     // the windows' inside
constexpr uint8_t INK_OUTLINE = 145;

// The background shows stripes running down to the right: each row of cells
// is the strip shifted one cell to the right, so a pixel depends only on
// x - y taken round the strip's 40 pixels.
uint8_t MenuBackShade(int x, int y) {
  const int u = ((x - y) % 40 + 40) % 40;
  if (u == 0 || u == 20) return 5;   // the light edge of a band
  if (u == 19 || u == 39) return 2;  // its dark edge
  if (u < 20) return (u / 2) % 2 == 0 ? 4 : 3;  // a finely hatched band
  return 3;
}

// One pixel of a window 24 pixels square; its nine cells are the frame tiles.
// From the outside in: an outline, a bevel lit from the top left, the steel
// rim, a sunken inner bevel, then the inside.
uint8_t WindowPixel(int x, int y) {
  const int top = y, left = x, bottom = 23 - y, right = 23 - x;
  const int m = std::min(std::min(top, left), std::min(bottom, right));
  const bool lit = std::min(top, left) <= std::min(bottom, right);
  switch (m) {
    case 0: return INK_OUTLINE;
    case 1: return lit ? INK_FRAME + 7 : INK_FRAME + 1;
    case 2: return INK_FRAME + 5;
    case 3: return INK_FRAME + 4;
    case 4: return lit ? INK_FRAME + 0 : INK_FRAME + 6;
    default: return INK_WINDOW;
  }
}

void MenuPieces(DataWriter& out) {
  IndexedImage img = Picture(80, 24);
  SetRamp(img, INK_MENU_BACK, Rgb{56, 96, 150});
  SetRamp(img, INK_FRAME, Rgb{130, 150, 196});
  img.palette[INK_WINDOW] = Rgb{18, 26, 70};
  img.palette[INK_OUTLINE] = Rgb{6, 8, 20};
  for (int x = 0; x < 40; ++x)
    for (int y = 0; y < 8; ++y) {
      const uint8_t shade = MenuBackShade(x, y);
      img.Set(x, y, static_cast<uint8_t>(INK_MENU_BACK + shade));
      img.Set(x, y + 8, static_cast<uint8_t>(INK_MENU_BACK + (shade >= 4 ? 1 : 0)));  // under a window's shadow
    }
  // Tiles 0 to 8 in the order interior, top-left, top, top-right, left,
  // right, bottom-left, bottom, bottom-right: cells of the 3 x 3 window.
  static const int CELL_OF_TILE[9][2] = {{1, 1}, {0, 0}, {1, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {1, 2}, {2, 2}};
  for (int n = 0; n < 9; ++n)
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) img.Set(n * 8 + x, 16 + y, WindowPixel(CELL_OF_TILE[n][0] * 8 + x, CELL_OF_TILE[n][1] * 8 + y));
  // The bottom strip above the help bar: a lit rim over a steel band.
  static const uint8_t STRIP_ROWS[8] = {INK_OUTLINE,   INK_FRAME + 7, INK_FRAME + 5, INK_FRAME + 4,
                                        INK_FRAME + 3, INK_FRAME + 2, INK_FRAME + 1, INK_OUTLINE};
  for (int y = 0; y < 8; ++y) img.FillRect(72, 16 + y, 8, 1, STRIP_ROWS[y]);
  out.Write("Graphic\\System04.bmp", EncodeBmp8(img));
}

// ---- Graphic\System01.bmp and System01_S.bmp: the status panel under the
// playfield, with the eight participant boxes (the survival one with one box and
// its record lines) ----------------------------------------------------------------------

void Panel(DataWriter& out, bool survival) {
  IndexedImage img = Picture(320, 64);
  for (int y = 0; y < 64; ++y) img.FillRect(0, y, 320, 1, static_cast<uint8_t>(INK_PANEL + (y < 2 ? 6 : y < 4 ? 4 : 1)));
  const int boxes = survival ? 1 : 8;
  for (int i = 0; i < boxes; ++i) {
    const int x = (i % 4) * 79 + 8, y = (i / 4) * 28 + 6;
    Frame(img, x - 3, y - 3, 72, 28, INK_DARK, INK_PANEL + 2);
    Frame(img, x - 1, y + 7, 18, 18, INK_DARK, INK_PANEL);  // the face
    Frame(img, x + 16, y + 9, 50, 10, INK_DARK, INK_PANEL);  // the bar
  }
  if (survival) Frame(img, 98, 8, 128, 36, INK_DARK, INK_PANEL + 3);
  out.Write(survival ? "Graphic\\System01_S.bmp" : "Graphic\\System01.bmp", EncodeBmp8(img));
}

// ---- Graphic\System02.bmp: life bars (empty, first and second fill), the
// combination gauge bar and marker, the player markers, the special gauge with
// its sign and digits --------------------------------------------------------------------------

void Bar(IndexedImage& img, int x, int y, int w, uint8_t ramp, bool frameOnly) {
  img.FillRect(x, y, w, 8, INK_DARK);
  img.FillRect(x + 1, y + 1, w - 2, 6, frameOnly ? PAL_GREY : static_cast<uint8_t>(ramp + 4));
  if (!frameOnly) {
    img.FillRect(x + 1, y + 1, w - 2, 2, static_cast<uint8_t>(ramp + 6));
    img.FillRect(x + 1, y + 6, w - 2, 1, static_cast<uint8_t>(ramp + 2));
  }
}

void StatusParts(DataWriter& out) {
  IndexedImage img = Picture(144, 40);
  Bar(img, 0, 0, 48, PAL_GREY, true);
  Bar(img, 48, 0, 48, INK_GOLD, false);
  Bar(img, 96, 0, 48, INK_RED, false);
  Bar(img, 104, 8, 40, INK_CYAN, false);
  for (int i = 0; i < 4; ++i) img.FillRect(138 + i / 2, 17 + i, 4 - i / 2 * 2 + 1, 1, INK_WHITE);  // the marker
  img.FillRect(138, 21, 5, 2, INK_WHITE);
  const char* markers[11] = {"1", "2", "3", "4", "5", "6", "7", "8", "P", "C", "P"};
  const uint8_t markerInk[8] = {INK_RED + 5, INK_CYAN + 5, INK_GREEN + 5, INK_GOLD + 5,
                                INK_RED + 7, INK_CYAN + 7, INK_GREEN + 7, INK_GOLD + 7};
  for (int i = 0; i < 11; ++i)
    DrawOutlinedText(img, markers[i], i * 8 + 1, 24, i < 8 ? markerInk[i] : INK_WHITE, INK_DARK);
  Bar(img, 0, 32, 48, PAL_GREY, true);
  Bar(img, 48, 32, 48, INK_GREEN, false);
  const char* gauge[5] = {"x", "0", "1", "2", "3"};
  for (int i = 0; i < 5; ++i) DrawOutlinedText(img, gauge[i], 96 + i * 8 + 1, 32, INK_GREEN + 6, INK_DARK);
  DrawLifeWindowFaces(img, INK_GOLD, INK_RED, INK_PANEL);
  out.Write("Graphic\\System02.bmp", EncodeBmp8(img));
}

// ---- Graphic\Shadow.bmp and Graphic\Rect.bmp -------------------------------------------------

void ShadowAndMarks(DataWriter& out) {
  IndexedImage shadow = Picture(16, 4);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) {
      const double dx = (x - 7.5) / 8, dy = (y - 1.5) / 2;
      if (dx * dx + dy * dy <= 1.0) shadow.Set(x, y, INK_SHADOW);
    }
  out.Write("Graphic\\Shadow.bmp", EncodeBmp8(shadow));

  // Corners top-left, top-right, bottom-left, bottom-right: the body box's in
  // cyan, the attack box's in red.
  IndexedImage marks = Picture(64, 8);
  for (int i = 0; i < 8; ++i) {
    const uint8_t ink = i < 4 ? INK_CYAN + 5 : INK_RED + 5;
    const int x0 = i * 8;
    const bool right = i % 2 == 1, bottom = i % 4 >= 2;
    marks.FillRect(x0 + (right ? 3 : 0), bottom ? 7 : 0, 5, 1, ink);
    marks.FillRect(right ? x0 + 7 : x0, bottom ? 3 : 0, 1, 5, ink);
  }
  out.Write("Graphic\\Rect.bmp", EncodeBmp8(marks));
}

// ---- Graphic\System03.bmp: the two fight-start calls; Graphic\StageSelect.bmp:
// the picture frame and the random stage ------------------------------------------------------

void Calls(DataWriter& out) {
  IndexedImage img = Picture(144, 40);
  const char* calls[2] = {"READY", "GO!"};
  for (int i = 0; i < 2; ++i) {
    const int scale = i == 0 ? 2 : 3;
    const int w = BlockTextWidth(calls[i], scale);
    DrawOutlinedText(img, calls[i], i * 72 + (72 - w) / 2, (40 - 7 * scale) / 2, INK_GOLD + 6, INK_RED + 1, scale);
  }
  out.Write("Graphic\\System03.bmp", EncodeBmp8(img));

  IndexedImage select = Picture(64, 32);
  Frame(select, 0, 0, 32, 32, INK_DARK, INK_GOLD + 4);
  select.FillRect(3, 3, 26, 26, PAL_KEY);  // the stage picture shows through once keyed
  Frame(select, 32, 0, 32, 32, INK_DARK, INK_PANEL + 3);
  DrawOutlinedText(select, "?", 32 + 8, 9, INK_WHITE, INK_DARK, 2);
  out.Write("Graphic\\StageSelect.bmp", EncodeBmp8(select));
}

}  // namespace

void WriteSystemPictures(DataWriter& out) {
  MenuPieces(out);
  Panel(out, true);
  Panel(out, false);
  StatusParts(out);
  ShadowAndMarks(out);
  Calls(out);
}

}  // namespace mkdata
