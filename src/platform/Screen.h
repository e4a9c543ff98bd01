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
  bool hasWindow = false;  // a window is open to show the screen in (the headless pictures count as one)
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

  // ---- further slot operations and loaders --------------------------------------
  // Slot n (-1: the next free one) as a width x height surface filled with
  // the pixel value `colour`, which is also its key; the count rises by one.
  int32_t CreateBlankPat(int32_t n, int32_t width, int32_t height, uint32_t colour);
  // Slot n's surface made w x h and filled from the rectangle (x, y, w, h)
  // of `source`; 1, or 0 after a message.
  int CopyPatFromSurface(int32_t n, const Surface* source, int32_t x, int32_t y, int32_t w, int32_t h);
  // The slot's pixels to write, `pitch` of them to a row; 1, or 0 after a message.
  int LockPat(int32_t n, uint16_t*& pixels, int32_t& pitch);
  int UnlockPat(int32_t n);
  // The whole surface filled with the pixel value; 1, or 0 without a surface.
  int FillPat(int32_t n, uint32_t colour);
  // Releases the slots from the count - 1 down to n and sets the count to n,
  // without ReleasePat's tests: a count below n is raised to it.
  void TruncatePat(int32_t n);
  // The whole current bitmap as one pattern in slot n (-1: the next free
  // one), with an optional colour key; the slot, -1 without a current
  // bitmap or when it cannot be cut.
  int32_t EntryWholeBitMap(int32_t n, uint8_t keyOn = 0, uint32_t keyColour = 0);
  // The current bitmap's 256 colours; 0 without one.
  int CopyBitMapPalette(RgbQuad (&out)[BMP_PALETTE_SIZE]) const;
  // The cutter of an 8-bit display: as EntryPat, but the bitmap's used
  // colours go into the Screen palette (from the remap base on, or into
  // entries not yet taken for a base of -1) and the pixels are drawn in the
  // colours of their entries there.
  int EntryPat8(EntryPatParam& param);
  int LoadBmpEntryPat8(const char* file, EntryPatParam& param);
  // The cutter of IMAGEFILE data: every picture in it into consecutive slots
  // from the parameter's first one, in the colours of the parameter's
  // palette or else of the Screen palette. The number registered.
  int EntryImageFile(EntryPatParam& param);
  int LoadImageFileEntryPat(const char* file, EntryPatParam& param);

  // ---- the 8-bit display palette ---------------------------------------------------
  // Attaching it to our 16-bit drawing buffer is refused as a display that
  // is not 8-bit, said once: the palette mode goes from untested to none.
  int AttachPalette8();
  int8_t GetPaletteMode() const { return paletteMode_; }
  const PaletteEntry* GetPalette() const { return palette_; }
  const uint8_t* GetPaletteTaken() const { return paletteTaken_; }

  // ---- drawing --------------------------------------------------------------
  // Rectangles of the rectangle draws hold x, y, width and height in left,
  // top, right and bottom.
  void DrawPat(DrawPatInfo& info);
  void DrawPatToPat(int32_t target, DrawPatInfo& info);
  void DrawPatRect(DrawPatInfo& info, const Rect& rect);
  void DrawPatRectToPat(int32_t target, DrawPatInfo& info, const Rect& rect);
  void DrawCell8(DrawPatInfo& info, int32_t n, const Rect* part);
  // A grid of 8x8 cells of info's pattern, `columns` x `rows` values row by
  // row: v > 0 draws cell v - 1 as DrawCell8 does, 0 leaves its place empty.
  // The grid's picture has its top-left corner at info's position, is
  // mirrored and flipped as a whole, and leaves out `cut` pixel rows at its
  // bottom. Clipped once for the grid, whole cells are copied at once; the
  // pixels are those of DrawCellGridByCell.
  void DrawCellGrid(const DrawPatInfo& info, const uint16_t* cells, int32_t columns, int32_t rows, int32_t cut);
  // The same, one clipped DrawCell8 per cell: the general path, which the grid
  // draw takes wherever its blitter does not apply.
  void DrawCellGridByCell(const DrawPatInfo& info, const uint16_t* cells, int32_t columns, int32_t rows,
                          int32_t cut) {
    DrawGridCells(info, cells, columns, rows, cut, 0);
  }
  // Off, every grid takes the general path (for checking the grid blitter
  // against it); on by default.
  void UseCellGridBlitter(bool on) { gridBlitter_ = on; }
  // Onto the screen at the display's zoom: both scales are multiplied by it.
  void DrawPatZoom(DrawPatInfo& info);
  // The whole pattern stretched to (x, y)-(x + width x scale x / 256,
  // y + height x scale y / 256) of `target`, unclipped, mirrored left-right
  // only; a destination the target cannot take is refused with a message.
  void DrawPatStretch(Surface* target, const DrawPatInfo& info);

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
  // The cells of a grid numbered fromCell and up, one DrawCell8 each.
  void DrawGridCells(const DrawPatInfo& info, const uint16_t* cells, int32_t columns, int32_t rows, int32_t cut,
                     int32_t fromCell);
  Surface* ScreenTarget() { return initialised_ ? &sysSc_ : nullptr; }
  int EntryPatCore(EntryPatParam& param, bool eightBit);
  // The steps of EntryPatCore, in the order it takes them.
  struct CellCut;
  // The Screen palette as the colours of a picture.
  void DisplayPaletteAsQuads(RgbQuad (&out)[BMP_PALETTE_SIZE]) const;
  // The colours the cells are drawn in and the entries their indices become.
  void TakeCellColours(CellCut& cut);
  // The cells row by row into the slots from `start` on; the number registered.
  int CutCellsIntoSlots(CellCut& cut, int32_t start);
  // The cell at (cx, cy) of the picture into slot n; false after the message
  // that ends the cut.
  bool EntryCell(CellCut& cut, int32_t n, int32_t cx, int32_t cy);
  // The cut cell's pixels into the slot; false after its message.
  bool FillCellSlot(CellCut& cut, Pattern& slot, int32_t n);
  // The slot keyed in the key index's colour, or unkeyed.
  void KeyCellSlot(const CellCut& cut, Pattern& slot, bool keyOn);
  // EntryImageFile's one step per picture: the next picture of the data into
  // slot n; false after the message that ends the registering.
  struct PictureRead;
  bool EntryPicture(PictureRead& read, int32_t n);

  PaletteEntry palette_[BMP_PALETTE_SIZE];
  uint8_t paletteTaken_[BMP_PALETTE_SIZE] = {};
  int8_t paletteMode_ = -1;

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
  bool initialised_ = false;  // the presenter is open and the drawing buffer made; Release clears it
  bool gridBlitter_ = true;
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
