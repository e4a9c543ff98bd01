#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "host/Files.h"

namespace fs = std::filesystem;

namespace {

// A scratch start directory, entered for the test and removed after it.
class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = fs::current_path();
    dir_ = fs::temp_directory_path() / ("qv-files-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::current_path(dir_);
  }
  void TearDown() override {
    fs::current_path(old_);
    fs::remove_all(dir_);
  }
  static void Touch(const fs::path& p, const std::string& content = "x") {
    fs::create_directories(p.parent_path().empty() ? fs::path(".") : p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
  }
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  fs::path old_, dir_;
};

}  // namespace

TEST_F(FilesTest, ResolvesBackslashesAndAnyLetterCase) {
  Touch("Stage/Stage01.dat");
  Touch("stage/ko.wav");
  auto a = host::ResolveExisting("stage\\stage01.DAT");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->generic_string(), "Stage/Stage01.dat");
  // Two directories differing only in case: each name finds its exact spelling first.
  auto b = host::ResolveExisting("stage\\KO.WAV");
  ASSERT_TRUE(b);
  EXPECT_EQ(b->generic_string(), "stage/ko.wav");
  EXPECT_FALSE(host::ResolveExisting("Stage\\Stage02.dat"));
  EXPECT_FALSE(host::ResolveExisting(""));
}

TEST_F(FilesTest, NeverSplitsInsideADoubleByteCharacter) {
  // "表" is 0x95 0x5C in Shift-JIS: its second byte is a backslash.
  const std::string name = "\x95\x5C.txt";
  EXPECT_EQ(host::SplitGamePath("Demo\\" + name), (std::vector<std::string>{"Demo", name}));
  Touch(fs::path("Demo") / name, "sjis");
  auto found = host::ResolveExisting("demo\\" + name);
  ASSERT_TRUE(found);
  EXPECT_EQ(Slurp(*found), "sjis");
  // Letters after a lead byte are part of the character and must not be folded.
  EXPECT_FALSE(host::ResolveExisting("demo\\\x95\x7C.txt"));
}

TEST_F(FilesTest, PathsWithTheStartDirectoryInFront) {
  Touch("Data/TilePat01.dat", "tiles");
  std::string native = fs::current_path().string() + "\\data\\tilepat01.dat";
  auto found = host::ResolveExisting(native);
  ASSERT_TRUE(found);
  EXPECT_EQ(Slurp(*found), "tiles");
}

TEST(FilesNames, NamesFromDataFilesThatEscapeTheStartDirectoryAreRefused) {
  struct Case {
    const char* name;
    bool safe;
  } cases[] = {
      {"Opening.txt", true},      {"Demo\\Opening.txt", true}, {"\\etc\\passwd", false},
      {"/etc/passwd", false},     {"C:\\x.txt", false},        {"..\\QV.ini", false},
      {"Demo\\..\\..\\x", false}, {"a..b.txt", true},          {"\x95\x5C..txt", true},
  };
  for (const Case& c : cases) EXPECT_EQ(host::IsSafeDataName(c.name), c.safe) << c.name;
}

