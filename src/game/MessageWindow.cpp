#include "game/MessageWindow.h"

#include <cstring>

#include "data/ScriptVars.h"
#include "game/Game.h"
#include "game/TextDraw.h"
#include "platform/Screen.h"

namespace {

constexpr int32_t SHORT_PAUSE = 15;
constexpr int32_t LONG_PAUSE = 60;
constexpr int32_t TEAM_NAME_BYTES = 64;
// A pause or speed beyond this is as good as for ever; the cap keeps the
// decimal reading from overflowing.
constexpr int32_t MAX_ARGUMENT = 1000000000;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void MessageWindow::CreateSurface() {
  pattern_ = g_Screen.CreatePat(-1, WIDTH, HEIGHT, 0, 0);
  Reset();
}

void MessageWindow::Reset() {
  text_[0] = 0;
  insert_[0] = 0;
  column_ = 0;
  line_ = 0;
  readPos_ = 0;
  speed_ = DEFAULT_SPEED;
  wait_ = 0;
  insertPos_ = -1;
  finishedFrames_ = 0;
}

int32_t MessageWindow::SetText(const char* text, int32_t speed) {
  if (!text) return 0;
  Reset();
  const size_t n = strnlen(text, TEXT_CAPACITY - 1);
  std::memcpy(text_, text, n);
  text_[n] = 0;
  // A negative speed would leave the wait below -1: the window would never
  // type again nor finish.
  if (speed < 0) speed = DEFAULT_SPEED;
  speed_ = speed;
  wait_ = speed;
  column_ = 0;
  line_ = 0;
  readPos_ = -1;
  finishedFrames_ = 0;
  ClearSurface();
  return 1;
}

int32_t MessageWindow::AppendText(const char* text) {
  if (!text) return 0;
  if (text_[0] == 0) {
    SetText(text, DEFAULT_SPEED);
    return speed_;
  }
  const int32_t oldLength = TextLength();
  const bool typedToTheEnd = readPos_ >= oldLength;
  const size_t room = static_cast<size_t>(TEXT_CAPACITY - 1 - oldLength);
  const size_t n = strnlen(text, room);
  std::memcpy(text_ + oldLength, text, n);
  text_[oldLength + n] = 0;
  if (typedToTheEnd) readPos_ = oldLength - 1;
  wait_ = speed_;
  finishedFrames_ = 0;
  return speed_;
}

void MessageWindow::ClearSurface() {
  if (pattern_ >= 0) g_Screen.FillRectTo(nullptr, 0, pattern_);
}

bool MessageWindow::IsFinished() const { return readPos_ >= TextLength(); }

int32_t MessageWindow::TextLength() const { return static_cast<int32_t>(strnlen(text_, TEXT_CAPACITY)); }

bool MessageWindow::AtEnd(int32_t pos) const { return pos >= TEXT_CAPACITY || pos >= TextLength(); }

int32_t MessageWindow::ReadArgument() {
  int32_t p = readPos_ + 1;
  if (AtEnd(p)) return -1;
  if (text_[p] != '[') return -1;
  ++p;
  bool variable = false;
  if (!AtEnd(p) && (text_[p] == 'v' || text_[p] == 'V')) {
    variable = true;
    ++p;
  }
  // The argument reaches to its "]"; one that runs off the end of the text
  // takes the rest of the text with it, so nothing of it is typed.
  int32_t close = p;
  while (!AtEnd(close) && text_[close] != ']') ++close;
  if (AtEnd(close)) {
    readPos_ = TextLength() - 1;
    return -1;
  }
  readPos_ = close;
  if (!IsDigit(text_[p])) return 0;
  int32_t value = 0;
  for (int32_t i = p; i < close && IsDigit(text_[i]); ++i) {
    const int32_t digit = text_[i] - '0';
    value = value > (MAX_ARGUMENT - digit) / 10 ? MAX_ARGUMENT : value * 10 + digit;
  }
  if (!variable) return value;
  // A variable outside the eight counts as a bad argument.
  return value < SCRIPT_VAR_COUNT ? ScriptVars[value] : 0;
}

void MessageWindow::StartInsert(const char* name, int32_t capacity) {
  insertPos_ = -1;
  insert_[0] = 0;
  if (!name) return;
  const size_t n = strnlen(name, static_cast<size_t>(capacity < TEXT_CAPACITY - 1 ? capacity : TEXT_CAPACITY - 1));
  std::memcpy(insert_, name, n);
  insert_[n] = 0;
  if (n > 0) insertPos_ = 0;  // an empty name inserts nothing
}

void MessageWindow::Escape(Game& g, char letter) {
  switch (letter) {
    case 'n':
      column_ = 0;
      ++line_;
      break;
    case '.': wait_ = SHORT_PAUSE; break;
    case '|': wait_ = LONG_PAUSE; break;
    case 'w':
    case 'W': {
      const int32_t n = ReadArgument();
      wait_ = n > 0 ? n : 0;  // a missing, bad or negative pause is none
      break;
    }
    case 's':
    case 'S': {
      const int32_t n = ReadArgument();
      speed_ = n >= 0 ? n : DEFAULT_SPEED;  // missing, or negative from a variable
      break;
    }
    case 'N': {
      const int32_t n = ReadArgument();
      const StoryChar* story = (n == 0 || n == 1) ? g.GetStoryChar(n) : nullptr;
      if (story) StartInsert(story->GetName(), STORY_NAME_BYTES);
      break;
    }
    case 'T':
      if (!AtEnd(readPos_ + 1) && text_[readPos_ + 1] == 'N') {
        ++readPos_;
        const int32_t n = ReadArgument();
        StartInsert(g.GetTeamNameForText(n), TEAM_NAME_BYTES);
      }
      break;
    default: break;
  }
}

void MessageWindow::Update(Game& g) {
  if (pattern_ < 0) return;
  if (IsFinished()) ++finishedFrames_;
  if (wait_ <= 0) return;
  --wait_;
  while (wait_ == 0) {
    const bool inserting = insertPos_ >= 0;
    if (!inserting) {
      ++readPos_;
      if (AtEnd(readPos_)) {
        wait_ = -1;
        return;
      }
    }
    char glyph[3] = {};
    if (inserting) {
      // A name is typed as it stands, two bytes a character; a lone last
      // byte ends it without a character.
      const int32_t length = static_cast<int32_t>(strnlen(insert_, TEXT_CAPACITY));
      const int32_t pos = insertPos_;
      insertPos_ += 2;
      if (insertPos_ >= length) insertPos_ = -1;
      if (pos + 1 >= length) continue;
      glyph[0] = insert_[pos];
      glyph[1] = insert_[pos + 1];
    } else if (text_[readPos_] == '\\') {
      ++readPos_;
      if (AtEnd(readPos_)) {
        wait_ = -1;
        return;
      }
      Escape(g, text_[readPos_]);
      continue;
    } else {
      glyph[0] = text_[readPos_];
      if (AtEnd(readPos_ + 1)) {
        // A lead byte without its second byte is not drawn.
        readPos_ = TextLength();
        wait_ = -1;
        return;
      }
      ++readPos_;
      glyph[1] = text_[readPos_];
    }
    ++column_;
    if (column_ >= COLUMNS) {
      column_ = 0;
      ++line_;
    }
    DrawText(column_ * 8, line_ * 16 + 8, glyph, 0, pattern_);
    wait_ = speed_;
  }
}

void MessageWindow::Draw() {
  if (pattern_ < 0) return;
  DrawPatInfo info;
  info.PatNum = pattern_;
  info.x = DRAW_X;
  info.y = DRAW_Y;
  g_Screen.DrawPat(info);
}
