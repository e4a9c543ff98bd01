// Scene 23 as the scene machine runs it: the entry that restores the hit
// points and loads the figures' bodies, the frame that reads every human's
// pad and lets the computer choose for the others, the figures running off,
// and the four panels drawn into the menu canvas.
#include "data/MusicTitles.h"
#include "modes/BoutEntry.h"

#include <algorithm>
#include <cstdio>

#include "battle/Battle.h"
#include "battle/BattlePictures.h"
#include "battle/Weapon.h"
#include "data/BattleSetup.h"
#include "data/CharFrameDraw.h"
#include "data/CheerGirl.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/SkinColor.h"
#include "data/Skills.h"
#include "data/SystemResources.h"
#include "fighter/ActionIds.h"
#include "fighter/Fighter.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "modes/ModeScenes.h"
#include "modes/SceneKit.h"
#include "modes/TeamEdit.h"
#include "platform/ColorTable.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "platform/PixelFormat.h"
#include "platform/Random.h"
#include "platform/Screen.h"

namespace {

constexpr int32_t TEAMS = TOURNAMENT_TEAM_COUNT;
// Views 0 and 1 show the two halves of the stats and view 2 the skills. Skill page 0 lists the
// three skills, and pages 1 to 3 explain one each.
constexpr int32_t VIEWS = 3, SKILL_PAGES = 4;
constexpr int32_t CURSOR_CHOICES = TEAM_MEMBER_COUNT + 1;  // the six members and the girl
// Added to a figure's home to hide it: even the left column's home of 20 becomes 340, right of the
// 320 pixel wide picture.
constexpr int32_t FIGURE_OFF_SCREEN = 320;
// Where a figure that has run out waits, and where it comes in from when it is taken back.
constexpr int32_t PARKED_X = 340;
constexpr int32_t OUT_RUN = 4, BACK_RUN = 5;
constexpr int32_t BODY_STYLES = 5;

int32_t PerTeam(const Game& g) { return g.tournament.MembersPerTeam(); }
// The line-up arrays and walk entries used here have eight places, so a larger count is cut to 8.
int32_t FighterCount() { return g_BattleSetup.fighterCount < 8 ? g_BattleSetup.fighterCount : 8; }

// Teams 0 and 1 stand in the left column and 2 and 3 in the right, so team 3's panel is at 164,
// 132.
int32_t PanelX(int32_t t) { return (t / 2) * 160 + 4; }
int32_t PanelY(int32_t t) { return (t % 2) * 112 + 20; }
// A figure stands 16 right of its panel's left edge and 96 below its top, on the orange field
// DrawPanel paints. Moving the panels means moving these with them.
int32_t FigureHomeX(int32_t t) { return (t / 2) * 160 + 20; }
int32_t FigureY(int32_t t) { return (t % 2) * 112 + 116; }

// Null for any slot that is not a member's, so callers must handle a cursor on the girl or an
// unfilled pick.
const TeamMember* MemberAt(const TeamRecord& team, int32_t slot) {
  return slot >= 0 && slot < TEAM_MEMBER_COUNT ? &team.members[slot] : nullptr;
}

// Team t's colours: its palette file, or the first one when that cannot be
// read, so that a broken file never shows stray colours.
void LoadTeamTable(int32_t t, int32_t colour) {
  RgbQuad work[BMP_PALETTE_SIZE] = {};
  // Palette files count from 1, so colour 0 reads file 1. A negative colour also falls back to
  // file 1.
  if (colour < 0 || !ReadPaletteNumber(colour + 1, work)) ReadPaletteNumber(1, work);
  g_PanelColorTables[t].CreateFromRGBQuad(work, BMP_PALETTE_SIZE);
}

// The table a figure is drawn through: its team's colours in the skin of
// the character it shows.
void SkinFigureTable(int32_t t, int32_t k, int32_t roster) {
  ColorTable& table = g_PlayerColorTables[t * 2 + k];
  // The copy comes first because it replaces the whole table; the skin is then laid over the
  // team's colours. A roster number out of range keeps the plain team colours.
  table.CopyFrom(&g_PanelColorTables[t]);
  if (roster >= 0 && roster < g_RosterCount && g_Roster && g_Skins) {
    const uint8_t skin = g_Roster[roster].GetSkinIndex();
    if (skin < g_SkinCount) g_Skins[skin].ApplyTo(table);
  }
}

// The select screen's bodies, whose shoulders stand under a head in a
// participant box; loaded after the style bodies, so it goes with them.
int32_t g_boxBodyPat = 0;

// The bodies of the five styles, one pattern each in style order, drawn
// through the figures' tables; the first one loaded is the body picture.
void LoadStyleBodies() {
  // 0 stands for no picture. The first pattern that loads is kept, so one missing file does not by
  // itself leave the scene without a body picture.
  g_CharSelBodyPat = 0;
  for (int32_t s = 0; s < BODY_STYLES; ++s) {
    char path[32];
    std::snprintf(path, sizeof path, "Graphic\\Body%02d.bmp", s + 1);
    EntryPatParam param;
    param.cellWidth = -1;
    param.cellHeight = -1;
    param.count = 1;
    param.keyIndex = 0;
    param.colorTable = &g_PlayerColorTables[0];
    if (g_Screen.LoadBmpEntryPat(path, param) >= 1 && g_CharSelBodyPat == 0) g_CharSelBodyPat = param.first;
  }
  g_boxBodyPat = 0;
  if (g_CharSelBodyPat == 0) return;  // nothing to release it with
  EntryPatParam whole;
  whole.count = 1;
  whole.keyIndex = 0;
  whole.colorTable = &g_PlayerColorTables[0];
  if (g_Screen.LoadBmpEntryPat("Graphic\\CharSelBody.bmp", whole) >= 1) g_boxBodyPat = whole.first;
}

// The sound and the return to the skill list that go with a cursor move; the caller changes the
// cursor itself. Without the reset, a new member would open on the page last read for the previous
// one.
void MoveCursor(Game& g, int32_t t) {
  PlaySystemSound(SND_CURSOUR);
  BoutSkillPage(g, t) = 0;
}

// What the panel of a team shows; a change redraws it.
struct PanelShown {
  uint8_t cursors[2], chosen, view, page;
  // The defaulted comparison covers all fields, so a value added here and in Capture takes part in
  // the redraw without further code.
  bool operator==(const PanelShown&) const = default;
};

PanelShown Capture(Game& g, int32_t t) {
  return PanelShown{{BoutCursor(g, t * 2), BoutCursor(g, t * 2 + 1)}, BoutChosen(g, t), BoutView(g, t),
                    BoutSkillPage(g, t)};
}

// Every key while the team still chooses; once all its participants are
// chosen, only B.
PadKeys ReadBoutKeys(int32_t p, bool choosing) {
  // With the team complete, A, C and the directions are dropped, so the cursors and the view stay
  // put until B takes a participant back.
  const PadKeys keys = ReadPadKeys(p);
  if (choosing) return keys;
  PadKeys chosen;
  chosen.b = keys.b;
  return chosen;
}

// The participant boxes at the panel's top right: the head and the upper
// body of each participant shown so far, the girl's face for a cursor on her.
void DrawParticipantBox(Game& g, int32_t t, int32_t k, int32_t x, int32_t y) {
  const TeamRecord& team = g.tournament.teams[t];
  CanvasBox(x, y, 18, 16, PanelOrange());
  const uint8_t slot = BoutCursor(g, t * 2 + k);
  if (slot == ENTRY_GIRL_SLOT) {
    const CheerGirl* girl = CheerGirlAt(team.cheerGirl);
    const int32_t sheet = GetCheerGirlPicture();
    // Without a girl or her picture the empty orange box stays.
    if (!girl || sheet <= 0) return;
    DrawPatInfo face;
    face.PatNum = sheet;
    face.x = x + 1;
    face.y = y;
    // The faces lie below each other in rows of 16 pixels, so face row 3 starts at y 48 of the
    // sheet.
    g_Screen.DrawPatRectToPat(g_MenuCanvas, face, Rect{0, 16 * girl->GetFaceRow(), 16, 16});
    return;
  }
  const TeamMember* m = MemberAt(team, slot);
  if (!m || !m->GetMemberCharacter()) return;
  // The shoulders of the select screen's body for the member's style, under
  // the head as the select screen puts them, in the figure's own colours.
  if (g_boxBodyPat > 0) {
    DrawPatInfo body;
    body.PatNum = g_boxBodyPat;
    body.colorTable = &g_PlayerColorTables[t * 2 + k];
    body.x = x + 1;
    body.y = y + 8;
    // A style outside the five bodies borrows the first one, which keeps the cut inside the row of
    // cells. Style 2 is cut from x 52, and its top 8 lines fill the lower half of the box. The
    // head is drawn afterwards, so it lies over the shoulders.
    const int32_t style = m->style < BODY_STYLES ? m->style : 0;
    g_Screen.DrawPatRectToPat(g_MenuCanvas, body, Rect{24 * style + 4, 0, 16, 8});
  }
  DrawPatInfo head;
  head.x = x + 1;
  head.y = y;
  DrawRosterHead(head, 1, m->roster, g_MenuCanvas);
}

void DrawStats(const TeamRecord& team, int32_t slot, uint8_t view, int32_t px, int32_t py) {
  static const char* const LABELS[9] = {"てわざ", "あしわざ", "なげわざ", "ぶき", "ぶきなげ",
                                        "ぼうぎょ", "すばやさ", "ばね", "りばーす"};
  int32_t values[9];
  BoutPanelStats(team, slot, values);
  // View 0 shows the first five of the nine values, view 1 the last four. LABELS must stay in the
  // order BoutPanelStats fills.
  const int32_t first = view == 0 ? 0 : 5, count = view == 0 ? 5 : 4;
  // The columns 60 apart: the right one's values end 3 pixels short of the border.
  CanvasStatBlock(px + 32, py + 56, LABELS + first, values + first, count, 60, 16);
}

// The member must have a character, which DrawPanel checks before it calls this. The girl's moves
// are merged in before either kind of page is drawn, so list and help agree.
void DrawSkills(const TeamRecord& team, const TeamMember& m, uint8_t page, int32_t px, int32_t py) {
  const CharProfile* who = m.GetMemberCharacter();
  uint8_t skills[CHEER_MOVE_COUNT] = {who->GetSkill(0), who->GetSkill(1), who->GetSkill(2)};
  if (const CheerGirl* girl = CheerGirlAt(team.cheerGirl)) MergeCheerMoves(*girl, skills);
  if (page == 0) {
    for (int32_t k = 0; k < CHEER_MOVE_COUNT; ++k) CanvasSkillName(px + 32, py + 56 + 16 * k, skills[k], true);
    return;
  }
  const uint8_t id = skills[page - 1];
  CanvasSkillName(px + 32, py + 56, id, true);
  // An id of 0 is an empty skill: its line is drawn, but there is no help to show.
  if (id) DrawSkillHelp(px + 32, py + 72, id, g_MenuCanvas);
}

void DrawGirl(const TeamRecord& team, int32_t t, int32_t px, int32_t py) {
  if (const CheerGirl* girl = CheerGirlAt(team.cheerGirl))
    DrawCheerGirlPanel(*girl, GetCheerGirlPicture(), t, px, py, GirlPanelLayout{4, 58, 20, 72, 12});
}

// Repaints the whole panel from the box up, so nothing of the previous member shows through. The
// text parts stop early when the cursor has no character to describe.
void DrawPanel(Game& g, int32_t t) {
  const TeamRecord& team = g.tournament.teams[t];
  const int32_t px = PanelX(t), py = PanelY(t);
  CanvasBox(px, py, 152, 104, 0);
  CanvasFrame(px, py, 152, 104);
  CanvasText(px + 8, py + 4, team.name);
  // The participants already chosen and the one being chosen: with two per team, none chosen shows
  // one box, and one or two chosen show two.
  const int32_t shown = std::min<int32_t>(BoutChosen(g, t) + 1, PerTeam(g));
  if (PerTeam(g) == 1) {
    // The same place as the second box of a pair, 114 + 19, so a single box also sits at the right
    // edge.
    DrawParticipantBox(g, t, 0, px + 133, py + 4);
  } else {
    for (int32_t k = 0; k < shown; ++k) DrawParticipantBox(g, t, k, px + 114 + 19 * k, py + 4);
  }
  CanvasBox(px + 3, py + 56, 25, 44, PanelOrange());
  // The cursor of the participant being chosen, the last one once all are.
  const int32_t k = std::min<int32_t>(BoutChosen(g, t), PerTeam(g) - 1);
  const uint8_t slot = BoutCursor(g, t * 2 + k);
  if (slot == ENTRY_GIRL_SLOT) {
    DrawGirl(team, t, px, py);
    return;
  }
  const TeamMember* m = MemberAt(team, slot);
  const CharProfile* who = m ? m->GetMemberCharacter() : nullptr;
  if (!who) return;
  CanvasText(px + 8, py + 32, who->GetName());
  char hp[24];
  std::snprintf(hp, sizeof hp, "HP %3d/%3d", m->hp, m->GetMemberMaxHp());
  DrawAsciiText(px + 64, py + 32, hp, 0, g_MenuCanvas);
  if (BoutView(g, t) < 2) DrawStats(team, slot, BoutView(g, t), px, py);
  else DrawSkills(team, *m, BoutSkillPage(g, t), px, py);
}

void DrawBackground(Game& g) {
  CanvasBox(0, 0, 320, 16, 0);
  for (int32_t r = 1; r <= 30 && g_MenuBackPat > 0; ++r) {
    // Each row starts 8 pixels further right than the one above and wraps after five, from -40 to
    // -8. The start is never positive, so no gap opens at the left edge.
    const int32_t x0 = ((r + 1) % 5) * 8 - 40;
    for (int32_t n = 0; n < 9; ++n) {
      DrawPatInfo info;
      info.PatNum = g_MenuBackPat;
      info.x = x0 + 40 * n;
      info.y = 8 * r + 4;
      g_Screen.DrawPatToPat(g_MenuCanvas, info);
    }
  }
  // With the frame rate shown, the line moves 16 pixels right to leave room for it.
  const int32_t x0 = g_ShowFPS ? 24 : 8;
  char bout[16];
  std::snprintf(bout, sizeof bout, "%d/%d", g.tournament.boutIndex + 1, g.tournament.GameNum);
  DrawAsciiText(x0, 2, bout, 0, g_MenuCanvas);
  CanvasText(x0 + 24, 2, "かいせん");
  CanvasText(x0 + 72, 2, "しゅつじょうする　せんしゅを　きめてください$1");
}

}  // namespace

