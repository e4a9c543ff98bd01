// The notice line at the bottom of the screen: a short full-width text shown
// over a darkened band for a number of updates, in any scene. Catch-up updates
// count down too; they draw nothing because the screen is not drawn then.
#pragma once

#include <cstdint>

class MessageLine {
 public:
  MessageLine();

  // Shows the text (at most 80 bytes, 40 full-width characters) for that many
  // updates, replacing a notice still showing.
  void Show(const char* text, int32_t frames);
  void Update();

  const char* GetText() const { return text_; }
  int32_t GetFramesLeft() const { return framesLeft_; }

 private:
  static constexpr int TEXT_CAPACITY = 80;
  char text_[TEXT_CAPACITY + 1];
  int32_t framesLeft_;
};
