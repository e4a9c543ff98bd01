// Scene 22 as the scene machine runs it: the entry that loads the pictures
// and the preset teams, the frame that reads every human's pad, and the four
// quadrants drawn into the menu canvas.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "data/BattleSetup.h"
#include "data/CharFrameDraw.h"
#include "data/CheerGirl.h"
#include "data/Palette.h"
#include "data/PresetTeams.h"
#include "data/Roster.h"
#include "data/SkinColor.h"
#include "data/Skills.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "modes/ModeScenes.h"
#include "modes/SceneKit.h"
#include "modes/TeamEdit.h"
#include "platform/ColorTable.h"
#include "platform/InputPad.h"
#include "platform/PixelFormat.h"
#include "platform/Screen.h"

namespace {

constexpr int32_t TEAMS = TOURNAMENT_TEAM_COUNT;
constexpr int32_t BOX_PITCH = 20;
constexpr int32_t GIRL_BOX_X = 131;

// The cheer-girl face sheet; the select sheet is the next pattern. 0 while
// neither is loaded.
int32_t g_CheerFacePat = 0;

// Teams fill the left column first: team 0 sits at (4, 4), team 1 at (4, 124), team 2 at (164, 4)
// and team 3 at (164, 124). Every position inside a quadrant is an offset from this corner.
int32_t QuadX(int32_t t) { return (t / 2) * 160 + 4; }
int32_t QuadY(int32_t t) { return (t % 2) * 120 + 4; }

// Copies one rectangle of a sheet into the menu canvas. A sheet that is not loaded is skipped, so
// a missing picture leaves a gap and the rest of the page still draws.
void Cell(int32_t pat, int32_t x, int32_t y, const Rect& source) {
  if (pat <= 0 || !g_Screen.GetPattern(pat)) return;
  DrawPatInfo info;
  info.PatNum = pat;
  info.x = x;
  info.y = y;
  g_Screen.DrawPatRectToPat(g_MenuCanvas, info, source);
}

// Null for any index outside the roster, including the negative ones DecodePreview gives for an
// empty slot; callers test the result before drawing.
const CharProfile* Character(int32_t roster) {
  return roster >= 0 && roster < g_RosterCount && g_Roster ? &g_Roster[roster] : nullptr;
}

// Head and body of a character in team t's colours and its own skin; `rows`
// of the 24 x 16 body, `left` pixels of it cut off on the left.
void DrawMember(int32_t t, int32_t roster, uint8_t style, int32_t x, int32_t y, int32_t left, int32_t width,
                int32_t rows) {
  const CharProfile* who = Character(roster);
  if (!who) return;
  if (g_CharSelBodyPat > 0) {
    // Table 0 serves as scratch space here and is rewritten for each member drawn. The team's
    // colours have to go in first, since the copy would otherwise wipe out the skin applied on top
    // of them.
    ColorTable& table = g_PlayerColorTables[0];
    table.CopyFrom(&g_PanelColorTables[t]);
    if (g_Skins && who->GetSkinIndex() < g_SkinCount) g_Skins[who->GetSkinIndex()].ApplyTo(table);
    DrawPatInfo body;
    body.PatNum = g_CharSelBodyPat;
    body.x = x;
    body.y = y + 8;
    // The body sheet holds one 24-pixel column per style, and styles from 5 up use column 0. The
    // strip asks for style 2 with left 3 and width 18, which reads pixels 51 to 68 of the sheet.
    g_Screen.DrawPatRectToPat(g_MenuCanvas, body, Rect{24 * (style < 5 ? style : 0) + left, 0, width, rows});
  }
  DrawPatInfo head;
  // The head moves left by the same crop as the body, so the two stay aligned: with left 3 it
  // starts one pixel inside the box, and uncropped it starts four pixels in. It is drawn after the
  // body, whose top lies 8 pixels lower.
  head.x = x + 4 - left;
  head.y = y;
  DrawRosterHead(head, 1, roster, g_MenuCanvas);
}

void DrawGirlFace(int32_t girl, int32_t x, int32_t y, int32_t width) {
  const CheerGirl* c = CheerGirlAt(girl);
  if (!c || g_CheerFacePat <= 0) return;
  Cell(g_CheerFacePat, x, y, Rect{0, 16 * c->GetFaceRow(), width, 16});
}

// The marks lie on the select sheet, which is why the pattern number is one above the face
// sheet's. The large mark fits the 24-pixel candidate box, the small one the strip's boxes.
void TakenMark(int32_t x, int32_t y, bool large) {
  if (g_CheerFacePat <= 0) return;
  if (large) Cell(g_CheerFacePat + 1, x, y, Rect{16, 24, 24, 24});
  else Cell(g_CheerFacePat + 1, x, y, Rect{0, 24, 16, 16});
}

// Draws the row of small boxes at the top of a quadrant: the members 20 pixels apart, then the
// cheer girl. A slot whose decoded value is negative gets neither box nor mark. The taken tests
// are handed the stored value, not the decoded one, and are skipped when the setup allows the same
// character twice.
void DrawStrip(const Game& g, int32_t t) {
  const TeamRecord& team = g.tournament.teams[t];
  const int32_t qx = QuadX(t), qy = QuadY(t);
  const bool sameChar = g_BattleSetup.SameChar != 0;
  for (int32_t m = 0; m < TEAM_MEMBER_COUNT; ++m) {
    const int32_t x = qx + BOX_PITCH * m;
    const int32_t roster = DecodePreview(team.members[m].roster);
    if (roster < 0) continue;
    CanvasBox(x, qy, 18, 16, PanelOrange());
    DrawMember(t, roster, team.members[m].style, x, qy, 3, 18, 8);
    if (!sameChar && IsCharacterInOtherSlot(g.tournament, team.members[m].roster, t, m)) TakenMark(x + 1, qy, false);
  }
  const int32_t girl = DecodePreview(team.cheerGirl);
  if (girl >= 0) {
    CanvasBox(qx + GIRL_BOX_X, qy, 18, 16, PanelOrange());
    DrawGirlFace(girl, qx + GIRL_BOX_X + 1, qy, 16);
    if (!sameChar && IsCheerGirlTaken(g.tournament, team.cheerGirl, t)) TakenMark(qx + GIRL_BOX_X + 1, qy, false);
  }
}

void DrawStats(const CharProfile& who, uint8_t style, int32_t qx, int32_t qy) {
  static const char* const LABELS[10] = {"ＨＰ", "あしわざ", "てわざ", "なげわざ", "ぶき",
                                         "ぶきなげ", "ぼうぎょ", "すばやさ", "ばね", "りばーす"};
  // Style 0 adds 5 to kick, punch and throw alike, while styles 1, 2 and 3 add 15 to punch, kick
  // and throw respectively. A kick of 60 therefore shows as 65 in style 0, 75 in style 2 and 60 in
  // the others. The values must stay in the order of LABELS, as the two arrays are paired by
  // position.
  const int32_t all = style == 0 ? 5 : 0;
  const int32_t values[10] = {who.GetMaxHp(),         who.GetKick() + all + (style == 2 ? 15 : 0),
                              who.GetPunch() + all + (style == 1 ? 15 : 0),
                              who.GetThrow() + all + (style == 3 ? 15 : 0),
                              who.GetWeapon(),        who.GetWeaponThrow(),
                              who.GetDefence(),       who.GetSpeed(),
                              who.GetJump(),          who.GetReversal()};
  CanvasStatBlock(qx + 32, qy + 44, LABELS, values, 10, 64, 14);
}

// The upper part, with picture, name and style, is the same in every view; only the part below it
// changes. View 0 shows the statistics; any other view shows the skills, as a list or one at a
// time with its help text.
void DrawCandidate(Game& g, int32_t t, int32_t roster, uint8_t style) {
  const CharProfile* who = Character(roster);
  const int32_t qx = QuadX(t), qy = QuadY(t);
  if (!who) return;
  CanvasBox(qx + 2, qy + 46, 24, 24, PanelOrange());
  DrawMember(t, roster, style, qx + 2, qy + 46, 0, 24, 16);
  // Indexing the taken flags with the roster number is within range only because Character has
  // already turned down numbers outside the roster.
  if (!g_BattleSetup.SameChar && g_RosterTaken && g_RosterTaken[roster]) TakenMark(qx + 2, qy + 46, true);
  CanvasText(qx + 8, qy + 28, who->GetName());
  CanvasText(qx + 64, qy + 28, g_StyleNames[style < STYLE_NAME_COUNT ? style : 0]);
  if (TeamView(g, t) == 0) {
    DrawStats(*who, style, qx, qy);
    return;
  }
  // Page 0 lists all the skill slots 16 pixels apart. Pages count from 1 after that, so page 3
  // explains the skill in slot 2.
  const uint8_t page = TeamSkillPage(g, t);
  if (page == 0) {
    for (int32_t k = 0; k < ROSTER_SKILL_SLOTS; ++k) CanvasSkillName(qx + 32, qy + 44 + 16 * k, who->GetSkill(k));
  } else {
    const uint8_t id = who->GetSkill(page - 1);
    CanvasSkillName(qx + 32, qy + 44, id);
    DrawSkillHelp(qx + 32, qy + 60, id, g_MenuCanvas);
  }
}

void DrawGirlPage(const Game& g, int32_t t, int32_t girl) {
  const CheerGirl* c = CheerGirlAt(girl);
  const int32_t qx = QuadX(t), qy = QuadY(t);
  if (!c) return;
  CanvasBox(qx + 2, qy + 46, 24, 24, PanelOrange());
  DrawCheerGirlPanel(*c, g_CheerFacePat, t, qx, qy, GirlPanelLayout{2, 46, 16, 64, 14});
  // Over the face: the panel's texts keep clear of it.
  if (IsCheerGirlTaken(g.tournament, girl, t)) TakenMark(qx + 2, qy + 46, true);
}

// Draws the strip, then the frame around the slot being edited, then the page of the current
// phase. The frame starts two pixels outside its box, so slot 2 is framed from qx + 38. The
// overview slot and a finished team have no frame.
void DrawQuadrant(Game& g, int32_t t) {
  const TeamRecord& team = g.tournament.teams[t];
  const int32_t qx = QuadX(t), qy = QuadY(t);
  const uint8_t phase = TeamPhase(g, t), slot = TeamSlot(g, t);
  const uint16_t cursor = TeamCursor(g, t);
  DrawStrip(g, t);
  if (phase != PHASE_DONE && slot < OVERVIEW_SLOT)
    CanvasFrame(slot == GIRL_SLOT ? qx + GIRL_BOX_X - 2 : qx + BOX_PITCH * slot - 2, qy - 2, 21, 19);
  switch (phase) {
    case PHASE_QUESTION:
      CanvasText(qx + 24, qy + 44, "チームエディットしますか？");
      CanvasText(qx + 72, qy + 60, "する");
      CanvasText(qx + 72, qy + 76, "しない");
      break;
    case PHASE_MEMBERS:
      // In this phase the cursor itself is the roster or cheer-girl index, so the page shows the
      // choice under the cursor. The preset phase below takes its indices from the team record
      // instead.
      if (slot < GIRL_SLOT) DrawCandidate(g, t, cursor, TeamStyle(g, t));
      else DrawGirlPage(g, t, cursor);
      break;
    case PHASE_PRESET:
      if (slot < GIRL_SLOT) {
        DrawCandidate(g, t, DecodePreview(team.members[slot].roster), team.members[slot].style);
      } else if (slot == GIRL_SLOT) {
        DrawGirlPage(g, t, DecodePreview(team.cheerGirl));
      } else {
        CanvasText(qx + 8, qy + 32, "チームを　えらんで　ください$1");
        CanvasText(qx + 8, qy + 48, "><でチームをせんたく");
        CanvasText(qx + 8, qy + 64, "<>でステータスが　かくにんできます");
        CanvasText(qx + 24, qy + 84, team.name);
      }
      break;
    case PHASE_COLOUR: {
      // The slot may point past the members in this phase; member 0 then models the colour.
      const TeamMember& m = team.members[slot < TEAM_MEMBER_COUNT ? slot : 0];
      CanvasBox(qx + 2, qy + 46, 24, 24, PanelOrange());
      DrawMember(t, m.roster, m.style, qx + 2, qy + 46, 0, 24, 16);
      CanvasText(qx + 8, qy + 28, "チームカラーをえらんでください");
      // " 1/ 8": the number drawing knows digits and blanks only, so the
      // slash between the two numbers is the kana sheet's full-width one.
      CanvasNumber(qx + 56, qy + 44, "%2d", cursor + 1);
      CanvasText(qx + 72, qy + 44, "／");
      CanvasNumber(qx + 80, qy + 44, "%2d", static_cast<int>(g_PaletteFileCount));
      // A taken colour is only announced here; drawing changes nothing in the selection.
      if (IsTeamColourTaken(g.tournament, cursor, t)) {
        CanvasText(qx + 40, qy + 60, "すでに　ほかのチームで");
        CanvasText(qx + 40, qy + 76, "しようされています");
      }
      break;
    }
    default:
      CanvasText(qx + 36, qy + 52, "すべての　せんたくが");
      CanvasText(qx + 36, qy + 68, "しゅうりょうしました$1");
      break;
  }
}

// Tiles the canvas in 31 rows 8 pixels apart, from y -4 to 236. Each row starts 8 pixels further
// right than the one above and wraps after five rows: row 0 starts at -32, row 3 at -8, row 4 at
// -40. Starting left of the canvas keeps the shifted rows from leaving a gap at the edge.
void DrawBackground() {
  for (int32_t r = 0; r < 31; ++r) {
    const int32_t x0 = ((r + 1) % 5) * 8 - 40;
    for (int32_t k = 0; k < 9; ++k) {
      DrawPatInfo info;
      info.PatNum = g_MenuBackPat;
      info.x = x0 + 40 * k;
      info.y = 8 * r - 4;
      if (g_MenuBackPat > 0) g_Screen.DrawPatToPat(g_MenuCanvas, info);
    }
  }
}

// What a frame may change that the canvas shows.
struct Shown {
  // UpdateTeamEdit takes one snapshot before the pads are handled and one after, and redraws on a
  // difference. Anything new that the quadrants show and a frame can change has to be added here,
  // in Capture and in the comparison, or the canvas will go stale.
  TeamEditState state;
  uint8_t pages[8];
  int32_t roster[TEAMS][TEAM_MEMBER_COUNT];
  int16_t girl[TEAMS], colour[TEAMS];
  uint8_t taken;
};

Shown Capture(const Game& g) {
  Shown s{};
  s.state = g.teamEdit;
  std::copy_n(g.skillPages, 8, s.pages);
  for (int32_t t = 0; t < TEAMS; ++t) {
    for (int32_t m = 0; m < TEAM_MEMBER_COUNT; ++m) s.roster[t][m] = g.tournament.teams[t].members[m].roster;
    s.girl[t] = g.tournament.teams[t].cheerGirl;
    s.colour[t] = g.tournament.teams[t].colour;
  }
  return s;
}

// Compared member by member because padding between the members need not match. The roster array
// has no padding inside, so comparing its bytes is exact.
bool operator==(const Shown& a, const Shown& b) {
  return a.state == b.state &&
         std::equal(a.pages, a.pages + 8, b.pages) && std::memcmp(a.roster, b.roster, sizeof a.roster) == 0 &&
         std::equal(a.girl, a.girl + TEAMS, b.girl) && std::equal(a.colour, a.colour + TEAMS, b.colour);
}

}  // namespace

