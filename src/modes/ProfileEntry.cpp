// Scene 13, the profile entry: a player says whether to make a character of
// their own, types its name on the kana grid, sets a birthday and a blood
// type, and confirms; the generator makes the character from these. Only
// the pad of the player whose character it is counts.
#include <cstdio>
#include <cstring>

#include "data/SystemResources.h"
#include "game/Game.h"
#include "game/KanaTable.h"
#include "game/TextDraw.h"
#include "modes/ModeScenes.h"
#include "modes/SceneKit.h"
#include "modes/StoryScenes.h"
#include "platform/FrameLoop.h"
#include "platform/InputPad.h"
#include "platform/Screen.h"

namespace {

// Ten kana a row, two bytes each; a blank cell is the full-width space.
const char* const KANA_ROWS[2][6] = {
    {"あいうえおはひふへほ", "かきくけこまみむめも", "さしすせそや　ゆ　よ", "たちつてとらりるれろ",
     "なにぬねのわ　を　ん", "ぁぃぅぇぉっゃゅょ　"},
    {"アイウエオハヒフヘホ", "カキクケコマミムメモ", "サシスセソヤ　ユ　ヨ", "タチツテトラリルレロ",
     "ナニヌネノワ　ヲ　ン", "ァィゥェォッャュョ　"},
};
// Ten kana of two bytes and the closing zero make 21. Cells are found at byte 2 * column, so an
// encoding with three bytes a kana would cut them apart.
static_assert(sizeof "あいうえおはひふへほ" == 21, "the kana must be Shift-JIS");

// The command column: (10, 0) and (11, 0) the voicing marks, then one
// command a row in column 10.
constexpr int COMMAND_COLUMN = 10;
// This column exists in row 0 alone; MoveGridCursor keeps the cursor off it elsewhere.
constexpr int HALF_VOICING_COLUMN = 11;
// The values are the grid rows of the commands, so their order must match the labels DrawGrid puts
// in the command column.
enum Command { CMD_VOICE, CMD_LONG_VOWEL, CMD_PAGE, CMD_FORWARD, CMD_BACK, CMD_END };

constexpr int NAME_CHARS = 5;
// The Shift-JIS code of the blank that stands for an empty position in a name.
constexpr uint16_t FULL_WIDTH_SPACE = 0x8140;

// A row covers the dates up to and including upTo, so the rows must stay in ascending order.
struct ZodiacRow {
  int upTo;  // month x 100 + day
  const char* sign;
};
const ZodiacRow ZODIAC[] = {
    {119, "　　やぎ"}, {218, "みずがめ"}, {320, "　　うお"}, {419, "おひつじ"}, {520, "　おうし"},
    {621, "　ふたご"}, {722, "　　かに"}, {822, "　　しし"}, {922, "　おとめ"}, {1023, "てんびん"},
    {1121, "　さそり"}, {1221, "　　いて"},
};
// Dates after December 21 belong to the sign that also opens the table.
constexpr const char* ZODIAC_AFTER = "　　やぎ";

const char* const BLOOD_TEXTS[4] = {" A", " B", "AB", " O"};

// The parts a frame may recompose.
enum ProfilePart : int { PART_GRID = 0, PART_BIRTHDAY = 1, PART_HELP = 2 };

uint16_t Pair(const char* p) { return KanaPair(p[0], p[1]); }
// High byte first, as Shift-JIS stores a character and as Pair reads it back.
void PutPair(char* p, uint16_t v) {
  p[0] = static_cast<char>(v >> 8);
  p[1] = static_cast<char>(v & 0xFF);
}

// A player number out of range falls back to player 0, so the array of characters is never indexed
// past its end.
int Player(Game& g) { return g.cast.profilePlayer < STORY_PLAYERS ? g.cast.profilePlayer : 0; }
StoryChar& Character(Game& g) { return g.cast.chars[Player(g)]; }

void NameCursorOn(Game& g) {
  uint16_t& cursor = g.profileEntry.nameCursor;
  if (cursor < NAME_CHARS - 1) ++cursor;  // the last position takes every further kana
}

// Overwrites the kana under the cursor, shifting nothing, and moves on.
void WriteAtCursor(Game& g, uint16_t kana) {
  const int at = g.profileEntry.nameCursor < NAME_CHARS ? g.profileEntry.nameCursor : NAME_CHARS - 1;
  PutPair(Character(g).GetNameBytes() + 2 * at, kana);
  NameCursorOn(g);
}

// Puts a voicing mark on a kana already typed, replacing it by its voiced form; `half` chooses the
// half-voiced one.
void Voice(Game& g, bool half) {
  char* name = Character(g).GetNameBytes();
  const int cursor = g.profileEntry.nameCursor < NAME_CHARS ? g.profileEntry.nameCursor : NAME_CHARS - 1;
  // On a blank just after a kana, the mark goes to that kana.
  int target = cursor;
  if (Pair(name + 2 * cursor) == FULL_WIDTH_SPACE && cursor > 0) target = cursor - 1;
  const uint16_t voiced = VoiceKana(Pair(name + 2 * target), half);
  // Zero means the kana has no such form, and the name stays as it is.
  if (voiced == 0) return;
  PutPair(name + 2 * target, voiced);
  // When the mark went to the kana before, the cursor already stands behind it and must not move.
  if (target == cursor) NameCursorOn(g);
}

// Only full-width spaces count as blank; any other pair makes the name usable.
bool NameIsBlank(const StoryChar& c) {
  for (int i = 0; i < NAME_CHARS; ++i)
    if (Pair(c.GetName() + 2 * i) != FULL_WIDTH_SPACE) return false;
  return true;
}

// Moves over a grid whose row 0 has 12 columns and whose other rows have 11, wrapping at the
// edges.
void MoveGridCursor(Game& g, int dx, int dy) {
  int x = g.profileEntry.column + dx, y = g.profileEntry.row + dy;
  // Left from column 0 goes to the row's last column: 11 in row 0, 10 below it.
  if (x < 0) x = y == 0 ? HALF_VOICING_COLUMN : COMMAND_COLUMN;
  if (y < 0) y = 5;
  if (x > HALF_VOICING_COLUMN && y == 0) {
    x = 0;
  } else if (x > COMMAND_COLUMN && y >= 1 && y <= 5) {
    // Down from (11, 0) has no cell beneath it and lands on (10, 1), while right from (10, 3)
    // wraps to (0, 3).
    if (dy != 0) x = COMMAND_COLUMN;
    if (dx != 0) x = 0;
  }
  // Wrapped after the column tests, which need to see the row before it returns to 0.
  if (y > 5) y = 0;
  g.profileEntry.column = static_cast<uint16_t>(x);
  g.profileEntry.row = static_cast<uint16_t>(y);
}

void StepBirthday(Game& g, int dy) {
  StoryChar& c = Character(g);
  // A month that is not set yet counts as January.
  const int month = c.GetBirthday(0) >= 1 && c.GetBirthday(0) <= 12 ? c.GetBirthday(0) : 1;
  if (g.profileEntry.column == 0) {
    // The added 12 keeps the remainder positive: a step down from January gives (0 - 1 + 12) % 12
    // + 1 = 12.
    c.SetBirthMonth(static_cast<uint8_t>((month - 1 + dy + 12) % 12 + 1));
  } else {
    // By the month as it stands: a month changed later keeps its day.
    const int n = DaysInMonth(month);
    const int day = c.GetBirthday(1) >= 1 ? c.GetBirthday(1) : 1;
    // Wraps within the month: in February a step down from day 1 gives -1 % 29 + 29 = 28, so day
    // 29.
    c.SetBirthDay(static_cast<uint8_t>(((day - 1 + dy) % n + n) % n + 1));
  }
}

// Sends a direction to whatever the phase edits. Nothing is recomposed, because DrawEntered draws
// the cursor and the values anew every frame.
int RespondToMove(Game& g, int dx, int dy) {
  PlaySystemSound(SND_CURSOUR);
  switch (g.profileEntry.phase) {
    case PROFILE_NAME: MoveGridCursor(g, dx, dy); break;
    case PROFILE_BIRTHDAY: StepBirthday(g, dy); break;
    case PROFILE_BLOOD: {
      StoryChar& c = Character(g);
      // Wraps over the four types: a step down from 0 gives 3.
      c.SetBloodType(static_cast<uint8_t>(((c.GetBloodType() + dy) % 4 + 4) % 4));
      break;
    }
    default:
      // The question and the confirmation have two answers, so left and right both switch to the
      // other.
      if (dx != 0) g.profileEntry.column ^= 1;
      break;
  }
  return REDRAW_NOTHING;
}

// Columns 0 to 9 type a kana, column 11 is the half-voicing mark, and in column 10 the row picks
// the command.
int RespondToGridDecision(Game& g) {
  const int column = g.profileEntry.column, row = g.profileEntry.row;
  if (column < COMMAND_COLUMN) {
    WriteAtCursor(g, Pair(ProfileKanaCell(g.profileEntry.page, row, column)));
    return REDRAW_NOTHING;
  }
  if (column == HALF_VOICING_COLUMN) {
    Voice(g, true);
    return REDRAW_NOTHING;
  }
  uint16_t& cursor = g.profileEntry.nameCursor;
  switch (row) {
    case CMD_VOICE: Voice(g, false); break;
    case CMD_LONG_VOWEL: WriteAtCursor(g, Pair("ー")); break;
    // The kana are part of the canvas, so the other page shows only once the grid is recomposed.
    case CMD_PAGE: g.profileEntry.page ^= 1; return PART_GRID;
    case CMD_FORWARD:
      if (cursor < NAME_CHARS - 1) ++cursor;
      break;
    case CMD_BACK:
      if (cursor > 0) --cursor;
      break;
    case CMD_END:
      // A blank name cannot be finished; the player stays on the grid.
      if (NameIsBlank(Character(g))) break;
      g.profileEntry.phase = PROFILE_BIRTHDAY;
      // From here the column means the field: 0 the month, 1 the day.
      g.profileEntry.column = 0;
      return PART_HELP;
    default: break;
  }
  return REDRAW_NOTHING;
}

// A moves the entry one phase on: question, name, birthday, blood type, confirmation. The column
// is reused by the phases as grid column, field or answer, so it is set again wherever its meaning
// changes.
int RespondToDecision(Game& g) {
  PlaySystemSound(SND_CLICK);
  uint16_t& phase = g.profileEntry.phase;
  uint16_t& column = g.profileEntry.column;
  switch (phase) {
    case PROFILE_NAME: return RespondToGridDecision(g);
    case PROFILE_BIRTHDAY:
      if (column == 0) {
        // The month leads to the day first; only the day ends the birthday.
        column = 1;
        return REDRAW_NOTHING;
      }
      phase = PROFILE_BLOOD;
      return PART_HELP;
    case PROFILE_BLOOD:
      phase = PROFILE_CONFIRM;
      column = 0;
      return PART_HELP;
    case PROFILE_CONFIRM:
      if (column == 0) {
        // Made before the status scene is requested, from the name, birthday and blood type
        // entered by then.
        Character(g).GenerateStoryChar();
        g.storyStatus.page = STATUS_CONFIRM;
        g.RequestScene(SCENE_STORY_STATUS);
        phase = PROFILE_NAME;
        return REDRAW_NOTHING;
      }
      // The second answer returns to the blood type and keeps what was entered.
      phase = PROFILE_BLOOD;
      column = 0;
      return REDRAW_ALL;
    default:
      if (column == 0) {
        phase = PROFILE_NAME;
        return REDRAW_ALL;
      }
      // Declining an own character leads to the roster page instead.
      g.storyStatus.page = STATUS_ROSTER;
      g.RequestScene(SCENE_STORY_STATUS);
      return REDRAW_NOTHING;
  }
}

// B undoes one step at a time: within a phase first, then to the phase before. On the question it
// does nothing but sound.
int RespondToBack(Game& g) {
  PlaySystemSound(SND_CLICK);
  uint16_t& phase = g.profileEntry.phase;
  uint16_t& column = g.profileEntry.column;
  uint16_t& cursor = g.profileEntry.nameCursor;
  switch (phase) {
    case PROFILE_NAME:
      // Walks back through the name first; only from its first position does B leave for the
      // question.
      if (cursor > 0) {
        --cursor;
        return REDRAW_NOTHING;
      }
      phase = PROFILE_QUESTION;
      column = g.profileEntry.row = 0;
      return REDRAW_ALL;
    case PROFILE_BIRTHDAY:
      if (column == 1) {
        // Back on the month with the day at 1, so no month is left with a day it lacks.
        column = 0;
        Character(g).SetBirthday(-1, 1);
        return REDRAW_NOTHING;
      }
      phase = PROFILE_NAME;
      cursor = 0;
      column = g.profileEntry.row = 0;
      return REDRAW_ALL;
    case PROFILE_BLOOD:
      phase = PROFILE_BIRTHDAY;
      // Returns to the day, the field that was left last.
      column = 1;
      return REDRAW_ALL;
    case PROFILE_CONFIRM:
      phase = PROFILE_BLOOD;
      column = 0;
      return REDRAW_ALL;
    default: return REDRAW_NOTHING;
  }
}

void DrawPlayerNumber(Game& g, int32_t x, int32_t y) {
  char text[8];
  std::snprintf(text, sizeof text, "%dP", Player(g) + 1);
  DrawAsciiText(x, y, text, 0, g_MenuCanvas);
}

// The text follows the phase, so a phase change that stays in this scene has to return PART_HELP
// or REDRAW_ALL.
void DrawHelp(Game& g) {
  g.DrawMenuBack(0, 1);
  switch (g.profileEntry.phase) {
    case PROFILE_NAME:
      DrawPlayerNumber(g, 16, 208);
      DrawText(32, 208, "さん　なまえを　にゅうりょく　してください", 0, g_MenuCanvas);
      break;
    case PROFILE_BIRTHDAY: DrawText(16, 208, "たんじょうびを　にゅうりょく　してください", 0, g_MenuCanvas); break;
    case PROFILE_BLOOD: DrawText(16, 208, "けつえきがたを　にゅうりょく　してください", 0, g_MenuCanvas); break;
    case PROFILE_CONFIRM:
      DrawText(16, 208, "これで　いいですか？", 0, g_MenuCanvas);
      DrawText(16, 224, "　　　　　　　　いいよ！　　だめだ！", 0, g_MenuCanvas);
      break;
    default:
      DrawPlayerNumber(g, 16, 208);
      DrawText(32, 208, "さん　オリジナルの　キャラを　エディットしますか？", 0, g_MenuCanvas);
      DrawText(128, 224, "します　　　しません", 0, g_MenuCanvas);
      break;
  }
}

void DrawGrid(Game& g) {
  g.DrawMenuWindow(6, 8, 28, 15);
  const int page = g.profileEntry.page & 1;
  for (int row = 0; row < 6; ++row)
    for (int column = 0; column < COMMAND_COLUMN; ++column) {
      // Two bytes of kana and a zero, since a cell in the table has no end of its own.
      char cell[3] = {};
      std::memcpy(cell, ProfileKanaCell(page, row, column), 2);
      // An 8-pixel gap parts the two blocks of five: column 5 is at 64 + 80 + 8 = 152. The cursor
      // in DrawEntered repeats this sum and must change with it.
      DrawText(64 + 16 * column + (column >= 5 ? 8 : 0), 80 + 16 * row, cell, 0, g_MenuCanvas);
    }
  DrawText(228, 75, "゛", 0, g_MenuCanvas);
  DrawText(246, 77, "゜", 0, g_MenuCanvas);
  DrawText(232, 96, "ー", 0, g_MenuCanvas);
  DrawText(232, 112, page == 0 ? "カタカナ" : "ひらがな", 0, g_MenuCanvas);
  DrawText(232, 128, "すすむ", 0, g_MenuCanvas);
  DrawText(232, 144, "もどる", 0, g_MenuCanvas);
  DrawText(232, 160, "ＥＮＤ", 0, g_MenuCanvas);
}

void DrawBirthdayBox(Game& g) {
  g.DrawMenuWindow(6, 0, 28, 7);
  DrawText(72, 40, "誕生日", 0, g_MenuCanvas);
  DrawText(136, 40, "月", 0, g_MenuCanvas);
  DrawText(160, 40, "日", 0, g_MenuCanvas);
  DrawText(184, 40, "（　　　　座）", 0, g_MenuCanvas);
  DrawText(184, 16, "けつえき型", 0, g_MenuCanvas);
  DrawText(240, 24, "型", 0, g_MenuCanvas);
}

// What moves or blinks goes straight onto the screen every frame.
void DrawEntered(Game& g) {
  const StoryChar& c = Character(g);
  const int phase = g.profileEntry.phase;
  char name[STORY_NAME_BYTES + 1] = {};
  std::memcpy(name, c.GetName(), STORY_NAME_BYTES);
  DrawText(72, 16, name, 0, -1);
  // The mark under the cursor is hidden for two frames of every four.
  const bool markBlink = (g_FrameCount & 2) == 0;
  for (int i = 0; i < NAME_CHARS; ++i)
    if (phase != PROFILE_NAME || i != g.profileEntry.nameCursor || !markBlink) DrawText(72 + 8 * i, 22, "ー", 0, -1);
  // The field being edited is hidden for two frames of every eight.
  const bool fieldBlink = (g_FrameCount & 6) == 0;
  // Relies on the phases being numbered in the order they are entered.
  if (phase >= PROFILE_BIRTHDAY && phase <= PROFILE_CONFIRM) {
    char text[8];
    for (int f = 0; f < 2; ++f) {
      if (phase == PROFILE_BIRTHDAY && f == g.profileEntry.column && fieldBlink) continue;
      std::snprintf(text, sizeof text, "%2d", c.GetBirthday(f));
      DrawAsciiText(f == 0 ? 120 : 144, 40, text, 0, -1);
    }
  }
  if (phase == PROFILE_BLOOD || phase == PROFILE_CONFIRM) {
    DrawText(192, 40, ZodiacSign(c.GetBirthday(0), c.GetBirthday(1)), 0, -1);
    // The mask keeps the index within the four texts.
    if (phase != PROFILE_BLOOD || !fieldBlink) DrawAsciiText(224, 24, BLOOD_TEXTS[c.GetBloodType() & 3], 0, -1);
  }
  char mark[4];
  std::snprintf(mark, sizeof mark, "%d>", Player(g) + 1);
  const int column = g.profileEntry.column;
  if (phase == PROFILE_NAME)
    DrawText(56 + 16 * column + (column >= 5 ? 8 : 0), 80 + 16 * g.profileEntry.row, mark, 0, -1);
  else if (phase == PROFILE_CONFIRM)
    DrawText(70 + 48 * (column & 1), 224, mark, 0, -1);
  else if (phase == PROFILE_QUESTION)
    DrawText(116 + 48 * (column & 1), 224, mark, 0, -1);
}

}  // namespace

