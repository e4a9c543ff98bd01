// The typewriter text window of demo and tournament scripts: a Shift-JIS text
// typed one character at a time into a 288x32 pattern, drawn near the bottom
// of the screen. Escapes in the text start lines, pause, change the typing
// speed and insert names:
//
//   \n  new line            \.  pause 15 updates     \|  pause 60 updates
//   \w[n] \W[n]  pause n    \s[n] \S[n]  n updates per character
//   \N[n]  story character n's name   \TN[n]  the name GetTeamNameForText gives
//
// A number argument [vK] takes script variable K instead.
#pragma once

#include <cstdint>

class Game;

class MessageWindow {
 public:
  static constexpr int32_t WIDTH = 288;
  static constexpr int32_t HEIGHT = 32;
  static constexpr int32_t TEXT_CAPACITY = 256;  // with the terminating NUL
  static constexpr int32_t DEFAULT_SPEED = 4;
  static constexpr int32_t COLUMNS = 36;
  static constexpr int32_t DRAW_X = 16;
  static constexpr int32_t DRAW_Y = 200;

  MessageWindow() = default;
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  // The window's pattern in the next free slot, then Reset.
  void CreateSurface();
  void Reset();
  // Starts typing the text (at most 255 bytes) afresh on a cleared window;
  // 0 for a null text, which changes nothing, else 1.
  int32_t SetText(const char* text, int32_t speed);
  // Lengthens the text; typing that had reached the end resumes with the
  // first appended byte. An empty window starts the text at the default
  // speed. The typing speed, or 0 for a null text.
  int32_t AppendText(const char* text);
  void ClearSurface();
  bool IsFinished() const;
  void Update(Game& g);
  void Draw();
  int32_t GetSurface() const { return pattern_; }

  const char* GetText() const { return text_; }
  int32_t GetWait() const { return wait_; }
  int32_t GetSpeed() const { return speed_; }
  int32_t GetFinishedFrames() const { return finishedFrames_; }

 private:
  int32_t TextLength() const;
  bool AtEnd(int32_t pos) const;
  // The number argument after the escape letter at the read position: the
  // read position ends on its "]". -1 when there is none.
  int32_t ReadArgument();
  void StartInsert(const char* name, int32_t capacity);
  void Escape(Game& g, char letter);

  char text_[TEXT_CAPACITY] = {};
  int32_t readPos_ = -1;
  uint8_t column_ = 0;
  uint8_t line_ = 0;
  int32_t wait_ = 0;
  int32_t speed_ = DEFAULT_SPEED;
  int32_t pattern_ = -1;
  int32_t insertPos_ = -1;
  char insert_[TEXT_CAPACITY] = {};
  int32_t finishedFrames_ = 0;
};
