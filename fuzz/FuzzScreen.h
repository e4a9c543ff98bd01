// A screen for the fuzz targets that draw: on a host that forgets every
// message, so that long runs do not grow, built once for the whole run.
#pragma once

#include <cstdint>

#include "host/Host.h"
#include "platform/Screen.h"

namespace fuzz {

class QuietHost final : public host::Host {
 public:
  uint32_t Millis() override { return 0; }
  void Sleep(uint32_t) override {}
  int MaxZoom() override { return 1; }
  bool OpenWindow(const host::WindowConfig&) override { return true; }
  void CloseWindow() override {}
  host::PresenterResult OpenPresenter(int, int, bool) override { return host::PresenterResult::Ok; }
  bool IsVsyncOn() override { return false; }
  void Present(const uint16_t*, int, int, int) override {}
  bool PollEvent(host::Event&) override { return false; }
  void ShowMessage(const char*, const char*) override {}
  int16_t AsyncKeyState(int) override { return 0; }
};

inline QuietHost& InstallQuietHost() {
  static QuietHost quiet;
  host::Install(&quiet);
  return quiet;
}

inline Screen& FuzzScreen() {
  static Screen* screen = [] {
    InstallQuietHost();
    auto* s = new Screen;
    s->Init(ScreenInitParam{});
    s->SetDrawFrame(1);
    return s;
  }();
  return *screen;
}

// The program-wide screen on the quiet host, for targets whose code draws
// through g_Screen (texts and the message window); started once.
inline void StartGlobalScreen() {
  static const bool started = [] {
    InstallQuietHost();
    g_Screen.Init(ScreenInitParam{});
    g_Screen.SetDrawFrame(1);
    return true;
  }();
  (void)started;
}

}  // namespace fuzz
