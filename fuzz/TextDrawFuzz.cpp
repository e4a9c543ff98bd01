// Texts reach the drawing routines from data files (names, scripts), so any
// bytes must draw without reading or writing outside the sheets and targets.
// Input: byte 0 routine and flags, bytes 1-4 position, the rest the text.
#include <cstdint>
#include <cstring>
#include <string>

#include "FuzzScreen.h"
#include "data/SystemResources.h"
#include "game/TextDraw.h"
#include "platform/Screen.h"

namespace {

int32_t g_canvas = -1;

void SetUp() {
  fuzz::StartGlobalScreen();
  g_FontPat[1] = g_Screen.CreatePat(-1, 128, 128, 1, 0);
  g_FontPat[0] = g_Screen.CreatePat(-1, 256, 24, 1, 0);
  g_canvas = g_Screen.CreatePat(-1, 64, 32, 0, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = (SetUp(), true);
  (void)ready;
  if (size < 5) return 0;
  const uint8_t mode = data[0];
  const int32_t x = static_cast<int8_t>(data[1]) * 4 + 160, y = static_cast<int8_t>(data[2]) * 2 + 120;
  const int32_t target = (data[3] & 1) ? g_canvas : -1;
  const std::string text(reinterpret_cast<const char*>(data + 5), size - 5);  // stops at its first NUL when drawn
  const uint32_t flags = (mode >> 2) & 7;
  switch (mode & 3) {
    case 0: DrawText(x, y, text.c_str(), flags, target); break;
    case 1: DrawAsciiText(x, y, text.c_str(), flags, target); break;
    case 2: DrawNumberText(x, y, text.c_str(), flags, target); break;
    case 3: DrawSkillHelp(x, y, data[4], target); break;
  }
  return 0;
}