uint8_t& BoutController(Game& g, int32_t t) { return g.boutEntry.controller[t & 3]; }
// An entry is team * 2 + participant, so team 2's second participant is entry 5. The walk states
// use the same numbering, but the fighters do not: see StepBoutFigures. The masks here keep any
// index inside its array.
uint8_t& BoutCursor(Game& g, int32_t entry) { return g.boutEntry.cursor[entry & 7]; }
uint8_t& BoutChosen(Game& g, int32_t t) { return g.boutEntry.chosen[t & 3]; }
uint8_t& BoutWalkState(Game& g, int32_t entry) { return g.boutEntry.walk[entry & 7]; }
// Views and skill pages share one array, the pages in places 0 to 3 and the views in 4 to 7.
// EnterBoutEntry clears the pages alone, so a team's view carries over from what was there before.
uint8_t& BoutView(Game& g, int32_t t) { return g.skillPages[4 + (t & 3)]; }
uint8_t& BoutSkillPage(Game& g, int32_t t) { return g.skillPages[t & 3]; }
int32_t& BoutReadyFrames(Game& g) { return g.boutEntry.readyFrames; }

// The computer's choice: the member with the highest hit points plus defence, scaled by the share
// of hit points left. With 60 of 120 left and a defence of 20 that is 80 * 60 / 120 = 40. `skip`
// is the slot already chosen, or -1. The result is NO_PICK when no other member has a character.
uint8_t PickBoutMember(const TeamRecord& team, int32_t skip) {
  int32_t best = 0;
  uint8_t pick = NO_PICK, first = NO_PICK;
  for (int32_t m = 0; m < TEAM_MEMBER_COUNT; ++m) {
    const TeamMember& member = team.members[m];
    const CharProfile* who = member.GetMemberCharacter();
    if (m == skip || !who) continue;
    if (first == NO_PICK) first = static_cast<uint8_t>(m);
    const int32_t hp = member.hp;
    const int32_t value = (hp + who->GetDefence()) * hp / member.GetMemberMaxHp();
    // Equal values are settled by a coin toss, so a later member may replace an earlier one. With
    // `best` starting at 0, even a member without hit points can be taken this way.
    if (value > best || (value == best && Random() % 2 == 1)) {
      best = value;
      pick = static_cast<uint8_t>(m);
    }
  }
  // Members with nothing left still fight: the bout must have someone.
  return pick != NO_PICK ? pick : first;
}

