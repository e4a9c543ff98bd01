// Scene 5, the options. Every change is written through at once: the
// switches are the program's own, the rules those of the default setup that
// every battle starts from, and "QV.ini" keeps them at exit.
#include "scenes/Options.h"

#include <cstdio>

#include "data/SystemResources.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "modes/SceneKit.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"
#include "scenes/FrontEndScenes.h"

namespace {

// Indexed by row number. OPTION_HELP, ChangeRow and OptionValueText use the same numbers, so a row
// that moves has to move in all four.
const char* const OPTION_LABELS[OPTION_ROWS] = {
    "ＦＰＳの　ひょうじ", "ゲームスピード", "ヒットストップ", "どうキャラたいせん", "ダメージひょうじ",
    "ぶきのかず", "こうげきボタンガード", "ランダムかくとうタイプ", "ぶきのしゅつげんりつ", "キーコンフィグ",
};

struct OptionHelp {
  const char* first;
  const char* second;
};
const OptionHelp OPTION_HELP[OPTION_ROWS] = {
    {"ＯＮにすると　ＦＰＳをひょうじします", nullptr},
    {"ゲームスピードを　せっていできます", nullptr},
    {"ＯＮにすると　ヒットストップを　しようします", nullptr},
    {"ＯＮにすると　おなじキャラで　たいせんできるように　なります", nullptr},
    {"ＯＮにすると　ダメージを　ひょうじします", nullptr},
    {"しようする　ぶきのかずを　せっていできます", nullptr},
    {"ＯＮにすると　こうげきボタンによる　ガードを　しようします", nullptr},
    {"ＯＮにすると　キャラを　ランダムで　けっていしたとき", "かくとうタイプも　ランダムで　けっていされるように　なります"},
    {"ぶきの　しゅつげんする　かくりつを　へんこうできます", nullptr},
    {"キーコンフィグモードに　うつります", nullptr},
};

// Written out rather than computed: the shares are rounded down, and each
// short text keeps its leading blank so that the percent signs line up.
const char* const SPEED_TEXTS[11] = {"100%", "100%", " 50%", " 66%", " 75%", " 80%",
                                     " 83%", " 85%", " 87%", " 88%", " 90%"};

// The highest first row that still fills the window: 10 rows with 7 shown give 3.
constexpr int32_t LAST_FIRST_ROW = OPTION_ROWS - OPTION_VISIBLE_ROWS;

template <typename T>
void Toggle(T& value) {
  // Any nonzero value counts as on and turns to 0, so a switch holds 0 or 1 after the first
  // change.
  value = value ? 0 : 1;
}

// Left and right both flip a switch, since Toggle takes no direction; h matters for the speed and
// the weapon count.
void ChangeRow(Game& g, int32_t row, int h) {
  BattleSetup& d = g.defaultSetup;
  switch (row) {
    case 0: Toggle(g_ShowFPS); break;
    case 1: g.pace.gameSpeed = StepGameSpeed(g.pace.gameSpeed, h); break;
    case 2: Toggle(d.HitStop); break;
    case 3: Toggle(d.SameChar); break;
    case 4: Toggle(g_PutDamage); break;
    // The count runs from 0 to 8 and wraps. Adding 9 keeps the sum from going negative: 0 with h =
    // -1 gives 8 % 9 = 8, and 8 with h = 1 gives 18 % 9 = 0.
    case 5: d.weaponCount = static_cast<uint8_t>((d.weaponCount + h + 9) % 9); break;
    case 6: Toggle(d.AttackButtonGuard); break;
    case 7: Toggle(d.RandomSelectFightType); break;
    default: break;  // the rows that lead to other scenes have no value
  }
}

void MoveCursor(Game& g, int v) {
  int32_t cursor = g.options.cursor + v;
  int32_t first = g.options.firstRow;
  // The window follows by one row when the cursor leaves it: from cursor 6 with first row 0, a
  // step down gives cursor 7 and first row 1. A wrap at either end then overrides this with that
  // end's own window.
  if (cursor < first || cursor >= first + OPTION_VISIBLE_ROWS) first += v;
  if (cursor < 0) {
    cursor = OPTION_ROWS - 1;
    first = LAST_FIRST_ROW;
  } else if (cursor >= OPTION_ROWS) {
    cursor = 0;
    first = 0;
  }
  if (first < 0) first = 0;
  if (first > LAST_FIRST_ROW) first = LAST_FIRST_ROW;
  g.options.cursor = cursor;
  g.options.firstRow = static_cast<uint16_t>(first);
}

const char* OnOff(int32_t value) { return value ? "ON" : "OFF"; }

void DrawRows(Game& g) {
  g.DrawMenuWindow(10, 5, 20, 18);  // over the old texts
  for (int32_t b = 0; b < OPTION_VISIBLE_ROWS; ++b) {
    const int32_t row = g.options.firstRow + b;
    if (row < 0 || row >= OPTION_ROWS) break;
    const int32_t y = 60 + 16 * b;
    CanvasText(104, y, OPTION_LABELS[row]);
    const std::string value = OptionValueText(g, row);
    // The speed texts are four characters long, one more than "OFF", so that row starts 8 pixels
    // further left.
    if (!value.empty()) DrawAsciiText(row == 1 ? 192 : 200, y, value.c_str(), 0, g_MenuCanvas);
  }
}

void DrawHelp(Game& g) {
  g.DrawMenuBack(0, 1);
  const int32_t row = g.options.cursor;
  if (row < 0 || row >= OPTION_ROWS) return;
  CanvasText(16, 208, OPTION_HELP[row].first);
  CanvasText(16, 224, OPTION_HELP[row].second);
}

}  // namespace

