// Pattern slots and picture loading: the bitmap cutter, canvases and the
// conversion of palette colours into the drawing buffer's pixels.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <vector>

#include "platform/BitMap.h"
#include "platform/Blitters.h"
#include "platform/ColorTable.h"
#include "platform/OverwriteVector.h"
#include "platform/PatternRelease.h"
#include "platform/Screen.h"

namespace {
// A surface larger than this is refused like one the device cannot make.
constexpr int64_t MAX_SURFACE_PIXELS = 16 * 1024 * 1024;

const char ENTRY_PAT_CAPTION[] = "EntryPat のエラー";
}  // namespace

// ---- Pattern ------------------------------------------------------------------

int Pattern::CreateSurface(bool haveDevice, int32_t width, int32_t height, NewPixels pixels) {
  if (!haveDevice) {
    ErrorBox("不正なダイレクトドロウへのポインタです");
    return 0;
  }
  width_ = static_cast<uint16_t>(width);
  height_ = static_cast<uint16_t>(height);
  surface_.reset();
  locked_ = false;
  // Software pixels left in the slot were made for another size; drawn with
  // this one they would be read past their end.
  softPixels_.reset();
  colorTable_ = nullptr;
  if (!CanMakeSurface(width, height)) {
    ErrorBox("新しいサーフェイスを作ることが出来ませんでした。");
    return 0;
  }
  surface_ = std::make_unique<Surface>();
  if (pixels == NewPixels::Black) surface_->Resize(width, height);
  else surface_->ResizeForOverwrite(width, height);
  return 1;
}

bool Pattern::CanMakeSurface(int32_t width, int32_t height) {
  return width > 0 && height > 0 && width <= 0xFFFF && height <= 0xFFFF &&
         int64_t{width} * height <= MAX_SURFACE_PIXELS;
}

int Pattern::SetColorKeyValue(uint32_t value) {
  if (!surface_) return 0;
  surface_->hasColorKey = true;
  surface_->colorKey = static_cast<uint16_t>(value);
  colorKeyed_ = 1;
  return 1;
}

int Pattern::SetColorKey(uint8_t on, uint32_t colour) {
  if (IsSoftware()) {
    colorKeyed_ = on;
    return 1;
  }
  if (!surface_) return 0;
  if (on) {
    surface_->hasColorKey = true;
    surface_->colorKey = static_cast<uint16_t>(colour);
    colorKeyed_ = 1;
  } else {
    colorKeyed_ = 0;  // the surface keeps the key it had
  }
  return 1;
}

int Pattern::CreateSoftware(int32_t width, int32_t height, ColorTable* table) {
  if (width <= 0 || height <= 0 || width > 0xFFFF || height > 0xFFFF || !table) return 0;
  softPixels_.reset(new (std::nothrow) uint8_t[static_cast<size_t>(width) * static_cast<size_t>(height)]());
  if (!softPixels_) return 0;
  colorTable_ = table;
  width_ = static_cast<uint16_t>(width);
  height_ = static_cast<uint16_t>(height);
  return 1;
}

int Pattern::FillSoftware(const uint8_t* pixels, int32_t width, int32_t height) {
  if (!softPixels_ || !pixels) return 0;
  // Never more rows or columns than the slot holds.
  const int32_t rows = std::min<int32_t>(height, height_), cols = std::min<int32_t>(width, width_);
  for (int32_t y = 0; y < rows; ++y)
    if (cols > 0)
      std::memcpy(softPixels_.get() + static_cast<size_t>(y) * width_,
                  pixels + static_cast<size_t>(y) * static_cast<size_t>(width), static_cast<size_t>(cols));
  return 1;
}

int Pattern::Fill(const Rect* rect, uint32_t colour) {
  if (!surface_ || (rect && (rect->left >= rect->right || rect->top >= rect->bottom))) return 0;
  const Rect r = rect ? *rect : Rect{0, 0, surface_->Width(), surface_->Height()};
  if (!surface_->Holds(r)) return -1;
  blit::Fill(surface_->Row(r.top) + r.left, surface_->Pitch(), r.right - r.left, r.bottom - r.top,
             static_cast<uint16_t>(colour));
  return 0;
}

