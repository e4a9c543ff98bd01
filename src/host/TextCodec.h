// Conversion of the game's Shift-JIS texts for what shows them outside the
// game's own fonts: message boxes, the window title, stderr.
#pragma once

#include <string>
#include <string_view>

namespace host {

// Shift-JIS (code page 932) to UTF-8; bytes that do not convert become '?'.
std::string SjisToUtf8(std::string_view sjis);

}  // namespace host
