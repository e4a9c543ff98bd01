/*
 * Converts tokens of the text data into numbers and name fields, compares names and words the
 * first fault found. The conversions are lenient: null gives 0 or an empty name, and a damaged
 * number gives its leading digits, so a reader that must notice damage asks IsDecimalText as well.
 */
#include "data/TextFields.h"

#include <cstring>
#include <string>

#include "platform/TextReader.h"

int32_t ParseDecimal(const char* text) {
  if (!text) return 0;
  const char* p = text;
  bool negative = false;
  if (*p == '-' || *p == '+') {
    negative = *p == '-';
    ++p;
  }
  // Unsigned, so that too many digits wrap: "4294967295" comes out as -1.
  uint32_t value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) value = value * 10u + static_cast<uint32_t>(*p - '0');
  if (negative) value = 0u - value;
  return static_cast<int32_t>(value);
}

bool IsDecimalText(const char* text, bool plus) {
  if (!text) return false;
  if (*text == '-' || (plus && *text == '+')) ++text;
  // Catches the empty text and a sign standing alone.
  if (*text == '\0') return false;
  for (; *text; ++text)
    if (*text < '0' || *text > '9') return false;
  return true;
}

void CopyNameField(char* out, size_t maxBytes, const char* text) {
  size_t n = 0;
  if (text) {
    while (n < maxBytes && text[n] != '\0') {
      const bool lead = IsSjisLeadByte(static_cast<uint8_t>(text[n]));
      // With maxBytes 3, two letters and a double-byte character stop at n = 2, as its second byte
      // would not fit.
      if (lead && (n + 1 >= maxBytes || text[n + 1] == '\0')) break;
      n += lead ? 2 : 1;
    }
  }
  if (n) std::memcpy(out, text, n);
  out[n] = '\0';
}

namespace {
constexpr uint8_t Fold(uint8_t c) { return (c >= 'a' && c <= 'z') ? static_cast<uint8_t>(c - 'a' + 'A') : c; }
}  // namespace

bool EqualsNoCaseSjis(const char* a, const char* b) {
  if (!a || !b) return a == b;
  size_t i = 0;
  for (;;) {
    const uint8_t ca = static_cast<uint8_t>(a[i]);
    const uint8_t cb = static_cast<uint8_t>(b[i]);
    if (IsSjisLeadByte(ca)) {
      if (ca != cb) return false;
      // A lead byte may be the last before the NUL; stepping on by two would then read past the
      // end.
      if (a[i + 1] == '\0' || b[i + 1] == '\0') return a[i + 1] == b[i + 1];
      if (a[i + 1] != b[i + 1]) return false;
      i += 2;
      continue;
    }
    if (Fold(ca) != Fold(cb)) return false;
    if (ca == '\0') return true;
    ++i;
  }
}

void SkipPastStartLine(TextReader& reader) {
  char token[TextReader::TOKEN_BUFFER];
  while (reader.GetToken(token)) {
    if (EqualsNoCaseSjis(token, "#END")) {
      // Puts "#END" back, so the caller's next token is still the end mark.
      reader.BackToLineStart();
      return;
    }
    const bool start = EqualsNoCaseSjis(token, "#START");
    if (!reader.SkipLine() || start) return;
  }
}

void NoteFirstFault(std::string* fault, const std::string& what) {
  if (fault && fault->empty()) *fault = what;
}

void NoteLineFault(const TextReader& reader, std::string* fault, const std::string& what) {
  if (fault && fault->empty()) *fault = "line " + std::to_string(reader.LineOf(reader.Position())) + ": " + what;
}

std::string Quoted(const std::string& token) { return "\"" + token + "\""; }
