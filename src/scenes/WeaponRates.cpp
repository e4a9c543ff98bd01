// Scene 6, the weapon appearance rates. The state is the Game's: the rates
// of the default setup, and the scene's record (the pool, the page, the
// cursor and the first row shown).
#include "scenes/WeaponRates.h"

#include <algorithm>
#include <cstdio>

#include "data/GraphicFrame.h"
#include "data/GraphicSets.h"
#include "data/SystemResources.h"
#include "data/WeaponFrameTable.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "modes/SceneKit.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"
#include "scenes/FrontEndScenes.h"

namespace {

constexpr int32_t LAST_FIRST_ROW = WEAPON_RATE_ROWS - WEAPON_RATE_VISIBLE_ROWS;
// Two weapons side by side in each row.
constexpr int32_t VISIBLE_SLOTS = 2 * WEAPON_RATE_VISIBLE_ROWS;
constexpr uint8_t EDIT_CHOOSE = 0;
constexpr uint8_t EDIT_POINTS = 1;

uint16_t& Pool(Game& g) { return g.weaponRates.pool; }
int32_t& Column(Game& g) { return g.weaponRates.column; }
int32_t& Row(Game& g) { return g.weaponRates.row; }
uint16_t& FirstRow(Game& g) { return g.weaponRates.firstRow; }

// Even slots form the left column at x 36, odd ones the right at 172, with 34 pixels between rows:
// slot 3 lies at (172, 78).
int32_t SlotX(int32_t s) { return (s % 2) * 136 + 36; }
int32_t SlotY(int32_t s) { return (s / 2) * 34 + 44; }

// Sets both without checking their sum, so a caller has to pass a pool that fits the rate.
void SetAllRates(Game& g, uint16_t rate, uint16_t pool) {
  std::fill_n(g.defaultSetup.weaponRates, WEAPON_KIND_COUNT, rate);
  Pool(g) = pool;
}

// The kind's lying frame, as it shows on the ground, anchored in its box.
void DrawLyingWeapon(int32_t kind, int32_t x, int32_t y) {
  const int32_t frame = WeaponFrameOf(kind, WEAPON_POSE_LYING);
  if (frame < 0 || frame >= g_WeaponFrameCount || !g_WeaponFrames) return;
  DrawPatInfo info;
  info.x = x;
  info.y = y;
  info.target = g_MenuCanvas;
  g_WeaponFrames[frame].Draw(info);
}

void DrawValues(Game& g) {
  // The canvas keeps the last drawing, so each number's field is blanked before the new value is
  // written.
  CanvasBox(96, 18, 108, 8, 0);
  DrawAsciiText(96, 18, WeaponPoolText(Pool(g)).c_str(), 0, g_MenuCanvas);
  for (int32_t s = 0; s < VISIBLE_SLOTS; ++s) {
    // Slots count from the first row shown, two kinds to a row: with first row 3, slot 1 is kind
    // 7. The kinds can end before the slots do, hence the break.
    const int32_t kind = s + 2 * FirstRow(g);
    if (kind >= WEAPON_KIND_COUNT) break;
    const int32_t x = SlotX(s), y = SlotY(s);
    CanvasBox(x + 40, y + 4, 24, 8, 0);
    CanvasBox(x + 40, y + 16, 48, 8, 0);
    CanvasBox(x, y, 24, 24, PanelOrange());
    DrawLyingWeapon(kind, x + 12, y + 20);
    const uint16_t rate = g.defaultSetup.weaponRates[kind];
    CanvasAscii(x + 40, y + 4, "%3d", rate);
    DrawAsciiText(x + 40, y + 16, WeaponShareText(rate).c_str(), 0, g_MenuCanvas);
  }
}

void DrawHelp(Game& g) {
  g.DrawMenuBack(0, 1);
  if (g.weaponRates.page == EDIT_CHOOSE) {
    CanvasText(16, 208, "へんこうする　ぶきを　えらんでください");
    // Tells what select would do next, so it tests the pool the same way as the select branch of
    // RespondToWeaponRate. The two have to agree.
    CanvasText(16, 224,
               Pool(g) > 0 ? "セレクトで　すべての　ぶきを　１０ポイントに　します"
                           : "セレクトで　すべての　ぶきを　０ポイントに　します");
  } else {
    CanvasText(16, 208, "ポイントを　わりふって　ください");
    CanvasText(16, 224, "LERIで　１ずつ　UPDOで　５ずつ　ぞうげんします");
  }
}

void MoveRow(Game& g, int v) {
  const int32_t first = FirstRow(g);
  // The list stops at its ends rather than wrapping. The first row moves by the same step when the
  // cursor would fall outside the window.
  const int32_t row = std::clamp(Row(g) + v, 0, WEAPON_RATE_ROWS - 1);
  Row(g) = row;
  if (row < first || row >= first + WEAPON_RATE_VISIBLE_ROWS)
    FirstRow(g) = static_cast<uint16_t>(std::clamp(first + v, 0, LAST_FIRST_ROW));
}

void ShiftPoints(Game& g, int d) {
  const int32_t kind = Column(g) + 2 * Row(g);
  if (kind < 0 || kind >= WEAPON_KIND_COUNT) return;
  uint16_t& rate = g.defaultSetup.weaponRates[kind];
  uint16_t& pool = Pool(g);
  // Points can be taken only as far as the rate goes and added only as far as the pool goes: rate
  // 3 with d = -5 gives -3, and pool 2 with d = 5 gives 2. What one gains the other loses, so the
  // total stays the same and neither unsigned value wraps.
  d = std::clamp(d, -static_cast<int>(rate), static_cast<int>(pool));
  rate = static_cast<uint16_t>(rate + d);
  pool = static_cast<uint16_t>(pool - d);
}

}  // namespace

