#include "battle/StatusPanel.h"

#include <cstdio>

#include "battle/BattlePictures.h"
#include "data/BattleSetup.h"
#include "data/CharFrameDraw.h"
#include "data/HeadTable.h"
#include "data/SkinColor.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "platform/Screen.h"

namespace {

constexpr int32_t MODE_SURVIVAL = 3;
constexpr int32_t MODE_TOURNAMENT = 4;
constexpr int32_t ACTION_OUT = 80;
constexpr uint8_t KIND_SPECIAL = 1;
constexpr int32_t GAUGE_MAX = 300;
constexpr int32_t MARKER_LETTER = 8;  // follows a player's number
constexpr int32_t MARKER_CPU = 9;     // and 10
constexpr int32_t FACE = 16;
constexpr int32_t FACE_STYLE4_X = 16;
constexpr int32_t FACE_OUT_X = 48;
constexpr int32_t STYLE_SPECIAL_LOOK = 4;
constexpr uint8_t HEAD_KIND_PANEL = 1;
// In a box: the life bar's place, and the column the number of its laps
// ends before, one short of the bar's right end.
constexpr int32_t LIFE_BAR_X = 17;
constexpr int32_t LIFE_BAR_Y = 10;
constexpr int32_t LAPS_END_X = 64;

void DrawPatAt(int32_t pattern, int32_t x, int32_t y) {
  if (pattern <= 0) return;
  DrawPatInfo info;
  info.PatNum = pattern;
  info.x = x;
  info.y = y;
  g_Screen.DrawPat(info);
}

// Source rectangle read as x, y, width, height.
void DrawPatPart(int32_t pattern, int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t w, int32_t h) {
  if (pattern <= 0 || w <= 0 || h <= 0) return;
  DrawPatInfo info;
  info.PatNum = pattern;
  info.x = x;
  info.y = y;
  g_Screen.DrawPatRect(info, Rect{sx, sy, w, h});
}

void Darken(int32_t left, int32_t top, int32_t right, int32_t bottom) {
  g_Screen.FillRectAlpha(Rect{left, top, right, bottom}, 0, 0, 0, 32);
}

void Ascii(int32_t x, int32_t y, const char* format, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, format, value);
  DrawAsciiText(x, y, text, 0, -1);
}

int32_t HeadIconOf(const Fighter& f) {
  const uint8_t head = f.GetHead();
  const uint16_t skin = f.GetOwnSkinIndex();
  if (!g_HeadSkinPat || head >= g_HeadCount || skin >= g_SkinCount || !g_HeadSkinPat[head]) return 0;
  return g_HeadSkinPat[head][skin];
}

void DrawPanelHead(const Fighter& f, int32_t x, int32_t y) {
  DrawPatInfo info;
  info.x = x;
  info.y = y;
  DrawHead(info, HEAD_KIND_PANEL, f.GetFace(), HeadIconOf(f), -1, -1);
}

void DrawFace(const Fighter& f, int32_t x, int32_t y) {
  if (g_LifeWindowFaceBase <= 0) return;
  if (f.GetKind() == KIND_SPECIAL) {
    DrawPatAt(g_LifeWindowFaceBase, x, y);
    return;
  }
  const uint16_t skin = f.GetOwnSkinIndex();
  const int32_t n = g_BattleSkin && skin < g_SkinCount ? g_BattleSkin[skin] : -1;
  if (n < 0) return;  // a skin the battle did not build a face for
  const int32_t strip = g_LifeWindowFaceBase + 1 + n;
  if (f.GetStyle() == STYLE_SPECIAL_LOOK) {
    DrawPatPart(strip, x, y, FACE_STYLE4_X, 0, FACE, FACE);
    DrawPanelHead(f, x, y + 1);
  } else if (f.GetAction() != ACTION_OUT) {
    DrawPatPart(strip, x, y, 0, 0, FACE, FACE);
    DrawPanelHead(f, x + 1, y + 1);
  } else {
    DrawPatPart(strip, x, y, FACE_OUT_X, 0, FACE, FACE);
  }
}

// The bar of the box at (x, y).
void DrawLifeBar(uint16_t hp, int32_t x, int32_t y) {
  const LifeBar bar = ComputeLifeBar(hp);
  const int32_t barX = x + LIFE_BAR_X, barY = y + LIFE_BAR_Y;
  if (bar.background) DrawPatAt(g_StatusPanelPat + bar.background, barX, barY);
  if (bar.fill) DrawPatPart(g_StatusPanelPat + bar.fill, barX, barY, 0, 0, bar.fillWidth, 8);
  if (bar.laps > 0) {
    char text[16];
    const int digits = std::snprintf(text, sizeof text, "%d", bar.laps);
    DrawAsciiText(x + LAPS_END_X - 8 * digits, barY, text, 0, -1);
  }
}

void DrawGauge(int16_t gauge, int32_t x, int32_t y) {
  const int32_t g = gauge < 0 ? 0 : gauge > GAUGE_MAX ? GAUGE_MAX : gauge;
  DrawPatAt(g_GaugePat, x + 17, y + 18);
  DrawPatPart(g_GaugePat + 1, x + 17, y + 18, 0, 0, g * LIFE_BAR_WIDTH / GAUGE_MAX, 8);
  DrawPatAt(g_GaugePat + 2, x + 49, y + 14);
  DrawPatAt(g_GaugePat + 3 + g / 100, x + 57, y + 14);
}

