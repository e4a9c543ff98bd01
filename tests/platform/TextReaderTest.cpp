#include "platform/TextReader.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TestHost.h"

namespace {

std::vector<std::string> Tokens(const std::string& text, size_t capacity = TextReader::TOKEN_BUFFER) {
  TextReader reader;
  EXPECT_EQ(reader.OpenMemory(text.data(), text.size()), 1);
  std::vector<std::string> out;
  std::vector<char> buffer(capacity);
  for (int guard = 0; guard < 10000 && reader.GetToken(buffer.data(), buffer.size()); ++guard)
    out.emplace_back(buffer.data());
  // The end stays the end.
  EXPECT_EQ(reader.GetToken(buffer.data(), buffer.size()), 0);
  return out;
}

using Stream = std::vector<std::string>;

TEST(TextReader, TokenStreams) {
  struct Case {
    const char* what;
    std::string text;
    Stream tokens;
  };
  const Case cases[] = {
      {"tag and number", "#LOOPPOS 1234\n", {"#LOOPPOS", "1234", "n"}},
      {"token run into a comment is dropped", "abc/comment\ndef\n", {"def", "n"}},
      {"comment after a token ends the line", "abc /comment\ndef\n", {"abc", "n", "def", "n"}},
      {"comma then blank", "a, b\n", {"a", "b", "n"}},
      {"blank then comma", "a ,b\n", {"a", "", "b", "n"}},
      {"two commas", "a,,b\n", {"a", "", "b", "n"}},
      {"last line without line end", "abc\ndef", {"abc", "n", "def"}},
      {"CR LF", "a b\r\nc\r\n", {"a", "b", "n", "c", "n"}},
      {"LF", "a b\nc\n", {"a", "b", "n", "c", "n"}},
      {"CR", "a b\rc\r", {"a", "b", "n", "c", "n"}},
      {"blank and empty lines", "\n  \n\t\r\n\r\nx\n", {"x", "n"}},
      {"comment-only line", "/ just a comment\nx\n", {"x", "n"}},
      {"comma-only line", ",,\nx\n", {"", "", "x", "n"}},
      {"tabs are blanks", "\ta\tb\t\n", {"a", "b", "n"}},
      {"blank at the end of the data", "abc ", {"abc"}},
      {"comment without line end after a token", "abc /c", {"abc", "n"}},
      {"token run into a comment without line end", "abc/c", {}},
      {"comment lines between", "a /x\r\n/y\r\nb\r\n", {"a", "n", "b", "n"}},
      {"comma ends a line's last token", "a,\nb\n", {"a", "n", "b", "n"}},
      {"Shift-JIS bytes pass through", "\x82\xa0\x83\x5c x\n", {"\x82\xa0\x83\x5c", "x", "n"}},
      {"empty data", "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Tokens(c.text), c.tokens);
  }
}

TEST(TextReader, OverlongTokenIsCutAndTheRestSkipped) {
  const std::string longToken(300, 'A');
  const Stream got = Tokens(longToken + " next\n");
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0], std::string(255, 'A'));
  EXPECT_EQ(got[1], "next");
  EXPECT_EQ(got[2], "n");
  // Small buffers get as much as they hold.
  EXPECT_EQ(Tokens("abcdef g\n", 4), (Stream{"abc", "g", "n"}));
  EXPECT_EQ(Tokens("abcdef g\n", 1), (Stream{"", "", ""}));
}

TEST(TextReader, NoDataGivesNoToken) {
  TextReader reader;
  char token[8] = "x";
  EXPECT_EQ(reader.GetToken(token), 0);
  EXPECT_STREQ(token, "");
  EXPECT_EQ(reader.SkipLine(), 0);
  EXPECT_EQ(reader.FindTag("#A"), 0);
  EXPECT_EQ(reader.CountLines(nullptr, "#END"), -1);
}

class TextReaderText : public ::testing::Test {
 protected:
  void Load(const std::string& text) { ASSERT_EQ(reader.OpenMemory(text.data(), text.size()), 1); }
  std::string Next() {
    char token[TextReader::TOKEN_BUFFER];
    return reader.GetToken(token) ? std::string(token) : std::string("<end>");
  }
  TextReader reader;
};

