/*
 * Exercises the reading and rewriting of INI text, first in memory and then through files. Parse
 * takes the text in, GetInt and GetString look values up, ReplaceSection swaps one section's
 * entries, and Serialize gives the whole text back with CRLF line ends. The on-disk tests use the
 * profile functions, which take a path on each call; a section write there must carry over the
 * other sections already in the file. Its new entries arrive as one block, separated by null
 * characters.
 */
#include "host/IniFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/TestHost.h"

namespace {

using host::IniFile;

TEST(IniFile, IntegerValues) {
  struct Case {
    const char* line;
    int32_t expected;
  };
  // A number is an optional sign and the digits after it, ending at the first other character:
  // 12abc gives 12 and 0x10 gives 0. Results wrap at 32 bits, so 4294967301 less 4294967296 leaves
  // 5. The default 99 comes back only for an empty or missing value; text without digits gives 0.
  const Case cases[] = {
      {"V=5", 5},
      {"V =  5  ", 5},
      {"V=\t-3", -3},
      {"V=+7", 7},
      {"V=12abc", 12},
      {"V=abc", 0},
      {"V=-", 0},
      {"V=", 99},  // empty: the default
      {"V", 99},   // no value at all
      {"V=\"42\"", 42},
      {"V='8'", 8},
      {"V=4294967295", -1},  // 32 bits, wrapping
      {"V=4294967301", 5},
      {"V=0x10", 0},
      {"V=1 2", 1},
      {"V=007", 7},
  };
  for (const Case& c : cases) {
    IniFile ini;
    ini.Parse(std::string("[S]\n") + c.line + "\n");
    EXPECT_EQ(ini.GetInt("S", "V", 99), c.expected) << c.line;
  }
}

TEST(IniFile, NamesMatchWithoutCaseAndOnlyInTheirSection) {
  IniFile ini;
  ini.Parse(
      "top=1\r\n"
      "[Config]\r\n"
      "  ShowFPS = 1\r\n"
      "showfps = 2\r\n"
      "; a comment = 5\r\n"
      "[ Other ]\n"
      "Zoom=3\n"
      "[config]\n"
      "Late = 4\n");
  // The defaults in these lookups are numbers that no line of the text holds, so a value taken
  // from the wrong line would show.
  EXPECT_EQ(ini.GetInt("CONFIG", "SHOWFPS", 0), 1);  // the first of two wins
  EXPECT_EQ(ini.GetInt("config", "Zoom", -7), -7);     // Zoom is in another section
  EXPECT_EQ(ini.GetInt("other", "zoom", 0), 3);       // blanks around the name don't count
  EXPECT_EQ(ini.GetInt("Config", "Late", -7), -7);    // only the first section of a name is read
  EXPECT_EQ(ini.GetInt("Missing", "ShowFPS", 11), 11);
  EXPECT_EQ(ini.GetInt("Config", "top", 12), 12);     // lines before any section belong to none
  std::string value;
  EXPECT_TRUE(ini.GetString("Config", "ShowFPS", value));
  EXPECT_EQ(value, "1");
}

TEST(IniFile, ReplacingASectionKeepsEverythingElse) {
  IniFile ini;
  ini.Parse(
      "; written by hand\n"
      "[DirectDrawConfig]\n"
      "FullScreen = 0\n"
      "Zoom = 3\n"
      "\n"
      "[MyTool]\n"
      "colour=blue\n"
      "# notes\n");
  ini.ReplaceSection("directdrawconfig", {"FullScreen = 1", "Zoom = 2"});
  ini.ReplaceSection("Config", {"ShowFPS = 0"});
  ini.ReplaceSection("Empty", {});
  // The old entries go, but the blank line before the next header stays. A section that isn't
  // found is added at the end after a blank line; with no entries it is a bare header.
  EXPECT_EQ(ini.Serialize(),
            "; written by hand\r\n"
            "[DirectDrawConfig]\r\n"  // the header keeps its own spelling
            "FullScreen = 1\r\n"
            "Zoom = 2\r\n"
            "\r\n"
            "[MyTool]\r\n"
            "colour=blue\r\n"
            "# notes\r\n"
            "\r\n"
            "[Config]\r\n"
            "ShowFPS = 0\r\n"
            "\r\n"
            "[Empty]\r\n");
  // Replacing again changes nothing more.
  const std::string once = ini.Serialize();
  ini.ReplaceSection("Config", {"ShowFPS = 0"});
  EXPECT_EQ(ini.Serialize(), once);
  IniFile again;
  again.Parse(once);
  EXPECT_EQ(again.GetInt("DirectDrawConfig", "Zoom", 0), 2);
  // The line break at the very end must not read back as an extra empty line.
  EXPECT_EQ(again.Lines(), ini.Lines());
}

TEST(IniFile, EntryBlocksEndAtTheFirstEmptyEntry) {
  using namespace std::string_literals;
  // The s suffix keeps the null characters inside the string; a plain C string would end at the
  // first one.
  EXPECT_EQ(host::SplitEntryBlock("a = 1\0b = 2\0\0c = 3\0"s), (std::vector<std::string>{"a = 1", "b = 2"}));
  EXPECT_EQ(host::SplitEntryBlock("a = 1"s), (std::vector<std::string>{"a = 1"}));
  EXPECT_TRUE(host::SplitEntryBlock("\0a\0"s).empty());
}

class IniFileOnDisk : public ::testing::Test {
 protected:
  qvtest::TempDir dir;
};

TEST_F(IniFileOnDisk, WriteCreatesReplacesAndReadsBack) {
  using namespace std::string_literals;
  const std::string path = dir.File("QV.ini");
  EXPECT_EQ(host::GetPrivateProfileInt("Config", "ShowFPS", 7, path), 7);  // no file: the default
  ASSERT_TRUE(host::WritePrivateProfileSection("Config", "ShowFPS = 1\0GameSpeed = 2\0\0"s, path));
  EXPECT_EQ(qvtest::ReadText(path), "[Config]\r\nShowFPS = 1\r\nGameSpeed = 2\r\n");
  ASSERT_TRUE(host::WritePrivateProfileSection("Other", "x = 1\0\0"s, path));
  ASSERT_TRUE(host::WritePrivateProfileSection("CONFIG", "ShowFPS = 0\0\0"s, path));
  // A section is replaced whole, not merged, so GameSpeed is gone and the lookup below falls back
  // to its default. The blank line before [Other] came with the second write.
  EXPECT_EQ(qvtest::ReadText(path), "[Config]\r\nShowFPS = 0\r\n\r\n[Other]\r\nx = 1\r\n");
  EXPECT_EQ(host::GetPrivateProfileInt("config", "showfps", 7, path), 0);
  EXPECT_EQ(host::GetPrivateProfileInt("Config", "GameSpeed", 7, path), 7);
}

TEST_F(IniFileOnDisk, LineFeedFilesAreReadAndWrittenBackWithCrLf) {
  using namespace std::string_literals;
  const std::string path = dir.File("QV.ini");
  qvtest::WriteText(path, "[A]\nx=1\n[B]\ny=2");
  EXPECT_EQ(host::GetPrivateProfileInt("B", "y", 0, path), 2);
  ASSERT_TRUE(host::WritePrivateProfileSection("A", "x = 5\0\0"s, path));
  // The untouched y=2 keeps its spacing, no blank line is put in before [B], and the last line,
  // which had no line break, gains one.
  EXPECT_EQ(qvtest::ReadText(path), "[A]\r\nx = 5\r\n[B]\r\ny=2\r\n");
}

TEST_F(IniFileOnDisk, AnExistingCaseVariantIsReused) {
  using namespace std::string_literals;
  qvtest::WriteText(dir.Path() / "qv.INI", "[Keep]\r\nk=1\r\n");
  ASSERT_TRUE(host::WritePrivateProfileSection("Config", "a = 1\0\0"s, dir.File("QV.ini")));
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
    ++files;
    EXPECT_EQ(entry.path().filename(), "qv.INI");
  }
  EXPECT_EQ(files, 1);
  // The old section survives, so the write took in the contents of qv.INI before replacing it.
  EXPECT_EQ(host::GetPrivateProfileInt("Keep", "k", 0, dir.File("QV.ini")), 1);
}

TEST_F(IniFileOnDisk, AFailedWriteLeavesWhatWasThere) {
  using namespace std::string_literals;
  // The target cannot be written: its directory does not exist.
  EXPECT_FALSE(host::WritePrivateProfileSection("Config", "a = 1\0\0"s, dir.File("missing/QV.ini")));
  EXPECT_FALSE(std::filesystem::exists(dir.Path() / "missing"));
  // A directory in the file's place can be neither read nor replaced.
  std::filesystem::create_directory(dir.Path() / "QV.ini");
  EXPECT_FALSE(host::WritePrivateProfileSection("Config", "a = 1\0\0"s, dir.File("QV.ini")));
  EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "QV.ini"));
  // No temporary file is left behind.
  int entries = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path())) ++entries;
  // The one entry is the QV.ini directory itself.
  EXPECT_EQ(entries, 1);
}

}  // namespace
