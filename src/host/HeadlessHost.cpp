/*
 * Runs the program without a real window, sound device or clock: input comes from a script, time
 * is virtual, and frames, sound and messages can be kept for inspection. ParseInputScript turns
 * text into ScriptedKey entries, SetInput applies those of frame 0, and PollEvent delivers the
 * rest as the count of presented frames reaches them. Sleep and Idle move the clock through
 * AdvanceClock, which pulls audio and runs the due tickers in step with it. Present therefore
 * drives the script and the frame limit, while the clock drives sound and tickers.
 */
#include "host/HeadlessHost.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <sstream>

#include "host/TextCodec.h"
#include "host/VirtualKeys.h"

namespace host {

std::atomic<bool> g_HeadlessStopRequested{false};

namespace {
// Does no more than set the atomic flag, since little else is allowed inside a signal handler;
// PollEvent later turns the flag into a Close event.
void OnStopSignal(int) { g_HeadlessStopRequested = true; }
}  // namespace

void InstallHeadlessSignalHandlers() {
  std::signal(SIGTERM, OnStopSignal);
  std::signal(SIGINT, OnStopSignal);
}

namespace {

// Both limits are inclusive. Text that is no number, or one too large for long long, fails the
// extraction, so the range test is not reached.
bool ParseNumber(std::istringstream& fields, long long low, long long high, long long& out) {
  return static_cast<bool>(fields >> out) && out >= low && out <= high;
}

// The rest of a "FRAME joy N ..." line.
bool ParseJoystickLine(std::istringstream& fields, ScriptedKey& k, std::string& what) {
  long long n = 0;
  if (!ParseNumber(fields, 0, JOYSTICK_SLOTS - 1, n)) {
    what = "a joystick number 0 to " + std::to_string(JOYSTICK_SLOTS - 1);
    return false;
  }
  k.joystick = static_cast<int>(n);
  std::string verb;
  // A missing verb leaves the string empty and ends in the last branch with its error.
  fields >> verb;
  if (verb == "plug" || verb == "unplug") {
    k.kind = verb == "plug" ? ScriptedKey::Kind::JoyPlug : ScriptedKey::Kind::JoyUnplug;
  } else if (verb == "axes") {
    long long x = 0, y = 0;
    if (!ParseNumber(fields, 0, 65535, x) || !ParseNumber(fields, 0, 65535, y)) {
      what = "axes X Y, each 0 to 65535";
      return false;
    }
    k.kind = ScriptedKey::Kind::JoyAxes;
    k.x = static_cast<uint32_t>(x);
    k.y = static_cast<uint32_t>(y);
  } else if (verb == "down" || verb == "up") {
    long long b = 0;
    // The limit also keeps the shift by k.button in Apply within 32 bits.
    if (!ParseNumber(fields, 0, 15, b)) {
      what = "a button 0 to 15";
      return false;
    }
    k.kind = ScriptedKey::Kind::JoyButton;
    k.down = verb == "down";
    k.button = static_cast<int>(b);
  } else {
    what = "plug, unplug, axes, down or up after the joystick number";
    return false;
  }
  std::string extra;
  if (fields >> extra) {
    what = "nothing after the joystick values";
    return false;
  }
  return true;
}

}  // namespace

// Entries are appended to out, which is not cleared first; after a failure it still holds those of
// the lines before the bad one. Line numbers in errors start at 1 and count blank and comment
// lines too.
bool ParseInputScript(const std::string& text, std::vector<ScriptedKey>& out, std::string& error) {
  std::istringstream in(text);
  std::string line;
  int lineNo = 0;
  long long lastFrame = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    const std::string where = "line " + std::to_string(lineNo) + ": ";
    std::istringstream fields(line);
    long long frame = -1;
    std::string action;
    // The upper limit is the largest value that survives the cast to the 32-bit frame below.
    if (!(fields >> frame >> action) || frame < 0 || frame > 0xFFFFFFFFLL) {
      error = where + "expected \"FRAME down|up KEY\" or \"FRAME joy N ...\"";
      return false;
    }
    // A script out of order is most likely a typing slip: refuse it rather
    // than play its inputs in an order its author did not write.
    if (frame < lastFrame) {
      error = where + "frame " + std::to_string(frame) + " comes after frame " + std::to_string(lastFrame) +
              "; lines must be in frame order";
      return false;
    }
    // Equal frame numbers pass the check above, so several inputs can share a frame and keep their
    // order in the script.
    lastFrame = frame;
    ScriptedKey k;
    k.frame = static_cast<uint32_t>(frame);
    if (action == "joy") {
      std::string what;
      if (!ParseJoystickLine(fields, k, what)) {
        error = where + "expected " + what;
        return false;
      }
      out.push_back(k);
      continue;
    }
    std::string key;
    // Takes the rest of the line rather than one word, so a key name may contain blanks. With
    // nothing left on the line, key stays empty, as activate and deactivate require.
    std::getline(fields >> std::ws, key);
    while (!key.empty() && (key.back() == ' ' || key.back() == '\t')) key.pop_back();
    if (action == "activate" || action == "deactivate") {
      if (!key.empty()) {
        error = where + "\"" + action + "\" takes no key";
        return false;
      }
      k.kind = ScriptedKey::Kind::Focus;
      k.active = action == "activate";
      out.push_back(k);
      continue;
    }
    if (action == "down") k.down = true;
    else if (action == "up") k.down = false;
    else {
      error = where + "\"" + action + "\" is neither down, up nor joy";
      return false;
    }
    k.vk = VirtualKeyFromName(key.c_str());
    if (k.vk == 0) {
      error = where + "unknown key \"" + key + "\"";
      return false;
    }
    out.push_back(k);
  }
  return true;
}

