// The host layer: everything the game needs from the machine it runs on.
//
// The game above src/host/ never sees SDL or the OS. It talks to one Host,
// installed at start: the SDL host for the real program, the headless host for
// tests, benchmarks and qv-headless. The calls are what the game asks of the
// machine and no more: a millisecond clock and a sleep, one window with its
// queue of events, the keys held now, the joysticks, a sound device and
// message boxes.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace host {

// What the window reports. Close is the user (or SIGTERM) asking the window to
// close; the game then destroys the window itself.
enum class EventType : uint8_t { Close, Activate, Deactivate, KeyDown };

struct Event {
  EventType type = EventType::Close;
  int vk = 0;  // KeyDown: Windows virtual-key code; auto-repeats come as KeyDown too
};

struct WindowConfig {
  int zoom = 1;             // whole factor, already clamped to 1..MaxZoom()
  bool fullScreen = false;  // desktop full screen, picture scaled by a whole factor
  const char* title = "Marvossen";
  // The window's icon, a BMP at a game path in the start directory: the
  // counterpart of the program's icon resource. Without it the window keeps
  // the system's default icon.
  const char* icon = "Graphic\\Icon.bmp";
};

// Result of opening the presenter (the stand-in for the display surfaces).
enum class PresenterResult : uint8_t { Ok, NoRenderer, NoTexture };

// One reading of a joystick in the multimedia joystick's terms: axes 0..65535.
struct JoystickReading {
  uint32_t x = 32767, y = 32767;
  uint32_t buttons = 0;  // bit n = button n held
};

struct JoystickCaps {
  uint32_t xMin = 0, xMax = 65535, yMin = 0, yMax = 65535;
  int buttons = 0;
  std::string name;
};

// Audio: the device pulls interleaved signed 16-bit stereo frames at `rate`.
using AudioCallback = void (*)(void* user, int16_t* out, int frames);

// The sleep of a worker thread of the game (the music worker) on the real
// clock.
class WorkerTimer {
 public:
  virtual ~WorkerTimer() = default;
  // Called by the worker; false once Cancel was called (at once, and ever after).
  virtual bool Sleep(uint32_t ms) = 0;
  // Called by the owner before it joins the worker.
  virtual void Cancel() = 0;
};

// Work run at a fixed period on a clock the host moves itself (the headless
// host's virtual clock): the period's work runs on the thread that moves the
// clock, as the clock passes each due time, so a run sounds the same every
// time and waits for no other thread. The work stops when this is destroyed.
class ClockTicker {
 public:
  virtual ~ClockTicker() = default;
};

class Host {
 public:
  virtual ~Host() = default;

  // ---- clock -------------------------------------------------------------
  virtual uint32_t Millis() = 0;            // wraps at 2^32 like timeGetTime
  virtual void Sleep(uint32_t ms) = 0;
  // The frame loop found nothing due and polls again at once. The real clock
  // moves on by itself; a virtual clock must be moved here.
  virtual void Idle() {}

  // ---- window and presenting --------------------------------------------------
  virtual int MaxZoom() = 0;  // the largest whole factor of 320x240 the desktop holds
  virtual bool OpenWindow(const WindowConfig& config) = 0;
  virtual void CloseWindow() = 0;
  virtual PresenterResult OpenPresenter(int width, int height, bool vsync) = 0;
  virtual bool IsVsyncOn() = 0;  // vsync really in effect
  // Shows a width x height RGB565 picture (pitch in pixels), scaled by the zoom.
  virtual void Present(const uint16_t* pixels, int width, int height, int pitch) = 0;

  // ---- events -----------------------------------------------------------------
  virtual bool PollEvent(Event& event) = 0;  // false when none is pending

  // ---- message boxes ----------------------------------------------------------
  // Texts are the game's own (Shift-JIS); the host converts them for display.
  virtual void ShowMessage(const char* text, const char* caption) = 0;

  // ---- problems ------------------------------------------------------------------
  // One line for whoever reads stderr or a log (UTF-8, "qv: " in front): what
  // a message box said, a file the game refused or could not find, and why.
  virtual void Report(const std::string& line);

  // ---- keyboard (GetAsyncKeyState) ---------------------------------------------
  // Bit 15: the key is held. Bit 0: pressed since the last query of this key.
  virtual int16_t AsyncKeyState(int vk) = 0;
  // The screen has changed: a quick tap still kept for a query that has not
  // come was made on the screen before, and goes.
  virtual void DropKeptTaps() {}

  // ---- joysticks (multimedia joystick) -------------------------------------------
  virtual int JoystickCount() { return 0; }  // joyGetNumDevs
  virtual bool JoystickPresent(int /*n*/) { return false; }
  virtual bool JoystickGetCaps(int /*n*/, JoystickCaps& /*caps*/) { return false; }
  virtual bool JoystickRead(int /*n*/, JoystickReading& /*reading*/) { return false; }

  // ---- audio --------------------------------------------------------------------
  // Opens the sound device; false when there is none (the game then runs silent).
  virtual bool OpenAudio(int /*rate*/, AudioCallback /*callback*/, void* /*user*/) { return false; }
  virtual void CloseAudio() {}

  // ---- worker threads -------------------------------------------------------------
  // A timer for one worker thread; the default sleeps on the real clock.
  virtual std::unique_ptr<WorkerTimer> CreateWorkerTimer();
  // Runs `tick` every `periodMs` of the host's clock, the first time
  // `periodMs` from now, until the ticker is destroyed; `tick` neither makes
  // nor destroys a ticker. Null where the clock runs by itself: the caller
  // then runs its work on a worker thread of its own.
  virtual std::unique_ptr<ClockTicker> CreateClockTicker(uint32_t /*periodMs*/, std::function<void()> /*tick*/) {
    return nullptr;
  }
};

// The host in use. Installed once by the executable before the game starts.
Host& Current();
void Install(Host* host);

// Reports a problem through the host in use (straight to stderr before one is
// installed). The text is the game's own, Shift-JIS file names and all.
void ReportProblem(std::string_view text);
// "<file>: <reason>", the file named as the game names it.
void ReportFileProblem(std::string_view file, std::string_view reason);
// The same, the first time in the program's run that `file` is named this
// way: for data a scene loads again on every visit. True when it reported.
bool ReportFileProblemOnce(std::string_view file, std::string_view reason);
// Counts `file` as named in the run without a line of its own, for a file
// told of another way (a message box that names it, say): ReportFileProblemOnce
// names it no more.
void CountFileAsNamed(std::string_view file);
// Forgets every file and asker line told so far, as a program starting anew
// would have told none (the tests start each case so).
void ForgetToldFiles();

// While one stands, the file problems reported on this thread name first who
// asked for the file (a script's line, say): "<who>: <file>: <reason>". Such
// a line is told once in the program's run, however often the asker loads
// again; the innermost asker names itself.
class FileAsker {
 public:
  explicit FileAsker(std::string who);
  ~FileAsker();
  FileAsker(const FileAsker&) = delete;
  FileAsker& operator=(const FileAsker&) = delete;
  // File problems reported while it stood, already told ones included.
  int Reported() const { return reported_; }

 private:
  friend void ReportFileProblem(std::string_view file, std::string_view reason);
  friend bool ReportFileProblemOnce(std::string_view file, std::string_view reason);
  std::string who_;
  int reported_ = 0;
  FileAsker* outer_;
};

// The machine's own monotonic clock in microseconds, whatever host runs the
// game (a virtual clock included): for timing how fast the program runs.
uint64_t WallMicros();

}  // namespace host
