// qv-headless --battle reads battle files anyone can write.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/BattleFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  BattleFile file;
  std::string error;
  ParseBattleFile(std::string(reinterpret_cast<const char*>(data), size), file, error);
  return 0;
}