HeadlessHost::HeadlessHost() = default;
HeadlessHost::~HeadlessHost() = default;

// The entries must be in ascending frame order, as ParseInputScript ensures: delivery stops at the
// first one that is not yet due, and an earlier frame behind it would wait too.
void HeadlessHost::SetInput(std::vector<ScriptedKey> keys) {
  keys_ = std::move(keys);
  nextKey_ = 0;
  // Frame 0 is the machine as the program finds it at start.
  while (nextKey_ < keys_.size() && keys_[nextKey_].frame == 0) Apply(keys_[nextKey_++]);
}

// Gives null for a number outside the slots, which turns plugging, unplugging and setting a
// reading into no-ops. It does not check whether a joystick is present.
HeadlessHost::ScriptedJoystick* HeadlessHost::JoystickAt(int n) {
  return n >= 0 && n < JOYSTICK_SLOTS ? &joysticks_[n] : nullptr;
}

void HeadlessHost::PlugJoystick(int n) { PlugJoystick(n, MakeJoystickCaps(16, "Scripted joystick")); }

// Resets the whole slot first, so buttons held or axes moved before an earlier unplugging do not
// carry over.
void HeadlessHost::PlugJoystick(int n, const JoystickCaps& caps) {
  if (ScriptedJoystick* j = JoystickAt(n)) {
    *j = ScriptedJoystick{};
    j->present = true;
    j->caps = caps;
    // At rest in the middle of its range.
    j->reading.x = ((caps.xMin + caps.xMax) / 2) & 0xFFFF;
    // With a range of 0 to 65535 the centre is 65535 / 2 = 32767.
    j->reading.y = ((caps.yMin + caps.yMax) / 2) & 0xFFFF;
  }
}

void HeadlessHost::UnplugJoystick(int n) {
  if (ScriptedJoystick* j = JoystickAt(n)) j->present = false;
}

// A reading set on an unplugged slot is stored but cannot be read, and plugging the joystick in
// replaces it.
void HeadlessHost::SetJoystickReading(int n, const JoystickReading& reading) {
  if (ScriptedJoystick* j = JoystickAt(n)) j->reading = reading;
}

bool HeadlessHost::JoystickPresent(int n) {
  const ScriptedJoystick* j = JoystickAt(n);
  return j && j->present;
}

bool HeadlessHost::JoystickGetCaps(int n, JoystickCaps& caps) {
  // The presence test includes the range check, so the direct index below stays inside the array.
  if (!JoystickPresent(n)) return false;
  caps = joysticks_[n].caps;
  return true;
}

bool HeadlessHost::JoystickRead(int n, JoystickReading& reading) {
  if (!JoystickPresent(n)) return false;
  reading = joysticks_[n].reading;
  return true;
}

