#include "data/Palette.h"

#include <cstdio>

#include "host/Files.h"

uint16_t g_PaletteFileCount = 0;

int32_t CountPaletteFiles() {
  uint16_t count = 0;
  for (int n = 1; n <= MAX_PALETTE_FILES; ++n) {
    char path[40];
    std::snprintf(path, sizeof path, "Graphic\\%02dpPalette.bin", n);
    host::File f;
    if (!f.Open(path)) break;
    ++count;
  }
  g_PaletteFileCount = count;
  return count;
}
