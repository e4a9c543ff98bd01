// A menu screen full of kana text: 13 lines of 38 glyphs with voiced kana,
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

}  // namespace
