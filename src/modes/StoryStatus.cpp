// Scene 14, a story character's status page: confirming a generated
// character, taking a roster character as one's own, choosing the computer
// partner, and viewing both characters from the anteroom. While roster
// characters are browsed the entry is copied into the story character at
// once, so the page shows what the story character would be.
#include <cstdio>
#include <cstring>

#include "data/CharFrameDraw.h"
#include "data/MusicTitles.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/Skills.h"
#include "data/SkinColor.h"
#include "data/SystemResources.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "modes/ModeScenes.h"
#include "modes/SceneKit.h"
#include "modes/StoryScenes.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"

namespace {

// The parts a frame may recompose.
enum StatusPart : int { PART_FRAMES = 0, PART_CHARACTER = 1, PART_HELP = 2, PART_FRAMES_AND_CHARACTER = 3 };

// The final battles' characters are never offered.
constexpr int32_t FIRST_RESERVED = 16, LAST_RESERVED = 21;

// Labels and values in the page's order: HP, punch, kick, throw, jump,
// weapon, weapon throw, defence, speed, reversal.
const char* const STAT_LABELS[10] = {"ＨＰ", "08", "09", "10", "18", "1617", "101617", "1314", "0112", "1905"};
constexpr int STAT_SHOWN[10] = {STORY_HP,     STORY_PUNCH,        STORY_KICK,    STORY_THROW, STORY_JUMP,
                                STORY_WEAPON, STORY_WEAPON_THROW, STORY_DEFENCE, STORY_SPEED, STORY_REVERSAL};

int Player(Game& g) { return g.cast.profilePlayer < STORY_PLAYERS ? g.cast.profilePlayer : 0; }
int32_t& Cursor(Game& g) { return g.storyStatus.cursor; }
bool Browsing(const Game& g) { return g.storyStatus.page == STATUS_PARTNER || g.storyStatus.page == STATUS_ROSTER; }

// The roster entry under the cursor, or null when there is none.
const CharProfile* CursorEntry(Game& g) {
  return g_Roster && Cursor(g) >= 0 && Cursor(g) < g_RosterCount ? &g_Roster[Cursor(g)] : nullptr;
}

// The first entry a browse starts from: past the one story character 0 took
// when that is entry 0.
int32_t FirstBrowsed(const Game& g) {
  const int32_t start = g.cast.chars[0].GetRosterNo() == 1 ? 1 : 0;
  return start < g_RosterCount ? start : 0;
}

void DrawFrames(Game& g) {
  g.DrawMenuWindow(3, 1, 7, 7);
  g.DrawMenuWindow(13, 1, 24, 7);
  g.DrawMenuWindow(1, 9, 21, 14);
  g.DrawMenuWindow(23, 9, 15, 11);
  const Rect portrait{28, 12, 76, 60};
  g_Screen.FillRectTo(&portrait, RGB16(197, 113, 0), g_MenuCanvas);
  DrawText(200, 78, "ひっさつ　わざ", 0, g_MenuCanvas);
  for (int i = 0; i < 10; ++i) DrawText(20 + 80 * (i / 5), 84 + 20 * (i % 5), STAT_LABELS[i], 0, g_MenuCanvas);
}

void DrawBodyOf(const StoryChar& c) {
  if (g_CharSelBodyPat <= 0) return;  // the pictures did not load: no body
  int32_t rank = 0;
  if (g_SelectableSkin && c.GetSkinIndex() < g_SkinCount && g_SelectableSkin[c.GetSkinIndex()] >= 0)
    rank = g_SelectableSkin[c.GetSkinIndex()];
  DrawPatInfo info;
  info.PatNum = g_CharSelBodyPat + rank;
  info.x = 40;
  info.y = 28;
  const int32_t style = c.GetStyle() < STYLE_NAME_COUNT ? c.GetStyle() : 0;
  g_Screen.DrawPatRectToPat(g_MenuCanvas, info, Rect{24 * style, 0, 24, 24});
}

void DrawCharacter(Game& g) {
  const StoryChar& c = ShownStoryChar(g);
  DrawBodyOf(c);
  DrawPatInfo head;
  head.x = 44;
  head.y = 20;
  const int32_t shown = g.storyStatus.page == STATUS_VIEW ? (Cursor(g) & 1) : Player(g);
  DrawRosterHead(head, 1, Browsing(g) ? Cursor(g) : -shown - 1, g_MenuCanvas);
  const bool playersOwn = g.storyStatus.page == STATUS_CONFIRM || g.storyStatus.page == STATUS_ROSTER ||
                          (g.storyStatus.page == STATUS_VIEW && shown < g.cast.playerCount);
  if (playersOwn) CanvasAscii(136, 20, " %dP", shown + 1);
  else DrawAsciiText(136, 20, "CPU", 0, g_MenuCanvas);
  char name[STORY_NAME_BYTES + 1] = {};
  std::memcpy(name, c.GetName(), STORY_NAME_BYTES);
  DrawText(168, 20, name, 0, g_MenuCanvas);
  CanvasAscii(224, 20, "LV%2d", c.GetLevel());
  DrawText(144, 44, g_StyleNames[c.GetStyle() < STYLE_NAME_COUNT ? c.GetStyle() : 0], 0, g_MenuCanvas);
  for (int j = 0; j < 10; ++j) CanvasAscii(52 + 80 * (j / 5), 84 + 20 * (j % 5), "%4d", c.GetStat(STAT_SHOWN[j]));
  for (int j = 0; j < STORY_SKILL_SLOTS; ++j) {
    const char* skill = GetSkillName(c.GetSkill(j));
    DrawText(192, 96 + 24 * j, skill ? skill : "？？？？？", 0, g_MenuCanvas);
  }
}

void DrawHelp(Game& g) {
  g.DrawMenuBack(0, 1);
  const bool confirming = g.storyStatus.phase == 1;
  char line[96];
  char name[STORY_NAME_BYTES + 1] = {};
  switch (g.storyStatus.page) {
    case STATUS_CONFIRM:
      std::memcpy(name, g.cast.chars[Player(g)].GetName(), STORY_NAME_BYTES);
      std::snprintf(line, sizeof line, "%sさんの　ステータスは　こうなりました。　よろしいですか？", name);
      DrawText(16, 208, line, 0, g_MenuCanvas);
      DrawText(120, 224, "いいです　　　いやです", 0, g_MenuCanvas);
      break;
    case STATUS_PARTNER:
      DrawText(16, 208, confirming ? "この　ひとで　よろしいですか？" : "パートナーを　えらんでください", 0, g_MenuCanvas);
      if (confirming) DrawText(80, 224, "いいです　　　だめです", 0, g_MenuCanvas);
      break;
    case STATUS_VIEW:
      std::memcpy(name, ShownStoryChar(g).GetName(), STORY_NAME_BYTES);
      std::snprintf(line, sizeof line, "%sさんの　ステータスです", name);
      DrawText(16, 208, line, 0, g_MenuCanvas);
      break;
    default:
      DrawText(16, 208, confirming ? "この　ひとで　よろしいですか？" : "しようする　キャラを　えらんでください", 0,
               g_MenuCanvas);
      if (confirming) DrawText(80, 224, "よろしいです　　　よろしくないです", 0, g_MenuCanvas);
      break;
  }
}

// The last player has decided: the league is drawn and begins at the match table.
void StartLeague(Game& g) {
  StartSeason(g);
  g.RequestScene(SCENE_MATCH_TABLE);
}

// The one-player story goes on to the partner, browsed from the first entry
// the player did not take.
int BeginPartnerChoice(Game& g) {
  g.storyStatus.page = STATUS_PARTNER;
  Cursor(g) = FirstBrowsed(g);
  g.storyStatus.phase = 0;
  return REDRAW_ALL;
}

// The player's character is settled: the next player makes theirs, or the
// story goes on.
int NextPlayerOrOn(Game& g) {
  if (Player(g) < g.cast.playerCount - 1) {
    ++g.cast.profilePlayer;
    g.RequestScene(SCENE_PROFILE_ENTRY);
    return REDRAW_NOTHING;
  }
  if (g.cast.playerCount <= 1) return BeginPartnerChoice(g);
  StartLeague(g);
  return REDRAW_NOTHING;
}

int RespondToConfirm(Game& g, const PadKeys& keys) {
  uint16_t& choice = g.storyStatus.choice;
  if (keys.dx != 0) {
    choice ^= 1;
    PlaySystemSound(SND_CURSOUR);
    return REDRAW_NOTHING;
  }
  if (keys.a) {
    PlaySystemSound(SND_CLICK);
    if (choice == 1) {
      g.RequestScene(SCENE_PROFILE_ENTRY);
      return REDRAW_NOTHING;
    }
    return NextPlayerOrOn(g);
  }
  if (keys.b) g.RequestScene(SCENE_PROFILE_ENTRY);
  return REDRAW_NOTHING;
}

int RespondToBrowse(Game& g, const PadKeys& keys) {
  uint16_t& phase = g.storyStatus.phase;
  uint16_t& choice = g.storyStatus.choice;
  if (keys.dx != 0) {
    PlaySystemSound(SND_CURSOUR);
    if (phase == 1) {
      choice ^= 1;
      return REDRAW_NOTHING;
    }
    Cursor(g) = BrowseRoster(Cursor(g), keys.dx, g_RosterCount, g.cast.chars[0].GetRosterNo());
    return PART_FRAMES_AND_CHARACTER;
  }
  if (keys.a) {
    PlaySystemSound(SND_CLICK);
    if (phase == 0) {
      choice = 0;
      phase = 1;
      return PART_HELP;
    }
    if (choice == 1) {
      phase = 0;
      return PART_HELP;
    }
    const uint16_t rosterNo = static_cast<uint16_t>(Cursor(g) + 1);
    if (g.storyStatus.page == STATUS_PARTNER) {
      g.cast.chars[1].SetRosterNo(rosterNo);
      StartLeague(g);
      return REDRAW_NOTHING;
    }
    g.cast.chars[Player(g)].SetRosterNo(rosterNo);
    return NextPlayerOrOn(g);
  }
  if (keys.b && phase == 1) {
    phase = 0;
    return PART_HELP;
  }
  return REDRAW_NOTHING;
}

int RespondToView(Game& g, const PadKeys& keys) {
  if (!keys.a && !keys.b) return REDRAW_NOTHING;
  PlaySystemSound(SND_CLICK);
  const bool first = (Cursor(g) & 1) == 0;
  if (keys.a == first) {  // A on the first page, B on the second: the other page
    Cursor(g) = first ? 1 : 0;
    return REDRAW_ALL;
  }
  g.RequestScene(SCENE_ANTEROOM);
  return REDRAW_NOTHING;
}

// Whose pad the page reads: the player's whose character it is.
int PadOf(Game& g) {
  if (g.storyStatus.page == STATUS_PARTNER) return 0;
  if (g.storyStatus.page == STATUS_VIEW) return g.cast.playerCount > 1 ? (Cursor(g) & 1) : 0;
  return Player(g);
}

}  // namespace

