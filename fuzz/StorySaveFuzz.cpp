// Save files can come from anywhere: any bytes must load or be refused
// without reading outside what they hold, and a save that loads must hold
// only values the story can use and write back as it was read.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "data/ByteStream.h"
#include "game/StorySave.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SaveLimits limits;
  limits.rosterCount = 26;
  limits.teamLimit = 12;
  limits.paletteCount = 8;
  limits.faceCount = 25;
  limits.headCount = 4;
  StoryState st;
  if (!ReadStorySave(data, size, limits, st)) return 0;
  if (st.teamCount < 2 || st.teamCount > limits.teamLimit || st.teamsPerFight < 2 || st.teamsPerFight > 4 ||
      st.stagedPlayerCount < 1 || st.stagedPlayerCount > 2 || st.round > 20)
    __builtin_trap();
  for (int t = 0; t < st.teamCount; ++t)
    if (st.pairs[t][0] >= limits.rosterCount + 2 || st.pairs[t][1] >= limits.rosterCount + 2 ||
        st.colours[t] >= limits.paletteCount)
      __builtin_trap();
  for (const StoryChar& c : st.previewChars)
    if (c.GetStyle() > 4 || c.GetName()[STORY_NAME_BYTES - 1] != 0 || c.GetFace() >= limits.faceCount ||
        c.GetHead() >= limits.headCount)
      __builtin_trap();
  // What loaded saves again as the newest version and loads as the same.
  const StoryChar chars[STORY_PLAYERS] = {st.previewChars[0], st.previewChars[1]};
  const std::vector<uint8_t> again = MakeStorySave(st, chars, st.stagedPlayerCount, st.stagedPlace);
  StoryState back;
  if (!ReadStorySave(again.data(), again.size(), limits, back)) __builtin_trap();
  if (MakeStorySave(back, chars, back.stagedPlayerCount, back.stagedPlace) != again) __builtin_trap();
  return 0;
}