// Applies one frame's keys to one team. For a computer team the human keys are discarded and an A
// press is made up at the right moments, so both kinds of team are confirmed by the same code
// below.
void StepBoutTeam(Game& g, int32_t t, const PadKeys& human) {
  const int32_t n = PerTeam(g);
  uint8_t& chosen = BoutChosen(g, t);
  PadKeys in = human;
  if (BoutController(g, t) == 0) {
    in = PadKeys{};
    if (chosen >= n) return;
    const bool firstGone = chosen > 0 && BoutWalkState(g, t * 2) == WALK_GONE;
    // The first pick is made and confirmed in one frame. WALK_JUST_OUT lasts for one call of this
    // function, so the second pick is made once, when the first figure has left. A frame later
    // that figure is WALK_GONE and the pick is confirmed, which lets the second figure be seen
    // standing first.
    if (chosen == 0 || BoutWalkState(g, t * 2) == WALK_JUST_OUT) {
      const uint8_t pick = PickBoutMember(g.tournament.teams[t], chosen > 0 ? BoutCursor(g, t * 2) : -1);
      BoutCursor(g, t * 2 + chosen) = pick;
      if (chosen > 0) MoveCursor(g, t);
    }
    in.a = chosen == 0 || firstGone;
  }
  // The cursor of the participant being chosen, or the last one's when the team is complete, since
  // `chosen` would then point into the next team's entries.
  uint8_t& cursor = BoutCursor(g, t * 2 + (chosen < n ? chosen : n - 1));
  if (in.a) {
    const bool member = cursor < TEAM_MEMBER_COUNT;
    // The girl can be looked at but not sent out, and the second participant must differ from the
    // first.
    if (member && chosen < n && (chosen == 0 || cursor != BoutCursor(g, t * 2))) {
      PlaySystemSound(SND_CLICK);
      BoutWalkState(g, t * 2 + chosen) = WALK_RUNNING_OUT;
      ++chosen;
      if (chosen == 1) {
        // The second cursor starts on the member just sent. StepBoutFigures hides a second figure
        // that matches the first, so it appears when the cursor moves on.
        BoutCursor(g, t * 2 + 1) = BoutCursor(g, t * 2);
        BoutWalkState(g, t * 2 + 1) = WALK_STANDING;
      }
    }
  } else if (in.b) {
    if (chosen > 0) {
      PlaySystemSound(SND_CLICK);
      // Lowered first, so that it names the participant sent last, and that one runs back.
      --chosen;
      BoutWalkState(g, t * 2 + chosen) = WALK_RUNNING_BACK;
    }
  } else if (in.c) {
    PlaySystemSound(SND_CURSOUR);
    BoutView(g, t) = static_cast<uint8_t>((BoutView(g, t) + 1) % VIEWS);
    BoutSkillPage(g, t) = 0;
  } else if (in.dx) {
    // The added 7 keeps a step left from turning negative: from member 0, (0 + 7 - 1) % 7 = 6, the
    // girl.
    cursor = static_cast<uint8_t>((cursor + CURSOR_CHOICES + in.dx) % CURSOR_CHOICES);
    MoveCursor(g, t);
  } else if (in.dy && BoutView(g, t) == 2) {
    PlaySystemSound(SND_CURSOUR);
    BoutSkillPage(g, t) = static_cast<uint8_t>((BoutSkillPage(g, t) + SKILL_PAGES + in.dy) % SKILL_PAGES);
  }
}

