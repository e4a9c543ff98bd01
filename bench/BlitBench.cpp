// Our blitters against SDL's software blitter doing the same work: a 64x64
// RGB565 sprite with a colour key drawn into the 320x240 drawing buffer, and
// memcpy of the same bytes as the floor. Prints each ratio ours/SDL at the end
// (run with --benchmark_repetitions=N to take the fastest of N).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/HeadlessHost.h"
#include "platform/Screen.h"

namespace {

constexpr int SIZE = 64;
constexpr int DRAW_X = 128, DRAW_Y = 88;
constexpr uint16_t KEY_COLOUR = 0xF81F;
constexpr int ALPHA = 40;  // 64ths; SDL's alpha modulation takes 255ths

// A round sprite of varied colours on the key colour, as a fighter's or an
// effect's cell looks.
std::vector<uint16_t> SpritePixels() {
  std::vector<uint16_t> px(SIZE * SIZE);
  uint32_t seed = 1;
  for (int y = 0; y < SIZE; ++y)
    for (int x = 0; x < SIZE; ++x) {
      const int dx = x - 32, dy = y - 32;
      seed = seed * 1103515245u + 12345u;
      px[static_cast<size_t>(y * SIZE + x)] =
          dx * dx + dy * dy < 30 * 30 ? static_cast<uint16_t>((seed >> 8) & 0xF7DE) : KEY_COLOUR;
    }
  return px;
}

struct Ours {
  host::HeadlessHost host;
  std::unique_ptr<Screen> screen;
  int32_t keyed = -1, plain = -1;
  Ours() {
    host.SetEchoMessages(false);
    host::Install(&host);
    screen = std::make_unique<Screen>();
    screen->Init(ScreenInitParam{});
    screen->SetDrawFrame(1);
    const std::vector<uint16_t> px = SpritePixels();
    for (int32_t* slot : {&keyed, &plain}) {
      *slot = screen->CreatePat(-1, SIZE, SIZE, 0, 0);
      std::memcpy(screen->GetPattern(*slot)->GetSurface()->Pixels(), px.data(), px.size() * 2);
    }
    screen->GetPattern(keyed)->SetColorKey(1, KEY_COLOUR);
  }
  void Draw(int32_t pat, int mirrorX, int alpha) {
    DrawPatInfo info;
    info.PatNum = pat;
    info.x = DRAW_X;
    info.y = DRAW_Y;
    info.mirrorX = mirrorX;
    info.alpha = alpha;
    screen->DrawPat(info);
  }
};

struct Sdl {
  SDL_Surface* src = nullptr;
  SDL_Surface* dst = nullptr;
  Sdl() {
    src = SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 16, SDL_PIXELFORMAT_RGB565);
    dst = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_WIDTH, SCREEN_HEIGHT, 16, SDL_PIXELFORMAT_RGB565);
    const std::vector<uint16_t> px = SpritePixels();
    for (int y = 0; y < SIZE; ++y)
      std::memcpy(static_cast<uint8_t*>(src->pixels) + y * src->pitch, px.data() + y * SIZE, SIZE * 2);
  }
  ~Sdl() {
    SDL_FreeSurface(src);
    SDL_FreeSurface(dst);
  }
  void Set(bool key, bool alpha, bool rle) {
    SDL_SetColorKey(src, key ? SDL_TRUE : SDL_FALSE, KEY_COLOUR);
    SDL_SetSurfaceRLE(src, rle ? 1 : 0);
    SDL_SetSurfaceAlphaMod(src, alpha ? static_cast<Uint8>(ALPHA * 255 / 64) : 255);
    SDL_SetSurfaceBlendMode(src, alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  }
  void Blit() {
    SDL_Rect r{DRAW_X, DRAW_Y, SIZE, SIZE};
    SDL_BlitSurface(src, nullptr, dst, &r);
  }
};

Ours& TheOurs() {
  static Ours o;
  return o;
}
Sdl& TheSdl() {
  static Sdl s;
  return s;
}

