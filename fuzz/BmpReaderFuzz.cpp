// The BMP reader and the cutter over arbitrary bytes. The file header's two
// reserved words, which the reader ignores, choose how the picture is cut:
// cell width and height in the first, origin in the second.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "FuzzScreen.h"
#include "platform/BitMap.h"
#include "platform/ColorTable.h"
#include "platform/Screen.h"

namespace {

using fuzz::FuzzScreen;

int32_t CellSize(uint8_t v) { return v == 0 ? -1 : v; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Screen& screen = FuzzScreen();
  BitMap bmp;
  if (!bmp.LoadBmpFromMemory(data, size)) return 0;

  const BmpFileHeader& fh = bmp.FileHeader();
  const int64_t w = bmp.GetWidth(), h = bmp.GetHeight();
  if (w > 0 && h > 0) {
    std::vector<uint8_t> whole(static_cast<size_t>(w * h));
    bmp.CutBit(whole.data(), 0, 0, static_cast<int32_t>(w), static_cast<int32_t>(h));
  }

  static ColorTable table;
  if (table.GetCount() == 0) table.CreateFromRGBQuad(bmp.GetPalette(), 256);
  EntryPatParam param;
  param.bitmap = &bmp;
  param.cellWidth = CellSize(static_cast<uint8_t>(fh.reserved1));
  param.cellHeight = CellSize(static_cast<uint8_t>(fh.reserved1 >> 8));
  param.x = static_cast<int8_t>(fh.reserved2);
  param.y = static_cast<int8_t>(fh.reserved2 >> 8);
  param.count = fh.reserved2 & 0x4000 ? 40 : -1;
  param.keyIndex = fh.reserved1 & 1 ? 0 : -1;
  if (fh.reserved2 & 0x8000) param.colorTable = &table;
  const int registered = screen.EntryPat(param);

  // Draw what was cut, mirrored and half outside, in every blitter.
  for (int i = 0; i < registered && i < 16; ++i) {
    DrawPatInfo info;
    info.PatNum = param.first + i;
    info.x = -4 + i * 20;
    info.y = 230 - i * 16;
    info.mirrorX = i & 1;
    info.mirrorY = (i >> 1) & 1;
    info.alpha = i % 3 == 0 ? 32 : i % 3 == 1 ? 17 : 64;
    info.additive = (i >> 2) & 1;
    info.effect = static_cast<int8_t>(i % 5);
    screen.DrawPat(info);
    const Rect part{1, 1, 6, 6};
    screen.DrawCell8(info, i, &part);
    screen.DrawPatRect(info, Rect{i, 0, 8, 8});
  }
  screen.ReleasePat(0);
  return 0;
}