TEST_F(TextReaderText, FindTagMatchesFirstTokensInAnyCase) {
  Load("x 1\nfoo #START\n/ #START\n  #start a\n#START b\n");
  ASSERT_EQ(reader.FindTag("#START"), 1);
  EXPECT_EQ(reader.Position(), 24u);  // the start of "  #start a"
  EXPECT_EQ(Next(), "#start");
  EXPECT_EQ(Next(), "a");
  EXPECT_EQ(Next(), "n");
  // The search goes on from the position.
  ASSERT_EQ(reader.FindTag("#start"), 1);
  EXPECT_EQ(Next(), "#START");
  EXPECT_EQ(Next(), "b");
  EXPECT_EQ(reader.FindTag("#START"), 0);
  reader.Rewind();
  EXPECT_EQ(reader.FindTag("foo"), 1);
  EXPECT_EQ(reader.Position(), 4u);
  reader.Rewind();
  EXPECT_EQ(reader.FindTag("#MISSING"), 0);
}

TEST_F(TextReaderText, FindTagOnTheLastLineWithoutLineEnd) {
  Load("a\r\n#END");
  ASSERT_EQ(reader.FindTag("#end"), 1);
  EXPECT_EQ(reader.Position(), 3u);
  EXPECT_EQ(Next(), "#END");
}

TEST_F(TextReaderText, CountLinesCountsLinesWithTokensAndRestoresThePosition) {
  Load("head\n#START\na 1\n/ comment\n\n  \nb 2, 3\n,\n#END\ntail\n");
  EXPECT_EQ(reader.CountLines("#start", "#end"), 3);  // a, b and the comma line's empty token
  EXPECT_EQ(reader.Position(), 0u);
  EXPECT_EQ(Next(), "head");
  EXPECT_EQ(reader.SkipLine(), 1);
  EXPECT_EQ(reader.CountLines(nullptr, "#END"), 4);  // from the position: #START, a, b and ","
  EXPECT_EQ(Next(), "#START");

  reader.Rewind();
  EXPECT_EQ(reader.CountLines(nullptr, "#START"), 1);
  EXPECT_EQ(reader.Position(), 0u);
  EXPECT_EQ(reader.CountLines("#START", "#NOPE"), -1);
  EXPECT_EQ(reader.Position(), 0u);
  EXPECT_EQ(reader.CountLines("#START", nullptr), -1);
  EXPECT_EQ(reader.CountLines("#NOPE", "#END"), -1);
  EXPECT_EQ(reader.Position(), reader.Size());  // left where the search ended
}

TEST_F(TextReaderText, CountLinesNeedsTheEndTagAfterALineEnd) {
  Load("#START\na\n#END");
  EXPECT_EQ(reader.CountLines("#START", "#END"), 1);
  Load("#START\na");
  EXPECT_EQ(reader.CountLines("#START", "#END"), -1);
  EXPECT_EQ(reader.Position(), 0u);
}

TEST_F(TextReaderText, SeekRewindsPastTheEndAndClearsTheLineFlag) {
  Load("ab\ncd\n");
  EXPECT_EQ(Next(), "ab");
  reader.Seek(2);  // onto the line feed, with the line flag cleared
  EXPECT_EQ(Next(), "cd");
  reader.Seek(6);
  EXPECT_EQ(reader.Position(), 0u);
  EXPECT_EQ(Next(), "ab");
  reader.Seek(1000);
  EXPECT_EQ(reader.Position(), 0u);
  reader.Seek(4);
  EXPECT_EQ(Next(), "d");
}

TEST_F(TextReaderText, SkipLineAndBackToLineStart) {
  Load("one two\r\nthree");
  EXPECT_EQ(Next(), "one");
  EXPECT_EQ(reader.SkipLine(), 1);
  EXPECT_EQ(reader.Position(), 9u);
  EXPECT_EQ(Next(), "three");
  EXPECT_EQ(reader.SkipLine(), 0);
  EXPECT_EQ(reader.Position(), 14u);
  reader.BackToLineStart();
  EXPECT_EQ(reader.Position(), 9u);
  reader.Seek(5);
  reader.BackToLineStart();
  EXPECT_EQ(reader.Position(), 0u);
  EXPECT_EQ(Next(), "one");
}

TEST_F(TextReaderText, FindCharLooksFromThePosition) {
  Load("a,b,c");
  EXPECT_EQ(reader.FindChar(','), 1u);
  reader.Seek(2);
  EXPECT_EQ(reader.FindChar(','), 3u);
  EXPECT_EQ(reader.FindChar('x'), 2u);
}