void Pattern::Release() {
  surface_.reset();
  locked_ = false;
  softPixels_.reset();
  colorTable_ = nullptr;
}

// ---- colours --------------------------------------------------------------------

uint32_t MatchColor(const Surface* surface, uint32_t colour) {
  if (!surface || surface->Width() == 0 || surface->Height() == 0) return CLR_INVALID;
  // Writing the colour to a pixel and reading it back gives the value the
  // surface's format makes of it; for our surfaces that is RGB16.
  if (colour == CLR_INVALID) return surface->At(0, 0);
  return RGB16(static_cast<uint8_t>(colour), static_cast<uint8_t>(colour >> 8), static_cast<uint8_t>(colour >> 16));
}

int Screen::EntryBit3(int32_t slot, const uint8_t* pixels, int32_t width, int32_t height,
                      const RgbQuad* palette) {
  Pattern* p = GetPattern(slot);
  if (!p || (!p->GetSurface() && !p->SoftPixels())) {
    ErrorBox("サーフェイスが作られていないのに\nEntryBit を実行しました");
    return 0;
  }
  Surface* s = p->GetSurface();
  if (!s) {
    ErrorBox("ＤＣの取得に失敗しました。");
    return 0;
  }
  if (!pixels || !palette || width <= 0 || height <= 0) {
    ErrorBox("ＤＩＢの作成に失敗しました。");
    return 0;
  }
  // The same conversion as MatchColor, so that a key taken from palette
  // entry k matches exactly the pixels of index k.
  uint16_t lut[BMP_PALETTE_SIZE];
  for (int i = 0; i < BMP_PALETTE_SIZE; ++i) lut[i] = RGB16(palette[i].red, palette[i].green, palette[i].blue);
  const int rows = std::min(height, s->Height()), cols = std::min(width, s->Width());
  for (int y = 0; y < rows; ++y) {
    const uint8_t* in = pixels + static_cast<size_t>(y) * static_cast<size_t>(width);
    uint16_t* out = s->Row(y);
    for (int x = 0; x < cols; ++x) out[x] = lut[in[x]];
  }
  return 1;
}

// ---- slots ----------------------------------------------------------------------

Pattern* Screen::GetPattern(int n) { return n >= 0 && n < MAX_PA_NUM ? &patterns_[n] : nullptr; }

int Screen::LoadBmp(const char* file) {
  FreeBitMap();
  BitMap* bitmap = new (std::nothrow) BitMap;
  if (!bitmap) {
    ShowMessageBox("メモリが足りません。", "Error");
    return 0;
  }
  if (!bitmap->LoadBmp(file)) {
    delete bitmap;
    return 0;
  }
  currentBitmap_ = bitmap;
  return 1;
}

void Screen::FreeBitMap() {
  delete currentBitmap_;
  currentBitmap_ = nullptr;
}

const RgbQuad* Screen::GetBitMapPalette() const { return currentBitmap_ ? currentBitmap_->GetPalette() : nullptr; }

int Screen::LoadBmpEntryPat(const char* file, EntryPatParam& param) {
  LoadBmp(file);
  if (!currentBitmap_) return 0;
  const int registered = EntryPat(param);
  FreeBitMap();
  return registered;
}

int Screen::EntryPat(EntryPatParam& param) { return EntryPatCore(param, false); }

int Screen::EntryPat8(EntryPatParam& param) { return EntryPatCore(param, true); }

int Screen::LoadBmpEntryPat8(const char* file, EntryPatParam& param) {
  LoadBmp(file);
  if (!currentBitmap_) return 0;
  const int registered = EntryPat8(param);
  FreeBitMap();
  return registered;
}