// A speed n above 1 means that n - 1 of n frames run, so 1 is full speed and 10 the mildest
// slowdown. Right therefore goes 1, 10, 9 and so on down to 2 (50%) and stops there; left goes
// back up to 10, then to 1, and stops. A speed of 0 counts as 1. One above 10 joins the list at 10
// on a right press and goes to 1 on a left press.
uint8_t StepGameSpeed(uint8_t speed, int h) {
  if (speed == 0) speed = 1;
  if (h > 0) {
    if (speed == 1 || speed > 10) return 10;
    return speed > 2 ? static_cast<uint8_t>(speed - 1) : speed;
  }
  if (h < 0) {
    if (speed == 1) return 1;
    return speed >= 10 ? 1 : static_cast<uint8_t>(speed + 1);
  }
  return speed;
}

std::string GameSpeedText(uint8_t speed) {
  if (speed <= 10) return SPEED_TEXTS[speed];
  // A hand-edited "QV.ini" can hold slower speeds than the list offers.
  char text[8];
  // Speeds from 11 to 255 come here; 12 gives 1100 / 12 = 91, and 255 gives 99, so the text stays
  // four characters long.
  std::snprintf(text, sizeof text, "%3d%%", (speed - 1) * 100 / speed);
  return text;
}

std::string OptionValueText(const Game& g, int32_t row) {
  const BattleSetup& d = g.defaultSetup;
  switch (row) {
    case 0: return OnOff(g_ShowFPS);
    case 1: return GameSpeedText(g.pace.gameSpeed);
    case 2: return OnOff(d.HitStop);
    case 3: return OnOff(d.SameChar);
    case 4: return OnOff(g_PutDamage);
    case 5: return std::to_string(d.weaponCount);
    case 6: return OnOff(d.AttackButtonGuard);
    case 7: return OnOff(d.RandomSelectFightType);
    default: return "";
  }
}

int RespondToOptions(Game& g, const PadKeys& keys) {
  int part = REDRAW_NOTHING;
  if (keys.dx != 0 || keys.dy != 0) {
    part = OPTIONS_ROWS;
    // The value changes before the cursor moves, so a diagonal press changes the row the player
    // was on, not the one arrived at.
    if (keys.dx != 0) ChangeRow(g, g.options.cursor, keys.dx);
    if (keys.dy != 0) {
      MoveCursor(g, keys.dy);
      part = OPTIONS_ROWS_AND_HELP;
    }
    PlaySystemSound(SND_CURSOUR);
  }
  // Read after the move, so A in the same frame acts on the row the cursor has just reached.
  const int32_t row = g.options.cursor;
  if (keys.a) {
    if (row == OPTION_ROW_WEAPON_RATES) g.RequestScene(SCENE_WEAPON_RATE);
    else if (row == OPTION_ROW_KEY_CONFIG) g.RequestScene(SCENE_KEY_CONFIG);
    PlaySystemSound(SND_CLICK);
  }
  // This comparison relies on the two rows that lead elsewhere being the last ones: A on rows 0 to
  // 7 means "done", the same as B.
  if ((keys.a && row < OPTION_ROW_WEAPON_RATES) || keys.b) g.RequestScene(SCENE_MODE_SELECT);
  return part;
}

void DrawOptions(Game& g, int part) {
  if (part == REDRAW_ALL) {
    g.DrawMenuBack(1, 1);
    g.DrawMenuWindow(13, 1, 14, 3);
    CanvasText(120, 16, "コンフィグ　メニュー");
  }
  // The rows and the help come after the background, which would otherwise cover them in a full
  // redraw.
  if (part == REDRAW_ALL || part == OPTIONS_ROWS || part == OPTIONS_ROWS_AND_HELP) DrawRows(g);
  if (part == REDRAW_ALL || part == OPTIONS_ROWS_AND_HELP) DrawHelp(g);
}

// The scene table does not set g.scene or reopen the curtain; each entry does both itself. The
// cursor goes back to the top, while the option values stay as they are.
void EnterOptions(Game& g) {
  g.scene = SCENE_OPTIONS;
  g.wipe.state = WIPE_OPENING;
  g.options.cursor = 0;
  g.options.firstRow = 0;
  DrawOptions(g, REDRAW_ALL);
}

namespace {

// The scroll arrows and the cursor.
void DrawOptionsCursor(Game& g) {
  const int32_t first = g.options.firstRow;
  // Unlike the menu pages' arrows, these show in the other half of the blink.
  if ((g_FrameCount / 5) % 2 == 1) {
    if (first > 0) DrawText(160, 44, "↑", 0, -1);
    if (first < LAST_FIRST_ROW) DrawText(160, 168, "↓", 0, -1);
  }
  // Uses the same 60 + 16 per row as DrawRows. MoveCursor keeps the cursor within the window, so
  // the difference is 0 to 6 and y runs from 60 to 156.
  DrawText(92, 60 + 16 * (g.options.cursor - first), ">>", 0, -1);
}

}  // namespace

void UpdateOptions(Game& g) {
  RunMenuFrame(g, 0, {RespondToOptions, DrawOptions, DrawOptionsCursor, OppositeKeys::DOWN_AND_LEFT_WIN});
}
