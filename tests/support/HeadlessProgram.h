// End-to-end helpers: the real program run as qv-headless on a copy of the
// generated data.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace qvtest {

// A fresh copy of the generated data at `to`. The program writes its settings
// at exit, so a run that must start from the generated ones needs its own.
inline void CopyGeneratedData(const std::filesystem::path& to) {
  std::filesystem::remove_all(to);
  std::filesystem::copy(QV_TEST_DATA_DIR, to, std::filesystem::copy_options::recursive);
}

// Runs qv-headless on the data directory with further arguments (paths in
// them quoted by the caller where they may hold blanks). Standard output and
// error are appended to `output`. Returns the exit status, -1 when the program
// did not exit by itself.
inline int RunHeadless(const std::filesystem::path& data, const std::string& args, std::string& output) {
  const std::string command =
      std::string("'") + QV_HEADLESS_EXE + "' --data '" + data.string() + "' " + args + " 2>&1";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (!pipe) return -1;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) output.append(buffer, n);
  const int status = ::pclose(pipe);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace qvtest