std::string WeaponPoolText(uint16_t pool) {
  // The share in hundredths of a percent, rounded down: 1234 is printed as 12.34. The largest pool
  // a uint16_t holds, times 10000, still fits in 32 bits.
  const int32_t share = pool * 10000 / WEAPON_RATE_TOTAL;
  char text[32];
  std::snprintf(text, sizeof text, "%4dP(%3d.%02d%%)", pool, share / 100, share % 100);
  return text;
}

std::string WeaponShareText(uint16_t rate) {
  const int32_t share = rate * 10000 / WEAPON_RATE_TOTAL;
  char text[16];
  std::snprintf(text, sizeof text, "%3d.%02d", share / 100, share % 100);
  return text;
}

// The pool is derived from the rates: whatever they leave of the total. Rates that exceed the
// total cannot be balanced, so they are all replaced by 10 with an empty pool.
void ResetWeaponPool(Game& g) {
  int32_t sum = 0;
  for (uint16_t rate : g.defaultSetup.weaponRates) sum += rate;
  if (sum > WEAPON_RATE_TOTAL) SetAllRates(g, 10, 0);
  else Pool(g) = static_cast<uint16_t>(WEAPON_RATE_TOTAL - sum);
}

int RespondToWeaponRate(Game& g, const PadKeys& keys) {
  struct {
    bool values = false, help = false;
  } out;
  if (keys.dx != 0 || keys.dy != 0) {
    PlaySystemSound(SND_CURSOUR);
    out.values = true;
    if (g.weaponRates.page == EDIT_CHOOSE) {
      // With two columns, left and right both go to the other one.
      if (keys.dx != 0) Column(g) ^= 1;
      if (keys.dy != 0) MoveRow(g, keys.dy);
    } else {
      // A step in dx is one point and a step in dy five, so both at +1 shift 6, within the limits
      // ShiftPoints sets.
      ShiftPoints(g, keys.dx + 5 * keys.dy);
    }
  }
  if (keys.a) {
    PlaySystemSound(SND_CLICK);
    g.weaponRates.page = g.weaponRates.page == EDIT_CHOOSE ? EDIT_POINTS : EDIT_CHOOSE;
    out.help = true;
  }
  if (keys.b) {
    // Tested after A, on the page A may just have switched to: both pressed while choosing end on
    // choosing again, and both pressed on the points page leave for the options.
    if (g.weaponRates.page == EDIT_CHOOSE) {
      g.RequestScene(SCENE_OPTIONS);
    } else {
      g.weaponRates.page = EDIT_CHOOSE;
      out.help = true;
    }
  }
  if (keys.select) {
    PlaySystemSound(SND_CLICK);
    // Works on either page and replaces every single rate. An empty pool takes all points back;
    // otherwise each weapon gets 10 and the pool is emptied.
    if (Pool(g) == 0) SetAllRates(g, 0, WEAPON_RATE_TOTAL);
    else SetAllRates(g, 10, 0);
    // The help is redrawn too, because its second line depends on whether the pool is empty.
    out.values = out.help = true;
  }
  if (out.values) return out.help ? WEAPON_RATE_VALUES_AND_HELP : WEAPON_RATE_VALUES;
  return out.help ? WEAPON_RATE_HELP : REDRAW_NOTHING;
}

