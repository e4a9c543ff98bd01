/*
 * Draws text, numbers, boxes and panels into the shared menu canvas and turns the pads' triggers
 * into PadKeys. RunMenuFrame ties the two together: a scene's respond gets the keys, the part it
 * returns goes to its draw, and the canvas then reaches the screen with the overlay on top.
 * ReadPadKeys reads a pad as last updated, so UpdatePlayerInput has to run before it.
 */
#include "modes/SceneKit.h"

#include <algorithm>
#include <cstdio>

#include "data/BattleSetup.h"
#include "data/CheerGirl.h"
#include "data/Skills.h"
#include "game/Game.h"
#include "platform/InputPad.h"
#include "platform/PixelFormat.h"
#include "platform/Screen.h"

namespace {
constexpr int32_t BUTTON_A = 0, BUTTON_B = 1, BUTTON_C = 2, BUTTON_SELECT = 5, BUTTON_START = 6;
}  // namespace

void CanvasNumber(int32_t x, int32_t y, const char* format, int32_t value) {
  // Holds 15 characters and the terminator; snprintf cuts a longer result short.
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  DrawNumberText(x, y, text, 0, g_MenuCanvas);
}

void CanvasAscii(int32_t x, int32_t y, const char* format, int32_t value, int32_t target) {
  char text[24];
  std::snprintf(text, sizeof text, format, value);
  DrawAsciiText(x, y, text, 0, target);
}

void ShowCanvas() {
  DrawPatInfo canvas;
  canvas.PatNum = g_MenuCanvas;
  g_Screen.DrawPat(canvas);
}

void CanvasBox(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour) {
  const Rect r{x, y, x + width, y + height};
  g_Screen.FillRectTo(&r, colour, g_MenuCanvas);
}

void CanvasFrame(int32_t x, int32_t y, int32_t width, int32_t height) {
  const uint32_t white = RGB16(255, 255, 255);
  CanvasBox(x, y, width, 1, white);
  // The strips lie inside the box: with y 40 and height 16 the bottom one is row 55.
  CanvasBox(x, y + height - 1, width, 1, white);
  CanvasBox(x, y, 1, height, white);
  CanvasBox(x + width - 1, y, 1, height, white);
}

uint16_t PanelOrange() { return RGB16(198, 113, 0); }

void CanvasSkillName(int32_t x, int32_t y, uint8_t id, bool skipEmpty) {
  if (skipEmpty && id == 0) return;
  const char* name = GetSkillName(id);
  CanvasText(x, y, name ? name : "？？？？");
}

void CanvasStatBlock(int32_t x, int32_t y, const char* const* labels, const int32_t* values, int32_t count,
                     int32_t columnPitch, int32_t rowPitch) {
  for (int32_t i = 0; i < count; ++i) {
    // Entries fill row by row: index 3 stands in the right column of the second row.
    const int32_t lx = x + columnPitch * (i % 2), ly = y + rowPitch * (i / 2);
    CanvasText(lx, ly, labels[i]);
    CanvasNumber(lx + 32, ly, "%3d", values[i]);
  }
}

const CheerGirl* CheerGirlAt(int32_t index) {
  return g_CheerGirls && index >= 0 && index < g_CheerGirlCount ? &g_CheerGirls[index] : nullptr;
}

void DrawCheerGirlPanel(const CheerGirl& girl, int32_t sheet, int32_t t, int32_t px, int32_t py,
                        const GirlPanelLayout& layout) {
  if (sheet > 0) {
    DrawPatInfo face;
    face.x = px + layout.faceX;
    face.y = py + layout.faceY;
    face.PatNum = sheet;
    // Faces lie 16 pixels apart down the sheet. The 24 and 16 stay fixed for every row, unlike
    // CanvasBox's Rect, which holds right and bottom edges.
    if (g_Screen.GetPattern(sheet)) g_Screen.DrawPatRectToPat(g_MenuCanvas, face, Rect{0, 16 * girl.GetFaceRow(), 24, 16});
    face.PatNum = sheet + 1;
    face.y = py + layout.faceY + layout.markDy;
    // Team 0's mark starts at x 16 of the next pattern, team 1's at 32.
    if (g_Screen.GetPattern(sheet + 1)) g_Screen.DrawPatRectToPat(g_MenuCanvas, face, Rect{16 * t + 16, 0, 16, 16});
  }
  CanvasText(px + 8, py + 28, girl.GetName());
  CanvasText(px + layout.titleX, py + 28, "おうえんガール");
  for (int32_t i = 0; i < CHEER_HELP_COUNT; ++i)
    CanvasText(px + 32, py + 44 + layout.helpPitch * i, girl.GetHelp(i));
}

PadKeys ReadPadKeys(int32_t player, OppositeKeys opposite) {
  PadKeys k;
  const bool left = IsLeftTriggered(player) != 0, right = IsRightTriggered(player) != 0;
  const bool up = IsUpTriggered(player) != 0, down = IsDownTriggered(player) != 0;
  // With left and right fired together this gives dx -1, where the other branch gives 0.
  if (opposite == OppositeKeys::DOWN_AND_LEFT_WIN) {
    k.dx = left ? -1 : right ? 1 : 0;
    k.dy = down ? 1 : up ? -1 : 0;
  } else {
    k.dx = (right ? 1 : 0) - (left ? 1 : 0);
    k.dy = (down ? 1 : 0) - (up ? 1 : 0);
  }
  k.a = IsButtonTriggered(player, BUTTON_A) != 0;
  k.b = IsButtonTriggered(player, BUTTON_B) != 0;
  k.c = IsButtonTriggered(player, BUTTON_C) != 0;
  k.select = IsButtonTriggered(player, BUTTON_SELECT) != 0;
  k.start = IsButtonTriggered(player, BUTTON_START) != 0;
  return k;
}

void RunMenuFrame(Game& g, int32_t player, const MenuScene& scene) {
  UpdatePlayerInput(player);
  // The pad is updated even during a wipe, but its keys are then dropped. The answer is compared
  // with REDRAW_NOTHING because 0 is a valid part.
  if (g.wipe.state == WIPE_NONE)
    if (const int part = scene.respond(g, ReadPadKeys(player, scene.opposite)); part != REDRAW_NOTHING) scene.draw(g, part);
  ShowCanvas();
  // Comes after ShowCanvas, which would otherwise draw over it.
  scene.overlay(g);
}

void SettlePads(int32_t players) {
  for (int32_t p = 0; p < players; ++p) UpdatePlayerInput(p);
}

int32_t HumanPlayers() { return std::min<int32_t>(g_BattleSetup.humanCount, PLAYER_COUNT); }

bool AnyHumanFiredA() {
  bool fired = false;
  for (int32_t p = 0; p < HumanPlayers(); ++p) {
    UpdatePlayerInput(p);
    // No early return here: every human's pad has to be updated, even once one has fired.
    if (IsButtonTriggered(p, BUTTON_A)) fired = true;
  }
  return fired;
}
