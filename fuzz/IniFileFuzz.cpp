// The profile-file reader on arbitrary bytes: replacing one section keeps the
// values of every other and reads back its own.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "host/IniFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  host::IniFile ini;
  ini.Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  const char* sections[] = {"Config", "DirectDrawConfig", "KeyBoardAssign1P", ""};
  const char* keys[] = {"ShowFPS", "Zoom", "Up", ""};
  int32_t before[4][4];
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < 4; ++k) before[s][k] = ini.GetInt(sections[s], keys[k], 12345);

  ini.ReplaceSection("QvFuzz", {"k = 1", "j=-2"});
  host::IniFile again;
  again.Parse(ini.Serialize());
  if (again.GetInt("qvfuzz", "K", 0) != 1 || again.GetInt("QVFUZZ", "j", 0) != -2) std::abort();
  for (int s = 0; s < 4; ++s)
    for (int k = 0; k < 4; ++k)
      if (again.GetInt(sections[s], keys[k], 12345) != before[s][k]) std::abort();
  // A second round changes nothing.
  if (again.Serialize() != ini.Serialize()) std::abort();
  return 0;
}
