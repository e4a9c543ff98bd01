#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <sys/resource.h>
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
