// "Data\CheerGirlData.txt" and the bout-ranking script's labels from any
// bytes. Input: the first byte splits the rest into the two files.
#include <cstddef>
#include <cstdint>

#include "data/CheerGirl.h"
#include "data/ScriptLabels.h"
#include "data/TeamRecord.h"
#include "platform/TextReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  size_t split = 1 + (size - 1) * data[0] / 255;
  if (split > size) split = size;
  TextReader girls, script;
  girls.OpenMemory(data + 1, split - 1);
  script.OpenMemory(data + split, size - split);
  CheerGirlList list;
  if (LoadCheerGirlsFrom(girls, &script, &list)) {
    if (list.count != g_CheerGirlCount) __builtin_trap();
    TeamRecord team;
    for (int32_t g = 0; g < g_CheerGirlCount; ++g) {
      for (uint8_t place = 0; place <= 5; ++place) {
        team.lastPlace = place;
        for (int32_t i = -1; i <= 10; ++i) g_CheerGirls[g].GetStatus(i, &team);
      }
      for (int32_t i = -1; i <= 5; ++i) {
        g_CheerGirls[g].GetMessage(i);
        g_CheerGirls[g].GetHelp(i);
        g_CheerGirls[g].GetResultLabel(i);
      }
    }
  }
  FreeCheerGirls();
  // The label helpers on their own, with a reference taken from the data.
  script.Rewind();
  ScriptLabel labels[MAX_SCRIPT_LABELS];
  int32_t count = 0;
  CollectMoveLabels(&script, labels, MAX_SCRIPT_LABELS, &count);
  char reference[40] = {};
  for (size_t i = 0; i + 1 < sizeof reference && i + 1 < split; ++i) reference[i] = static_cast<char>(data[1 + i]);
  ResolveLabel(labels, count, reference, static_cast<int32_t>(size));
  ResolveLabel(labels, MAX_SCRIPT_LABELS, reference, -1);
  return 0;
}