int32_t BrowseRoster(int32_t cursor, int d, int32_t rosterCount, uint16_t takenRosterNo) {
  if (rosterCount <= 0 || d == 0) return cursor;
  const auto taken = [&](int32_t c) {
    return (c >= FIRST_RESERVED && c <= LAST_RESERVED) || (takenRosterNo > 0 && c == takenRosterNo - 1);
  };
  int32_t c = cursor;
  // One lap at most: a roster with nothing else to offer keeps the cursor.
  for (int32_t tries = 0; tries < rosterCount; ++tries) {
    c = ((c + d) % rosterCount + rosterCount) % rosterCount;
    if (!taken(c)) return c;
  }
  return cursor;
}

StoryChar& ShownStoryChar(Game& g) {
  switch (g.storyStatus.page) {
    case STATUS_PARTNER: {
      StoryChar& c = g.cast.chars[1];
      c.CopyRosterToStoryChar(CursorEntry(g));
      return c;
    }
    case STATUS_VIEW: return g.cast.chars[Cursor(g) & 1];
    case STATUS_ROSTER: {
      StoryChar& c = g.cast.chars[Player(g)];
      c.CopyRosterToStoryChar(CursorEntry(g));
      return c;
    }
    default: return g.cast.chars[Player(g)];
  }
}