void DrawBox(Game& g, int32_t position, const Fighter& f, int32_t fighters) {
  const int32_t s = f.GetPlayerSlot() & 7;
  const int32_t x = (position % 4) * 79 + 8;
  const int32_t y = (position / 4) * 28 + 182;
  const bool survival = g.playMode == MODE_SURVIVAL;
  const bool tournament = g.playMode == MODE_TOURNAMENT;
  const bool crowded = tournament && fighters > 4;

  if (g_LifeDigitPat > 0) {
    DrawPatAt(g_LifeDigitPat + (f.IsCpu() ? MARKER_CPU : s), x, y);
    DrawPatAt(g_LifeDigitPat + (f.IsCpu() ? MARKER_CPU + 1 : MARKER_LETTER), x + 8, y);
  }
  char name[FIGHTER_NAME_BYTES];
  f.GetName(name);
  DrawText(x + 18, y, name, 0, -1);
  if (tournament && !crowded) {
    Ascii(x + 14, y + 34, "%3d", f.GetPoints());
    DrawText(x + 38, y + 34, "点", 0, -1);
  }

  const uint8_t place = g.fighterPlaces[s];
  const bool placed = place != 0 && !survival;
  if (crowded && g.IsPaused()) {
    Ascii(x + 33, y + 14, "%3d", f.GetPoints());
    DrawText(x + 57, y + 14, "点", 0, -1);
  } else if (placed && crowded) {
    Ascii(x + 20, y + 12, "%d", place);
    DrawText(x + 28, y + 12, "位", 0, -1);
    Ascii(x + 40, y + 12, "%3d", f.GetPoints());
    DrawText(x + 64, y + 12, "点", 0, -1);
  } else if (placed) {
    Ascii(x + 30, y + 12, "%d", place);
    DrawText(x + 38, y + 12, "位", 0, -1);
  } else {
    DrawLifeBar(f.GetHp(), x, y);
  }

  DrawFace(f, x, y + 8);
  if ((f.GetKind() == 2 || f.GetKind() == 3) && !placed) DrawGauge(f.GetSpecialGauge(), x, y);
  if (const char* call = CombineCallText(f.GetCombineCall())) {
    Darken(x + 16, y + 14, x + 64, y + 24);
    DrawText(x + 16, y + 16, call, 0, -1);
  }

  if (!tournament) return;
  const int32_t showPoint = g.tournament.ShowPoint;
  if (f.GetPointsThisStep() != 0) {
    g.pointGains[s] = static_cast<int8_t>(f.GetPointsThisStep());
    g.pointGainTimers[s] = POINT_GAIN_FRAMES;
    if (!g.IsPaused() && showPoint) PlaySystemSound(SND_CURSOUR);
  }
  if (g.pointGainTimers[s] == 0) return;
  --g.pointGainTimers[s];
  if (!showPoint) return;
  if (crowded) {
    Darken(x, y + 14, x + 16, y + 24);
    Ascii(x, y + 16, "%2d", g.pointGains[s]);
  } else {
    Ascii(x + 48, y + 34, "%2d", g.pointGains[s]);
  }
}

}  // namespace

LifeBar ComputeLifeBar(uint16_t hp) {
  LifeBar bar;
  bar.laps = hp / 256;
  const int32_t r = hp % 256;
  if (r < 128) {
    bar.background = bar.laps > 0 ? 3 : 1;
    bar.fill = 2;
    bar.fillWidth = r * LIFE_BAR_WIDTH / 128;
  } else {
    bar.background = r == 255 ? 0 : 2;
    bar.fill = 3;
    bar.fillWidth = r == 255 ? LIFE_BAR_WIDTH : (r - 128) * LIFE_BAR_WIDTH / 128;
  }
  return bar;
}

const char* CombineCallText(uint8_t code) {
  switch (code) {
    case 1: return "あたまにのれ";
    case 2: return "くみにこい";
    case 3: return "やっぱやめ";
    case 128: return "ＯＫ";
    case 129: return "りょうかい";
    case 130: return "ムリ";
    case 131: return "ヤダ";
    case 132: return "あわてんな";
    case 133: return "わかってる";
    default: return nullptr;
  }
}

void DrawStatusPanel(Game& g) {
  const bool survival = g.playMode == MODE_SURVIVAL;
  DrawPatAt(survival ? g_StatusPanelPatSurvival : g_StatusPanelPat, 0, STATUS_PANEL_Y);
  const int32_t fighters = g_BattleSetup.fighterCount < 8 ? g_BattleSetup.fighterCount : 8;
  const int32_t positions = survival ? (fighters > 0 ? 1 : 0) : fighters;
  for (int32_t i = 0; i < positions; ++i) {
    const Fighter& f = g_Fighters[g_BattleSetup.participantOrder[i] & 7];
    if (!f.IsActive()) continue;
    DrawBox(g, i, f, fighters);
  }
  if (!survival) return;
  DrawText(105, 190, "ただいまのきろく", 0, -1);
  Ascii(185, 190, "%3d", g.survivalKills);
  DrawText(209, 190, "人", 0, -1);
  DrawText(105, 206, "さいこうきろく", 0, -1);
  Ascii(185, 206, "%3d", g.survivalRecords[g.survivalDifficulty < 5 ? g.survivalDifficulty : 0]);
  DrawText(209, 206, "人", 0, -1);
}