// A line is named by its place in the file: CR LF, a lone CR and a lone LF
// each end one, empty lines count, and counting on from a place known to
// stand on a line gives what counting from the start does.
TEST_F(TextReaderText, LineOfCountsEveryKindOfLineEnd) {
  const std::string text = "a\r\nb\rc\n\r\nd";
  Load(text);
  const uint32_t d = static_cast<uint32_t>(text.find('d'));
  EXPECT_EQ(reader.LineOf(0), 1u);
  EXPECT_EQ(reader.LineOf(1), 1u);  // on the CR of the CR LF
  EXPECT_EQ(reader.LineOf(3), 2u);
  EXPECT_EQ(reader.LineOf(5), 3u);
  EXPECT_EQ(reader.LineOf(d), 5u);
  EXPECT_EQ(reader.LineOf(1000), 5u);  // a place beyond the data is on the last line
  EXPECT_EQ(reader.LineOf(d, 3, 2), 5u);
  EXPECT_EQ(reader.LineOf(d, 2, 1), 5u);  // from the LF of a CR LF
}

TEST(TextReader, ToInt) {
  struct Case {
    const char* text;
    int32_t value;
  };
  const Case cases[] = {
      {"0", 0},
      {"1234", 1234},
      {"-12", -12},
      {"1a", 59},  // 1 * 10 + ('a' - '0')
      {"", 0},
      {"-", 0},
      {"+5", -45},  // "+" is no sign: ('+' - '0') * 10 + 5
      {"007", 7},
      {"2147483647", INT32_MAX},
      {"-2147483648", INT32_MIN},
      // Past ten digits the sum wraps: 99999999999 mod 2^32, with the last
      // digit still counted once.
      {"99999999999", 1215752191},
      {"12345678901", -539222987},   // 12345678901 - 3 * 2^32
      {"-12345678901", 539222987},
      {"4294967296", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(TextReader::ToInt(c.text), c.value) << '"' << c.text << '"';
  EXPECT_EQ(TextReader::ToInt(nullptr), 0);
  const std::string digits(300, '7');
  TextReader::ToInt(digits.c_str());  // wraps without overflowing (checked by the sanitizers)
}

TEST(TextReader, OpenReadsFilesAndReplacesTheOldData) {
  qvtest::TempDir dir;
  qvtest::WriteText(dir.Path() / "Stage01_data.txt", "#NAME first\r\n");
  qvtest::WriteText(dir.Path() / "Empty.txt", "");
  TextReader reader;
  ASSERT_EQ(reader.OpenMemory("old", 3), 1);
  // Names are matched without regard to case.
  ASSERT_EQ(reader.Open(dir.File("STAGE01_DATA.TXT").c_str()), 1);
  char token[TextReader::TOKEN_BUFFER];
  ASSERT_EQ(reader.GetToken(token), 1);
  EXPECT_STREQ(token, "#NAME");
  EXPECT_EQ(reader.Open(dir.File("Missing.txt").c_str()), 0);
  EXPECT_FALSE(reader.HasData());
  EXPECT_EQ(reader.GetToken(token), 0);
  EXPECT_EQ(reader.Open(dir.File("Empty.txt").c_str()), 1);
  EXPECT_EQ(reader.GetToken(token), 0);
  EXPECT_EQ(reader.Open(dir.Path().string().c_str()), 0);  // a directory is no file
}

// A file past the size of any text of the game's is refused before a byte of
// it is read, and named with the reason; one of exactly that size is read.
// The files are sparse, so the test writes next to nothing.
TEST(TextReader, RefusesAFileLargerThanTheCapUnread) {
  qvtest::InstalledHeadlessHost installed;
  qvtest::TempDir dir;
  const std::filesystem::path file = dir.Path() / "Stage01_Obj.txt";
  qvtest::WriteText(file, "#NAME huge\r\n");
  std::filesystem::resize_file(file, static_cast<uintmax_t>(TextReader::MAX_FILE_BYTES) + 1);
  TextReader reader;
  ASSERT_EQ(reader.OpenMemory("old", 3), 1);
  EXPECT_EQ(reader.Open(dir.File("Stage01_Obj.txt").c_str()), 0);
  EXPECT_FALSE(reader.HasData());
  ASSERT_EQ(installed.host.Reports().size(), 1u);
  const std::string& report = installed.host.Reports()[0];
  EXPECT_NE(report.find("Stage01_Obj.txt: "), std::string::npos) << report;
  EXPECT_NE(report.find("larger than 4 MiB"), std::string::npos) << report;

  std::filesystem::resize_file(file, static_cast<uintmax_t>(TextReader::MAX_FILE_BYTES));
  ASSERT_EQ(reader.Open(dir.File("Stage01_Obj.txt").c_str()), 1);
  EXPECT_EQ(reader.Size(), static_cast<uint32_t>(TextReader::MAX_FILE_BYTES));
  char token[TextReader::TOKEN_BUFFER];
  ASSERT_EQ(reader.GetToken(token), 1);
  EXPECT_STREQ(token, "#NAME");
  EXPECT_EQ(installed.host.Reports().size(), 1u);
}

}  // namespace