namespace {
// The raw values are compared, so -1 never fails the first two tests. A
// slot below -1, an origin before the picture or cells without area would
// reach outside the slots or the picture, and are refused the same way.
bool CellGridFits(const EntryPatParam& param, int64_t W, int64_t H, int64_t cw, int64_t ch) {
  if (int64_t{param.x} + param.cellWidth > W || int64_t{param.y} + param.cellHeight > H || param.first < -1 ||
      param.x < 0 || param.y < 0 || cw <= 0 || ch <= 0 || cw * ch > BitMap::MAX_IMAGE_BYTES) {
    char text[160];
    std::snprintf(text, sizeof text, "type=%d, x=%d, y=%d, w=%d, h=%d, bw=%d, bh=%d", 0, param.x, param.y,
                  param.cellWidth, param.cellHeight, static_cast<int>(W), static_cast<int>(H));
    ShowMessageBox("指定したサイズが大きすぎます", ENTRY_PAT_CAPTION);
    ErrorBox(text);
    return false;
  }
  return true;
}

// Only a cell that holds the key index is keyed: the others take the
// cheaper unkeyed copy.
bool HoldsKeyIndex(const OverwriteVector<uint8_t>& cell, int32_t keyIndex) {
  return keyIndex != -1 && std::memchr(cell.data(), static_cast<uint8_t>(keyIndex), cell.size());
}
}  // namespace

// What every cell of one cut shares: the picture and its grid, the cell
// being cut and the colours the cells are drawn in.
struct Screen::CellCut {
  BitMap& bitmap;
  const EntryPatParam& param;
  bool eightBit;
  int64_t W, H, cw, ch;
  OverwriteVector<uint8_t> cell;
  RgbQuad palette[BMP_PALETTE_SIZE];
  uint8_t remap[BMP_PALETTE_SIZE];
};

int Screen::EntryPatCore(EntryPatParam& param, bool eightBit) {
  BitMap* bitmap = param.bitmap ? param.bitmap : currentBitmap_;
  if (!bitmap) {
    ErrorBox("ビットマップが関連付けられていません。");
    return 0;
  }
  if (param.first != -1 && param.first > MAX_PA_NUM) {
    ShowMessageBox("読みこむ数が大きすぎます。", "ERROR");
    return 0;
  }
  const int32_t start = param.first == -1 ? patternCount_ : param.first;
  const int64_t W = bitmap->GetWidth(), H = bitmap->GetHeight();
  const int64_t cw = param.cellWidth == -1 ? W : param.cellWidth;
  const int64_t ch = param.cellHeight == -1 ? H : param.cellHeight;
  if (!CellGridFits(param, W, H, cw, ch)) return 0;

  CellCut cut{*bitmap, param, eightBit, W, H, cw, ch, OverwriteVector<uint8_t>(static_cast<size_t>(cw * ch)), {}, {}};
  TakeCellColours(cut);
  param.first = start;
  if (param.count == -1) param.count = static_cast<int32_t>((W / cw) * (H / ch));
  const int registered = CutCellsIntoSlots(cut, start);
  if (bitmap == currentBitmap_) param.bitmap = nullptr;
  return registered;
}

void Screen::DisplayPaletteAsQuads(RgbQuad (&out)[BMP_PALETTE_SIZE]) const {
  for (int i = 0; i < BMP_PALETTE_SIZE; ++i) out[i] = RgbQuad{palette_[i].blue, palette_[i].green, palette_[i].red, 0};
}

void Screen::TakeCellColours(CellCut& cut) {
  for (int i = 0; i < BMP_PALETTE_SIZE; ++i) cut.remap[i] = static_cast<uint8_t>(i);
  if (cut.eightBit) {
    // The picture's colours join the display palette; its pixels become
    // the entries they went to, drawn in those entries' colours.
    cut.bitmap.MarkUsedColors();
    if (cut.param.remapBase == -1) cut.bitmap.MergePalette(palette_, paletteTaken_, cut.remap);
    else cut.bitmap.CopyPaletteRun(palette_, cut.param.remapBase, cut.remap);
    DisplayPaletteAsQuads(cut.palette);
  } else if (cut.param.palette) {
    std::memcpy(cut.palette, cut.param.palette, sizeof cut.palette);
  } else {
    cut.bitmap.CopyPalette(cut.palette);
  }
}