// Returns 1 only when both sheets are in. The number is cleared first and set last, so after a
// failure of either sheet the drawing functions see 0 and leave out faces and marks.
int32_t LoadCheerGirlGraphics() {
  g_CheerFacePat = 0;
  EntryPatParam face;
  face.count = 1;
  face.keyIndex = 0;
  if (g_Screen.LoadBmpEntryPat("Graphic\\CheerGirl_Face.bmp", face) < 1) return 0;
  EntryPatParam select = face;
  // The copy is made after the first load, when `first` already holds the face sheet's pattern
  // number; it is put back to -1 so that the second load does not start from that number.
  select.first = -1;
  if (g_Screen.LoadBmpEntryPat("Graphic\\CheerGirl_Select.bmp", select) < 1) return 0;
  g_CheerFacePat = face.first;
  return 1;
}

// The sheets go with the body pictures they were loaded after.
int32_t GetCheerGirlPicture() { return g_CharSelBodyPat > 0 && g_CheerFacePat > g_CharSelBodyPat ? g_CheerFacePat : 0; }

// Repaints the background and all four quadrants, or a single quadrant over what the canvas
// already holds. Any other team number draws nothing.
void DrawTeamEdit(Game& g, int32_t team) {
  if (team == REDRAW_ALL) {
    DrawBackground();
    for (int32_t t = 0; t < TEAMS; ++t) DrawQuadrant(g, t);
  } else if (team >= 0 && team < TEAMS) {
    DrawQuadrant(g, team);
  }
}