// Dresses and moves a team's figures for one frame. Character, style, colours and weapon are set
// again each time because the cursor may have moved; the walk state then decides the place. The
// second figure of a tag team takes part once the first has been chosen.
void StepBoutFigures(Game& g, int32_t t) {
  const TeamRecord& team = g.tournament.teams[t];
  const int32_t shown = g.tournament.IsTag ? std::min<int32_t>(BoutChosen(g, t), 1) : 0;
  for (int32_t k = 0; k <= shown; ++k) {
    const int32_t entry = t * 2 + k;
    const uint8_t slot = BoutCursor(g, entry);
    const TeamMember* m = MemberAt(team, slot);
    // Fighters 0 to 3 are the teams' first participants and 4 to 7 their second ones, so team 1's
    // second figure is fighter 5 but entry 3.
    Fighter& f = g_Fighters[t + 4 * k];
    f.SetCharacterNo(static_cast<uint16_t>(m && m->roster >= 0 ? m->roster : 0));
    f.SetStyle(m && m->style != NO_STYLE ? m->style : 0);
    f.SetTeam(static_cast<uint8_t>(entry));
    f.SetupStats(g);
    f.FillRandomSkills();
    f.SetActive(1);
    SkinFigureTable(t, k, m ? m->roster : 0);
    Weapon& w = g_Battle.weapons[t + 4 * k];
    if (m && m->carriedWeapon) {
      // A carried weapon is stored as its kind plus one, leaving 0 for none. The test after it
      // avoids taking up again a weapon already in hand.
      w.SetKind(static_cast<uint8_t>(m->carriedWeapon - 1));
      if (f.GetHeldWeapon() != &w) f.TakeWeapon(&w);
    } else if (f.HoldsWeapon()) {
      f.DropWeapon();
    }
    const int32_t home = FigureHomeX(t);
    const bool hidden = slot == ENTRY_GIRL_SLOT || (k == 1 && slot == BoutCursor(g, t * 2));
    // Fighters keep their place in hundredths of a pixel; the walk is worked out in whole pixels
    // and converted back below.
    int32_t x = f.GetX() / 100;
    uint8_t& walk = BoutWalkState(g, entry);
    switch (walk) {
      case WALK_STANDING:
        x = home + (hidden ? FIGURE_OFF_SCREEN : 0);
        if (f.GetAction() != ACT_IDLE_B) f.SetAction(ACT_IDLE_B);
        f.SetFrameCounter(5);
        break;
      case WALK_RUNNING_OUT:
        if (f.GetAction() != ACT_RUN) f.SetAction(ACT_RUN);
        x -= OUT_RUN;
        // From home 20 at 4 pixels a frame this is reached after 14 frames, at -36.
        if (x < -32) walk = WALK_JUST_OUT;
        break;
      // Held for one frame so that StepBoutTeam can see the moment of leaving and pick the
      // computer's second member.
      case WALK_JUST_OUT: walk = WALK_GONE; break;
      case WALK_GONE: x = PARKED_X; break;
      default:
        if (f.GetAction() != ACT_RUN) f.SetAction(ACT_RUN);
        // Taken back before it was out, it would run away from its place for
        // ever: it comes back in from the right like one that had gone.
        if (x < home - BACK_RUN) x = PARKED_X;
        x -= BACK_RUN;
        // The window reaches one step to either side of home, so a figure running 5 pixels at a
        // time cannot jump over it. The standing state puts it exactly on its place in the next
        // frame.
        if (x - home <= BACK_RUN && home - x <= BACK_RUN) walk = WALK_STANDING;
        break;
    }
    f.SetX(x * 100);
    f.SetY(FigureY(t) * 100);
    f.SetZ(0);
    f.SetFacing(0);
    f.StepAction(g, 0);
  }
}