int Screen::CutCellsIntoSlots(CellCut& cut, int32_t start) {
  const EntryPatParam& param = cut.param;
  int64_t c = 0, r = 0;
  int registered = 0;
  for (int64_t i = start; i < int64_t{start} + param.count; ++i) {
    if (i >= MAX_PA_NUM) {
      ShowMessageBox("i が MAX_PA_NUM を超えました。", ENTRY_PAT_CAPTION);
      break;
    }
    if (param.x + c * cut.cw >= cut.W) {
      c = 0;
      ++r;
    }
    if (param.y + r * cut.ch >= cut.H) {
      ShowMessageBox("BitMap 終端に来ました。", ENTRY_PAT_CAPTION);
      break;
    }
    const int32_t cx = static_cast<int32_t>(param.x + c * cut.cw), cy = static_cast<int32_t>(param.y + r * cut.ch);
    if (!EntryCell(cut, static_cast<int32_t>(i), cx, cy)) break;
    ++c;
    ++registered;
    if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(patternCount_)) ++patternCount_;
  }
  return registered;
}

bool Screen::EntryCell(CellCut& cut, int32_t n, int32_t cx, int32_t cy) {
  const int32_t cw = static_cast<int32_t>(cut.cw), ch = static_cast<int32_t>(cut.ch);
  Pattern& slot = patterns_[n];
  slot.SetSlotNumber(n);
  if (!cut.param.colorTable) {
    // The cell's pixels are written over the whole surface just below.
    if (!slot.CreateSurface(initialised_, cw, ch, NewPixels::Overwritten)) {
      ShowMessageBox("サーフェイスを作成出来ませんでした。", ENTRY_PAT_CAPTION);
      return false;
    }
  } else {
    slot.CreateSoftware(cw, ch, cut.param.colorTable);
  }
  if (!cut.bitmap.CutBit(cut.cell.data(), cx, cy, cw, ch)) {
    ShowMessageBox("CutBit がエラーを返しました。", ENTRY_PAT_CAPTION);
    slot.Fill(nullptr, 0);  // left black, as a new surface is
    return false;
  }
  const bool keyOn = HoldsKeyIndex(cut.cell, cut.param.keyIndex);
  if (cut.eightBit)
    for (uint8_t& px : cut.cell) px = cut.remap[px];
  if (!FillCellSlot(cut, slot, n)) return false;
  KeyCellSlot(cut, slot, keyOn);
  return true;
}

bool Screen::FillCellSlot(CellCut& cut, Pattern& slot, int32_t n) {
  const int32_t cw = static_cast<int32_t>(cut.cw), ch = static_cast<int32_t>(cut.ch);
  if (cut.param.colorTable) {
    slot.FillSoftware(cut.cell.data(), cw, ch);
    return true;
  }
  if (EntryBit3(n, cut.cell.data(), cw, ch, cut.palette)) return true;
  ShowMessageBox(!cut.eightBit ? "EntryBit3 がエラーを返しました。"
                 : paletteMode_ != 0 ? "EntryBit がエラーを返しました。"
                                     : "EntryBit2 がエラーを返しました。",
                 ENTRY_PAT_CAPTION);
  slot.Fill(nullptr, 0);
  return false;
}

void Screen::KeyCellSlot(const CellCut& cut, Pattern& slot, bool keyOn) {
  const uint8_t k = static_cast<uint8_t>(cut.param.keyIndex);
  if (!keyOn) {
    slot.SetColorKey(0, 0);
  } else if (cut.param.colorTable) {
    slot.SetColorKey(1, cut.remap[k]);
  } else if (cut.eightBit) {
    // Set by value: the pixel of the entry the key index went to.
    const PaletteEntry& e = palette_[cut.remap[k]];
    slot.SetColorKeyValue(RGB16(e.red, e.green, e.blue));
  } else {
    slot.SetColorKey(1, MatchColor(slot.GetSurface(), static_cast<uint32_t>(cut.palette[k].red) |
                                                          static_cast<uint32_t>(cut.palette[k].green) << 8 |
                                                          static_cast<uint32_t>(cut.palette[k].blue) << 16));
  }
}

