// The host without a display: a virtual clock, keys from a script, the
// presented picture kept in memory. Tests, benchmarks and qv-headless run the
// real program on it.
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "host/Host.h"
#include "host/JoystickInput.h"
#include "host/WindowInput.h"

namespace host {

// One line of an input script:
//   FRAME down|up KEY           a key, by its SDL name ("A", "Return", "Left Shift")
//   FRAME joy N plug|unplug     joystick N (0-15) comes or goes
//   FRAME joy N axes X Y        its stick, each 0 to 65535 (32767 is the centre)
//   FRAME joy N down|up B       its button B (0-15)
//   FRAME deactivate|activate   the window loses or regains the focus
// Frame 0 is before the program starts: a joystick plugged at frame 0 is
// there when the pads are attached.
struct ScriptedKey {
  enum class Kind : uint8_t { Key, JoyPlug, JoyUnplug, JoyAxes, JoyButton, Focus };
  uint32_t frame = 0;  // the input changes just before this frame's update
  bool down = true;
  int vk = 0;
  Kind kind = Kind::Key;
  int joystick = 0;
  uint32_t x = 32767, y = 32767;
  int button = 0;
  bool active = true;  // Kind::Focus: the window's state from then on
};

// Parses an input script; false with a message in `error` on a bad line.
bool ParseInputScript(const std::string& text, std::vector<ScriptedKey>& out, std::string& error);

class HeadlessHost final : public Host, private WindowEventSource {
 public:
  HeadlessHost();
  ~HeadlessHost() override;

  // Ends the run (a close request) once this many frames have been presented.
  void SetFrameLimit(uint32_t frames) { frameLimit_ = frames; }
  void SetInput(std::vector<ScriptedKey> keys);
  // Presses or releases a key before the next frame's update, as a script
  // line for that frame would (input made up as the run goes).
  void ScriptKey(int vk, bool down) {
    windowEvents_.push_back({down ? WindowEvent::Kind::KeyDown : WindowEvent::Kind::KeyUp, vk});
  }
  // Called after every presented frame with its number (1 for the first).
  void SetFrameCallback(std::function<void(uint32_t frame)> callback) { onFrame_ = std::move(callback); }
  // Queues a host event for the next poll, as the game sees it (tests:
  // activation, close, keys); the keyboard state stays as it is.
  void PushEvent(const Event& e) { pending_.push_back(e); }

  // Scripted joysticks, by device number. A plugged joystick reads centred
  // with no button held until told otherwise; its caps default to the full
  // axis range and 16 buttons.
  void PlugJoystick(int n);
  void PlugJoystick(int n, const JoystickCaps& caps);
  void UnplugJoystick(int n);
  void SetJoystickReading(int n, const JoystickReading& reading);

  uint32_t PresentedFrames() const { return presented_; }
  const std::vector<uint16_t>& LastFrame() const { return lastFrame_; }
  int LastFrameWidth() const { return lastWidth_; }
  int LastFrameHeight() const { return lastHeight_; }
  const std::vector<std::string>& Messages() const { return messages_; }  // UTF-8, "caption: text"
  const std::vector<std::string>& Reports() const { return reports_; }    // UTF-8, "qv: ..."
  const WindowConfig& Window() const { return window_; }
  KeyboardState& Keyboard() { return input_.Keyboard(); }
  // What opening the presenter answers (tests of the screen's start-up failures).
  void SetPresenterResult(PresenterResult result) { presenterResult_ = result; }
  // Echo message boxes and reports to stderr (on by default).
  void SetEchoMessages(bool echo) { echoMessages_ = echo; }