// Goes through the fighters in their own numbering and turns each into its walk entry: fighter 6
// is team 2's second participant, entry 5. A single figure still on its way keeps the bout
// waiting.
int32_t AllParticipantsGone(Game& g) {
  for (int32_t p = 0; p < FighterCount(); ++p)
    if (BoutWalkState(g, (p % 4) * 2 + (p > 3 ? 1 : 0)) != WALK_GONE) return 0;
  return 1;
}

// Turns the cursors into the bout's line-up. Here the fighters are numbered team by team: with two
// per team, fighter 5 is the second of team 2. Without tag, the cursors in use are the even
// entries, so fighter 3 reads entry 6.
void WriteBoutLineUp(Game& g) {
  TournamentState& z = g.tournament;
  const int32_t n = PerTeam(g);
  for (int32_t c = 0; c < FighterCount(); ++c) {
    TeamRecord& team = z.teams[(c / n) & 3];
    const uint8_t slot = BoutCursor(g, z.IsTag ? c : 2 * c);
    team.boutSlots[c % n] = slot;
    TeamMember* m = slot < TEAM_MEMBER_COUNT ? &team.members[slot] : nullptr;
    // Without a member the place keeps the character 0 given to it in EnterBoutEntry.
    if (!m) continue;
    m->fought = 1;
    g.lineUp.characters[c] = static_cast<uint16_t>(m->roster >= 0 ? m->roster : 0);
    g.lineUp.styles[c] = m->style != NO_STYLE ? m->style : 0;
    // The start value is unsigned, so hit points below 0 are written as 0 and not as a huge
    // number.
    g_BattleSetup.startHp[c] = static_cast<uint16_t>(m->hp > 0 ? m->hp : 0);
    z.setup.carriedWeapon[c] = m->carriedWeapon;
    z.setup.carriedWeaponPower[c] = m->carriedWeaponPower;
  }
  const uint8_t stage = z.boutIndex < MAX_BOUTS ? z.boutStages[z.boutIndex] : 0;
  g_BattleSetup.stage = stage;
  g.defaultSetup.stage = stage;
}

