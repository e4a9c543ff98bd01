// qv-sjislit IN OUT: copies a C++ source, writing every ordinary narrow string
// and character literal that holds non-ASCII text in Shift-JIS (CP932), as
// octal escapes. Compilers that cannot convert literals themselves (clang
// keeps them in UTF-8) build the converted copies, so that every build holds
// the bytes the game ships. Prefixed literals (u8, u, U, L) keep their own
// encoding; comments and everything else stay as they are. A #line directive
// keeps diagnostics and debug information on the original file.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace {

bool IsIdent(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// UTF-8 text to CP932 bytes; false when a character has no CP932 form.
bool ToCp932(const std::string& utf8, std::string& out) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  if (cd == reinterpret_cast<iconv_t>(-1)) return false;
  std::string in = utf8;
  char* inp = in.data();
  size_t inLeft = in.size();
  out.clear();
  bool ok = true;
  while (inLeft > 0) {
    char buffer[256];
    char* outp = buffer;
    size_t outLeft = sizeof buffer;
    size_t r = iconv(cd, &inp, &inLeft, &outp, &outLeft);
    out.append(buffer, static_cast<size_t>(outp - buffer));
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      ok = false;
      break;
    }
  }
  iconv_close(cd);
  return ok;
}

void AppendOctal(std::string& out, unsigned char b) {
  char text[8];
  std::snprintf(text, sizeof text, "\\%03o", b);
  out += text;
}

// The body of an ordinary literal with its escapes kept and each run of
// non-ASCII bytes written as escaped CP932 bytes.
bool ConvertBody(const std::string& body, std::string& out) {
  out.clear();
  for (size_t i = 0; i < body.size();) {
    const unsigned char c = static_cast<unsigned char>(body[i]);
    if (c < 0x80) {
      out += body[i++];
      if (c == '\\' && i < body.size()) out += body[i++];  // an escape's next byte is its own
      continue;
    }
    size_t j = i;
    while (j < body.size() && static_cast<unsigned char>(body[j]) >= 0x80) ++j;
    std::string bytes;
    if (!ToCp932(body.substr(i, j - i), bytes)) return false;
    for (unsigned char b : bytes) AppendOctal(out, b);
    i = j;
  }
  return true;
}

bool HasHighBytes(const std::string& s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return true;
  return false;
}