void EnterTeamEdit(Game& g) {
  g.scene = SCENE_TEAM_EDIT;
  g.wipe.state = WIPE_OPENING;
  LoadPresetTeams(g.presetTeams);
  // The body pictures must load before the cheer-girl sheets: GetCheerGirlPicture accepts the face
  // sheet only when its pattern number is the higher one.
  LoadCharSelBody();
  LoadCheerGirlGraphics();
  g.tournament.Init();
  if (g_RosterTaken) std::fill_n(g_RosterTaken.get(), g_RosterCount > 0 ? g_RosterCount : 0, uint8_t{0});
  g.teamEdit = TeamEditState{};
  // The tournament opens on an empty line-up: its bouts write it place by
  // place.
  std::fill_n(g.lineUp.characters, 8, uint16_t{0});
  std::fill_n(g.lineUp.styles, 8, uint8_t{0});
  std::fill_n(g.lineUp.decided, 8, uint8_t{0});
  std::fill_n(g.skillPages, 8, uint8_t{0});
  const int32_t perTeam = g.tournament.MembersPerTeam();
  for (int32_t t = 0; t < TEAMS; ++t) {
    // A team belongs to the participant at its first place. With two members per team, team 3
    // looks at place 6; an entry of 1 there means player 2, who controls the team if at least two
    // humans play. A player number above the human count becomes 0, which the frame below skips.
    const int32_t player = g_BattleSetup.participantOrder[(t * perTeam) & 7] + 1;
    TeamController(g, t) = static_cast<uint16_t>(player > g_BattleSetup.humanCount ? 0 : player);
  }
  // The first picture has to be drawn here, since later frames draw only when something changed.
  DrawTeamEdit(g, REDRAW_ALL);
}