int RespondToStoryStatus(Game& g, const PadKeys& keys) {
  switch (g.storyStatus.page) {
    case STATUS_CONFIRM: return RespondToConfirm(g, keys);
    case STATUS_VIEW: return RespondToView(g, keys);
    default: return RespondToBrowse(g, keys);
  }
}

void DrawStoryStatus(Game& g, int part) {
  switch (part) {
    case REDRAW_ALL:
      g.DrawMenuBack(1, 0);
      DrawFrames(g);
      DrawCharacter(g);
      DrawHelp(g);
      break;
    case PART_FRAMES: DrawFrames(g); break;
    case PART_CHARACTER: DrawCharacter(g); break;
    case PART_HELP: DrawHelp(g); break;
    case PART_FRAMES_AND_CHARACTER:
      DrawFrames(g);
      DrawCharacter(g);
      break;
    default: break;
  }
}

void EnterStoryStatus(Game& g) {
  g.scene = SCENE_STORY_STATUS;
  g.wipe.state = WIPE_OPENING;
  LoadCharSelBodies(0);
  Cursor(g) = 0;
  g.storyStatus.phase = 0;
  // The confirmation opens on yes, the choice the profile entry's own
  // confirmation was decided on.
  g.storyStatus.choice = 0;
  if (Browsing(g)) Cursor(g) = FirstBrowsed(g);
  DrawStoryStatus(g, REDRAW_ALL);
  if (g.storyStatus.page == STATUS_VIEW) g.PlayBgm(music::MENU, 1, 0);
}

namespace {

// The cursor of a confirmation, where the page asks one.
void DrawStatusCursor(Game& g) {
  const int choice = g.storyStatus.choice & 1;
  const bool confirming = g.storyStatus.phase == 1;
  if (g.storyStatus.page == STATUS_CONFIRM) DrawText(108 + 56 * choice, 224, ">>", 0, -1);
  else if (g.storyStatus.page == STATUS_PARTNER && confirming) DrawText(68 + 56 * choice, 224, ">>", 0, -1);
  else if (g.storyStatus.page == STATUS_ROSTER && confirming) DrawText(68 + 72 * choice, 224, ">>", 0, -1);
}

}  // namespace

void UpdateStoryStatus(Game& g) { RunMenuFrame(g, PadOf(g), {RespondToStoryStatus, DrawStoryStatus, DrawStatusCursor}); }
