/*
 * Converts UTF-8 text to code page 932 through iconv, and walks Shift-JIS text two bytes at a time
 * to collect the pairs with no cell in the kana table. Line breaks and, on request, typewriter
 * escapes are stepped over before the lookup. The two functions share no state.
 */
#include "game/KanaTextCheck.h"

#include <iconv.h>

#include <cctype>
#include <cstdio>

#include "game/KanaTable.h"

namespace qvtest {

std::optional<std::string> Utf8ToSjis(std::string_view utf8) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  // No character takes more bytes in CP932 than in UTF-8, so the output cannot run out of room.
  std::string in(utf8), out(utf8.size() * 2 + 4, '\0');
  char* inp = in.data();
  char* outp = out.data();
  size_t inLeft = in.size(), outLeft = out.size();
  const size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  iconv_close(cd);
  if (r == static_cast<size_t>(-1) || inLeft != 0) return std::nullopt;
  out.resize(out.size() - outLeft);
  return out;
}

namespace {

// Length of a typewriter escape starting at the backslash, 0 for none.
size_t EscapeLength(std::string_view s, size_t i) {
  if (i + 1 >= s.size() || s[i] != '\\') return 0;
  const char c = s[i + 1];
  if (c == '.' || c == '|') return 2;
  size_t n = 1;
  while (n < 3 && i + n < s.size() && std::isalpha(static_cast<unsigned char>(s[i + n]))) ++n;
  if (n == 1) return 0;
  // For \w[12] the letter gives n = 2 and the bracket extends it to 6; an unclosed bracket
  // swallows the rest of the text.
  if (i + n < s.size() && s[i + n] == '[') {
    const size_t close = s.find(']', i + n);
    n = close == std::string_view::npos ? s.size() - i : close + 1 - i;
  }
  return n;
}

}  // namespace

std::vector<std::string> KanaGaps(std::string_view sjis, bool messageEscapes) {
  std::vector<std::string> gaps;
  for (size_t i = 0; i < sjis.size();) {
    // An odd last byte is paired with zero and still looked up.
    const char first = sjis[i], second = i + 1 < sjis.size() ? sjis[i + 1] : '\0';
    if (first == '\\' && second == 'n') {
      i += 2;
      continue;
    }
    if (messageEscapes) {
      if (const size_t n = EscapeLength(sjis, i)) {
        i += n;
        continue;
      }
    }
    const uint16_t pair = KanaPair(first, second);
    // A voiced kana needs only its base kana in the table.
    if (FindKanaCell(SplitVoicedKana(pair).base) < 0) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "%04X", pair);
      gaps.emplace_back(hex);
    }
    i += 2;
  }
  return gaps;
}

}  // namespace qvtest
