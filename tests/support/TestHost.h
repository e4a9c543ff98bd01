// Test helpers: a headless host installed for the test's lifetime, one
// program-wide host with g_Screen started on it, and a temporary directory
// removed afterwards.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "host/HeadlessHost.h"
#include "platform/Screen.h"

namespace qvtest {

class InstalledHeadlessHost {
 public:
  InstalledHeadlessHost() {
    host.SetEchoMessages(false);
    host::Install(&host);
  }
  ~InstalledHeadlessHost() { host::Install(nullptr); }
  InstalledHeadlessHost(const InstalledHeadlessHost&) = delete;
  InstalledHeadlessHost& operator=(const InstalledHeadlessHost&) = delete;

  host::HeadlessHost host;
};

class TempDir {
 public:
  TempDir() {
    std::random_device rd;
    path_ = std::filesystem::temp_directory_path() / ("qv-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::filesystem::path& Path() const { return path_; }
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

inline std::string ReadText(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

inline void WriteText(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// A UTF-8 literal as plain chars: the test sources' own literals are compiled
// to Shift-JIS like the game's.
inline std::string Utf8(const char8_t* s) { return reinterpret_cast<const char*>(s); }

// Installs one program-wide headless host and starts g_Screen on it (once).
inline host::HeadlessHost& HeadlessScreen() {
  static host::HeadlessHost* h = [] {
    auto* created = new host::HeadlessHost();
    created->SetEchoMessages(false);
    host::Install(created);
    ScreenInitParam param;
    param.hasWindow = true;
    g_Screen.Init(param);
    return created;
  }();
  host::Install(h);
  return *h;
}

// Holds a test inside the generated data directory with the headless screen
// started, and releases every pattern it loaded there.
class InGeneratedData {
 public:
  InGeneratedData() : old_(std::filesystem::current_path()) {
    HeadlessScreen();
    std::filesystem::current_path(QV_TEST_DATA_DIR);
    base_ = g_Screen.GetPatternCount();
  }
  ~InGeneratedData() {
    g_Screen.TruncatePat(base_);
    std::filesystem::current_path(old_);
  }
  InGeneratedData(const InGeneratedData&) = delete;
  InGeneratedData& operator=(const InGeneratedData&) = delete;

  // The first pattern the test loaded.
  int32_t PatternBase() const { return base_; }

 private:
  std::filesystem::path old_;
  int32_t base_ = 0;
};

}  // namespace qvtest
