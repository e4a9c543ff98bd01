// Scene 8, the character select: a panel for every place of the line-up,
// the humans' cursors moving over them, and on to the stage select once
// every place is finished. The rules live in CharacterSelectRules; this file
// reads the pads, keeps the state in the Game and draws.
#include <cstdio>
#include <cstring>
#include <vector>

#include "battle/Battle.h"
#include "data/BattleSetup.h"
#include "data/CharFrameDraw.h"
#include "data/MusicTitles.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/Skills.h"
#include "data/SkinColor.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "modes/SceneKit.h"
#include "platform/ColorTable.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"
#include "scenes/CharacterSelect.h"
#include "scenes/CharacterSelectRules.h"
#include "scenes/FrontEndScenes.h"

namespace {

const char BANNER[] =
    "キャラクターをせんたくしてください　<>でキャラへんこう　><でタイプへんこう　Ｃボタンでひょうじへんこう　"
    "ひっさつわざを　ひょうじちゅう　><で　かいせつひょうじ　セレクトでルーレットかいし　スタートで　"
    "けっていしていないキャラ　ランダムけってい";

constexpr int32_t PANEL_W = 152;
constexpr int32_t PANEL_H = 48;

// Backing store for the rosterStyles pointer of a captured state. Capture refills it, so that
// pointer holds only until the next Capture, which may move the vector.
std::vector<uint8_t> g_rosterStyles;

// Builds the rules' working copy from the Game and the setup globals. The memcpy sizes come from
// the state's arrays, so the Game's arrays must keep the same element types and at least
// SELECT_PLACES entries.
CharSelectState Capture(const Game& g) {
  CharSelectState s;
  const BattleSetup& b = g_BattleSetup;
  s.fighterCount = b.fighterCount < SELECT_PLACES ? b.fighterCount : SELECT_PLACES;
  s.humanCount = b.humanCount < SELECT_PLACES ? b.humanCount : SELECT_PLACES;
  s.teamCount = b.teamCount;
  for (int32_t p = 0; p < SELECT_PLACES; ++p) {
    s.participant[p] = b.participantOrder[p];
    s.team[p] = g_Battle.GetTeamOfSlot(g, p, 1);
  }
  g_rosterStyles.assign(g_RosterCount > 0 ? static_cast<size_t>(g_RosterCount) : 0, 0);
  for (int32_t i = 0; i < g_RosterCount && g_Roster; ++i) g_rosterStyles[static_cast<size_t>(i)] = g_Roster[i].GetStyle();
  s.rosterCount = g_Roster ? g_RosterCount : 0;
  s.rosterStyles = g_rosterStyles.data();
  s.sameChar = b.SameChar != 0;
  s.randomType = g.defaultSetup.RandomSelectFightType != 0;
  std::memcpy(s.character, g.lineUp.characters, sizeof s.character);
  std::memcpy(s.type, g.lineUp.styles, sizeof s.type);
  std::memcpy(s.decision, g.lineUp.decided, sizeof s.decision);
  std::memcpy(s.view, g.charSelect.view, sizeof s.view);
  std::memcpy(s.roulette, g.charSelect.roulette, sizeof s.roulette);
  std::memcpy(s.skillPage, g.skillPages, sizeof s.skillPage);
  std::memcpy(s.cursor, g.charSelect.cursors, sizeof s.cursor);
  return s;
}

// Writes back only the seven arrays the rules change; counts, participants, teams and roster
// belong to the setup and are read afresh by the next Capture.
void Store(Game& g, const CharSelectState& s) {
  std::memcpy(g.lineUp.characters, s.character, sizeof s.character);
  std::memcpy(g.lineUp.styles, s.type, sizeof s.type);
  std::memcpy(g.lineUp.decided, s.decision, sizeof s.decision);
  std::memcpy(g.charSelect.view, s.view, sizeof s.view);
  std::memcpy(g.charSelect.roulette, s.roulette, sizeof s.roulette);
  std::memcpy(g.skillPages, s.skillPage, sizeof s.skillPage);
  std::memcpy(g.charSelect.cursors, s.cursor, sizeof s.cursor);
}

void DrawPanel(const Game& g, int32_t p);

// DrawPanel reads the Game, not s, so the state is stored before any panel is drawn. The store
// happens even when no bit is set, which keeps a cursor move that needs no redraw. A value of 5
// (binary 101) draws places 0 and 2.
void RedrawPlaces(Game& g, const CharSelectState& s, uint8_t places) {
  Store(g, s);
  for (int32_t p = 0; p < SELECT_PLACES; ++p)
    if (places & (1u << p)) DrawPanel(g, p);
}

void DrawCell(int32_t pat, int32_t x, int32_t y) {
  DrawPatInfo info;
  info.PatNum = pat;
  info.x = x;
  info.y = y;
  g_Screen.DrawPatToPat(g_MenuCanvas, info);
}

// The figures' labels, in the panel's glyphs: hit points, punch, kick and
// throw; weapon, speed, defence, weapon throw, jump and reversal.
const char* const STATUS_LABELS[4] = {"ＨＰ", "08", "09", "10"};
const char* const MORE_STATS_LABELS[6] = {"1617", "0112", "1314", "101617", "18", "1905"};

// Labelled figures in the panel's two columns, `perColumn` of them 16
// pixels apart down the first, then the rest down the second.
void DrawFigures(int32_t x, int32_t y, const char* const* labels, const int32_t* values, int32_t count,
                 int32_t perColumn) {
  constexpr int32_t LABEL_X[2] = {30, 92}, VALUE_X[2] = {64, 128};
  for (int32_t i = 0; i < count; ++i) {
    // With six figures and perColumn 3, index 4 lands in column 1 with dy 16. The count may not
    // exceed twice perColumn, as there are only two column positions.
    const int32_t column = i / perColumn, dy = 16 * (i % perColumn);
    CanvasText(x + LABEL_X[column], y + dy, labels[i]);
    CanvasNumber(x + VALUE_X[column], y + dy, "%3d", values[i]);
  }
}

void DrawBody(const Game& g, int32_t place, const CharProfile& who, uint8_t type, int32_t x, int32_t y) {
  if (g_CharSelBodyPat <= 0) return;  // the body picture did not load: the panel shows none
  // Table 0 is shared by all panels and rebuilt for each: the team's colours first, then the skin
  // over them, since the copy would overwrite a skin applied earlier.
  ColorTable& table = g_PlayerColorTables[0];
  table.CopyFrom(&g_PanelColorTables[g_Battle.GetTeamOfSlot(g, place, 1) % TEAM_COLOR_TABLES]);
  if (g_Skins && who.GetSkinIndex() < g_SkinCount) g_Skins[who.GetSkinIndex()].ApplyTo(table);
  DrawPatInfo info;
  info.PatNum = g_CharSelBodyPat;
  info.x = x;
  info.y = y;
  g_Screen.DrawPatRectToPat(g_MenuCanvas, info, Rect{24 * type, 0, 24, 16});
}

void DrawPanel(const Game& g, int32_t p) {
  // Places run down the left column of four, then the right: place 5 gets x 164 and y 76.
  const int32_t x = (p / 4) * 160 + 4;
  const int32_t y = (p % 4) * 56 + 20;
  CanvasBox(x, y, PANEL_W, PANEL_H, 0);
  CanvasBox(x + 4, y + 20, 24, 24, PanelOrange());

  const uint8_t participant = g_BattleSetup.participantOrder[p];
  const bool human = participant < g_BattleSetup.humanCount;
  // "Decided" comes first and so also covers computer places. A human's finished place matches
  // none of the three cases and shows no label.
  if (g.lineUp.decided[p] == DECISION_DECIDED) {
    CanvasText(x + 4, y + 4, "ＯＫ！");
  } else if (!human) {
    CanvasText(x + 4, y + 4, "ＣＰＵ");
  } else if (g.lineUp.decided[p] == DECISION_CHOOSING) {
    CanvasNumber(x + 4, y + 4, "%d", participant + 1);
    CanvasText(x + 12, y + 4, "Ｐ");
  }

  // Everything below indexes the roster, so a place with a character outside it keeps just its box
  // and label.
  if (!g_Roster || g.lineUp.characters[p] >= g_RosterCount) return;
  const CharProfile& who = g_Roster[g.lineUp.characters[p]];
  const uint8_t type = g.lineUp.styles[p] < 5 ? g.lineUp.styles[p] : 0;
  const uint8_t view = g.charSelect.view[p];
  if (view == VIEW_STATUS) {
    CanvasText(x + 32, y + 4, who.GetName());
    CanvasText(x + 80, y + 4, g_StyleNames[type]);
  }
  DrawPatInfo head;
  head.x = x + 8;
  head.y = y + 20;
  DrawRosterHead(head, 1, g.lineUp.characters[p], g_MenuCanvas);
  DrawBody(g, p, who, type, x + 4, y + 28);

  if (view == VIEW_STATUS) {
    // The type's strengths show in the figures; the roster keeps the plain ones.
    const int32_t all = type == 0 ? 5 : 0;
    // Type 0 adds 5 to punch, kick and throw; types 1, 2 and 3 add 15 to one of them each; type 4
    // adds nothing. A punch of 60 shows as 65 with type 0 and 75 with type 1.
    const int32_t values[] = {who.GetMaxHp(), who.GetPunch() + all + (type == 1 ? 15 : 0),
                              who.GetKick() + all + (type == 2 ? 15 : 0), who.GetThrow() + all + (type == 3 ? 15 : 0)};
    DrawFigures(x, y + 20, STATUS_LABELS, values, 4, 2);
  } else if (view == VIEW_MORE_STATS) {
    const int32_t values[] = {who.GetWeapon(),      who.GetSpeed(), who.GetDefence(),
                              who.GetWeaponThrow(), who.GetJump(),  who.GetReversal()};
    DrawFigures(x, y + 4, MORE_STATS_LABELS, values, 6, 3);
  } else {
    // Page 0 lists all the skills by name; a higher page explains the skill in slot page - 1, so
    // page 3 shows slot 2.
    const uint8_t page = g.skillPages[p];
    if (page == 0) {
      for (int k = 0; k < ROSTER_SKILL_SLOTS; ++k) CanvasSkillName(x + 32, y + 4 + 16 * k, who.GetSkill(k));
    } else {
      const uint8_t id = who.GetSkill(page - 1);
      CanvasSkillName(x + 32, y + 4, id);
      DrawSkillHelp(x + 32, y + 20, id, g_MenuCanvas);
    }
  }
}

}  // namespace

