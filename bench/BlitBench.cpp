// Our blitters against SDL's software blitter doing the same work: an RGB565
// sprite with a colour key, 64x64 (an effect, a fighter's part) and 16x16 (an
// item, a small mark), drawn into a 320x240 surface, and memcpy of the same
// bytes as the floor. SDL's keyed blits run with and without its RLE
// acceleration. Prints each ratio ours/SDL at the end, with the aim where
// there is one (run with --benchmark_repetitions=N to take the fastest of N).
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

constexpr int SIZES[] = {64, 16};
constexpr int DRAW_X = 128, DRAW_Y = 88;
constexpr uint16_t KEY_COLOUR = 0xF81F;
constexpr int ALPHA = 40;  // 64ths; SDL's alpha modulation takes 255ths

// A round sprite of varied colours on the key colour, as a fighter's or an
// effect's cell looks.
std::vector<uint16_t> SpritePixels(int size) {
  std::vector<uint16_t> px(static_cast<size_t>(size * size));
  const int c = size / 2, r = size * 30 / 64;
  uint32_t seed = 1;
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      const int dx = x - c, dy = y - c;
      seed = seed * 1103515245u + 12345u;
      px[static_cast<size_t>(y * size + x)] =
          dx * dx + dy * dy < r * r ? static_cast<uint16_t>((seed >> 8) & 0xF7DE) : KEY_COLOUR;
    }
  return px;
}

