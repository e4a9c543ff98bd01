// The one drawing object: the 320x240 RGB565 drawing buffer, the pattern slots
// and the presenting of each frame through the host.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/BmpFormat.h"
#include "platform/Pattern.h"
#include "platform/PixelFormat.h"
#include "platform/Surface.h"

class BitMap;
class ColorTable;

constexpr int MAX_PA_NUM = 2048;
constexpr int SCREEN_WIDTH = 320;
constexpr int SCREEN_HEIGHT = 240;
// The COLORREF that names no colour.
constexpr uint32_t CLR_INVALID = 0xFFFFFFFFu;

struct ScreenInitParam {
  bool hasWindow = false;  // the window exists (stands for the HWND)
  int32_t width = SCREEN_WIDTH;
  int32_t height = SCREEN_HEIGHT;
  int32_t zoom = 256;  // 256 = 100 %
  int32_t fullScreen = 0;
  uint8_t systemMemoryBuffer = 1;
  uint8_t pageFlip = 0;
};

// Every parameter record of a pattern draw; see DrawPat and its relatives.
// The draw operations set `clip`, and DrawPat also both scales.
struct DrawPatInfo {
  int32_t PatNum = -1;
  int32_t x = 0, y = 0;
  const Rect* clip = nullptr;
  int32_t scaleX = 256, scaleY = 256;
  int32_t mirrorX = 0, mirrorY = 0;
  int32_t useClip = 1;
  int32_t target = -1;
  int32_t alpha = 64;
  uint8_t additive = 0;
  int8_t effect = 0;
  int16_t red = 0, green = 0, blue = 0;
  ColorTable* colorTable = nullptr;
};

// The parameters of cutting a bitmap into equal cells in consecutive slots.
struct EntryPatParam {
  int32_t first = -1;
  int32_t x = 0, y = 0;
  int32_t cellWidth = -1, cellHeight = -1;
  int32_t count = -1;
  int32_t remapBase = 0;
  int32_t keyIndex = 0;
  const RgbQuad* palette = nullptr;  // 256 colours instead of the bitmap's
  uint8_t placement = 0;
  BitMap* bitmap = nullptr;
  ColorTable* colorTable = nullptr;
};

class Screen {
 public:
  Screen();
  ~Screen();
  Screen(const Screen&) = delete;
  Screen& operator=(const Screen&) = delete;

  // ---- start-up and presenting ----------------------------------------------
  int Init(const ScreenInitParam& param);
  void Flip();
  void SetInactive(uint8_t inactive) { inactive_ = inactive; }
  void SetDrawFrame(uint8_t enabled) { drawEnabled_ = enabled; }
  uint8_t IsDrawEnabled() const { return drawEnabled_; }
  void Release();

  Surface& DrawBuffer() { return sysSc_; }  // m_pDDSSysSc
  const Surface& DrawBuffer() const { return sysSc_; }
  const Rect& Clip() const { return clip_; }
  int16_t Zoom() const { return zoom_; }
  bool IsInitialised() const { return initialised_; }

  // ---- pattern slots --------------------------------------------------------
  Pattern* GetPattern(int n);
  int32_t GetPatternCount() const { return patternCount_; }
  int LoadBmp(const char* file);
  void FreeBitMap();
  int EntryPat(EntryPatParam& param);
  int LoadBmpEntryPat(const char* file, EntryPatParam& param);
  // `colour` is a COLORREF (0x00BBGGRR), matched to the surface's format.
  int32_t CreatePat(int32_t n, int32_t width, int32_t height, int useKey, uint32_t colour);
  void ReleasePat(int32_t n);
  const RgbQuad* GetBitMapPalette() const;
  const BitMap* GetCurrentBitMap() const { return currentBitmap_; }
  // Copies width x height 8-bit pixels (rows top-down) into the slot's
  // surface, each index turned into its palette colour.
  int EntryBit3(int32_t slot, const uint8_t* pixels, int32_t width, int32_t height, const RgbQuad* palette);

  // ---- drawing --------------------------------------------------------------
  // Rectangles of the rectangle draws hold x, y, width and height in left,
  // top, right and bottom.
  void DrawPat(DrawPatInfo& info);
  void DrawPatToPat(int32_t target, DrawPatInfo& info);
  void DrawPatRect(DrawPatInfo& info, const Rect& rect);
  void DrawPatRectToPat(int32_t target, DrawPatInfo& info, const Rect& rect);
  void DrawCell8(DrawPatInfo& info, int32_t n, const Rect* part);

  // ---- fills ------------------------------------------------------------------
  void FillRect(const Rect* rect, uint32_t colour);
  void FillRectTo(const Rect* rect, uint32_t colour, int32_t target);
  // `rect` is clamped to the clip in place.
  void FillRectAlpha(Rect& rect, uint8_t red, uint8_t green, uint8_t blue, int32_t alpha);
  void FillRectAlpha(Rect&& rect, uint8_t red, uint8_t green, uint8_t blue, int32_t alpha) {
    FillRectAlpha(rect, red, green, blue, alpha);
  }

 private:
  friend class ScreenAccess;  // tests

  void DrawCore(Pattern& pattern, Surface* target, const Rect& clip, const DrawPatInfo& info);
  void DrawRectCore(Pattern& pattern, Surface* target, const Rect& clip, const DrawPatInfo& info,
                    const Rect& rect);
  void SoftwareDraw(const Pattern& pattern, Surface& target, const Rect& clip, const DrawPatInfo& info,
                    const Rect* rect);
  void EffectBlit(const Surface& source, bool keyed, Surface& target, const Rect& clip, const DrawPatInfo& info,
                  const Rect& rect);
  Surface* ScreenTarget() { return initialised_ ? &sysSc_ : nullptr; }

  Pattern patterns_[MAX_PA_NUM];
  int32_t patternCount_ = 0;
  BitMap* currentBitmap_ = nullptr;
  uint8_t drawEnabled_ = 0;
  uint8_t fullScreen_ = 0;
  uint8_t systemMemoryBuffer_ = 1;
  uint8_t pageFlip_ = 0;
  uint8_t inactive_ = 0;
  int16_t zoom_ = 256;
  int16_t width_ = SCREEN_WIDTH, height_ = SCREEN_HEIGHT;
  Rect clip_{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  Rect bufferRect_;  // the whole drawing buffer, for DrawPat without clip
  Rect targetClip_;  // the clip of the last draw into a pattern
  Rect windowRect_{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  Rect sourceRect_{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
  bool hasWindow_ = false;
  bool initialised_ = false;  // stands for the DirectDraw objects
  Surface sysSc_;
};

extern Screen g_Screen;

// A message box without owner and the caption "Error", for the drawing and
// sound code.
void ErrorBox(const char* text);
// A message box with its own caption.
void ShowMessageBox(const char* text, const char* caption);
// For messages on the drawing path: each distinct text is shown once per run,
// so a fault that repeats every frame cannot freeze the game with boxes.
void ErrorBoxOnce(const char* text);
// Forgets which texts ErrorBoxOnce has shown (tests).
void ForgetShownErrorBoxes();

// The pixel value a COLORREF takes on the surface: RGB16 of it for our
// 16-bit surfaces; CLR_INVALID reads the surface's first pixel instead, and
// without a surface the answer is CLR_INVALID.
uint32_t MatchColor(const Surface* surface, uint32_t colour);
