// Test helpers for texts drawn from the kana sheet: converting UTF-8 to the
// game's Shift-JIS, and finding the byte pairs the sheet cannot draw.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qvtest {

// UTF-8 to code page 932, as the compiler converts the game's literals;
// nothing when some character has no Shift-JIS form.
std::optional<std::string> Utf8ToSjis(std::string_view utf8);

// Every byte pair of a kana text that would leave a gap, as "XXYY" in hex.
// Backslash-n line breaks are skipped; `messageEscapes` also skips the
// typewriter's escapes (\. \| \w[..] \s[..] \N[..] \TN[..]).
std::vector<std::string> KanaGaps(std::string_view sjis, bool messageEscapes = false);

}  // namespace qvtest
