// "zw_team.txt" from any bytes, against a small roster and two cheer girls,
// so that names are looked up as well as skipped.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "data/CheerGirl.h"
#include "data/Palette.h"
#include "data/PresetTeams.h"
#include "data/Roster.h"
#include "platform/TextReader.h"

namespace {

void SetUpTables() {
  static bool done = false;
  if (done) return;
  done = true;
  g_RosterCount = 4;
  g_Roster = std::make_unique<CharProfile[]>(4);
  const char* const names[4] = {"a", "B", "みちこ", "ゆき"};
  for (int i = 0; i < 4; ++i) g_Roster[i].SetName(names[i]);
  static const char girls[] = "#START\r\n#DEF\r\n#BASIC g1 0\r\n#DEFEND\r\n#DEF\r\n#BASIC ミカ 1\r\n#DEFEND\r\n#END\r\n";
  static const char script[] = "#MOVE\r\n*1st\r\n254\r\n#MOVEEND\r\n";
  TextReader data, labels;
  data.OpenMemory(girls, sizeof girls - 1);
  labels.OpenMemory(script, sizeof script - 1);
  LoadCheerGirlsFrom(data, &labels);
  g_PaletteFileCount = 8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SetUpTables();
  TextReader reader;
  reader.OpenMemory(data, size);
  PresetTeamTable table;
  std::string fault;
  const int32_t count = ReadPresetTeams(reader, table, &fault);
  // A file that gives no team is always told why.
  if (count == 0 && fault.empty()) __builtin_trap();
  int32_t sum = 0;
  for (int32_t r = 0; r < count; ++r) {
    const TeamRecord& row = table.rows[r];
    if (row.name[TEAM_NAME_SIZE - 1] != 0) __builtin_trap();
    if (row.colour < -1 || row.colour >= 8 || row.cheerGirl < -1 || row.cheerGirl >= g_CheerGirlCount) __builtin_trap();
    for (const TeamMember& m : row.members) {
      if (m.roster < -1 || m.roster >= g_RosterCount) __builtin_trap();
      if (m.GetMemberCharacter()) sum += m.style;
    }
  }
  return sum < 0;
}
