#include "host/Host.h"

#include <time.h>

#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <utility>

#include "host/TextCodec.h"

namespace host {
namespace {
Host* g_host = nullptr;
}

Host& Current() {
  if (!g_host) {
    std::fputs("qv: no host installed\n", stderr);
    std::abort();
  }
  return *g_host;
}

void Install(Host* h) { g_host = h; }

void Host::Report(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

void ReportProblem(std::string_view text) {
  const std::string line = "qv: " + SjisToUtf8(text);
  if (g_host) g_host->Report(line);
  else std::fprintf(stderr, "%s\n", line.c_str());
}

uint64_t WallMicros() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<uint64_t>(t.tv_sec) * 1000000u + static_cast<uint64_t>(t.tv_nsec) / 1000u;
}

namespace {
thread_local FileAsker* t_asker = nullptr;
}  // namespace

FileAsker::FileAsker(std::string who) : who_(std::move(who)), outer_(t_asker) { t_asker = this; }
FileAsker::~FileAsker() { t_asker = outer_; }

// What the run has told of its files: the files named once in the run, and
// the lines of askers, each told once however often it asks again.
struct ToldFiles {
  std::mutex mutex;
  std::set<std::string, std::less<>> named;
  std::set<std::string, std::less<>> asked;
};
ToldFiles& Told() {
  static ToldFiles told;
  return told;
}

void ReportFileProblem(std::string_view file, std::string_view reason) {
  std::string text(file);
  text += ": ";
  text += reason;
  if (FileAsker* asker = t_asker) {
    ++asker->reported_;
    text = asker->who_ + ": " + text;
    ToldFiles& told = Told();
    const std::lock_guard<std::mutex> lock(told.mutex);
    if (!told.asked.insert(text).second) return;
  }
  ReportProblem(text);
}

bool ReportFileProblemOnce(std::string_view file, std::string_view reason) {
  {
    ToldFiles& told = Told();
    const std::lock_guard<std::mutex> lock(told.mutex);
    if (!told.named.emplace(file).second) {
      // Told before, so the asker is not to name the file afresh as one it
      // did not get.
      if (FileAsker* asker = t_asker) ++asker->reported_;
      return false;
    }
  }
  ReportFileProblem(file, reason);
  return true;
}

void CountFileAsNamed(std::string_view file) {
  ToldFiles& told = Told();
  const std::lock_guard<std::mutex> lock(told.mutex);
  told.named.emplace(file);
}

void ForgetToldFiles() {
  ToldFiles& told = Told();
  const std::lock_guard<std::mutex> lock(told.mutex);
  told.named.clear();
  told.asked.clear();
}

namespace {

// Sleeps on the real clock; a cancel wakes the sleeper at once.
class RealTimeWorkerTimer final : public WorkerTimer {
 public:
  bool Sleep(uint32_t ms) override {
    std::unique_lock<std::mutex> lock(mutex_);
    cv_.wait_for(lock, std::chrono::milliseconds(ms), [this] { return cancelled_; });
    return !cancelled_;
  }
  void Cancel() override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      cancelled_ = true;
    }
    cv_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable cv_;
  bool cancelled_ = false;
};

}  // namespace

std::unique_ptr<WorkerTimer> Host::CreateWorkerTimer() { return std::make_unique<RealTimeWorkerTimer>(); }

}  // namespace host