int32_t Screen::CreatePat(int32_t n, int32_t width, int32_t height, int useKey, uint32_t colour) {
  if (n >= MAX_PA_NUM || n < -1) return -1;
  if (n == -1) n = patternCount_;
  if (n >= MAX_PA_NUM) return -1;  // every slot is taken
  Pattern& p = patterns_[n];
  if (!p.CreateSurface(initialised_, width, height)) return -1;
  if (useKey) p.SetColorKey(1, MatchColor(p.GetSurface(), colour));
  else p.SetColorKey(0, 0);
  // The count names slots, so it never passes the last one.
  if (patternCount_ < MAX_PA_NUM) ++patternCount_;
  return n;
}

void Screen::ReleasePat(int32_t n) {
  if (patternCount_ == 0 || static_cast<uint32_t>(patternCount_) < static_cast<uint32_t>(n)) return;
  while (patternCount_ > n) {
    --patternCount_;
    patterns_[patternCount_].Release();
  }
  TellPatternsReleased(n);
}

// ---- further slot operations ------------------------------------------------------

int32_t Screen::CreateBlankPat(int32_t n, int32_t width, int32_t height, uint32_t colour) {
  if (n < -1) return -1;
  const int32_t slot = n == -1 ? patternCount_ : n;
  if (slot >= MAX_PA_NUM) {
    ShowMessageBox("読みこむ数が大きすぎます。", "ERROR");
    return 0;
  }
  Pattern& p = patterns_[slot];
  if (!initialised_ || !Pattern::CanMakeSurface(width, height)) {
    ShowMessageBox("サーフェイスを作成出来ませんでした。", ENTRY_PAT_CAPTION);
    return -1;
  }
  p.CreateSurface(true, width, height, NewPixels::Overwritten);
  p.Fill(nullptr, colour);
  p.SetColorKeyValue(colour);
  if (patternCount_ < MAX_PA_NUM) ++patternCount_;
  return slot;
}

int Screen::CopyPatFromSurface(int32_t n, const Surface* source, int32_t x, int32_t y, int32_t w, int32_t h) {
  if (!source) {
    ShowMessageBox("不正なサーフェイスへのポインタです", "EntryPatError");
    return 0;
  }
  Pattern* p = GetPattern(n);
  if (!p) return 0;
  // The pixels are taken before the slot's surface is made anew: the source
  // may be that very surface.
  const Rect r{x, y, static_cast<int32_t>(int64_t{x} + w), static_cast<int32_t>(int64_t{y} + h)};
  const bool copyable = int64_t{x} + w <= INT32_MAX && int64_t{y} + h <= INT32_MAX && source->Holds(r);
  std::vector<uint16_t> pixels;
  if (copyable) {
    pixels.reserve(static_cast<size_t>(w) * static_cast<size_t>(h));
    for (int32_t row = 0; row < h; ++row)
      pixels.insert(pixels.end(), source->Row(y + row) + x, source->Row(y + row) + x + w);
  }
  if (!p->CreateSurface(initialised_, w, h, NewPixels::Overwritten)) return 0;
  if (!copyable) {
    char text[80];
    std::snprintf(text, sizeof text, "サーフェイスに画像をコピーできませんでした。%d", n);
    ShowMessageBox(text, "EntryPatError");
    p->Release();
    return 0;
  }
  Surface& s = *p->GetSurface();
  for (int32_t row = 0; row < h; ++row)
    std::copy(pixels.begin() + static_cast<ptrdiff_t>(row) * w, pixels.begin() + static_cast<ptrdiff_t>(row + 1) * w,
              s.Row(row));
  return 1;
}

namespace {
// The checks lock and unlock share; the slot's surface, or null after its message.
Pattern* LockablePattern(Screen& screen, int32_t n) {
  Pattern* p = screen.GetPattern(n);
  if (!p) {
    ShowMessageBox("PatNum が不正です", "ERROR");
    return nullptr;
  }
  if (!p->GetSurface()) {
    ErrorBox("サーフェイスが作られていません");
    return nullptr;
  }
  return p;
}
}  // namespace

