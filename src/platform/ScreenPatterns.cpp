// Pattern slots and picture loading.
#include "platform/Screen.h"

int Pattern::CreateSurface(int width, int height) {
  width_ = static_cast<uint16_t>(width);
  height_ = static_cast<uint16_t>(height);
  surface_ = std::make_unique<Surface>(width, height);
  return 1;
}

int Pattern::CreateSoftware(int width, int height, ColorTable* table) {
  if (width <= 0 || height <= 0 || !table) return 0;
  softPixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  colorTable_ = table;
  width_ = static_cast<uint16_t>(width);
  height_ = static_cast<uint16_t>(height);
  return 1;
}

void Pattern::Release() {
  surface_.reset();
  softPixels_.clear();
  softPixels_.shrink_to_fit();
  colorTable_ = nullptr;
}

Pattern* Screen::GetPattern(int n) { return n >= 0 && n < MAX_PA_NUM ? &patterns_[n] : nullptr; }

// Picture loading comes with the BMP reader.
int Screen::LoadBmp(const char*) { return 0; }
void Screen::FreeBitMap() { currentBitmap_ = nullptr; }
int Screen::EntryPat(EntryPatParam&) { return 0; }
int Screen::LoadBmpEntryPat(const char*, EntryPatParam&) { return 0; }
const uint8_t* Screen::GetBitMapPalette() const { return nullptr; }

int32_t Screen::CreatePat(int32_t n, int32_t width, int32_t height, int useKey, uint32_t colour) {
  if (n >= MAX_PA_NUM || n < -1) return -1;
  if (n == -1) n = patternCount_;
  if (n >= MAX_PA_NUM || width <= 0 || height <= 0) return -1;
  Pattern& p = patterns_[n];
  if (!p.CreateSurface(width, height)) return -1;
  p.surface_->hasColorKey = useKey != 0;
  p.surface_->colorKey = static_cast<uint16_t>(colour);
  p.colorKeyed_ = useKey ? 1 : 0;
  ++patternCount_;
  return n;
}

void Screen::ReleasePat(int32_t n) {
  if (patternCount_ == 0 || static_cast<uint32_t>(patternCount_) < static_cast<uint32_t>(n)) return;
  while (patternCount_ > n) {
    --patternCount_;
    patterns_[patternCount_].Release();
  }
}