// A member's nine values as the panel shows them, with the bonus of the style and the girl's help.
// Style 0 adds 5 to each of the first three, while styles 1 to 3 add 15 to one: a punch of 40
// becomes 45 in style 0 and 55 in style 1.
void BoutPanelStats(const TeamRecord& team, int32_t slot, int32_t (&out)[9]) {
  const TeamMember* m = MemberAt(team, slot);
  const CharProfile* who = m ? m->GetMemberCharacter() : nullptr;
  const uint8_t style = m ? m->style : 0;
  const int32_t all = style == 0 ? 5 : 0;
  const int32_t base[9] = {who ? who->GetPunch() + all + (style == 1 ? 15 : 0) : 0,
                           who ? who->GetKick() + all + (style == 2 ? 15 : 0) : 0,
                           who ? who->GetThrow() + all + (style == 3 ? 15 : 0) : 0,
                           who ? who->GetWeapon() : 0,
                           who ? who->GetWeaponThrow() : 0,
                           who ? who->GetDefence() : 0,
                           who ? who->GetSpeed() : 0,
                           who ? who->GetJump() : 0,
                           who ? who->GetReversal() : 0};
  // In the same order as base, since one index reads both.
  static const int32_t STATUS[9] = {CHEER_PUNCH, CHEER_KICK,  CHEER_THROW, CHEER_WEAPON,   CHEER_WEAPON_THROW,
                                    CHEER_DEFENCE, CHEER_SPEED, CHEER_JUMP, CHEER_REVERSAL};
  const CheerGirl* girl = CheerGirlAt(team.cheerGirl);
  for (int32_t i = 0; i < 9; ++i) {
    const int32_t v = base[i] + (girl ? girl->GetStatus(STATUS[i], &team) : 0);
    // The panel never shows less than 1, even for an empty slot.
    out[i] = v < 1 ? 1 : v;
  }
}