// Points into the row, so the kana is not ended by a zero and callers must take exactly two bytes.
// Outside the grid it gives a full-width space, which can be read the same way.
const char* ProfileKanaCell(int page, int row, int column) {
  if (page < 0 || page > 1 || row < 0 || row > 5 || column < 0 || column >= COMMAND_COLUMN) return "　";
  return KANA_ROWS[page][row] + 2 * column;
}

const char* ZodiacSign(int month, int day) {
  // March 20 is 320 and still falls in the row ending there; March 21 is 321 and takes the next.
  const int value = month * 100 + day;
  for (const ZodiacRow& z : ZODIAC)
    if (value <= z.upTo) return z.sign;
  return ZODIAC_AFTER;
}

int DaysInMonth(int month) {
  // No year is entered, so February 29 has to be allowed.
  if (month == 2) return 29;
  if (month == 4 || month == 6 || month == 9 || month == 11) return 30;
  return 31;
}

// One action a frame: a direction goes before A, and A before B.
int RespondToProfileEntry(Game& g, const PadKeys& keys) {
  if (keys.dx != 0 || keys.dy != 0) return RespondToMove(g, keys.dx, keys.dy);
  if (keys.a) return RespondToDecision(g);
  if (keys.b) return RespondToBack(g);
  return REDRAW_NOTHING;
}

