// Every text the game draws with the kana sheet is written in the code as a
// string literal. This test reads the sources, finds those literals and checks
// that each one, converted to Shift-JIS as the compiler converts it, is made of
// byte pairs the sheet holds: no text on screen can show a gap.
//
// Which literals are screen texts: every literal with a non-ASCII character,
// and every ASCII literal in a statement that draws kana text, except
//  - texts for message boxes and the console: a statement or the one after it
//    calls ShowMessageBox, ErrorBox, ErrorBoxOnce, printf-like output or the
//    generator's ReportFailure, or the literal initialises a name (a constant,
//    a table) that such a statement uses;
//  - texts with a kanji the sheet does not have: the sheet holds only a few
//    kanji and every screen text is written in kana, so such a text is a
//    message-box text kept in a table;
//  - format strings ("%d"): their width is only known when they are filled.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "game/KanaTable.h"
#include "game/KanaTextCheck.h"
#include "game/TextDraw.h"

namespace {

namespace fs = std::filesystem;

struct Literal {
  std::string text;  // decoded, UTF-8 as in the source
  size_t offset;     // of the opening quote
  int line;
};

struct ScannedFile {
  std::string code;  // comments and literal contents blanked, offsets kept
  std::vector<Literal> literals;
};

// Decodes the escapes of an ordinary string literal's body.
std::string Unescape(std::string_view body) {
  std::string out;
  for (size_t i = 0; i < body.size(); ++i) {
    if (body[i] != '\\' || i + 1 >= body.size()) {
      out += body[i];
      continue;
    }
    const char c = body[++i];
    switch (c) {
      case 'n': out += '\n'; break;
      case 't': out += '\t'; break;
      case 'r': out += '\r'; break;
      case '0': out += '\0'; break;
      case 'x': {
        int v = 0;
        while (i + 1 < body.size() && std::isxdigit(static_cast<unsigned char>(body[i + 1])))
          v = v * 16 + std::stoi(std::string(1, body[++i]), nullptr, 16);
        out += static_cast<char>(v);
        break;
      }
      default: out += c; break;  // \\ \" \' \?
    }
  }
  return out;
}

// A small C++ lexer: enough to tell comments, character literals, raw strings
// and prefixed literals (which are not game texts) from ordinary literals.
// Adjacent ordinary literals are joined as the compiler joins them.
ScannedFile Scan(const std::string& src) {
  ScannedFile f;
  f.code = src;
  int line = 1;
  size_t lastLiteralEnd = std::string::npos;
  auto blank = [&](size_t from, size_t to) {
    for (size_t k = from; k < to; ++k)
      if (f.code[k] != '\n') f.code[k] = ' ';
  };
  for (size_t i = 0; i < src.size();) {
    const char c = src[i];
    if (c == '\n') {
      ++line;
      ++i;
      continue;
    }
    // Preprocessor lines hold file names, not texts.
    const size_t lineStart = src.find_last_of('\n', i == 0 ? 0 : i - 1);
    if (c == '#' && src.find_first_not_of(" \t", lineStart == std::string::npos ? 0 : lineStart + 1) == i) {
      size_t end = i;
      do {
        end = src.find('\n', end + 1);
      } while (end != std::string::npos && src[end - 1] == '\\');
      if (end == std::string::npos) end = src.size();
      line += static_cast<int>(std::count(src.begin() + i, src.begin() + end, '\n'));
      blank(i, end);
      i = end;
      continue;
    }
    if (c == '/' && i + 1 < src.size() && (src[i + 1] == '/' || src[i + 1] == '*')) {
      const bool block = src[i + 1] == '*';
      const size_t end = block ? src.find("*/", i + 2) : src.find('\n', i);
      const size_t stop = end == std::string::npos ? src.size() : end + (block ? 2 : 0);
      line += static_cast<int>(std::count(src.begin() + i, src.begin() + stop, '\n'));
      blank(i, stop);
      i = stop;
      continue;
    }
    // A quote between digits is a digit separator (1'000), not a character.
    if (c == '\'' && !(i > 0 && std::isalnum(static_cast<unsigned char>(src[i - 1])) && i + 1 < src.size() &&
                       std::isxdigit(static_cast<unsigned char>(src[i + 1])))) {
      size_t j = i + 1;
      while (j < src.size() && src[j] != '\'') j += src[j] == '\\' ? 2 : 1;
      blank(i + 1, std::min(j, src.size()));
      i = j + 1;
      continue;
    }
    if (c == '"') {
      // The prefix: letters directly before the quote.
      size_t p = i;
      while (p > 0 && (std::isalnum(static_cast<unsigned char>(src[p - 1])) || src[p - 1] == '_')) --p;
      const std::string prefix = src.substr(p, i - p);
      const bool known = prefix.empty() || prefix == "R" || prefix == "u8" || prefix == "u" || prefix == "U" ||
                         prefix == "L" || prefix == "u8R" || prefix == "uR" || prefix == "UR" || prefix == "LR";
      const bool raw = known && !prefix.empty() && prefix.back() == 'R';
      size_t end;
      std::string body;
      if (raw) {
        const size_t open = src.find('(', i);
        const std::string closing = ")" + src.substr(i + 1, open - i - 1) + "\"";
        const size_t close = src.find(closing, open);
        end = close == std::string::npos ? src.size() : close + closing.size();
        body = src.substr(open + 1, close - open - 1);
      } else {
        size_t j = i + 1;
        while (j < src.size() && src[j] != '"') j += src[j] == '\\' ? 2 : 1;
        end = std::min(j + 1, src.size());
        body = Unescape(std::string_view(src).substr(i + 1, j - i - 1));
      }
      line += static_cast<int>(std::count(src.begin() + i, src.begin() + end, '\n'));
      blank(i + 1, end - 1);
      const bool ordinary = prefix.empty() || prefix == "R" || !known;
      if (ordinary) {
        // Only whitespace since the previous literal: the compiler joins them.
        const bool joins = lastLiteralEnd != std::string::npos &&
                           f.code.find_first_not_of(" \t\r\n", lastLiteralEnd) == i && !f.literals.empty();
        if (joins)
          f.literals.back().text += body;
        else
          f.literals.push_back({body, i, line});
        lastLiteralEnd = end;
      }
      i = end;
      continue;
    }
    ++i;
  }
  return f;
}

// The statement around an offset and the one after it, in blanked code.
std::string Context(const std::string& code, size_t at) {
  const size_t begin = code.find_last_of(";{}", at);
  size_t end = code.find_first_of(";}", at);
  if (end != std::string::npos) end = code.find_first_of(";}", end + 1);
  return code.substr(begin == std::string::npos ? 0 : begin + 1,
                     (end == std::string::npos ? code.size() : end) - (begin == std::string::npos ? 0 : begin + 1));
}

bool ContainsAny(const std::string& s, std::initializer_list<const char*> words) {
  return std::any_of(words.begin(), words.end(), [&](const char* w) { return s.find(w) != std::string::npos; });
}

bool IsMessageOutput(const std::string& context) {
  return ContainsAny(context, {"ShowMessageBox", "ErrorBox", "MessageBox", "printf", "fputs", "puts(", "perror",
                               "cerr", "cout", "ReportFailure"});
}

bool IsIdentifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// The name a literal initialises (CAPTION in `const char CAPTION[] = "..."`,
// also inside a braced table), or nothing.
std::string DeclaredName(const std::string& code, size_t at) {
  size_t i = at;
  int depth = 0;
  while (i > 0) {
    const char c = code[--i];
    if (c == '}') {
      ++depth;
    } else if (c == '{') {
      if (depth > 0) {
        --depth;
        continue;
      }
      // The brace around the literal: an initialiser goes on to its name, a block ends the search.
      const size_t before = code.find_last_not_of(" \t\r\n", i == 0 ? 0 : i - 1);
      if (before == std::string::npos || !std::strchr("=,{]", code[before])) return {};
    } else if (c == ';' && depth == 0) {
      break;
    }
  }
  const std::string statement = code.substr(i, at - i);
  const size_t eq = statement.find('=');
  if (eq == std::string::npos) return {};
  size_t end = statement.find_last_not_of(" \t\r\n", eq == 0 ? 0 : eq - 1);
  if (end != std::string::npos && statement[end] == ']') end = statement.rfind('[', end);
  end = statement.find_last_not_of(" \t\r\n", end == 0 ? 0 : end - 1);
  if (end == std::string::npos || !IsIdentifierChar(statement[end])) return {};
  size_t begin = end;
  while (begin > 0 && IsIdentifierChar(statement[begin - 1])) --begin;
  return statement.substr(begin, end + 1 - begin);
}

// A literal kept under a name that is shown by a message box or printed.
bool IsNamedMessage(const std::string& code, size_t at) {
  const std::string name = DeclaredName(code, at);
  if (name.empty()) return false;
  for (size_t pos = code.find(name); pos != std::string::npos; pos = code.find(name, pos + name.size())) {
    const bool whole = (pos == 0 || !IsIdentifierChar(code[pos - 1])) &&
                       (pos + name.size() >= code.size() || !IsIdentifierChar(code[pos + name.size()]));
    if (whole && IsMessageOutput(Context(code, pos))) return true;
  }
  return false;
}

bool IsFormat(const std::string& s) {
  for (size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] != '%') continue;
    size_t j = i + 1;
    while (j < s.size() && std::strchr("-+ #0123456789.l", s[j])) ++j;
    if (j < s.size() && std::strchr("diuxXcsp%", s[j])) return true;
  }
  return false;
}