void DrawCharSelPanel(const Game& g, int32_t place) {
  if (place != REDRAW_ALL) {
    if (place >= 0 && place < SELECT_PLACES) DrawPanel(g, place);
    return;
  }
  CanvasBox(0, 0, SCREEN_WIDTH, 16, 0);
  // The menu background, moved down by half a row under the banner.
  for (int32_t r = 1; r < 30; ++r) {
    // Each row starts 8 pixels further right than the one above and the pattern repeats every five
    // rows: row 1 starts at -24, row 3 at -8, row 4 at -40. No start lies right of 0, so the left
    // edge has no gap.
    const int32_t x0 = ((r + 1) % 5) * 8 - 40;
    for (int32_t k = 0; k < 9; ++k) DrawCell(g_MenuBackPat, x0 + 40 * k, 8 * r + 4);
  }
  const int32_t f = g_BattleSetup.fighterCount < SELECT_PLACES ? g_BattleSetup.fighterCount : SELECT_PLACES;
  for (int32_t p = 0; p < f; ++p) DrawPanel(g, p);
}

bool IsCharacterTaken(const Game& g, int32_t place, int32_t character) {
  return IsCharacterTaken(Capture(g), place, character);
}

void EnterCharacterSelect(Game& g) {
  g.scene = SCENE_CHARACTER_SELECT;
  g.wipe.state = WIPE_OPENING;
  g.charSelect.bannerScroll = 0;
  for (uint8_t& kind : g.lineUp.kinds) kind = 0;

  // The starting characters depend on the participants and counts that Capture reads. The zeros
  // below mean choosing, the status view, roulette off and the skill list. Store has to come
  // before the full redraw, because the panels are drawn from the Game.
  CharSelectState s = Capture(g);
  AssignStartingCharacters(s);
  for (int32_t p = 0; p < SELECT_PLACES; ++p) s.view[p] = s.decision[p] = s.roulette[p] = s.skillPage[p] = 0;
  Store(g, s);

  // Loaded before the redraw, as DrawBody leaves the figure out while there is no body picture.
  LoadCharSelBody();
  DrawCharSelPanel(g, REDRAW_ALL);
  g.PlayBgm(music::CHARACTER_SELECT, 1, 0);
}