// Registered with its host by plain pointer and taken off the list by its own destructor, so it
// must be destroyed before the host. The first tick is due one full period after creation.
class HeadlessHost::Ticker final : public ClockTicker {
 public:
  Ticker(HeadlessHost& host, uint32_t period, std::function<void()> tick)
      : host_(host), period_(period), tick_(std::move(tick)), dueAt_(host.elapsed_ + period) {}
  ~Ticker() override {
    auto& list = host_.tickers_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  }

 private:
  friend class HeadlessHost;
  HeadlessHost& host_;
  const uint32_t period_;
  const std::function<void()> tick_;
  uint64_t dueAt_;
};

std::unique_ptr<ClockTicker> HeadlessHost::CreateClockTicker(uint32_t periodMs, std::function<void()> tick) {
  // A period of 0 would leave the ticker due at the current moment for good, and AdvanceClock
  // would never get to its target.
  auto ticker = std::make_unique<Ticker>(*this, std::max<uint32_t>(periodMs, 1), std::move(tick));
  tickers_.push_back(ticker.get());
  return ticker;
}

// Moves in steps from one due time to the next. With a ticker of period 10 created at time 0,
// advancing by 25 stops at 10 and 20 to tick and ends at 25, leaving the next tick due at 30.
// Advancing by 0 still runs whatever is due now.
void HeadlessHost::AdvanceClock(uint32_t ms) {
  const uint64_t target = elapsed_ + ms;
  for (;;) {
    // Move to the next due time of a ticker, or to the target: the sound
    // device has played up to that moment when the work due then runs.
    uint64_t next = target;
    // A due time already past counts as now; otherwise next could fall below elapsed_ and the
    // unsigned step would wrap.
    for (const Ticker* t : tickers_) next = std::min(next, std::max(t->dueAt_, elapsed_));
    const uint64_t step = next - elapsed_;
    PullAudio(step);
    elapsed_ = next;
    now_ += static_cast<uint32_t>(step);
    for (Ticker* t : tickers_) {
      if (t->dueAt_ > elapsed_) continue;
      // Set before the call, so a tick that itself advances the clock does not find its own ticker
      // still due. Counting from the current time means missed periods are not made up.
      t->dueAt_ = elapsed_ + t->period_;
      t->tick_();
    }
    if (elapsed_ >= target) break;
  }
}

void HeadlessHost::PullAudio(uint64_t ms) {
  // Leaves before audioMillis_ grows, so time spent without a device or with mixing off is not
  // played later in one burst.
  if (!audioCallback_ || audioRate_ <= 0 || !mixAudio_) return;
  // The device pulls in virtual time: as many frames as the clock has moved.
  audioMillis_ += ms;
  // Worked out from the total time, so the rounding does not add up: at a rate of 44100, ten steps
  // of 1 ms give 441 frames, not ten times 44.
  uint64_t due = audioMillis_ * static_cast<uint64_t>(audioRate_) / 1000;
  while (audioFramesDone_ < due) {
    int16_t block[2 * 256];
    int frames = static_cast<int>(std::min<uint64_t>(256, due - audioFramesDone_));
    // The count passed is in stereo frames, each two samples of the block; the last block may be
    // shorter than 256.
    audioCallback_(audioUser_, block, frames);
    if (captureAudio_) captured_.insert(captured_.end(), block, block + 2 * frames);
    audioFramesDone_ += static_cast<uint64_t>(frames);
  }
}

void HeadlessHost::Sleep(uint32_t ms) { AdvanceClock(ms); }
// Moves time by 1 ms, so a loop that waits by idling still sees the clock advance.
void HeadlessHost::Idle() { AdvanceClock(1); }

bool HeadlessHost::OpenWindow(const WindowConfig& config) {
  window_ = config;
  return true;
}

PresenterResult HeadlessHost::OpenPresenter(int, int, bool) { return presenterResult_; }

