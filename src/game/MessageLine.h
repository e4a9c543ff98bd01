// The notice line at the bottom of the screen: a short text shown for a
// number of frames, counted down once per update (catch-up updates too).
#pragma once

#include <cstdint>

class MessageLine {
 public:
  void Show(const char* text, int32_t frames);
  void Update();
  const char* GetText() const { return text_; }
  int32_t GetFramesLeft() const { return framesLeft_; }

 private:
  char text_[128] = {};
  int32_t framesLeft_ = 0;
};