int Screen::LockPat(int32_t n, uint16_t*& pixels, int32_t& pitch) {
  pixels = nullptr;
  pitch = 0;
  Pattern* p = LockablePattern(*this, n);
  if (!p) return 0;
  // Our surfaces are never lost: the lock always holds.
  pixels = p->GetSurface()->Pixels();
  pitch = p->GetSurface()->Pitch();
  p->SetLocked(true);
  return 1;
}

int Screen::UnlockPat(int32_t n) {
  Pattern* p = LockablePattern(*this, n);
  if (!p) return 0;
  if (!p->IsLocked()) {
    ErrorBox("サーフェイスをアン・ロック出来ませんでした。");
    return 0;
  }
  p->SetLocked(false);
  p->GetSurface()->Pixels();  // what was written while locked counts as a change
  return 1;
}

int Screen::FillPat(int32_t n, uint32_t colour) {
  Pattern* p = GetPattern(n);
  return p && p->GetSurface() && p->Fill(nullptr, colour) == 0 ? 1 : 0;
}

void Screen::TruncatePat(int32_t n) {
  n = std::clamp<int32_t>(n, 0, MAX_PA_NUM);
  while (patternCount_ > n) patterns_[--patternCount_].Release();
  patternCount_ = n;
  TellPatternsReleased(n);
}

int32_t Screen::EntryWholeBitMap(int32_t n, uint8_t keyOn, uint32_t keyColour) {
  if (!currentBitmap_) return -1;
  if (n < -1) return -1;
  const int32_t slot = n == -1 ? patternCount_ : n;
  if (slot >= MAX_PA_NUM) {
    ShowMessageBox("読みこむ数が大きすぎます。", "ERROR");
    return 0;
  }
  BitMap& bitmap = *currentBitmap_;
  const int32_t w = bitmap.GetWidth(), h = bitmap.GetHeight();
  Pattern& p = patterns_[slot];
  if (!Pattern::CanMakeSurface(w, h) || !p.CreateSurface(initialised_, w, h, NewPixels::Overwritten)) return -1;
  p.SetSlotNumber(slot);
  OverwriteVector<uint8_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  RgbQuad palette[BMP_PALETTE_SIZE];
  bitmap.CopyPalette(palette);
  if (!bitmap.CutBit(pixels.data(), 0, 0, w, h) || !EntryBit3(slot, pixels.data(), w, h, palette)) {
    p.Release();
    return -1;
  }
  p.SetColorKey(keyOn, keyColour);
  if (patternCount_ < MAX_PA_NUM) ++patternCount_;
  return slot;
}

int Screen::CopyBitMapPalette(RgbQuad (&out)[BMP_PALETTE_SIZE]) const {
  if (!currentBitmap_) return 0;
  currentBitmap_->CopyPalette(out);
  return 1;
}

// ---- IMAGEFILE ----------------------------------------------------------------------

namespace {
// The number of pictures the data holds; false after its message.
bool ReadPictureCount(BitMap& bitmap, int32_t& pictures) {
  uint8_t head[2];
  if (!bitmap.IsImageFile() || !bitmap.ReadImageBlock(head, 2, 1, 1)) {
    ErrorBox("イメージファイルを読み込めませんでした。");
    return false;
  }
  pictures = head[0] | head[1] << 8;
  return true;
}

// The size of the next picture; false for one that cannot be read.
bool ReadPictureSize(BitMap& bitmap, int32_t& w, int32_t& h) {
  uint8_t head[4];
  if (!bitmap.ReadImageBlock(head, 4, 1, 1)) return false;
  w = head[0] | head[1] << 8;
  h = head[2] | head[3] << 8;
  // A picture larger than what is left of the data cannot be read.
  return w > 0 && h > 0 && int64_t{w} * h <= int64_t{bitmap.GetDataSize()} - bitmap.GetReadPosition();
}
}  // namespace

