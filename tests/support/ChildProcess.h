// A piece of a test run in a child process of its own. A whole program run
// in this process (ProgramMain) leaves the screen, the stage, the scenes, the
// hooks and the loaded tables as its last frame left them; in a child all
// of that goes with the child, and the tests after it find the program as
// they would have without it. The child hands its findings back as bytes:
// it must not use the test macros, whose failures it could not report.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

namespace qvtest {

// Runs `body` in a forked child and puts what it returned into `result`;
// false, with the reason in `error`, when the child did not end normally.
inline bool RunInChildProcess(const std::function<std::string()>& body, std::string& result, std::string& error) {
  int fds[2];
  if (::pipe(fds) != 0) {
    error = "no pipe";
    return false;
  }
  std::fflush(nullptr);  // or the child would print the parent's pending output again
  const pid_t pid = ::fork();
  if (pid < 0) {
    ::close(fds[0]);
    ::close(fds[1]);
    error = "no fork";
    return false;
  }
  if (pid == 0) {
    ::close(fds[0]);
    int status = 0;
    try {
      const std::string out = body();
      for (size_t done = 0; done < out.size();) {
        const ssize_t n = ::write(fds[1], out.data() + done, out.size() - done);
        if (n <= 0) {
          status = 3;
          break;
        }
        done += static_cast<size_t>(n);
      }
    } catch (...) {
      status = 2;
    }
    std::fflush(nullptr);
    ::_exit(status);  // no exit handlers: they belong to the parent's test run
  }
  ::close(fds[1]);
  result.clear();
  char buffer[65536];
  for (ssize_t n; (n = ::read(fds[0], buffer, sizeof buffer)) != 0;) {
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    result.append(buffer, static_cast<size_t>(n));
  }
  ::close(fds[0]);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  error = WIFSIGNALED(status) ? "the child died of signal " + std::to_string(WTERMSIG(status))
                              : "the child exited with " + std::to_string(WEXITSTATUS(status));
  return false;
}

// The child's findings, written and read back field by field.
class Findings {
 public:
  Findings() = default;
  explicit Findings(std::string bytes) : bytes_(std::move(bytes)) {}

  template <class T>
  Findings& Put(const T& v) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes_.append(reinterpret_cast<const char*>(&v), sizeof v);
    return *this;
  }
  template <class T>
  Findings& Put(const std::vector<T>& v) {
    Put(v.size());
    for (const T& e : v) Put(e);
    return *this;
  }
  // Each read past the end gives a value-initialised T and marks the reader.
  template <class T>
  T Take() {
    if constexpr (std::is_trivially_copyable_v<T>) {
      T v{};
      if (at_ + sizeof v > bytes_.size()) {
        short_ = true;
        return v;
      }
      std::memcpy(&v, bytes_.data() + at_, sizeof v);
      at_ += sizeof v;
      return v;
    } else {
      T v;
      const size_t n = Take<size_t>();
      for (size_t i = 0; i < n && !short_; ++i) v.push_back(Take<typename T::value_type>());
      return v;
    }
  }
  bool Complete() const { return !short_ && at_ == bytes_.size(); }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  size_t at_ = 0;
  bool short_ = false;
};

}  // namespace qvtest
