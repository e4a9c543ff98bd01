// Eight computer players thinking for one battle step on a stage of 64 x 22
// cells with walls and pits: the distance fill, the way-point walk, the
// steering and the button choices of each.
#include <benchmark/benchmark.h>

#include <vector>

#include "fighter/CpuBrain.h"
#include "fighter/CpuWorld.h"
#include "fighter/Fighter.h"
#include "fighter/FighterWorld.h"
#include "platform/FrameLoop.h"
#include "platform/Random.h"

namespace {

constexpr int32_t COLUMNS = 64;
constexpr int32_t ROWS = 22;

class BenchGround final : public FighterGround {
 public:
  BenchGround() : heights_(COLUMNS * ROWS, 0) {
    for (int32_t r = 0; r < 14; ++r) heights_[r * COLUMNS + 20] = 1020;  // a wall with a way round
    for (int32_t r = 4; r < ROWS; ++r) heights_[r * COLUMNS + 44] = 1020;
    for (int32_t c = 30; c < 32; ++c)
      for (int32_t r = 0; r < ROWS; ++r) heights_[r * COLUMNS + c] = -1;  // a pit across the stage
    for (int32_t c = 8; c < 14; ++c) heights_[10 * COLUMNS + c] = 24;    // a ledge
  }
  int32_t GetGroundHeight(int32_t x, int32_t y) override {
    const int32_t c = x / 8, r = y / 8;
    if (x < 0 || y < 0 || c >= COLUMNS || r >= ROWS) return 1020;
    const int32_t h = heights_[r * COLUMNS + c];
    return h < 0 ? 0 : h;
  }
  int32_t GetScrollX() override { return 0; }
  int32_t GetMapRows() override { return ROWS; }
  int32_t GetMapColumns() override { return COLUMNS; }
  uint8_t IsCellFree(int32_t c, int32_t r) override {
    if (c < 0 || r < 0 || c >= COLUMNS || r >= ROWS) return 0;
    return heights_[r * COLUMNS + c] >= 0 && heights_[r * COLUMNS + c] != 1020;
  }

 private:
  std::vector<int32_t> heights_;
};

class BenchWorld final : public CpuWorld {
 public:
  int32_t GetMapColumns() override { return COLUMNS; }
  int32_t GetCellKind(int32_t, int32_t) override { return 0; }
  int32_t GetStageMaxSkid() override { return 10; }
  PlayMode GetPlayMode() override { return PLAY_MODE_BATTLE; }
};

void BM_ThinkEightCpus(benchmark::State& state) {
  static BenchGround ground;
  static BenchWorld world;
  // The program's own are put back afterwards, for the benchmarks that run
  // its battles.
  FighterGround& programGround = GetFighterGround();
  CpuWorld& programWorld = GetCpuWorld();
  SetFighterGround(&ground);
  SetCpuWorld(&world);
  SeedRandom(5);
  for (int i = 0; i < 8; ++i) {
    Fighter& f = g_Fighters[i];
    f.ResetState();
    f.SetActive(1);
    f.SetCpu(1);
    f.SetTeam(static_cast<uint8_t>(i / 2));
    for (int s = 0; s < FIGHTER_STAT_COUNT; ++s) f.SetStat(s, 20);
    f.SetX((12 + i * 36) * 100);
    f.SetY((16 + (i % 4) * 40) * 100);
    f.SetAction(ACT_STAND);
  }
  g_CpuBrains.StartBattle();
  for (auto _ : state) {
    ++g_StepCount;
    for (int i = 0; i < 8; ++i) {
      ControlReading r;
      g_CpuBrains.Read(g_Fighters[i], r);
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * 8);
  SetFighterGround(&programGround);
  SetCpuWorld(&programWorld);
}
BENCHMARK(BM_ThinkEightCpus);

}  // namespace