void OursKeyed(benchmark::State& st) {
  for (auto _ : st) {
    TheOurs().Draw(TheOurs().keyed, 0, 64);
    benchmark::ClobberMemory();
  }
}
void OursMirroredKeyed(benchmark::State& st) {
  for (auto _ : st) {
    TheOurs().Draw(TheOurs().keyed, 1, 64);
    benchmark::ClobberMemory();
  }
}
void OursTranslucentKeyed(benchmark::State& st) {
  for (auto _ : st) {
    TheOurs().Draw(TheOurs().keyed, 0, ALPHA);
    benchmark::ClobberMemory();
  }
}
void OursTranslucent(benchmark::State& st) {
  for (auto _ : st) {
    TheOurs().Draw(TheOurs().plain, 0, ALPHA);
    benchmark::ClobberMemory();
  }
}
void OursHalfKeyed(benchmark::State& st) {
  for (auto _ : st) {
    TheOurs().Draw(TheOurs().keyed, 0, 32);
    benchmark::ClobberMemory();
  }
}

template <bool Key, bool Alpha, bool Rle>
void SdlBlit(benchmark::State& st) {
  Sdl& s = TheSdl();
  s.Set(Key, Alpha, Rle);
  s.Blit();  // RLE encoding happens at the first blit
  for (auto _ : st) {
    s.Blit();
    benchmark::ClobberMemory();
  }
}

void Memcpy(benchmark::State& st) {
  Ours& o = TheOurs();
  const Surface& src = *o.screen->GetPattern(o.plain)->GetSurface();
  Surface& dst = o.screen->DrawBuffer();
  for (auto _ : st) {
    for (int y = 0; y < SIZE; ++y) std::memcpy(dst.Row(DRAW_Y + y) + DRAW_X, src.Row(y), SIZE * 2);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(OursKeyed);
BENCHMARK(OursMirroredKeyed);
BENCHMARK(OursTranslucentKeyed);
BENCHMARK(OursTranslucent);
BENCHMARK(OursHalfKeyed);
BENCHMARK(SdlBlit<true, false, false>)->Name("SdlKeyed");
BENCHMARK(SdlBlit<true, false, true>)->Name("SdlKeyedRle");
BENCHMARK(SdlBlit<true, true, false>)->Name("SdlKeyedAlpha");
BENCHMARK(SdlBlit<false, true, false>)->Name("SdlAlpha");
BENCHMARK(Memcpy);

// Keeps each case's fastest repetition for the ratios: on a shared machine
// the fastest run is the one least disturbed.
class Recorder : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) {
      if (r.run_type != Run::RT_Iteration) continue;
      const std::string name = r.run_name.function_name;
      const double t = r.GetAdjustedCPUTime();
      if (!ns.count(name) || t < ns[name]) ns[name] = t;
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> ns;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Recorder rec;
  benchmark::RunSpecifiedBenchmarks(&rec);
  struct Pair {
    const char* label;
    const char* ours;
    const char* sdl;
  };
  const Pair pairs[] = {
      {"keyed opaque", "OursKeyed", "SdlKeyed"},
      {"keyed opaque (SDL with RLE)", "OursKeyed", "SdlKeyedRle"},
      {"mirrored keyed (SDL cannot mirror: its keyed blit)", "OursMirroredKeyed", "SdlKeyed"},
      {"translucent keyed", "OursTranslucentKeyed", "SdlKeyedAlpha"},
      {"translucent unkeyed", "OursTranslucent", "SdlAlpha"},
      {"half translucent keyed", "OursHalfKeyed", "SdlKeyedAlpha"},
  };
  std::printf("\n%-52s %10s %10s %8s %12s\n", "case", "ours ns", "SDL ns", "ours/SDL", "ours/memcpy");
  const double floor = rec.ns.count("Memcpy") ? rec.ns["Memcpy"] : 0;
  for (const Pair& p : pairs) {
    if (!rec.ns.count(p.ours) || !rec.ns.count(p.sdl)) continue;
    const double o = rec.ns[p.ours], s = rec.ns[p.sdl];
    std::printf("%-52s %10.1f %10.1f %8.2f %12.2f\n", p.label, o, s, o / s, floor > 0 ? o / floor : 0.0);
  }
  benchmark::Shutdown();
  return 0;
}
