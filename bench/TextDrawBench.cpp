// A menu screen full of kana text: 13 lines of 31 glyphs with voiced kana,
// drawn onto the screen from a glyph sheet of the sheet's size.
#include <benchmark/benchmark.h>

#include "data/SystemResources.h"
#include "game/TextDraw.h"
#include "host/HeadlessHost.h"
#include "platform/Screen.h"

namespace {

void SetUpScreen() {
  static host::HeadlessHost headless;
  static bool ready = false;
  if (ready) return;
  ready = true;
  headless.SetEchoMessages(false);
  host::Install(&headless);
  ScreenInitParam param;
  g_Screen.Init(param);
  g_Screen.SetDrawFrame(1);
  g_FontPat[1] = g_Screen.CreatePat(-1, 128, 128, 1, 0);
  g_FontPat[0] = g_Screen.CreatePat(-1, 256, 24, 1, 0);
}

void BM_KanaScreen(benchmark::State& state) {
  SetUpScreen();
  const char* line = "がったいわざを　しようするか　しないかを　せっていします　ＯＫ";
  for (auto _ : state) {
    for (int row = 0; row < 13; ++row) DrawText(8, 16 + row * 16, line, 0, -1);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 13 * 31);
}
BENCHMARK(BM_KanaScreen);

void BM_AsciiLine(benchmark::State& state) {
  SetUpScreen();
  for (auto _ : state) {
    DrawAsciiText(160, 100, "Player 1  JS1  KB  1234567890", TEXT_CENTRED | TEXT_BOLD, -1);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_AsciiLine);

// One 8x8 cell of a keyed 256x24 sheet drawn by its place on the sheet: a
// cell far to the right costs as much as one at the left edge.
void BM_GlyphCell(benchmark::State& state) {
  SetUpScreen();
  constexpr uint16_t KEY = 0xF81F;
  static const int32_t sheet = [] {
    const int32_t pat = g_Screen.CreatePat(-1, 256, 24, 1, KEY);
    Surface& s = *g_Screen.GetPattern(pat)->GetSurface();
    // Strokes one or two pixels wide, as a glyph's are: several runs to a cell row.
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x) s.At(x, y) = (x * 7 + y * 3) % 5 < 2 ? 0xFFFF : KEY;
    return pat;
  }();
  const Rect cell{static_cast<int32_t>(state.range(0)) * 8, 8, 8, 8};  // x, y, width, height
  for (auto _ : state) {
    DrawPatInfo info;
    info.PatNum = sheet;
    info.x = 100;
    info.y = 100;
    g_Screen.DrawPatRectToPat(-1, info, cell);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_GlyphCell)->Arg(0)->Arg(15)->Arg(31);

}  // namespace
