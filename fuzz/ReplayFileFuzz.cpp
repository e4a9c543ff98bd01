// "Replay.bin" from any bytes: the load succeeds or fails whole, and a file
// that loads plays every track to its end and beyond without reading outside
// its streams; every body it colours from its own record wears a palette
// the data has, and its terrain rules (from version 4) are read after the
// blocks.
#include <cstddef>
#include <cstdint>

#include "battle/ReplayFile.h"
#include "data/BattleSetup.h"
#include "data/HeadTable.h"
#include "data/Palette.h"
#include "data/Roster.h"
#include "data/SystemResources.h"
#include "fighter/Fighter.h"
#include "game/Game.h"

namespace {

// Long enough for the longest runs of a short file, short enough to stay fast.
constexpr int PLAY_STEPS = 2048;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  g_FaceCount = 8;
  g_HeadCount = 8;
  g_RosterCount = 8;
  g_PaletteFileCount = 8;
  ReplayFile replay;
  if (replay.LoadBytes(g_Game, data, size)) {
    if (g_BattleSetup.fighterCount < 1 || g_BattleSetup.fighterCount > 8 ||
        g_BattleSetup.humanCount > g_BattleSetup.fighterCount)
      __builtin_trap();
    const bool survival = replay.GetPlayMode() == PLAY_MODE_SURVIVAL;
    for (int slot = 0; slot < g_BattleSetup.fighterCount; ++slot) {
      const Fighter& f = g_Fighters[slot];
      const bool ownColours = f.GetKind() == KIND_NORMAL && !(survival && slot >= g_BattleSetup.humanCount);
      if (ownColours && (f.GetPaletteFile() < 1 || f.GetPaletteFile() > g_PaletteFileCount)) __builtin_trap();
    }
    for (int step = 0; step < PLAY_STEPS; ++step)
      for (int t = 0; t < g_BattleSetup.humanCount; ++t) replay.GetTrack(t).PlayFrame();
  }
  return 0;
}
