/*
 * Draws the panel with the fighters' boxes below the playfield and avoids doing so when nothing
 * changed. DrawStatusPanel first gathers what the pane shows into a PaneShown record, then
 * compares it with the one stored in g_kept. If they are equal the stored pixels are copied back;
 * otherwise DrawPane draws the boxes and the result is stored. This holds as long as the drawing
 * reads fighter and game state through the record alone.
 */
#include "battle/StatusPanel.h"

#include <algorithm>
#include <cstdio>

#include "battle/BattlePictures.h"
#include "battle/Survival.h"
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

// 0 when the tables are not built or when the head or skin lies outside them, so the lookup below
// stays in range.
int32_t HeadIconOf(const Fighter& f) {
  const uint8_t head = f.GetHead();
  const uint16_t skin = f.GetOwnSkinIndex();
  if (!g_HeadSkinPat || head >= g_HeadCount || skin >= g_SkinCount || !g_HeadSkinPat[head]) return 0;
  return g_HeadSkinPat[head][skin];
}

// A fighter as its box shows it: everything the box's drawing reads, so
// that two equal records draw the same pixels.
class BoxShown {
 public:
  BoxShown() = default;
  // Members are initialised in the order they are declared, and place_ and gain_ index with slot_,
  // so slot_ has to stay declared before them. A gain that is not shown is recorded as 0, so a
  // leftover value cannot make two equal boxes differ.
  BoxShown(const Game& g, const Fighter& f, bool gainShown)
      : present_(true),
        slot_(f.GetPlayerSlot() & 7),
        cpu_(f.IsCpu()),
        points_(f.GetPoints()),
        place_(g.outcome.fighterPlaces[slot_]),
        hp_(f.GetHp()),
        kind_(f.GetKind()),
        style_(f.GetStyle()),
        out_(f.GetAction() == ACT_OUT),
        face_(f.GetFace()),
        headIcon_(HeadIconOf(f)),
        gauge_(f.GetSpecialGauge()),
        call_(f.GetCombineCall()),
        gainShown_(gainShown),
        gain_(gainShown ? g.battleDisplay.pointGains[slot_] : 0) {
    // name_ starts out zeroed, so bytes behind a short name that GetName leaves alone still
    // compare equal.
    f.GetName(name_);
    const uint16_t skin = f.GetOwnSkinIndex();
    faceStrip_ = g_BattleSkin && skin < g_SkinCount ? g_BattleSkin[skin] : -1;
  }
  // Compares member by member, so a new member joins the test by itself. A value DrawBox took from
  // elsewhere would not, and its change would go unseen while the old pixels are copied back.
  bool operator==(const BoxShown&) const = default;

  bool IsPresent() const { return present_; }
  int32_t GetPlayerSlot() const { return slot_; }
  bool IsCpu() const { return cpu_; }
  void GetName(char* buffer) const { std::copy_n(name_, FIGHTER_NAME_BYTES, buffer); }
  int32_t GetPoints() const { return points_; }
  uint8_t GetPlace() const { return place_; }
  uint16_t GetHp() const { return hp_; }
  uint8_t GetKind() const { return kind_; }
  uint8_t GetStyle() const { return style_; }
  bool IsOut() const { return out_; }
  int32_t GetFaceStrip() const { return faceStrip_; }  // the battle's strip of the skin; -1 none
  uint16_t GetFace() const { return face_; }
  int32_t GetHeadIcon() const { return headIcon_; }
  int16_t GetSpecialGauge() const { return gauge_; }
  uint8_t GetCombineCall() const { return call_; }
  bool IsGainShown() const { return gainShown_; }  // tournament points just scored
  int8_t GetGain() const { return gain_; }

 private:
  bool present_ = false;
  int32_t slot_ = 0;
  bool cpu_ = false;
  char name_[FIGHTER_NAME_BYTES] = {};
  int32_t points_ = 0;
  uint8_t place_ = 0;
  uint16_t hp_ = 0;
  uint8_t kind_ = 0, style_ = 0;
  bool out_ = false;
  int32_t faceStrip_ = -1;
  uint16_t face_ = 0;
  int32_t headIcon_ = 0;
  int16_t gauge_ = 0;
  uint8_t call_ = 0;
  bool gainShown_ = false;
  int8_t gain_ = 0;
};

// What the whole pane shows, and the pictures it is drawn from.
struct PaneShown {
  PlayMode playMode = PLAY_MODE_STORY;
  int32_t fighters = 0;
  bool paused = false;
  int32_t kills = 0, record = 0;
  // Pattern numbers, not pixels: a picture loaded anew under the same number leaves the record
  // equal, and ForgetStatusPanel is then what forces a redraw.
  int32_t pictures[6] = {};
  BoxShown boxes[8];
  bool operator==(const PaneShown&) const = default;
};