void DrawBoutEntry(Game& g, int32_t team) {
  if (team == REDRAW_ALL) {
    DrawBackground(g);
    for (int32_t t = 0; t < TEAMS; ++t) DrawPanel(g, t);
  } else if (team >= 0 && team < TEAMS) {
    DrawPanel(g, team);
  }
}

void EnterBoutEntry(Game& g) {
  TournamentState& z = g.tournament;
  g.scene = SCENE_BOUT_ENTRY;
  g.wipe.state = WIPE_OPENING;
  g.boutEntry = BoutEntryState{};
  // The bout's line-up is written place by place as it is decided.
  std::fill_n(g.lineUp.kinds, 8, uint8_t{0});
  std::fill_n(g.lineUp.characters, 8, uint16_t{0});
  std::fill_n(g.skillPages, TEAMS, uint8_t{0});
  const int32_t n = PerTeam(g);
  for (int32_t t = 0; t < TEAMS; ++t) {
    const int32_t player = g_BattleSetup.participantOrder[(t * n) & 7] + 1;
    // Controllers are pads counted from 1, with 0 for the computer. With two humans, order 1 gives
    // player 2, while order 5 gives 6, which is beyond the humans and so becomes 0.
    BoutController(g, t) = static_cast<uint8_t>(player > g_BattleSetup.humanCount ? 0 : player);
    BoutView(g, t) = static_cast<uint8_t>(BoutView(g, t) % VIEWS);
  }
  for (TeamRecord& team : z.teams) {
    int32_t ahead = 0;
    // The same rule as the awards' ranking: teams with equal points share a place.
    for (const TeamRecord& other : z.teams) ahead += other.points > team.points ? 1 : 0;
    team.rank = static_cast<uint8_t>(1 + ahead);
  }
  for (TeamRecord& team : z.teams) team.RestoreTeamHp(z.boutIndex == 0, z.IsTag);
  for (Fighter& f : g_Fighters) {
    if (f.HoldsWeapon()) f.DropWeapon();
    f.ResetState();
    f.SetUsesStoryChar(0);
    f.SetKind(0);
    // All fighters start inactive; StepBoutFigures wakes the ones it shows.
    f.SetActive(0);
  }
  // A figure sent at once (by the computer) runs out from its place.
  for (int32_t i = 0; i < 8; ++i) {
    g_Fighters[i].SetX(FigureHomeX(i % TEAMS) * 100);
    g_Fighters[i].SetY(FigureY(i % TEAMS) * 100);
  }
  g.stage.Clear();
  const WeaponSpawnDesc none;
  for (Weapon& w : g_Battle.weapons) {
    w.Reset();
    w.Spawn(g, &none);
  }
  LoadStyleBodies();
  // The figures wear their heads as in a fight. The icons are cut after the
  // bodies, so the scene's end lets go of them with the bodies.
  ResetBattleSkins();
  MarkRosterHeads();
  BuildHeadIcons();
  for (int32_t t = 0; t < TEAMS; ++t) {
    // The team's table must be ready first, because both figure tables are copied from it.
    LoadTeamTable(t, z.teams[t].colour);
    // Both cursors start on member 0.
    SkinFigureTable(t, 0, z.teams[t].members[0].roster);
    SkinFigureTable(t, 1, z.teams[t].members[0].roster);
  }
  // Loaded before the first drawing, which may already need the girl's picture.
  LoadCheerGirlGraphics();
  DrawBoutEntry(g, REDRAW_ALL);
  g.PlayBgm(music::BOUT_ENTRY, 1, 0);
}

