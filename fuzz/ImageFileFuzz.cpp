// The IMAGEFILE reader and its cutter over arbitrary bytes: the blocks are
// read as the cutter reads them, into surfaces or, when the first byte after
// the tag says so, software patterns, which are then drawn.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "FuzzScreen.h"
#include "platform/BitMap.h"
#include "platform/ColorTable.h"
#include "platform/Screen.h"

using fuzz::FuzzScreen;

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
