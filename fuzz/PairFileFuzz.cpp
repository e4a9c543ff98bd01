// "pair.txt" from any bytes, against a small roster with a name of each
// kind, for a league whose size the first byte chooses: every pair placed
// names two distinct roster characters that no other pair and no player
// holds, in a colour there is a palette for.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "data/Palette.h"
#include "data/Roster.h"
#include "game/League.h"
#include "platform/Random.h"
#include "platform/TextReader.h"

namespace {

void SetUpTables() {
  static bool done = false;
  if (done) return;
  done = true;
  const char* const names[] = {"a", "B", "みちこ", "ゆき", "Kenta", "c5", "c6", "c7", "c8", "c9", "？？？？？x"};
  constexpr int count = static_cast<int>(sizeof names / sizeof names[0]);
  g_RosterCount = count;
  g_Roster = std::make_unique<CharProfile[]>(count);
  for (int i = 0; i < count; ++i) g_Roster[i].SetName(names[i]);
  g_PaletteFileCount = 8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpTables();
  if (size == 0) return 0;
  StoryState st;
  st.teamCount = static_cast<uint8_t>(2 + data[0] % 15);
  StoryChar chars[STORY_PLAYERS];
  chars[0].SetRosterNo(static_cast<uint16_t>(data[0] & 3));
  SeedRandom(data[0]);
  TextReader reader;
  reader.OpenMemory(data + 1, size - 1);
  // The league reads the file after its fault is looked for: the look must
  // leave the reader where the reading starts. A fault of the block itself,
  // not of one of its lines, leaves no pair to take.
  const std::string fault = FaultOfPairFile(reader);
  const int32_t placed = LoadCpuPairs(reader, st, chars);
  if (placed > 0 && !fault.empty() && fault.rfind("line ", 0) != 0) __builtin_trap();
  if (placed < 0 || placed > st.teamCount - 1) __builtin_trap();
  bool seen[64] = {};
  for (int32_t t = 1; t <= placed; ++t) {
    if (st.colours[t] >= g_PaletteFileCount) __builtin_trap();
    for (int m = 0; m < 2; ++m) {
      const int32_t r = st.pairs[t][m] - 2;
      if (r < 0 || r >= g_RosterCount || seen[r]) __builtin_trap();
      if (chars[0].GetRosterNo() != 0 && r == chars[0].GetRosterNo() - 1) __builtin_trap();
      seen[r] = true;
    }
  }
  return 0;
}