// Each frame steps the teams one after the other, recomposes the panels that changed, then draws
// the figures over the canvas. Choices are taken while no wipe runs, but the figures already move
// during the opening one.
void UpdateBoutEntry(Game& g) {
  SettlePads(HumanPlayers());
  for (int32_t t = 0; t < TEAMS; ++t) {
    // Taken before any step, so that a change by a player or by the computer is noticed.
    const PanelShown before = Capture(g, t);
    if (g.wipe.state == WIPE_NONE) {
      const uint8_t controller = BoutController(g, t);
      PadKeys in;
      if (controller > 0) in = ReadBoutKeys(controller - 1, BoutChosen(g, t) < PerTeam(g));
      StepBoutTeam(g, t, in);
    }
    // Runs before the panel is redrawn, because it fills the colour tables the participant boxes
    // are drawn through.
    if (g.wipe.state != WIPE_CLOSING) StepBoutFigures(g, t);
    if (const int part = RedrawWhenChanged(before, Capture(g, t), t); part != REDRAW_NOTHING) DrawBoutEntry(g, part);
  }
  ShowCanvas();
  for (int32_t t = 0; t < TEAMS; ++t) g_Fighters[t].Draw(g);
  if (g.tournament.IsTag)
    for (int32_t t = 0; t < TEAMS; ++t)
      if (BoutChosen(g, t) > 0) g_Fighters[4 + t].Draw(g);
  if (g.wipe.state != WIPE_NONE) return;
  // The count starts again from 0 whenever a figure is not gone, so a B press during the pause
  // calls off the start.
  BoutReadyFrames(g) = AllParticipantsGone(g) ? BoutReadyFrames(g) + 1 : 0;
  if (BoutReadyFrames(g) > BOUT_READY_FRAMES) {
    // Written before the fight is requested, while the cursors still hold the final choice.
    WriteBoutLineUp(g);
    g.RequestScene(SCENE_FIGHT);
  }
}