  uint32_t Millis() override { return now_; }
  void Sleep(uint32_t ms) override;
  void Idle() override;
  int MaxZoom() override { return 16; }
  bool OpenWindow(const WindowConfig& config) override;
  void CloseWindow() override {}
  PresenterResult OpenPresenter(int width, int height, bool vsync) override;
  bool IsVsyncOn() override { return false; }  // no display to wait for: the timed loop runs
  void Present(const uint16_t* pixels, int width, int height, int pitch) override;
  bool PollEvent(Event& event) override;
  void ShowMessage(const char* text, const char* caption) override;
  void Report(const std::string& line) override;
  int16_t AsyncKeyState(int vk) override { return input_.AsyncKeyState(vk); }
  void DropKeptTaps() override { input_.Keyboard().DropTaps(); }
  int JoystickCount() override { return JOYSTICK_SLOTS; }
  bool JoystickPresent(int n) override;
  bool JoystickGetCaps(int n, JoystickCaps& caps) override;
  bool JoystickRead(int n, JoystickReading& reading) override;
  bool OpenAudio(int rate, AudioCallback callback, void* user) override;
  void CloseAudio() override;
  // The work runs as the virtual clock passes its due times, on the thread
  // that moves the clock.
  std::unique_ptr<ClockTicker> CreateClockTicker(uint32_t periodMs, std::function<void()> tick) override;

  // Without a device, opening the sound output fails (the game then runs silent).
  void SetAudioDevice(bool present) { audioDevicePresent_ = present; }
  // The mixed sound output, when capturing (qv-headless --audio).
  void SetAudioCapture(bool on) { captureAudio_ = on; }
  // Off: the device is there but never pulls, so nothing is mixed; and the
  // presented pictures are counted and called back but not kept
  // (qv-headless --fast, which draws nothing to keep).
  void SetAudioMixing(bool on) { mixAudio_ = on; }
  void SetKeepFrames(bool on) { keepFrames_ = on; }
  const std::vector<int16_t>& CapturedAudio() const { return captured_; }
  int AudioRate() const { return audioRate_; }

 private:
  struct ScriptedJoystick {
    bool present = false;
    JoystickCaps caps;
    JoystickReading reading;
  };
  class Ticker;
  friend class Ticker;

  void AdvanceClock(uint32_t ms);
  void PullAudio(uint64_t ms);
  void DeliverDueKeys();
  bool NextWindowEvent(WindowEvent& e) override;
  void Apply(const ScriptedKey& k);
  ScriptedJoystick* JoystickAt(int n);

  std::vector<Ticker*> tickers_;
  uint64_t elapsed_ = 0;  // virtual milliseconds since start, never wrapping
  uint32_t now_ = 0;
  uint32_t frameLimit_ = 0;  // 0: no limit
  uint32_t presented_ = 0;
  bool closeSent_ = false;
  WindowConfig window_;
  std::vector<ScriptedKey> keys_;
  size_t nextKey_ = 0;
  std::vector<Event> pending_;
  std::deque<WindowEvent> windowEvents_;  // the script's keys and focus, and the close
  std::function<void(uint32_t)> onFrame_;
  std::vector<uint16_t> lastFrame_;
  int lastWidth_ = 0, lastHeight_ = 0;
  std::vector<std::string> messages_;
  std::vector<std::string> reports_;
  bool echoMessages_ = true;
  PresenterResult presenterResult_ = PresenterResult::Ok;
  WindowInput input_;
  ScriptedJoystick joysticks_[JOYSTICK_SLOTS];

  AudioCallback audioCallback_ = nullptr;
  void* audioUser_ = nullptr;
  int audioRate_ = 0;
  uint64_t audioFramesDone_ = 0;
  uint64_t audioMillis_ = 0;
  bool captureAudio_ = false;
  bool mixAudio_ = true;
  bool keepFrames_ = true;
  bool audioDevicePresent_ = true;
  std::vector<int16_t> captured_;
};

// Set by SIGTERM and SIGINT while a headless run goes on: the run ends as if
// its window were closed.
extern std::atomic<bool> g_HeadlessStopRequested;
void InstallHeadlessSignalHandlers();

}  // namespace host
