#include "game/MessageLine.h"

#include <cstring>

void MessageLine::Show(const char* text, int32_t frames) {
  std::strncpy(text_, text ? text : "", sizeof text_ - 1);
  text_[sizeof text_ - 1] = 0;
  framesLeft_ = frames;
}

void MessageLine::Update() {
  if (framesLeft_ > 0) --framesLeft_;
}
