// The IMAGEFILE reader and its cutter over arbitrary bytes: the blocks are
// read as the cutter reads them, into surfaces or, when the first byte after
// the tag says so, software patterns, which are then drawn.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "host/Host.h"
#include "platform/BitMap.h"
#include "platform/ColorTable.h"
#include "platform/Screen.h"

namespace {

// A host that forgets every message, so that long runs do not grow.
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

Screen& FuzzScreen() {
  static QuietHost quiet;
  static Screen* screen = [] {
    host::Install(&quiet);
    auto* s = new Screen;
    s->Init(ScreenInitParam{});
    s->SetDrawFrame(1);
    return s;
  }();
  return *screen;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Screen& screen = FuzzScreen();
  BitMap bmp;
  if (!bmp.LoadImageFileFromMemory(data, size)) return 0;
  static ColorTable table;
  if (table.GetCount() == 0) table.Create(256);
  EntryPatParam param;
  param.bitmap = &bmp;
  param.keyIndex = size > 10 && (data[10] & 1) ? 0 : -1;
  if (size > 10 && (data[10] & 2)) param.colorTable = &table;
  if (size > 10 && (data[10] & 4)) param.first = 2040;
  const int registered = screen.EntryImageFile(param);
  if (registered > 0 && registered > param.count) __builtin_trap();
  for (int i = 0; i < registered && i < 8; ++i) {
    DrawPatInfo info;
    info.PatNum = param.first + i;
    info.x = -3 + 40 * i;
    info.y = 235 - 30 * i;
    info.mirrorX = i & 1;
    screen.DrawPat(info);
  }
  screen.ReleasePat(0);
  return 0;
}