void HeadlessHost::Present(const uint16_t* pixels, int width, int height, int pitch) {
  // The pitch counts pixels, not bytes, and may exceed the width; the kept copy has its rows
  // packed without that gap.
  if (keepFrames_) {
    lastWidth_ = width;
    lastHeight_ = height;
    lastFrame_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int y = 0; y < height; ++y)
      std::copy(pixels + static_cast<size_t>(y) * pitch, pixels + static_cast<size_t>(y) * pitch + width,
                lastFrame_.begin() + static_cast<size_t>(y) * width);
  }
  // Counted before the callback, so the first frame is number 1, and a kept frame is already in
  // place when onFrame_ runs.
  ++presented_;
  if (onFrame_) onFrame_(presented_);
}

void HeadlessHost::DeliverDueKeys() {
  // Keys of frame F change before F's update, that is after F - 1 frames.
  while (nextKey_ < keys_.size() && keys_[nextKey_].frame <= presented_ + 1) {
    Apply(keys_[nextKey_++]);
  }
}

// Key and focus changes are queued as window events, while joystick changes alter the slot at once
// and show in the next JoystickRead.
void HeadlessHost::Apply(const ScriptedKey& k) {
  switch (k.kind) {
    case ScriptedKey::Kind::Key:
      windowEvents_.push_back({k.down ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp, k.vk});
      break;
    case ScriptedKey::Kind::Focus:
      windowEvents_.push_back({k.active ? WindowEvent::Kind::FocusGained : WindowEvent::Kind::FocusLost, 0});
      break;
    case ScriptedKey::Kind::JoyPlug: PlugJoystick(k.joystick); break;
    case ScriptedKey::Kind::JoyUnplug: UnplugJoystick(k.joystick); break;
    case ScriptedKey::Kind::JoyAxes:
      if (ScriptedJoystick* j = JoystickAt(k.joystick)) {
        j->reading.x = k.x;
        j->reading.y = k.y;
      }
      break;
    case ScriptedKey::Kind::JoyButton:
      if (ScriptedJoystick* j = JoystickAt(k.joystick)) {
        const uint32_t bit = 1u << k.button;
        j->reading.buttons = k.down ? (j->reading.buttons | bit) : (j->reading.buttons & ~bit);
      }
      break;
  }
}

bool HeadlessHost::NextWindowEvent(WindowEvent& e) {
  if (windowEvents_.empty()) return false;
  e = windowEvents_.front();
  windowEvents_.pop_front();
  return true;
}

bool HeadlessHost::PollEvent(Event& event) {
  DeliverDueKeys();
  // Close is queued once, behind the keys just delivered. A frameLimit_ of 0 means no limit, and a
  // stop signal works either way.
  if (!closeSent_ && ((frameLimit_ && presented_ >= frameLimit_) || g_HeadlessStopRequested)) {
    closeSent_ = true;
    windowEvents_.push_back({WindowEvent::Kind::Close, 0});
  }
  if (!pending_.empty()) {
    event = pending_.front();
    pending_.erase(pending_.begin());
    return true;
  }
  return input_.Poll(*this, event);
}

// A null caption or text counts as empty. Both are converted to UTF-8 before being joined, whereas
// Report takes its line as it is.
void HeadlessHost::ShowMessage(const char* text, const char* caption) {
  std::string line = SjisToUtf8(caption ? caption : "") + ": " + SjisToUtf8(text ? text : "");
  if (echoMessages_) std::fprintf(stderr, "%s\n", line.c_str());
  messages_.push_back(std::move(line));
}

void HeadlessHost::Report(const std::string& line) {
  if (echoMessages_) std::fprintf(stderr, "%s\n", line.c_str());
  reports_.push_back(line);
}

// Restarts the frame and time counts, so a reopened device owes nothing for the time before. A
// null callback or a rate of 0 is stored but reported as failure, and PullAudio then does nothing.
bool HeadlessHost::OpenAudio(int rate, AudioCallback callback, void* user) {
  if (!audioDevicePresent_) return false;
  audioCallback_ = callback;
  audioUser_ = user;
  audioRate_ = rate;
  audioFramesDone_ = 0;
  audioMillis_ = 0;
  return callback != nullptr && rate > 0;
}

void HeadlessHost::CloseAudio() {
  // Without a callback PullAudio returns at once; sound already captured is kept.
  audioCallback_ = nullptr;
  audioUser_ = nullptr;
}

}  // namespace host