struct Ours {
  host::HeadlessHost host;
  std::unique_ptr<Screen> screen;
  int32_t keyed[2] = {-1, -1}, plain[2] = {-1, -1};
  Ours() {
    host.SetEchoMessages(false);
    host::Install(&host);
    screen = std::make_unique<Screen>();
    screen->Init(ScreenInitParam{});
    screen->SetDrawFrame(1);
    for (int s = 0; s < 2; ++s) {
      const std::vector<uint16_t> px = SpritePixels(SIZES[s]);
      for (int32_t* slot : {&keyed[s], &plain[s]}) {
        *slot = screen->CreatePat(-1, SIZES[s], SIZES[s], 0, 0);
        std::memcpy(screen->GetPattern(*slot)->GetSurface()->Pixels(), px.data(), px.size() * 2);
      }
      screen->GetPattern(keyed[s])->SetColorKey(1, KEY_COLOUR);
    }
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
  SDL_Surface* src[2] = {};
  SDL_Surface* dst = nullptr;
  Sdl() {
    dst = SDL_CreateRGBSurfaceWithFormat(0, SCREEN_WIDTH, SCREEN_HEIGHT, 16, SDL_PIXELFORMAT_RGB565);
    for (int s = 0; s < 2; ++s) {
      const int size = SIZES[s];
      src[s] = SDL_CreateRGBSurfaceWithFormat(0, size, size, 16, SDL_PIXELFORMAT_RGB565);
      const std::vector<uint16_t> px = SpritePixels(size);
      for (int y = 0; y < size; ++y)
        std::memcpy(static_cast<uint8_t*>(src[s]->pixels) + y * src[s]->pitch, px.data() + y * size,
                    static_cast<size_t>(size) * 2);
    }
  }
  ~Sdl() {
    for (SDL_Surface* s : src) SDL_FreeSurface(s);
    SDL_FreeSurface(dst);
  }
  void Set(int s, bool key, bool alpha, bool rle) {
    SDL_SetColorKey(src[s], key ? SDL_TRUE : SDL_FALSE, KEY_COLOUR);
    SDL_SetSurfaceRLE(src[s], rle ? 1 : 0);
    SDL_SetSurfaceAlphaMod(src[s], alpha ? static_cast<Uint8>(ALPHA * 255 / 64) : 255);
    SDL_SetSurfaceBlendMode(src[s], alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  }
  void Blit(int s) {
    SDL_Rect r{DRAW_X, DRAW_Y, SIZES[s], SIZES[s]};
    SDL_BlitSurface(src[s], nullptr, dst, &r);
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

// Ours: the sprite of size index S, keyed or not, mirrored or not, at an alpha.
template <int S, bool Keyed, int Mirror, int Alpha>
void OursDraw(benchmark::State& st) {
  Ours& o = TheOurs();
  const int32_t pat = Keyed ? o.keyed[S] : o.plain[S];
  for (auto _ : st) {
    o.Draw(pat, Mirror, Alpha);
    benchmark::ClobberMemory();
  }
}

template <int S, bool Key, bool Alpha, bool Rle>
void SdlBlit(benchmark::State& st) {
  Sdl& s = TheSdl();
  s.Set(S, Key, Alpha, Rle);
  s.Blit(S);  // RLE encoding happens at the first blit
  for (auto _ : st) {
    s.Blit(S);
    benchmark::ClobberMemory();
  }
}

template <int S>
void Memcpy(benchmark::State& st) {
  Ours& o = TheOurs();
  const Surface& src = *o.screen->GetPattern(o.plain[S])->GetSurface();
  Surface& dst = o.screen->DrawBuffer();
  const int size = SIZES[S];
  for (auto _ : st) {
    for (int y = 0; y < size; ++y)
      std::memcpy(dst.Row(DRAW_Y + y) + DRAW_X, src.Row(y), static_cast<size_t>(size) * 2);
    benchmark::ClobberMemory();
  }
}

BENCHMARK(OursDraw<0, true, 0, 64>)->Name("OursKeyed");
BENCHMARK(OursDraw<0, true, 1, 64>)->Name("OursMirroredKeyed");
BENCHMARK(OursDraw<0, true, 0, ALPHA>)->Name("OursTranslucentKeyed");
BENCHMARK(OursDraw<0, false, 0, ALPHA>)->Name("OursTranslucent");
BENCHMARK(OursDraw<0, true, 0, 32>)->Name("OursHalfKeyed");
BENCHMARK(OursDraw<1, true, 0, 64>)->Name("OursKeyed16");
BENCHMARK(OursDraw<1, true, 1, 64>)->Name("OursMirroredKeyed16");
BENCHMARK(OursDraw<1, true, 0, ALPHA>)->Name("OursTranslucentKeyed16");
BENCHMARK(SdlBlit<0, true, false, false>)->Name("SdlKeyed");
BENCHMARK(SdlBlit<0, true, false, true>)->Name("SdlKeyedRle");
BENCHMARK(SdlBlit<0, true, true, false>)->Name("SdlKeyedAlpha");
BENCHMARK(SdlBlit<0, true, true, true>)->Name("SdlKeyedAlphaRle");
BENCHMARK(SdlBlit<0, false, true, false>)->Name("SdlAlpha");
BENCHMARK(SdlBlit<1, true, false, false>)->Name("SdlKeyed16");
BENCHMARK(SdlBlit<1, true, false, true>)->Name("SdlKeyedRle16");
BENCHMARK(SdlBlit<1, true, true, true>)->Name("SdlKeyedAlphaRle16");
BENCHMARK(Memcpy<0>)->Name("Memcpy");
BENCHMARK(Memcpy<1>)->Name("Memcpy16");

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
    const char* floor;
    double aim;  // the highest ratio ours/SDL aimed at; 0 for none
  };
  const Pair pairs[] = {
      {"keyed opaque 64", "OursKeyed", "SdlKeyed", "Memcpy", 0},
      {"keyed opaque 64 (SDL with RLE)", "OursKeyed", "SdlKeyedRle", "Memcpy", 0.8},
      {"mirrored keyed 64 (SDL cannot mirror: its keyed blit)", "OursMirroredKeyed", "SdlKeyed", "Memcpy", 0},
      {"mirrored keyed 64 (SDL's keyed blit with RLE)", "OursMirroredKeyed", "SdlKeyedRle", "Memcpy", 1.0},
      {"translucent keyed 64", "OursTranslucentKeyed", "SdlKeyedAlpha", "Memcpy", 0},
      {"translucent keyed 64 (SDL with RLE)", "OursTranslucentKeyed", "SdlKeyedAlphaRle", "Memcpy", 0},
      {"translucent unkeyed 64", "OursTranslucent", "SdlAlpha", "Memcpy", 0},
      {"half translucent keyed 64 (SDL with RLE)", "OursHalfKeyed", "SdlKeyedAlphaRle", "Memcpy", 0},
      {"keyed opaque 16", "OursKeyed16", "SdlKeyed16", "Memcpy16", 0},
      {"keyed opaque 16 (SDL with RLE)", "OursKeyed16", "SdlKeyedRle16", "Memcpy16", 0.8},
      {"mirrored keyed 16 (SDL's keyed blit with RLE)", "OursMirroredKeyed16", "SdlKeyedRle16", "Memcpy16", 1.0},
      {"translucent keyed 16 (SDL with RLE)", "OursTranslucentKeyed16", "SdlKeyedAlphaRle16", "Memcpy16", 0},
  };
  std::printf("\n%-56s %9s %9s %8s %6s %12s\n", "case", "ours ns", "SDL ns", "ours/SDL", "aim", "ours/memcpy");
  for (const Pair& p : pairs) {
    if (!rec.ns.count(p.ours) || !rec.ns.count(p.sdl)) continue;
    const double o = rec.ns[p.ours], s = rec.ns[p.sdl];
    const double floor = rec.ns.count(p.floor) ? rec.ns[p.floor] : 0;
    char aim[16] = "";
    if (p.aim > 0) std::snprintf(aim, sizeof aim, "%.2f", p.aim);
    std::printf("%-56s %9.1f %9.1f %8.2f %6s %12.2f\n", p.label, o, s, o / s, aim, floor > 0 ? o / floor : 0.0);
  }
  benchmark::Shutdown();
  return 0;
}