void DrawPanelHead(const BoxShown& f, int32_t x, int32_t y) {
  DrawPatInfo info;
  info.x = x;
  info.y = y;
  DrawHead(info, HEAD_KIND_PANEL, f.GetFace(), f.GetHeadIcon(), -1, -1);
}

// The special kind's face is the base picture itself and the skin strips follow, so strip 0 is
// base + 1. Style 4 is tested before the out state, so such a fighter keeps its look when out; an
// out fighter of another style gets no head over the strip.
void DrawFace(const BoxShown& f, int32_t x, int32_t y) {
  if (g_LifeWindowFaceBase <= 0) return;
  if (f.GetKind() == KIND_SPECIAL) {
    DrawPatAt(g_LifeWindowFaceBase, x, y);
    return;
  }
  const int32_t n = f.GetFaceStrip();
  if (n < 0) return;  // a skin the battle did not build a face for
  const int32_t strip = g_LifeWindowFaceBase + 1 + n;
  if (f.GetStyle() == STYLE_SPECIAL_LOOK) {
    DrawPatPart(strip, x, y, FACE_STYLE4_X, 0, FACE, FACE);
    DrawPanelHead(f, x, y + 1);
  } else if (!f.IsOut()) {
    DrawPatPart(strip, x, y, 0, 0, FACE, FACE);
    DrawPanelHead(f, x + 1, y + 1);
  } else {
    DrawPatPart(strip, x, y, FACE_OUT_X, 0, FACE, FACE);
  }
}

// The bar of the box at (x, y).
void DrawLifeBar(uint16_t hp, int32_t x, int32_t y) {
  // At 600 hp this gives 2 laps and a rest of 88: picture 2 is cut to 88/128 of the bar width over
  // background 3, and the number 2 is drawn on top.
  const LifeBar bar = ComputeLifeBar(hp);
  const int32_t barX = x + LIFE_BAR_X, barY = y + LIFE_BAR_Y;
  if (bar.background) DrawPatAt(g_StatusPanelPat + bar.background, barX, barY);
  if (bar.fill) DrawPatPart(g_StatusPanelPat + bar.fill, barX, barY, 0, 0, bar.fillWidth, 8);
  if (bar.laps > 0) {
    char text[16];
    const int digits = std::snprintf(text, sizeof text, "%d", bar.laps);
    // Right-aligned at eight pixels a digit: one digit starts at x + 56, two at x + 48.
    DrawAsciiText(x + LAPS_END_X - 8 * digits, barY, text, 0, -1);
  }
}

// A gauge of 250 fills 250/300 of the bar and picks picture g_GaugePat + 5; the clamp keeps that
// last picture within + 3 to + 6.
void DrawGauge(int16_t gauge, int32_t x, int32_t y) {
  const int32_t g = gauge < 0 ? 0 : gauge > GAUGE_MAX ? GAUGE_MAX : gauge;
  DrawPatAt(g_GaugePat, x + 17, y + 18);
  DrawPatPart(g_GaugePat + 1, x + 17, y + 18, 0, 0, g * LIFE_BAR_WIDTH / GAUGE_MAX, 8);
  DrawPatAt(g_GaugePat + 2, x + 49, y + 14);
  DrawPatAt(g_GaugePat + 3 + g / 100, x + 57, y + 14);
}

// The tournament's points just scored count down once per call; true while
// they show.
bool StepPointGain(Game& g, const Fighter& f) {
  // This changes state, so it must run once per fighter and step. Fresh points replace the gain
  // and restart the timer, which is lowered in that same call, so the gain shows for
  // POINT_GAIN_FRAMES calls, the first included. With ShowPoint 0 the timer still runs but the
  // result is false.
  if (g.playMode != PLAY_MODE_TOURNAMENT) return false;
  const int32_t s = f.GetPlayerSlot() & 7;
  const int32_t showPoint = g.tournament.ShowPoint;
  if (f.GetPointsThisStep() != 0) {
    g.battleDisplay.pointGains[s] = static_cast<int8_t>(f.GetPointsThisStep());
    g.battleDisplay.pointGainTimers[s] = POINT_GAIN_FRAMES;
    if (!g.IsPaused() && showPoint) PlaySystemSound(SND_CURSOUR);
  }
  if (g.battleDisplay.pointGainTimers[s] == 0) return false;
  --g.battleDisplay.pointGainTimers[s];
  return showPoint != 0;
}