void DrawProfileEntry(Game& g, int part) {
  switch (part) {
    case REDRAW_ALL:
      g.DrawMenuBack(1, 0);
      DrawBirthdayBox(g);
      DrawGrid(g);
      DrawHelp(g);
      break;
    case PART_GRID: DrawGrid(g); break;
    case PART_BIRTHDAY: DrawBirthdayBox(g); break;
    case PART_HELP: DrawHelp(g); break;
    default: break;
  }
}

void EnterProfileEntry(Game& g) {
  g.scene = SCENE_PROFILE_ENTRY;
  g.wipe.state = WIPE_OPENING;
  g.profileEntry.column = g.profileEntry.row = 0;
  g.profileEntry.page = 0;
  g.profileEntry.phase = PROFILE_QUESTION;
  g.profileEntry.nameCursor = 0;
  // Coming from the status scene, only the current player's character is cleared and the other one
  // is kept; from elsewhere both are cleared and the entry starts with player 1.
  if (g.previousScene != SCENE_STORY_STATUS) {
    g.cast.profilePlayer = 0;
    for (StoryChar& c : g.cast.chars) c.ClearStoryChar();
  } else {
    Character(g).ClearStoryChar();
  }
  DrawProfileEntry(g, REDRAW_ALL);
}

void UpdateProfileEntry(Game& g) {
  // The responder returns the part to recompose in the values DrawProfileEntry understands, and
  // DrawEntered adds what changes from frame to frame.
  RunMenuFrame(g, Player(g), {RespondToProfileEntry, DrawProfileEntry, DrawEntered});
}
