// Shift-JIS text files. The generator is compiled like the game, so its
// literals are already Shift-JIS; lines end in CR LF as the game's files do.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mkdata {

class SjisText {
 public:
  SjisText& Line(std::string_view text = {}) {
    text_.append(text);
    text_.append("\r\n");
    return *this;
  }
  const std::string& Str() const { return text_; }

 private:
  std::string text_;
};

}  // namespace mkdata