void DrawWeaponRate(Game& g, int part) {
  if (part == REDRAW_ALL) {
    g.DrawMenuBack(1, 1);
    g.DrawMenuWindow(2, 1, 25, 3);
    CanvasText(24, 18, "のこりポイント");
    g.DrawMenuWindow(2, 4, 36, 19);
    // The point and percent signs are drawn here for all slots, and just in a full redraw.
    // DrawValues blanks only the number fields between them, so they survive its updates.
    for (int32_t s = 0; s < VISIBLE_SLOTS; ++s) {
      CanvasText(SlotX(s) + 40, SlotY(s) + 4, "　　　Ｐ");
      CanvasText(SlotX(s) + 32, SlotY(s) + 16, "（　　　　　　％）");
    }
  }
  if (part == REDRAW_ALL || part == WEAPON_RATE_VALUES || part == WEAPON_RATE_VALUES_AND_HELP) DrawValues(g);
  if (part == REDRAW_ALL || part == WEAPON_RATE_HELP || part == WEAPON_RATE_VALUES_AND_HELP) DrawHelp(g);
}

void EnterWeaponRate(Game& g) {
  g.scene = SCENE_WEAPON_RATE;
  g.wipe.state = WIPE_OPENING;
  g.weaponRates.page = EDIT_CHOOSE;
  Column(g) = 0;
  Row(g) = 0;
  FirstRow(g) = 0;
  // The default setup's rates are kept between visits, so the pool is worked out from them before
  // the first drawing shows it.
  ResetWeaponPool(g);
  DrawWeaponRate(g, REDRAW_ALL);
}

namespace {

// The cursor and the scroll arrows.
void DrawWeaponRateCursor(Game& g) {
  const int32_t shown = Row(g) - FirstRow(g);
  // While choosing, the mark stands 12 pixels left of the weapon's box (24 against 36); while
  // editing points, 12 left of the number (64 against 76).
  if (g.weaponRates.page == EDIT_CHOOSE) DrawText(136 * Column(g) + 24, 34 * shown + 52, ">>", 0, -1);
  else DrawText(136 * Column(g) + 64, 34 * shown + 48, ">>", 0, -1);
  if ((g_FrameCount / 5) % 2 == 0) {
    if (FirstRow(g) > 0) DrawText(160, 32, "↑", 0, -1);
    if (FirstRow(g) < LAST_FIRST_ROW) DrawText(160, 172, "↓", 0, -1);
  }
}

}  // namespace

void UpdateWeaponRate(Game& g) {
  RunMenuFrame(g, 0, {RespondToWeaponRate, DrawWeaponRate, DrawWeaponRateCursor, OppositeKeys::DOWN_AND_LEFT_WIN});
}
