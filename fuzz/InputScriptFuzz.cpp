// The headless runner's input scripts come from files anyone can write.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "host/Files.h"
#include "host/HeadlessHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  std::vector<host::ScriptedKey> keys;
  std::string error;
  host::ParseInputScript(text, keys, error);
  // Names taken from data files go through the same splitter.
  host::SplitGamePath(text);
  host::IsSafeDataName(text);
  return 0;
}