void DrawBox(const PaneShown& pane, int32_t position, const BoxShown& f) {
  const int32_t s = f.GetPlayerSlot();
  const int32_t x = (position % 4) * 79 + 8;
  const int32_t y = (position / 4) * 28 + 182;
  const bool survival = pane.playMode == PLAY_MODE_SURVIVAL;
  const bool tournament = pane.playMode == PLAY_MODE_TOURNAMENT;
  // The points line at y + 34 would run into a second row, which starts at y + 28, so with more
  // than four fighters the points go inside the box.
  const bool crowded = tournament && pane.fighters > 4;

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

  const uint8_t place = f.GetPlace();
  const bool placed = place != 0 && !survival;
  // One of four contents fills the middle of the box. In a crowded tournament a pause puts the
  // points first, even for a fighter already placed.
  if (crowded && pane.paused) {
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
  // The gauge shares its rows with the place text, so a placed fighter gets none.
  if ((f.GetKind() == 2 || f.GetKind() == 3) && !placed) DrawGauge(f.GetSpecialGauge(), x, y);
  // Drawn after the bar and the gauge because the dark band goes over them.
  if (const char* call = CombineCallText(f.GetCombineCall())) {
    Darken(x + 16, y + 14, x + 64, y + 24);
    DrawText(x + 16, y + 16, call, 0, -1);
  }

  if (!f.IsGainShown()) return;
  if (crowded) {
    Darken(x, y + 14, x + 16, y + 24);
    Ascii(x, y + 16, "%2d", f.GetGain());
  } else {
    Ascii(x + 48, y + 34, "%2d", f.GetGain());
  }
}

void DrawPane(const PaneShown& pane) {
  const bool survival = pane.playMode == PLAY_MODE_SURVIVAL;
  DrawPatAt(survival ? g_StatusPanelPatSurvival : g_StatusPanelPat, 0, STATUS_PANEL_Y);
  for (int32_t i = 0; i < 8; ++i)
    if (pane.boxes[i].IsPresent()) DrawBox(pane, i, pane.boxes[i]);
  // The survival lines start at x 105, inside the second box's area, which begins at x 87;
  // DrawStatusPanel fills just the first box in this mode.
  if (!survival) return;
  DrawText(105, 190, "ただいまのきろく", 0, -1);
  Ascii(185, 190, "%3d", pane.kills);
  DrawText(209, 190, "人", 0, -1);
  DrawText(105, 206, "さいこうきろく", 0, -1);
  Ascii(185, 206, "%3d", pane.record);
  DrawText(209, 206, "人", 0, -1);
}

constexpr int32_t PANE_HEIGHT = SCREEN_HEIGHT - STATUS_PANEL_Y;

// The pane as last drawn, kept to be copied back while it shows the same.
struct KeptPane {
  bool valid = false;
  PaneShown shown;
  Surface pixels;
};
KeptPane g_kept;
StatusPanelMode g_panelMode = StatusPanelMode::Kept;
StatusPanelStats g_panelStats;

// The pane's pixels depend on nothing but what it shows when its back
// picture covers the band opaquely and nothing clips it.
bool CanKeepPane(bool survival) {
  const Rect& clip = g_Screen.Clip();
  if (clip.left > 0 || clip.top > STATUS_PANEL_Y || clip.right < SCREEN_WIDTH || clip.bottom < SCREEN_HEIGHT)
    return false;
  if (!g_Screen.DrawBuffer().Holds(Rect{0, STATUS_PANEL_Y, SCREEN_WIDTH, SCREEN_HEIGHT})) return false;
  const Pattern* back = g_Screen.GetPattern(survival ? g_StatusPanelPatSurvival : g_StatusPanelPat);
  // A colour-keyed picture would let older pixels of the band through, and one that is too small
  // would leave some uncovered, so the result would depend on more than the record.
  if (!back || !back->GetSurface() || back->IsColorKeyed() || back->IsSoftware()) return false;
  return back->GetSurface()->Width() >= SCREEN_WIDTH && back->GetSurface()->Height() >= PANE_HEIGHT;
}

// Copies `rows` rows of SCREEN_WIDTH pixels from `from` (row `fromY` on) to `to`.
void CopyRows(const Surface& from, int32_t fromY, Surface& to, int32_t toY, int32_t rows) {
  for (int32_t r = 0; r < rows; ++r) std::copy_n(from.Row(fromY + r), SCREEN_WIDTH, to.Row(toY + r));
}

bool SameRows(const Surface& a, int32_t aY, const Surface& b, int32_t bY, int32_t rows) {
  for (int32_t r = 0; r < rows; ++r)
    if (!std::equal(a.Row(aY + r), a.Row(aY + r) + SCREEN_WIDTH, b.Row(bY + r))) return false;
  return true;
}

}  // namespace