// Runs one frame: step each human's team, redraw what changed, show the canvas, then either leave
// for the stage plan or draw the pad markers.
void UpdateTeamEdit(Game& g) {
  SettlePads(HumanPlayers());
  const Shown before = Capture(g);
  bool start = false;
  for (int32_t t = 0; t < TEAMS; ++t) {
    uint16_t& controller = TeamController(g, t);
    // Pending control becomes a plain pad number here, and the team sits out this pass. A key
    // already read for another team in the same frame thus cannot act on this one too. The
    // conversion comes before the wipe test, so it happens during a wipe as well.
    if (controller >= PENDING_CONTROL) {
      controller = static_cast<uint16_t>(controller - PENDING_CONTROL);
      continue;
    }
    if (controller == 0 || g.wipe.state != WIPE_NONE) continue;
    const PadKeys in = ReadPadKeys(controller - 1);
    start = start || in.start;
    StepTeamEdit(g, t, in);
  }
  // Start from any human completes the teams, once per frame however many press it. It comes after
  // all steps and before the second snapshot, so the result is drawn in this same frame.
  if (start) CompleteTeamsAtRandom(g);
  if (const int part = RedrawWhenChanged(before, Capture(g), REDRAW_ALL); part != REDRAW_NOTHING)
    DrawTeamEdit(g, part);

  ShowCanvas();
  bool done = true;
  for (int32_t t = 0; t < TEAMS; ++t) done = done && TeamPhase(g, t) == PHASE_DONE;
  // The scene is left only when all four teams are done and no wipe is running; the teams get
  // their names before the next scene is requested.
  if (done && g.wipe.state == WIPE_NONE) {
    NameTeams(g);
    g.RequestScene(SCENE_STAGE_PLAN);
    return;
  }
  for (int32_t t = 0; t < TEAMS; ++t) {
    const uint16_t controller = TeamController(g, t);
    if (controller == 0 || controller >= PENDING_CONTROL) continue;
    const int32_t qx = QuadX(t), qy = QuadY(t);
    // Markers are drawn every frame after the canvas is shown, whether or not it was redrawn. This
    // default lies beside the candidate's name; the phases below move it to their own choice.
    int32_t x = qx - 2, y = qy + 28;
    switch (TeamPhase(g, t)) {
      // Cursor 0 puts the marker beside the first answer at qy + 60, cursor 1 beside the second at
      // qy + 76.
      case PHASE_QUESTION: x = qx + 60, y = qy + 60 + 16 * TeamCursor(g, t); break;
      case PHASE_COLOUR: x = qx + 44, y = qy + 44; break;
      case PHASE_PRESET:
        if (TeamSlot(g, t) == OVERVIEW_SLOT) x = qx + 12, y = qy + 84;
        break;
      // This continues the loop over the teams, so a finished team gets no marker.
      case PHASE_DONE: continue;
      default: break;
    }
    // Eight bytes hold even the largest 16-bit number: five digits, the arrow and the ending zero.
    char marker[8];
    std::snprintf(marker, sizeof marker, "%d>", controller);
    DrawText(x, y, marker, 0, -1);
  }
}