int LineOf(const std::string& text, size_t pos) {
  int line = 1;
  for (size_t i = 0; i < pos && i < text.size(); ++i) line += text[i] == '\n';
  return line;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fputs("usage: qv-sjislit IN OUT\n", stderr);
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "qv-sjislit: cannot read %s\n", argv[1]);
    return 1;
  }
  const std::string src((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::string out = "#line 1 \"" + std::string(argv[1]) + "\"\n";
  out.reserve(src.size() + 64);

  size_t i = 0;
  const size_t n = src.size();
  while (i < n) {
    const char c = src[i];
    if (c == '/' && i + 1 < n && src[i + 1] == '/') {
      const size_t end = src.find('\n', i);
      const size_t stop = end == std::string::npos ? n : end;
      out.append(src, i, stop - i);
      i = stop;
      continue;
    }
    if (c == '/' && i + 1 < n && src[i + 1] == '*') {
      const size_t end = src.find("*/", i + 2);
      const size_t stop = end == std::string::npos ? n : end + 2;
      out.append(src, i, stop - i);
      i = stop;
      continue;
    }
    if (c != '"' && c != '\'') {
      // Identifiers as a whole, so that a prefix is seen with its literal.
      if (IsIdent(c)) {
        size_t j = i;
        while (j < n && IsIdent(src[j])) ++j;
        const std::string word = src.substr(i, j - i);
        const bool literalFollows = j < n && (src[j] == '"' || src[j] == '\'');
        if (literalFollows && (word == "R" || word == "u8R" || word == "uR" || word == "UR" || word == "LR")) {
          // A raw string: find its end by its delimiter.
          const size_t open = src.find('(', j + 1);
          if (src[j] != '"' || open == std::string::npos) {
            out.append(src, i, j - i);
            i = j;
            continue;
          }
          const std::string delim = src.substr(j + 1, open - j - 1);
          const std::string close = ")" + delim + "\"";
          const size_t end = src.find(close, open + 1);
          if (end == std::string::npos) {
            std::fprintf(stderr, "%s:%d: unterminated raw string\n", argv[1], LineOf(src, i));
            return 1;
          }
          const std::string body = src.substr(open + 1, end - open - 1);
          const size_t stop = end + close.size();
          if (word == "R" && HasHighBytes(body)) {
            // Written again as an ordinary literal with its bytes escaped.
            std::string plain;
            for (char b : body) {
              if (b == '\\' || b == '"') plain += '\\';
              if (b == '\n') plain += "\\n";
              else plain += b;
            }
            std::string converted;
            if (!ConvertBody(plain, converted)) {
              std::fprintf(stderr, "%s:%d: text without a Shift-JIS form\n", argv[1], LineOf(src, i));
              return 1;
            }
            out += '"' + converted + '"';
            // Keep the line count: the raw string's newlines were inside it.
            for (char b : body)
              if (b == '\n') out += "\n";
          } else {
            out.append(src, i, stop - i);
          }
          i = stop;
          continue;
        }
        if (literalFollows && word != "u8" && word != "u" && word != "U" && word != "L") {
          out.append(src, i, j - i);  // an identifier right before a literal, as in a macro's use
          i = j;
          continue;
        }
        if (literalFollows) {
          // A prefixed literal keeps its encoding: copy it whole.
          const char quote = src[j];
          size_t k = j + 1;
          while (k < n && src[k] != quote) k += src[k] == '\\' ? 2 : 1;
          const size_t stop = k < n ? k + 1 : n;
          out.append(src, i, stop - i);
          i = stop;
          continue;
        }
        out.append(src, i, j - i);
        i = j;
        continue;
      }
      out += c;
      ++i;
      continue;
    }
    // An ordinary literal; an apostrophe between digits is a separator.
    if (c == '\'' && i > 0 && src[i - 1] >= '0' && src[i - 1] <= '9' && i + 1 < n &&
        ((src[i + 1] >= '0' && src[i + 1] <= '9') || (src[i + 1] >= 'a' && src[i + 1] <= 'f') ||
         (src[i + 1] >= 'A' && src[i + 1] <= 'F'))) {
      out += c;
      ++i;
      continue;
    }
    size_t k = i + 1;
    while (k < n && src[k] != c && src[k] != '\n') k += src[k] == '\\' ? 2 : 1;
    if (k >= n || src[k] != c) {
      out.append(src, i, k - i);
      i = k;
      continue;
    }
    const std::string body = src.substr(i + 1, k - i - 1);
    if (HasHighBytes(body)) {
      std::string converted;
      if (!ConvertBody(body, converted)) {
        std::fprintf(stderr, "%s:%d: text without a Shift-JIS form\n", argv[1], LineOf(src, i));
        return 1;
      }
      out += c + converted + c;
    } else {
      out.append(src, i, k + 1 - i);
    }
    i = k + 1;
  }

  // Write only when the bytes change, so that unchanged headers keep their
  // time and nothing that includes them is built again.
  std::ifstream old(argv[2], std::ios::binary);
  if (old) {
    const std::string previous((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (previous == out) return 0;
  }
  const std::string temp = std::string(argv[2]) + ".tmp";
  std::error_code ignored;  // a folder that cannot be made fails the write below, which says so
  std::filesystem::create_directories(std::filesystem::path(argv[2]).parent_path(), ignored);
  {
    std::ofstream file(temp, std::ios::binary | std::ios::trunc);
    file << out;
    if (!file) {
      std::fprintf(stderr, "qv-sjislit: cannot write %s\n", temp.c_str());
      return 1;
    }
  }
  if (std::rename(temp.c_str(), argv[2]) != 0) {
    std::fprintf(stderr, "qv-sjislit: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