// One lap is 256 hp, in two halves of 128 that fill the same width: 64 hp is picture 2 at half
// width over background 1. Above a full lap the lower half lies over picture 3 instead, so 256 hp
// shows a whole bar of picture 3 with fill width 0 and laps 1.
LifeBar ComputeLifeBar(uint16_t hp) {
  LifeBar bar;
  bar.laps = hp / 256;
  const int32_t r = hp % 256;
  if (r < 128) {
    bar.background = bar.laps > 0 ? 3 : 1;
    bar.fill = 2;
    bar.fillWidth = r * LIFE_BAR_WIDTH / 128;
  } else {
    // At a rest of 255 the formula would stop at 127/128 of the width, so the full width is set
    // directly and no background is needed.
    bar.background = r == 255 ? 0 : 2;
    bar.fill = 3;
    bar.fillWidth = r == 255 ? LIFE_BAR_WIDTH : (r - 128) * LIFE_BAR_WIDTH / 128;
  }
  return bar;
}

// Codes 1 to 3 hold the calls and 128 to 133 the answers; null for the rest, 0 included, makes
// DrawBox leave the band out.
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
  PaneShown pane;
  pane.playMode = g.playMode;
  pane.fighters = g_BattleSetup.fighterCount < 8 ? g_BattleSetup.fighterCount : 8;
  pane.paused = g.IsPaused();
  const bool survival = g.playMode == PLAY_MODE_SURVIVAL;
  if (survival) {
    // Outside survival both stay 0, so a change in them cannot spoil a match.
    pane.kills = g.survival.kills;
    pane.record = SurvivalRecord(g);
  }
  pane.pictures[0] = g_StatusPanelPat;
  pane.pictures[1] = g_StatusPanelPatSurvival;
  pane.pictures[2] = g_LifeDigitPat;
  pane.pictures[3] = g_LifeWindowFaceBase;
  pane.pictures[4] = g_GaugePat;
  pane.pictures[5] = g_FacePat;
  const int32_t positions = survival ? (pane.fighters > 0 ? 1 : 0) : pane.fighters;
  for (int32_t i = 0; i < positions; ++i) {
    const Fighter& f = g_Fighters[g_BattleSetup.participantOrder[i] & 7];
    if (!f.IsActive()) continue;
    // StepPointGain counts down here, ahead of the returns below, so the timers keep step whether
    // the pane is drawn, copied or not shown.
    pane.boxes[i] = BoxShown(g, f, StepPointGain(g, f));
  }

  // Most frames show what the one before showed: the pane is copied back
  // instead of drawn.
  if (!g_Screen.IsDrawEnabled()) {
    DrawPane(pane);  // draws nothing: the screen and the kept pane stay as they are
    return;
  }
  Surface& screen = g_Screen.DrawBuffer();
  const bool keepable = CanKeepPane(survival);
  if (!keepable) g_kept.valid = false;
  const bool keep = keepable && g_panelMode != StatusPanelMode::Redraw;
  const bool same = keep && g_kept.valid && g_kept.shown == pane;
  if (same) {
    ++g_panelStats.copied;
    // In Check mode a match is counted as copied too, but the pane is still drawn so that it can
    // be compared with the kept pixels.
    if (g_panelMode != StatusPanelMode::Check) {
      CopyRows(g_kept.pixels, 0, screen, STATUS_PANEL_Y, PANE_HEIGHT);
      return;
    }
  }
  DrawPane(pane);
  if (same) {
    ++g_panelStats.compared;
    if (!SameRows(screen, STATUS_PANEL_Y, g_kept.pixels, 0, PANE_HEIGHT)) ++g_panelStats.differing;
    return;
  }
  ++g_panelStats.drawn;
  if (!keep) return;
  if (g_kept.pixels.Width() != SCREEN_WIDTH || g_kept.pixels.Height() != PANE_HEIGHT)
    g_kept.pixels.ResizeForOverwrite(SCREEN_WIDTH, PANE_HEIGHT);
  // Taken from the screen straight after drawing, before anything else can draw over the band.
  CopyRows(screen, STATUS_PANEL_Y, g_kept.pixels, 0, PANE_HEIGHT);
  g_kept.shown = pane;
  g_kept.valid = true;
}

// Dropping the flag is enough: the surface stays allocated, and the next call that may keep the
// pane fills it anew.
void ForgetStatusPanel() { g_kept.valid = false; }
void SetStatusPanelMode(StatusPanelMode mode) { g_panelMode = mode; }
StatusPanelStats GetStatusPanelStats() { return g_panelStats; }
void ResetStatusPanelStats() { g_panelStats = StatusPanelStats{}; }