void UpdateCharacterSelect(Game& g) {
  ShowCanvas();

  // The help banner runs leftwards by half a pixel a frame.
  const int32_t w = static_cast<int32_t>(std::strlen(BANNER)) * 4 + 16;
  // The scroll counts half pixels and restarts at 2 * w, when the text has moved by exactly one
  // copy, so the jump does not show. The extra copies fill the right side while the first one
  // slides out on the left.
  for (int32_t k = 0; k <= SCREEN_WIDTH / w + 1; ++k) DrawText(-(g.charSelect.bannerScroll / 2) + k * w, 4, BANNER, 0, -1);
  if (++g.charSelect.bannerScroll >= 2 * w) g.charSelect.bannerScroll = 0;

  CharSelectState s = Capture(g);
  const int32_t steering = SteeringHumans(s);
  // The pads are updated during a wipe too, although their keys are acted on only once it is over.
  for (int32_t i = 0; i < steering; ++i) UpdatePlayerInput(i);

  if (g.wipe.state == WIPE_NONE) {
    // Only the first `steering` entries are filled; the rules index keys by steering human and
    // read no further.
    PadKeys keys[SELECT_PLACES];
    for (int32_t i = 0; i < steering; ++i) keys[i] = ReadPadKeys(i);
    // A place decided this frame is drawn before its cursor moves on, so
    // that its panel keeps saying so.
    const CharSelectEvents ev = ChoosePlaces(s, keys);
    RedrawPlaces(g, s, ev.redrawPlaces);
    if (ev.moveSound) PlaySystemSound(SND_CURSOUR);
    if (ev.decideSound) PlaySystemSound(SND_CLICK);
    // The hand-over runs while the argument is worked out, before RedrawPlaces stores s, so the
    // moved cursors reach the Game even when no place was reopened.
    RedrawPlaces(g, s, HandOverCursors(s, keys));
    // Start comes after the hand-over, which has by then turned places just decided into finished
    // ones. StartAll fills those still choosing, so the test below can leave the scene in the same
    // frame.
    if (ev.startAll) {
      StartAll(s);
      Store(g, s);
      PlaySystemSound(SND_CLICK);
    }
    if (AllPlacesFinished(s)) g.RequestScene(SCENE_STAGE_SELECT);
  }

  for (int32_t i = 0; i < steering; ++i) {
    // Read from the Game, so the marks follow the cursors stored above in this frame and stay in
    // place during a wipe.
    const uint8_t c = g.charSelect.cursors[i];
    if (c >= SELECT_PLACES) continue;  // waiting, or no place: the mark lies off the screen
    char mark[16];
    std::snprintf(mark, sizeof mark, "%d>", i + 1);
    DrawText((c / 4) * 160, (c % 4) * 56 + 24, mark, 0, -1);
  }
}
