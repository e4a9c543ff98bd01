// The converter that gives compilers without a Shift-JIS execution character
// set the game's bytes must write exactly what GCC writes for every literal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Literal {
  std::string bytes;
};

// Each use of the fixture's macros adds one literal's bytes to `out`.
#define TEXT(s) out.push_back({std::string(s, sizeof(s) - 1)});
#define CHAR(c) out.push_back({std::string(1, c)});
#define NUMBER(n) out.push_back({std::to_string(n)});
#define UTF8(s) out.push_back({std::string(reinterpret_cast<const char*>(s), sizeof(s) - 1)});

std::vector<Literal> ByCompiler() {
  std::vector<Literal> out;
#include "encoding/Texts.inc"
  return out;
}

std::vector<Literal> ByConverter() {
  std::vector<Literal> out;
#include "encoding/Texts.sjis.inc"
  return out;
}

#undef TEXT
#undef CHAR
#undef NUMBER
#undef UTF8

TEST(SjisLiterals, TheConverterWritesTheBytesTheCompilerWrites) {
#if defined(__clang__) || !defined(__GNUC__)
  // The fixture's own literals are converted by GCC only; other compilers
  // see its UTF-8 and have nothing to compare with.
  GTEST_SKIP() << "needs GCC's Shift-JIS execution character set";
#endif
  const std::vector<Literal> compiler = ByCompiler();
  const std::vector<Literal> converter = ByConverter();
  ASSERT_EQ(compiler.size(), converter.size());
  for (size_t i = 0; i < compiler.size(); ++i) EXPECT_EQ(compiler[i].bytes, converter[i].bytes) << "literal " << i;
  // Shift-JIS indeed: "げ" is 82 B0, and u8 literals stay UTF-8.
  EXPECT_EQ(compiler[0].bytes.substr(0, 2), "\x82\xB0");
  EXPECT_EQ(compiler.back().bytes, "\xE3\x81\x82");
}

}  // namespace
