// The real program, run headless from start directories whose names are not
// plain ASCII: the data is found, the settings are read and written back in
// the start directory, and nothing lands beside it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/TestHost.h"

namespace {

namespace fs = std::filesystem;

// Runs qv-headless in `start` (as its working directory, or given by --data);
// its stdout and stderr go to `output`.
int RunIn(const fs::path& start, bool byOption, const std::vector<std::string>& options, const fs::path& output) {
  std::vector<std::string> args = {QV_HEADLESS_EXE};
  if (byOption) args.insert(args.end(), {"--data", start.string()});
  args.insert(args.end(), options.begin(), options.end());
  const pid_t pid = ::fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    if (!byOption && ::chdir(start.c_str()) != 0) ::_exit(126);
    if (!std::freopen(output.c_str(), "w", stdout) || ::dup2(::fileno(stdout), 2) < 0) ::_exit(126);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    ::_exit(127);
  }
  int status = 0;
  if (::waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(StartDirectory, TheGameRunsFromADirectoryWithAJapaneseOrSpacedName) {
  qvtest::TempDir parent;
  for (const char8_t* name : {u8"あ", u8"保存", u8"a b"}) {
    for (const bool byOption : {false, true}) {
      const fs::path start = parent.Path() / fs::path(std::u8string(name));
      SCOPED_TRACE(start.string() + (byOption ? " by --data" : " as the working directory"));
      fs::remove_all(start);
      fs::copy(QV_TEST_DATA_DIR, start, fs::copy_options::recursive);
      // A record only the start directory's own settings hold.
      std::string ini = qvtest::ReadText(start / "QV.ini");
      ini += "[Config]\r\nSurvivalRecordHard = 4321\r\n";
      qvtest::WriteText(start / "QV.ini", ini);

      const fs::path out = parent.Path() / "out.txt";
      ASSERT_EQ(RunIn(start, byOption, {"--frames", "60", "--trace"}, out), 0) << qvtest::ReadText(out);
      const std::string output = qvtest::ReadText(out);
      EXPECT_NE(output.find("frame 60 scene 1 "), std::string::npos) << output;
      EXPECT_EQ(output.find("qv:"), std::string::npos) << output;  // nothing refused, nothing missing

      // Read at start and written back at exit, in the start directory.
      const std::string after = qvtest::ReadText(start / "QV.ini");
      EXPECT_NE(after.find("SurvivalRecordHard = 4321\r\n"), std::string::npos) << after;
      EXPECT_NE(after.find("Zoom = 2\r\n"), std::string::npos) << after;
      for (const auto& entry : fs::directory_iterator(parent.Path()))
        EXPECT_TRUE(entry.is_directory() || entry.path() == out) << entry.path();
      fs::remove(out);
    }
  }
}

// A start that cannot go on says which file stopped it, also where no
// message box shows; a picture refused later names itself and the run goes on.
TEST(StartDirectory, AFileTheGameCannotUseIsNamedOnStderr) {
  struct Case {
    const char* what;
    const char* file;  // under the start directory
    size_t keep;       // bytes kept of it; npos: taken away
    int status;
    std::string line;
  };
  const Case cases[] = {
      {"a missing graphics file", "Data/WeaponCG.dat", std::string::npos, 1,
       "qv: Data\\WeaponCG.dat: missing; the game cannot start without it\n"},
      {"a damaged roster", "stage/ko.wav", 300, 1,
       "qv: stage\\ko.wav: cannot be used; the game cannot start without it\n"},
      // Its message box is on stderr as well, in UTF-8, with the file beside it.
      {"a damaged start-up picture", "Graphic/Font00.bmp", 40, 1,
       qvtest::Utf8(u8"Error: フォントパターン作成に失敗しました。\n") +
           "qv: Graphic\\Font00.bmp: cannot be used; the game cannot start without it\n"},
      {"a damaged title picture", "stage/name.wav", 100, 0, "qv: stage\\name.wav: the file ends inside the palette\n"},
  };
  qvtest::TempDir parent;
  const fs::path start = parent.Path() / fs::path(std::u8string(u8"保存"));
  const fs::path out = parent.Path() / "out.txt";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(start);
    fs::copy(QV_TEST_DATA_DIR, start, fs::copy_options::recursive);
    const fs::path file = start / c.file;
    if (c.keep == std::string::npos) {
      fs::remove(file);
    } else {
      fs::resize_file(file, c.keep);
    }
    // Long enough for the opening to end and the title to load its picture.
    EXPECT_EQ(RunIn(start, true, {"--frames", "800"}, out), c.status);
    const std::string output = qvtest::ReadText(out);
    EXPECT_NE(output.find(c.line), std::string::npos) << output;
  }
}

}  // namespace