TEST_F(FilesTest, WritesReuseAnExistingCaseVariantAndReplaceAtomically) {
  Touch("qv.ini", "old");
  ASSERT_TRUE(host::WriteFileAtomic("QV.ini", "new", 3));
  EXPECT_EQ(Slurp("qv.ini"), "new");
  EXPECT_FALSE(fs::exists("QV.ini") && !fs::equivalent("QV.ini", "qv.ini"));
  // No temporary file is left behind.
  int files = 0;
  for (auto& e : fs::directory_iterator(".")) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(FilesTest, AReplacedFileKeepsItsPermissions) {
  for (const fs::perms perms : {fs::perms(0600), fs::perms(0640), fs::perms(0755)}) {
    Touch("QV.ini", "old");
    fs::permissions("QV.ini", perms);
    ASSERT_TRUE(host::WriteFileAtomic("qv.ini", "new", 3));
    EXPECT_EQ(Slurp("QV.ini"), "new");
    EXPECT_EQ(fs::status("QV.ini").permissions(), perms) << std::oct << static_cast<int>(perms);
  }
  // A new file is an ordinary one, not the temporary file's private mode.
  ASSERT_TRUE(host::WriteFileAtomic("Save01.dat", "s", 1));
  EXPECT_EQ(fs::status("Save01.dat").permissions(), fs::perms(0644));
}

TEST_F(FilesTest, AFailedWriteKeepsTheOldFile) {
  Touch("Save00.dat", "precious");
  // A file-size limit makes the write fail half-way, even for root.
  struct rlimit old {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit tiny = old;
  tiny.rlim_cur = 16;
  auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &tiny), 0);
  const std::string big(4096, 'z');
  bool ok = host::WriteFileAtomic("Save00.dat", big.data(), big.size());
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(ok);
  EXPECT_EQ(Slurp("Save00.dat"), "precious");
  int files = 0;
  for (auto& e : fs::directory_iterator(".")) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

// A write killed half-way leaves its temporary file behind. The sweep at
// start takes it and every other plain file under the write's own temporary
// name that no running write holds, in the directory it is given only, and
// leaves every other name alone.
TEST_F(FilesTest, LeftoverTemporariesOfTheAtomicWriteGoAndNothingElse) {
  Touch("QV.ini", "old");
  const pid_t pid = ::fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    // The file-size limit's signal kills the writer in the middle of its write.
    struct rlimit none {};
    ::setrlimit(RLIMIT_CORE, &none);
    struct rlimit tiny {};
    tiny.rlim_cur = tiny.rlim_max = 16;
    ::setrlimit(RLIMIT_FSIZE, &tiny);
    const std::string big(4096, 'z');
    host::WriteFileAtomic("QV.ini", big.data(), big.size());
    ::_exit(0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
  std::vector<fs::path> killed;
  for (auto& e : fs::directory_iterator("."))
    if (e.path().filename() != "QV.ini") killed.push_back(e.path().filename());
  ASSERT_EQ(killed.size(), 1u) << "the killed write's temporary file";

  const char* const leftovers[] = {".qvtmp-a1B2c3", ".qvtmp-ZZZZZZ", ".qvtmp-000000"};
  const char* const others[] = {".qvtmp-a1B2c",  ".qvtmp-a1B2c34", ".qvtmp-a1B2c3.bak", ".qvtmp-a1-2c3",
                                "qvtmp-a1B2c3",  ".QVTMP-a1B2c3",  "x.qvtmp-a1B2c3",    ".qvtmp_a1B2c3",
                                ".qvtmp-a1B2c3~"};
  for (const char* name : leftovers) Touch(name, "half");
  for (const char* name : others) Touch(name, "mine");
  Touch("Data/.qvtmp-d4E5f6", "elsewhere");
  fs::create_directory(".qvtmp-dir123");
  Touch("target", "t");
  fs::create_symlink("target", ".qvtmp-link12");
  // A write in progress, in this game or another one started beside it, holds its file.
  Touch(".qvtmp-live12", "writing");
  const int held = ::open(".qvtmp-live12", O_RDONLY);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  EXPECT_EQ(host::RemoveLeftoverTemporaries(fs::current_path()), 4);
  EXPECT_FALSE(fs::exists(killed[0]));
  for (const char* name : leftovers) EXPECT_FALSE(fs::exists(name)) << name;
  for (const char* name : others) EXPECT_EQ(Slurp(name), "mine") << name;
  EXPECT_EQ(Slurp("Data/.qvtmp-d4E5f6"), "elsewhere");
  EXPECT_TRUE(fs::is_directory(".qvtmp-dir123"));
  EXPECT_TRUE(fs::is_symlink(".qvtmp-link12"));
  EXPECT_EQ(Slurp("target"), "t");
  EXPECT_EQ(Slurp(".qvtmp-live12"), "writing");
  EXPECT_EQ(Slurp("QV.ini"), "old");
  // Once its writer has gone, its file is a leftover too.
  ::close(held);
  EXPECT_EQ(host::RemoveLeftoverTemporaries(fs::current_path()), 1);
  EXPECT_FALSE(fs::exists(".qvtmp-live12"));
  // A finished write leaves nothing to sweep.
  ASSERT_TRUE(host::WriteFileAtomic("QV.ini", "new", 3));
  EXPECT_EQ(host::RemoveLeftoverTemporaries(fs::current_path()), 0);
  EXPECT_EQ(Slurp("QV.ini"), "new");
}

TEST_F(FilesTest, StreamedReads) {
  Touch("BGM/Title.wav", "0123456789");
  host::File f;
  ASSERT_TRUE(f.Open("bgm\\title.wav"));
  EXPECT_EQ(f.Size(), 10);
  char buf[4] = {};
  EXPECT_EQ(f.Read(buf, 4), 4u);
  EXPECT_EQ(std::string(buf, 4), "0123");
  EXPECT_TRUE(f.Seek(8));
  EXPECT_EQ(f.Read(buf, 4), 2u);
  EXPECT_EQ(f.Read(buf, 4), 0u);
  EXPECT_FALSE(f.Seek(-1));
  EXPECT_FALSE(host::File().Open("BGM"));  // a directory is not a file
}

// The start directory is a native path: its UTF-8 name is never split as
// Shift-JIS, where the bytes of "あ" (E3 81 82) or "保存" (... E5 AD 98) would
// swallow the backslash that follows them.
TEST_F(FilesTest, AStartDirectoryWithAJapaneseNameStaysWhole) {
  for (const char8_t* name : {u8"あ", u8"保存", u8"a b", u8"x\\y"}) {
    const fs::path start = dir_ / fs::path(std::u8string(name));
    SCOPED_TRACE(start.string());
    Touch(start / "Data" / "TilePat01.dat", "tiles");
    const std::string native = start.string();
    auto found = host::ResolveExisting(native + "\\data\\tilepat01.dat");
    ASSERT_TRUE(found);
    EXPECT_EQ(Slurp(*found), "tiles");
    EXPECT_FALSE(host::ResolveExisting(native + "\\Data\\TilePat02.dat"));
    // A write lands inside the start directory, reusing the file's spelling.
    Touch(start / "qv.ini", "old");
    ASSERT_TRUE(host::WriteFileAtomic(native + "\\QV.ini", "new", 3));
    EXPECT_EQ(Slurp(start / "qv.ini"), "new");
    EXPECT_FALSE(fs::exists(start / "QV.ini") && !fs::equivalent(start / "QV.ini", start / "qv.ini"));
    // A new file is made there, under its own name.
    ASSERT_TRUE(host::WriteFileAtomic(native + "\\Save00.dat", "s", 1));
    EXPECT_EQ(Slurp(start / "Save00.dat"), "s");
  }
  // Nothing was written beside the start directories.
  for (const auto& e : fs::directory_iterator(dir_)) EXPECT_TRUE(e.is_directory()) << e.path();
}

// A name in its exact spelling is found without reading any directory; other
// spellings are sought only where the exact one is missing, with the same
// result as before.
TEST_F(FilesTest, TheExactNameIsTriedBeforeTheDirectoryIsRead) {
  Touch("Stage/Stage01.dat", "a");
  Touch("Demo/\x95\x5C.txt", "b");
  struct Case {
    const char* path;
    const char* found;  // nullptr: missing
    uint64_t listings;
  };
  const Case cases[] = {
      {"Stage\\Stage01.dat", "Stage/Stage01.dat", 0},
      {"STAGE\\stage01.DAT", "Stage/Stage01.dat", 2},
      {"Stage\\stage01.dat", "Stage/Stage01.dat", 1},
      {"Demo\\\x95\x5C.txt", "Demo/\x95\x5C.txt", 0},
      {"demo\\\x95\x5C.TXT", "Demo/\x95\x5C.txt", 2},
      {"Stage\\Stage02.dat", nullptr, 2},  // the exact directory, then its other spellings
      {"Nothing\\Stage01.dat", nullptr, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const uint64_t before = host::DirectoryListings();
    auto found = host::ResolveExisting(c.path);
    EXPECT_EQ(host::DirectoryListings() - before, c.listings);
    if (!c.found) {
      EXPECT_FALSE(found);
      continue;
    }
    ASSERT_TRUE(found);
    EXPECT_EQ(found->generic_string(), c.found);
  }
  // With the start directory in front, its own names are never listed.
  const uint64_t before = host::DirectoryListings();
  EXPECT_TRUE(host::ResolveExisting(fs::current_path().string() + "\\Stage\\Stage01.dat"));
  EXPECT_EQ(host::DirectoryListings() - before, 0u);
}

// Whether a directory holds any of many names takes one read of it, the
// names matched in any letter case as the resolver matches them.
TEST_F(FilesTest, ADirectoryIsAskedForManyNamesInOneRead) {
  Touch("Graphic/07pPALETTE.bin");
  Touch("Graphic/\x82\x61.bin");  // a double-byte character whose second byte is a letter
  fs::create_directories("Graphic/Sub");
  struct Case {
    const char* dir;
    std::vector<std::string> names;
    bool held;
    uint64_t listings;
  };
  const Case cases[] = {
      {"Graphic", {"06pPalette.bin", "07pPalette.bin"}, true, 1},
      {"graphic", {"07ppalette.BIN"}, true, 2},  // the directory's own spelling is sought first
      {"Graphic", {"\x82\x61.BIN"}, true, 1},
      {"Graphic", {"\x82\x41.bin"}, false, 1},  // a double-byte character is never folded
      {"Graphic", {"sub"}, true, 1},
      {"Graphic", {"08pPalette.bin", "07pPalette.bi"}, false, 1},
      {"Graphic", {}, false, 1},
      {"Nothing", {"07pPalette.bin"}, false, 1},
      {"Graphic\\07pPALETTE.bin", {"07pPalette.bin"}, false, 0},  // a file holds nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dir);
    const uint64_t before = host::DirectoryListings();
    EXPECT_EQ(host::HoldsAnyOf(c.dir, c.names), c.held);
    EXPECT_EQ(host::DirectoryListings() - before, c.listings);
  }
}

TEST_F(FilesTest, AFileTooLargeToReadWholeIsReportedNotThrown) {
  // Sparse: it takes no room on the disk.
  { std::ofstream("huge.dat"); }
  fs::resize_file("huge.dat", uint64_t{1} << 40);
  std::vector<uint8_t> bytes(3, 7);
  EXPECT_FALSE(host::ReadWholeFile("huge.dat", bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_FALSE(host::ReadWholeFile("missing.dat", bytes));
  Touch("small.dat", "abc");
  ASSERT_TRUE(host::ReadWholeFile("SMALL.DAT", bytes));
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "abc");
}