// What every picture of one IMAGEFILE shares: the data, the picture being
// read and the colours the pictures are drawn in.
struct Screen::PictureRead {
  BitMap& bitmap;
  const EntryPatParam& param;
  int32_t end;  // the slot after the last picture's
  OverwriteVector<uint8_t> cell;
  RgbQuad palette[BMP_PALETTE_SIZE];
};

int Screen::EntryImageFile(EntryPatParam& param) {
  BitMap* bitmap = param.bitmap ? param.bitmap : currentBitmap_;
  if (!bitmap) {
    ErrorBox("ビットマップが関連付けられていません。");
    return 0;
  }
  if (param.first < -1 || (param.first != -1 && param.first > MAX_PA_NUM)) {
    ShowMessageBox("読みこむ数が大きすぎます。", "ERROR");
    return 0;
  }
  const int32_t start = param.first == -1 ? patternCount_ : param.first;
  int32_t pictures = 0;
  if (!ReadPictureCount(*bitmap, pictures)) return 0;
  PictureRead reading{*bitmap, param, start + pictures, {}, {}};
  // Pictures without a palette of their own are indices into the display's.
  if (param.palette) std::memcpy(reading.palette, param.palette, sizeof reading.palette);
  else DisplayPaletteAsQuads(reading.palette);
  param.first = start;
  param.count = pictures;

  int registered = 0;
  for (int32_t i = start; i < reading.end; ++i) {
    if (i >= MAX_PA_NUM) {
      ErrorBox("i が MAX_PAT_NUM を超えました。");
      break;
    }
    if (!EntryPicture(reading, i)) break;
    ++registered;
    if (static_cast<uint32_t>(i) >= static_cast<uint32_t>(patternCount_)) ++patternCount_;
  }
  if (bitmap == currentBitmap_) param.bitmap = nullptr;
  return registered;
}

bool Screen::EntryPicture(PictureRead& read, int32_t n) {
  const EntryPatParam& param = read.param;
  int32_t w = 0, h = 0;
  bool readable = ReadPictureSize(read.bitmap, w, h);
  Pattern& slot = patterns_[n];
  if (readable) {
    slot.SetSlotNumber(n);
    if (!param.colorTable ? !slot.CreateSurface(initialised_, w, h, NewPixels::Overwritten)
                          : !slot.CreateSoftware(w, h, param.colorTable)) {
      ShowMessageBox("サーフェイスを作成出来ませんでした。", ENTRY_PAT_CAPTION);
      return false;
    }
    read.cell.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
    readable = read.bitmap.CutBit(read.cell.data(), 0, 0, w, h) != 0;
    if (!readable) slot.Fill(nullptr, 0);  // left black, as a new surface is
  }
  if (!readable) {
    char text[96];
    std::snprintf(text, sizeof text, "i=%d, end=%d, W=%d, H=%d", n, read.end, w, h);
    ErrorBox("イメージファイルを読み込めませんでした。");
    ErrorBox(text);
    return false;
  }
  if (!param.colorTable) {
    if (!EntryBit3(n, read.cell.data(), w, h, read.palette)) {
      slot.Fill(nullptr, 0);
      return false;
    }
  } else {
    slot.FillSoftware(read.cell.data(), w, h);
  }
  const uint8_t k = static_cast<uint8_t>(param.keyIndex);
  if (!HoldsKeyIndex(read.cell, param.keyIndex)) slot.SetColorKey(0, 0);
  else if (param.colorTable) slot.SetColorKey(1, k);
  else slot.SetColorKey(1, RGB16(read.palette[k].red, read.palette[k].green, read.palette[k].blue));
  return true;
}

int Screen::LoadImageFileEntryPat(const char* file, EntryPatParam& param) {
  FreeBitMap();
  std::unique_ptr<BitMap> bitmap(new (std::nothrow) BitMap);
  if (!bitmap || !bitmap->LoadImageFile(file)) {
    ErrorBox("IMG ファイルをロードできませんでした。");
    return 0;
  }
  currentBitmap_ = bitmap.release();
  const int registered = EntryImageFile(param);
  FreeBitMap();
  return registered;
}