bool HasNonAscii(const std::string& s) {
  return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
}

// A Shift-JIS kanji (lead byte 0x88 and up) that no cell of the sheet shows.
bool HasKanjiOffSheet(const std::string& sjis) {
  for (size_t i = 0; i + 1 < sjis.size();) {
    const uint8_t lead = static_cast<uint8_t>(sjis[i]);
    const bool doubleByte = (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC);
    if (!doubleByte) {
      ++i;
      continue;
    }
    if (lead >= 0x88 && FindKanaCell(KanaPair(sjis[i], sjis[i + 1])) < 0) return true;
    i += 2;
  }
  return false;
}

struct Finding {
  std::string where;
  std::string text;
  std::vector<std::string> gaps;
};

struct Survey {
  std::vector<Finding> failures;
  std::set<std::string> checked;  // UTF-8 texts that were checked
};

Survey SurveySources() {
  const fs::path root = QV_SOURCE_DIR;
  Survey survey;
  for (const char* dir : {"src", "tools/mkdata"}) {
    for (const auto& entry : fs::recursive_directory_iterator(root / dir)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      std::ifstream in(entry.path(), std::ios::binary);
      std::stringstream buffer;
      buffer << in.rdbuf();
      const ScannedFile file = Scan(buffer.str());
      const bool generatorFile = std::string(dir) == "tools/mkdata";
      for (const Literal& lit : file.literals) {
        const std::string context = Context(file.code, lit.offset);
        const bool drawsKana = ContainsAny(context, {"DrawText(", "ShowSystemMessage(", ".Show(", "SetText(",
                                                     "AppendText("});
        if (!HasNonAscii(lit.text) && !drawsKana) continue;
        if (IsMessageOutput(context) || IsNamedMessage(file.code, lit.offset)) continue;
        if (IsFormat(lit.text)) continue;
        const std::string where = fs::relative(entry.path(), root).string() + ":" + std::to_string(lit.line);
        const std::optional<std::string> sjis = qvtest::Utf8ToSjis(lit.text);
        if (!sjis) {
          survey.failures.push_back({where, lit.text, {"no Shift-JIS form"}});
          continue;
        }
        if (HasKanjiOffSheet(*sjis)) continue;
        const bool typewriter = generatorFile || ContainsAny(context, {"SetText(", "AppendText("});
        // A menu's list holds its texts one after the other, each ended by a NUL.
        std::vector<std::string> gaps;
        for (size_t at = 0; at <= sjis->size();) {
          const size_t end = std::min(sjis->find('\0', at), sjis->size());
          for (std::string& g : qvtest::KanaGaps(sjis->substr(at, end - at), typewriter)) gaps.push_back(std::move(g));
          at = end + 1;
        }
        survey.checked.insert(lit.text);
        if (!gaps.empty()) survey.failures.push_back({where, lit.text, std::move(gaps)});
      }
    }
  }
  return survey;
}

TEST(GameTexts, EveryScreenTextInTheCodeIsMadeOfSheetCells) {
  const Survey survey = SurveySources();
  for (const Finding& f : survey.failures) {
    std::string gaps;
    for (const std::string& g : f.gaps) gaps += " " + g;
    ADD_FAILURE() << f.where << ": \"" << f.text << "\" has pairs the kana sheet lacks:" << gaps;
  }
  // The survey really reads the texts: the notices and the help texts are among them.
  for (const char8_t* known : {u8"リプレイデータの　ほぞんを　かいしします$1", u8"タイトルがめんいがいでは　さいせいできません$1",
                               u8"ＤＪちゅうに\\nぶきをなげる", u8"ガードボタンでおきあがるのを\\nおくらせられる"}) {
    const std::string utf8(reinterpret_cast<const char*>(known));
    EXPECT_EQ(survey.checked.count(utf8), 1u) << "not surveyed: " << utf8;
  }
}

}  // namespace
