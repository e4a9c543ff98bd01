#include "platform/Screen.h"

#include <cstdio>
#include <set>
#include <string>

#include "host/Host.h"
#include "platform/PatternRelease.h"

Screen::Screen() {
  BuildBlendTable();
  // The drawing buffer is always RGB565.
  g_PixelFormat.SetMasks(0xF800, 0x07E0, 0x001F);
  // The 8-bit palette starts as ramps of red, green and blue in turn.
  for (int i = 0; i < BMP_PALETTE_SIZE; ++i) {
    const uint8_t v = static_cast<uint8_t>(255 - i);
    palette_[i] = PaletteEntry{i % 3 == 0 ? v : uint8_t{0}, i % 3 == 1 ? v : uint8_t{0}, i % 3 == 2 ? v : uint8_t{0},
                               PC_RESERVED};
  }
}

int Screen::AttachPalette8() {
  if (paletteMode_ == 0) return 1;
  // No 8-bit display surface exists to take the palette.
  if (paletteMode_ == -1) ShowMessageBox("８ビットカラーではありません。", "ERROR07");
  paletteMode_ = 0;
  return 1;
}

Screen::~Screen() { Release(); FreeBitMap(); }

int Screen::Init(const ScreenInitParam& param) {
  hasWindow_ = param.hasWindow;
  width_ = static_cast<int16_t>(param.width);
  height_ = static_cast<int16_t>(param.height);
  zoom_ = static_cast<int16_t>(param.zoom);
  fullScreen_ = param.fullScreen ? 1 : 0;
  if (fullScreen_) {
    systemMemoryBuffer_ = param.systemMemoryBuffer;
    pageFlip_ = param.pageFlip;
  } else {
    systemMemoryBuffer_ = 1;
    pageFlip_ = 0;
  }
  clip_ = Rect{0, 0, width_, height_};

  // The host's presenter shows the drawing buffer, scaled by the zoom; with
  // page flipping asked for it waits for the display's refresh, in a window
  // and in full screen alike.
  switch (host::Current().OpenPresenter(width_, height_, param.pageFlip != 0)) {
    case host::PresenterResult::Ok:
      break;
    case host::PresenterResult::NoRenderer:
      ShowMessageBox("DirectDraw object が作れませんでした。", "DDrawError");
      Release();
      return 0;
    case host::PresenterResult::NoTexture:
      ShowMessageBox("プライマリーサーフェイスを作成出来ませんでした。", "ERROR04");
      Release();
      return 0;
  }
  initialised_ = true;
  sysSc_.Resize(width_, height_);
  if (sysSc_.Width() != width_ || sysSc_.Height() != height_) {
    ShowMessageBox("システムメモリ用裏バッファを\n作成出来ませんでした。", "Error");
    Release();
    return 0;
  }
  windowRect_ = Rect{0, 0, (width_ * zoom_) >> 8, (height_ * zoom_) >> 8};
  sourceRect_ = Rect{0, 0, width_, height_};
  return 1;
}

void Screen::Flip() {
  // Active or not, the frame takes the same path: the host scales the buffer
  // by the zoom into the window or onto the full screen.
  if (!initialised_) return;
  host::Current().Present(sysSc_.Pixels(), sysSc_.Width(), sysSc_.Height(), sysSc_.Pitch());
}

namespace {
PatternReleaseListener g_releaseListener = nullptr;
}  // namespace

void SetPatternReleaseListener(PatternReleaseListener listener) { g_releaseListener = listener; }

void TellPatternsReleased(int32_t first) {
  if (g_releaseListener) g_releaseListener(first);
}

void Screen::Release() {
  for (Pattern& p : patterns_) p.Release();
  initialised_ = false;
  TellPatternsReleased(0);
}

void ShowMessageBox(const char* text, const char* caption) {
  host::Current().ShowMessage(text, caption);
}

void ErrorBox(const char* text) { ShowMessageBox(text, "Error"); }

namespace {
std::set<std::string>& ShownErrorBoxes() {
  static std::set<std::string> shown;
  return shown;
}
}  // namespace

void ErrorBoxOnce(const char* text) {
  if (ShownErrorBoxes().insert(text).second) ErrorBox(text);
}

void ForgetShownErrorBoxes() { ShownErrorBoxes().clear(); }
